// Every program's help switch, however spelled, prints the usage whatever
// else the command line holds (a stray word, an unknown switch, a switch
// still waiting for its value): a user who asks for the help gets it, from
// every program alike, and nothing is read or written.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace {

struct HelpProgram {
  std::string program;
  int code;           // the status of the help
  std::string usage;  // how the usage begins
};

TEST(HelpWithOtherWords, EveryProgramPrintsItsUsageWhateverElseTheLineHolds) {
  const std::vector<HelpProgram> programs = {
      {TOLIS_PROGRAM, 43, "DLIS to LIS converter commandline syntax:"},
      {TODLIS_PROGRAM, 43, "LIS to DLIS converter commandline syntax:"},
      {ASCIIOUT_PROGRAM, 177, "DLIS to ASCII converter required arguments:"},
      {PLEXMOOR_PROGRAM, 43, "Plexmoor commandline syntax:"},
      {DLISPEEK_PROGRAM, 0, "usage: dlispeek"},
      {LASVET_PROGRAM, 0, "Usage: lasvet"},
      {TAILPANE_PROGRAM, 0, "usage: tailpane"},
  };
  // Each spelling once (each alone is its program's own test), after and
  // before a stray word and an unknown switch.
  const std::vector<std::vector<std::string>> lines = {
      {"--help", "extra"}, {"/qq", "/?"}, {"extra", "--zz", "-h"}};
  for (const HelpProgram& p : programs) {
    for (const std::vector<std::string>& line : lines) {
      SCOPED_TRACE(p.program + " " + testing::PrintToString(line));
      testsupport::TempFolder folder;
      testsupport::TempFolder homeFolder;
      const std::string home = homeFolder.path().string();
      std::vector<std::string> words{p.program};
      words.insert(words.end(), line.begin(), line.end());
      const ProgramRun run =
          run_program(words, {"HOME=" + home, "XDG_STATE_HOME=" + home + "/state"}, folder.path());
      ASSERT_TRUE(run.exited);
      EXPECT_EQ(run.code, p.code) << run.err;
      EXPECT_TRUE(run.out.starts_with(p.usage)) << run.out;
      EXPECT_TRUE(run.out.ends_with("\n"));
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
  }
}

}  // namespace
}  // namespace suite_test
