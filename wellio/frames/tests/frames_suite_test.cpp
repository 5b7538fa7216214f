// Every sound DLIS file of the shared reader suite, logical file by logical
// file: each FRAME object gets its descriptor and frame map, and every
// channel of the map is found again by its name.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_suite_files.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;

// No file of the suite holds this many logical files.
constexpr int kMostSuiteFiles = 2000;

// A channel of a frame: origin, copy number, identifier.
using ChannelName = std::tuple<int32_t, int32_t, std::string>;

// A FRAME object of a file, and whether it names channels.
struct FrameObject {
  int32_t origin;
  int32_t copy;
  std::string identifier;
  bool has_channels;
};

std::vector<FrameObject> frame_objects_of(int32_t file) {
  std::vector<FrameObject> frames;
  int32_t walker = -1;
  int32_t status = -1;
  ALLACX(file, walker, status);
  for (SINSET(walker, status); status == 0; SNXSET(walker, status)) {
    if (test::cursor_text_of(CGTTYP, walker) != "FRAME") continue;
    int32_t walked = 0;
    for (SINOBJ(walker, walked); walked == 0; SNXOBJ(walker, 0, walked)) {
      int32_t ignored = 0;
      int32_t counted = 0;
      const bool has_channels = IGTCT(walker, "CHANNELS", counted) > 0 && !is_failure(counted) &&
                                counted != store_codes::kDefaultValue;
      frames.push_back({IGTOOR(walker, ignored), IGTOCN(walker, ignored),
                        test::cursor_text_of(CGTOID, walker), has_channels});
    }
  }
  DEAACX(walker, status);
  return frames;
}

class FramesSuiteTest : public test::FrameTest {
 protected:
  // Every FRAME object of the LU's files; the number of frame types mapped.
  int map_every_frame(const fs::path& path) {
    int mapped = 0;
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = -1;
    OPENSU(lu, parameters.data(), path.string(), "", format, status);
    if (format == 2) {
      const int32_t context = new_context();
      for (int k = 0; k < kMostSuiteFiles; ++k) {
        int32_t sequence = 0;
        TextBuffer<65> name;
        OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
        const bool open = status == readwrite_codes::kMustBeOrigin ||
                          status == readwrite_codes::kMustBeSet;
        if (is_failure(status) && !open) break;
        int32_t last_type = 0;
        RDFILE(context, lu, 1, last_type, status);
        for (const FrameObject& frame : frame_objects_of(context)) {
          SCOPED_TRACE(frame.identifier);
          mapped += map_frame(lu, frame);
        }
      }
      DEAACX(context, status);
    }
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    return mapped;
  }

  // The frame type of one FRAME object: its map, and each channel found by
  // name again in the first slot of that name. A FRAME object that names no
  // channel has a descriptor and no map.
  static int map_frame(int32_t lu, const FrameObject& frame) {
    int32_t status = -1;
    const int32_t ftid = IGTFT(lu, frame.origin, frame.copy, frame.identifier, status);
    EXPECT_GT(ftid, 0) << status;
    if (ftid <= 0) return 0;
    FMBFMP(lu, ftid, status);
    if (!frame.has_channels) {
      EXPECT_EQ(status, frame_codes::kNoChannelReferenced);
      return 0;
    }
    EXPECT_FALSE(is_failure(status)) << status;
    const test::IndexDefinition index = test::index_definition(lu, ftid);
    EXPECT_FALSE(is_failure(index.status)) << index.status;
    std::vector<ChannelName> slots;
    for (int32_t slot = 1; slot <= index.channels; ++slot) {
      const test::ChannelDefinition c = test::channel_definition(lu, ftid, slot);
      EXPECT_LE(severity_of(c.status), 0) << slot;
      slots.emplace_back(c.origin, c.copy, c.name);
      const auto first = std::find(slots.begin(), slots.end(), slots.back());
      EXPECT_EQ(FMGCHN(lu, ftid, c.origin, c.copy, c.name, status),
                static_cast<int32_t>(first - slots.begin()) + 1)
          << c.name;
    }
    return 1;
  }
};

TEST_F(FramesSuiteTest, EveryFrameOfTheSoundFilesIsMapped) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int mapped = 0;
  for (const fs::path& path : test::reader_suite_dlis_files()) {
    if (test::damaged_on_purpose(path)) continue;
    SCOPED_TRACE(path.string());
    mapped += map_every_frame(path);
  }
  EXPECT_GT(mapped, 0);
}

}  // namespace
}  // namespace wellio
