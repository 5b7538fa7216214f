/*
 * Writes LIS files with LisFile and reads them back with a small parser kept apart from the
 * writer. The parser follows the length of each physical record, takes the trailer off, and joins
 * the pieces by their continuation bits, so the large test can compare types and bodies with what
 * it put in. The other tests compare blocks directly, including marks and hand-made blocks, which
 * the parser does not handle.
 */
#include "testsupport/lis_file.h"

#include <gtest/gtest.h>

#include "testsupport/checksum.h"
#include "testsupport/lis_dfsr.h"
#include "testsupport/lis_headers.h"

namespace testsupport::lis {
namespace {

struct ParsedRecord {
  uint8_t type = 0;
  Bytes body;
};

unsigned be16_at(const Bytes& b, std::size_t at) { return b[at] * 256u + b[at + 1]; }

// Walks unencapsulated physical records, checks lengths, trailers and
// continuation bits, and joins them into logical records.
std::vector<ParsedRecord> parse_physical_records(const Bytes& file, std::size_t max_length,
                                                 uint16_t first_record_number) {
  std::vector<ParsedRecord> records;
  bool continuing = false;
  // Counts physical records, not logical ones: each piece of a split record takes the next number.
  uint16_t expected_number = first_record_number;
  std::size_t at = 0;
  while (at < file.size()) {
    // With fewer than four bytes left there is no whole header to read; the length 0 then leads to
    // the failure below.
    std::size_t length = at + 4 <= file.size() ? be16_at(file, at) : 0;
    // Six bytes are a header of four and two more. The walk has to stop at a bad length, since it
    // is the only way to the next record; a length of 0 would repeat the same position for ever.
    if (length < 6 || at + length > file.size()) {
      ADD_FAILURE() << "bad physical-record length " << length << " at " << at;
      return records;
    }
    EXPECT_LE(length, max_length);
    unsigned attributes = be16_at(file, at + 2);
    std::size_t end = at + length;
    // The trailer is taken off from its end, so the order of these three steps is fixed: checksum,
    // then file number, then record number. The checksum covers everything before it, header and
    // other trailer fields included.
    if (attributes & kChecksumPresent) {
      end -= 2;
      EXPECT_EQ(be16_at(file, end), segment_checksum(file.data() + at, end - at));
    }
    if (attributes & kFileNumberPresent) {
      end -= 2;
      // The file number given by the one test that calls this parser.
      EXPECT_EQ(be16_at(file, end), 9u);
    }
    if (attributes & kRecordNumberPresent) {
      end -= 2;
      EXPECT_EQ(be16_at(file, end), expected_number++);
    }
    std::size_t data = at + 4;
    if (attributes & kPredecessorContinuation) {
      EXPECT_TRUE(continuing) << "at " << at;
    } else {
      EXPECT_FALSE(continuing) << "at " << at;
      // Only a record without a predecessor starts with the type and attribute bytes; later pieces
      // are data from their fifth byte on.
      records.push_back({file[data], {}});
      EXPECT_EQ(file[data + 1], 0);
      data += 2;
    }
    records.back().body.insert(records.back().body.end(), file.begin() + data, file.begin() + end);
    continuing = (attributes & kSuccessorContinuation) != 0;
    at += length;
  }
  // The last piece must not announce a successor.
  EXPECT_FALSE(continuing);
  return records;
}

TEST(LisFile, WholeSmallFileHasConsistentRecords) {
  // A header of 4 and a trailer of 6 leave 54 bytes for data, so a reel header of 2 + 126 bytes is
  // split into 54, 54 and 20.
  const std::size_t max_length = 64;
  LisFile file({.max_physical_record_length = max_length,
                .base_attributes = kAlwaysWritten,
                .record_numbers = true,
                .file_numbers = true,
                .checksums = true,
                .file_number = 9});
  std::vector<ParsedRecord> expected;
  // Writes each record and notes it at once, so the expected list keeps the order of the file.
  auto add = [&](uint8_t type, const Bytes& body) {
    file.record(type, body);
    expected.push_back({type, body});
  };
  add(kReelHeaderType, reel_tape_body({.service_name = "SERVIC", .name = "REEL01"}));
  add(kTapeHeaderType, reel_tape_body({.service_name = "SERVIC", .name = "TAPE01"}));
  add(kFileHeaderType, file_header_body({.name = "MAIN  .001", .max_record_length = "   64"}));
  add(kDataFormatSpecificationType,
      dfsr_body({{kUpDownFlagEntry, LIS66, {1}}},
                {{.mnemonic = "DEPT", .units = "FT"}, {.mnemonic = "GR", .units = "GAPI"}}));
  for (int frame = 0; frame < 5; ++frame) {
    Bytes values;
    put_lis68(values, 1000.0f + frame);
    put_lis68(values, 50.0f);
    add(kNormalDataType, values);
  }
  add(kNormalDataType, {1, 2, 3});
  add(kFileTrailerType, file_header_body({.name = "MAIN  .001"}));
  file.mark();
  add(kTapeTrailerType, reel_tape_body({.name = "TAPE01"}));
  add(kReelTrailerType, reel_tape_body({.name = "REEL01"}));

  std::size_t marks = 0;
  for (const Block& b : file.blocks()) marks += b.mark ? 1 : 0;
  // The mark exists only among the blocks; the joined bytes hold no trace of it, and the parser
  // reads straight on.
  EXPECT_EQ(marks, 1u);

  std::vector<ParsedRecord> records = parse_physical_records(file.bytes(), max_length, 1);
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].type, expected[i].type) << i;
    EXPECT_EQ(records[i].body, expected[i].body) << i;
  }
}

TEST(LisFile, NumbersContinueAcrossRecordsAndMarks) {
  LisFile file({.max_physical_record_length = 10, .record_numbers = true});
  file.record(kNormalDataType, Bytes(6, 0)).mark().record(kNormalDataType, Bytes(2, 0));
  const std::vector<Block>& blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 4u);
  // 4 data bytes fit behind header and record number: 8 logical bytes take two records.
  EXPECT_EQ(to_hex(blocks[0].data), "00 0A 02 01 00 00 00 00 00 01");
  EXPECT_EQ(to_hex(blocks[1].data), "00 0A 02 02 00 00 00 00 00 02");
  EXPECT_TRUE(blocks[2].mark);
  // The mark takes no number, so this record is 3. Its four logical bytes fit in one piece, and no
  // continuation bit is set.
  EXPECT_EQ(to_hex(blocks[3].data), "00 0A 02 00 00 00 00 00 00 03");
}

TEST(LisFile, HandMadeBlocksGoInAsGiven) {
  LisFile file;
  file.block(software_end_of_file()).record(kLogicalEndOfFileType, {});
  // The hand-made block gets no header. The record behind it is the shortest whole one: length 6,
  // with an empty body.
  EXPECT_EQ(to_hex(file.bytes()), "FF FF FF FF 00 06 00 00 89 00");
}

}  // namespace
}  // namespace testsupport::lis
