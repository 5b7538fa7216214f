#include "wellio/record_io/record_heads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

using test::signalled;
using testsupport::from_hex;

class RecordHeadsTest : public test::RecordTest {
 protected:
  int32_t origin = -1;
  int32_t copy = -1;
  char identifier[8] = {};
  int32_t value = -1;
  int32_t status = -1;
};

TEST_F(RecordHeadsTest, GteodiRefusesRecordsOfAnotherKind) {
  struct Case {
    bool explicit_flag;
    uint8_t type;
    std::vector<std::string> args;
  };
  for (const Case& c :
       {Case{true, 3, {"EFLR", "3", "EOD"}}, Case{false, 0, {"IFLR", "0", "EOD"}}}) {
    test::TestUnit& unit = reading(from_hex("01 00 03 41 42 43 07"), c.explicit_flag, c.type);
    GTEODI(unit.lu, origin, copy, FixedText(identifier), value, status);
    EXPECT_EQ(status, kStatusWrongRecordKind);
    ASSERT_EQ(signalled.size(), 1u);
    EXPECT_EQ(signalled[0].routine, "GTEODI");
    EXPECT_EQ(std::vector<std::string>(signalled[0].args.begin() + 1, signalled[0].args.end()),
              c.args);
    EXPECT_EQ(at(unit.current(), lr_words::kCursorPosition), 1);
  }
}

TEST_F(RecordHeadsTest, GteodiReadsTheNameAndTheValue) {
  test::TestUnit& unit = reading(from_hex("01 00 03 41 42 43 07"), false, 127);
  GTEODI(unit.lu, origin, copy, FixedText(identifier), value, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(origin, 1);
  EXPECT_EQ(copy, 0);
  EXPECT_EQ(std::string(identifier, 8), "ABC     ");
  EXPECT_EQ(value, 7);
}

TEST_F(RecordHeadsTest, ACutNameLeavesTheCursorAtTheStart) {
  test::TestUnit& unit = reading(from_hex("01 00 09 41 42"), false, 127);
  GTEODI(unit.lu, origin, copy, FixedText(identifier), value, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(at(unit.current(), lr_words::kCursorPosition), 1);
}

TEST_F(RecordHeadsTest, GtiflnReadsTheObjectNameFromTheFirstByte) {
  test::TestUnit& unit = reading(from_hex("81 00 02 02 5A 5A 09"));
  test::rest_of_record(unit.ld, unit.current(), 3);
  GTIFLN(unit.lu, origin, copy, FixedText(identifier), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(origin, 256);
  EXPECT_EQ(copy, 2);
  EXPECT_EQ(std::string(identifier, 2), "ZZ");
  EXPECT_EQ(test::rest_of_record(unit.ld, unit.current()), from_hex("09"));
}

TEST_F(RecordHeadsTest, BadLusAndMissingRecordsAreReported) {
  GTIFLN(33, origin, copy, FixedText(identifier), status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  test::TestUnit out = test::TestUnit::output(file("none.dlis"), test::Format::kDlis);
  GTEODI(out.lu, origin, copy, FixedText(identifier), value, status);
  EXPECT_EQ(status, record_layer_codes::kRecordNotOpen);
  GTIFLN(out.lu, origin, copy, FixedText(identifier), status);
  EXPECT_EQ(status, record_layer_codes::kRecordNotOpen);
}

}  // namespace
}  // namespace wellio
