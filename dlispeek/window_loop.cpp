/*
 * Queues calls under a mutex and runs them on the thread that calls Run or RunUntil; both take
 * them through Next, which waits on the condition variable that Post signals.
 */
#include "dlispeek/window_loop.h"

void PlainWindowLoop::Post(std::function<void()> call) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    calls_.push_back(std::move(call));
  }
  posted_.notify_one();
}

void PlainWindowLoop::Quit(int exit_code) {
  std::lock_guard<std::mutex> hold(mutex_);
  exit_code_ = exit_code;
}

bool PlainWindowLoop::Next(std::function<void()>& call, std::chrono::steady_clock::time_point end) {
  std::unique_lock<std::mutex> lock(mutex_);
  // The queue is looked at before the time, so with a limit of 0 ms calls already queued still
  // run.
  if (!posted_.wait_until(lock, end, [this] { return !calls_.empty(); })) return false;
  call = std::move(calls_.front());
  calls_.pop_front();
  return true;
}

std::optional<int> PlainWindowLoop::Run(std::optional<std::chrono::milliseconds> limit) {
  const auto end = limit ? std::chrono::steady_clock::now() + *limit
                         : std::chrono::steady_clock::time_point::max();
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (exit_code_) return exit_code_;
    }
    std::function<void()> call;
    if (!Next(call, end)) return std::nullopt;
    // The mutex is free here, so the call may itself Post or Quit.
    call();
  }
}

bool PlainWindowLoop::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    std::function<void()> call;
    if (!Next(call, end)) return false;
    call();
  }
  return true;
}
