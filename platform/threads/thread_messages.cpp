/*
 * Keeps posted messages in a deque under one mutex; a post appends and wakes one waiter, and the
 * two takers remove from the front.
 */
#include "platform/threads/thread_messages.h"

#include <algorithm>

namespace platform {

void ThreadMessageQueue::post(const ThreadMessage& message) {
  {
    std::lock_guard<std::mutex> guard(mutex_);
    messages_.push_back(message);
  }
  posted_.notify_one();
}

ThreadMessage ThreadMessageQueue::get() {
  std::unique_lock<std::mutex> lock(mutex_);
  // The test runs under the lock, so a front message exists when it is read, even after a spurious
  // wake.
  posted_.wait(lock, [this] { return !messages_.empty(); });
  const ThreadMessage message = messages_.front();
  messages_.pop_front();
  return message;
}

bool ThreadMessageQueue::get_for(ThreadMessage& message, std::chrono::milliseconds limit) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A negative limit counts as 0, and a message already queued is still taken then.
  if (!posted_.wait_for(lock, std::max(limit, std::chrono::milliseconds(0)),
                        [this] { return !messages_.empty(); })) {
    return false;
  }
  message = messages_.front();
  messages_.pop_front();
  return true;
}

size_t ThreadMessageQueue::size() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return messages_.size();
}

}  // namespace platform
