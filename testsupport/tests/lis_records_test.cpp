/*
 * Builds LIS records in two layers and compares their bytes. logical_record puts a type and an
 * attribute byte before the body; physical_record and split_logical_record wrap the result in a
 * length, attribute bits and an optional trailer. Options can force wrong values, so that
 * malformed files can be made on purpose.
 */
#include "testsupport/lis_records.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport::lis {
namespace {

TEST(LisRecords, LogicalRecordHasTypeAndAttributeBytes) {
  EXPECT_EQ(to_hex(logical_record(kFileHeaderType, text_bytes("AB"))), "80 00 41 42");
  EXPECT_EQ(to_hex(logical_record(kNormalDataType, {}, 1)), "00 01");
}

TEST(LisRecords, OddPhysicalRecordGetsAZeroByteOnlyWhenAsked) {
  Bytes logical = logical_record(kNormalDataType, {1, 2, 3, 4, 5});
  // The length counts the whole physical record: 4 + 2 + 5 = 11, or 12 with the pad byte.
  EXPECT_EQ(to_hex(physical_record(0, logical)), "00 0B 00 00 00 00 01 02 03 04 05");
  EXPECT_EQ(to_hex(physical_record(0, logical, {.pad_to_even = true})),
            "00 0C 00 00 00 00 01 02 03 04 05 00");
}

TEST(LisRecords, TrailerHoldsRecordNumberFileNumberAndChecksum) {
  // Checksum of 00 0E 16 00 80 00 41 42 00 07 00 01, worked by hand: 0xBACD.
  EXPECT_EQ(to_hex(physical_record(0, logical_record(kFileHeaderType, text_bytes("AB")),
                                   {.record_number = 7, .file_number = 1, .checksum = true})),
            "00 0E 16 00 80 00 41 42 00 07 00 01 BA CD");
}

TEST(LisRecords, WritesForcedValuesForMalformedCases) {
  Bytes logical = logical_record(kFileHeaderType, text_bytes("AB"));
  // A forced value changes its own field and nothing else: the length claims 256 for a record of 8
  // bytes, and below the attributes announce a record number that no trailer holds.
  EXPECT_EQ(to_hex(physical_record(0, logical, {.length = 0x0100})), "01 00 00 00 80 00 41 42");
  EXPECT_EQ(to_hex(physical_record(0, logical, {.attributes = 0x0200})),
            "00 08 02 00 80 00 41 42");
  EXPECT_EQ(to_hex(physical_record(0, logical, {.checksum = true, .checksum_value = 0x1234})),
            "00 0A 10 00 80 00 41 42 12 34");
}

TEST(LisRecords, SplitsALogicalRecordWithContinuationBits) {
  Bytes logical = logical_record(kNormalDataType, Bytes(18, 0x77));  // 20 bytes
  // Twelve bytes less a header of four leave eight, so 20 bytes become 8, 8 and 4. Bit 1 announces
  // a successor and bit 2 a predecessor; the middle piece has both, 03.
  std::vector<Bytes> pieces = split_logical_record(logical, {.max_physical_record_length = 12});
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(to_hex(pieces[0]), "00 0C 00 01 00 00 77 77 77 77 77 77");
  EXPECT_EQ(to_hex(pieces[1]), "00 0C 00 03 77 77 77 77 77 77 77 77");
  EXPECT_EQ(to_hex(pieces[2]), "00 08 00 02 77 77 77 77");
}

TEST(LisRecords, SplitNumbersEveryPhysicalRecord) {
  Bytes logical = logical_record(kNormalDataType, Bytes(10, 0x11));  // 12 bytes
  // The last argument is the number of the first piece: 41 is 0x29, and the next piece gets 0x2A.
  // The file number stays the same in both.
  std::vector<Bytes> pieces = split_logical_record(
      logical, {.max_physical_record_length = 16,
                .base_attributes = kAlwaysWritten,
                .record_numbers = true,
                .file_numbers = true,
                .file_number = 3},
      41);
  ASSERT_EQ(pieces.size(), 2u);  // 8 data bytes fit behind header and trailer
  EXPECT_EQ(to_hex(pieces[0]), "00 10 86 01 00 00 11 11 11 11 11 11 00 29 00 03");
  EXPECT_EQ(to_hex(pieces[1]), "00 0C 86 02 11 11 11 11 00 2A 00 03");
}

TEST(LisRecords, RefusesALayoutWithoutRoom) {
  // Both layouts leave a single byte for data, 5 - 4 and 7 - 4 - 2, which is too little.
  EXPECT_THROW(split_logical_record({0, 0}, {.max_physical_record_length = 5}),
               std::invalid_argument);
  EXPECT_THROW(split_logical_record({0, 0}, {.max_physical_record_length = 7, .checksums = true}),
               std::invalid_argument);
}

TEST(LisRecords, SoftwareEndOfFileIsFourFFBytes) {
  EXPECT_EQ(to_hex(software_end_of_file()), "FF FF FF FF");
}

}  // namespace
}  // namespace testsupport::lis
