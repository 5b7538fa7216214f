/*
 * Writes a DLIS or LIS file of one frame type through wellio and times the frames and the closing.
 * The unit is opened, a file context gets its header and origin, and make_frame_type describes the
 * channels and returns the FTID used to bind and to write. FMWRIT is handed no values: the bound
 * depth and floats are changed in place before each call. The first failure is carried along in
 * one status, which keeps the frame loop from running, while the closing steps run regardless.
 */
#include "bench/frame_output.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "platform/files/file.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_writing.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/value_setters.h"

namespace bench {
namespace {

using namespace wellio;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr int kFloats = 8;
constexpr int32_t kFsingl = 2;
constexpr int32_t kFdoubl = 7;
constexpr int32_t kLis68 = 68;
constexpr int32_t kFrameBatch = 4096;

// Remembers the first failure.
void keep(int32_t& first, int32_t status) {
  // A status that is not zero but no failure is not remembered, and a later failure does not
  // replace the first.
  if (first == 0 && is_failure(status)) first = status;
}

// An output LU on the path; 0 when it does not open.
int32_t open_output(const std::string& path, bool lis, int32_t& failure) {
  int32_t lu = 0;
  int32_t status = 0;
  GETDLU(lu, lis ? open_modes::kLisOutput : open_modes::kDlisOutput, status);
  keep(failure, status);
  int32_t parameters[6] = {0, 8192, 0, 0, 0, 0};
  int32_t format = 0;
  OPENSU(lu, parameters, path, "", format, status);
  keep(failure, status);
  // The storage unit label belongs to DLIS and comes before anything else in the unit.
  if (!lis) {
    WRTSUL(lu, status);
    keep(failure, status);
  }
  return lu;
}

// The channels and the frame "DEPTH" of the file at the block, its sets
// written; the frame type's FTID.
int32_t make_frame_type(int32_t file, int32_t lu, bool lis, int32_t& failure) {
  int32_t status = 0;
  int32_t origin = IGTDOR(file, status);
  keep(failure, status);
  // Two contexts under the file's, since each turn of the loop creates a channel in one and refers
  // to it from the frame in the other.
  int32_t channels = -1;
  ALLACX(file, channels, status);
  CRCHAN(channels, status);
  keep(failure, status);
  int32_t frames = -1;
  ALLACX(file, frames, status);
  CRFRAM(frames, status);
  keep(failure, status);
  CRTOBJ(frames, origin, 0, "DEPTH", status);
  keep(failure, status);
  for (int k = 0; k <= kFloats; ++k) {
    const std::string name = k == 0 ? "DEPT" : "C" + std::to_string(k);
    CRTOBJ(channels, origin, 0, name, status);
    keep(failure, status);
    const int32_t code = lis ? kLis68 : k == 0 ? kFdoubl : kFsingl;
    SETIVL(channels, code, "REPRESENTATION-CODE", 0, 1, "\"", status);
    SETIVL(channels, 1, "DIMENSION", 0, 1, "\"", status);
    if (lis) {
      // Each LIS 68 value takes 4 bytes: DEPT at 0, C1 at 4, C8 at 32, which makes the frame size
      // of 36 set below.
      SETIVL(channels, 4 * k, "OFFSET-IN-FRAME", 0, 1, "\"", status);
    } else {
      SETIVL(channels, 1, "ELEMENT-LIMIT", 0, 1, "\"", status);
    }
    keep(failure, status);
    const int32_t element = k + 1;
    // One reference to a channel is set in three parts, origin, copy and name, under an element
    // number that counts from 1.
    SETIVL(frames, origin, "CHANNELS", 1, element, "\"", status);
    SETIVL(frames, 0, "CHANNELS", 2, element, "\"", status);
    SETCVL(frames, name, "CHANNELS", 3, element, "\"", status);
    keep(failure, status);
  }
  if (lis) {
    SETIVL(frames, 4 * (kFloats + 1), "FRAME-SIZE", 0, 1, "\"", status);
  } else {
    SETABS(frames, "ENCRYPTED", status);
    WRTFIL(file, lu, status);
  }
  keep(failure, status);
  DEAACX(channels, status);
  DEAACX(frames, status);
  // Looked up by the origin, copy 0 and name the frame was created with.
  const int32_t ftid = IGTFT(lu, origin, 0, "DEPTH", status);
  keep(failure, status);
  return ftid;
}

}  // namespace

Writing write_frames(const std::string& path, std::size_t megabytes, bool lis) {
  Writing writing;
  const int32_t lu = open_output(path, lis, writing.status);
  int32_t status = 0;
  int32_t file = -1;
  ALLACX(-1, file, status);
  CRTFHS(file, lu, 1, "BENCH", status);
  keep(writing.status, status);
  int32_t scratch = -1;
  ALLACX(file, scratch, status);
  std::string programs(16, ' ');
  int32_t file_set_number = 5;
  ICRTDO(scratch, "SET", 1, "BENCH", "VELTRANE", "1.0", TextArray(programs.data(), 16, 0), 0,
         "ORD", 1, 1, "W-1", "WELL", "FIELD", 440, "PRODUCER", "COMPANY", "NS", 1,
         file_set_number, status);
  keep(writing.status, status);
  DEAACX(scratch, status);
  const int32_t ftid = make_frame_type(file, lu, lis, writing.status);

  double depth = 1000.0;
  std::array<float, kFloats> floats{};
  const std::string_view as_stored = "\"";
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &depth, as_stored, 1, 1, nullptr, 43, 1, 0, status);
  keep(writing.status, status);
  for (int k = 0; k < kFloats; ++k) {
    DFCGVR(lu, ftid, -1, -1, "C" + std::to_string(k + 1), 0, &floats[static_cast<std::size_t>(k)],
           as_stored, 1, 1, nullptr, 42, 1, 0, status);
    keep(writing.status, status);
  }
  // The bytes of one frame: values, and on DLIS the name and number.
  const std::size_t frame_bytes = lis ? 4 * (kFloats + 1) : 8 + 4 * kFloats + 12;
  // For 1 MB this is 20,164 DLIS frames of 52 bytes or 29,127 LIS frames of 36.
  const std::size_t wanted = megabytes * kMegabyte / frame_bytes;

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  // The status is looked at once a batch, so after a failure the rest of that batch is still tried
  // and counted.
  while (writing.frames < wanted && writing.status == 0) {
    for (int n = 0; n < kFrameBatch && writing.frames < wanted; ++n, ++writing.frames) {
      depth += 0.1;
      for (int k = 0; k < kFloats; ++k) floats[static_cast<std::size_t>(k)] = static_cast<float>(n + k);
      FMWRIT(lu, ftid, status);
      keep(writing.status, status);
    }
  }
  DEAACX(file, status);
  // Inside the measured time; giving the LU back comes after it.
  CLSSU(lu, 0, status);
  keep(writing.status, status);
  writing.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  RETDLU(lu, status);
  platform::File written;
  // Read from the closed file; the size stays 0 when it cannot be had, and the status does not
  // change.
  if (written.open(path, platform::OpenMode::read).ok()) {
    int64_t size = 0;
    if (written.size(size).ok()) writing.file_bytes = static_cast<std::size_t>(size);
  }
  return writing;
}

}  // namespace bench
