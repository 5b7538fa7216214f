// Inputs that end inside a record: DLIS, LIS and TIF files cut at a
// record's middle or in its header, beside whole files and files whose
// bytes are no records at all. And damaged inputs: what the readers pass
// over in files they otherwise read to their end.

#include "converters/shell/cut_short_input.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace {

using testsupport::Bytes;

// Two LIS physical records of 8 bytes each (a 4-byte header: length,
// attributes), each a data record (type 0) of two bytes.
Bytes lis_records() { return {0, 8, 0, 0, 0, 0, 'c', 'd', 0, 8, 0, 0, 0, 0, 'g', 'h'}; }

// LIS physical record attributes: the logical record goes on in the next
// physical record; it comes from the one before.
constexpr uint8_t kLisSuccessor = 0x01;
constexpr uint8_t kLisPredecessor = 0x02;

// One LIS physical record of 8 bytes with the given attributes (a data
// record when it starts one).
Bytes lis_record(uint8_t attributes) { return {0, 8, 0, attributes, 0, 0, 'c', 'd'}; }

// lis_record with `second` after its type, where a LIS writer puts 0.
Bytes lis_record_with_second_byte(uint8_t second, uint8_t attributes = 0) {
  Bytes bytes = lis_record(attributes);
  bytes[5] = second;
  return bytes;
}

Bytes joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

Bytes padded_with(Bytes bytes, std::size_t count, uint8_t fill) {
  bytes.insert(bytes.end(), count, fill);
  return bytes;
}

Bytes padded(Bytes bytes, std::size_t zeros) { return padded_with(std::move(bytes), zeros, 0); }

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

constexpr uint8_t kSuccessor = 0x20;

// The demo's storage-unit label and one visible record holding one
// segment of 16 bytes with the given attributes.
Bytes dlis_of_one_segment(uint8_t attributes) {
  const Bytes demo = testsupport::demo_dlis();
  Bytes bytes(demo.begin(), demo.begin() + 80);
  const Bytes record = {0, 20, 0xFF, 1, 0, 16, attributes, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
  bytes.insert(bytes.end(), record.begin(), record.end());
  return bytes;
}

namespace lis = testsupport::lis;

// A LIS storage set of one logical file: the reel and tape headers, the
// file header (its sub-level name `sub_level`), a data record and then as
// many of the file, tape and reel trailers as `trailers` asks (0 to 3).
lis::LisFile lis_set_unit(int trailers, const std::string& sub_level = "SUB") {
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001", .sub_level = sub_level}))
      .record(lis::kNormalDataType, testsupport::text_bytes("data"));
  const uint8_t ends[] = {lis::kFileTrailerType, lis::kTapeTrailerType, lis::kReelTrailerType};
  for (int k = 0; k < trailers; ++k) unit.record(ends[k], lis::reel_tape_body({.name = "END"}));
  return unit;
}

Bytes lis_set(int trailers, const std::string& sub_level = "SUB") { return lis_set_unit(trailers, sub_level).bytes(); }

// lis_set with `zeros` zero bytes after each physical record (a writer
// that pads its records to a size of its own).
Bytes lis_set_padded_between(int trailers, std::size_t zeros) {
  Bytes bytes;
  const lis::LisFile unit = lis_set_unit(trailers);
  for (const testsupport::Block& block : unit.blocks()) {
    bytes.insert(bytes.end(), block.data.begin(), block.data.end());
    bytes.insert(bytes.end(), zeros, 0);
  }
  return bytes;
}

// The bytes of a DLIS logical record's segment as they stand in no storage
// unit: its header (length 12, an explicitly formatted record of type 5
// whose attributes read as a LIS record going on) and a set component,
// then the start of a segment whose length runs past the end.
Bytes dlis_segment_without_visible_record() {
  return {0, 12, 0x81, 5, 0xF0, 3, 'S', 'E', 'T', 0, 0, 1, 0x41, 0x4D, 0x55, 0x21, 'x'};
}

// The reel and tape headers lis_set begins with, and no logical file.
lis::LisFile lis_headers_unit() {
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  return unit;
}

// Where the file header of lis_set begins: after the reel and tape headers.
int64_t lis_set_file_header_at() { return static_cast<int64_t>(lis_headers_unit().bytes().size()); }

// The reel and tape headers, then their trailers: a tape of no logical file.
lis::LisFile lis_empty_tape() {
  lis::LisFile unit = lis_headers_unit();
  unit.record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kReelTrailerType, lis::reel_tape_body({.name = "REEL01"}));
  return unit;
}

// A file's bytes and what the walk should find in them.
template <typename Found>
struct WalkCase {
  const char* name;
  Bytes bytes;
  std::optional<Found> expected;
};

using Case = WalkCase<converters::CutShortRecord>;

TEST(CutShortInput, AFileEndingInsideARecordAfterAWholeOneIsCutShort) {
  const Bytes dlis = testsupport::demo_dlis();
  // The demo's first visible record, after the 80-byte label.
  const int64_t first_record_end = 80 + ((dlis[80] << 8) | dlis[81]);
  const Bytes tif = testsupport::tif({testsupport::data_block(lis_records()), testsupport::data_block(lis_records())});
  const auto size = [](const Bytes& bytes) { return static_cast<int64_t>(bytes.size()); };
  // The first visible record's length byte 0x03 made 0x73: 29680 bytes.
  Bytes first_record_length_raised = dlis;
  first_record_length_raised[80] = 0x73;
  Bytes first_record_unmarked = dlis;
  first_record_unmarked[82] = 0;
  // The reel header's physical record, and the tape header's after it.
  const auto reel_header_size = static_cast<int64_t>(lis_headers_unit().blocks().front().data.size());
  const Bytes headers_in_tif = testsupport::tif(lis_headers_unit().blocks());
  const Case cases[] = {
      {"whole LIS", lis_records(), std::nullopt},
      {"LIS cut in its second record", cut(lis_records(), 14), converters::CutShortRecord{8, 16, 14}},
      {"LIS cut in its second header", cut(lis_records(), 10), converters::CutShortRecord{8, 12, 10}},
      // A first record whose whole header reads as a LIS file's is a LIS
      // file's record; with fewer bytes, or another byte after the type,
      // the bytes may be of another kind.
      {"LIS cut in its first record", cut(lis_records(), 6), converters::CutShortRecord{0, 8, 6}},
      {"LIS cut in its first record's logical-record header", cut(lis_records(), 5), std::nullopt},
      {"LIS-like first record cut, another byte after its type", cut(lis_record_with_second_byte('x'), 7),
       std::nullopt},
      // A DLIS attribute's bytes: a LIS header but for its odd length.
      {"DLIS fragment reading as a LIS record of an odd length", {0x49, 0x01, 0x40, 0x20, 0, 0, 0, 0, 0, 0},
       std::nullopt},
      {"whole DLIS", dlis, std::nullopt},
      {"DLIS cut after its first record", cut(dlis, first_record_end + 30),
       converters::CutShortRecord{first_record_end, 0, first_record_end + 30}},
      {"DLIS cut inside its label", cut(dlis, 37), converters::CutShortRecord{0, 80, 37}},
      // The label is a whole record before the first visible record.
      {"DLIS cut inside its first record", cut(dlis, 500), converters::CutShortRecord{80, first_record_end, 500}},
      {"DLIS whose first record's length runs past the end", first_record_length_raised,
       converters::CutShortRecord{80, 80 + 0x73F0, size(dlis)}},
      {"DLIS cut inside its first record, which lacks its mark", cut(first_record_unmarked, 500), std::nullopt},
      {"DLIS whose last record lacks its rest", dlis_of_one_segment(kSuccessor),
       converters::CutShortRecord{.record_start = 84, .file_size = 100, .rest_missing = true}},
      {"DLIS whose last record is whole", dlis_of_one_segment(0), std::nullopt},
      {"LIS whose last record says it goes on",
       joined(lis_record(0), lis_record(kLisSuccessor)),
       converters::CutShortRecord{.record_start = 8, .file_size = 16, .rest_missing = true}},
      {"LIS whose last record goes on from the one before", joined(lis_record(kLisSuccessor), lis_record(kLisPredecessor)),
       std::nullopt},
      {"LIS whose last record goes on, padded with zeros",
       padded(joined(lis_record(0), lis_record(kLisSuccessor)), 8),
       converters::CutShortRecord{.record_start = 8, .file_size = 24, .rest_missing = true}},
      {"LIS of one record that says it goes on", lis_record(kLisSuccessor),
       converters::CutShortRecord{.record_start = 0, .file_size = 8, .rest_missing = true}},
      {"LIS-like record that says it goes on, another byte after its type",
       lis_record_with_second_byte('x', kLisSuccessor), std::nullopt},
      {"DLIS visible records without a label",
       joined(lis_records(), {0, 12, 0xFF, 1, 0, 8, kSuccessor, 0, 'a', 'b', 'c', 'd'}), std::nullopt},
      {"whole TIF", tif, std::nullopt},
      {"TIF of LIS whose last record says it goes on",
       testsupport::tif({testsupport::data_block(lis_record(0)), testsupport::data_block(lis_record(kLisSuccessor))}),
       converters::CutShortRecord{.record_start = 32, .file_size = 64, .rest_missing = true}},
      {"TIF of one LIS record that says it goes on", testsupport::tif({testsupport::data_block(lis_record(kLisSuccessor))}),
       converters::CutShortRecord{.record_start = 12, .file_size = 44, .rest_missing = true}},
      {"TIF cut in its first record", cut(tif, 12 + 6), converters::CutShortRecord{0, 28, 18}},
      {"TIF cut in its first record's LIS header", cut(tif, 12 + 5), std::nullopt},
      {"TIF of DLIS cut in its label", cut(testsupport::tif({testsupport::data_block(dlis)}), 12 + 9),
       converters::CutShortRecord{0, 12 + size(dlis), 12 + 9}},
      {"TIF of LIS whose record goes on in the next",
       testsupport::tif({testsupport::data_block(lis_record(kLisSuccessor)),
                         testsupport::data_block(padded(lis_record(kLisPredecessor), 4))}),
       std::nullopt},
      {"TIF of DLIS visible records without a label",
       testsupport::tif({testsupport::data_block({0, 12, 0xFF, 1, 0, 8, kSuccessor, 0, 'a', 'b', 'c', 'd'})}),
       std::nullopt},
      {"TIF padded with zeros", padded(tif, 8), std::nullopt},
      {"TIF cut in its second record", cut(tif, 12 + 16 + 12 + 5), converters::CutShortRecord{28, 56, 45}},
      {"LIS set with its trailers", lis_set(3), std::nullopt},
      {"LIS set ending after its file trailer", lis_set(1), std::nullopt},
      {"LIS set ending before its file trailer", lis_set(0),
       converters::CutShortRecord{.record_start = lis_set_file_header_at(),
                                  .file_size = size(lis_set(0)),
                                  .trailer_missing = true}},
      {"LIS picture file without a trailer", lis_set(0, "PICT"), std::nullopt},
      {"LIS set ending before its file trailer, padded with zeros", padded(lis_set(0), 8),
       converters::CutShortRecord{.record_start = lis_set_file_header_at(),
                                  .file_size = size(lis_set(0)) + 8,
                                  .trailer_missing = true}},
      // The record left open is the data record (4 + 2 + 4 bytes), not
      // the logical file.
      {"LIS set whose last record says it goes on, before its file trailer",
       lis::with_last_record_going_on(lis_set(0)),
       converters::CutShortRecord{.record_start = size(lis_set(0)) - 10,
                                  .file_size = size(lis_set(0)),
                                  .rest_missing = true}},
      // A writer's zeros between the records, whole or without the end.
      {"LIS set padded with zeros between its records", lis_set_padded_between(3, 32), std::nullopt},
      {"LIS set padded with zeros between its records, ending before its file trailer",
       lis_set_padded_between(0, 32),
       converters::CutShortRecord{.record_start = lis_set_file_header_at() + 2 * 32,
                                  .file_size = size(lis_set_padded_between(0, 32)),
                                  .trailer_missing = true}},
      {"LIS set padded by four zeros, ending before its file trailer", lis_set_padded_between(0, 4),
       converters::CutShortRecord{.record_start = lis_set_file_header_at() + 2 * 4,
                                  .file_size = size(lis_set_padded_between(0, 4)),
                                  .trailer_missing = true}},
      // One to three zeros where a header would begin: padding, or a
      // header cut short; the logical file lacks its end either way.
      {"LIS set ending before its file trailer, then one zero", padded(lis_set(0), 1),
       converters::CutShortRecord{.record_start = lis_set_file_header_at(),
                                  .file_size = size(lis_set(0)) + 1,
                                  .trailer_missing = true}},
      {"LIS set ending before its file trailer, then three zeros", padded(lis_set(0), 3),
       converters::CutShortRecord{.record_start = lis_set_file_header_at(),
                                  .file_size = size(lis_set(0)) + 3,
                                  .trailer_missing = true}},
      {"LIS set with its trailers, then three zeros", padded(lis_set(3), 3), std::nullopt},
      // A reel or tape header with nothing after it: the tape lost its
      // logical files; one whose headers have their trailers holds none.
      {"LIS set ending after its tape header", lis_headers_unit().bytes(),
       converters::CutShortRecord{.record_start = reel_header_size,
                                  .file_size = lis_set_file_header_at(),
                                  .file_missing = true}},
      {"LIS set ending after its reel header", cut(lis_headers_unit().bytes(), reel_header_size),
       converters::CutShortRecord{.record_start = 0, .file_size = reel_header_size, .file_missing = true}},
      {"LIS tape of no logical file", lis_empty_tape().bytes(), std::nullopt},
      {"TIF of a LIS set ending after its tape header", headers_in_tif,
       converters::CutShortRecord{.record_start = 12 + reel_header_size + 12,
                                  .file_size = size(headers_in_tif),
                                  .file_missing = true}},
      // The second TIF header's type and pointer back to the first are
      // zeros: the file ends in them as in padding.
      {"TIF of a LIS set cut in its second TIF header's zeros", cut(headers_in_tif, 12 + reel_header_size + 8),
       converters::CutShortRecord{.record_start = 12, .file_size = 12 + reel_header_size + 8, .file_missing = true}},
      {"TIF of a LIS tape of no logical file", testsupport::tif(lis_empty_tape().blocks()),
       std::nullopt},
      {"TIF of a LIS set with its trailers", testsupport::tif(lis_set_unit(3).blocks()), std::nullopt},
      {"TIF of a LIS set ending before its file trailer", testsupport::tif(lis_set_unit(0).blocks()),
       converters::CutShortRecord{.record_start = lis_set_file_header_at() + 3 * 12,
                                  .file_size = size(testsupport::tif(lis_set_unit(0).blocks())),
                                  .trailer_missing = true}},
      {"DLIS segment without its visible record and label", dlis_segment_without_visible_record(), std::nullopt},
      {"text", testsupport::text_bytes("Some notes of the user's, no records at all.\n"), std::nullopt},
      {"empty", {}, std::nullopt},
  };
  testsupport::TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.write("input", c.bytes).string();
    const std::optional<converters::CutShortRecord> found = converters::FindCutShortRecord(path);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    if (!found) continue;
    EXPECT_EQ(found->record_start, c.expected->record_start) << c.name;
    EXPECT_EQ(found->file_size, c.expected->file_size) << c.name;
    EXPECT_EQ(found->rest_missing, c.expected->rest_missing) << c.name;
    EXPECT_EQ(found->trailer_missing, c.expected->trailer_missing) << c.name;
    EXPECT_EQ(found->file_missing, c.expected->file_missing) << c.name;
    if (!found->rest_missing && !found->trailer_missing && !found->file_missing) {
      EXPECT_GT(found->record_end, found->file_size) << c.name;
    }
    if (c.expected->record_end != 0) {
      EXPECT_EQ(found->record_end, c.expected->record_end) << c.name;
    }
  }
  EXPECT_EQ(size(dlis) > first_record_end + 30, true);
}

TEST(CutShortInput, ThePlaceOfTheRecordSaysWhereItEndsOrThatItsRestIsMissing) {
  EXPECT_EQ(converters::CutShortPlace(converters::CutShortRecord{8, 16, 14}),
            "it ends at byte 14, inside a record from byte 8 to 16");
  EXPECT_EQ(converters::CutShortPlace(
                converters::CutShortRecord{.record_start = 84, .file_size = 100, .rest_missing = true}),
            "it ends at byte 100, inside a record from byte 84 whose rest is missing");
  EXPECT_EQ(converters::CutShortPlace(
                converters::CutShortRecord{.record_start = 264, .file_size = 480, .trailer_missing = true}),
            "it ends at byte 480 without the trailer of its last logical file, which begins at byte 264");
  EXPECT_EQ(converters::CutShortPlace(
                converters::CutShortRecord{.record_start = 136, .file_size = 272, .file_missing = true}),
            "it ends at byte 272 with no logical file after the reel or tape header at byte 136");
}

// The demo with `count` bytes of `fill` after the segments of its second
// visible record (from byte 1088, 200 bytes), whose length takes them in.
Bytes demo_with_bytes_after_segments(std::size_t count, uint8_t fill) {
  Bytes unit = testsupport::demo_dlis();
  unit.insert(unit.begin() + 1288, count, fill);
  unit[1089] = static_cast<uint8_t>(200 + count);
  return unit;
}

// The demo with the attribute bits `bits` added to the segments at these
// offsets (the first frame data record's segment is at 724, the first
// explicitly formatted record's after the file header at 208; the first
// visible record runs from byte 80 to 1088).
Bytes demo_with_attributes(const std::vector<std::size_t>& segments, uint8_t bits) {
  Bytes unit = testsupport::demo_dlis();
  for (const std::size_t at : segments) unit[at + 2] |= bits;
  return unit;
}

// The demo with the length of the segment at `at` replaced.
Bytes demo_with_segment_length(std::size_t at, uint16_t length) {
  Bytes unit = testsupport::demo_dlis();
  unit[at] = static_cast<uint8_t>(length >> 8);
  unit[at + 1] = static_cast<uint8_t>(length);
  return unit;
}

// The demo with the header byte at `offset` of its visible record from
// byte 1088 (2: the mark, 3: the version) replaced.
Bytes demo_with_record_header_byte(std::size_t offset, uint8_t byte) {
  Bytes unit = testsupport::demo_dlis();
  unit[1088 + offset] = byte;
  return unit;
}

// A storage unit of the second major version: its label of 128 bytes and
// one visible record (a header of 12 bytes, the length again in its last 4)
// of one segment of 16 bytes (a header of 6), with `after` bytes of `fill`
// behind the segment.
Bytes dlis_v2_unit(std::size_t after, uint8_t fill) {
  Bytes unit(128, ' ');
  const std::string version = "V2.00";
  std::copy(version.begin(), version.end(), unit.begin() + 4);
  const auto length = static_cast<uint8_t>(12 + 16 + after + 4);
  const Bytes header = {0, 0, 0, length, 0xFF, 2, 0, 0, 0, 1, 0, 1};
  const Bytes segment = {0, 0, 0, 16, 0x80, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
  unit = joined(joined(unit, header), segment);
  unit.insert(unit.end(), after, fill);
  return joined(unit, {0, 0, 0, length});
}

// The demo's label and its first two visible records (from bytes 80 and
// 1088), a TIF record each, the last one with `behind` after it. The TIF
// records start at bytes 0, 92 and 1112.
Bytes demo_in_tif(const Bytes& behind) {
  const Bytes demo = testsupport::demo_dlis();
  return testsupport::tif({testsupport::data_block(Bytes(demo.begin(), demo.begin() + 80)),
                           testsupport::data_block(Bytes(demo.begin() + 80, demo.begin() + 1088)),
                           testsupport::data_block(joined(Bytes(demo.begin() + 1088, demo.begin() + 1288), behind))});
}

using DamageCase = WalkCase<converters::DamagedPlace>;

TEST(DamagedInput, WhatTheReadersPassOverIsFoundWhereItBegins) {
  using Kind = converters::DamagedPlace::Kind;
  constexpr uint8_t kEncrypted = 0x10;
  const Bytes demo = testsupport::demo_dlis();
  ASSERT_EQ(demo[724 + 3], 0);     // a frame data record
  ASSERT_EQ(demo[208 + 2] & 0x80, 0x80);  // an explicitly formatted record
  const DamageCase cases[] = {
      {"whole DLIS", demo, std::nullopt},
      // One to three bytes cannot hold a segment's header: slack.
      {"DLIS, one byte after the segments", demo_with_bytes_after_segments(1, 0), std::nullopt},
      {"DLIS, three bytes after the segments", demo_with_bytes_after_segments(3, 0x41), std::nullopt},
      {"DLIS, four zeros after the segments", demo_with_bytes_after_segments(4, 0),
       converters::DamagedPlace{.kind = Kind::no_segment, .start = 1288, .count = 4, .record_start = 1088}},
      {"DLIS, five bytes after the segments", demo_with_bytes_after_segments(5, 0x41),
       converters::DamagedPlace{.kind = Kind::no_segment, .start = 1288, .count = 5, .record_start = 1088}},
      {"DLIS segment shorter than a segment can be", demo_with_segment_length(724, 12),
       converters::DamagedPlace{.kind = Kind::no_segment, .start = 724, .count = 1088 - 724,
                                .record_start = 80}},
      {"DLIS segment running past its visible record", demo_with_segment_length(724, 2000),
       converters::DamagedPlace{.kind = Kind::no_segment, .start = 724, .count = 1088 - 724,
                                .record_start = 80}},
      {"DLIS, one frame data record encrypted", demo_with_attributes({724}, kEncrypted),
       converters::DamagedPlace{.kind = Kind::encrypted_frames, .start = 724, .count = 1}},
      {"DLIS, a set encrypted", demo_with_attributes({208}, kEncrypted), std::nullopt},
      {"LIS set whole", lis_set(3), std::nullopt},
      {"LIS set, zeros after its last record", padded(lis_set(3), 8), std::nullopt},
      {"LIS set, four zeros between its records", lis_set_padded_between(3, 4),
       converters::DamagedPlace{.kind = Kind::zeros_between_records, .start = static_cast<int64_t>(lis_set_unit(3).blocks()[0].data.size())}},
      {"LIS set, three zeros between its records", lis_set_padded_between(3, 3),
       converters::DamagedPlace{.kind = Kind::zeros_between_records, .start = static_cast<int64_t>(lis_set_unit(3).blocks()[0].data.size())}},
      {"TIF of LIS records padded inside their TIF records",
       testsupport::tif({testsupport::data_block(padded(lis_record(0), 8)), testsupport::data_block(lis_record(0))}),
       std::nullopt},
      {"TIF of LIS records filled with blanks inside their TIF records",
       testsupport::tif({testsupport::data_block(padded_with(lis_record(0), 8, ' ')), testsupport::data_block(lis_record(0))}),
       std::nullopt},
      {"TIF of LIS records filled with \"XX\" inside their TIF records",
       testsupport::tif({testsupport::data_block(padded_with(lis_record(0), 2, 'X')),
                         testsupport::data_block(padded_with(lis_record(0), 2, 'X'))}),
       std::nullopt},
      // Too few for a physical record's header: a record rounded up.
      {"TIF of a LIS record with three bytes behind it",
       testsupport::tif({testsupport::data_block(joined(lis_record(0), {' ', 'X', 'y'})),
                         testsupport::data_block(lis_record(0))}),
       std::nullopt},
      // The next TIF record names another as the one before it: the bytes
      // up to it may not be this record's.
      {"TIF of a LIS record filled with blanks, the next TIF record not chained to it",
       [] {
         Bytes bytes = testsupport::tif(
             {testsupport::data_block(padded_with(lis_record(0), 8, ' ')), testsupport::data_block(lis_record(0))});
         bytes[28 + 4] = 0x40;
         return bytes;
       }(),
       converters::DamagedPlace{.kind = Kind::no_record_in_tif, .start = 20, .count = 8, .record_start = 0}},
      // The readers take one physical record from a TIF record.
      {"TIF of a LIS record with bytes behind it",
       testsupport::tif({testsupport::data_block(joined(lis_record(0), {'j', 'u', 'n', 'k'})),
                         testsupport::data_block(lis_record(0))}),
       converters::DamagedPlace{.kind = Kind::no_record_in_tif, .start = 20, .count = 4, .record_start = 0}},
      {"TIF record of bytes that are no LIS record",
       testsupport::tif({testsupport::data_block(lis_record(0)),
                         testsupport::data_block({0, 40, 0, 0, 0, 0, 'x'})}),
       converters::DamagedPlace{.kind = Kind::no_record_in_tif, .start = 32, .count = 7, .record_start = 20}},
      {"TIF of DLIS visible records", demo_in_tif({}), std::nullopt},
      {"TIF of DLIS visible records padded inside their TIF records", demo_in_tif(Bytes(8, 0)), std::nullopt},
      {"TIF of a DLIS visible record with bytes behind it", demo_in_tif({'j', 'u', 'n', 'k', '!'}),
       converters::DamagedPlace{.kind = Kind::no_record_in_tif, .start = 1324, .count = 5, .record_start = 1112}},
      {"TIF record of bytes that are no DLIS visible record",
       testsupport::tif({testsupport::data_block(Bytes(demo.begin(), demo.begin() + 80)),
                         testsupport::data_block(Bytes(demo.begin() + 80, demo.begin() + 1000))}),
       converters::DamagedPlace{.kind = Kind::no_record_in_tif, .start = 104, .count = 920, .record_start = 92}},
      {"DLIS visible record without its mark", demo_with_record_header_byte(2, 0),
       converters::DamagedPlace{.kind = Kind::unmarked_record, .start = 1088, .count = 1, .record_start = 1088}},
      {"DLIS visible record of another version", demo_with_record_header_byte(3, 2),
       converters::DamagedPlace{.kind = Kind::unmarked_record, .start = 1088, .count = 1, .record_start = 1088}},
      {"V2 DLIS whole", dlis_v2_unit(0, 0), std::nullopt},
      // Eight bytes behind the last segment are too few for the reader to
      // look for a segment in.
      {"V2 DLIS, eight bytes after the segments", dlis_v2_unit(8, 0x41), std::nullopt},
      {"V2 DLIS, nine bytes after the segments", dlis_v2_unit(9, 0x41),
       converters::DamagedPlace{.kind = Kind::no_segment, .start = 156, .count = 9, .record_start = 128}},
      {"V2 DLIS visible record of the first version", [] {
         Bytes unit = dlis_v2_unit(0, 0);
         unit[128 + 5] = 1;
         return unit;
       }(),
       converters::DamagedPlace{.kind = Kind::unmarked_record, .start = 128, .count = 2, .record_start = 128}},
  };
  testsupport::TempFolder folder;
  for (const DamageCase& c : cases) {
    const std::string path = folder.write("input", c.bytes).string();
    const converters::InputWalk walk = converters::WalkInput(path);
    EXPECT_FALSE(walk.cut.has_value()) << c.name;
    ASSERT_EQ(walk.damage.has_value(), c.expected.has_value()) << c.name;
    if (!walk.damage) continue;
    EXPECT_EQ(walk.damage->kind, c.expected->kind) << c.name;
    EXPECT_EQ(walk.damage->start, c.expected->start) << c.name;
    EXPECT_EQ(walk.damage->count, c.expected->count) << c.name;
    EXPECT_EQ(walk.damage->record_start, c.expected->record_start) << c.name;
  }
}

// lis_set with the type of its record from byte `at` replaced by `type`.
Bytes lis_set_with_type(int trailers, std::size_t at, uint8_t type, const std::string& sub_level = "SUB") {
  Bytes bytes = lis_set(trailers, sub_level);
  bytes[at + 4] = type;
  return bytes;
}

// A data record the reader meets with no logical file open: it makes a
// file header up for it, and has no data format specification to read it
// by. Such a record inside a logical file (a picture file's too) is none.
TEST(DamagedInput, ALisDataRecordOutsideAnyLogicalFileIsFound) {
  const lis::LisFile whole = lis_set_unit(3);
  const std::vector<testsupport::Block>& blocks = whole.blocks();
  ASSERT_EQ(blocks.size(), 7U);
  std::vector<int64_t> starts;
  int64_t at = 0;
  for (const testsupport::Block& block : blocks) {
    starts.push_back(at);
    at += static_cast<int64_t>(block.data.size());
  }
  // The set's records: reel, tape and file headers, data, file, tape and
  // reel trailers.
  const auto start = [&](std::size_t record) { return static_cast<std::size_t>(starts[record]); };
  lis::LisFile data_after_trailer = lis_set_unit(1);
  data_after_trailer.record(lis::kNormalDataType, testsupport::text_bytes("more"));
  lis::LisFile data_after_tape_header = lis_set_unit(1);
  data_after_tape_header.record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE02"}))
      .record(lis::kNormalDataType, testsupport::text_bytes("more"))
      .record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE02"}));
  const WalkCase<int64_t> cases[] = {
      {"LIS set whole", lis_set(3), std::nullopt},
      {"LIS picture file", lis_set(3, "PICT"), std::nullopt},
      {"reel header's type made 0", lis_set_with_type(3, start(0), 0), 0},
      {"tape header's type made 0", lis_set_with_type(3, start(1), 0), starts[1]},
      {"file header's type made 0", lis_set_with_type(3, start(2), 0), starts[2]},
      {"data after the file trailer", data_after_trailer.bytes(), starts[5]},
      {"data after a second tape header", data_after_tape_header.bytes(),
       starts[5] + static_cast<int64_t>(data_after_tape_header.blocks()[5].data.size())},
      {"data records alone", lis_records(), 0},
      {"TIF of a LIS set whole", testsupport::tif(blocks), std::nullopt},
      {"TIF of a LIS set whose reel header's type is 0",
       [&] {
         Bytes bytes = testsupport::tif(blocks);
         bytes[12 + 4] = 0;
         return bytes;
       }(),
       12},
  };
  testsupport::TempFolder folder;
  for (const WalkCase<int64_t>& c : cases) {
    const std::string path = folder.write("input", c.bytes).string();
    const converters::InputWalk walk = converters::WalkInput(path);
    EXPECT_FALSE(walk.cut.has_value()) << c.name;
    EXPECT_FALSE(walk.damage.has_value()) << c.name;
    EXPECT_EQ(walk.data_outside_file, c.expected) << c.name;
  }
}

TEST(DamagedInput, ThePlaceSaysWhatWasPassedOverAndWhere) {
  using Kind = converters::DamagedPlace::Kind;
  EXPECT_EQ(converters::DamagedPlaceText({.kind = Kind::no_segment, .start = 1288, .count = 5, .record_start = 1088}),
            "the 5 bytes from byte 1288, inside the visible record from byte 1088, are no segment");
  EXPECT_EQ(converters::DamagedPlaceText({.kind = Kind::zeros_between_records, .start = 132}),
            "the zeros from byte 132 stand between two records, where a record's header belongs");
  EXPECT_EQ(converters::DamagedPlaceText({.kind = Kind::encrypted_frames, .start = 724, .count = 40}),
            "40 of its frame data records, the first at byte 724, are encrypted and cannot be read");
  EXPECT_EQ(converters::DamagedPlaceText({.kind = Kind::unmarked_record, .start = 1088, .count = 1, .record_start = 1088}),
            "the header of the visible record from byte 1088 does not hold the mark 0xFF and the version 1");
  EXPECT_EQ(converters::DamagedPlaceText({.kind = Kind::no_record_in_tif, .start = 1324, .count = 5, .record_start = 1112}),
            "the 5 bytes from byte 1324, inside the TIF record from byte 1112, are no whole record");
}

TEST(FirstDlisRecord, IsReadFromTheHeadersAfterAPlainUnitsLabel) {
  const Bytes demo = testsupport::demo_dlis();
  const Bytes label(demo.begin(), demo.begin() + 80);
  constexpr uint8_t kExplicit = 0x80;
  constexpr uint8_t kPredecessor = 0x40;
  using First = converters::FirstDlisRecord;
  const WalkCase<First> cases[] = {
      {"the demo: a FILE-HEADER first", demo, First{.major_version = 1, .file_header = true}},
      {"a FILE-HEADER's lone segment", dlis_of_one_segment(kExplicit), First{.file_header = true}},
      {"a segment that continues a FILE-HEADER", dlis_of_one_segment(kExplicit | kPredecessor), First{}},
      {"an indirectly formatted record of type 0", dlis_of_one_segment(0), First{}},
      {"the label alone", label, First{.label_alone = true}},
      {"the label and zeros", padded(label, 100), First{.label_alone = true}},
      {"the label and too few bytes to tell", joined(label, {0, 20, 0xFF}), std::nullopt},
      {"a label cut short", cut(label, 60), std::nullopt},
      {"a unit of the second version", dlis_v2_unit(0, 0), First{.major_version = 2, .file_header = true}},
      {"the demo inside TIF", demo_in_tif({}), std::nullopt},
      {"a LIS file", lis_set(3), std::nullopt},
  };
  testsupport::TempFolder folder;
  for (const WalkCase<First>& c : cases) {
    const std::string path = folder.write("input", c.bytes).string();
    const std::optional<First> walked = converters::WalkInput(path).first_record;
    const std::optional<First> found = converters::FindFirstDlisRecord(path);
    for (const std::optional<First>& first : {walked, found}) {
      ASSERT_EQ(first.has_value(), c.expected.has_value()) << c.name;
      if (!first) continue;
      EXPECT_EQ(first->major_version, c.expected->major_version) << c.name;
      EXPECT_EQ(first->label_alone, c.expected->label_alone) << c.name;
      EXPECT_EQ(first->file_header, c.expected->file_header) << c.name;
    }
  }
  EXPECT_FALSE(converters::FindFirstDlisRecord((folder.path() / "absent").string()).has_value());
}

}  // namespace
