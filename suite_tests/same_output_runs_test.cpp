// Two runs of a program on the same output at once, as two users (or a
// script started twice) make them: each checks at its start that nothing
// is under the output's name, and both may pass that check. The one that
// finishes second must not replace the other's output: it fails with its
// status and the reason, leaves no temporary file, and the output left is
// one whole run's (and so is the conversion log). A run started while
// another is writing is refused at its start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace same_output_runs_test {

namespace fs = std::filesystem;

struct SameOutputCase {
  const char* name;
  // The program and its words, run in a folder holding in.dlis.
  std::vector<std::string> words;
  // The output both runs write, and the statuses of a run that finds it
  // taken: at its start, or when it would give its output the name.
  std::string output;
  std::set<int> refused_statuses;
  // A run that makes the input from in.dlis first, when the program reads
  // another kind of file.
  std::vector<std::string> input_made_by{};
  // The output (and its log) holds the time it was made: two whole
  // outputs have the same size, not the same bytes.
  bool output_holds_its_time = false;
  // The conversion log both runs name, "" when none: one run's whole log.
  std::string log = "";
};

void PrintTo(const SameOutputCase& c, std::ostream* out) { *out << c.name; }

// Every file under `folder` and what it holds.
std::map<std::string, std::string> contents_of(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory())
      contents[fs::relative(entry.path(), folder).string()] = file_text(entry.path());
  return contents;
}

std::set<std::string> files_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& [name, bytes] : contents_of(folder)) names.insert(name);
  return names;
}

class SameOutputRunsTest : public testing::TestWithParam<SameOutputCase> {};

TEST_P(SameOutputRunsTest, TheSecondToFinishLeavesTheFirstsOutputAndSaysWhy) {
  const SameOutputCase& c = GetParam();
  testsupport::TempFolder root;
  const std::vector<std::string> environment{"HOME=" + root.path().string()};
  // Long enough that both runs pass their start before either is done.
  const testsupport::Bytes input = testsupport::demo_dlis(60000);
  const fs::path reference = root.path() / "reference";
  const fs::path folder = root.path() / "run";
  fs::create_directories(reference);
  fs::create_directories(folder);
  testsupport::write_file(reference / "in.dlis", input);
  testsupport::write_file(folder / "in.dlis", input);
  if (!c.input_made_by.empty()) {
    for (const fs::path& place : {reference, folder}) {
      const ProgramRun made = run_program(c.input_made_by, environment, place);
      ASSERT_EQ(made.code, 0) << made.err;
    }
  }
  const ProgramRun alone = run_program(c.words, environment, reference);
  ASSERT_EQ(alone.code, 0) << alone.err;

  testsupport::StartedProgram first = testsupport::start_program(
      c.words, folder.string(), {.environment = environment, .blocked_signals = {}});
  testsupport::StartedProgram second = testsupport::start_program(
      c.words, folder.string(), {.environment = environment, .blocked_signals = {}});
  const testsupport::ProgramRun runs[] = {first.wait(), second.wait()};

  int succeeded = 0;
  for (const testsupport::ProgramRun& run : runs) {
    if (run.status == 0) {
      ++succeeded;
      continue;
    }
    EXPECT_TRUE(c.refused_statuses.contains(run.status)) << run.status << ": " << run.err;
    // Refused as it claimed the conversion log, it names the log.
    EXPECT_TRUE(run.err.find(c.output) != std::string::npos ||
                (!c.log.empty() && run.err.find(c.log) != std::string::npos))
        << "names the output: " << run.err;
  }
  EXPECT_EQ(succeeded, 1) << "one run made the output, the other found it made: " << runs[0].err << runs[1].err;
  EXPECT_EQ(files_in(folder), files_in(reference)) << "no temporary file, nothing more";
  if (c.output_holds_its_time) {
    EXPECT_EQ(fs::file_size(folder / c.output), fs::file_size(reference / c.output)) << "one run's whole output";
  } else {
    EXPECT_TRUE(file_text(folder / c.output) == file_text(reference / c.output)) << "one run's whole output";
  }
  if (!c.log.empty() && c.output_holds_its_time) {
    // Its numbers made from the time differ in length, not its lines.
    EXPECT_EQ(std::ranges::count(file_text(folder / c.log), '\n'),
              std::ranges::count(file_text(reference / c.log), '\n'))
        << "one run's whole log";
  } else if (!c.log.empty()) {
    EXPECT_TRUE(file_text(folder / c.log) == file_text(reference / c.log)) << "one run's whole log";
  }
  EXPECT_TRUE(file_text(folder / "in.dlis") == file_text(reference / "in.dlis")) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatRefusesAnExistingOutput, SameOutputRunsTest,
    testing::Values(
        SameOutputCase{"PlexmoorOneFile",
                       {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                       "one.dlis",
                       {54},
                       {},
                       false},
        SameOutputCase{"PlexmoorIntoAFolder",
                       {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"},
                       "out/MAIN_1.dlis",
                       {54},
                       {},
                       false},
        SameOutputCase{"Asciiout",
                       {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf",
                        "/ascii", "out.las"},
                       "out.las",
                       {157, 171},
                       {},
                       true},  // its header's creation minute
        // Refused at its start (48): the two claim one conversion log, and
        // one of them gets it.
        SameOutputCase{"Tolis",
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                        "/lis", "out.lis"},
                       "out.lis",
                       {48},
                       {},
                       false,
                       "out.log"},
        SameOutputCase{"Todlis",
                       {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"},
                       "out.dlis",
                       {48},
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                        "/lis", "in.lis", "/clog", "in.log"},
                       true,
                       "out.log"}),
    [](const testing::TestParamInfo<SameOutputCase>& info) { return info.param.name; });

// A run that starts while another run is writing its output (or its
// conversion log) finds that run's file beside the name, and refuses at
// its start as it refuses an output that exists: it names the other run's
// file, writes nothing and leaves every file as it was. The other run is
// this test: its process id names the file (a converter's), or it holds
// the lock on it (asciiout's).
struct HeldOutputCase {
  const char* name;
  // The program and its words, run in a folder holding in.dlis.
  std::vector<std::string> words;
  // The other run's file, "PID" standing for its process id.
  std::string held;
  int status;
  // Copies of in.dlis the run reads, and folders it writes into.
  std::vector<std::string> copies_of_input;
  std::vector<std::string> folders;
  // A run that makes the input from in.dlis first, when the program reads
  // another kind of file.
  std::vector<std::string> input_made_by;
};

void PrintTo(const HeldOutputCase& c, std::ostream* out) { *out << c.name; }

class HeldOutputTest : public testing::TestWithParam<HeldOutputCase> {};

TEST_P(HeldOutputTest, ARunStartedWhileAnotherWritesItsOutputRefusesAtItsStart) {
  const HeldOutputCase& c = GetParam();
  testsupport::TempFolder root;
  const std::vector<std::string> environment{"HOME=" + root.path().string()};
  const fs::path folder = root.path() / "run";
  fs::create_directories(folder);
  const testsupport::Bytes input = testsupport::demo_dlis(200);
  testsupport::write_file(folder / "in.dlis", input);
  for (const std::string& copy : c.copies_of_input) testsupport::write_file(folder / copy, input);
  for (const std::string& made : c.folders) fs::create_directories(folder / made);
  if (!c.input_made_by.empty()) {
    const ProgramRun made = run_program(c.input_made_by, environment, folder);
    ASSERT_EQ(made.code, 0) << made.err;
  }
  std::string held = c.held;
  if (const std::size_t pid = held.find("PID"); pid != std::string::npos)
    held.replace(pid, 3, std::to_string(getpid()));
  testsupport::write_file(folder / held, testsupport::Bytes{'p', 'a', 'r', 't'});
  const int holder = open((folder / held).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const std::set<std::string> names = files_in(folder);
  const std::map<std::string, std::string> before = contents_of(folder);

  const ProgramRun run = run_program(c.words, environment, folder);
  close(holder);

  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  EXPECT_NE(run.err.find(fs::path(held).filename().string()), std::string::npos)
      << "names the other's file: " << run.err;
  const std::map<std::string, std::string> after = contents_of(folder);
  EXPECT_EQ(files_in(folder), names) << "nothing new, nothing gone: " << run.err;
  for (const auto& [name, bytes] : before) {
    EXPECT_TRUE(after.contains(name) && after.at(name) == bytes) << name << " changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatRefusesAnExistingOutput, HeldOutputTest,
    testing::Values(
        HeldOutputCase{"PlexmoorOneFile",
                       {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                       ".one.dlis.tmp-PID-0",
                       54,
                       {},
                       {},
                       {}},
        HeldOutputCase{"PlexmoorIntoAFolder",
                       {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"},
                       "out/.MAIN_1.dlis.tmp-PID-0",
                       54,
                       {},
                       {"out"},
                       {}},
        HeldOutputCase{"PlexmoorCombine",
                       {PLEXMOOR_PROGRAM, "/c", "/i", "part*.dlis", "/o", "all.dlis"},
                       ".all.dlis.tmp-PID-3",
                       48,
                       {"part1.dlis", "part2.dlis"},
                       {},
                       {}},
        HeldOutputCase{"Asciiout",
                       {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf",
                        "/ascii", "out.las"},
                       "out.lasTemp",
                       157,
                       {},
                       {},
                       {}},
        HeldOutputCase{"TolisOutput",
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                        "/lis", "out.lis"},
                       ".out.lis.tmp-PID-0",
                       48,
                       {},
                       {},
                       {}},
        HeldOutputCase{"TolisLog",
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                        "/lis", "out.lis"},
                       ".out.log.tmp-PID-0",
                       48,
                       {},
                       {},
                       {}},
        HeldOutputCase{"TodlisLogNamed",
                       {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis", "/clog", "run.log"},
                       ".run.log.tmp-PID-1",
                       48,
                       {},
                       {},
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                        "/lis", "in.lis", "/clog", "in.log"}}),
    [](const testing::TestParamInfo<HeldOutputCase>& info) { return info.param.name; });

}  // namespace same_output_runs_test
}  // namespace suite_test
