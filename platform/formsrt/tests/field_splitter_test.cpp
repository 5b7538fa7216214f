/*
 * Checks how FieldSplitter cuts a record: a table of expected fields, its defaults and lasting
 * settings, and random records on which count_fields must agree with a real split. Separator and
 * quote option are set first, then set_record cuts, and field_count and field read the result.
 * Field 0 is the whole record; the cut fields count from 1.
 */
#include "platform/formsrt/field_splitter.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/random/random_source.h"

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
  // With a blank as separator, runs count as one cut and outer blanks vanish, so "  A B  " gives
  // two fields. Commas and TABs cut one by one: "1,,2" gives three fields, the middle one empty,
  // and "," gives two empty ones. Only the first character of ",;" cuts, and an empty separator
  // leaves the record whole. An empty record has no fields at all. With the quote option on,
  // separators between quotes do not cut, the quotes stay in the field, and an unclosed quote runs
  // to the end.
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
    // Asked before set_record, so the count cannot come from a record already split.
    EXPECT_EQ(splitter.count_fields(c.record), c.fields.size()) << "[" << c.separator << "] " << c.record;
    splitter.set_record(c.record);
    EXPECT_EQ(fieldsOf(splitter), c.fields) << "[" << c.separator << "] " << c.record;
    EXPECT_EQ(splitter.field(0), c.record);
    // One past the last field reads as empty; for a record without fields that is field 1.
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

TEST(FieldSplitter, ACountIsTheFieldCountOfTheSplitAndKeepsTheRecord) {
  // Records of blanks, commas, TABs, quotes and letters, counted and split
  // under every separator and quote option.
  platform::SeededRandom random(11);
  // The blank stands twice so that runs of blanks, which collapse, turn up more often.
  const std::string alphabet = "  ,\t\"ab";
  for (int i = 0; i < 4000; ++i) {
    std::string record;
    const uint64_t length = random.below(12);
    for (uint64_t at = 0; at < length; ++at) record += alphabet[random.below(alphabet.size())];
    for (const char* separator : {" ", ",", "\t", ""}) {
      for (bool quotes : {false, true}) {
        FieldSplitter splitter;
        splitter.set_separator(separator);
        splitter.set_quote_option(quotes);
        // "held" contains none of the separators, so it is exactly one field under every setting,
        // and a count_fields that replaced the record would show below.
        splitter.set_record("held");
        const size_t count = splitter.count_fields(record);
        EXPECT_EQ(splitter.field(0), "held");
        EXPECT_EQ(splitter.field_count(), 1u);
        splitter.set_record(record);
        EXPECT_EQ(count, splitter.field_count()) << "[" << separator << "] " << quotes << " [" << record << "]";
      }
    }
  }
}

}  // namespace
