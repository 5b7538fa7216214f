/*
 * Converts moments to local calendar time, reads and sleeps on the system's clocks, and chooses
 * the clock in force. Callers get one shared SystemClock while the override pointer is null. A
 * ScopedClockOverride swaps its clock into that pointer and keeps the former value to put back, so
 * overrides ended out of order would restore the wrong clock.
 */
#include "platform/clock/clock.h"

#include <errno.h>
#include <time.h>

#include <atomic>

namespace platform {

namespace {

// Not owned: an overriding clock must outlive its override.
std::atomic<Clock*> overriding_clock{nullptr};

constexpr int64_t kNanosecondsPerMillisecond = 1000000;

}  // namespace

std::optional<LocalTime> to_local_time(const WallTime& moment) {
  time_t seconds = moment.seconds;
  struct tm parts;
  if (localtime_r(&seconds, &parts) == nullptr) return std::nullopt;
  LocalTime local;
  // The C calendar counts years from 1900 and months from 0, so 99 and 0 become 1999 and 1.
  local.year = parts.tm_year + 1900;
  local.month = parts.tm_mon + 1;
  local.day = parts.tm_mday;
  local.hour = parts.tm_hour;
  local.minute = parts.tm_min;
  local.second = parts.tm_sec;
  local.millisecond = moment.milliseconds;
  local.weekday = parts.tm_wday;
  local.daylight_saving = parts.tm_isdst > 0;
  local.utc_offset_seconds = parts.tm_gmtoff;
  return local;
}

WallTime SystemClock::now() const {
  struct timespec at;
  clock_gettime(CLOCK_REALTIME, &at);
  return WallTime{at.tv_sec, static_cast<int32_t>(at.tv_nsec / kNanosecondsPerMillisecond)};
}

std::chrono::milliseconds SystemClock::monotonic() const {
  struct timespec at;
  clock_gettime(CLOCK_MONOTONIC, &at);
  return std::chrono::milliseconds(int64_t{at.tv_sec} * 1000 +
                                   at.tv_nsec / kNanosecondsPerMillisecond);
}

void SystemClock::sleep(std::chrono::milliseconds duration) {
  if (duration.count() <= 0) return;
  // An absolute deadline, so a signal that interrupts the sleep does not
  // stretch it when we go back to sleeping.
  struct timespec deadline;
  clock_gettime(CLOCK_MONOTONIC, &deadline);
  // The sum may exceed a second, so the excess is carried: 900000000 ns plus 1250 ms gives
  // 1150000000 here, then 2 seconds and 150000000 ns are set.
  int64_t nanoseconds = deadline.tv_nsec + (duration.count() % 1000) * kNanosecondsPerMillisecond;
  deadline.tv_sec += duration.count() / 1000 + nanoseconds / 1000000000;
  deadline.tv_nsec = nanoseconds % 1000000000;
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

Clock& current_clock() {
  static SystemClock system_clock;
  Clock* clock = overriding_clock.load();
  return clock != nullptr ? *clock : system_clock;
}

ScopedClockOverride::ScopedClockOverride(Clock& clock)
    : previous_(overriding_clock.exchange(&clock)) {}

ScopedClockOverride::~ScopedClockOverride() { overriding_clock.store(previous_); }

}  // namespace platform
