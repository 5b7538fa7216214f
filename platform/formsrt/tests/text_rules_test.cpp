/*
 * Checks trimming, comparing and searching, with Latin-1 bytes and TABs among the cases to show
 * where folding and trimming stop.
 */
#include "platform/formsrt/text_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::formsrt;

TEST(TextRules, TrimRemovesBlanksOnly) {
  EXPECT_EQ(trim("  DEPT.M  "), "DEPT.M");
  // The outer TABs end the trimming at once, so the blank inside them stays too.
  EXPECT_EQ(trim("\tDEPT \t"), "\tDEPT \t");
  EXPECT_EQ(trim("    "), "");
  EXPECT_EQ(trim(""), "");
}

TEST(TextRules, ComparingFoldsAsciiLettersOnly) {
  struct Case {
    const char* first;
    const char* second;
    int order;
  };
  // Bytes compare as unsigned, so 0xE9 sorts after 0xC9. When one text begins the other, the
  // shorter sorts first.
  const Case cases[] = {
      {"ft", "FT", 0},
      {"Version", "VERSION", 0},
      {"\xe9", "\xc9", 1},  // Latin-1 e acute and E acute differ
      {"a", "B", -1},
      {"B", "a", 1},
      {"ab", "AB c", -1},
      {"", "", 0},
      {"[", "a", 1},  // letters fold to capitals, which sort before "["
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compare_nocase(c.first, c.second), c.order) << c.first << " / " << c.second;
    EXPECT_EQ(equals_nocase(c.first, c.second), c.order == 0) << c.first << " / " << c.second;
  }
}

TEST(TextRules, FindingFoldsAsciiLettersOnly) {
  struct Case {
    const char* text;
    const char* part;
    size_t from;
    size_t found;
  };
  constexpr size_t npos = std::string_view::npos;
  // The result counts from the start of the text, not from `from`: "ABC" sought from 1 is found at
  // 3.
  const Case cases[] = {
      {"~Version Information", "version", 0, 1},
      {"DEPT.M : depth", "DEPTH", 0, 9},
      {"aXa", "xa", 0, 1},
      {"abcabc", "ABC", 1, 3},
      {"abc", "", 3, 3},
      {"abc", "", 4, npos},
      {"abc", "abcd", 0, npos},
      {"caf\xe9", "CAF\xc9", 0, npos},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(find_nocase(c.text, c.part, c.from), c.found) << c.text << " / " << c.part;
  }
}

}  // namespace
