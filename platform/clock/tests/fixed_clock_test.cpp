/*
 * Checks a clock that moves only on request. The tests start a FixedClock at a known moment, drive
 * it through advance, sleep and set, and compare the wall time and the monotonic time with exact
 * values. The two are checked side by side because set changes just the first, while advance and
 * sleep change both.
 */
#include "platform/clock/fixed_clock.h"

#include <gtest/gtest.h>

namespace {

using platform::FixedClock;
using platform::WallTime;
using std::chrono::milliseconds;

TEST(FixedClock, StandsStillUntilMoved) {
  FixedClock clock({915537847, 45});
  EXPECT_EQ(clock.now(), (WallTime{915537847, 45}));
  EXPECT_EQ(clock.now(), (WallTime{915537847, 45}));
  EXPECT_EQ(clock.monotonic(), milliseconds(0));
}

TEST(FixedClock, AdvanceAndSleepMoveBothTimes) {
  FixedClock clock({100, 900});
  clock.advance(milliseconds(250));
  // 900 ms and 250 ms make 1150 ms, so a whole second carries over: 100 becomes 101 and 150 ms
  // remain.
  EXPECT_EQ(clock.now(), (WallTime{101, 150}));
  EXPECT_EQ(clock.monotonic(), milliseconds(250));

  clock.sleep(milliseconds(5000));
  EXPECT_EQ(clock.now(), (WallTime{106, 150}));
  EXPECT_EQ(clock.monotonic(), milliseconds(5250));

  // A negative span moves neither time back, whichever of the two calls receives it.
  clock.advance(milliseconds(-100));
  clock.sleep(milliseconds(-100));
  EXPECT_EQ(clock.now(), (WallTime{106, 150}));
  EXPECT_EQ(clock.monotonic(), milliseconds(5250));
}

TEST(FixedClock, SetMovesTheWallTimeOnly) {
  FixedClock clock({100, 0});
  clock.advance(milliseconds(10));
  clock.set({50, 500});
  EXPECT_EQ(clock.now(), (WallTime{50, 500}));
  EXPECT_EQ(clock.monotonic(), milliseconds(10));
}

TEST(FixedClock, MomentsBefore1970CountMillisecondsForward) {
  FixedClock clock({0, 0});
  // The milliseconds count up from the second even below zero: {-1, 999} is -1 s + 999 ms, one
  // millisecond before {0, 0}.
  clock.set({-1, 999});
  EXPECT_EQ(clock.now(), (WallTime{-1, 999}));
  clock.advance(milliseconds(1));
  EXPECT_EQ(clock.now(), (WallTime{0, 0}));
  clock.set({-2, 0});
  EXPECT_EQ(clock.now(), (WallTime{-2, 0}));
}

TEST(FixedClock, APollingLoopRunsThroughItsLimitAtOnce) {
  // The shape of every bounded wait: poll, pause, give up at the limit.
  FixedClock clock;
  const milliseconds limit(30000);
  int polls = 0;
  milliseconds start = clock.monotonic();
  while (clock.monotonic() - start < limit) {
    ++polls;
    clock.sleep(milliseconds(100));
  }
  // 30000 / 100 gives 300 pauses; the test is a strict "less than", so no further poll happens at
  // exactly 30000 ms.
  EXPECT_EQ(polls, 300);
  EXPECT_EQ(clock.now(), (WallTime{30, 0}));
}

TEST(FixedClock, GivesTheLocalTimeOfItsMoment) {
  // The tests run with TZ=UTC.
  FixedClock clock({915537847, 45});
  std::optional<platform::LocalTime> local = clock.local_now();
  ASSERT_TRUE(local.has_value());
  EXPECT_EQ(local->year, 1999);
  EXPECT_EQ(local->month, 1);
  EXPECT_EQ(local->day, 5);
  EXPECT_EQ(local->hour, 12);
  EXPECT_EQ(local->minute, 4);
  EXPECT_EQ(local->second, 7);
  EXPECT_EQ(local->millisecond, 45);
}

}  // namespace
