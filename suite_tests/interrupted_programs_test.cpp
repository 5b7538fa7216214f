// Every program that writes a file, stopped by a signal at the moment its
// first file appears beside the inputs (its log, its temporary output):
// Ctrl-C, SIGTERM, a hang-up, or SIGPIPE, which a program gets when its
// standard output is a pipe whose reader has gone (`... | head -1`). The
// run ends with 128 + the signal and leaves the folder as it found it (no
// temporary file, no marker, no log or output of the run); the input is as
// it was.

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace interrupted_programs_tests {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    names.insert(fs::relative(entry.path(), folder).string());
  }
  return names;
}

struct StopCase {
  std::string name;
  // The program and its words; the input is "in.dlis" (a long DLIS file)
  // or "in.lis" (tolis's conversion of it).
  std::vector<std::string> words;
  int signal;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class InterruptedProgramTest : public testing::TestWithParam<StopCase> {};

TEST_P(InterruptedProgramTest, StoppedOnceItsFirstFileAppearsItLeavesTheFolderAsItWas) {
  const StopCase& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path home = folder.path() / "home";
  fs::create_directory(home);
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + home.string() + "/state"};
  // Long enough that the output is still being written on a fast machine.
  folder.write("in.dlis", testsupport::demo_dlis(60000));
  if (c.words.at(2) == "in.lis") {
    const ProgramRun made = run_program(
        {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "in.lis", "/clog", "in.log"},
        environment, folder.path());
    ASSERT_EQ(made.code, 0) << made.err;
  }
  const std::string input = file_text(folder.path() / c.words.at(2));
  std::set<std::string> present = names_in(folder.path());
  std::erase_if(present, [](const std::string& name) { return name.starts_with("home"); });

  bool interrupted = false;
  std::set<std::string> seen;
  const ProgramRun run = run_program(c.words, environment, folder.path(), [&](pid_t child) {
    seen = names_in(folder.path());
    for (const std::string& name : present) seen.erase(name);
    std::erase_if(seen, [](const std::string& name) { return name.starts_with("home"); });
    if (seen.empty()) return false;
    interrupted = kill(child, c.signal) == 0;
    return true;
  });

  ASSERT_TRUE(interrupted) << "the run ended before it could be stopped: " << run.out << run.err;
  ASSERT_TRUE(run.exited) << "ended by the signal itself, leaving what it wrote";
  EXPECT_EQ(run.code, 128 + c.signal) << run.err;
  std::set<std::string> left = names_in(folder.path());
  std::erase_if(left, [](const std::string& name) { return name.starts_with("home"); });
  EXPECT_EQ(left, present) << "stopped when it had made " << testing::PrintToString(seen);
  EXPECT_TRUE(file_text(folder.path() / c.words.at(2)) == input) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatWrites, InterruptedProgramTest,
    testing::Values(
        StopCase{"TolisOutputIntoAClosedPipe",
                 {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "out.lis"},
                 SIGPIPE},
        StopCase{"TodlisHungUp", {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"}, SIGHUP},
        StopCase{"TodlisOutputIntoAClosedPipe", {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"}, SIGPIPE},
        StopCase{"AsciioutTerminated",
                 {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", "out.las"},
                 SIGTERM},
        StopCase{"AsciioutOutputIntoAClosedPipe",
                 {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", "out.las"},
                 SIGPIPE},
        // One logical file into a folder the run makes: with more, a watcher
        // slowed by a busy machine may first see the folder when the first
        // file is whole already.
        StopCase{"PlexmoorExtractOutputIntoAClosedPipe",
                 {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "out/"},
                 SIGPIPE},
        // dlispeek is left out: it writes a listing in one go once it is
        // made, so its temporary file lives too briefly to be caught.
        StopCase{"PlexmoorOneFileHungUp", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                 SIGHUP}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

}  // namespace
}  // namespace interrupted_programs_tests
}  // namespace suite_test
