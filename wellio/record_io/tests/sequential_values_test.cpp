/*
 * Checks the routines that take typed values one after another from an LU's current record, or
 * append them to it, converting units on the way. The reading helpers build a record from hex
 * bytes, and appended returns the bytes that a row of writer calls produced. All of them leave the
 * outcome in the shared status, which holds only the result of the latest call. Reported errors
 * gather in signalled, so tests that count them or expect none clear it first.
 */
#include "wellio/record_io/sequential_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/number_text.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/test_units.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

using test::kDitto;
using test::signalled;
using testsupport::Bytes;
using testsupport::from_hex;

class SequentialValuesTest : public test::RecordTest {
 protected:
  int32_t lu_reading(const std::string& hex) { return reading(from_hex(hex)).lu; }
  int32_t integer(const std::string& hex, int32_t code, std::string_view stored,
                  std::string_view wanted) {
    int32_t value = -99;
    IGSDAT(lu_reading(hex), code, value, stored, wanted, status);
    return value;
  }
  std::string text(const std::string& hex, int32_t code, std::string_view stored,
                   std::string_view wanted, int32_t length = 12) {
    // Filled with # so that a part of the field the routine left unwritten would show in the
    // result.
    std::string result(static_cast<std::size_t>(length), '#');
    CGSDAT(lu_reading(hex), code, FixedText(result), stored, wanted, status);
    // Cuts the blank padding. For an all-blank field the search gives npos, and npos + 1 is 0, so
    // the whole text goes.
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
  }
  // The bytes a sequential writer puts into a new record of its LU.
  Bytes appended(const std::function<void(int32_t lu)>& put) {
    // The fixture hands over a descriptor, but the sequential writers take an LU number.
    return written([&](int32_t ld, int32_t) { put(lu_number_of(ld)); });
  }
  int32_t status = -1;
};

TEST_F(SequentialValuesTest, LisUnitsBadAndClosedLusAreRefused) {
  test::TestUnit lis = test::TestUnit::output(file("lis.lis"), test::Format::kLis);
  signalled.clear();
  int32_t value = 0;
  IGSDAT(lis.lu, 15, value, kDitto, kDitto, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  ASSERT_EQ(signalled.size(), 1u);
  EXPECT_EQ(signalled[0].routine, "IGSDAT");
  EXPECT_EQ(signalled[0].args, (std::vector<std::string>{"IGSDAT", "DLIS"}));
  // 40 is no LU number at all, while 5 is one that nobody opened. The second is reported under
  // SLULDP, not under IGSDAT.
  IGSDAT(40, 15, value, kDitto, kDitto, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  IGSDAT(5, 15, value, kDitto, kDitto, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  EXPECT_EQ(signalled.back().routine, "SLULDP");
}

TEST_F(SequentialValuesTest, TheDittoUnitReturnsTheStoredValue) {
  EXPECT_EQ(integer("00 00 00 0A", 14, "ft", kDitto), 10);
  EXPECT_EQ(status, 0);
  // Equal units need no conversion either, so the stored 10 comes back unchanged.
  EXPECT_EQ(integer("00 00 00 0A", 14, "m", "m"), 10);
}

TEST_F(SequentialValuesTest, UnitsAreConvertedAndRounded) {
  // 10 ft are 3.048 m.
  EXPECT_EQ(integer("00 00 00 0A", 14, "ft", "m"), 3);
  float real = 0;
  // The bytes 41 20 00 00 are 10.0 in single precision, and 40 24 followed by zeros is 10.0 in
  // double. Both keep the fraction that the integer above rounds away.
  RGSDAT(lu_reading("41 20 00 00"), 2, real, "ft", "m", status);
  EXPECT_FLOAT_EQ(real, 3.048f);
  double d = 0;
  DGSDAT(lu_reading("40 24 00 00 00 00 00 00"), 7, d, "ft", "m", status);
  EXPECT_DOUBLE_EQ(d, 3.048);
}

TEST_F(SequentialValuesTest, AReciprocalConversionIsMadeInFloatingPoint) {
  struct Case {
    std::string hex;
    int32_t expected;
  };
  // 1 / 2 used to be 0 (integer division); it rounds to 1 now.
  for (const Case& c : {Case{"00 00 00 01", 1}, Case{"00 00 00 04", 0}, Case{"00 00 00 02", 1},
                        Case{"FF FF FF FF", -1}}) {
    // From s to Hz the value is inverted: 4 gives 0.25 and rounds to 0, and FF FF FF FF is -1 and
    // stays -1. The status is not zero, yet the value is delivered.
    EXPECT_EQ(integer(c.hex, 14, "s", "Hz"), c.expected) << c.hex;
    EXPECT_EQ(status, unit_codes::kReciprocal);
  }
  float real = 0;
  RGSDAT(lu_reading("40 80 00 00"), 2, real, "s", "Hz", status);
  EXPECT_EQ(real, 0.25f);
  EXPECT_EQ(status, unit_codes::kReciprocal);
}

TEST_F(SequentialValuesTest, TextsAreConvertedThroughTheirNumber) {
  EXPECT_EQ(text("40 80 00 00", 2, "s", "   "), "4.");
  // 4.0 s become 0.25 Hz, with status 0 where the numeric routines return kReciprocal.
  EXPECT_EQ(text("40 80 00 00", 2, "s", "Hz"), "0.25");
  EXPECT_EQ(status, 0);
  // A stored integer stays one in the text: 10 ft give 3, not 3.048.
  EXPECT_EQ(text("00 00 00 0A", 14, "ft", "m"), "3");
  // A text that holds no number keeps its value.
  EXPECT_EQ(text("03 41 42 43", 20, "ft", "m"), "ABC");
  EXPECT_EQ(status, kStatusTextNotNumber);
}

TEST_F(SequentialValuesTest, LogicalsOnlyCompareUnits) {
  int32_t value = -1;
  LGSDAT(lu_reading("01"), 26, value, "m", "ft", status);
  // The value arrives although the units differ; the mismatch shows only in the status and the
  // report.
  EXPECT_EQ(value, 1);
  EXPECT_EQ(status, kStatusLogicalUnits);
  EXPECT_EQ(signalled.back().routine, "LGSDAT");
}

TEST_F(SequentialValuesTest, GetsdPassesOverTheWholeValue) {
  test::TestUnit& unit = reading(testsupport::text_bytes("ABCDEFGHIJK"));
  char text[4];
  // Ten characters are asked for and four fit. The position still moves by ten, so K is next;
  // moving by four would make the next read start at E.
  GETSD(unit.lu, 0, 10, FixedText(text), status);
  EXPECT_EQ(std::string(text, 4), "ABCD");
  EXPECT_EQ(status, kStatusCharacterTruncated);
  EXPECT_EQ(test::rest_of_record(unit.ld, unit.current()), testsupport::text_bytes("K"));
}

TEST_F(SequentialValuesTest, SkipvPassesOverEverySubfieldOfAnObjectName) {
  // Two OBNAMEs (ORIGIN, copy number, IDENT), then a USHORT.
  test::TestUnit& unit = reading(from_hex("81 00 02 03 41 42 43 05 00 01 5A 2A"));
  // The first name has a two-byte ORIGIN, 81 00, then copy 2 and a three-letter IDENT; the second
  // has the one-byte ORIGIN 05, copy 0 and one letter. Their lengths differ, so only walking
  // through the subfields leads to 2A, which is 42.
  SKIPV(unit.lu, 2, 23, status);
  EXPECT_EQ(status, 0);
  int32_t value = 0;
  IGSDAT(unit.lu, 15, value, kDitto, kDitto, status);
  EXPECT_EQ(value, 42);
}

TEST_F(SequentialValuesTest, PlstrdWritesTheLengthFieldOfItsCode) {
  // 200 is above 127, the most that one byte holds in this variable-length form, so two bytes are
  // written with the top bit set.
  EXPECT_EQ(appended([&](int32_t lu) { PLSTRD(lu, 20, 200, status); }), from_hex("80 C8"));
  EXPECT_EQ(appended([&](int32_t lu) { PLSTRD(lu, 19, 5, status); }), from_hex("05"));
  // Code 2 has no length field, so nothing is written and the 9 put after it is the first byte of
  // the record.
  EXPECT_EQ(appended([&](int32_t lu) {
              PLSTRD(lu, 2, 5, status);
              IPSDAT(lu, 15, 9, status);
            }),
            from_hex("09"));
  signalled.clear();
  appended([&](int32_t lu) { PLSTRD(lu, 23, 5, status); });
  EXPECT_EQ(status, kStatusCompoundLength);
  EXPECT_TRUE(signalled.empty());
  // A one-byte length field cannot announce 300 characters.
  EXPECT_EQ(appended([&](int32_t lu) {
              PLSTRD(lu, 19, 300, status);
              IPSDAT(lu, 15, 9, status);
            }),
            from_hex("09"));
}

TEST_F(SequentialValuesTest, RppspvWritesIeeeSpecialValues) {
  // All exponent bits set with a fraction that is not zero make a NaN; in the next check a zero
  // fraction and the sign bit make minus infinity.
  EXPECT_EQ(appended([&](int32_t lu) { RPPSPV(lu, 7, 2, status); }),
            from_hex("7F F0 00 00 00 00 00 01"));
  EXPECT_EQ(appended([&](int32_t lu) { RPPSPV(lu, 2, 1, status); }), from_hex("FF 80 00 00"));
  // An integer code has no such values, so only the 9 that follows reaches the record.
  EXPECT_EQ(appended([&](int32_t lu) {
              RPPSPV(lu, 14, 0, status);
              IPSDAT(lu, 15, 9, status);
            }),
            from_hex("09"));
}

TEST_F(SequentialValuesTest, TheWritersAppendOneValueEach) {
  // In order: 07; 2.5 rounded to the integer 3; 1.5 as 1 in the upper two bytes and one half, 80
  // 00, in the lower; AB with its trailing blanks dropped and its length in front; 5 stored as the
  // logical 01; and XY as bare characters without a length.
  EXPECT_EQ(appended([&](int32_t lu) {
              IPSDAT(lu, 15, 7, status);
              RPSDAT(lu, 14, 2.5f, status);
              DPSDAT(lu, 70, 1.5, status);
              CPSDAT(lu, 19, "AB  ", status);
              LPSDAT(lu, 26, 5, status);
              PUTSD(lu, 0, 2, "XY", status);
            }),
            from_hex("07 00 00 00 03 00 01 80 00 02 41 42 01 58 59"));
}

TEST_F(SequentialValuesTest, ALuWithoutACurrentRecordIsReported) {
  // The unit is open but no record has been started, so the LU passes and the lack of a record is
  // reported under the calling routine's name.
  test::TestUnit out = test::TestUnit::output(file("none.dlis"), test::Format::kDlis);
  signalled.clear();
  IPSDAT(out.lu, 15, 1, status);
  EXPECT_EQ(status, record_layer_codes::kRecordNotOpen);
  EXPECT_EQ(signalled.back().routine, "IPSDAT");
}

}  // namespace
}  // namespace wellio
