// Runs the programs refuse, as a user meets them: the program started in a
// folder of inputs with words that cannot be carried out (an input that is
// a folder, an output folder that is a file, ...). Each ends with its
// status, says on standard error which file and why, in lines that end
// cleanly (a line end after each, no blank before it), and leaves every
// file of the folder as it was and nothing new.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace refused_runs_test {

namespace fs = std::filesystem;

// Every file under `folder` (its path inside) with its bytes; a folder as
// its path with a "/" and no bytes.
std::map<std::string, std::string> folder_contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (entry.is_directory()) {
      contents[name + "/"] = "";
    } else {
      contents[name] = file_text(entry.path());
    }
  }
  return contents;
}

// The lines of `text` that end with a blank or a tab, or that lack their
// line end (the last).
std::vector<std::string> unclean_lines(const std::string& text) {
  std::vector<std::string> unclean;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && (line.back() == ' ' || line.back() == '\t')) unclean.push_back(line);
  }
  if (!text.empty() && !text.ends_with('\n')) unclean.push_back("(no line end) " + text.substr(text.rfind('\n') + 1));
  return unclean;
}

struct RefusedRun {
  const char* name;
  // The program and its words, run in the folder of inputs.
  std::vector<std::string> words;
  int status;
  // What standard error must hold: the file named and the reason.
  std::string reason;
  // More in the folder before the run, besides the inputs every run has.
  std::function<void(const fs::path&)> prepare{};
};

void PrintTo(const RefusedRun& c, std::ostream* out) { *out << c.name; }

class RefusedRunsTest : public testing::TestWithParam<RefusedRun> {};

// The inputs every run finds: a DLIS file, the samples' alias, filter and
// output description, a LAS file, and folders named as inputs would be.
void write_inputs(const fs::path& folder) {
  testsupport::write_file(folder / "in.dlis", testsupport::demo_dlis());
  for (const char* sample : {"demo.alias", "demo.filter", "demo.odf", "demo.las"}) {
    fs::copy_file(fs::path(VELTRANE_SAMPLES) / sample, folder / sample);
  }
  for (const char* name : {"folder.dlis", "folder.lis", "folder.alias", "folder.odf", "folder.filter", "folder.las"}) {
    fs::create_directory(folder / name);
  }
}

TEST_P(RefusedRunsTest, SaysWhichFileAndWhyAndChangesNothing) {
  const RefusedRun& c = GetParam();
  testsupport::TempFolder folder;
  testsupport::TempFolder home;
  write_inputs(folder.path());
  if (c.prepare) c.prepare(folder.path());
  const std::map<std::string, std::string> before = folder_contents(folder.path());
  const std::string h = home.path().string();
  const ProgramRun run = run_program(
      c.words, {"HOME=" + h, "XDG_STATE_HOME=" + h + "/state", "XDG_CONFIG_HOME=" + h + "/config"}, folder.path());
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  EXPECT_EQ(unclean_lines(run.err), std::vector<std::string>{}) << run.err;
  EXPECT_EQ(unclean_lines(run.out), std::vector<std::string>{}) << run.out;
  EXPECT_EQ(run.out.find("uccessful"), std::string::npos) << run.out;
  EXPECT_TRUE(folder_contents(folder.path()) == before) << "the folder changed";
}

INSTANTIATE_TEST_SUITE_P(
    InputsThatAreFolders, RefusedRunsTest,
    testing::Values(
        RefusedRun{"TolisInput",
                   {TOLIS_PROGRAM, "/dlis", "folder.dlis", "/alias", "demo.alias"},
                   46,
                   "The /dlis input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"TolisAliasFile",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "folder.alias", "/lis", "out.lis"},
                   45,
                   "The /alias file folder.alias is a folder, not a file.\n"},
        RefusedRun{"TodlisInput",
                   {TODLIS_PROGRAM, "/lis", "folder.lis"},
                   46,
                   "The /lis input file folder.lis is a folder, not a file.\n"},
        RefusedRun{"AsciioutInput",
                   {ASCIIOUT_PROGRAM, "/dlis", "folder.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   2202 & 0xff,
                   "asciiout: error 2202: The /dlis input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"AsciioutOutputDescription",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "folder.odf", "/ascii", "out.las"},
                   2207 & 0xff,
                   "asciiout: error 2207: The /odf input file folder.odf is a folder, not a file.\n"},
        RefusedRun{"PlexmoorInput",
                   {PLEXMOOR_PROGRAM, "/i", "folder.dlis", "/o", "out/"},
                   46,
                   "The input file folder.dlis is a folder, not a file.\n"},
        RefusedRun{"PlexmoorFilterFile",
                   {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/b", "folder.filter", "/o", "out/"},
                   44,
                   "The filter file folder.filter is a folder, not a file.\n"},
        RefusedRun{"DlispeekInput",
                   {DLISPEEK_PROGRAM, "-os", "list.txt"},
                   1,
                   "folder.dlis: the input is a folder\n",
                   [](const fs::path& folder) {
                     testsupport::write_file(folder / "list.txt", testsupport::text_bytes("folder.dlis out.html\n"));
                   }}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    OutputsThatCannotBeWritten, RefusedRunsTest,
    testing::Values(RefusedRun{"PlexmoorOutputFolderThatIsAFile",
                               {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "demo.las"},
                               50,
                               "demo.las/: Not a directory\nPlease select a writeable output destination.\n"},
                    // The lines of a failed conversion are the converters' own
                    // texts with line ends inside.
                    RefusedRun{"TolisOutputFolderMissing",
                               {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "none/o.lis"},
                               53,
                               "Reason: the output's folder none does not exist.\n"}),
    [](const testing::TestParamInfo<RefusedRun>& info) { return info.param.name; });

}  // namespace refused_runs_test
}  // namespace suite_test
