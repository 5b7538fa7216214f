#pragma once
// The window thread's loop as the program's logic sees it: calls posted
// from any thread run on the window thread, one after the other in the
// order posted (the window messages of the lister's reports), and the
// loop can be told to end with an exit code. The window program's loop is
// Qt's; batch runs and tests use PlainWindowLoop.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

class WindowLoop {
 public:
  virtual ~WindowLoop() = default;
  // From any thread.
  virtual void Post(std::function<void()> call) = 0;
  // On the window thread: the loop ends once the call running now returns.
  virtual void Quit(int exit_code) = 0;
};

class PlainWindowLoop final : public WindowLoop {
 public:
  void Post(std::function<void()> call) override;
  void Quit(int exit_code) override;

  // Runs the posted calls until Quit: the exit code; none when `limit`
  // (if any) passed first with no call to run.
  std::optional<int> Run(std::optional<std::chrono::milliseconds> limit = std::nullopt);
  // Runs the posted calls until `done` holds after one (or at once): false
  // when `limit` passed first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

 private:
  // The next call within the limit; false when there was none.
  bool Next(std::function<void()>& call, std::chrono::steady_clock::time_point end);

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> calls_;
  std::optional<int> exit_code_;
};
