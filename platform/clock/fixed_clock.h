#pragma once
// A clock that only moves when told to, for tests.
//
// `sleep` advances it by the duration and returns at once, so code that
// polls with pauses runs through its whole time limit in no real time.

#include <atomic>
#include <chrono>
#include <cstdint>

#include "platform/clock/clock.h"

namespace platform {

class FixedClock final : public Clock {
 public:
  // Starts at `start`, with the monotonic time at 0.
  explicit FixedClock(WallTime start = {});

  WallTime now() const override;
  std::chrono::milliseconds monotonic() const override;
  void sleep(std::chrono::milliseconds duration) override;

  // Moves the wall and the monotonic time forward; negative counts as 0.
  void advance(std::chrono::milliseconds duration);

  // Puts the wall time anywhere, earlier too; the monotonic time stays.
  void set(WallTime moment);

 private:
  std::atomic<int64_t> wall_milliseconds_;
  std::atomic<int64_t> monotonic_milliseconds_{0};
};

}  // namespace platform
