/*
 * Keeps wall and monotonic time as two millisecond counters that move together on a sleep or
 * advance, while set changes the wall time alone.
 */
#include "platform/clock/fixed_clock.h"

namespace platform {

namespace {

int64_t total_milliseconds(const WallTime& moment) {
  return moment.seconds * 1000 + moment.milliseconds;
}

}  // namespace

FixedClock::FixedClock(WallTime start) : wall_milliseconds_(total_milliseconds(start)) {}

WallTime FixedClock::now() const {
  int64_t total = wall_milliseconds_.load();
  // Floor division, so moments before 1970 keep 0..999 milliseconds.
  int64_t seconds = total / 1000;
  int64_t milliseconds = total % 1000;
  // The remainder takes the sign of the total: -1 ms divides into 0 seconds and -1 ms, which
  // becomes -1 seconds and 999 ms.
  if (milliseconds < 0) {
    milliseconds += 1000;
    seconds -= 1;
  }
  return WallTime{seconds, static_cast<int32_t>(milliseconds)};
}

std::chrono::milliseconds FixedClock::monotonic() const {
  return std::chrono::milliseconds(monotonic_milliseconds_.load());
}

void FixedClock::sleep(std::chrono::milliseconds duration) { advance(duration); }

void FixedClock::advance(std::chrono::milliseconds duration) {
  // Ignoring negative durations keeps the monotonic time from going backwards.
  if (duration.count() <= 0) return;
  wall_milliseconds_ += duration.count();
  monotonic_milliseconds_ += duration.count();
}

void FixedClock::set(WallTime moment) { wall_milliseconds_.store(total_milliseconds(moment)); }

}  // namespace platform
