// Every DLIS file of the shared reader suite opened with Rp66File and
// walked as the programs walk files: each logical file, its sets, channels
// and frames, every frame read, to the end or a thrown id, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/objects/tests/api_test_support.h"
#include "framesrv/objects/tests/unit_walk.h"

namespace framesrv {
namespace {

class Rp66ReaderSuite : public api_test::ApiTest {
 protected:
  void SetUp() override {
    if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
    api_test::ApiTest::SetUp();
  }
};

TEST_F(Rp66ReaderSuite, EveryDlisFileIsWalkedToItsEndOrAnId) {
  const std::vector<std::filesystem::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int whole = 0;
  int with_frames = 0;
  for (const std::filesystem::path& path : files) {
    const api_test::UnitWalk w = api_test::walk_unit(path.string());
    if (w.id == 0) {
      ++whole;
    } else {
      EXPECT_TRUE(api_test::is_library_id(w.id)) << path << " " << std::hex << w.id;
    }
    if (w.frames_read > 0) ++with_frames;
  }
  EXPECT_GT(whole, static_cast<int>(files.size()) / 2);
  EXPECT_GT(with_frames, 0);
}

// Files cut short, and files whose records end without a logical file
// whole: opening them, reading their sets and moving to the next logical
// file return, with the logical files whole before the cut.
TEST_F(Rp66ReaderSuite, FilesCutShortOpenAndReadTheLogicalFilesBeforeTheCut) {
  struct Case {
    const char* file;
    int files;
  };
  const Case cases[] = {
      // Cut before any FILE-HEADER.
      {"chap2/incomplete-vr.dlis", 0},
      {"chap2/truncated-after-lrsh.dlis", 0},
      {"chap2/truncated-in-iflr.dlis", 0},
      {"chap2/truncated-in-lrsh.dlis", 0},
      {"chap2/truncated-in-lrsh-vr-over.dlis", 0},
      {"chap2/truncated-in-second-lr.dlis", 0},
      {"chap2/truncated-lr-no-lrs-in-vr.dlis", 0},
      {"chap2/truncated-lr-no-lrs-vr-over.dlis", 0},
      {"chap2/truncated-on-full-lr.dlis", 0},
      // A logical file cut after the header of its record.
      {"chap2/lf-truncated-after-lrsh.dlis", 1},
      // Its last visible record longer than the bytes behind it.
      {"chap4-7/iflr/noform.dlis", 1},
      // Damage behind the last whole logical file.
      {"chap4-7/many-logical-files-error-in-last.dlis", 1},
      {"tif/irregular/suls.dlis", 1},
      {"tif/irregular/suls-file-TM.dlis", 1},
      // Tape image files cut short.
      {"tif/layout/truncated-after-header.dlis", 1},
      {"tif/layout/truncated-in-data.dlis", 1},
      {"tif/layout/truncated-in-header.dlis", 1},
  };
  for (const Case& c : cases) {
    const std::filesystem::path path = test::reader_suite_folder() / c.file;
    if (!std::filesystem::exists(path)) continue;
    const api_test::UnitWalk w = api_test::walk_unit(path.string());
    EXPECT_EQ(w.id, 0u) << c.file << " " << std::hex << w.id;
    EXPECT_EQ(w.files, c.files) << c.file;
  }
}

}  // namespace
}  // namespace framesrv
