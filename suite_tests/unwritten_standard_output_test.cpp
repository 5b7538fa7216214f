// Runs whose standard output cannot take the results, as a user meets
// them: standard output closed (`>&-`) or a full device (`>/dev/full`).
// Each program says so on standard error and ends with its failure status;
// the output files it wrote whole stay, as a run into a readable standard
// output leaves them, with no temporary file beside them, and the inputs
// are as they were.

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace unwritten_standard_output_test {

namespace fs = std::filesystem;

struct UnwrittenOutputCase {
  const char* name;
  // The program and its words, run in a folder of inputs: in.dlis, in.lis,
  // in.las, list.txt (in.dlis listed into out.html), text.lis (a text, no
  // LIS) and text_list.txt (text.lis listed into text.html).
  std::vector<std::string> words;
  // The program's name on standard error, and its status.
  std::string program;
  int status;
  // An output whose size differs from run to run (a conversion log that
  // gives the times of the run): only its name is compared.
  std::string timed{};
};

void PrintTo(const UnwrittenOutputCase& c, std::ostream* out) { *out << c.name; }

// How standard output is taken away, as a shell redirection.
struct Redirection {
  const char* shell;
  const char* reason;
};

// Every file under `folder` with its size (`timed` with none): outputs
// written whole by two runs of the same words have the same sizes (their
// dates differ).
std::map<std::string, std::uintmax_t> file_sizes(const fs::path& folder, const std::string& timed = "") {
  std::map<std::string, std::uintmax_t> sizes;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_regular_file()) sizes[name] = name == timed ? 0 : entry.file_size();
  }
  return sizes;
}

class UnwrittenStandardOutputTest : public testing::TestWithParam<UnwrittenOutputCase> {};

TEST_P(UnwrittenStandardOutputTest, TheRunSaysSoAndFailsKeepingItsWholeOutputs) {
  const UnwrittenOutputCase& c = GetParam();
  testsupport::TempFolder root;
  const fs::path home = root.path() / "home";
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + home.string() + "/state"};
  const fs::path inputs = root.path() / "inputs";
  fs::create_directories(inputs);
  fs::copy_file(VELTRANE_SAMPLES "/demo.dlis", inputs / "in.dlis");
  fs::copy_file(VELTRANE_SAMPLES "/demo.las", inputs / "in.las");
  const ProgramRun made = run_program({TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias",
                                       "/lis", "in.lis", "/clog", "in.log"},
                                      environment, inputs);
  ASSERT_EQ(made.code, 0) << made.err;
  fs::remove(inputs / "in.log");
  testsupport::write_file(inputs / "list.txt", testsupport::text_bytes("in.dlis out.html\n"));
  testsupport::write_file(inputs / "text.lis", testsupport::text_bytes("no log data here\n"));
  testsupport::write_file(inputs / "text_list.txt", testsupport::text_bytes("text.lis text.html\n"));
  const std::map<std::string, std::uintmax_t> input_sizes = file_sizes(inputs);

  const fs::path reference = root.path() / "reference";
  fs::copy(inputs, reference);
  const ProgramRun readable = run_program(c.words, environment, reference);
  ASSERT_TRUE(readable.exited);
  ASSERT_FALSE(readable.out.empty()) << "the run has results to lose";

  const Redirection redirections[] = {{"exec \"$@\" >&-", "Bad file descriptor"},
                                      {"exec \"$@\" >/dev/full", "No space left on device"}};
  for (const Redirection& redirection : redirections) {
    SCOPED_TRACE(redirection.shell);
    const fs::path folder = root.path() / "run";
    fs::remove_all(folder);
    fs::copy(inputs, folder);
    std::vector<std::string> words{"/bin/sh", "-c", redirection.shell, "sh"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    const ProgramRun run = run_program(words, environment, folder);

    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.code, c.status) << run.err;
    const std::string line = c.program + ": standard output could not be written: " + redirection.reason + "\n";
    EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    EXPECT_EQ(file_sizes(folder, c.timed), file_sizes(reference, c.timed)) << "outputs whole, nothing more";
    for (const auto& [name, size] : input_sizes) {
      EXPECT_TRUE(file_text(folder / name) == file_text(inputs / name)) << name << " changed";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, UnwrittenStandardOutputTest,
    testing::Values(
        UnwrittenOutputCase{"Tolis",
                            {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis",
                             "out.lis"},
                            "tolis", 56, "out.log"},
        UnwrittenOutputCase{"Todlis", {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"}, "todlis", 56,
                            "out.log"},
        UnwrittenOutputCase{"Plexmoor", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "out.dlis", "/t"},
                            "plexmoor", 56},
        UnwrittenOutputCase{"Asciiout",
                            {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii",
                             "out.las"},
                            "asciiout", 172},
        UnwrittenOutputCase{"Lasvet", {LASVET_PROGRAM, "in.las", "report.log"}, "lasvet", 2},
        UnwrittenOutputCase{"Dlispeek", {DLISPEEK_PROGRAM, "-os", "list.txt", "-h"}, "dlispeek", 1},
        // Runs whose only results are the reading library's messages,
        // which it prints through stdio rather than std::cout.
        UnwrittenOutputCase{"PlexmoorOfAnInputWithoutLogData",
                            {PLEXMOOR_PROGRAM, "/l", "/i", "text.lis", "/o", "extracted"},
                            "plexmoor", 56},
        UnwrittenOutputCase{"DlispeekOfAnInputWithoutLogData", {DLISPEEK_PROGRAM, "-os", "text_list.txt"}, "dlispeek",
                            1},
        UnwrittenOutputCase{"TolisHelp", {TOLIS_PROGRAM, "--help"}, "tolis", 56},
        UnwrittenOutputCase{"TodlisHelp", {TODLIS_PROGRAM, "--help"}, "todlis", 56},
        UnwrittenOutputCase{"PlexmoorHelp", {PLEXMOOR_PROGRAM, "--help"}, "plexmoor", 56},
        UnwrittenOutputCase{"AsciioutHelp", {ASCIIOUT_PROGRAM, "--help"}, "asciiout", 172},
        UnwrittenOutputCase{"LasvetHelp", {LASVET_PROGRAM, "--help"}, "lasvet", 2},
        UnwrittenOutputCase{"DlispeekHelp", {DLISPEEK_PROGRAM, "--help"}, "dlispeek", 1},
        UnwrittenOutputCase{"TailpaneHelp", {TAILPANE_PROGRAM, "--help"}, "tailpane", 1},
        UnwrittenOutputCase{"Tailpane98Help", {TAILPANE98_PROGRAM, "--help"}, "tailpane98", 1}),
    [](const testing::TestParamInfo<UnwrittenOutputCase>& info) { return info.param.name; });

}  // namespace unwritten_standard_output_test
}  // namespace suite_test
