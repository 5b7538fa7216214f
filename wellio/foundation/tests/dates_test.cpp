/*
 * Checks date texts, the default time zone, elapsed times and the clock's parts against a clock
 * held at 2024-03-10 12:00:00, so that elapsed times can be expected exactly. The fixture starts
 * the foundation and captures the console for each test; an empty capture shows that a status was
 * stored without a message. Years passed to the calls count from 1900, and zone -1 stands for the
 * default that SETDTZ sets.
 */
#include "wellio/foundation/dates.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock/fixed_clock.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/unit_codes.h"

namespace wellio {
namespace {

constexpr int64_t k19990105_130407 = 915541447;
constexpr int64_t k20240310_120000 = 1710072000;

// The members are built before SetUp runs, so the foundation starts under the fixed clock with the
// console already captured. clock must stay declared before fixed, so that the override is
// destroyed before the clock it refers to.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_foundation();
    test::show_every_message();
  }
  platform::FixedClock clock{platform::WallTime{k20240310_120000, 0}};
  platform::ScopedClockOverride fixed{clock};
  test::ConsoleCapture console;
};

std::string date_text(int32_t zone, int32_t year, int32_t month, int32_t day, int32_t ms,
                      int32_t& status, int32_t length = 31) {
  // The '#' filling makes a position that CGTDTE leaves unwritten show up in the comparison. The
  // default length, 31, is exactly that of a full text such as "05 JAN 1999 (LST), 13:04:07.045".
  std::string text(static_cast<std::size_t>(length), '#');
  CGTDTE(FixedText(text), zone, year, month, day, 13, 4, 7, ms, status);
  return text;
}

TEST_F(Dates, TheDateText) {
  struct Case {
    int32_t year, month, day, ms;
    std::string_view text;
  };
  // The year is added to 1900, so 255 gives 2155. Day 0 is accepted and printed as 00, and
  // milliseconds 1234 keep their first three digits, 123.
  const Case cases[] = {
      {99, 1, 5, 45, "05 JAN 1999 (LST), 13:04:07.045"},
      {100, 12, 31, 7, "31 DEC 2000 (LST), 13:04:07.007"},
      {200, 6, 0, 999, "00 JUN 2100 (LST), 13:04:07.999"},
      {255, 2, 10, 1234, "10 FEB 2155 (LST), 13:04:07.123"},
      {0, 3, 9, 0, "09 MAR 1900 (LST), 13:04:07.000"},
  };
  for (const Case& c : cases) {
    int32_t status = -1;
    EXPECT_EQ(date_text(-1, c.year, c.month, c.day, c.ms, status), c.text);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(console.text(), "");
}

// Offsets 12 to 16 hold the zone in brackets. Zone -1 follows the default from SETDTZ; a default
// of -1, or a zone without a name such as 7, leaves three blanks between the brackets.
TEST_F(Dates, TheZoneWord) {
  int32_t status = -1;
  EXPECT_EQ(date_text(1, 99, 1, 5, 45, status).substr(12, 5), "(DST)");
  SETDTZ(2, status);
  EXPECT_EQ(date_text(-1, 99, 1, 5, 45, status).substr(12, 5), "(GMT)");
  SETDTZ(-1, status);
  EXPECT_EQ(GETDTZ(status), -1);
  EXPECT_EQ(date_text(-1, 99, 1, 5, 45, status).substr(12, 5), "(   )");
  EXPECT_EQ(date_text(7, 99, 1, 5, 45, status).substr(12, 5), "(   )");
}

// Each bad part is replaced on its own and the text still comes out whole: year 256 becomes 0
// (1900), month 13 and day 32 become 1. Month 0 is refused although day 0 is not.
TEST_F(Dates, PartsOutOfRangeAreReportedAndReplaced) {
  int32_t status = -1;
  EXPECT_EQ(date_text(0, 256, 13, 32, 45, status), "01 JAN 1900 (LST), 13:04:07.045");
  EXPECT_EQ(status, 132290);
  EXPECT_EQ(date_text(0, 99, 0, 5, 45, status), "05 JAN 1999 (LST), 13:04:07.045");
  EXPECT_EQ(console.text(),
            " %TLS-W-CGTDTE, Day VALUE 32 INVALID; 1 USED\n"
            " %TLS-W-CGTDTE, Month VALUE 13 INVALID; 1 USED\n"
            " %TLS-W-CGTDTE, Year VALUE 256 INVALID; 0 USED\n"
            " %TLS-W-CGTDTE, Month VALUE 0 INVALID; 1 USED\n");
}

// Fields are dropped whole, not cut: after "05 JAN 1999 (LST" four of the 20 characters are left,
// too few for the next field, so they stay blank. Each call reports once.
TEST_F(Dates, AShortTextHoldsTheWholeFieldsThatFit) {
  int32_t status = -1;
  EXPECT_EQ(date_text(0, 99, 1, 5, 45, status, 20), "05 JAN 1999 (LST    ");
  EXPECT_EQ(status, 330850);  // not cleared by the fields that went well
  EXPECT_EQ(date_text(0, 99, 1, 5, 45, status, 5), "05   ");
  EXPECT_EQ(console.text(),
            " %HIO-W-CGTDTE, CHARACTER VALUE TRUNCATED; TOO BIG FOR APPLICATION VARIABLE\n"
            " %HIO-W-CGTDTE, CHARACTER VALUE TRUNCATED; TOO BIG FOR APPLICATION VARIABLE\n");
}

TEST_F(Dates, TheDefaultZone) {
  int32_t status = -1;
  EXPECT_EQ(GETDTZ(status), 0);
  SETDTZ(5, status);
  EXPECT_EQ(status, 858691);
  EXPECT_EQ(GETDTZ(status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.text(), " %MS-E-SETDTZ, 5 IS NOT A VALID TIME ZONE VALUE. 0 USED.\n");
}

// 2024-03-10 11:00:00 is one hour before the clock.
TEST_F(Dates, ElapsedTimeInUnits) {
  int32_t status = -1;
  EXPECT_DOUBLE_EQ(DGTET(-1, 124, 3, 10, 11, 0, 0, 0, "min", status), 60);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(DGTET(-1, 124, 3, 10, 11, 0, 0, 0, "Hz", status), 1.0 / 3600);
  EXPECT_EQ(status, unit_codes::kReciprocal);
  EXPECT_DOUBLE_EQ(DGTET(-1, 124, 3, 10, 11, 0, 0, 0, "\"", status), 3600);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(DGTET(-1, 124, 3, 10, 11, 0, 0, 0, "h", status), 1);
  EXPECT_EQ(IGTET(-1, 124, 3, 10, 11, 0, 0, 0, "min", status), 60);
  EXPECT_EQ(IGTET(-1, 124, 3, 10, 11, 0, 0, 0, "Hz", status), 0);        // integer 1 / 3600
  EXPECT_EQ(IGTET(-1, 124, 3, 10, 11, 0, 0, 0, "MS", status), 3600000);  // LIS milliseconds
  EXPECT_EQ(console.text(), "");
}

TEST_F(Dates, ABlankUnitIsNoTimeUnit) {
  int32_t status = -1;
  // The failed conversion hands back the elapsed seconds as they were, so only the status tells
  // them from a converted value.
  EXPECT_DOUBLE_EQ(DGTET(-1, 124, 3, 10, 11, 0, 0, 0, " ", status), 3600);
  EXPECT_EQ(status, unit_codes::kDifferentGroups);
  EXPECT_EQ(console.text(),
            " %UN-E-UNICVT, DLIS UNIT  AND DLIS UNIT s ARE IN DIFFERENT DIMENSION GROUPS\n");
}

TEST_F(Dates, ElapsedTimeAsText) {
  int32_t status = -1;
  std::string text(31, '#');
  CGTET(FixedText(text), -1, 124, 3, 10, 11, 0, 0, 0, "min", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, "60." + std::string(28, ' '));
  std::string short_text(10, '#');
  CGTET(FixedText(short_text), -1, 124, 3, 10, 11, 0, 0, 0, "min", status);
  EXPECT_EQ(status, 330850);
  EXPECT_EQ(short_text, "60.       ");
  // A failure leaves the result as it was.
  std::string kept(31, '#');
  CGTET(FixedText(kept), -1, 124, 3, 10, 13, 0, 0, 0, "min", status);
  EXPECT_EQ(status, 132403);
  EXPECT_EQ(kept, std::string(31, '#'));
}

// The file routine the start-up installs stands in the store's place; a
// double answers for it here.
double ninety_seconds_elapsed(const int32_t& context, std::string_view unit, int32_t& status) {
  // Only context 7 with unit s succeeds, but 90 is returned in both cases, which shows that CGTFET
  // writes the value even after a failure.
  status = context == 7 && unit == "s" ? 0 : 3;
  return 90.0;
}

TEST_F(Dates, ElapsedTimeOfAFileAsText) {
  int32_t status = -1;
  std::string text(31, '#');
  // No file routine installed: no context names a file.
  CGTFET(FixedText(text), 7, "s", status);
  EXPECT_EQ(status, 264691);  // "FILE CURSOR UNPOSITIONED"
  EXPECT_EQ(text, "0." + std::string(29, ' '));

  install_file_elapsed_time(ninety_seconds_elapsed);
  CGTFET(FixedText(text), 7, "s", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, "90." + std::string(28, ' '));
  std::string short_text(10, '#');
  CGTFET(FixedText(short_text), 7, "s", status);
  EXPECT_EQ(status, 330850);
  EXPECT_EQ(short_text, "90.       ");
  // The routine's failure is the status; the text shows what it gave.
  CGTFET(FixedText(text), 8, "s", status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(text, "90." + std::string(28, ' '));
  // The installed routine outlives the test, so it is taken out again, and CGTFET answers as it
  // did at the start.
  install_file_elapsed_time(nullptr);
  CGTFET(FixedText(text), 7, "s", status);
  EXPECT_EQ(status, 264691);
}

TEST_F(Dates, ADateAfterNowGivesZero) {
  int32_t status = -1;
  EXPECT_EQ(ELAPSI("", 124, 3, 10, 12, 0, 1, status), 0);
  EXPECT_EQ(status, 132403);
  EXPECT_EQ(ELAPSD("", 124, 3, 10, 12, 0, 0, status), 0);
  EXPECT_EQ(status, 0);
  EXPECT_DOUBLE_EQ(DGTET(-1, 125, 1, 1, 0, 0, 0, 0, "s", status), 0);
  EXPECT_EQ(status, 132403);
  EXPECT_EQ(console.text(), "");  // stored, not signalled
}

// Seconds are counted in 64 bits: a century back does not wrap.
TEST_F(Dates, LongSpansDoNotOverflow) {
  int32_t status = -1;
  // 1900 to 1970 is 2,208,988,800 s, which makes the span 3,919,060,800 s, beyond the int32_t
  // maximum: ELAPSI stops at 2,147,483,647 while ELAPSD gives the full count. In unit a it is
  // about 124.19.
  const double seconds = static_cast<double>(k20240310_120000) + 2208988800.0;  // since 1900
  EXPECT_DOUBLE_EQ(ELAPSD("", 0, 1, 1, 0, 0, 0, status), seconds);
  EXPECT_EQ(ELAPSI("", 0, 1, 1, 0, 0, 0, status), 2147483647);
  EXPECT_NEAR(DGTET(-1, 0, 1, 1, 0, 0, 0, 0, "a", status), seconds / 3.155815E7, 1e-9);
}

TEST_F(Dates, TheClockAsParts) {
  clock.set({k19990105_130407, 45});
  int32_t record[8];
  LOCTIM(record, 0);
  // The record begins second, minute, hour, day, month, year, weekday. Month and weekday are one
  // more than in struct tm, where January is 0 and Tuesday is 2.
  const int32_t expected[8] = {7, 4, 13, 5, 1, 99, 3, 0};  // a Tuesday
  EXPECT_TRUE(std::equal(record, record + 8, expected));

  int32_t zone = 2, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = -1;
  int32_t status = -1;
  GETDT(zone, year, month, day, hour, minute, second, ms, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(zone, 2);
  EXPECT_EQ(year, 99);
  EXPECT_EQ(month, 1);
  EXPECT_EQ(day, 5);
  EXPECT_EQ(hour, 13);
  EXPECT_EQ(minute, 4);
  EXPECT_EQ(second, 7);
  EXPECT_EQ(ms, 0);

  clock.set({7271164800, 0});  // 2200-06-01: the year does not fit
  GETDT(zone, year, month, day, hour, minute, second, ms, status);
  EXPECT_EQ(year, 0);
  EXPECT_EQ(status, 132290);
  EXPECT_EQ(console.text(), " %TLS-W-GETDT, Year VALUE 300 INVALID; 0 USED\n");
}

TEST_F(Dates, SecondsSince1970) {
  EXPECT_EQ(ITIME(0), static_cast<int32_t>(k20240310_120000));
  clock.set({(int64_t{1} << 32) + 5, 0});  // past 2106: the low 32 bits
  EXPECT_EQ(ITIME(0), 5);
}

// Case does not matter and only the first ten characters are compared, so the Z in eleventh place
// is ignored, while the S of MAXLUS makes the name unknown.
TEST_F(Dates, TheNamedLimit) {
  int32_t status = -1;
  EXPECT_EQ(IGTLIM("maxlu", status), 32);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTLIM("MAXLU     Z", status), 32);  // ten characters count
  EXPECT_EQ(IGTLIM("MAXLUS", status), -1);
  EXPECT_EQ(status, 132387);
  EXPECT_EQ(console.text(), " %TLS-E-IGTLIM, MAXLUS IS NOT A DEFINED INPUT PARAMETER FOR IGTLIM\n");
}

}  // namespace
}  // namespace wellio
