/*
 * Checks conversion between arrays of native values: which pairs of codes convert, what the
 * numbers, texts, dates and records become, and what a refusal leaves behind. Numeric and refused
 * cases run from tables through one helper, which marks the destination beforehand so that
 * untouched bytes can be recognized. The remaining tests call the converter directly, because they
 * convert in place or receive storage that they must release themselves. The last one checks how
 * many values of each side make up one step of a conversion.
 */
#include "framesrv/engine/e66_convert_native.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/tests/codec_test_support.h"

namespace framesrv {
namespace {

using test::Bytes;
using test::bytes_of;

// Keeps the answer, the message slot and the whole destination, so that a case can also check what
// was not written.
struct Conversion {
  int32_t result;
  uint32_t message;
  Bytes values;
};

// Converts into a destination of `out_bytes`, filled with 0xAA beforehand.
Conversion convert(const Bytes& source, int32_t a, int32_t b, uint32_t count, size_t out_bytes) {
  // The message starts at 1, a value that stays in place when the conversion succeeds.
  Conversion conversion{0, 1, Bytes(out_bytes, 0xAA)};
  conversion.result = e66_ConvertNative(nullptr, source.data(), conversion.values.data(), a, b, count,
                                     &conversion.message);
  return conversion;
}

TEST(ConvertNative, NumbersConvertByTheTargetsScalarType) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The size of expected also sets the size of the destination, so it must cover all that count
  // elements produce.
  struct Case {
    const char* what;
    int32_t a, b;
    uint32_t count;
    Bytes source, expected;
  };
  // Worked cases: 1.0e10 less 2 * 2^32 leaves 1410065408 in the low 32 bits, while 1.0e20, too
  // large for 64 bits, and NaN give 0. 300 is 256 + 44, so its low byte is 44. As STATUS, 256.0
  // has a low byte of 0 and gives 0, but -1 has 255 and gives 1. The count is in elements of the
  // paired side: two FSING1 take four SLONG.
  const Case cases[] = {
      {"ULONG 2^32-1 to FDOUBL exactly", ULONG, FDOUBL, 1, bytes_of<uint32_t>({4294967295u}),
       bytes_of<double>({4294967295.0})},
      {"SLONG -7 to ULONG", SLONG, ULONG, 1, bytes_of<int32_t>({-7}),
       bytes_of<uint32_t>({4294967289u})},
      {"FDOUBL to SLONG truncates and keeps the low 32 bits", FDOUBL, SLONG, 5,
       bytes_of<double>({2.9, -2.9, 1.0e10, 1.0e20, kNaN}),
       bytes_of<int32_t>({2, -2, static_cast<int32_t>(10000000000LL - 8589934592LL), 0, 0})},
      {"300 to SSHORT keeps the low byte", SLONG, SSHORT, 1, bytes_of<int32_t>({300}),
       bytes_of<int8_t>({44})},
      {"-1 to ULONG", SSHORT, ULONG, 1, bytes_of<int8_t>({-1}), bytes_of<uint32_t>({4294967295u})},
      {"FSINGL to STATUS: low byte, nonzero is 1", FSINGL, STATUS, 4,
       bytes_of<float>({0.25f, 256.0f, 3.0f, -1.0f}), bytes_of<uint8_t>({0, 0, 1, 1})},
      {"infinity to UNORM is 0", FDOUBL, UNORM, 1,
       bytes_of<double>({std::numeric_limits<double>::infinity()}), bytes_of<uint16_t>({0})},
      {"ULONG to FSINGL rounds as unsigned", ULONG, FSINGL, 1, bytes_of<uint32_t>({4294967295u}),
       bytes_of<float>({4294967296.0f})},
      {"FDOUBL past float32 becomes infinity", FDOUBL, FSINGL, 2,
       bytes_of<double>({1.0e39, -1.0e39}),
       bytes_of<float>(
           {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()})},
      {"SLONG to FSING1: 2 pairs read 4 integers", SLONG, FSING1, 2,
       bytes_of<int32_t>({1, 2, 3, 4}), bytes_of<float>({1, 2, 3, 4})},
      {"FSING1 to FDOUBL: 3 pairs write 6 doubles", FSING1, FDOUBL, 3,
       bytes_of<float>({1, 2, 3, 4, 5, 6}), bytes_of<double>({1, 2, 3, 4, 5, 6})},
      {"FSING1 to STATUS keeps each low byte", FSING1, STATUS, 1, bytes_of<float>({2, 0}),
       bytes_of<uint8_t>({2, 0})},
      {"FSINGL to FSING2: each element takes three values", FSINGL, FSING2, 1,
       bytes_of<float>({1, 2, 3}), bytes_of<float>({1, 2, 3})},
      {"SSHORT to FDOUB1 fills both members", SSHORT, FDOUB1, 1, bytes_of<int8_t>({-3, 4}),
       bytes_of<double>({-3, 4})},
      {"ULONG to ORIGIN is a copy", ULONG, ORIGIN, 2, bytes_of<uint32_t>({7, 4000000000u}),
       bytes_of<uint32_t>({7, 4000000000u})},
      {"STATUS to SSHORT is a copy", STATUS, SSHORT, 1, bytes_of<uint8_t>({1}),
       bytes_of<uint8_t>({1})},
      {"RNORM to IRNORM is a copy", RNORM, IRNORM, 1, bytes_of<int16_t>({-3, 4}),
       bytes_of<int16_t>({-3, 4})},
  };
  for (const Case& c : cases) {
    const Conversion conversion = convert(c.source, c.a, c.b, c.count, c.expected.size());
    EXPECT_EQ(conversion.result, 1) << c.what;
    EXPECT_EQ(conversion.message, 1u) << c.what << ": the slot is written only on failure";
    EXPECT_EQ(conversion.values, c.expected) << c.what;
  }
}

TEST(ConvertNative, RefusalsLeaveTheirMessage) {
  struct Case {
    const char* what;
    int32_t a, b;
    uint32_t message;
  };
  // In the last case both codes are bad and the input is the one reported, so it is checked first.
  const Case cases[] = {
      {"ORIGIN has no converter", ORIGIN, FDOUBL, E66::NoConversion},
      {"IDENT to ULONG", IDENT, ULONG, E66::NoConversion},
      {"FDOUBL to LOGICL", FDOUBL, LOGICL, E66::NoConversion},
      {"FSING2 to FSINGL", FSING2, FSINGL, E66::NoConversion},
      {"DTIME to SLONG", DTIME, SLONG, E66::NoConversion},
      {"records of two layouts", OBNAME, TIDENT, E66::NoConversion},
      {"NOREPCODE as input", NOREPCODE, SLONG, E66::InvalidInputRepcode},
      {"43 as input", 43, SLONG, E66::InvalidInputRepcode},
      {"43 as output", SLONG, 43, E66::InvalidOutputRepcode},
      {"both bad", -1, 43, E66::InvalidInputRepcode},
  };
  for (const Case& c : cases) {
    const Bytes source(64, 0);
    const Conversion conversion = convert(source, c.a, c.b, 1, 64);
    EXPECT_EQ(conversion.result, 0) << c.what;
    EXPECT_EQ(conversion.message, c.message) << c.what;
    // A refusal must come before the first write, and conversion_supported has to give the same
    // verdict without converting.
    EXPECT_EQ(conversion.values, Bytes(64, 0xAA)) << c.what;
    EXPECT_FALSE(conversion_supported(c.a, c.b)) << c.what;
  }
}

// Value i moves from byte i to bytes 8i to 8i + 7. Starting with value 0 would overwrite all four
// sources at once; starting with value 3, which goes to bytes 24 to 31, keeps the earlier ones
// intact.
TEST(ConvertNative, WideningInPlaceRunsFromTheLastValue) {
  // Sized and aligned for the wider type, four doubles, since the same memory holds both forms.
  alignas(8) uint8_t values[32] = {};
  const int8_t small[4] = {-1, 2, -3, 4};
  std::memcpy(values, small, sizeof small);
  uint32_t message = 1;
  ASSERT_EQ(e66_ConvertNative(nullptr, values, values, SSHORT, FDOUBL, 4, &message), 1);
  double wide[4];
  std::memcpy(wide, values, sizeof wide);
  EXPECT_EQ(std::vector<double>(wide, wide + 4), (std::vector<double>{-1, 2, -3, 4}));
  // Narrowing needs the opposite direction: value 3 would land on bytes 6 and 7, which still
  // belong to the double of value 0.
  ASSERT_EQ(e66_ConvertNative(nullptr, values, values, FDOUBL, SNORM, 4, &message), 1);
  int16_t narrow[4];
  std::memcpy(narrow, values, sizeof narrow);
  EXPECT_EQ(std::vector<int16_t>(narrow, narrow + 4), (std::vector<int16_t>{-1, 2, -3, 4}));
}

// An identifier ends at the first blank and is put in upper case, so "Two words" becomes "TWO",
// whereas units keep the text as it is. A null text stays null.
TEST(ConvertNative, TextsConvertToTextsByTheTargetsRule) {
  char* source[2] = {static_cast<char*>(e66_AllocValues(nullptr, ASCII, 1, 16)), nullptr};
  std::strcpy(source[0], "Two words");
  char* idents[2] = {};
  uint32_t message = 1;
  ASSERT_EQ(e66_ConvertNative(nullptr, source, idents, ASCII, IDENT, 2, &message), 1);
  EXPECT_STREQ(idents[0], "TWO");
  EXPECT_EQ(idents[1], nullptr);
  char* units[1] = {};
  ASSERT_EQ(e66_ConvertValues(nullptr, source, units, ASCII, UNITS, 1, &message), 1);
  EXPECT_STREQ(units[0], "Two words");
  // In place nothing changes: each slot already holds its own text.
  ASSERT_EQ(e66_ConvertNative(nullptr, source, source, ASCII, IDENT, 1, &message), 1);
  EXPECT_STREQ(source[0], "Two words");
  // Each converted text has storage of its own, so source, identifier and units are released
  // separately.
  e66_FreeValues(nullptr, source[0], ASCII, 0);
  free_ident_text(nullptr, &idents[0]);
  free_units_text(nullptr, &units[0]);
}

// Years count from 1900, so 98 is 1998 and 105 is 2005. The second field and the 999 milliseconds
// do not appear in the text, and a month outside 1 to 12 prints as question marks.
TEST(ConvertNative, DatesBecomeTexts) {
  const e66_DTIME dates[2] = {{98, 0, 1, 2, 2, 3, 55, 0}, {105, 2, 12, 31, 23, 59, 9, 999}};
  char* texts[2] = {};
  uint32_t message = 1;
  ASSERT_EQ(e66_ConvertNative(nullptr, dates, texts, DTIME, ASCII, 2, &message), 1);
  EXPECT_STREQ(texts[0], "Jan 02 02:03:55 1998");
  EXPECT_STREQ(texts[1], "Dec 31 23:59:09 2005");
  EXPECT_EQ(dtime_text({0, 0, 13, 1, 0, 0, 0, 0}), "??? 01 00:00:00 1900");
  free_ascii_text(nullptr, &texts[0]);
  free_ascii_text(nullptr, &texts[1]);
}

TEST(ConvertNative, RecordsThatOwnStorageAreCopiedDeeply) {
  auto* data = static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, 2));
  data[0] = 5;
  data[1] = 6;
  // The length of 3 is the lead byte 1 plus the two data bytes.
  const e66_BINARY source{3, 1, data};
  e66_BINARY copy{};
  uint32_t message = 1;
  ASSERT_EQ(e66_ConvertNative(nullptr, &source, &copy, BINARY, BINARY, 1, &message), 1);
  EXPECT_NE(copy.data, data) << "two arrays never own one block";
  EXPECT_EQ(copy.data[1], 6);
  // Both blocks are released, which is only possible because the copy has its own.
  free_binary(nullptr, &copy);
  e66_FreeValues(nullptr, data, NOREPCODE, 0);
}

// Units give the smallest step in which both sides hold the same number of scalars. One FSING1 has
// two members and so fills two FDOUBL, while two SLONG make one FSING1. Codes with equal
// multiplicity go one to one.
TEST(ConvertNative, UnitsTellHowManyValuesEachSideHolds) {
  struct Case {
    int32_t a, b;
    uint32_t source, target;
  };
  const Case cases[] = {
      {SLONG, FDOUBL, 1, 1},  {SLONG, FSING1, 2, 1}, {FSINGL, FSING2, 3, 1}, {FSING1, FDOUBL, 1, 2},
      {FSING1, CSINGL, 1, 1}, {ULONG, ORIGIN, 1, 1}, {IDENT, ASCII, 1, 1},   {FSING1, FSING1, 1, 1},
  };
  for (const Case& c : cases) {
    const ConversionUnits units = conversion_units(c.a, c.b);
    EXPECT_EQ(units.source, c.source) << c.a << " " << c.b;
    EXPECT_EQ(units.target, c.target) << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace framesrv
