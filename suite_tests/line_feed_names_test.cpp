// A file name may hold a line feed. Every line a program prints that
// names such a file stays one line: the name shows the line feed as \x0A,
// on its successes and its refusals alike, and the files are read and
// written under their names as they are.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace line_feed_names_test {

namespace fs = std::filesystem;

const std::string kStem = "line\nfeed";
const std::string kShown = "line\\x0Afeed";

struct NamedRun {
  const char* name;
  std::vector<std::string> words;  // in a folder holding "line\nfeed in.dlis", ".lis" and ".las"
  int status;
  std::string output;  // what a success leaves, under its name as given
};

void PrintTo(const NamedRun& run, std::ostream* out) { *out << run.name; }

std::string in(const char* extension) { return "./" + kStem + " in." + extension; }
std::string named(const char* rest) { return "./" + kStem + " " + rest; }

class LineFeedNamesTest : public testing::TestWithParam<NamedRun> {};

TEST_P(LineFeedNamesTest, EveryLineThatNamesTheFileStaysOneLine) {
  const NamedRun& c = GetParam();
  testsupport::TempFolder folder;
  const fs::path home = folder.path() / "home";
  const std::vector<std::string> environment{"HOME=" + home.string(), "XDG_STATE_HOME=" + home.string() + "/state"};
  fs::copy_file(VELTRANE_SAMPLES "/demo.dlis", folder.path() / (kStem + " in.dlis"));
  fs::copy_file(VELTRANE_SAMPLES "/demo.las", folder.path() / (kStem + " in.las"));
  const ProgramRun made = run_program({TOLIS_PROGRAM, "/dlis", in("dlis"), "/alias", VELTRANE_SAMPLES "/demo.alias",
                                       "/lis", in("lis"), "/clog", "in.log"},
                                      environment, folder.path());
  ASSERT_EQ(made.code, 0) << made.err;
  std::vector<std::string> inputs;
  for (const char* extension : {"dlis", "lis", "las"}) inputs.push_back(file_text(folder.path() / (kStem + " in." + extension)));

  const ProgramRun run = run_program(c.words, environment, folder.path());

  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  const std::string printed = run.out + run.err;
  EXPECT_NE(printed.find(kShown), std::string::npos) << "names the file: " << testing::PrintToString(printed);
  EXPECT_EQ(printed.find(kStem), std::string::npos) << "a name broke its line: " << testing::PrintToString(printed);
  if (!c.output.empty()) {
    EXPECT_TRUE(fs::is_regular_file(folder.path() / c.output)) << "the output under its name";
  }
  int k = 0;
  for (const char* extension : {"dlis", "lis", "las"}) {
    EXPECT_EQ(file_text(folder.path() / (kStem + " in." + extension)), inputs[k++]) << extension;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, LineFeedNamesTest,
    testing::Values(
        NamedRun{"TolisConverts",
                 {TOLIS_PROGRAM, "/dlis", in("dlis"), "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis", named("out.lis")},
                 0, kStem + " out.lis"},
        NamedRun{"TolisInputMissing",
                 {TOLIS_PROGRAM, "/dlis", named("none.dlis"), "/alias", VELTRANE_SAMPLES "/demo.alias"}, 46, ""},
        NamedRun{"TodlisConverts", {TODLIS_PROGRAM, "/lis", in("lis"), "/dlis", named("out.dlis")}, 0,
                 kStem + " out.dlis"},
        NamedRun{"TodlisOutputExists", {TODLIS_PROGRAM, "/lis", in("lis"), "/dlis", in("dlis")}, 48, ""},
        NamedRun{"AsciioutConverts",
                 {ASCIIOUT_PROGRAM, "/dlis", in("dlis"), "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", named("out.las")},
                 0, kStem + " out.las"},
        NamedRun{"AsciioutOutputExists",
                 {ASCIIOUT_PROGRAM, "/dlis", in("dlis"), "/odf", VELTRANE_SAMPLES "/demo.odf", "/ascii", in("las")},
                 157, ""},
        NamedRun{"PlexmoorExtracts",
                 {PLEXMOOR_PROGRAM, "/i", in("dlis"), "/e", "MAIN.1", "/o", named("one.dlis"), "/t"}, 0,
                 kStem + " one.dlis"},
        NamedRun{"PlexmoorInputMissing", {PLEXMOOR_PROGRAM, "/i", named("none.dlis"), "/o", "out/"}, 46, ""},
        NamedRun{"LasvetCertifies", {LASVET_PROGRAM, in("las"), named("report.log")}, 0, kStem + " report.log"},
        NamedRun{"LasvetFileMissing", {LASVET_PROGRAM, named("none.las"), "report.log"}, 2, ""},
        // A word the viewer takes for a switch, quoted in its refusal.
        NamedRun{"TailpaneSwitchRefused", {TAILPANE_PROGRAM, "-" + kStem}, 2, ""}),
    [](const testing::TestParamInfo<NamedRun>& info) { return info.param.name; });

}  // namespace line_feed_names_test
}  // namespace suite_test
