// Two runs of a program on the same output at once, as two users (or a
// script started twice) make them: each checks at its start that nothing
// is under the output's name, and both may pass that check. The one that
// finishes second must not replace the other's output: it fails with its
// status and the reason, leaves no temporary file, and the output left is
// one whole run's.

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
  // The output holds the time it was made: two whole outputs have the
  // same size, not the same bytes.
  bool output_holds_its_time = false;
};

void PrintTo(const SameOutputCase& c, std::ostream* out) { *out << c.name; }

std::set<std::string> files_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (!entry.is_directory()) names.insert(fs::relative(entry.path(), folder).string());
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

  testsupport::StartedProgram first = testsupport::start_program(c.words, folder.string(), {environment});
  testsupport::StartedProgram second = testsupport::start_program(c.words, folder.string(), {environment});
  const testsupport::ProgramRun runs[] = {first.wait(), second.wait()};

  int succeeded = 0;
  for (const testsupport::ProgramRun& run : runs) {
    if (run.status == 0) {
      ++succeeded;
      continue;
    }
    EXPECT_TRUE(c.refused_statuses.contains(run.status)) << run.status << ": " << run.err;
    EXPECT_NE(run.err.find(c.output), std::string::npos) << "names the output: " << run.err;
  }
  EXPECT_EQ(succeeded, 1) << "one run made the output, the other found it made: " << runs[0].err << runs[1].err;
  EXPECT_EQ(files_in(folder), files_in(reference)) << "no temporary file, nothing more";
  if (c.output_holds_its_time) {
    EXPECT_EQ(fs::file_size(folder / c.output), fs::file_size(reference / c.output)) << "one run's whole output";
  } else {
    EXPECT_TRUE(file_text(folder / c.output) == file_text(reference / c.output)) << "one run's whole output";
  }
  EXPECT_TRUE(file_text(folder / "in.dlis") == file_text(reference / "in.dlis")) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatRefusesAnExistingOutput, SameOutputRunsTest,
    testing::Values(
        SameOutputCase{"PlexmoorOneFile",
                       {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                       "one.dlis",
                       {54}},
        SameOutputCase{"PlexmoorIntoAFolder", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"}, "out/MAIN_1.dlis", {54}},
        SameOutputCase{"Asciiout",
                       {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii",
                        "out.las"},
                       "out.las",
                       {157, 171}},
        // Refused at its start while the other writes (48), or when its
        // output would take the name the other's took (53).
        SameOutputCase{"Tolis",
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "out.lis"},
                       "out.lis",
                       {48, 53}},
        SameOutputCase{"Todlis",
                       {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"},
                       "out.dlis",
                       {48, 53},
                       {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "in.lis",
                        "/clog", "in.log"},
                       true}),
    [](const testing::TestParamInfo<SameOutputCase>& info) { return info.param.name; });

}  // namespace same_output_runs_test
}  // namespace suite_test
