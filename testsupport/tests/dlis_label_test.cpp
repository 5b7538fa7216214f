/*
 * Compares storage unit labels with complete literal texts, 80 bytes for version 1 and 128 for
 * version 2. Both builders fill fixed-width fields, with numbers right-aligned and text
 * left-aligned, so one wrong width would shift all that follows. For each version, one test takes
 * the defaults, one fills the fields with distinct values, and one gives values that are too long.
 */
#include "testsupport/dlis_label.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testsupport::dlis {
namespace {

TEST(StorageUnitLabel, IsEightyBytesOfFixedFields) {
  // The widths are 4 for the sequence number, 5 version, 6 structure, 5 maximum length and 60 set
  // identifier, 80 in all.
  const std::string expected =
      "   1V1.00RECORD 8192Default Storage Set"
      "                                         ";
  // Checks the literal itself first, so a miscounted run of blanks is not mistaken for an error in
  // the label.
  ASSERT_EQ(expected.size(), 80u);
  EXPECT_EQ(storage_unit_label(), text_bytes(expected));
}

TEST(StorageUnitLabel, PlacesEveryField) {
  const std::string expected =
      "  12V1.00RECORD16384SET-A"
      "                                                       ";
  ASSERT_EQ(expected.size(), 80u);
  EXPECT_EQ(storage_unit_label(12, "V1.00", "RECORD", 16384, "SET-A"), text_bytes(expected));
}

TEST(StorageUnitLabel, RefusesFieldsThatDoNotFit) {
  // Each value is one character too long for its field, such as five digits for a width of 4 or 61
  // characters for 60. It must be refused, since cutting it would change its meaning.
  EXPECT_THROW(storage_unit_label(12345), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.000"), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.00", "RECORD", 123456), std::invalid_argument);
  EXPECT_THROW(storage_unit_label(1, "V1.00", "RECORD", 8192, std::string(61, 'x')),
               std::invalid_argument);
}

TEST(StorageUnitLabelV2, IsAHundredAndTwentyEightBytesOfFixedFields) {
  // The widths are 4, 5, 6, 4 for the binding edition, 10 for the maximum length, 10 for the
  // producer code, 11 for the date, 12 for the free field, 6 blanks and 60 for the identifier, 128
  // in all. Fields without a default value stay blank.
  const std::string expected =
      "   1V2.00RECORDB1        8192          "
      "                       "
      "      Default Storage Set"
      "                                         ";
  ASSERT_EQ(expected.size(), 128u);
  EXPECT_EQ(storage_unit_label_v2(), text_bytes(expected));
}

TEST(StorageUnitLabelV2, PlacesEveryField) {
  const std::string expected =
      "  12V2.03FIXRECB12      65536       777"
      "12-Jan-2001TWELVE-CHARS"
      "      SET-B"
      "                                                       ";
  ASSERT_EQ(expected.size(), 128u);
  EXPECT_EQ(storage_unit_label_v2({.sequence_number = 12,
                                   .version = "V2.03",
                                   .structure = "FIXREC",
                                   .binding_edition = "B12",
                                   .max_record_length = 65536,
                                   .producer_code = 777,
                                   .creation_date = "12-Jan-2001",
                                   .twelve_character_field = "TWELVE-CHARS",
                                   .set_identifier = "SET-B"}),
            text_bytes(expected));
}

TEST(StorageUnitLabelV2, LeavesAbsentNumbersBlankAndRefusesFieldsThatDoNotFit) {
  // A maximum length of -1 means absent: the ten bytes at offset 19, after 4 + 5 + 6 + 4, are left
  // blank.
  const Bytes label = storage_unit_label_v2({.max_record_length = -1});
  EXPECT_EQ(std::string(label.begin() + 19, label.begin() + 29), std::string(10, ' '));
  EXPECT_THROW(storage_unit_label_v2({.binding_edition = "B1234"}), std::invalid_argument);
  // Eleven digits for a field of ten.
  EXPECT_THROW(storage_unit_label_v2({.max_record_length = 12345678901}), std::invalid_argument);
  EXPECT_THROW(storage_unit_label_v2({.creation_date = "12-Jan-20011"}), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport::dlis
