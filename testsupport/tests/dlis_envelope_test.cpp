/*
 * Compares single segments and visible records byte for byte with worked layouts, first with
 * two-byte lengths and then in version 2 with four-byte lengths. A segment is header, body,
 * padding, checksum and trailing length, in that order, and finished segments are handed to the
 * visible-record builders, which put their own header in front. The options either switch these
 * parts on or force a value into one of them, which is how malformed input is made.
 */
#include "testsupport/dlis_envelope.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "testsupport/checksum.h"

namespace testsupport::dlis {
namespace {

const Bytes kFive{0x01, 0x02, 0x03, 0x04, 0x05};

TEST(Segment, ShortBodyIsPaddedToSixteenBytes) {
  // Header 4, data 5, six zero pad bytes and the pad count 7.
  EXPECT_EQ(to_hex(segment(kExplicitlyFormatted, 3, kFive)),
            "00 10 81 03 01 02 03 04 05 00 00 00 00 00 00 07");
}

TEST(Segment, FullBodyNeedsNoPadding) {
  // 4 + 12 is exactly the minimum of 16, so the attribute byte stays 00 and no pad count is
  // written.
  Bytes twelve(12, 0xAA);
  EXPECT_EQ(to_hex(segment(0, 0, twelve)), "00 10 00 00 AA AA AA AA AA AA AA AA AA AA AA AA");
}

TEST(Segment, PadsToTheAlignment) {
  Bytes seventeen(17, 0x11);
  // 4 + 17 = 21 is rounded up to an even 22 by default; with an alignment of 4 it becomes 24, and
  // the last byte holds the pad count 3.
  EXPECT_EQ(segment(0, 0, seventeen).size(), 22u);
  EXPECT_EQ(segment(0, 0, seventeen, {.align = 4}).size(), 24u);
  Bytes aligned = segment(0, 0, seventeen, {.align = 4});
  EXPECT_EQ(aligned[2], kPadding);
  EXPECT_EQ(aligned.back(), 3);
}

TEST(Segment, ChecksumFollowsThePaddingAndCoversEveryByteBeforeIt) {
  // 4 + 0 + 10 pad + 2 checksum = 16; the sum of 00 10 05 00, nine zeros and 0A
  // is 0x1548 (worked by hand).
  EXPECT_EQ(to_hex(segment(0, 0, {}, {.checksum = true})),
            "00 10 05 00 00 00 00 00 00 00 00 00 00 0A 15 48");
}

TEST(Segment, TrailingLengthRepeatsTheLength) {
  Bytes eight(8, 0x22);
  // 4 + 8 + 2 + 2 = 16, so no padding is added. The checksum covers the first 12 bytes only: the
  // trailing length comes after it and is not summed.
  Bytes s = segment(kExplicitlyFormatted, 5, eight, {.checksum = true, .trailing_length = true});
  EXPECT_EQ(to_hex(s), "00 10 86 05 22 22 22 22 22 22 22 22 " +
                           to_hex(Bytes{static_cast<uint8_t>(segment_checksum(s.data(), 12) >> 8),
                                        static_cast<uint8_t>(segment_checksum(s.data(), 12))}) +
                           " 00 10");
}

TEST(Segment, WritesForcedValuesForMalformedCases) {
  // Only the length field changes; the segment still has its 16 bytes, so the header claims far
  // more than is there.
  EXPECT_EQ(to_hex(segment(0, 0, kFive, {.length = 0x0200})),
            "02 00 01 00 01 02 03 04 05 00 00 00 00 00 00 07");
  // A forced pad of 0 also switches off the 16-byte minimum: 4 + 5 = 9.
  EXPECT_EQ(to_hex(segment(0, 0, kFive, {.pad = 0})), "00 09 00 00 01 02 03 04 05");
  // Given pad bytes are appended as they are and counted in the length, 4 + 5 + 2 = 11. Their last
  // byte claims 9 pad bytes where two were written.
  EXPECT_EQ(to_hex(segment(0, 0, kFive, {.pad_bytes = Bytes{0x00, 0x09}})),
            "00 0B 01 00 01 02 03 04 05 00 09");
  // The padding bit is set with no padding behind it, so a reader would take the body's last byte,
  // 05, for the pad count.
  EXPECT_EQ(to_hex(segment(0, 0, kFive, {.pad = 0, .attributes = 0x01})),
            "00 09 01 00 01 02 03 04 05");
  Bytes twelve(12, 0);
  // 4 + 12 + 2 + 2 = 20 gives the true length 0x14 in front, while the forced trailing length says
  // 0x30.
  EXPECT_EQ(to_hex(segment(0, 0, twelve,
                           {.checksum = true,
                            .trailing_length = true,
                            .checksum_value = 0xBEEF,
                            .trailing_length_value = 0x0030})),
            "00 14 06 00 00 00 00 00 00 00 00 00 00 00 00 00 BE EF 00 30");
}

TEST(VisibleRecord, HoldsItsSegmentsBehindAFourByteHeader) {
  Bytes first = segment(kExplicitlyFormatted, 3, kFive);
  Bytes second = segment(0, 0, Bytes(12, 0xAA));
  // 4 + 16 + 16 = 36, which is the 0x24 in the header.
  EXPECT_EQ(to_hex(visible_record({first, second})),
            "00 24 FF 01 "
            "00 10 81 03 01 02 03 04 05 00 00 00 00 00 00 07 "
            "00 10 00 00 AA AA AA AA AA AA AA AA AA AA AA AA");
}

TEST(VisibleRecord, WritesForcedHeaderValues) {
  EXPECT_EQ(to_hex(visible_record({}, {.length = 0x0100, .marker = 0x00, .version = 2})),
            "01 00 00 02");
}

TEST(SegmentV2, HasLongLengthsAndAFourBytePadCount) {
  // Header 6, data 5, padding to 16 (5 bytes, the count in the last four).
  EXPECT_EQ(to_hex(segment(kExplicitlyFormatted, 3, kFive, {.version = 2})),
            "00 00 00 10 81 03 01 02 03 04 05 00 00 00 00 05");
  // Padding of 1 to 3 bytes cannot hold its count: 1 becomes 5, 2 becomes 4.
  EXPECT_EQ(segment(0, 0, Bytes(11, 1), {.version = 2}).size(), 22u);
  // 6 + 8 = 14 is 2 short of 16; a pad of 2 cannot hold its count and becomes 4, so the segment
  // grows to 18.
  EXPECT_EQ(segment(0, 0, Bytes(8, 1), {.version = 2}).size(), 18u);
  // 6 + 6 = 12 needs exactly 4, just enough for the count, and stays at 16.
  EXPECT_EQ(segment(0, 0, Bytes(6, 1), {.version = 2}).size(), 16u);
  // Pad count, checksum over every byte before it, trailing length of four.
  const Bytes full = segment(0, 0, Bytes(10, 0xAA),
                             {.checksum = true, .trailing_length = true, .pad = 4, .version = 2});
  // The length 0x1A counts every part: 6 header, 10 body, 4 pad, 2 checksum and 4 trailing length
  // make 26. The checksum covers the first 20 of them.
  const Bytes covered = from_hex("00 00 00 1A 07 00 AA AA AA AA AA AA AA AA AA AA 00 00 00 04");
  Bytes expected = covered;
  put_be16(expected, segment_checksum(covered));
  put_be32(expected, 0x1A);
  EXPECT_EQ(full, expected);
  EXPECT_THROW(segment(0, 0, {}, {.pad = 3, .version = 2}), std::invalid_argument);
}

TEST(VisibleRecordV2, CarriesTheFileNumbersAndItsLengthAgain) {
  // 12 header bytes, 16 of content and the 4 of the repeated length make 32, or 0x20.
  EXPECT_EQ(to_hex(visible_record_v2({Bytes(16, 0xAA)},
                                     {.file_sequence_number = 7, .file_section_number = 2})),
            "00 00 00 20 FF 02 00 00 00 07 00 02 "
            "AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA AA 00 00 00 20");
  // The two lengths are forced separately, so they can disagree; the file sequence and section
  // numbers default to 1.
  EXPECT_EQ(to_hex(visible_record_v2({}, {.length = 1, .trailing_length = 2})),
            "00 00 00 01 FF 02 00 00 00 01 00 01 00 00 00 02");
}

}  // namespace
}  // namespace testsupport::dlis
