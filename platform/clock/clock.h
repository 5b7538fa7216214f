#pragma once
// The one clock of the suite.
//
// Code that needs the time asks `current_clock()`. Tests put a FixedClock in
// its place with a ScopedClockOverride, so dates in output and every wait
// (which sleeps through the same clock) are under the test's control.

#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// A moment as seconds and milliseconds since 1970-01-01 00:00:00 UTC. Before
// that moment `seconds` is negative and `milliseconds` still counts forward
// (-0.001 s is seconds -1, milliseconds 999).
struct WallTime {
  int64_t seconds = 0;
  int32_t milliseconds = 0;  // 0..999

  friend bool operator==(const WallTime&, const WallTime&) = default;
};

// A moment as the local calendar shows it, in the zone that TZ names.
struct LocalTime {
  int32_t year = 0;         // e.g. 1999
  int32_t month = 0;        // 1..12
  int32_t day = 0;          // 1..31
  int32_t hour = 0;         // 0..23
  int32_t minute = 0;       // 0..59
  int32_t second = 0;       // 0..60 (60 only in a leap second)
  int32_t millisecond = 0;  // 0..999
  int32_t weekday = 0;      // 0 Sunday .. 6 Saturday
  bool daylight_saving = false;
  int64_t utc_offset_seconds = 0;  // local minus UTC, daylight saving included
};

// The local calendar time of a moment (localtime_r, so TZ applies). None
// when the year does not fit the calendar's integer.
std::optional<LocalTime> to_local_time(const WallTime& moment);

class Clock {
 public:
  virtual ~Clock() = default;

  virtual WallTime now() const = 0;

  // Time since an unspecified start; never goes backwards, whatever is done
  // to the wall clock. Measure waits and time limits with this.
  virtual std::chrono::milliseconds monotonic() const = 0;

  // Pauses the calling thread. Negative durations count as 0.
  virtual void sleep(std::chrono::milliseconds duration) = 0;

  std::optional<LocalTime> local_now() const { return to_local_time(now()); }
};

// The machine's clock.
class SystemClock final : public Clock {
 public:
  WallTime now() const override;
  std::chrono::milliseconds monotonic() const override;
  void sleep(std::chrono::milliseconds duration) override;
};

// The clock in force for the whole process: the SystemClock unless a
// ScopedClockOverride is alive.
Clock& current_clock();

// Puts `clock` in force until this object goes away, then restores what was
// in force before. Overrides nest; end them in reverse order of making.
class ScopedClockOverride {
 public:
  explicit ScopedClockOverride(Clock& clock);
  ~ScopedClockOverride();
  ScopedClockOverride(const ScopedClockOverride&) = delete;
  ScopedClockOverride& operator=(const ScopedClockOverride&) = delete;

 private:
  Clock* previous_;
};

}  // namespace platform
