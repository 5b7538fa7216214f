/*
 * Feeds rows of words to readCommandLine and compares the CommandLine it returns with the fields
 * and switches each row expects. The first table settles which words are fields and which are
 * switches, the second how the conversion switches are kept. Failures are labelled with the row's
 * first word, so a row of the second table needs at least one word.
 */
#include "lasvet/frontend/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lasvet;

TEST(CommandLine, WordsAreFieldsOrSwitches) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> fields;
    bool wrap;
    bool help;
    // Holds the first word that was not recognized, or stays empty. With "/h", "-x", "/data/x" it
    // is "/h"; the later "-x" neither replaces it nor becomes a field.
    std::string unknownSwitch;
  };
  const Case cases[] = {
      {{"/data/well.las", "/data/well.txt"}, {"/data/well.las", "/data/well.txt"}, false, false, ""},
      // Quotes go, blanks around go, blanks inside stay: one field.
      {{"\"/data/my logs/well.las\"", " out.log "}, {"/data/my logs/well.las", "out.log"}, false, false, ""},
      {{"a.las /W"}, {"a.las /W"}, false, false, ""},
      {{"well.las", "/w", "out.log"}, {"well.las", "out.log"}, true, false, ""},
      {{"-W", "--wrap", "/Wrap"}, {}, true, false, ""},
      {{"--help"}, {}, false, true, ""},
      {{"-h"}, {}, false, true, ""},
      {{"/?"}, {}, false, true, ""},
      // Only these three ask for help; "/data" with a further "/" is a path.
      {{"/h", "-x", "/data/x"}, {"/data/x"}, false, false, "/h"},
      {{"-"}, {}, false, false, "-"},
      {{"a.las", "\"\""}, {"a.las", ""}, false, false, ""},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.words);
    // Taking words[0] of an empty vector is undefined, so a row without words gets an empty label.
    const std::string trace = c.words.empty() ? std::string() : c.words[0];
    EXPECT_EQ(line.fields, c.fields) << trace;
    EXPECT_EQ(line.wrap, c.wrap) << trace;
    EXPECT_EQ(line.help, c.help) << trace;
    EXPECT_EQ(line.unknownSwitch, c.unknownSwitch) << trace;
  }
}

TEST(CommandLine, TheSwitchesOfAConversionKeepTheirFirstWord) {
  struct Case {
    std::vector<std::string> words;
    bool convert;
    // The switch as typed, with its slash or dash and its case; of "/TAB" and a later "/t" the
    // first stays.
    std::string tab;
    std::string comma;
    std::string logTitles;
    std::string unknownSwitch;
  };
  const Case cases[] = {
      {{"/3", "well.las"}, true, "", "", "", ""},
      {{"well.las", "-3", "out.las", "/TAB", "/t", "--comma", "/Log"},
       true,
       "/TAB",
       "--comma",
       "/Log",
       ""},
      // The first letter decides; the switches are read without /3 too.
      {{"/Tabs", "/c", "-l", "/3x"}, true, "/Tabs", "/c", "-l", ""},
      {{"/T", "/4"}, false, "/T", "", "", "/4"},
  };
  for (const Case& c : cases) {
    const CommandLine line = readCommandLine(c.words);
    EXPECT_EQ(line.convert, c.convert) << c.words[0];
    EXPECT_EQ(line.tabSwitch, c.tab) << c.words[0];
    EXPECT_EQ(line.commaSwitch, c.comma) << c.words[0];
    EXPECT_EQ(line.logTitlesSwitch, c.logTitles) << c.words[0];
    EXPECT_EQ(line.unknownSwitch, c.unknownSwitch) << c.words[0];
  }
}

}  // namespace
