#pragma once
// Test helpers of the LIS reader and writer: the writer's set-up with the
// reader and writer registered with the record layers (as the start-up
// does), LIS units built with the fixture builder (reel and tape headers,
// files with a header, data records and a trailer, end-of-file marks, tape
// and reel trailers), LIS output LUs, the records of an unencapsulated LIS
// file taken apart, and the values of a header set's objects.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/readwrite_services.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/store/store_codes.h"

namespace wellio::test {

namespace lis = testsupport::lis;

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
  // headers read by its opening).
  int32_t lis_input(const Bytes& bytes, const std::string& name = "in.lis") {
    const int32_t lu = open_input(bytes, name);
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
