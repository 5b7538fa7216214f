/*
 * Keeps a flag under a mutex and wakes all waiters once it is set; nothing here clears it.
 */
#include "platform/threads/thread_event.h"

namespace platform {

void ThreadEvent::set() {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    set_ = true;
  }
  changed_.notify_all();
}

bool ThreadEvent::is_set() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return set_;
}

bool ThreadEvent::wait_for(std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(mutex_);
  if (limit.count() <= 0) return set_;
  // The flag is tested before sleeping, so an event already set returns at once.
  return changed_.wait_for(lock, limit, [this] { return set_; });
}

}  // namespace platform
