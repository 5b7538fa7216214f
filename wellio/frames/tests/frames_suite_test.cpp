// Every sound DLIS file of the shared reader suite, logical file by logical
// file: each FRAME object gets its descriptor and frame map, and every
// channel of the map is found again by its name; and every file is read
// frame by frame, numeric channels bound, to the status that ends it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_suite_files.h"
#include "wellio/record_io/record_io_codes.h"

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

// What reading a unit's frames came to.
struct SuiteReading {
  int32_t files = 0;  // logical files opened
  int64_t frames = 0;
  int32_t last_status = 0;
};

// RP66 codes of one numeric subfield, bound as doubles.
bool suite_numeric_code(int32_t code) {
  return (code >= 1 && code <= 2) || (code >= 5 && code <= 7) || (code >= 12 && code <= 17);
}

class FramesSuiteTest : public test::FrameTest {
 protected:
  // Opens the unit and each of its logical files in turn (its static data
  // read up to its first frame) and hands it to `on_file`, which tells
  // whether to go on; the status the walk ended with: the last OPNFIL's
  // (66035 when a header ends the unit), or the one that made it stop.
  int32_t each_logical_file(const fs::path& path,
                            const std::function<bool(int32_t lu, int32_t context)>& on_file,
                            int32_t& files) {
    files = 0;
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = -1;
    // Some files of the suite are no unit at all: opening them fails.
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
        ++files;
        int32_t last_type = 0;
        RDFILE(context, lu, 1, last_type, status);
        if (!on_file(lu, context)) break;
      }
      int32_t freed = 0;
      DEAACX(context, freed);
    }
    int32_t closed = 0;
    CLSSU(lu, 0, closed);
    RETDLU(lu, closed);
    return status;
  }

  // Every FRAME object of the LU's files; the number of frame types mapped.
  int map_every_frame(const fs::path& path) {
    int mapped = 0;
    int32_t files = 0;
    each_logical_file(
        path,
        [&mapped](int32_t lu, int32_t context) {
          for (const FrameObject& frame : frame_objects_of(context)) {
            SCOPED_TRACE(frame.identifier);
            mapped += map_frame(lu, frame);
          }
          return true;
        },
        files);
    return mapped;
  }

  // Every logical file of the unit opened, its FRAME objects named, their
  // numeric channels bound, and its frames read until the next file's
  // header or the end of the storage set.
  SuiteReading read_every_frame(const fs::path& path) {
    SuiteReading reading;
    int32_t read = 0;
    const int32_t ended = each_logical_file(
        path,
        [this, &reading, &read](int32_t lu, int32_t context) {
          for (const FrameObject& frame : frame_objects_of(context)) bind_numeric_channels(lu, frame);
          read = read_to_file_end(lu, reading.frames);
          return read == frame_codes::kEndOfFile;
        },
        reading.files);
    reading.last_status = read == frame_codes::kEndOfFile ? ended : read;
    storage_.clear();
    return reading;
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

  // Binds subfield 1 of each numeric channel of the frame type as doubles.
  void bind_numeric_channels(int32_t lu, const FrameObject& frame) {
    int32_t status = -1;
    const int32_t ftid = IGTFT(lu, frame.origin, frame.copy, frame.identifier, status);
    if (ftid <= 0 || !frame.has_channels) return;
    FMBFMP(lu, ftid, status);
    if (is_failure(status)) return;
    const test::IndexDefinition index = test::index_definition(lu, ftid);
    for (int32_t slot = 1; slot <= index.channels; ++slot) {
      const test::ChannelDefinition c = test::channel_definition(lu, ftid, slot);
      if (!suite_numeric_code(c.code) || c.elements < 1) continue;
      storage_.emplace_back(static_cast<std::size_t>(c.elements));
      DFCGVR(lu, ftid, c.origin, c.copy, c.name, 1, storage_.back().data(), "\"", 1, c.elements,
             nullptr, 43, 1, 0, status);
      EXPECT_LE(severity_of(status), 2) << c.name << " " << status;
    }
  }

  // NXTFRM until the file ends (the next file's header, or the end of the
  // storage set); every status on the way one the catalogue holds.
  static int32_t read_to_file_end(int32_t lu, int64_t& frames) {
    int32_t status = 0;
    for (int64_t calls = 0; calls < 16777216; ++calls) {
      int32_t ftid = 0;
      int32_t number = 0;
      NXTFRM(lu, ftid, number, status);
      EXPECT_TRUE(test::in_catalogue(status)) << status;
      if (!is_failure(status)) ++frames;
      if (status == frame_codes::kEndOfFile || status == record_io_codes::kEndOfStorageSet) break;
    }
    return status;
  }

  std::deque<std::vector<double>> storage_;
};

TEST_F(FramesSuiteTest, EverySoundFileIsReadFrameByFrameToItsEnd) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int64_t frames = 0;
  for (const fs::path& path : test::reader_suite_dlis_files()) {
    if (test::damaged_on_purpose(path)) continue;
    SCOPED_TRACE(path.string());
    const SuiteReading reading = read_every_frame(path);
    // A unit without a logical file has no frames to read.
    if (reading.files > 0) {
      EXPECT_EQ(reading.last_status, record_io_codes::kEndOfStorageSet);
    }
    frames += reading.frames;
  }
  EXPECT_GT(frames, 0);
  EXPECT_EQ(test::pool_faults(), "");
}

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
