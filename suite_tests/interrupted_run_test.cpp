// A conversion interrupted half-way with Ctrl-C (SIGINT) or SIGTERM: the
// program ends with 128 + the signal, leaves no temporary file beside its
// output (nor the marker of one), no output under the output's name and no
// conversion log or report of the run, and the input is as it was.

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/rww_marker.h"

namespace suite_test {
namespace {

namespace fs = std::filesystem;

// The hidden temporary files of an output in its folder (".out.lis.tmp-...").
std::vector<std::string> temporary_files(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

TEST(InterruptedRunTest, TolisStoppedHalfWayLeavesNoTemporaryFileAndNoOutput) {
  testsupport::TempFolder folder;
  // Long enough that the output is still being written when it is interrupted.
  const testsupport::Bytes dlis = testsupport::demo_dlis(30000);
  const fs::path input = folder.write("long.dlis", dlis);
  const fs::path output = folder.path() / "out.lis";
  bool interrupted = false;
  const ProgramRun run =
      run_program({TOLIS_PROGRAM, "/dlis", input.string(), "/alias", VELTRANE_SAMPLES "/demo.alias", "/lis",
                   output.string()},
                  {"HOME=" + folder.path().string()}, folder.path(), [&](pid_t child) {
                    if (temporary_files(folder.path()).empty()) return false;
                    interrupted = kill(child, SIGINT) == 0;
                    return true;
                  });
  ASSERT_TRUE(interrupted) << "the conversion ended before it could be interrupted: " << run.out;
  ASSERT_TRUE(run.exited) << "ended by the signal itself";
  EXPECT_EQ(run.code, 128 + SIGINT);
  EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(output));
  // Nor a conversion log that stops half-way.
  EXPECT_FALSE(fs::exists(folder.path() / "out.log"));
  EXPECT_TRUE(file_text(input) == std::string(dlis.begin(), dlis.end())) << "the input changed";
}

// An output written beside its name has its marker beside the file written
// (".out.dlis.tmp-..._smf"): both are temporary, and both go.
TEST(InterruptedRunTest, PlexmoorStoppedHalfWayLeavesNoTemporaryFileNorItsMarker) {
  testsupport::TempFolder folder;
  // Each logical file long enough that, on a busy machine too, the first is
  // still being written when the signal comes (each goes to its own output).
  const testsupport::Bytes dlis = testsupport::demo_dlis(100000);
  const fs::path input = folder.write("long.dlis", dlis);
  const fs::path outputs = folder.path() / "out";
  fs::create_directory(outputs);
  bool interrupted = false;
  std::vector<std::string> written;
  const ProgramRun run = run_program(
      {PLEXMOOR_PROGRAM, "/i", input.string(), "/o", outputs.string() + "/"},
      {"HOME=" + folder.path().string()}, folder.path(), [&](pid_t child) {
        written = temporary_files(outputs);
        if (written.size() < 2) return false;
        interrupted = kill(child, SIGINT) == 0;
        return true;
      });
  ASSERT_TRUE(interrupted) << "the extract ended before it could be interrupted: " << run.out
                           << run.err;
  ASSERT_TRUE(run.exited) << "ended by the signal itself";
  EXPECT_EQ(run.code, 128 + SIGINT);
  EXPECT_TRUE(fs::is_empty(outputs)) << "written when interrupted: "
                                     << ::testing::PrintToString(written) << ", left: "
                                     << ::testing::PrintToString(temporary_files(outputs));
  EXPECT_TRUE(file_text(input) == std::string(dlis.begin(), dlis.end())) << "the input changed";
}

// The viewer writes its settings, its service file and saved copies beside
// their names: Ctrl-C ends it as it ends the converters, so that none of
// those files beside is left.
TEST(InterruptedRunTest, TailpaneEndsOnCtrlCAsEveryProgramDoes) {
  for (const char* program : {TAILPANE_PROGRAM, TAILPANE98_PROGRAM}) {
    SCOPED_TRACE(program);
    testsupport::TempFolder folder;
    const fs::path viewed = folder.write("viewed.txt", testsupport::Bytes{'a', '\n'});
    const fs::path data = folder.path() / "data";
    const fs::path service = data / "dbus-1" / "services";
    bool interrupted = false;
    const ProgramRun run = run_program(
        {program, viewed.string()},
        {"HOME=" + folder.path().string(), "XDG_DATA_HOME=" + data.string(),
         "XDG_CONFIG_HOME=" + (folder.path() / "config").string(), "QT_QPA_PLATFORM=offscreen"},
        folder.path(), [&](pid_t child) {
          // Running: its service file is written.
          if (!fs::is_directory(service) || fs::is_empty(service)) return false;
          interrupted = kill(child, SIGINT) == 0;
          return true;
        });
    ASSERT_TRUE(interrupted) << run.err;
    ASSERT_TRUE(run.exited) << "ended by the signal itself";
    EXPECT_EQ(run.code, 128 + SIGINT);
    EXPECT_EQ(temporary_files(service), std::vector<std::string>{});
    EXPECT_EQ(file_text(viewed), "a\n");
  }
}

// A LAS 2.0 file of `records` depths, each on one line, that passes.
testsupport::Bytes long_las_file(int records) {
  testsupport::las::LasFile las;
  const std::string stop = std::to_string(1000 + (records - 1) / 2) + ((records - 1) % 2 != 0 ? ".5" : ".0");
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "ONE LINE PER DEPTH STEP")
      .section("WELL INFORMATION")
      .parameter("STRT", "M", "1000.0", "START DEPTH")
      .parameter("STOP", "M", stop, "STOP DEPTH")
      .parameter("STEP", "M", "0.5", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE")
      .parameter("COMP", "", "DEMO", "COMPANY")
      .parameter("WELL", "", "DEMO 1", "WELL")
      .parameter("FLD", "", "DEMO", "FIELD")
      .parameter("LOC", "", "1-1-1-1W1M", "LOCATION")
      .parameter("PROV", "", "ALBERTA", "PROVINCE")
      .parameter("SRVC", "", "DEMO", "SERVICE COMPANY")
      .parameter("DATE", "", "04-MAR-2024", "LOG DATE")
      .parameter("UWI", "", "100010100101W100", "UNIQUE WELL ID")
      .section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "1  MEASURED DEPTH")
      .parameter("GR", "GAPI", "", "2  GAMMA RAY")
      .section("A  DEPTH  GR");
  for (int record = 0; record < records; ++record) {
    las.record({std::to_string(1000 + record / 2) + (record % 2 != 0 ? ".5" : ".0"),
                std::to_string(60 + record % 10) + ".25"});
  }
  return las.bytes();
}

// A conversion to LAS 3.0 stopped before its report is written leaves no
// report under the report's name (not the first file's, which the design
// wrote before converting), no version 3.0 file a retry would refuse, and
// no temporary file: stopped while the version 3.0 file is written, and
// while it is certified.
TEST(InterruptedRunTest, LasvetConversionStoppedLeavesNoReportNorVersion3File) {
  testsupport::TempFolder folder;
  const testsupport::Bytes las = long_las_file(200000);
  const fs::path input = folder.write("well.las", las);
  const fs::path converted = folder.path() / "well_ver3.las";
  struct Stop {
    int signal;
    // The moment to stop at, from the folder.
    std::function<bool()> reached;
  };
  for (const Stop& stop : {Stop{SIGINT, [&] { return !temporary_files(folder.path()).empty(); }},
                           Stop{SIGTERM, [&] { return fs::exists(converted); }}}) {
    SCOPED_TRACE(stop.signal);
    bool interrupted = false;
    const ProgramRun run = run_program({LASVET_PROGRAM, "/3", input.string()},
                                       {"HOME=" + folder.path().string(),
                                        "XDG_STATE_HOME=" + (folder.path() / "state").string()},
                                       folder.path(), [&](pid_t child) {
                                         if (!stop.reached()) return false;
                                         interrupted = kill(child, stop.signal) == 0;
                                         return true;
                                       });
    ASSERT_TRUE(interrupted) << "the conversion ended before it could be stopped: " << run.out << run.err;
    ASSERT_TRUE(run.exited) << "ended by the signal itself";
    EXPECT_EQ(run.code, 128 + stop.signal);
    EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(folder.path() / "well_ver3.log"))
        << file_text(folder.path() / "well_ver3.log").substr(0, 200);
    EXPECT_FALSE(fs::exists(converted));
    EXPECT_TRUE(file_text(input) == std::string(las.begin(), las.end())) << "the input changed";
  }
}

TEST(InterruptedRunTest, AFollowedFilesMarkerThenReadsAsFailedAndNoTemporaryFileIsLeft) {
  testsupport::TempFolder folder;
  const fs::path followed = folder.path() / "run.dlis";
  const fs::path marker = folder.path() / "run.dlis_smf";
  const fs::path output = folder.path() / "run.las";
  bool interrupted = false;
  const ProgramRun run = run_program({INTERRUPTED_WRITER_PROGRAM, followed.string(), output.string()}, {},
                                     folder.path(), [&](pid_t child) {
                                       if (temporary_files(folder.path()).empty()) return false;
                                       interrupted = kill(child, SIGINT) == 0;
                                       return true;
                                     });
  ASSERT_TRUE(interrupted) << run.err;
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.code, 128 + SIGINT);
  EXPECT_EQ(temporary_files(folder.path()), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(output));
  rww::SmfMarker* reader = rww::smf_NewMarker(followed.c_str(), rww::kReader);
  int32_t state = -1;
  ASSERT_TRUE(rww::smf_GetReaderState(reader, &state));
  rww::smf_FreeMarker(reader);
  EXPECT_EQ(state, rww::kWriteFailed) << file_text(marker);
}

}  // namespace
}  // namespace suite_test
