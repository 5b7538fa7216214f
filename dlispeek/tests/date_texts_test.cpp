/*
 * Pins how times and durations turn into text and how typed dates turn back into time_t. The
 * expected values are worked out from two fixed instants. A FixedClock replaces the real one in
 * the parse tests, because the parser fills missing parts from the current time. Parsing also
 * follows the process time zone, so the UTC figures here need TZ to be UTC while they are checked.
 */
#include "dlispeek/date_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/clock/fixed_clock.h"

namespace {

constexpr time_t kFifthOfMarch1999 = 920642829;  // 5 March 1999 14:07:09 UTC
constexpr time_t kNow = 1718008215;              // 10 June 2024 08:30:15 UTC

TEST(DateTexts, FormatDateTimeByFlags) {
  struct Case {
    int32_t flags;
    const char* text;
  };
  // Bit 1 adds the seconds and bit 2 shortens the year to two digits, so 3 does both. A one-digit
  // day is padded with a space.
  for (const Case& c : {Case{3, " 5-Mar-99 14:07:09"}, Case{0, " 5-Mar-1999 14:07"},
                        Case{1, " 5-Mar-1999 14:07:09"}, Case{2, " 5-Mar-99 14:07"}}) {
    EXPECT_STREQ(FormatDateTime(kFifthOfMarch1999, c.flags), c.text) << c.flags;
  }
  // Eight hours before 08:30:15 is 00:30:15; the hour is padded with a space, not a zero, hence
  // two spaces before it.
  EXPECT_STREQ(FormatDateTime(kNow - 8 * 3600, 0), "10-Jun-2024  0:30");
  EXPECT_STREQ(FormatDateTime(946684800 + 5 * 86400, 2), " 6-Jan-00  0:00");
}

TEST(DateTexts, FormatDateTimeOfATimeTheLibraryCannotConvertIsEmpty) {
  EXPECT_STREQ(FormatDateTime(std::numeric_limits<time_t>::max(), 3), "");
}

TEST(DateTexts, FormatElapsedInHoursAndRoundedMinutes) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // The sign is dropped, and minutes are rounded without a carry into the hours: 3570 s is 59.5
  // minutes and gives 000:60, while 3569 s gives 000:59. From 1000 hours on the text stays at
  // 999:99, which also covers the minimum int64_t, a value with no positive counterpart.
  for (const Case& c :
       {Case{-3725, "001:02"}, Case{3725, "001:02"}, Case{59 * 60 + 30, "000:60"},
        Case{59 * 60 + 29, "000:59"}, Case{0, "000:00"}, Case{999 * 3600 + 3599, "999:60"},
        Case{1000 * 3600, "999:99"}, Case{std::numeric_limits<int64_t>::min(), "999:99"}}) {
    EXPECT_STREQ(FormatElapsed(c.seconds), c.text) << c.seconds;
  }
}

TEST(DateTexts, ParseDateTimeReadsDateAndTimeWords) {
  platform::FixedClock clock({kNow, 0});
  platform::ScopedClockOverride use(clock);
  struct Case {
    std::string text;
    time_t time;
  };
  const time_t today = kNow - (8 * 3600 + 30 * 60 + 15);
  // A date alone takes the current time of day, a time alone takes today, and a lone number is the
  // minute of the current hour: "07" gives 08:07:00. "Mar-1999" takes the current day, the 10th.
  // Seconds left out after a given time are zero.
  for (const Case& c : {
           Case{"5-Mar-1999 14:07", kFifthOfMarch1999 - 9},
           Case{"  5-mar-1999   14:07:09.75", kFifthOfMarch1999},
           Case{"5-Mar-99", kFifthOfMarch1999 - (14 * 3600 + 7 * 60 + 9) + 8 * 3600 + 30 * 60 + 15},
           Case{"5-Mar-05 1:2:3", 1109984523},
           Case{"Mar-1999 0:0", 920592000 + 5 * 86400},
           Case{"14:07", today + 14 * 3600 + 7 * 60},
           Case{"07", today + 8 * 3600 + 7 * 60},
           Case{"", kNow},
           Case{"   ", kNow},
           Case{"5-Mar-1969 14:07", 0},
           Case{"5-Mar-100 14:07", 0},
           Case{"5-Xyz-1999 14:07", 0},
           Case{"123-Mar-1999", 0},
           Case{"5-Mar-19999", 0},
           Case{"3-1999", 0},
           Case{"5 14", 0},
           Case{"5-Mar-1999 14:07 x", 0},
           Case{"5-Mar-1999 14:7x", 0},
           Case{"1-Jan-1970 0:0:0", 0},
           // 48 characters at most.
           Case{"5-Mar-1999" + std::string(30, ' ') + "14:07:09", kFifthOfMarch1999},
           Case{"5-Mar-1999" + std::string(31, ' ') + "14:07:09", 0},
       }) {
    EXPECT_EQ(ParseDateTime(c.text.c_str()), c.time) << '"' << c.text << '"';
  }
  EXPECT_EQ(ParseDateTime(nullptr), 0);
}

TEST(DateTexts, ParseDateTimeReadsASummerDateInWinter) {
  // Central European time, by rule (no zone files needed); now is winter.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  platform::FixedClock clock({kFifthOfMarch1999, 0});
  platform::ScopedClockOverride use(clock);
  const time_t summer = ParseDateTime("5-Jul-1999 14:07");
  // The zone goes back to UTC before the check, so a failure here cannot shift the tests that run
  // afterwards.
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(summer, 931176420);  // 12:07 UTC: summer time is two hours ahead
}

TEST(DateTexts, MonthFromNameReadsTheFirstLetters) {
  struct Case {
    const char* name;
    int32_t month;
  };
  // Months count from 0 and 13 means no match. One letter is enough where it decides the month, as
  // with "s"; "ju" fits both June and July and is refused.
  for (const Case& c : {Case{"jan", 0}, Case{"FEB", 1}, Case{"March", 2}, Case{"apr", 3},
                        Case{"May", 4}, Case{"june", 5}, Case{"jul", 6}, Case{"Aug", 7},
                        Case{"s", 8}, Case{"o", 9}, Case{"N", 10}, Case{"dec", 11}, Case{"Q", 13},
                        Case{"ju", 13}, Case{"Ma", 13}, Case{"A", 13}, Case{"", 13}}) {
    EXPECT_EQ(MonthFromName(c.name), c.month) << c.name;
  }
  EXPECT_EQ(MonthFromName(nullptr), 13);
}

}  // namespace
