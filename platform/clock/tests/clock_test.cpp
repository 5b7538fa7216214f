/*
 * Checks the local calendar conversion under time zones set by each test, the system clock against
 * the C library's time, and the nesting of clock overrides. The zone lives in the process
 * environment, so a guard object restores it when a test ends. Fixed clocks let the override test
 * sleep without waiting.
 */
#include "platform/clock/clock.h"

#include <stdlib.h>
#include <time.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/clock/fixed_clock.h"

namespace {

using std::chrono::milliseconds;

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* old = getenv("TZ");
    // An unset TZ and an empty one mean different things, so whether it existed is kept apart from
    // its text.
    had_ = old != nullptr;
    // The text is copied because the pointer from getenv may no longer hold the old value after
    // setenv.
    if (had_) old_ = old;
    setenv("TZ", zone, 1);
    // localtime_r need not look at TZ again by itself, so tzset makes the change take effect.
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_) {
      setenv("TZ", old_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  bool had_ = false;
  std::string old_;
};

TEST(LocalTime, FollowsTheZoneAndItsDaylightSaving) {
  // Central European rules written out, so no zone database is needed.
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  // Each row pairs a UTC moment with its local parts: 12:04:07 UTC with an offset of 3600 is
  // 13:04:07.
  struct Case {
    int64_t seconds;
    int32_t year, month, day, hour, minute, second, weekday;
    bool daylight_saving;
    int64_t offset;
  };
  const Case cases[] = {
      // 1999-01-05 12:04:07 UTC, a Tuesday in winter
      {915537847, 1999, 1, 5, 13, 4, 7, 2, false, 3600},
      // 2024-07-01 00:00:00 UTC, a Monday in summer
      {1719792000, 2024, 7, 1, 2, 0, 0, 1, true, 7200},
      // 1970-01-01 00:00:00 UTC, a Thursday
      {0, 1970, 1, 1, 1, 0, 0, 4, false, 3600},
      // 2040-01-01 00:00:00 UTC: past the 32-bit end of 2038
      {2208988800, 2040, 1, 1, 1, 0, 0, 0, false, 3600},
  };
  for (const Case& c : cases) {
    // The 45 milliseconds play no part in the calendar conversion and must come through unchanged.
    std::optional<platform::LocalTime> local = platform::to_local_time({c.seconds, 45});
    ASSERT_TRUE(local.has_value()) << c.seconds;
    EXPECT_EQ(local->year, c.year) << c.seconds;
    EXPECT_EQ(local->month, c.month) << c.seconds;
    EXPECT_EQ(local->day, c.day) << c.seconds;
    EXPECT_EQ(local->hour, c.hour) << c.seconds;
    EXPECT_EQ(local->minute, c.minute) << c.seconds;
    EXPECT_EQ(local->second, c.second) << c.seconds;
    EXPECT_EQ(local->millisecond, 45) << c.seconds;
    EXPECT_EQ(local->weekday, c.weekday) << c.seconds;
    EXPECT_EQ(local->daylight_saving, c.daylight_saving) << c.seconds;
    EXPECT_EQ(local->utc_offset_seconds, c.offset) << c.seconds;
  }
}

TEST(LocalTime, UnderUtcHasNoOffsetAndNoDaylightSaving) {
  ScopedTimeZone zone("UTC");
  std::optional<platform::LocalTime> local = platform::to_local_time({1719792000, 999});
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->hour, 0);
  EXPECT_EQ(local->millisecond, 999);
  EXPECT_FALSE(local->daylight_saving);
  EXPECT_EQ(local->utc_offset_seconds, 0);
}

TEST(LocalTime, AYearBeyondTheCalendarHasNone) {
  // Half of the 64-bit range in seconds is over a hundred billion years, more than the calendar's
  // 32-bit year can hold.
  EXPECT_FALSE(platform::to_local_time({INT64_MAX / 2, 0}).has_value());
}

TEST(SystemClock, AgreesWithTheSystemAndMovesForward) {
  platform::SystemClock clock;
  time_t before = time(nullptr);
  // Read between two calls to time, so its seconds must lie within theirs.
  platform::WallTime now = clock.now();
  time_t after = time(nullptr);
  EXPECT_GE(now.seconds, before);
  EXPECT_LE(now.seconds, after);
  EXPECT_GE(now.milliseconds, 0);
  EXPECT_LE(now.milliseconds, 999);

  milliseconds start = clock.monotonic();
  clock.sleep(milliseconds(20));
  // Both readings are cut to whole milliseconds, yet a full 20 ms between them still shows as at
  // least 20.
  EXPECT_GE(clock.monotonic() - start, milliseconds(20));

  clock.sleep(milliseconds(-5));  // returns at once
  ASSERT_TRUE(clock.local_now().has_value());
}

TEST(CurrentClock, IsTheSystemClockUnlessOverridden) {
  EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::current_clock()), nullptr);

  // The clocks are declared outside the blocks so that they outlive the overrides pointing at
  // them.
  platform::FixedClock outer_clock({1000, 0});
  platform::FixedClock inner_clock({2000, 0});
  {
    platform::ScopedClockOverride outer(outer_clock);
    EXPECT_EQ(&platform::current_clock(), &outer_clock);
    {
      platform::ScopedClockOverride inner(inner_clock);
      EXPECT_EQ(platform::current_clock().now().seconds, 2000);
      // The sleep goes through the clock in force, so the inner one moves from 2000 s by 1500 ms
      // to 2001 s and 500 ms.
      platform::current_clock().sleep(milliseconds(1500));
      EXPECT_EQ(inner_clock.now(), (platform::WallTime{2001, 500}));
    }
    // Leaving the inner block brings back the outer clock, not the system's.
    EXPECT_EQ(&platform::current_clock(), &outer_clock);
  }
  EXPECT_NE(dynamic_cast<platform::SystemClock*>(&platform::current_clock()), nullptr);
}

}  // namespace
