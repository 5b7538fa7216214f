// A conversion interrupted half-way with Ctrl-C (SIGINT): the program ends
// with 128 + 2, leaves no temporary file beside its output and no output
// under the output's name, and the input is as it was.

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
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
  EXPECT_TRUE(file_text(input) == std::string(dlis.begin(), dlis.end())) << "the input changed";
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
