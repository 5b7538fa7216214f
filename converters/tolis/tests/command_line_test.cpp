// tolis's command line: where each word goes, in a table of command lines.

#include "converters/tolis/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolis {
namespace {

// The defaults are what a command line that sets nothing else should leave, so a row names just
// its differences. Every field is compared, which makes an unnamed one an expectation too:
// largeBlocks stays 1 unless /smblk clears it.
struct ParseCase {
  std::vector<std::string> words{};
  std::string input{};
  std::string output{};
  std::string alias{};
  std::string log{};
  int tif = 0;
  int help = 0;
  int interactive = 0;
  int largeBlocks = 1;
  int combined = 0;
  std::string refused{};  // the first word not taken
};

TEST(TolisCommandLine, WordsGoWhereTheLastSwitchSays) {
  // Parsing goes on after a refused word, but the first one is kept: "my run.dlis /l o.lis extra"
  // reports run.dlis, and /l still takes o.lis. A leading slash alone does not make a switch,
  // since /data/run1.dlis is accepted as the value of /dlis, whereas /c after /l is a known switch
  // and leaves /l without its value. Case does not matter, and "-" works like "/". An empty
  // command line means interactive.
  const ParseCase cases[] = {
      {.words = {"/d", "in.dlis", "/t"}, .input = "in.dlis", .tif = 1},
      {.words = {"/t", "/d", "in.dlis"}, .input = "in.dlis", .tif = 1},
      {.words = {"/d", "a.dlis", "/d", "b.dlis"}, .input = "b.dlis"},
      // A switch takes one word; an unquoted path with a blank is two.
      {.words = {"/d", "a.dlis", "b.dlis"}, .input = "a.dlis", .refused = "b.dlis"},
      {.words = {"/d", "my", "run.dlis", "/l", "o.lis", "extra"}, .input = "my", .output = "o.lis", .refused = "run.dlis"},
      {.words = {"/x", "file"}, .refused = "/x"},
      // A switch whose value does not come: at the end, or before a switch.
      {.words = {"/d", "in.dlis", "/l"}, .input = "in.dlis", .refused = "/l"},
      {.words = {"/d", "in.dlis", "/l", "/c", "r.log"}, .input = "in.dlis", .log = "r.log", .refused = "/l"},
      {.words = {"-platform", "offscreen"}, .refused = "-platform"},
      {.words = {"in.dlis"}, .refused = "in.dlis"},
      // Help's other spellings.
      {.words = {"--help"}, .help = 1},
      {.words = {"-h"}, .help = 1},
      {.words = {"/?"}, .help = 1},
      {.words = {"/dlis", "in.dlis", "/help"}, .input = "in.dlis", .help = 1},
      {.words = {"/dlis", "/data/run1.dlis", "/LIS", "/out/run1.lis", "-Alias", "a.alias", "/clog", "r.log"},
       .input = "/data/run1.dlis",
       .output = "/out/run1.lis",
       .alias = "a.alias",
       .log = "r.log"},
      {.words = {"/smblk", "/mode", "/d", "in.dlis", "/interactive"},
       .input = "in.dlis",
       .interactive = 1,
       .largeBlocks = 0,
       .combined = 1},
      {.words = {}, .interactive = 1},
  };
  for (const ParseCase& c : cases) {
    // A new object for each row, so that no switch or refused word carries over from the row
    // before.
    CTolisCommandLineInfo info;
    info.ParseCommandLine(c.words);
    std::string line;
    // The joined words label each check, because EXPECT lets the loop run on and a failure would
    // otherwise not tell which row it came from.
    for (const std::string& word : c.words) line += word + " ";
    EXPECT_EQ(info.dlisInput, c.input) << line;
    EXPECT_EQ(info.lisOutput, c.output) << line;
    EXPECT_EQ(info.aliasPath, c.alias) << line;
    EXPECT_EQ(info.logPath, c.log) << line;
    EXPECT_EQ(info.tif, c.tif) << line;
    EXPECT_EQ(info.help, c.help) << line;
    EXPECT_EQ(info.interactive, c.interactive) << line;
    EXPECT_EQ(info.largeBlocks, c.largeBlocks) << line;
    EXPECT_EQ(info.combined, c.combined) << line;
    // Rows that name no refused word expect an empty one here, so a word refused by mistake fails
    // them even if the other fields match.
    EXPECT_EQ(info.refusedWord.Word(), c.refused) << line;
  }
}

}  // namespace
}  // namespace tolis
