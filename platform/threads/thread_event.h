#pragma once
// An event between OS threads (a Win32 manual-reset event): once set it stays
// set, and every wait for it ends.
//
// Waits always have a limit, counted in real time. No test clock can tell
// when another OS thread will get round to setting the event, so the limit
// is only a guard against a hang and never part of a program's logic.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {

class ThreadEvent {
 public:
  void set();
  bool is_set() const;

  // True when the event is set, at once or within `limit`; false when the
  // limit passed first (a limit of 0 only looks).
  bool wait_for(std::chrono::milliseconds limit) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool set_ = false;
};

}  // namespace platform
