/*
 * Builds whole files through DlisFile and checks how it lays logical records out in visible
 * records: when records share one, when they are split, and what closes one early. Most tests
 * compare the blocks with sizes worked out by hand. One writes a small file with realistic sets
 * and frames and reads it back through parse_visible_records, an independent walk that rejoins the
 * segments, then compares the records with the list kept while writing. The last tests cover
 * version 2, its fixed-length records, and refused options.
 */
#include "testsupport/dlis_file.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "testsupport/checksum.h"
#include "testsupport/dlis_envelope.h"
#include "testsupport/dlis_sets.h"
#include "testsupport/eflr.h"
#include "testsupport/iflr.h"

namespace testsupport::dlis {
namespace {

// One logical record after its segments are joined: body has no segment headers, padding,
// checksums or trailing lengths, so it can be compared with the bytes given to the builder.
struct ParsedRecord {
  bool explicitly_formatted = false;
  uint8_t type = 0;
  Bytes body;
};

// Reads a big-endian pair without a bounds check; the caller makes sure that at + 1 lies inside b.
unsigned be16_at(const Bytes& b, std::size_t at) { return b[at] * 256u + b[at + 1]; }

// Walks the visible records that follow a label, checks every length, pad
// count, checksum and trailing length on the way, and joins the segments into
// logical records by their predecessor and successor bits.
std::vector<ParsedRecord> parse_visible_records(const Bytes& file, std::size_t start,
                                                std::size_t max_length) {
  std::vector<ParsedRecord> records;
  // True while the last segment read had its successor bit set, so the next one must carry the
  // predecessor bit, even across a visible-record boundary.
  bool continuing = false;
  std::size_t at = start;
  while (at < file.size()) {
    // A return follows where reading on would run past the data. A fatal ASSERT is no choice here,
    // because it needs a function returning void.
    if (at + 4 > file.size()) {
      ADD_FAILURE() << "visible-record header cut at " << at;
      return records;
    }
    std::size_t end = at + be16_at(file, at);
    EXPECT_LE(end - at, max_length) << "at " << at;
    EXPECT_EQ(file[at + 2], 0xFF);
    EXPECT_EQ(file[at + 3], 1);
    if (end > file.size()) {
      ADD_FAILURE() << "visible record at " << at << " runs past the file";
      return records;
    }
    std::size_t s = at + 4;
    while (s < end) {
      // A segment header cut off by the end of the visible record gets length 0, which the next
      // check turns away before the header is used.
      std::size_t length = s + 4 <= end ? be16_at(file, s) : 0;
      if (length < 16 || s + length > end) {
        ADD_FAILURE() << "bad segment length " << length << " at " << s;
        return records;
      }
      EXPECT_EQ(length % 4, 0u) << "at " << s;
      uint8_t attributes = file[s + 2];
      uint8_t type = file[s + 3];
      // data_end moves back over the trailing parts in the reverse of their written order:
      // trailing length, checksum, padding. Taking the padding first would read a byte of the
      // checksum or length as the pad count.
      std::size_t data_end = s + length;
      if (attributes & kTrailingLength) {
        EXPECT_EQ(be16_at(file, data_end - 2), length);
        data_end -= 2;
      }
      if (attributes & kChecksum) {
        data_end -= 2;
        // data_end now stands on the checksum itself, so the sum runs from the segment header
        // through the padding, just before it.
        EXPECT_EQ(be16_at(file, data_end), segment_checksum(file.data() + s, data_end - s));
      }
      // The count includes its own byte: in a 16-byte segment ending in 07, data_end falls to 9,
      // which leaves 5 body bytes after the 4-byte header.
      if (attributes & kPadding) data_end -= file[data_end - 1];
      if (attributes & kPredecessor) {
        EXPECT_TRUE(continuing) << "predecessor bit without a record to continue at " << s;
        EXPECT_EQ(records.back().type, type);
      } else {
        EXPECT_FALSE(continuing) << "record ended early at " << s;
        records.push_back({(attributes & kExplicitlyFormatted) != 0, type, {}});
      }
      records.back().body.insert(records.back().body.end(), file.begin() + s + 4,
                                 file.begin() + data_end);
      continuing = (attributes & kSuccessor) != 0;
      s += length;
    }
    EXPECT_EQ(s, end);
    at = end;
  }
  // The last segment of the file must not announce a successor.
  EXPECT_FALSE(continuing);
  return records;
}

// Gives each byte its index, wrapping to 0 after 255, so a piece that was lost or moved at a split
// shows up in the comparison.
Bytes counting(std::size_t n) {
  Bytes out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(i);
  return out;
}

TEST(DlisFile, SplitsARecordAtTheEndOfAVisibleRecord) {
  DlisFile file({.max_visible_record_length = 64});
  file.label().eflr(kFileHeaderType, {1, 2, 3, 4, 5}).iflr(kFrameDataType, counting(60));
  std::vector<Block> blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].data.size(), 80u);
  // Bytes 15 to 19 of the label hold the maximum visible-record length, so the option must reach
  // the label too.
  EXPECT_EQ(std::string(blocks[0].data.begin() + 15, blocks[0].data.begin() + 20), "   64");

  // 4 + 16 bytes are used, which leaves 44 (0x2C) for a segment with 40 body bytes and the
  // successor bit 0x20. The other 20 need 4 + 20 = 24 (0x18) behind the predecessor bit 0x40, in a
  // visible record of 28 (0x1C).
  const Bytes& first = blocks[1].data;
  ASSERT_EQ(first.size(), 64u);
  EXPECT_EQ(to_hex(Bytes(first.begin(), first.begin() + 24)),
            "00 40 FF 01 "
            "00 10 81 00 01 02 03 04 05 00 00 00 00 00 00 07 "
            "00 2C 20 00");
  EXPECT_EQ(Bytes(first.begin() + 24, first.end()), Bytes(counting(40)));

  Bytes rest = counting(60);
  Bytes expected_second = from_hex("00 1C FF 01 00 18 40 00");
  expected_second.insert(expected_second.end(), rest.begin() + 40, rest.end());
  EXPECT_EQ(to_hex(blocks[2].data), to_hex(expected_second));
}

TEST(DlisFile, LongRecordFillsWholeVisibleRecords) {
  DlisFile file;  // 8192-byte visible records
  file.iflr(kFrameDataType, Bytes(20000, 0x5A));
  std::vector<Block> blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].data.size(), 8192u);
  EXPECT_EQ(blocks[1].data.size(), 8192u);
  // A full visible record carries 8192 - 4 - 4 = 8184 body bytes; after two of them 3632 are left.
  EXPECT_EQ(blocks[2].data.size(), 4u + 4 + (20000 - 2 * 8184));
  // Byte 6 is the first segment's attribute byte, after the 4-byte record header and the 2-byte
  // length. Comparing the whole byte also shows that no padding bit is set.
  EXPECT_EQ(blocks[0].data[6], kSuccessor);
  EXPECT_EQ(blocks[1].data[6], kPredecessor | kSuccessor);
  EXPECT_EQ(blocks[2].data[6], kPredecessor);
}

TEST(DlisFile, ShortRecordsShareAVisibleRecordWhileMoreThanSixteenBytesAreLeft) {
  // 52-byte records: after two 16-byte segments exactly 16 bytes are left,
  // too few for another record.
  DlisFile file({.max_visible_record_length = 52});
  file.eflr(kOriginType, Bytes(12, 1))
      .eflr(kChannelType, Bytes(12, 2))
      .eflr(kFrameType, Bytes(12, 3));
  std::vector<Block> blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 2u);
  // 4 + 16 + 16 = 36: the visible record ends after its last segment and is not filled up to 52.
  // The third record opens a new one of 4 + 16 = 20.
  EXPECT_EQ(blocks[0].data.size(), 36u);
  EXPECT_EQ(blocks[1].data.size(), 20u);
  EXPECT_EQ(blocks[1].data[7], kFrameType);
}

TEST(DlisFile, WholeSmallFileHasConsistentLengths) {
  const std::size_t max_length = 256;
  DlisFile file(
      {.max_visible_record_length = max_length, .checksums = true, .trailing_lengths = true});
  file.label(1, "SET-A");
  const rp66::ObName frame{1, 0, "F1"};
  std::vector<ParsedRecord> expected;
  // Sends each record to the file and to the expected list together, so both keep the same order.
  auto add = [&](bool explicitly_formatted, uint8_t type, const Bytes& body) {
    if (explicitly_formatted) {
      file.eflr(type, body);
    } else {
      file.iflr(type, body);
    }
    expected.push_back({explicitly_formatted, type, body});
  };
  OriginFields origin;
  origin.file_id = "MAIN";
  origin.well_name = "WELL-1";
  add(true, kFileHeaderType, file_header_body(1, "MAIN"));
  add(true, kOriginType, origin_body({origin}));
  add(true, kChannelType,
      channel_body({{{1, 0, "DEPT"}, "Depth", rp66::FDOUBL, "m", {1}},
                    {{1, 0, "GR"}, "Gamma ray", rp66::FSINGL, "gAPI", {1}},
                    {{1, 0, "IMG"}, "Image", rp66::SNORM, "", {64}}}));
  add(true, kFrameType,
      frame_body({{frame, {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 0, "IMG"}}, "BOREHOLE-DEPTH"}}));
  // The values follow the order of the frame's channels: 8 bytes of depth, 4 of gamma ray and 64
  // two-byte samples from -32 to 31, 140 in all. Two such frames do not fit in 256 bytes, so the
  // 50 frames force records to be split.
  for (uint32_t n = 1; n <= 50; ++n) {
    Bytes values = rp66::encode(rp66::FDOUBL, {1000.0 + n * 0.5});
    put_bytes(values, rp66::encode(rp66::FSINGL, {static_cast<double>(n)}));
    for (int i = 0; i < 64; ++i) rp66::put_snorm(values, static_cast<int16_t>(i - 32));
    add(false, kFrameDataType, frame_data_body(frame, n, values));
  }
  add(false, kEndOfDataType, end_of_data_body(frame));
  file.mark();

  std::vector<Block> blocks = file.blocks();
  EXPECT_TRUE(blocks.back().mark);
  Bytes bytes = file.bytes();
  ASSERT_GT(bytes.size(), 80u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 80), blocks[0].data);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 25), "   1V1.00RECORD  256SET-A");

  // The walk starts behind the 80-byte label. The mark at the end is a block of its own but adds
  // no bytes.
  std::vector<ParsedRecord> records = parse_visible_records(bytes, 80, max_length);
  // Stops the test on a different count, since the loop indexes expected by the position in
  // records.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].explicitly_formatted, expected[i].explicitly_formatted) << i;
    EXPECT_EQ(records[i].type, expected[i].type) << i;
    EXPECT_EQ(records[i].body, expected[i].body) << i;
  }
}

TEST(DlisFile, MarksAndHandMadeBlocksEndTheCurrentVisibleRecord) {
  DlisFile file({.max_visible_record_length = 1024});
  file.label()
      .eflr(kFileHeaderType, Bytes(4, 0))
      .mark()
      .block({0xDE, 0xAD})
      .eflr(kOriginType, Bytes(4, 0));
  std::vector<Block> blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 5u);
  // 4 + 16 = 20 of a possible 1024: the mark closed the visible record although there was room.
  EXPECT_EQ(blocks[1].data.size(), 20u);
  EXPECT_TRUE(blocks[2].mark);
  EXPECT_EQ(blocks[3].data, (Bytes{0xDE, 0xAD}));
  EXPECT_EQ(blocks[4].data.size(), 20u);
  // The label, the two visible records and the hand-made block count; the mark adds nothing.
  EXPECT_EQ(file.bytes().size(), 80u + 20 + 2 + 20);
}

TEST(DlisFile, V2UnitsNumberTheirVisibleRecordsAndFixrecFillsThem) {
  DlisFile file({.max_visible_record_length = 64, .version = 2, .fixrec = true});
  file.label(1, "SET").logical_file(3).iflr(0, counting(10)).label(2, "SET").iflr(0, counting(60));
  const std::vector<Block> blocks = file.blocks();
  // Label, record, label, then two visible records for the 60 bytes: each has 64 - 12 - 4 = 48
  // bytes for segments, 42 of them body, so the record is split into 42 and 18.
  ASSERT_EQ(blocks.size(), 5u);
  EXPECT_EQ(std::string(blocks[0].data.begin(), blocks[0].data.begin() + 15), "   1V2.00FIXREC");
  EXPECT_EQ(blocks[0].data.size(), 128u);
  // The first file's first section; after the second label its second.
  EXPECT_EQ(to_hex(Bytes(blocks[1].data.begin(), blocks[1].data.begin() + 12)),
            "00 00 00 40 FF 02 00 00 00 03 00 01");
  EXPECT_EQ(blocks[3].data[11], 2);
  // Every visible record has the fixed length; the last segment takes the
  // rest as padding (the 10-byte record's segment: 6 + 10 + 32).
  for (std::size_t b : {1u, 3u, 4u}) EXPECT_EQ(blocks[b].data.size(), 64u) << b;
  EXPECT_EQ(to_hex(Bytes(blocks[1].data.begin() + 12, blocks[1].data.begin() + 18)),
            "00 00 00 30 01 00");
  // The end of the segment and of the visible record: the pad count 32, then the trailing length
  // 64.
  EXPECT_EQ(to_hex(Bytes(blocks[1].data.end() - 8, blocks[1].data.end())),
            "00 00 00 20 00 00 00 40");
}

TEST(DlisFile, V2MovesTheLastBytesOfASegmentThatCouldNotBePaddedOn) {
  // 42 body bytes fit the first visible record; 40 would leave 2 bytes no
  // pad count takes in FIXREC, so 2 go on in a segment of the next one.
  DlisFile file({.max_visible_record_length = 64, .version = 2, .fixrec = true});
  file.iflr(0, counting(40));
  const std::vector<Block> blocks = file.blocks();
  ASSERT_EQ(blocks.size(), 2u);
  // The first segment keeps 38 bytes, and 6 + 38 + 4 pad bytes fill the 48 (0x30). Attribute 21 is
  // successor and padding.
  EXPECT_EQ(to_hex(Bytes(blocks[0].data.begin() + 12, blocks[0].data.begin() + 18)),
            "00 00 00 30 21 00");
  // Attribute 41 is predecessor and padding; 26 27 are the body bytes 38 and 39, so nothing is
  // lost or repeated at the split.
  EXPECT_EQ(to_hex(Bytes(blocks[1].data.begin() + 12, blocks[1].data.begin() + 20)),
            "00 00 00 30 41 00 26 27");
}

TEST(DlisFile, RefusesLayoutsItCannotKeep) {
  // 19 is one less than a 4-byte header and the smallest segment of 16 need; 70000 on the next
  // line is more than a two-byte length can hold.
  EXPECT_THROW(DlisFile({.max_visible_record_length = 19}), std::invalid_argument);
  EXPECT_THROW(DlisFile({.max_visible_record_length = 70000}), std::invalid_argument);
  EXPECT_THROW(DlisFile({.segment_align = 3}), std::invalid_argument);
  // Fixed-length records need version 2; the version is left at its default here.
  EXPECT_THROW(DlisFile({.fixrec = true}), std::invalid_argument);
  EXPECT_THROW(DlisFile({.max_visible_record_length = 63, .version = 2}), std::invalid_argument);
  EXPECT_THROW(DlisFile({.version = 3}), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport::dlis
