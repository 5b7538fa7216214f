// TMPDIR naming no folder (a path that leads nowhere, or a file): the
// programs that write beside their outputs do not need it and run as
// usual; dlispeek, which makes each listing in a temporary folder first,
// says that no such folder can be made, and why, instead of blaming the
// input, and leaves nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace temporary_folder_test {

namespace fs = std::filesystem;

struct TmpdirCase {
  const char* name;
  // The program and its words, run in a folder holding in.dlis, in.las
  // and list.txt (in.dlis listed into out.html).
  std::vector<std::string> words;
  std::string output;
  int status;
  // On standard error when the run fails.
  std::string said;
};

void PrintTo(const TmpdirCase& c, std::ostream* out) { *out << c.name; }

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class TmpdirNamingNoFolderTest : public testing::TestWithParam<TmpdirCase> {};

TEST_P(TmpdirNamingNoFolderTest, TheRunSucceedsOrSaysTheTrueReason) {
  const TmpdirCase& c = GetParam();
  testsupport::TempFolder root;
  const fs::path folder = root.path() / "run";
  fs::create_directories(folder);
  testsupport::write_file(root.path() / "a file", testsupport::text_bytes("not a folder\n"));
  const std::string tmpdirs[] = {(root.path() / "nowhere").string(), (root.path() / "a file").string()};
  for (const std::string& tmpdir : tmpdirs) {
    SCOPED_TRACE(tmpdir);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(VELTRANE_SAMPLES "/demo.dlis", folder / "in.dlis");
    fs::copy_file(VELTRANE_SAMPLES "/demo.las", folder / "in.las");
    testsupport::write_file(folder / "list.txt", testsupport::text_bytes("in.dlis out.html\n"));
    const std::set<std::string> before = names_in(folder);
    const std::vector<std::string> environment{"HOME=" + root.path().string(), "TMPDIR=" + tmpdir};

    const ProgramRun run = run_program(c.words, environment, folder);

    EXPECT_EQ(run.code, c.status) << run.out << run.err;
    std::set<std::string> left = names_in(folder);
    if (c.status == 0) {
      EXPECT_EQ(left.erase(c.output), 1u) << run.err;
    } else {
      EXPECT_NE(run.err.find(tmpdir + ": " + c.said), std::string::npos) << run.err;
    }
    std::erase_if(left, [](const std::string& name) { return name.ends_with(".log"); });
    EXPECT_EQ(left, before) << "nothing else left";
    EXPECT_TRUE(file_text(folder / "in.dlis") == file_text(VELTRANE_SAMPLES "/demo.dlis"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, TmpdirNamingNoFolderTest,
    testing::Values(
        TmpdirCase{"Dlispeek", {DLISPEEK_PROGRAM, "-os", "list.txt"}, "", 1,
                   "no temporary folder can be made for the listings"},
        TmpdirCase{"Tolis",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", "out.lis"},
                   "out.lis", 0, ""},
        TmpdirCase{"Asciiout",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", "out.las"},
                   "out.las", 0, ""},
        TmpdirCase{"Plexmoor", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/e", "MAIN.1", "/o", "one.dlis", "/t"},
                   "one.dlis", 0, ""},
        TmpdirCase{"Lasvet", {LASVET_PROGRAM, "/3", "in.las", "out.las"}, "out.las", 0, ""}),
    [](const testing::TestParamInfo<TmpdirCase>& info) { return info.param.name; });

}  // namespace temporary_folder_test
}  // namespace suite_test
