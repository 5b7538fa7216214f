// Values written class by class: long texts, dates and times with their
// shared zone and month byte, special floats, gauge-pressure units of a LIS
// set converted into the standard unit.

#include "wellio/readwrite/value_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/template_values.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// Each test builds a set in the store, sets its values, has WRTSET write it to the fixture's DLIS
// unit and compares the record body byte for byte with one assembled independently by the
// testsupport encoders. The fixture supplies the open output unit and the logical file with its
// origin. Writing closes that unit so it can be read back, so a test fills its set completely
// first and writes once. Signals raised on the way are checked only after the write.
class ValueWriterTest : public test::OutputFileTest {
 protected:
  // The set written alone; the body of its record.
  Bytes written(int32_t set) {
    int32_t status = -1;
    WRTSET(set, out, status);
    // Severities up to 2 are let through instead of demanding status 0, because some tests write
    // values that are replaced and signalled.
    EXPECT_LE(severity_of(status), 2) << status;
    const std::vector<test::WrittenRecord> all = records();
    // WRTSET alone must give exactly one record: the file's FILE-HEADER and ORIGIN sit in the
    // store but are not written here.
    EXPECT_EQ(all.size(), 1u);
    // EXPECT_EQ does not stop the test, so an empty list has to be caught before back() is called
    // on it.
    return all.empty() ? Bytes{} : all.back().body;
  }

  // The expected set "P" of type PARAMETER with a one-attribute template that has no value; the
  // caller appends the object and its value.
  dlis::Eflr set_of(std::string_view label, uint8_t code, uint32_t count = 1,
                    std::optional<std::string> units = std::nullopt) {
    dlis::Eflr body;
    body.set("PARAMETER", "P")
        .attribute({.label = std::string(label),
                    .count = count,
                    .representation_code = code,
                    .units = units});
    return body;
  }
  // Copy number 0 matches the default of new_object, and the origin is the one the fixture's file
  // was given.
  rp66::ObName object_name(std::string_view identifier) const {
    return {static_cast<uint32_t>(origin), 0, std::string(identifier)};
  }
};

TEST_F(ValueWriterTest, LongTextIsItsUvariLengthAndItsCharacters) {
  std::string text;
  // The letters cycle with period 26, so a piece lost or repeated at a 255-character boundary
  // shifts them: 255 % 26 is 21, not 0.
  for (int k = 0; k < 300; ++k) text += static_cast<char>('A' + k % 26);
  const int32_t set = new_set(file, "PARAMETER", "P", {{"T", 20, 1}});
  const int32_t object = new_object(set, origin, "O");
  int32_t status = -1;
  SETCFVL(object, text, 300, "T", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  dlis::Eflr expected = set_of("T", rp66::ASCII);
  expected.object(object_name("O")).attribute({.value = rp66::encode(rp66::ASCII, {text})});
  const Bytes body = written(set);
  EXPECT_EQ(testsupport::to_hex(body), testsupport::to_hex(expected.bytes()));
  // 300 as UVARI: 0x81 0x2C.
  const Bytes length = {0x81, 0x2C};
  // This checks the length bytes without relying on the encoder. 300 is 0x012C, too large for the
  // one-byte form that ends at 127; the two-byte form sets the top bit, giving 0x812C.
  EXPECT_NE(std::search(body.begin(), body.end(), length.begin(), length.end()), body.end());
}

TEST_F(ValueWriterTest, TextsOfOneByteLengthFieldsStayReadable) {
  // An IDENT cannot be longer than 255 characters; a UNITS value of 300 is
  // cut to 255 and reported, the record keeping its layout. An empty text
  // that is not null is one blank: no characters read back as null.
  const int32_t set = new_set(file, "PARAMETER", "P", {{"U", 27, 1}, {"E", 20, 1}});
  const int32_t object = new_object(set, origin, "O");
  const std::string long_units(300, 'u');
  int32_t status = -1;
  SETCFVL(object, long_units, 300, "U", 0, 1, "\"", status);
  SETCFVL(object, "", 0, "E", 0, 1, "\"", status);
  dlis::Eflr expected;
  expected.set("PARAMETER", "P")
      .attribute({.label = "U", .count = 1, .representation_code = rp66::UNITS})
      .attribute({.label = "E", .count = 1, .representation_code = rp66::ASCII})
      .object(object_name("O"))
      .attribute({.value = rp66::encode(rp66::UNITS, {long_units.substr(0, 255)})})
      .attribute({.value = rp66::encode(rp66::ASCII, {" "})});
  EXPECT_EQ(testsupport::to_hex(written(set)), testsupport::to_hex(expected.bytes()));
  // One signal in all: the cut of U is reported, the blank written for E is not.
  EXPECT_EQ(test::signals(kStatusValueReplaced).size(), 1u);
}

TEST_F(ValueWriterTest, DateAndTimeShareTheZoneAndMonthByte) {
  const int32_t set = new_set(file, "PARAMETER", "P", {{"D", 21, 2}});
  const int32_t object = new_object(set, origin, "O");
  const int32_t first[] = {97, 1, 6, 5, 13, 4, 7, 250};
  const int32_t second[] = {100, 2, 13, 0, 23, 59, 59, 999};
  int32_t status = -1;
  // Subfields count from 1 in the order year since 1900, zone, month, day, hour, minute, second,
  // millisecond; the last number before the quote picks the element.
  for (int32_t s = 1; s <= 8; ++s) {
    SETIVL(object, first[s - 1], "D", s, 1, "\"", status);
    SETIVL(object, second[s - 1], "D", s, 2, "\"", status);
  }
  ASSERT_EQ(status, 0);
  const Bytes body = written(set);
  // Month 13 is written as 1, reported with "Month"; day 0 passes.
  dlis::Eflr expected = set_of("D", rp66::DTIME, 2);
  expected.object(object_name("O"))
      .attribute(
          {.value = rp66::encode(rp66::DTIME, {rp66::DateTime{1997, 1, 6, 5, 13, 4, 7, 250},
                                               rp66::DateTime{2000, 2, 1, 0, 23, 59, 59, 999}})});
  EXPECT_EQ(testsupport::to_hex(body), testsupport::to_hex(expected.bytes()));
  // The zone takes the high four bits and the month the low four: 1 * 16 + 6 = 0x16. Month 13
  // would also fit in four bits, so only a range check can catch it.
  const Bytes zone_and_month = {0x61, 0x16};  // year 97, then zone 1 with month 6
  EXPECT_NE(std::search(body.begin(), body.end(), zone_and_month.begin(), zone_and_month.end()),
            body.end());
  const std::vector<test::Signalled> replaced = test::signals(kStatusValueReplaced);
  ASSERT_EQ(replaced.size(), 1u);
  EXPECT_EQ(replaced[0].routine, "GENWRT");
  // The arguments name the field, the value found and the value written instead.
  EXPECT_EQ(replaced[0].args, (std::vector<std::string>{"Month", "13", "1"}));
}

TEST_F(ValueWriterTest, SpecialFloatsAreTheIeeeSpecialValues) {
  const int32_t set =
      new_set(file, "PARAMETER", "P", {{"S", 2, 2}, {"D", 7, 1}, {"T", 2, 1}, {"V", 6, 1}});
  int32_t status = -1;
  // Set on the template before the object exists; the object never sets T, so its T component
  // stays empty below and the template's infinity holds for it.
  SCTSPF(set, store_codes::kTemplatePlusInfinity, "T", 0, 1, status);
  ASSERT_EQ(status, 0);
  const int32_t object = new_object(set, origin, "O");
  SSTSPF(object, store_codes::kObjectNotANumber, "S", 0, 1, status);
  SSTSPF(object, store_codes::kObjectMinusInfinity, "S", 0, 2, status);
  SSTSPF(object, store_codes::kObjectNotANumber, "D", 0, 1, status);
  // VSINGL has no special values: the store's stand-in (0 for NaN) is
  // written.
  SSTSPF(object, store_codes::kObjectNotANumber, "V", 0, 1, status);
  ASSERT_EQ(status, 0);
  dlis::Eflr expected;
  // The bit patterns are spelled out because a NaN never compares equal as a number. An exponent
  // of all ones with a zero fraction is an infinity, with a nonzero fraction a NaN; the leading FF
  // adds the sign.
  expected.set("PARAMETER", "P")
      .attribute({.label = "S", .count = 2, .representation_code = rp66::FSINGL})
      .attribute({.label = "D", .count = 1, .representation_code = rp66::FDOUBL})
      .attribute({.label = "T",
                  .count = 1,
                  .representation_code = rp66::FSINGL,
                  .value = testsupport::from_hex("7F 80 00 00")})
      .attribute({.label = "V", .count = 1, .representation_code = 6})
      .object(object_name("O"))
      .attribute({.value = testsupport::from_hex("7F 80 00 01 FF 80 00 00")})
      .attribute({.value = testsupport::from_hex("7F F0 00 00 00 00 00 01")})
      .attribute({})
      .attribute({.value = testsupport::from_hex("00 00 00 00")});
  EXPECT_EQ(testsupport::to_hex(written(set)), testsupport::to_hex(expected.bytes()));
}

TEST_F(ValueWriterTest, GaugePressureOfALisSetIsWrittenInTheStandardUnit) {
  int32_t lis = 0;
  int32_t status = -1;
  GETDLU(lis, open_modes::kLisOutput, status);
  int32_t lis_origin = 0;
  // The LIS unit only makes this file a LIS one in the store; the set itself still goes to the
  // fixture's DLIS unit. The file has an origin of its own, which its objects must use.
  const int32_t lis_file = new_file(lis, 1, "LISFILE", &lis_origin);
  const int32_t set = new_set(lis_file, "CONS", "C", {{"P", 2, 1, "KPAG"}, {"L", 2, 1, "F"}});
  CRTRVL(set, 100.0f, "P", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  const int32_t object = new_object(set, lis_origin, "O");
  // Zero shows that an offset is added, since a scale factor alone would leave it 0. The
  // template's 100 is converted as well, to 201.325.
  SETRVL(object, 0.0f, "P", 0, 1, "\"", status);
  SETRVL(object, 10.0f, "L", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  // Gauge kPa become absolute kPa (+101.325); LIS feet are named "ft" and
  // keep their values.
  dlis::Eflr expected;
  // The object's attributes carry no units: they follow the template's, so both template and
  // object values must be in the converted unit.
  expected.set("CONS", "C")
      .attribute({.label = "P",
                  .count = 1,
                  .representation_code = rp66::FSINGL,
                  .units = "kPa",
                  .value = rp66::encode(rp66::FSINGL, {100.0 + 101.325f})})
      .attribute({.label = "L", .count = 1, .representation_code = rp66::FSINGL, .units = "ft"})
      .object({static_cast<uint32_t>(lis_origin), 0, "O"})
      .attribute({.value = rp66::encode(rp66::FSINGL, {101.325f})})
      .attribute({.value = rp66::encode(rp66::FSINGL, {10.0})});
  EXPECT_EQ(testsupport::to_hex(written(set)), testsupport::to_hex(expected.bytes()));
}

}  // namespace
}  // namespace wellio
