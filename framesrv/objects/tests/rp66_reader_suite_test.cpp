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

}  // namespace
}  // namespace framesrv
