#include "platform/formsrt/field_splitter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::formsrt::FieldSplitter;

std::vector<std::string> fieldsOf(const FieldSplitter& splitter) {
  std::vector<std::string> fields;
  for (size_t i = 1; i <= splitter.field_count(); ++i) fields.emplace_back(splitter.field(i));
  return fields;
}

TEST(FieldSplitter, CutsAtTheSeparatorByItsRules) {
  struct Case {
    const char* separator;
    bool quotes;
    const char* record;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {" ", false, "A  B C", {"A", "B", "C"}},
      {" ", false, "  A B  ", {"A", "B"}},
      {" ", false, "   ", {}},
      {" ", false, "", {}},
      {" ", false, "A\tB", {"A\tB"}},
      {",", false, "1,,2", {"1", "", "2"}},
      {",", false, "1,", {"1", ""}},
      {",", false, ",", {"", ""}},
      {",", false, " ", {" "}},
      {",", false, "", {}},
      {",", false, "\"a,b\",c", {"\"a", "b\"", "c"}},
      {",", true, "\"a,b\",c", {"\"a,b\"", "c"}},
      {",", true, "a,\"b,c", {"a", "\"b,c"}},
      {" ", true, "\"a b\"  c", {"\"a b\"", "c"}},
      {"\t", false, "1\t2\t\t3", {"1", "2", "", "3"}},
      {",;", false, "1,2;3", {"1", "2;3"}},
      {"", false, "a b,c", {"a b,c"}},
      {"", false, "", {}},
  };
  for (const Case& c : cases) {
    FieldSplitter splitter;
    splitter.set_separator(c.separator);
    splitter.set_quote_option(c.quotes);
    splitter.set_record(c.record);
    EXPECT_EQ(fieldsOf(splitter), c.fields) << "[" << c.separator << "] " << c.record;
    EXPECT_EQ(splitter.field(0), c.record);
    EXPECT_EQ(splitter.field(splitter.field_count() + 1), "");
  }
}

TEST(FieldSplitter, StartsWithTheBlankAndTheQuoteOptionOffAndKeepsWhatItIsGiven) {
  FieldSplitter splitter;
  EXPECT_EQ(splitter.separator(), ' ');
  EXPECT_FALSE(splitter.quote_option());
  splitter.set_separator(",");
  splitter.set_quote_option(true);
  splitter.set_record("\"x,y\",z");
  EXPECT_EQ(splitter.field_count(), 2u);
  // A later record is split with the same settings.
  splitter.set_record("1,\"2,3\"");
  EXPECT_EQ(fieldsOf(splitter), (std::vector<std::string>{"1", "\"2,3\""}));
  EXPECT_EQ(splitter.separator(), ',');
  EXPECT_TRUE(splitter.quote_option());
}

}  // namespace
