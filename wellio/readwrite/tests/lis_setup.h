#pragma once
// Test helpers of the LIS reader and writer: the writer's set-up with the
// reader and writer registered with the record layers (as the start-up
// does), LIS units built with the fixture builder (reel and tape headers,
// files with a header, data records and a trailer, end-of-file marks, tape
// and reel trailers), LIS output LUs, the records of an unencapsulated LIS
// file taken apart, and the values of a header set's objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/readwrite_services.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/store/store_codes.h"

namespace wellio::test {

namespace lis = testsupport::lis;

// A LIS 68 value's four bytes.
inline Bytes lis68_bytes(float value) {
  Bytes bytes;
  lis::put_lis68(bytes, value);
  return bytes;
}

// A reel or tape header or trailer body of the fixture builder, with the
// fields these tests give every header.
inline Bytes reel_tape(const std::string& name, const std::string& continuation = "01",
                       const std::string& neighbour = "", const std::string& date = "97/03/05",
                       const std::string& comments = "A COMMENT") {
  return lis::reel_tape_body({.service_name = "SERVIC",
                              .date = date,
                              .origin = "ORIG",
                              .name = name,
                              .continuation = continuation,
                              .neighbour_name = neighbour,
                              .comments = comments});
}

inline Bytes file_header(const std::string& name, const std::string& neighbour = "",
                         const std::string& date = "97/03/06") {
  return lis::file_header_body({.name = name,
                                .sub_level = "SUB",
                                .version = "V1.5",
                                .date = date,
                                .max_record_length = "1024",
                                .file_type = "LO",
                                .neighbour_name = neighbour});
}

// A LIS logical file of a unit: its name, data records and the next file's
// name in its trailer.
struct LisFileContents {
  std::string name;
  int data_records = 1;
  std::string next;
};

// Reel and tape headers, the files (header, data records, trailer, mark),
// then, when asked, the tape and reel trailers.
inline lis::LisFile lis_unit_of(const std::vector<LisFileContents>& files, bool trailers = true,
                                std::size_t max_physical_record_length = 1024) {
  lis::LisFile unit({.max_physical_record_length = max_physical_record_length});
  unit.record(lis::kReelHeaderType, reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, reel_tape("TAPE01", "01", "", "97/02/01"));
  std::string previous;
  for (const LisFileContents& f : files) {
    unit.record(lis::kFileHeaderType, file_header(f.name, previous));
    for (int k = 0; k < f.data_records; ++k) {
      unit.record(lis::kNormalDataType, Bytes(24, static_cast<uint8_t>(k + 1)));
    }
    unit.record(lis::kFileTrailerType, file_header(f.name, f.next)).mark();
    previous = f.name;
  }
  if (trailers) {
    unit.record(lis::kTapeTrailerType, reel_tape("TAPE01", "01", "TAPE02", "97/02/01"))
        .record(lis::kReelTrailerType, reel_tape("REEL01", "01", "REEL02"));
  }
  return unit;
}

// A unit of one file "MAIN  .001" holding the static records given (type
// and body), one data record, its trailer and a mark, and the tape and reel
// trailers.
using StaticRecords = std::vector<std::pair<uint8_t, Bytes>>;
inline lis::LisFile lis_unit_with(const StaticRecords& records,
                                  std::size_t max_physical_record_length = 1024) {
  lis::LisFile unit({.max_physical_record_length = max_physical_record_length});
  unit.record(lis::kReelHeaderType, reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, reel_tape("TAPE01", "01", "", "97/02/01"))
      .record(lis::kFileHeaderType, file_header("MAIN  .001"));
  for (const auto& [type, body] : records) unit.record(type, body);
  unit.record(lis::kNormalDataType, Bytes(24, 1))
      .record(lis::kFileTrailerType, file_header("MAIN  .001"))
      .mark()
      .record(lis::kTapeTrailerType, reel_tape("TAPE01", "01", "TAPE02", "97/02/01"))
      .record(lis::kReelTrailerType, reel_tape("REEL01", "01", "REEL02"));
  return unit;
}

// Damage of a kind to a record's body, drawn from the seeded source: 0
// cut short, 1 up to eight bits flipped, 2 a run of up to 12 bytes
// overwritten.
inline void damage_body(Bytes& body, platform::SeededRandom& random, uint64_t kind) {
  if (body.empty()) return;
  switch (kind) {
    case 0:
      body.resize(random.below(body.size()));
      return;
    case 1:
      for (uint64_t flips = 1 + random.below(8); flips > 0; --flips) {
        body[random.below(body.size())] ^= static_cast<uint8_t>(1u << random.below(8));
      }
      return;
    default: {
      const std::size_t at = random.below(body.size());
      for (std::size_t k = at; k < std::min(body.size(), at + 1 + random.below(12)); ++k) {
        body[k] = static_cast<uint8_t>(random.below(256));
      }
    }
  }
}

// The two files most tests read.
inline lis::LisFile two_file_unit(bool trailers = true, std::size_t max_length = 1024) {
  return lis_unit_of({{"MAIN  .001", 1, "REPEAT.002"}, {"REPEAT.002", 2, ""}}, trailers,
                     max_length);
}

// A logical record of an unencapsulated LIS file: its type and body.
struct LisRecord {
  int type = -1;
  std::string body;
  bool operator==(const LisRecord&) const = default;
};

inline void PrintTo(const LisRecord& r, std::ostream* out) {
  *out << r.type << " \"" << r.body << "\"";
}

// The logical records of an unencapsulated LIS file, joined from their
// physical records (4-byte header, the trailer fields the attribute word
// announces).
inline std::vector<LisRecord> lis_records_of(const Bytes& bytes) {
  std::vector<LisRecord> records;
  std::size_t at = 0;
  bool going_on = false;
  while (at + 4 <= bytes.size()) {
    const std::size_t length = static_cast<std::size_t>(bytes[at] << 8 | bytes[at + 1]);
    const int attributes = bytes[at + 2] << 8 | bytes[at + 3];
    if (length < 4 || at + length > bytes.size()) break;
    std::size_t end = at + length;
    if ((attributes & lis::kRecordNumberPresent) != 0) end -= 2;
    if ((attributes & lis::kFileNumberPresent) != 0) end -= 2;
    if ((attributes & (lis::kChecksumPresent | 0x2000)) != 0) end -= 2;
    std::size_t data = at + 4;
    if (!going_on) {
      records.push_back({bytes[data], {}});
      data += 2;
    }
    records.back().body.append(bytes.begin() + static_cast<std::ptrdiff_t>(data),
                               bytes.begin() + static_cast<std::ptrdiff_t>(end));
    going_on = (attributes & lis::kSuccessorContinuation) != 0;
    at += length;
  }
  return records;
}

// set_contents() text with every object's origin left out: a file read
// again from a unit written has a defining origin of its own.
inline std::string without_origins(const std::string& contents) {
  std::string out;
  std::size_t at = 0;
  for (std::size_t found; (found = contents.find("\n  object ", at)) != std::string::npos;) {
    const std::size_t origin = found + 10;
    out += contents.substr(at, origin - at);
    at = contents.find(' ', origin);
    if (at == std::string::npos) at = contents.size();
  }
  return out + contents.substr(at);
}

// An attribute of the object at a block as text ("absent" when it is).
inline std::string header_value(int32_t context, std::string_view label) {
  TextBuffer<255> text;
  int32_t status = -1;
  CGTVL(text.text_arg(), context, label, 0, "\"", 1, status);
  if (status == store_codes::kAbsentValue) return "absent";
  return std::string(text.trimmed());
}

// Every object of the first set of a type in the file at a block, each as
// "LABEL=value" texts of its template's attributes; empty without the set.
inline std::vector<std::string> header_objects(int32_t file, std::string_view type) {
  std::vector<std::string> objects;
  int32_t block = -1;
  int32_t status = -1;
  ALLACX(file, block, status);
  SFNSET(block, "*", type, 2, status);
  if (status == 0) {
    const std::vector<std::string> labels = template_labels_of(block);
    for (SINOBJ(block, status); status == 0; SNXOBJ(block, 0, status)) {
      std::string object;
      for (const std::string& label : labels) {
        object += label + "=" + header_value(block, label) + ";";
      }
      objects.push_back(object);
    }
  }
  DEAACX(block, status);
  return objects;
}

class LisTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    register_readwrite_services();
    signalled.clear();
  }
  void TearDown() override {
    WriterTest::TearDown();
    install_lis_record_readers({});
  }

  // A LIS input LU on a file of the bytes (the unit's reel and tape
  // headers read by its opening). GETDLU's open mode may let the encrypted
  // kinds of records (types 42, 224, 225, 227) through
  // (open_modes::kPassThrough).
  int32_t lis_input(const Bytes& bytes, const std::string& name = "in.lis", int32_t mode = 0) {
    const int32_t lu = open_input(bytes, name, mode);
    EXPECT_EQ(lu_row(lu)->format, 1);
    return lu;
  }

  // A LIS output LU on a new file (or "sim:" image) of the test's folder;
  // the records carry no record or file numbers unless asked.
  int32_t lis_output(const std::string& name, int32_t block_size = 1024,
                     int32_t mode = open_modes::kNoLisFileNumbers |
                                    open_modes::kNoLisRecordNumbers) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, open_modes::kLisOutput | mode, status);
    EXPECT_LE(severity_of(status), 1);
    std::array<int32_t, 6> parameters = {0, block_size, 0, 0, 0, 0};
    int32_t format = -1;
    const std::string path = name.starts_with("sim:")
                                 ? "sim:" + (folder.path() / name.substr(4)).string()
                                 : (folder.path() / name).string();
    OPENSU(lu, parameters.data(), path, "", format, status);
    EXPECT_EQ(format, 1) << status;
    signalled.clear();
    return lu;
  }

  // An output LU's unit closed and its logical records read back.
  std::vector<LisRecord> closed_records(int32_t lu, const std::string& name) {
    int32_t status = -1;
    CLSSU(lu, 0, status);
    EXPECT_EQ(status, 0);
    return lis_records_of(file_bytes(name));
  }

  // Opens the LU's next file and reads its static records (RDFILE up to
  // the first data record); a block on the file.
  static int32_t read_static_records(int32_t lu, int32_t& status) {
    const int32_t file = open_next(lu, &status);
    EXPECT_EQ(status, 0);
    int32_t last = 0;
    RDFILE(file, lu, 1, last, status);
    return file;
  }

  // A LIS logical file stated on the LU (CRTFIL: FILE-HEADER, ORIGIN and
  // FHR sets); a block on the file.
  static int32_t stated_file(int32_t lu, const std::string& name = "MAIN  .001") {
    const int32_t context = new_context();
    int32_t status = -1;
    CRTFIL(context, lu, name, "SUB", "V1.5", "97/03/06", "1024", "LO", "", status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // A LIS output LU whose reel, tape and file headers are written, so that
  // the records that follow are in their order; a block on the file (on its
  // FHR set). The records carry record and file numbers unless asked.
  int32_t started_output(const std::string& name, int32_t& file, int32_t mode = 0) {
    const int32_t lu = lis_output(name, 1024, mode);
    int32_t status = -1;
    CRTREL(lu, "SERVIC", "97/03/05", "ORIG", "REEL01", "01", "", "A COMMENT", status);
    WRTREL(lu, status);
    EXPECT_EQ(status, 0);
    CRTTAP(lu, "SERVIC", "97/02/01", "ORIG", "TAPE01", "01", "", "A COMMENT", status);
    WRTTAP(lu, status);
    EXPECT_EQ(status, 0);
    file = stated_file(lu);
    WRTSET(file, lu, status);
    EXPECT_EQ(status, 0);
    signalled.clear();
    return lu;
  }

  // The records of a unit but its headers and trailers.
  static std::vector<LisRecord> without_headers(const std::vector<LisRecord>& records) {
    std::vector<LisRecord> kept;
    for (const LisRecord& r : records) {
      if (r.type < lis::kFileHeaderType || r.type > lis::kReelTrailerType) kept.push_back(r);
    }
    return kept;
  }

  // A block on the LU's "LISHDR" file.
  static int32_t header_file(int32_t lu) {
    const int32_t context = new_context();
    int32_t status = -1;
    SFNLU(context, lu, 2, status);
    EXPECT_EQ(status, 0);
    SFNFIL(context, -1, "LISHDR", 2, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // Opens the LU's next file on a new block.
  static int32_t open_next(int32_t lu, int32_t* status_out = nullptr) {
    const int32_t context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    if (status_out != nullptr) *status_out = status;
    return context;
  }
};

}  // namespace wellio::test
