#pragma once
// A read that may wait on a file another process is still writing, run on
// a short-lived thread of its own so that its caller waits a bounded time.
//
// The caller waits at most `polls` pauses of kPollPause as current_clock()
// measures them; a read that ends earlier ends the wait at once. Tests put
// a FixedClock in force: a double standing for a read that does not come
// back in time moves that clock past the wait, and nothing sleeps.
//
// A read that outlives the wait is left to end by itself (it is never
// stopped): its function object holds shared owners of everything it uses
// (the file, the frame buffers, where it writes its findings), so nothing
// is freed under it, and its caller must not touch those objects again.
// Until the thread ends it holds a lock on the server (server_module()),
// so DllCanUnloadNow keeps the library loaded under it.

#include <chrono>
#include <cstdint>
#include <functional>

namespace asciicore {

inline constexpr std::chrono::milliseconds kPollPause{100};

// The answer when the read did not end in time, or ended by an exception.
inline constexpr int32_t kReadNotDone = -1;

// Runs `read` on a thread of its own: the read's answer when it ended
// within the wait, kReadNotDone when it did not (or threw), and 0 when no
// thread could be started.
int32_t run_bounded_read(std::function<int32_t()> read, int32_t polls);

}  // namespace asciicore
