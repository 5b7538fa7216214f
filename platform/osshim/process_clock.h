#pragma once
// The clock a program with a process layer keeps in force
// (ScopedClockOverride): code below the layer that pauses through
// platform::current_clock() (wellio's read-while-write reader) then waits as
// a process, so the layer's other processes run meanwhile. Outside a
// running process its sleep is the base clock's.

#include <chrono>

#include "platform/clock/clock.h"

namespace platform {

class ProcessClock final : public Clock {
 public:
  explicit ProcessClock(Clock& base) : base_(base) {}

  WallTime now() const override { return base_.now(); }
  std::chrono::milliseconds monotonic() const override { return base_.monotonic(); }
  void sleep(std::chrono::milliseconds duration) override;

 private:
  Clock& base_;
};

}  // namespace platform
