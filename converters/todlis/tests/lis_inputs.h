#pragma once
// LIS inputs for the converter programs' tests, written with the fixture
// builder: a reel and a tape header, one logical file (a file header, a
// data format specification of DEPT and GR with five frames or as many as
// asked, a file trailer), the tape and reel trailers; the same log with a
// data format specification of GR's layout and frame size as asked. Also
// tape images of given blocks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"

namespace converters_test {

namespace lis = testsupport::lis;

inline lis::ReelTapeFields lis_reel_fields(const std::string& name) {
  return {.service_name = "SERVIC", .date = "97/03/05", .origin = "ORIG", .name = name, .continuation = "01"};
}

inline testsupport::Bytes lis_file_header(const std::string& name, const std::string& date = "99/12/31") {
  return lis::file_header_body(
      {.name = name, .sub_level = "SUB", .version = "V1.5", .date = date, .max_record_length = "1024", .file_type = "DL"});
}

// A LIS frame of the depth log: DEPT and GR of frame `k`.
inline void put_depth_frame(testsupport::Bytes& record, int k) {
  lis::put_lis68(record, 1000.0f + 0.5f * static_cast<float>(k));
  lis::put_lis68(record, 50.0f + static_cast<float>(k % 100));
}

// The physical records of a LIS storage set of one depth log (DEPT and GR,
// 8 bytes a frame) whose data records `add_data` lays out.
inline std::vector<testsupport::Block> lis_depth_log_of(const std::function<void(lis::LisFile&)>& add_data,
                                                        const std::string& file_name = "WLS   .001",
                                                        const std::string& date = "99/12/31") {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body(lis_reel_fields("REEL01")))
      .record(lis::kTapeHeaderType, lis::reel_tape_body(lis_reel_fields("TAPE01")))
      .record(lis::kFileHeaderType, lis_file_header(file_name, date));
  lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
  lis::put_lis68(spacing.value, 0.5f);
  const std::vector<lis::EntryBlock> entries = {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                                                spacing,
                                                {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")}};
  const std::vector<lis::DatumSpec> channels = {
      {.mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1, .size = 4},
      {.mnemonic = "GR", .service_id = "MAIN", .units = "GAPI", .file_number = 1, .size = 4}};
  unit.record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, channels));
  add_data(unit);
  unit.record(lis::kFileTrailerType, lis_file_header(file_name, date))
      .mark()
      .record(lis::kTapeTrailerType, lis::reel_tape_body(lis_reel_fields("TAPE01")))
      .record(lis::kReelTrailerType, lis::reel_tape_body(lis_reel_fields("REEL01")));
  return unit.blocks();
}

// The physical records of a LIS storage set of one depth log of `frames`
// frames, at most 100 to a data record.
inline std::vector<testsupport::Block> lis_depth_log(const std::string& file_name = "WLS   .001",
                                                     const std::string& date = "99/12/31", int frames = 5) {
  return lis_depth_log_of(
      [frames](lis::LisFile& unit) {
        for (int first = 0; first < frames; first += 100) {
          testsupport::Bytes record;
          for (int k = first; k < std::min(frames, first + 100); ++k) put_depth_frame(record, k);
          unit.record(lis::kNormalDataType, record);
        }
      },
      file_name, date);
}

inline testsupport::Bytes lis_disk_file(const std::string& file_name = "WLS   .001",
                                        const std::string& date = "99/12/31", int frames = 5) {
  return testsupport::unencapsulated(lis_depth_log(file_name, date, frames));
}

// The depth log (DEPT and GR, `frames` frames of 8 bytes in one data
// record: six are 48 bytes, also whole frames of 4, 6 or 12 bytes, ten are
// 80, whole frames of 10, so that no frame size error tells of a layout
// gone wrong) whose data format specification gives GR as `gr` says and,
// when `frame_size` is not 0, that frame size (entry 3); with `data_first`
// the data record stands before its data format specification.
inline testsupport::Bytes depth_log_with_format(const lis::DatumSpec& gr, int frame_size,
                                                bool data_first = false, int frames = 6) {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body(lis_reel_fields("REEL01")))
      .record(lis::kTapeHeaderType, lis::reel_tape_body(lis_reel_fields("TAPE01")))
      .record(lis::kFileHeaderType, lis_file_header("WLS   .001"));
  std::vector<lis::EntryBlock> entries = {{lis::kUpDownFlagEntry, lis::LIS66, {255}}};
  if (frame_size != 0) entries.push_back({lis::kFrameSizeEntry, lis::LIS66, {static_cast<uint8_t>(frame_size)}});
  const std::vector<lis::DatumSpec> channels = {
      {.mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1, .size = 4}, gr};
  testsupport::Bytes data;
  for (int k = 0; k < frames; ++k) put_depth_frame(data, k);
  if (data_first) unit.record(lis::kNormalDataType, data);
  unit.record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, channels));
  if (!data_first) unit.record(lis::kNormalDataType, data);
  unit.record(lis::kFileTrailerType, lis_file_header("WLS   .001"))
      .record(lis::kTapeTrailerType, lis::reel_tape_body(lis_reel_fields("TAPE01")))
      .record(lis::kReelTrailerType, lis::reel_tape_body(lis_reel_fields("REEL01")));
  return unit.bytes();
}

// GR of the depth log as its sound file gives it: 4 bytes, one sample of
// code 68.
inline lis::DatumSpec depth_log_gr() {
  return {.mnemonic = "GR", .service_id = "MAIN", .units = "GAPI", .file_number = 1, .size = 4};
}

// GR of the depth log as `size` bytes of `samples` samples of `code`.
inline lis::DatumSpec gr_with(int16_t size, uint8_t code, uint8_t samples = 1) {
  lis::DatumSpec gr = depth_log_gr();
  gr.size = size;
  gr.representation_code = code;
  gr.samples = samples;
  return gr;
}

// A tape image holding the blocks (a nullopt is a file mark).
inline void write_tape(const std::string& image, const std::vector<std::optional<testsupport::Bytes>>& items) {
  platform::SimTape tape(image);
  ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
  for (const auto& item : items) {
    ASSERT_TRUE(item ? tape.write_block(*item).ok() : tape.write_file_marks(1).ok());
  }
}

inline void write_tape(const std::string& image, const std::vector<testsupport::Block>& blocks) {
  std::vector<std::optional<testsupport::Bytes>> items;
  for (const testsupport::Block& block : blocks) {
    if (block.mark) {
      items.push_back(std::nullopt);
    } else {
      items.push_back(block.data);
    }
  }
  write_tape(image, items);
}

}  // namespace converters_test
