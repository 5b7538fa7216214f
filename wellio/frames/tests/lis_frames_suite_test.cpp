// Every sound LIS file of the shared reader suite read frame by frame:
// NXTFRM to each logical file's end status, every channel of every frame
// taken with FMGRCH, and the pool whole after the unit is given back.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/tests/reader_suite_files.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLisSuiteFiles = 100;
// No file of the suite holds this many frames.
constexpr int kMostLisSuiteFrames = 2000000;

class LisFramesSuiteTest : public test::LisFrameTest {
 protected:
  // The unit's logical files read through their frames; the frames read.
  int64_t read_every_frame(const fs::path& path) {
    int64_t frames = 0;
    const int32_t lu = open_path(path);
    int32_t status = -1;
    const bool lis = lu_row(lu)->format == 1;
    EXPECT_TRUE(lis);
    for (int k = 0; lis && k < kMostLisSuiteFiles; ++k) {
      const int32_t context = new_context();
      int32_t sequence = 0;
      TextBuffer<65> name;
      OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
      if (is_failure(status)) break;
      int32_t last_type = 0;
      RDFILE(context, lu, 1, last_type, status);
      frames += frames_of_file(lu);
      CLSFIL(lu, status);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    return frames;
  }

  // NXTFRM until a failure; each frame's channels through FMGRCH.
  static int64_t frames_of_file(int32_t lu) {
    int64_t frames = 0;
    int32_t status = 0;
    for (int n = 0; n < kMostLisSuiteFrames; ++n) {
      int32_t ftid = 0;
      int32_t number = 0;
      NXTFRM(lu, ftid, number, status);
      if (is_failure(status)) break;
      ++frames;
      EXPECT_EQ(number, frames_so_far(lu, ftid));
      const int32_t channels = frame_word(test::descriptor_of(lu, ftid), fd_words::kChannelCount);
      for (int32_t slot = 1; slot <= channels; ++slot) {
        std::array<float, 4> values{};
        int32_t count = 0;
        int32_t got = -1;
        FMGRCH(lu, ftid, slot, 1, 1, 0, "\"", values.data(), count, got);
        EXPECT_LE(severity_of(got), 2) << "slot " << slot;
        EXPECT_EQ(count, 1) << "slot " << slot;
      }
    }
    EXPECT_TRUE(status == frame_codes::kEndOfFile || status == record_io_codes::kEndOfStorageSet ||
                status == frame_codes::kEflrMet)
        << status;
    return frames;
  }
  static int32_t frames_so_far(int32_t lu, int32_t ftid) {
    return frame_word(test::descriptor_of(lu, ftid), fd_words::kFrameCount);
  }
};

TEST_F(LisFramesSuiteTest, EverySoundFileIsReadFrameByFrame) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const std::vector<fs::path> paths = test::reader_suite_files(".lis");
  ASSERT_FALSE(paths.empty());
  for (const fs::path& path : paths) {
    if (test::damaged_on_purpose(path)) continue;
    SCOPED_TRACE(path.string());
    test::signalled.clear();
    read_every_frame(path);
    EXPECT_EQ(test::pool_faults(), "");
  }
}

TEST_F(LisFramesSuiteTest, TheRealFileHasItsFrames) {
  const fs::path path = test::reader_suite() / "lis" / "MUD_LOG_1.LIS";
  if (!fs::exists(path)) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  EXPECT_GT(read_every_frame(path), 0);
}

}  // namespace
}  // namespace wellio
