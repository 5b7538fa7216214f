// Every DLIS file of the shared reader suite opened with Rp66File and
// walked as the programs walk files: each logical file, its sets, channels
// and frames, every frame read, to the end or a thrown id, never a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

// What walking one file came to.
struct SuiteWalk {
  int files = 0;
  int channels = 0;
  int frames_read = 0;
  uint32_t id = 0;  // the id that ended the walk, or 0
};

class Rp66ReaderSuite : public api_test::ApiTest {
 protected:
  void SetUp() override {
    if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
    api_test::ApiTest::SetUp();
  }

  static SuiteWalk walk(const std::filesystem::path& path) {
    SuiteWalk w;
    Rp66File file;
    try {
      if (file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr) != 1) {
        w.id = file.LastCaughtId().value_or(0);
        return w;
      }
      do {
        ++w.files;
        if (file.ReadSets() == 0) w.id = *file.LastCaughtId();
        Rp66File::SetInfoList sets;
        file.GetSetDescs(sets);
        Rp66File::ParamList params;
        file.ReadAllParams(params);
        w.channels += static_cast<int>(file.ReadChannelObjects()->size());
        Rp66File::FrameList* frames = file.ReadFrameObjects();
        const std::vector<std::vector<char>> buffers = api_test::set_up_frames(*frames, 1);
        int32_t number = 0;
        if (!frames->empty()) {
          while ((*frames)[0]->ReadWhateverNextFrame(number) != nullptr) ++w.frames_read;
        }
      } while (file.NextLogicalFile() == 1);
    } catch (const e66_Exception& thrown) {
      w.id = thrown.id();
    }
    return w;
  }
};

TEST_F(Rp66ReaderSuite, EveryDlisFileIsWalkedToItsEndOrAnId) {
  const std::vector<std::filesystem::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int whole = 0;
  int with_frames = 0;
  for (const std::filesystem::path& path : files) {
    const SuiteWalk w = walk(path);
    if (w.id == 0) {
      ++whole;
    } else {
      const uint32_t facility = message_facility(w.id);
      EXPECT_TRUE(facility == kFacilityR66 || facility == kFacilityF66 ||
                  facility == kFacilityB66 || facility == kFacilityV66 ||
                  facility == kFacilityE66 || w.id == platform::kUtlGenericFailure)
          << path << " " << std::hex << w.id;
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
    const SuiteWalk w = walk(path);
    EXPECT_EQ(w.id, 0u) << c.file << " " << std::hex << w.id;
    EXPECT_EQ(w.files, c.files) << c.file;
  }
}

}  // namespace
}  // namespace framesrv
