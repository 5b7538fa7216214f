#pragma once
// LIS files of frames for the frame layer's tests, written by the fixture
// builder: a file header, a data format specification, the data records
// given and a file trailer. Two layouts the tests share:
//
// - external index: the depth (LIS 68, "F") once at the start of each
//   record, spacing 0.5 F, one sample; channels GR (one LIS 68 value) and
//   ARR (nine), a 40-byte frame;
// - index channel: DEPT (LIS 68, "F") first in every frame, spacing 1 F,
//   and WAVE of 4 samples (one LIS 68 value each), a 20-byte frame. The
//   reader makes frame types "1" (DEPT) and "4" (an artificial copy of
//   DEPT, then WAVE, spacing 0.25).

#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/readwrite_services.h"

namespace wellio::test {

namespace lisf = testsupport::lis;

inline void put_lis68_values(testsupport::Bytes& out, const std::vector<float>& values) {
  for (const float v : values) lisf::put_lis68(out, v);
}

inline lisf::EntryBlock lis_text_entry(uint8_t type, const std::string& text) {
  return {type, lisf::LIS65, testsupport::text_bytes(text)};
}
inline lisf::EntryBlock lis_spacing_entry(float spacing) {
  lisf::EntryBlock entry{lisf::kFrameSpacingEntry, lisf::LIS68, {}};
  lisf::put_lis68(entry.value, spacing);
  return entry;
}

// A channel of LIS 68 values in feet or none: `values` a sample, `samples`
// samples a frame.
inline lisf::DatumSpec lis_channel(const std::string& name, int values = 1, uint8_t samples = 1,
                                   const std::string& units = "") {
  return {.mnemonic = name,
          .service_id = "MAIN",
          .units = units,
          .file_number = 1,
          .size = static_cast<int16_t>(4 * values * samples),
          .samples = samples};
}

inline testsupport::Bytes lis_reel_or_tape(const std::string& name) {
  return lisf::reel_tape_body({.service_name = "SERVIC",
                               .date = "97/03/05",
                               .origin = "ORIG",
                               .name = name,
                               .continuation = "01"});
}
inline testsupport::Bytes lis_file_header() {
  return lisf::file_header_body({.name = "MAIN  .001",
                                 .date = "97/03/06",
                                 .max_record_length = "1024",
                                 .file_type = "LO"});
}

// The whole unit (reel and tape headers, then the file): header, DFSR, data records, trailer unless
// left out.
inline testsupport::Bytes lis_frame_unit(const std::vector<lisf::EntryBlock>& entries,
                                         const std::vector<lisf::DatumSpec>& specs,
                                         const std::vector<testsupport::Bytes>& records,
                                         bool trailer = true) {
  lisf::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lisf::kReelHeaderType, lis_reel_or_tape("REEL01"))
      .record(lisf::kTapeHeaderType, lis_reel_or_tape("TAPE01"))
      .record(lisf::kFileHeaderType, lis_file_header());
  unit.record(lisf::kDataFormatSpecificationType, lisf::dfsr_body(entries, specs));
  for (const testsupport::Bytes& body : records) unit.record(lisf::kNormalDataType, body);
  if (trailer) unit.record(lisf::kFileTrailerType, lis_file_header());
  return unit.bytes();
}

// ---- External index ----

inline std::vector<lisf::EntryBlock> external_index_entries() {
  return {{lisf::kUpDownFlagEntry, lisf::LIS66, {255}},
          {lisf::kDepthRecordingModeEntry, lisf::LIS66, {1}},
          lis_text_entry(lisf::kDepthUnitsEntry, "F   "),
          {lisf::kDepthRepresentationCodeEntry, lisf::LIS66, {68}},
          lis_spacing_entry(0.5F),
          lis_text_entry(lisf::kFrameSpacingUnitsEntry, "F   ")};
}
inline std::vector<lisf::DatumSpec> external_index_channels() {
  return {lis_channel("GR"), lis_channel("ARR", 9)};
}
// A record of the depth and `frames` frames: GR = first + frame, ARR =
// (first + frame) x 10 + element.
inline testsupport::Bytes external_index_record(float depth, int frames, int first) {
  testsupport::Bytes body;
  lisf::put_lis68(body, depth);
  for (int f = 0; f < frames; ++f) {
    lisf::put_lis68(body, static_cast<float>(first + f));
    for (int e = 1; e <= 9; ++e) lisf::put_lis68(body, static_cast<float>((first + f) * 10 + e));
  }
  return body;
}

// ---- Index channel, with a channel of 4 samples ----

inline std::vector<lisf::EntryBlock> index_channel_entries() {
  return {{lisf::kUpDownFlagEntry, lisf::LIS66, {255}},
          lis_spacing_entry(1.0F),
          lis_text_entry(lisf::kFrameSpacingUnitsEntry, "F   ")};
}
inline std::vector<lisf::DatumSpec> index_channel_channels() {
  return {lis_channel("DEPT", 1, 1, "F"), lis_channel("WAVE", 1, 4)};
}
// A record of frames whose depths start at `depth` (1 F apart); WAVE's
// samples count on from `first`.
inline testsupport::Bytes index_channel_record(float depth, int frames, int first) {
  testsupport::Bytes body;
  for (int f = 0; f < frames; ++f) {
    lisf::put_lis68(body, depth + static_cast<float>(f));
    for (int s = 0; s < 4; ++s) lisf::put_lis68(body, static_cast<float>(first + 4 * f + s));
  }
  return body;
}

// The frame layer's set-up with the LIS reader registered: LIS units read
// into the store up to their first data record.
class LisFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    register_readwrite_services();
    signalled.clear();
  }
  void TearDown() override {
    FrameTest::TearDown();
    install_lis_record_readers({});
  }
  int32_t lis_unit(const testsupport::Bytes& bytes, const std::string& name = "frames.lis") {
    return read_unit(bytes, nullptr, name);
  }
  // The FTID of the LU's frame type of that many samples, -1 for none.
  static int32_t lis_ftid(int32_t lu, int32_t samples) {
    for (const int32_t d : descriptors_of(lu)) {
      if (frame_word(d, fd_words::kSamples) == samples) return frame_word(d, fd_words::kFtid);
    }
    return -1;
  }
};

}  // namespace wellio::test
