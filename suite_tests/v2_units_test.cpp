// RP66 version 2 storage units given to every program: the demo's two
// logical files under a version 2 label, with sets of version 1 form (which
// no reader takes as version 2 data) and of version 2 form. A program whose
// reader reads version 1 only (tolis, dlispeek) refuses either at once: its
// status for an input it cannot take, one line on standard error naming
// the file and the reason, nothing written. plexmoor and asciiout read
// version 2 units: they copy and convert the one with version 2 sets as
// they do the demo, and say of the other which file does not open and why.
// The input is never changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/demo_folder_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace v2_units_tests {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;
using testsupport::DemoSets;

constexpr char kVersion2Said[] = "in.dlis is an RP66 version 2 storage unit (label V2.00)";

struct V2Run {
  std::string name;
  // The program and its words, run in a folder that holds the input
  // "in.dlis", the demo's alias file and output description and a
  // dlispeek list of in.dlis.
  std::vector<std::string> words;
  DemoSets sets;
  int status;
  // What standard error holds (nothing at all when none is given); with
  // `one_line`, all it holds is one line.
  std::vector<std::string> said;
  bool one_line;
  // What the run leaves beside its inputs (a folder's files below it).
  std::vector<std::string> made;
};

void PrintTo(const V2Run& c, std::ostream* out) { *out << c.name; }

// Every file under `folder` but the run's inputs, by its path from there.
std::vector<std::string> made_in(const fs::path& folder) {
  const std::vector<std::string> inputs{"in.dlis", "demo.alias", "demo.odf", "list.txt"};
  std::vector<std::string> made;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(entry.path(), folder).string();
    if (std::find(inputs.begin(), inputs.end(), name) == inputs.end()) made.push_back(name);
  }
  std::sort(made.begin(), made.end());
  return made;
}

class V2UnitTest : public testing::TestWithParam<V2Run> {};

TEST_P(V2UnitTest, IsReadOrRefusedAtOnceWithItsReason) {
  const V2Run& c = GetParam();
  testsupport::TempFolder folder;
  const Bytes input = testsupport::demo_dlis_v2(c.sets);
  const ProgramRun run = run_in_demo_folder(c.words, folder.path(), input);
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  for (const std::string& said : c.said) {
    EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
  }
  if (c.said.empty()) {
    EXPECT_EQ(run.err, "");
  }
  if (c.one_line) {
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  if (c.status != 0) {
    EXPECT_EQ(run.out.find("uccessful"), std::string::npos) << run.out;
  }
  EXPECT_TRUE(testsupport::read_file(folder.path() / "in.dlis") == input);
  EXPECT_EQ(made_in(folder.path()), c.made);
  // The copies are version 2 units as their input is.
  for (const std::string& name : c.made) {
    if (name.ends_with(".dlis")) {
      const Bytes copy = testsupport::read_file(folder.path() / name);
      EXPECT_EQ(std::string(copy.begin(), copy.begin() + std::min<std::size_t>(copy.size(), 9)),
                "   1V2.00")
          << name;
    }
  }
}

const std::vector<std::string> kTolis{TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias",
                                      "demo.alias",  "/lis",  "out.lis"};
const std::vector<std::string> kAsciiout{ASCIIOUT_PROGRAM, "/dlis",  "in.dlis", "/odf",
                                         "demo.odf",       "/ascii", "out.las"};
const std::vector<std::string> kPlexmoor{PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"};
const std::vector<std::string> kDlispeek{DLISPEEK_PROGRAM, "-os", "list.txt"};

const std::string kTolisRefusal =
    "Unable to start conversion for /dlis input file in.dlis. It is an RP66 version 2 storage unit "
    "(label V2.00), "
    "which tolis does not read";
const std::string kDlispeekRefusal =
    "dlispeek: list.txt, line 1: in.dlis: the input is an RP66 version 2 storage unit (label "
    "V2.00), which "
    "dlispeek does not list";

const V2Run kRuns[] = {
    {"TolisVersion1Sets", kTolis, DemoSets::version1, 54, {kTolisRefusal}, true, {}},
    {"TolisVersion2Sets", kTolis, DemoSets::version2, 54, {kTolisRefusal}, true, {}},
    {"DlispeekVersion1Sets", kDlispeek, DemoSets::version1, 1, {kDlispeekRefusal}, true, {}},
    {"DlispeekVersion2Sets", kDlispeek, DemoSets::version2, 1, {kDlispeekRefusal}, true, {}},
    {"PlexmoorVersion1Sets",
     kPlexmoor,
     DemoSets::version1,
     54,
     {"The input file " + std::string(kVersion2Said) +
          " whose first logical file cannot be read as version 2 data.",
      "Error Extracting Input files from in.dlis into out/"},
     false,
     {}},
    {"PlexmoorVersion2Sets",
     kPlexmoor,
     DemoSets::version2,
     0,
     {},
     false,
     {"out", "out/MAIN_1.dlis", "out/REPEAT_2.dlis"}},
    {"AsciioutVersion1Sets",
     kAsciiout,
     DemoSets::version1,
     155,
     {"asciiout: error 2203: Failed to open DLIS file. The /dlis input file in.dlis: it does not "
      "open as a DLIS "
      "storage set that holds a logical file."},
     true,
     {}},
    {"AsciioutVersion2Sets",
     kAsciiout,
     DemoSets::version2,
     0,
     {"in.dlis holds 2 logical files; only the first, MAIN.1, is converted: REPEAT.2 left out"},
     true,
     {"out.las"}},
};

INSTANTIATE_TEST_SUITE_P(EveryProgram, V2UnitTest, testing::ValuesIn(kRuns),
                         [](const testing::TestParamInfo<V2Run>& info) { return info.param.name; });

// The frames asciiout converts from the version 2 unit are the demo's:
// the LAS files' data sections are the same.
TEST(V2UnitConversion, GivesTheDemosRows) {
  testsupport::TempFolder folder;
  testsupport::TempFolder home;
  testsupport::write_file(folder.path() / "v1.dlis", testsupport::demo_dlis());
  testsupport::write_file(folder.path() / "v2.dlis", testsupport::demo_dlis_v2(DemoSets::version2));
  fs::copy_file(VELTRANE_SAMPLES "/demo.odf", folder.path() / "demo.odf");
  const std::string h = home.path().string();
  std::vector<std::string> rows;
  for (const char* unit : {"v1", "v2"}) {
    const ProgramRun run =
        run_program({ASCIIOUT_PROGRAM, "/dlis", std::string(unit) + ".dlis", "/odf", "demo.odf",
                     "/ascii", std::string(unit) + ".las"},
                    {"HOME=" + h, "XDG_STATE_HOME=" + h + "/state"}, folder.path());
    ASSERT_TRUE(run.exited && run.code == 0) << run.code << run.err;
    const std::string las = file_text(folder.path() / (std::string(unit) + ".las"));
    const std::size_t data = las.find("\n~A");
    ASSERT_NE(data, std::string::npos) << las;
    rows.push_back(las.substr(data));
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_GT(std::count(rows[1].begin(), rows[1].end(), '\n'), testsupport::kDemoFrames);
}

}  // namespace
}  // namespace v2_units_tests
}  // namespace suite_test
