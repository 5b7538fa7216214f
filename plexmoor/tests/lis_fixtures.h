#pragma once
// LIS storage sets for plexmoor's tests, written with the fixture builder:
// a reel and a tape header, logical files of a file header, a CONS and a
// TOOL table, a data format specification with DEPT and GR and their
// frames, a file trailer and a mark, then the tape and reel trailers. What
// plexmoor wrote is read back as logical records, and through wellio.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plexmoor/lis_storage_set.h"
#include "plexmoor/tests/plexmoor_fixtures.h"
#include "testsupport/fixtures.h"

namespace plexmoor::test {

namespace lis = testsupport::lis;

struct LisLogicalFile {
  std::string name = "MAIN  .001";
  std::string subLevel = "SUB";
  std::string fileType = "DL";
  std::string date = "97/03/06";
  std::vector<std::pair<std::string, std::string>> cons{};  // mnemonic, value
  bool consTable = true;
  std::vector<std::string> tools{};  // a TOOL table when any
  std::vector<float> depths{};       // frames of DEPT (feet) and GR; none: no data
  bool trailer = true;
};

// A file of a depth log: CONS "WN", "CN", "FN", tools, five frames.
inline LisLogicalFile lis_depth_log(const std::string& name, float first = 1000.0f) {
  LisLogicalFile file;
  file.name = name;
  file.cons = {{"WN", "WELL A"}, {"CN", "ACME"}, {"FN", "NORTH FIELD"}};
  file.tools = {"DIT", "DTT", "SGT"};
  for (int k = 0; k < 5; ++k) file.depths.push_back(first + 0.5f * static_cast<float>(k));
  return file;
}

inline lis::ReelTapeFields lis_reel_fields(const std::string& name) {
  return {.service_name = "SERVIC",
          .date = "97/03/05",
          .origin = "ORIG",
          .name = name,
          .continuation = "01",
          .comments = "A COMMENT"};
}

inline testsupport::Bytes lis_file_header(const LisLogicalFile& file) {
  return lis::file_header_body({.name = file.name,
                                .sub_level = file.subLevel,
                                .version = "V1.5",
                                .date = file.date,
                                .max_record_length = "1024",
                                .file_type = file.fileType});
}

inline void add_lis_file(lis::LisFile& unit, const LisLogicalFile& file) {
  unit.record(lis::kFileHeaderType, lis_file_header(file));
  if (file.consTable) {
    std::vector<lis::Component> cons = {lis::table_type_component("CONS")};
    for (const auto& [mnemonic, value] : file.cons) {
      cons.push_back(lis::row_component(mnemonic));
      cons.push_back(lis::text_component("VALU", value));
    }
    unit.record(lis::kWellsiteDataType, lis::table_body(cons));
  }
  if (!file.tools.empty()) {
    std::vector<lis::Component> tools = {lis::table_type_component("TOOL")};
    for (const std::string& tool : file.tools) tools.push_back(lis::row_component(tool));
    unit.record(lis::kWellsiteDataType, lis::table_body(tools));
  }
  if (!file.depths.empty()) {
    lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
    lis::put_lis68(spacing.value, 0.5f);
    const std::vector<lis::EntryBlock> entries = {
        {lis::kUpDownFlagEntry, lis::LIS66, {255}},
        spacing,
        {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")}};
    const std::vector<lis::DatumSpec> channels = {
        {.mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1, .size = 4},
        {.mnemonic = "GR", .service_id = "MAIN", .units = "GAPI", .file_number = 1, .size = 4}};
    unit.record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, channels));
    testsupport::Bytes frames;
    for (std::size_t k = 0; k < file.depths.size(); ++k) {
      lis::put_lis68(frames, file.depths[k]);
      lis::put_lis68(frames, 50.0f + static_cast<float>(k));
    }
    unit.record(lis::kNormalDataType, frames);
  }
  if (file.trailer) unit.record(lis::kFileTrailerType, lis_file_header(file));
  unit.mark();
}

// A storage set: reel and tape headers, the files, tape and reel trailers.
inline lis::LisFile lis_unit(const std::vector<LisLogicalFile>& files, bool trailers = true) {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body(lis_reel_fields("REEL01")))
      .record(lis::kTapeHeaderType, lis::reel_tape_body(lis_reel_fields("TAPE01")));
  for (const LisLogicalFile& file : files) add_lis_file(unit, file);
  if (trailers) {
    unit.record(lis::kTapeTrailerType, lis::reel_tape_body(lis_reel_fields("TAPE01")))
        .record(lis::kReelTrailerType, lis::reel_tape_body(lis_reel_fields("REEL01")));
  }
  return unit;
}

// A logical record of a LIS file on disk: its type and body.
struct LisRecord {
  int type = -1;
  std::string body;
  bool operator==(const LisRecord&) const = default;
};

inline void PrintTo(const LisRecord& r, std::ostream* out) {
  *out << r.type << " \"" << r.body << "\"";
}

// The logical records of an unencapsulated LIS file, joined from their
// physical records (4-byte header, the trailer fields its attribute word
// announces).
inline std::vector<LisRecord> lis_records_of(const testsupport::Bytes& bytes) {
  std::vector<LisRecord> records;
  std::size_t at = 0;
  bool goingOn = false;
  while (at + 4 <= bytes.size()) {
    const std::size_t length = static_cast<std::size_t>(bytes[at] << 8 | bytes[at + 1]);
    const int attributes = bytes[at + 2] << 8 | bytes[at + 3];
    if (length < 4 || at + length > bytes.size()) break;
    std::size_t end = at + length;
    if ((attributes & lis::kRecordNumberPresent) != 0) end -= 2;
    if ((attributes & lis::kFileNumberPresent) != 0) end -= 2;
    if ((attributes & (lis::kChecksumPresent | 0x2000)) != 0) end -= 2;
    std::size_t data = at + 4;
    if (!goingOn) {
      records.push_back({bytes[data], {}});
      data += 2;
    }
    records.back().body.append(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end));
    goingOn = (attributes & lis::kSuccessorContinuation) != 0;
    at += length;
  }
  return records;
}

inline std::vector<LisRecord> lis_records_of_file(const std::string& path) {
  return lis_records_of(testsupport::read_file(path));
}

// The records of a file from its header to its trailer (or to the record
// before the next header or tape trailer).
inline std::vector<LisRecord> lis_file_records(const std::vector<LisRecord>& all,
                                               const std::string& name) {
  std::vector<LisRecord> file;
  for (const LisRecord& r : all) {
    if (file.empty()) {
      if (r.type == lis::kFileHeaderType && r.body.substr(0, 10) == name) file.push_back(r);
      continue;
    }
    if (r.type == lis::kFileHeaderType || r.type == lis::kTapeTrailerType) break;
    file.push_back(r);
    if (r.type == lis::kFileTrailerType) break;
  }
  return file;
}

// A private folder with LIS sets written into it, and the layer on the
// test's application.
class LisTest : public PlexmoorTest {
 protected:
  std::string write_lis(const std::string& name, const lis::LisFile& unit) const {
    return folder_.write(name, unit.bytes()).string();
  }
};

}  // namespace plexmoor::test
