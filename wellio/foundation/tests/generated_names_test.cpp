/*
 * Checks the two counters behind generated names and identifiers: names start at 50, identifiers
 * at 2, and each has its own reset.
 */
#include "wellio/foundation/generated_names.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

TEST(GeneratedNames, NamesCountFromFifty) {
  TextBuffer<10> name;
  for (std::string_view expected : {"50        ", "51        ", "52        "}) {
    CNXTNM(name.text_arg());
    EXPECT_EQ(name.view(), expected);
  }
  TextBuffer<1> one;
  CNXTNM(one.text_arg());
  EXPECT_EQ(one.view(), "5");  // 53, cut
  // The cut name used up its number, so the next one is 54.
  CNXTNM(name.text_arg());
  EXPECT_EQ(name.trimmed(), "54");
}

TEST(GeneratedNames, CountersRestartIndependently) {
  TextBuffer<4> text;
  CNXTID(text.text_arg());
  EXPECT_EQ(text.view(), "2   ");
  CNXTNM(text.text_arg());
  CNXTNM(text.text_arg());
  // Restarts the names only; the identifier counter goes on to 3 below.
  RSTNAM();
  CNXTNM(text.text_arg());
  EXPECT_EQ(text.view(), "50  ");
  CNXTID(text.text_arg());
  EXPECT_EQ(text.view(), "3   ");
  RSTID();
  CNXTID(text.text_arg());
  EXPECT_EQ(text.view(), "2   ");
}

}  // namespace
}  // namespace wellio
