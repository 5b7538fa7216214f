// The helpers' tables: unit lists, style names, index formats, decimals,
// rounding and array-channel names.

#include "asciiout/view_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace asciiout {
namespace {

// Empty entries and repeats are dropped, the order of first appearance is kept, and the last unit
// gets its newline too.
TEST(UnitListText, ListsEachUnitOnceWithALineEnd) {
  EXPECT_EQ(MakeUnitListText({"CM", "M"}), "CM\nM\n");
  EXPECT_EQ(MakeUnitListText({"M", "M"}), "M\n");
  EXPECT_EQ(MakeUnitListText({"", "F", "", "FT"}), "F\nFT\n");
  // A unit is left out only when the very entry is there, not a longer one
  // that ends like it.
  EXPECT_EQ(MakeUnitListText({"CM", "M", "CM"}), "CM\nM\n");
  // An empty list gives an empty text, without a lone newline.
  EXPECT_EQ(MakeUnitListText({}), "");
}

// Case is ignored, which puts "Bht" before "CALI" and "gr" last. Digits compare as characters, not
// as numbers: "GR[10]" comes before "GR[2]" because '1' sorts before '2'.
TEST(ListBoxOrder, SortsAsASortingListBoxShows) {
  const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
      {{"RHOB", "GR", "NPHI"}, {"GR", "NPHI", "RHOB"}},
      {{"gr", "CALI", "Bht"}, {"Bht", "CALI", "gr"}},
      {{"GR[2]", "GR", "GR[10]"}, {"GR", "GR[10]", "GR[2]"}},
      {{"No Channels included."}, {"No Channels included."}},
      {{}, {}},
  };
  for (const auto& [given, shown] : cases) EXPECT_EQ(ListBoxOrder(given), shown);
  // Texts equal but for case keep the order they came in.
  EXPECT_EQ(ListBoxOrder({"dt", "DT"}), (std::vector<std::string>{"dt", "DT"}));
}

// An empty code reads as LAS v2.0. The Canadian flag adds a suffix to the LAS names but leaves
// "SSTAB" with one name either way. Codes are matched by case, and one that is not known gives an
// empty name.
TEST(StyleDisplayName, NamesEveryStyle) {
  struct Case {
    const char* code;
    bool canadian;
    const char* name;
  };
  const Case cases[] = {
      {"", false, "LAS v2.0"},
      {"", true, "LAS v2.0 Canadian"},
      {"LAS12", false, "LAS v1.2"},
      {"LAS12", true, "LAS v1.2 Canadian"},
      {"LAS20", false, "LAS v2.0"},
      {"LAS30", false, "LAS v3.0"},
      {"LAS30", true, "LAS v3.0 Canadian"},
      {"SSTAB", false, "Tab-delimited"},
      {"SSTAB", true, "Tab-delimited"},
      {"SSCOM", false, "Comma-delimited"},
      {"SSSPACE", true, "Space-delimited"},
      {"CSV", false, ""},
      {"las20", false, ""},
  };
  // The code and the flag follow a failure's message, since several cases share a code.
  for (const Case& c : cases) EXPECT_EQ(GetStyleDisplayName(c.code, c.canadian), c.name) << c.code << c.canadian;
}

// The digits are the two characters after the letter plus the last one. The way back takes exactly
// three characters and gives an empty text for two, four or none.
TEST(IndexFormat, TurnsBetweenItsTwoForms) {
  EXPECT_EQ(IndexFormatToDigits("F12.4"), "124");
  EXPECT_EQ(IndexFormatToDigits("F12.45"), "125");  // the last character is taken
  EXPECT_EQ(IndexFormatToDigits("F17.9"), "179");
  EXPECT_EQ(IndexFormatToDigits(""), "");
  EXPECT_EQ(IndexFormatToDigits("F"), "F");
  EXPECT_EQ(DigitsToIndexFormat("124"), "F12.4");
  EXPECT_EQ(DigitsToIndexFormat("170"), "F17.0");
  EXPECT_EQ(DigitsToIndexFormat("12"), "");
  EXPECT_EQ(DigitsToIndexFormat("1245"), "");
  EXPECT_EQ(DigitsToIndexFormat(""), "");
}

TEST(Decimals, CountsWhatFollowsThePointWithoutTrailingZeros) {
  struct Case {
    const char* number;
    int decimals;
  };
  // Counting starts after the first point: "1.2.30" leaves "2.30", loses its trailing zero and
  // counts "2.3" as three, the second point included.
  const Case cases[] = {{"0.5", 1},  {"0.1250", 3}, {"10", 0},       {"100.0", 0}, {"5.", 0},
                        {".25", 2},  {"", 0},       {"0.000001", 6}, {"1.2.30", 3}};
  for (const Case& c : cases) EXPECT_EQ(CountDecimals(c.number), c.decimals) << c.number;
}

TEST(Decimals, ZonesCountTheirSpacingsAsPrinted) {
  EXPECT_EQ(MaxZoneDecimals({}), 0);
  // The zone with the most decimals decides: 0.5 has one, 0.25 has two.
  EXPECT_EQ(MaxZoneDecimals({{0, 0, 0.5}, {1000, 0, 0.25}}), 2);
  // "%f" shows six decimals: 1e-7 prints as 0.000000.
  EXPECT_EQ(MaxZoneDecimals({{0, 0, 0.1234567}}), 6);
  EXPECT_EQ(MaxZoneDecimals({{0, 0, 1e-7}}), 0);
  // Only the first 100 zones are looked at.
  std::vector<StepZone> zones(100, StepZone{0, 0, 1.0});
  // This is the 101st zone. Were it read, its 0.125 would raise the result from 0 to 3.
  zones.push_back({0, 0, 0.125});
  EXPECT_EQ(MaxZoneDecimals(zones), 0);
}

TEST(Rounding, RoundsHalfAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    double rounded;
  };
  // Halves move away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3. At five decimals a
  // difference of 0.000004 vanishes.
  const Case cases[] = {
      {2.5, 0, 3.0},         {-2.5, 0, -3.0},   {2.4999, 0, 2.0},  {1.25, 1, 1.3},
      {-1.25, 1, -1.3},      {0.123456, 5, 0.12346}, {1000.000004, 5, 1000.0}, {-0.000004, 5, 0.0},
      {3048.0, 5, 3048.0},
  };
  // Values such as 1.3 have no exact binary form, so the comparison allows the few last-place
  // units that EXPECT_DOUBLE_EQ grants. It also takes -0.0 and 0.0 as equal.
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.rounded) << c.value;
}

// The caption is a printf format for a long. The sign is dropped from the front of the finished
// text, so the hyphen inside "M-S" stays: -30 prints as "-30 M-S" and is shown as "30 M-S".
TEST(ProgressText, DropsOnlyALeadingMinusSign) {
  struct Case {
    std::string caption;
    long value;
    std::string shown;
  };
  const Case cases[] = {
      {"%ld F", -1520, "1520 F"},
      {"%ld F", 1520, "1520 F"},
      {"%ld M-S", 30, "30 M-S"},
      {"%ld M-S", -30, "30 M-S"},
  };
  for (const Case& c : cases) EXPECT_EQ(asciiout::ProgressText(c.caption, c.value), c.shown) << c.caption << c.value;
}

// A number that is not given comes back as -1. An invalid text can still hand back the part that
// was read, as "WAVE[5-]" does with 5, so the result has to be looked at before the numbers.
TEST(ArrayNames, ReadTheBracketPart) {
  struct Case {
    const char* text;
    bool required;
    ArraySpec result;
    int first;
    int last;
  };
  // `required` turns a plain name from valid to invalid. A range is handed back as written, even
  // when it runs downwards like "X[5 - 2]", and a number too large for an int makes the text
  // invalid.
  const Case cases[] = {
      {"WAVE", false, ArraySpec::plain, -1, -1},
      {"WAVE", true, ArraySpec::invalid, -1, -1},
      {"WAVE[3]", false, ArraySpec::elements, 3, -1},
      {"  WAVE[3]  ", true, ArraySpec::elements, 3, -1},
      {"WAVE[2 - 5]", false, ArraySpec::elements, 2, 5},
      {"WAVE[2-5]", false, ArraySpec::elements, 2, 5},
      {"WAVE[all]", false, ArraySpec::all, -1, -1},
      {"WAVE[ALL]", false, ArraySpec::all, -1, -1},
      {"WAVE[ l]", false, ArraySpec::all, -1, -1},
      {"WAVE[5-]", false, ArraySpec::invalid, 5, -1},
      {"WAVE[x]", false, ArraySpec::invalid, -1, -1},
      {"WAVE[]", false, ArraySpec::invalid, -1, -1},
      {"WAVE[ ]", false, ArraySpec::invalid, -1, -1},
      {"WAVE[3", false, ArraySpec::invalid, -1, -1},
      {"WAVE3]", false, ArraySpec::invalid, -1, -1},
      {"WAVE[3] X", false, ArraySpec::invalid, -1, -1},
      {"WAVE[-5]", false, ArraySpec::invalid, -1, 5},
      {"WAVE[3 4]", false, ArraySpec::invalid, 3, -1},
      {"WAVE[99999999999]", false, ArraySpec::invalid, -1, -1},
      {"X[2]Q]", false, ArraySpec::elements, 2, -1},
      {"X[2Q]", false, ArraySpec::invalid, -1, -1},
      {"X[2 - 5]", true, ArraySpec::elements, 2, 5},
      {"X[5 - 2]", true, ArraySpec::elements, 5, 2},
  };
  for (const Case& c : cases) {
    // No case expects 0, so an output the parser forgot to set would show up.
    int first = 0;
    int last = 0;
    EXPECT_EQ(ParseArraySpec(c.text, c.required, first, last), c.result) << c.text;
    EXPECT_EQ(first, c.first) << c.text;
    EXPECT_EQ(last, c.last) << c.text;
  }
}

// With a "[" present the text is cut at its earliest bracket of either kind, which is why
// "WA]VE[3]" loses "VE" as well.
TEST(ArrayNames, StripTheBracketPart) {
  EXPECT_EQ(StripArraySpec("WAVE[2-5]"), "WAVE");
  EXPECT_EQ(StripArraySpec("WAVE"), "WAVE");
  EXPECT_EQ(StripArraySpec("WA]VE[3]"), "WA");
  EXPECT_EQ(StripArraySpec("WAVE]"), "WAVE]");  // no "[": as it is
}

}  // namespace
}  // namespace asciiout
