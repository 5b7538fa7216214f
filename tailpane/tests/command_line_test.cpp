#include "tailpane/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tailpane/tests/viewer_fakes.h"

namespace {

using tailpane::test::write_file;

TEST(CommandLineTest, AListIsCutAtCommasAfterItsEnclosingQuotesGo) {
  struct Case {
    const char* list;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"x.log,,y.log", {"x.log", "y.log"}},
      {"\"/logs/a.log\"", {"/logs/a.log"}},
      {"\"\"/logs/a.log,b.las\"\"", {"/logs/a.log", "b.las"}},
      // Only a quote at both ends is removed.
      {"\"/logs/a.log", {"\"/logs/a.log"}},
      {"\"", {"\""}},
      {",,,", {}},
      // Blanks are part of a name.
      {" a.log, b.log", {" a.log", " b.log"}},
      {"/logs/*.log,/data/well.las", {"/logs/*.log", "/data/well.las"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tailpane::split_file_list(c.list), c.pieces) << c.list;
}

TEST(CommandLineTest, AutomationSwitchesInAnyFormFileListsAndUnknownSwitchesAreTold) {
  struct Case {
    std::vector<std::string> arguments;
    bool automation;
    bool help;
    std::vector<std::string> lists;
    std::vector<std::string> unknown;
  };
  const Case cases[] = {
      {{"-Automation"}, true, false, {}, {}},
      {{"/Embedding"}, true, false, {}, {}},
      {{"-automation", "a.log"}, true, false, {"a.log"}, {}},
      {{"/logs/a.log,/logs/b.log"}, false, false, {"/logs/a.log,/logs/b.log"}, {}},
      {{"-h", "--help", "/?"}, false, true, {}, {}},
      // Any other switch is unknown; a path with a folder is no switch.
      {{"-x", "a.log", "/x", "--bogus"}, false, false, {"a.log"}, {"-x", "/x", "--bogus"}},
      {{"/tmp/x"}, false, false, {"/tmp/x"}, {}},
      // "-" alone names no file to follow; "./-" is the file named "-".
      {{"-", "./-"}, false, false, {"./-"}, {"-"}},
      {{}, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    tailpane::CommandLine line = tailpane::parse_command_line(c.arguments);
    EXPECT_EQ(line.automation, c.automation);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.file_lists, c.lists);
    EXPECT_EQ(line.unknown_switches, c.unknown);
  }
}

// Qt's own options, with their values, are left out before the viewer
// looks for its unknown switches; everything else stays in its order.
TEST(CommandLineTest, QtsOptionsAreLeftToQt) {
  struct Case {
    std::vector<std::string> words;
    std::vector<std::string> kept;
  };
  const std::vector<Case> cases = {
      {{"-platform", "offscreen", "a.log"}, {"a.log"}},
      {{"--display", ":1", "-x", "b.log"}, {"-x", "b.log"}},
      {{"-style=fusion", "-reverse", "-stylesheet", "s.qss", "-qmljsdebugger=port:1"}, {}},
      {{"a.log", "-geometry", "640x480+0+0", "--sync"}, {"a.log"}},
      // A value option at the end has no value: the viewer refuses it.
      {{"a.log", "-platform"}, {"a.log", "-platform"}},
      {{"-x", "-platforms", "/Automation", "-"}, {"-x", "-platforms", "/Automation", "-"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tailpane::without_qt_options(c.words), c.kept) << testing::PrintToString(c.words);
  }
}

TEST(CommandLineTest, WildcardsMatchAsTheSystemsFileSearchDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  const Case cases[] = {
      {"*.log", "run.log", true},  {"*.log", "run.log.1", false}, {"*.log", ".hidden.log", true},
      {"?.log", "a.log", true},    {"?.log", "ab.log", false},    {"*.*", "README", true},
      {"*", "anything", true},     {"a*b*c", "axxbyyc", true},    {"a*b*c", "axxbyy", false},
      {"*.LOG", "run.log", false}, {"run.log", "run.log", true},  {"**x", "x", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tailpane::wildcard_matches(c.pattern, c.name), c.matches)
        << c.pattern << " " << c.name;
  }
}

TEST(CommandLineTest, APieceNamesTheMatchingFilesOfItsFolderInOrder) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("command-line").ok());
  const std::string base = folder.path() + "/";
  for (const char* name : {"b.log", "a.log", "c.txt", "ab.log"}) write_file(base + name, "x\n");
  ASSERT_EQ(mkdir((base + "logs").c_str(), 0700), 0);

  using List = std::vector<std::string>;
  EXPECT_EQ(tailpane::expand_piece(base + "*.log"),
            (List{base + "a.log", base + "ab.log", base + "b.log"}));
  EXPECT_EQ(tailpane::expand_piece(base + "?.log"), (List{base + "a.log", base + "b.log"}));
  EXPECT_EQ(tailpane::expand_piece(base + "c.txt"), (List{base + "c.txt"}));
  // A name without wildcards is named as it is, a folder too (its open then
  // fails with a report); nothing that matches gives nothing.
  EXPECT_EQ(tailpane::expand_piece(base + "logs"), (List{base + "logs"}));
  EXPECT_EQ(tailpane::expand_piece(base + "missing.log"), (List{base + "missing.log"}));
  EXPECT_TRUE(tailpane::expand_piece(base + "*.las").empty());
  EXPECT_TRUE(tailpane::expand_piece(base + "nowhere/*.log").empty());
  EXPECT_TRUE(tailpane::expand_piece(base).empty());

  // Without a folder the names are the current folder's, as given.
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  EXPECT_EQ(tailpane::expand_piece("*.txt"), (List{"c.txt"}));
}

}  // namespace
