/*
 * Tests the routines that cut text into fields, pieces before blanks, trimmed arrays and numbers.
 * The splitting depends on a quote option held in the shared runState(), which one of these
 * routines switches on and leaves on, so the order of calls can change a result. The fixture
 * therefore starts each test from a fresh state. Result vectors are filled with old entries in the
 * table tests, to show that they are replaced and not appended to.
 */
#include "lasvet/rules/line_splitters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;
using Texts = std::vector<std::string>;

class LineSplitters : public ::testing::Test {
 protected:
  // Without this reset, a quote option left on by an earlier test would make countFields see two
  // fields instead of three in "a b" c with its quotes.
  void SetUp() override { runState() = RunState(); }
};

TEST_F(LineSplitters, SplitLine) {
  struct Case {
    const char* line;
    const char* separator;
    int16_t count;
    Texts fields;
    const char* separatorAfter;
  };
  // Fields count from 1: element 0 is an empty filler that the count leaves out. A blank separator
  // merges runs and drops the ends, while a comma keeps empty fields and the blanks around them.
  // The separator is also an output: ",;" is cut to its first character, so "b;c" stays whole.
  const Case cases[] = {
      {"  1.0  2.0 3.0 ", " ", 3, {"", "1.0", "2.0", "3.0"}, " "},
      {"a,b;c", ",;", 2, {"", "a", "b;c"}, ","},
      {"  a,,b ", ",", 3, {"", "  a", "", "b "}, ","},
      {"   ", " ", 0, {""}, " "},
      {"", ",", 0, {""}, ","},
      {"a b", "", 0, {""}, ""},
  };
  for (const Case& c : cases) {
    std::string separator = c.separator;
    Texts fields = {"old"};
    EXPECT_EQ(splitLine(c.line, separator, fields), c.count) << c.line;
    EXPECT_EQ(fields, c.fields) << c.line;
    EXPECT_EQ(separator, c.separatorAfter) << c.line;
  }
}

// 32766 commas part 32767 empty fields, the largest int16_t, and the filler makes 32768 elements.
// One comma more gives 0 and only the filler, not a negative count or a part of the fields.
TEST_F(LineSplitters, SplitLineRefusesMoreFieldsThanA16BitCount) {
  std::string separator = ",";
  Texts fields;
  EXPECT_EQ(splitLine(std::string(32766, ','), separator, fields), 32767);
  EXPECT_EQ(fields.size(), 32768u);
  EXPECT_EQ(splitLine(std::string(32767, ','), separator, fields), 0);
  EXPECT_EQ(fields, Texts{""});
}

TEST_F(LineSplitters, CountFields) {
  EXPECT_EQ(countFields("  A  B ", " "), 2u);
  EXPECT_EQ(countFields("1,,2", ","), 3u);
  EXPECT_EQ(countFields("", ","), 0u);
  EXPECT_EQ(countFields("   ", " "), 0u);
  // The splitter's quote option counts as it splits.
  runState().awk.set_quote_option(true);
  EXPECT_EQ(countFields("\"a b\" c", " "), 2u);
  runState().awk.set_quote_option(false);
  EXPECT_EQ(countFields("\"a b\" c", " "), 3u);
}

TEST_F(LineSplitters, SplitBeforeBlanks) {
  struct Case {
    const char* text;
    Texts pieces;
  };
  // The cut falls before a run of blanks, and the run opens the next piece, so no blank is lost
  // between "A" and "  B". Blanks at the start of the text make no cut.
  const Case cases[] = {
      {"A  B C", {"A", "  B", " C"}},
      {"A ", {"A"}},
      {"A  ", {"A", "  "}},
      {"A", {""}},
      {"", {""}},
      {"AB", {"AB"}},
      {"  A B", {"  A", " B"}},
      {"F10.4 ;1", {"F10.4", " ;1"}},
  };
  for (const Case& c : cases) {
    Texts pieces = {"old"};
    splitBeforeBlanks(c.text, pieces);
    EXPECT_EQ(pieces, c.pieces) << "[" << c.text << "]";
  }
}

TEST_F(LineSplitters, SplitTrimmedTurnsTheQuoteOptionOnAndLeavesItOn) {
  struct Case {
    const char* text;
    const char* separator;
    Texts array;
  };
  // Unlike splitLine, this array has no filler: the first field is element 0. Quotes protect a
  // comma and stay in the field.
  const Case cases[] = {
      {"", " ", {""}},
      {"   ", " ", {""}},
      {"a , b", ",", {"a", "b"}},
      {"\"a,b\", c", ",", {"\"a,b\"", "c"}},
      {"GR  SP NMR[1]", " ", {"GR", "SP", "NMR[1]"}},
      {"1,,2", ",", {"1", "", "2"}},
  };
  for (const Case& c : cases) {
    // Switched off before each row, so that the quoted row passes only if the call itself turns
    // the option on.
    runState().awk.set_quote_option(false);
    Texts array = {"old", "old"};
    splitTrimmed(c.text, array, c.separator);
    EXPECT_EQ(array, c.array) << c.text;
  }
  EXPECT_TRUE(runState().awk.quote_option());
  // The next splitter keeps the option: a quoted comma does not separate.
  std::string separator = ",";
  // With the option still on, the quoted comma is kept and the count is 2; with it off, the same
  // text would split at both commas.
  Texts fields;
  EXPECT_EQ(splitLine("\"1,5\",2", separator, fields), 2);
}

TEST_F(LineSplitters, SplitNumbers) {
  struct Case {
    const char* text;
    const char* separator;
    Texts array;
  };
  // Numbers are written back in their shortest form, behind the same empty filler as in splitLine.
  // Text that is no number and empty fields both become "0". 1E400 is beyond the range of a
  // double, and it empties the whole result, including the valid 1 before it.
  const Case cases[] = {
      {"1.50 abc", " ", {"", "1.5", "0"}},
      {"  1e3   -0.00001 ", " ", {"", "1000", "-1E-05"}},
      {"1,,2.000", ",", {"", "1", "0", "2"}},
      {"", " ", {""}},
      {"1 1E400", " ", {""}},
  };
  for (const Case& c : cases) {
    Texts array = {"old"};
    splitNumbers(c.text, c.separator, array);
    EXPECT_EQ(array, c.array) << c.text;
  }
}

}  // namespace
