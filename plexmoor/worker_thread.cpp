/*
 * Runs one job at a time on its own thread and lets the owner wait for it, join it or leave it
 * behind. Owner and thread share a State, which the thread's copy keeps alive after a detach. Its
 * mutex settles whether the body ended before Abandon, and so which side runs `lateEnd`.
 */
#include "plexmoor/worker_thread.h"

#include <sys/resource.h>
#include <unistd.h>
#include <cerrno>

#include <mutex>
#include <utility>

#include "platform/clock/clock.h"

namespace plexmoor {

namespace {

// How often a wait for a worker looks again.
constexpr std::chrono::milliseconds kWaitSlice{10};

// Below normal: one step nicer than the thread that starts it.
void lower_priority() {
  const pid_t thread = gettid();
  // -1 is also a valid nice value, so only errno tells a failure.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(thread));
  if (errno == 0) (void)setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice + 1);
}

}  // namespace

struct WorkerThread::State {
  std::mutex mutex;
  bool ended = false;
  bool abandoned = false;
  std::function<void()> lateEnd;
};

WorkerThread::~WorkerThread() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Start(std::function<void()> body) {
  if (thread_.joinable()) thread_.join();
  // A fresh State for each run keeps an abandoned worker from marking its successor as ended.
  state_ = std::make_shared<State>();
  thread_ = std::thread([state = state_, body = std::move(body)]() mutable {
    lower_priority();
    body();
    // What the job left to the worker goes with the body.
    body = nullptr;
    // Moved out under the lock but called after it, so the callback never runs with the mutex
    // held.
    std::function<void()> lateEnd;
    {
      const std::lock_guard<std::mutex> lock(state->mutex);
      state->ended = true;
      if (state->abandoned) lateEnd = std::move(state->lateEnd);
    }
    if (lateEnd) lateEnd();
  });
}

bool WorkerThread::WaitForEnd(std::chrono::milliseconds limit) {
  if (!thread_.joinable()) return true;
  platform::Clock& clock = platform::current_clock();
  // The end is checked before the deadline, so a zero limit still notices a finished worker; with
  // exact sleeps, 25 ms gives looks at 0, 10, 20 and 30.
  const std::chrono::milliseconds deadline = clock.monotonic() + limit;
  for (;;) {
    {
      const std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->ended) break;
    }
    if (clock.monotonic() >= deadline) return false;
    clock.sleep(kWaitSlice);
  }
  thread_.join();
  return true;
}

void WorkerThread::Join() {
  if (thread_.joinable()) thread_.join();
}

void WorkerThread::Abandon(std::function<void()> lateEnd) {
  if (!thread_.joinable()) {
    lateEnd();
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    if (!state_->ended) {
      state_->abandoned = true;
      state_->lateEnd = std::move(lateEnd);
      thread_.detach();
      return;
    }
  }
  thread_.join();
  lateEnd();
}

}  // namespace plexmoor
