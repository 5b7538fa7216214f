// A program started under a file-size limit (ulimit -f) that its output
// outgrows, with SIGXFSZ as a shell leaves it: the write fails rather than
// the process being killed half-way, so the program ends with its own
// failure status and a reason on standard error, leaves no temporary file
// and nothing under the output's name, and its input is as it was.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"
#include "testsupport/program_run.h"

namespace suite_test {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Starts `words` in `folder` with the file-size limit `bytes` and SIGXFSZ
// at its default (the limit is this process's only while the child starts).
testsupport::ProgramRun run_limited(const std::vector<std::string>& words, const fs::path& folder, rlim_t bytes) {
  const sighandler_t handler = std::signal(SIGXFSZ, SIG_DFL);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit small = before;
  small.rlim_cur = bytes;
  setrlimit(RLIMIT_FSIZE, &small);
  testsupport::ProgramStart start;
  // Settings and command logs go to a home of their own, beside the files.
  const std::string home = (folder / "home").string();
  fs::create_directories(home);
  start.environment = std::vector<std::string>{"HOME=" + home, "XDG_STATE_HOME=" + home + "/state",
                                               "VELTRANE_CONFIG_ROOT=" + home + "/config"};
  testsupport::StartedProgram program = testsupport::start_program(words, folder.string(), start);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, handler);
  return program.wait();
}

struct LimitCase {
  std::string name;
  // The program and its words; "IN" is the input, "OUT" the output.
  std::vector<std::string> words;
  std::string input;  // what the fixture is saved as: a DLIS file, "in.lis" (made by tolis) or samples' LAS
  std::string output;
  rlim_t limit;
  int status;
  // A file the run may leave besides the inputs: the conversion log that
  // says the run failed.
  std::string log;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class FileSizeLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(FileSizeLimitTest, TheRunFailsCleanlyInsteadOfBeingKilled) {
  const LimitCase& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path input = folder.path() / c.input;
  if (c.input == "in.las") {
    fs::copy_file(VELTRANE_SAMPLES "/demo.las", input);
  } else {
    folder.write("in.dlis", testsupport::demo_dlis(3000));
    if (c.input == "in.lis") {
      const ProgramRun made = run_program({TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                                           "/lis", "in.lis", "/clog", "in.log"},
                                          {"HOME=" + folder.path().string()}, folder.path());
      ASSERT_EQ(made.code, 0) << made.err;
    }
  }
  if (fs::path(c.output).filename() == "out.html") folder.write("list.txt", testsupport::text_bytes("in.dlis out.html\n"));
  const std::string before = file_text(input);
  const std::set<std::string> present = names_in(folder.path());

  std::vector<std::string> words;
  for (const std::string& word : c.words) words.push_back(word == "IN" ? c.input : word == "OUT" ? c.output : word);
  const testsupport::ProgramRun run = run_limited(words, folder.path(), c.limit);

  EXPECT_EQ(run.signal, 0) << "killed by the limit's signal";
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  EXPECT_FALSE(run.err.empty());
  EXPECT_TRUE(run.err.ends_with('\n')) << run.err;
  std::set<std::string> left = names_in(folder.path());
  for (const std::string& name : present) left.erase(name);
  left.erase("home");
  left.erase(c.log);
  EXPECT_EQ(left, std::set<std::string>{}) << "left beside the inputs";
  EXPECT_TRUE(file_text(input) == before) << "the input changed";
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgramThatWrites, FileSizeLimitTest,
    testing::Values(
        LimitCase{"Tolis", {TOLIS_PROGRAM, "/dlis", "IN", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "OUT"},
                  "in.dlis", "out.lis", 20000, 53, "out.log"},
        LimitCase{"Todlis", {TODLIS_PROGRAM, "/lis", "IN", "/dlis", "OUT"}, "in.lis", "out.dlis", 20000, 53,
                  "out.log"},
        LimitCase{"Plexmoor", {PLEXMOOR_PROGRAM, "/i", "IN", "/e", "MAIN.1", "/o", "OUT", "/t"}, "in.dlis",
                  "out.dlis", 20000, 54, ""},
        LimitCase{"Asciiout", {ASCIIOUT_PROGRAM, "/dlis", "IN", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", "OUT"},
                  "in.dlis", "out.las", 20000, 2219 & 0xff, ""},
        LimitCase{"Lasvet", {LASVET_PROGRAM, "IN", "OUT"}, "in.las", "report.log", 1000, 2, ""},
        LimitCase{"Dlispeek", {DLISPEEK_PROGRAM, "-os", "list.txt", "-h"}, "in.dlis", "out.html", 5000, 1, ""}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace suite_test
