#include "asciicore/bounded_read.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "asciicore/server.h"
#include "platform/clock/clock.h"

namespace asciicore {
namespace {

// How often a waiting caller looks at the clock while the read runs: the
// clock may be moved by others (a test's), and nothing tells the caller.
constexpr std::chrono::milliseconds kClockLook{5};

// What the caller and the thread share.
struct ReadState {
  std::mutex lock;
  std::condition_variable ended_signal;
  bool ended = false;
  int32_t answer = kReadNotDone;
};

}  // namespace

int32_t run_bounded_read(std::function<int32_t()> read, int32_t polls) {
  // The wait counts from before the start: a read may move a test's clock.
  platform::Clock& clock = platform::current_clock();
  const auto give_up = clock.monotonic() + polls * kPollPause;
  auto state = std::make_shared<ReadState>();
  server_module().lock();
  try {
    std::thread([state, read = std::move(read)]() mutable {
      int32_t answer = kReadNotDone;
      try {
        answer = read();
      } catch (...) {
        // An exception ends the read without an answer.
      }
      // What the read used goes before the caller hears of its end: from
      // then on the caller owns those objects alone.
      read = nullptr;
      {
        std::lock_guard<std::mutex> guard(state->lock);
        state->answer = answer;
        state->ended = true;
      }
      state->ended_signal.notify_all();
      server_module().unlock();
    }).detach();
  } catch (const std::system_error&) {
    server_module().unlock();
    return 0;
  }

  std::unique_lock<std::mutex> guard(state->lock);
  while (!state->ended && clock.monotonic() < give_up) {
    state->ended_signal.wait_for(guard, kClockLook);
  }
  return state->ended ? state->answer : kReadNotDone;
}

}  // namespace asciicore
