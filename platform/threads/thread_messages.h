#pragma once
// A thread's message queue (as Win32 gives each thread one): any thread
// posts, the owning thread takes the messages in the order they were
// posted. A message of number 0 is the quit message, as GetMessage
// answers it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {

struct ThreadMessage {
  uint32_t message = 0;
  uintptr_t wparam = 0;
  intptr_t lparam = 0;
};

inline constexpr uint32_t kQuitMessage = 0;

class ThreadMessageQueue {
 public:
  // Never blocks.
  void post(const ThreadMessage& message);
  void post_quit() { post(ThreadMessage{kQuitMessage, 0, 0}); }

  // The next message, waiting as long as it takes (the owner's loop waits
  // for work that may never come).
  ThreadMessage get();
  // The next message within `limit`: true with it, false when the limit
  // passed first (a limit of 0 only looks).
  bool get_for(ThreadMessage& message, std::chrono::milliseconds limit);

  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<ThreadMessage> messages_;
};

}  // namespace platform
