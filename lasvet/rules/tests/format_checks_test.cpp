// The format grammar of version 3.0 braces and the tests of values and
// data items against a format.

#include "lasvet/rules/format_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/random/random_source.h"

namespace {

using namespace lasvet;

// The fixture gives a test a new run state, so that a delimiter set by an earlier test does not
// reach it. matchesFormat takes the delimiter from this shared state and not from a parameter.
class FormatChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    runState() = RunState();
    runState().lasVersion = kLasVersion3;
    runState().dlmChar = " ";
  }
};

// The answer is -1 for a legal format and 0 for one that is not.
TEST_F(FormatChecks, TheGrammarOfFormats) {
  struct Case {
    std::string format;
    int16_t legal;
  };
  const Case cases[] = {
      {"", -1},
      {"F", -1},
      {"F10.4", -1},
      {"F5.4", -1},
      {"f10.4", -1},
      {"I", -1},
      {"I5", -1},
      {"S", -1},
      {"S20", -1},
      {"A", -1},
      {"AF10.4;0.5", -1},
      {"AF10.4", -1},
      {"A;0.5", -1},
      {"\xB0'\"", -1},
      {"{F10.4}", -1},
      {"E0.00E+00", -1},
      {"E#.##e+##", -1},
      {"DD/MM/YYYY", -1},
      {"DD/MMM/YYYY", -1},
      {"hh:mm", -1},
      {"HH:NN:SS", -1},
      {"YYYY-MM-DD", -1},
      {"F10", 0},
      {"F4.4", 0},
      {"F4.5", 0},
      {"F.4", 0},
      {"F10.", 0},
      {"F1.2.3", 0},
      {"Fx.1", 0},
      {"I0", 0},
      {"I5.2", 0},
      {"IX", 0},
      {"S0", 0},
      {"E", 0},
      {"E+", 0},
      {"E0.00E-00", 0},  // no "+"
      {"E0.00+", 0},     // no "E" in the pattern
      {"EE+0", 0},       // no number pattern
      {"AF10.4;", 0},
      {"AF10.4;0.5;", 0},
      {"AF10;0.5", 0},
      {"X", 0},
      {"DEG", 0},
      {"YYYY", 0},
      {"\xB0'", 0},
      {"\xB0\"'", 0},
      // An inner blank: a date and time pattern is not looked into.
      {"DD MMM YYYY", -1},
      {"mmm d yy", -1},
      {"Y X", -1},
      {"hh mm", -1},
      {"F 10.4", 0},
      {"S 20", 0},
      {"A F10.4", 0},
      {" DD MM", 0},
      {"F10.4 ", 0},
      {" F10.4", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(isLegalFormat(c.format), c.legal) << "\"" << c.format << "\"";
  // The base grammar has no array form.
  EXPECT_EQ(isLegalBaseFormat("AF10.4"), 0);
  // Blanks at the ends are ignored here, while isLegalFormat refuses " F10.4" and "F10.4 ".
  EXPECT_EQ(isLegalBaseFormat(" F10.4 "), -1);
}

// matchesFormat answers -1 for a fit and 1 for a misfit, not the 0 of the item tests further down.
TEST_F(FormatChecks, ValuesAndItemsAgainstFormats) {
  struct Case {
    std::string value;
    std::string format;
    std::string delimiter;
    int16_t fits;
  };
  // Widths are exact and count leading blanks: "    1.2345" is 4 blanks and 6 characters, which
  // makes the 10 of F10.4, while "1.2345" alone is a misfit. An empty format takes numbers but not
  // "ABC". A wholly empty value fits, yet the empty item after the comma of "500," does not.
  const Case cases[] = {
      // An empty value fits every format.
      {"", "F10.4", " ", -1},
      {"   ", "I5", " ", -1},
      {"", "X", " ", -1},
      {"    1.2345", "F10.4", " ", -1},
      {"1.2345", "F10.4", " ", 1},
      {"12345", "F", " ", -1},
      {"12345", "F10.4", " ", 1},
      {"12345", "", " ", -1},
      {"1.5E+03", "F", " ", 1},
      {"1.5E+03", "F10.4", " ", 1},
      {"1.5E+03", "E", " ", -1},
      {"1.5e+03", "E0.00E+00", " ", -1},
      {"1500", "E", " ", 1},
      {"-5", "I", " ", 1},
      {"12345", "I5", " ", -1},
      {"12345", "I", " ", -1},
      {"12345", "I4", " ", 1},
      {"1.0", "I", " ", 1},
      {" ", "S5", " ", -1},
      {"ABC", "S3", " ", -1},
      {"ABC", "S", " ", -1},
      {"ABC", "S4", " ", 1},
      {"ABC", "F", " ", 1},
      {"ABC", "", " ", 1},
      {"ABC", "X", " ", 1},
      // A value holding the delimiter fits when every item fits.
      {"1.5 2.5", "F", " ", -1},
      {"1.5 x", "F", " ", 1},
      {"500,1500", "F", ",", -1},
      {"500,", "F", ",", 1},
      {"0, 1500", "F", ",", -1},
      // A string's items are not split.
      {"SAND STONE", "S10", " ", -1},
      {"34\xB0" "12'5\"", "\xB0'\"", " ", -1},
      {"34\xB0" "12'", "\xB0'\"", " ", 1},
      // Dates and times take the whole value, read in the pattern's order.
      {"13/12/1986", "DD/MM/YYYY", " ", -1},
      {"12/09/1998", "DD/MM/YYYY", " ", -1},
      {"12/09/1998", "MM/DD/YYYY", " ", -1},
      {"13/12/1986", "MM/DD/YYYY", " ", 1},
      {"1986-12-13", "DD/MM/YYYY", " ", 1},
      {"23/may/1957", "DD/MMM/YYYY", " ", -1},
      {" 13/12/1986", "DD/MM/YYYY", " ", -1},
      {"10:30", "hh:mm", " ", -1},
      {"10:30", "HH:NN", " ", -1},
      {"1030", "hh:mm", " ", 1},
      {"X", "DD/MM/YYYY", " ", 1},
      {"13/12/1986", "D", " ", 1},
  };
  for (const Case& c : cases) {
    // The delimiter has to be in the run state before the call, because it decides how the value
    // is split into items.
    runState().dlmChar = c.delimiter;
    EXPECT_EQ(matchesFormat(c.value, c.format), c.fits) << "\"" << c.value << "\" {" << c.format << "}";
  }
}

// The item tests take what follows the format's letter, such as "6.2" for F6.2, and answer 0 for a
// misfit.
TEST_F(FormatChecks, TheItemTests) {
  EXPECT_EQ(matchesFloatFormat("  1.50", "6.2"), -1);
  EXPECT_EQ(matchesFloatFormat("  1.50", "6.1"), 0);
  // "1.50" does have 2 decimals and 4 characters; the misfits here and in the next check come from
  // the missing half of the format.
  EXPECT_EQ(matchesFloatFormat("1.50", ".2"), 0);
  EXPECT_EQ(matchesFloatFormat("1.50", "4."), 0);
  EXPECT_EQ(matchesStringFormat("ABC", "3"), -1);
  EXPECT_EQ(matchesStringFormat("ABC", "2.6"), -1);  // the width rounds to 3
  EXPECT_EQ(matchesExponentFormat("2e5", "anything"), -1);
  // With an empty rest: the unsigned whole number of a mnemonic's "[n]".
  for (const char* number : {"0", "7", "01", " 12 "}) EXPECT_EQ(matchesIntegerFormat(number, ""), -1) << number;
  for (const char* number : {"", "-1", "1.0", "1e2", "x", "1 2"}) EXPECT_EQ(matchesIntegerFormat(number, ""), 0) << number;
  // Leading zeros count towards the width, so "007" fills a width of 3.
  EXPECT_EQ(matchesIntegerFormat("007", "3"), -1);
  EXPECT_EQ(matchesIntegerFormat("7", "0"), 0);
}

// Ten samples, some formats and some values, are damaged 200 times each. No particular answer is
// expected, just one of the two permitted ones, and the same one when the call is repeated. The
// fixed seed lets a failure be repeated.
TEST_F(FormatChecks, DamagedFormatsAndValuesEndInAnAnswer) {
  platform::SeededRandom random(38);
  const std::string samples[] = {"F10.4", "AF10.4;0.5", "E0.00E+00", "DD/MMM/YYYY", "hh:mm AM/PM", "S20",
                                 "1670.0000", "13/12/1986", "34\xB0" "12'5\"", "1.5E+03, 2"};
  for (const std::string& sample : samples) {
    for (int round = 0; round < 200; ++round) {
      const std::string text = test_support::damagedText(sample, random, 4);
      // Even rounds split at blanks and odd rounds at commas, so a sample meets both delimiters
      // 100 times.
      runState().dlmChar = round % 2 == 0 ? " " : ",";
      const int16_t legal = isLegalFormat(text);
      EXPECT_TRUE(legal == -1 || legal == 0) << text;
      EXPECT_EQ(isLegalFormat(text), legal) << text;
      // The damaged text serves as value and as format at once, then as a value against the
      // undamaged sample.
      for (const std::string& format : {text, sample}) {
        const int16_t fits = matchesFormat(text, format);
        EXPECT_TRUE(fits == -1 || fits == 1) << text << " {" << format << "}";
        EXPECT_EQ(matchesFormat(text, format), fits);
      }
    }
  }
}

}  // namespace
