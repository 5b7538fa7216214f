// The command line: which switch a word is, and what each value makes of
// the plain words that follow it.

#include "asciiout/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace asciiout {
namespace {

// Each test hands a list of words to Parsed, whose constructor parses them at once, and then reads
// the fields that come out. The list starts with the first switch, without a program name. Beside
// a value there can be a Given flag, which tells a typed value from a default, and an Error flag
// for a number or format that cannot be read. Faults in the shape of the line go to usageError as
// text. Larger tests run a table of cases and name a failed one by its first word.
struct Parsed {
  CAsciiOutCommandLineInfo line;

  explicit Parsed(const std::vector<std::string>& words) { line.ParseCommandLine(words); }
};

// These defaults also stay in place when a value is refused. -999.25 marks a number that was not
// given.
TEST(CommandLine, WithoutWordsAsksForTheWindow) {
  Parsed p({});
  EXPECT_TRUE(p.line.interactive);
  EXPECT_FALSE(p.line.hasParameters);
  EXPECT_EQ(p.line.style, "LAS20");
  EXPECT_EQ(p.line.indexFormat, "F12.4");
  EXPECT_EQ(p.line.start, -999.25);
  EXPECT_EQ(p.line.step, -999.25);
}

TEST(CommandLine, TheFirstThreeLettersNameTheSwitch) {
  // Case and sign do not matter, and letters after the third may be wrong, as in /DIRxyz. The /st
  // switches need all three letters, while /w and /sh are enough on their own. The step has no
  // units here, which is a usage fault, but its number is stored and the switches after it are
  // still read.
  Parsed p({"/ASC", "out.las", "-dl", "in.dlis", "/odfile", "a.odf", "/DIRxyz", "dec", "/indexf", "f12.3", "/sta",
            "5", "/steX", "0.5", "/stoP", "7", "/sty", "tab", "/sh", "yes", "/w", "on"});
  const CAsciiOutCommandLineInfo& l = p.line;
  EXPECT_EQ(l.asciiFile, "out.las");
  EXPECT_EQ(l.dlisFile, "in.dlis");
  EXPECT_EQ(l.odfFile, "a.odf");
  EXPECT_EQ(l.direction, -1);
  EXPECT_EQ(l.indexFormat, "F12.3");
  EXPECT_EQ(l.start, 5);
  EXPECT_EQ(l.step, 0.5);
  EXPECT_EQ(l.stop, 7);
  EXPECT_EQ(l.style, "SSTAB");
  EXPECT_TRUE(l.showAbsents);
  EXPECT_TRUE(l.wrap);
  EXPECT_FALSE(l.interactive);
  EXPECT_TRUE(l.hasParameters);
}

TEST(CommandLine, IndexAgainstInteractiveAndHelp) {
  // Both names begin with int, so three letters cannot tell them apart: /interindex takes an index
  // format and leaves interactive off.
  Parsed index({"/ascii", "a", "/interindex", "F11.2"});
  EXPECT_FALSE(index.line.interactive);
  EXPECT_TRUE(index.line.indexFormatGiven);
  EXPECT_EQ(index.line.indexFormat, "F11.2");
  // /interactive and /help leave the words to the switch before them.
  Parsed interactive({"/dlis", "/interactive", "/help", "in.dlis"});
  EXPECT_TRUE(interactive.line.interactive);
  EXPECT_TRUE(interactive.line.help);
  EXPECT_EQ(interactive.line.dlisFile, "in.dlis");
  EXPECT_EQ(interactive.line.usageError, "");
}

// What cannot be a command line: the first fault, quoting the words.
TEST(CommandLine, FaultsAreKeptWithTheirWords) {
  struct Case {
    std::vector<std::string> words;
    const char* fault;
  };
  // An empty fault means that the line is accepted. /step takes its number and units in either
  // order and also units alone, but not a number alone. A leading minus makes -10 a switch, so
  // /start before it has no value. Faults quote the switch as typed, as with -STEP.
  const Case cases[] = {
      {{"/ascii", "a.las", "/dlis", "in.dlis"}, ""},
      {{"/style", "las3.0", "canadian", "/step", "0.5", "feet"}, ""},
      {{"/step", "meters", "0.5"}, ""},
      {{"/x", "b.las"}, "the switch \"/x\" is unknown"},
      {{"/ascii", "a.las", "/dx"}, "the switch \"/dx\" is unknown"},
      {{"/sx"}, "the switch \"/sx\" is unknown"},
      {{"-Colour", "red"}, "the switch \"-Colour\" is unknown"},
      {{"--colour"}, "the switch \"--colour\" is unknown"},
      {{"-"}, "the switch \"-\" is unknown"},
      {{"/ascii", "my", "out.las"}, "\"out.las\" follows the value of \"/ascii\", which takes no further word"},
      {{"/dlis", "first.dlis", "second.dlis"},
       "\"second.dlis\" follows the value of \"/dlis\", which takes no further word"},
      {{"/style", "las2.0", "tab"}, "\"tab\" follows the value of \"/style\", which takes no further word"},
      {{"/step", "0.5", "1"}, "\"1\" follows the value of \"/step\", which takes no further word"},
      {{"/step", "0.5"}, "the switch \"/step\" needs the units of its number: feet, meters or seconds"},
      {{"-STEP", "0.5", "/ascii", "a.las"}, "the switch \"-STEP\" needs the units of its number: feet, meters or seconds"},
      {{"/step", "seconds"}, ""},
      {{"in.dlis"}, "\"in.dlis\" follows no switch"},
      {{"/ascii"}, "the switch \"/ascii\" needs a value"},
      {{"/ascii", "/dlis", "in.dlis"}, "the switch \"/ascii\" needs a value"},
      {{"/start", "-10"}, "the switch \"/start\" needs a value"},
      {{"/style", "foo"}, "\"foo\" is not a value of \"/style\""},
      {{"/direction", "sideways"}, "\"sideways\" is not a value of \"/direction\""},
      {{"/wrap", "maybe"}, "\"maybe\" is not a value of \"/wrap\""},
      {{"/showabsents", "1"}, "\"1\" is not a value of \"/showabsents\""},
      // Only the first fault is kept.
      {{"/wrap", "maybe", "/x"}, "\"maybe\" is not a value of \"/wrap\""},
  };
  for (const Case& c : cases) {
    Parsed p(c.words);
    EXPECT_EQ(p.line.usageError, c.fault) << c.words[0];
  }
}

// Asking for help is no fault and leaves interactive off, unlike an empty line.
TEST(CommandLine, HelpHasFourSpellings) {
  for (const char* word : {"/help", "-h", "--help", "/?", "/H"}) {
    Parsed p({word});
    EXPECT_TRUE(p.line.help) << word;
    EXPECT_EQ(p.line.usageError, "") << word;
    EXPECT_FALSE(p.line.interactive) << word;
  }
}

// The second word fills fields of its own: canadian is a flag beside the style LAS30, and meters
// becomes the unit M.
TEST(CommandLine, StyleAndStepTakeTwoWords) {
  Parsed p({"/style", "las3.0", "canadian", "/step", "0.25", "meters"});
  EXPECT_EQ(p.line.style, "LAS30");
  EXPECT_TRUE(p.line.styleGiven);
  EXPECT_TRUE(p.line.canadian);
  EXPECT_TRUE(p.line.canadianGiven);
  EXPECT_EQ(p.line.step, 0.25);
  EXPECT_EQ(p.line.stepUnits, "M");
  EXPECT_EQ(p.line.usageError, "");
}

// These values begin with a slash and are still taken as paths, not as switches. Their case is
// kept, while an index format is raised to capitals.
TEST(CommandLine, PathsAreWordsAndKeepTheirLetters) {
  Parsed p({"/ascii", "/data/Run1/OUT.las", "/dlis", "/data/Run1/IN.DLIS"});
  EXPECT_EQ(p.line.asciiFile, "/data/Run1/OUT.las");
  EXPECT_EQ(p.line.dlisFile, "/data/Run1/IN.DLIS");
}

// The word canadian alone sets its flag, but the style stays at the default LAS20 and counts as
// not given. A plain las is LAS20 too, there as a given style, and csv is another word for comma.
TEST(CommandLine, Styles) {
  struct Case {
    std::vector<std::string> words;
    const char* style;
    bool given;
    bool canadian;
  };
  const Case cases[] = {
      {{"las1.2"}, "LAS12", true, false},   {{"LAS3.0"}, "LAS30", true, false},
      {{"las"}, "LAS20", true, false},      {{"las2.0", "canadian"}, "LAS20", true, true},
      {{"comma"}, "SSCOM", true, false},    {{"space"}, "SSSPACE", true, false},
      {{"Tab"}, "SSTAB", true, false},      {{"canadian"}, "LAS20", false, true},
      {{"csv"}, "SSCOM", true, false},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"/style"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    Parsed p(words);
    EXPECT_EQ(p.line.style, c.style) << c.words[0];
    EXPECT_EQ(p.line.styleGiven, c.given) << c.words[0];
    EXPECT_EQ(p.line.canadian, c.canadian) << c.words[0];
  }
}

// Shortened words count, such as YE and N, in either case of letters. Both switches get the same
// word, so they must agree on what it means.
TEST(CommandLine, OnOffValues) {
  struct Case {
    const char* word;
    bool on;
  };
  const Case cases[] = {{"yes", true}, {"YE", true}, {"on", true}, {"ON", true}, {"no", false},
                        {"off", false}, {"N", false}};
  for (const Case& c : cases) {
    Parsed p({"/wrap", c.word, "/showabsents", c.word});
    EXPECT_EQ(p.line.wrap, c.on) << c.word;
    EXPECT_TRUE(p.line.wrapGiven);
    EXPECT_EQ(p.line.showAbsents, c.on) << c.word;
    EXPECT_TRUE(p.line.showAbsentsGiven);
  }
}

// DLIS gives 0 and still sets directionGiven, so the flag, not the number, says whether the switch
// was used.
TEST(CommandLine, Directions) {
  struct Case {
    const char* word;
    int direction;
  };
  const Case cases[] = {{"increasing", 1}, {"Inc", 1}, {"decreasing", -1}, {"de", -1}, {"DLIS", 0}};
  for (const Case& c : cases) {
    Parsed p({"/direction", c.word});
    EXPECT_EQ(p.line.direction, c.direction) << c.word;
    EXPECT_TRUE(p.line.directionGiven);
  }
}

TEST(CommandLine, Steps) {
  struct Case {
    std::vector<std::string> words;
    double step;
    int decimals;
    bool given;
    bool error;
    const char* units;
  };
  // The decimals are counted as typed: 0.1524 has 4, and 5. has none. A comma, a second point, a
  // lone point or a word such as x is an error and leaves the step at -999.25. The word furlongs
  // is taken for feet without a number, so the units are given but the step is not.
  const Case cases[] = {
      {{"0.125", "feet"}, 0.125, 3, true, false, "F"},
      {{"meters", "0.1524"}, 0.1524, 4, true, false, "M"},
      {{"2", "seconds"}, 2, 0, true, false, "S"},
      {{"0.12345678901"}, 0.12345678901, 11, true, false, ""},
      {{"5."}, 5, 0, true, false, ""},
      {{"0.5", "FT"}, 0.5, 1, true, false, "F"},
      {{"furlongs"}, -999.25, 0, false, false, "F"},
      {{"0,5"}, -999.25, 0, true, true, ""},
      {{"1.2.3"}, -999.25, 0, true, true, ""},
      {{"."}, -999.25, 0, true, true, ""},
      {{"x"}, -999.25, 0, true, true, ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words{"/step"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    Parsed p(words);
    EXPECT_DOUBLE_EQ(p.line.step, c.step) << c.words[0];
    EXPECT_EQ(p.line.stepDecimals, c.decimals) << c.words[0];
    EXPECT_EQ(p.line.stepGiven, c.given) << c.words[0];
    EXPECT_EQ(p.line.stepError, c.error) << c.words[0];
    EXPECT_EQ(p.line.stepUnits, c.units) << c.words[0];
    EXPECT_EQ(p.line.stepUnitsGiven, *c.units != '\0') << c.words[0];
  }
}

TEST(CommandLine, IndexFormats) {
  struct Case {
    const char* word;
    bool error;
    const char* format;
  };
  // Accepted are F, a width and one decimal digit: widths 10, 12 and 17 pass, 9 and 18 do not, nor
  // does 09. Anything after that digit, even a blank, is an error.
  const Case cases[] = {
      {"F12.4", false, "F12.4"},   {"f12.4", false, "F12.4"}, {"F10.0", false, "F10.0"},
      {"F17.9", false, "F17.9"},   {"F17.95", true, "F12.4"},    {"F12.34", true, "F12.4"},
      {"F12.4x", true, "F12.4"},   {"F12.4 ", true, "F12.4"},
      {"F18.2", true, "F12.4"},    {"F9.2", true, "F12.4"},   {"F09.2", true, "F12.4"},
      {"F12.", true, "F12.4"},     {"F12,4", true, "F12.4"},  {"G12.4", true, "F12.4"},
      {"F1x.4", true, "F12.4"},    {"F", true, "F12.4"},
  };
  for (const Case& c : cases) {
    Parsed p({"/indexformat", c.word});
    EXPECT_TRUE(p.line.indexFormatGiven) << c.word;
    // A refused format falls back to F12.4, the same text the first case accepts, so only this
    // flag tells them apart.
    EXPECT_EQ(p.line.indexFormatError, c.error) << c.word;
    EXPECT_EQ(p.line.indexFormat, c.format) << c.word;
  }
}

TEST(CommandLine, StartAndStop) {
  Parsed p({"/start", "5000.5", "/stop", "6000"});
  EXPECT_TRUE(p.line.startGiven);
  EXPECT_FALSE(p.line.startError);
  EXPECT_EQ(p.line.start, 5000.5);
  EXPECT_TRUE(p.line.stopGiven);
  EXPECT_EQ(p.line.stop, 6000);

  // Invalid values are kept as typed, for the batch run's message.
  Parsed invalid({"/start", "5e3", "/stop", "six"});
  // An exponent is refused, although 5e3 is a number.
  EXPECT_TRUE(invalid.line.startError);
  EXPECT_EQ(invalid.line.startWord, "5e3");
  EXPECT_TRUE(invalid.line.stopError);
  EXPECT_EQ(invalid.line.stopWord, "six");

  // "-10" is a switch: /start gets no value and counts as not given.
  Parsed negative({"/start", "-10"});
  // The missing value is reported through usageError, so the start's own error flag stays off.
  EXPECT_FALSE(negative.line.startGiven);
  EXPECT_FALSE(negative.line.startError);
  EXPECT_EQ(negative.line.start, -999.25);
}

}  // namespace
}  // namespace asciiout
