#pragma once
// Window timers by id: each runs on the window thread and calls the handler
// with its id until it is stopped. Starting a running id restarts it with
// the new interval.

#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace platform::ui {

class TimerSet {
 public:
  explicit TimerSet(std::function<void(int id)> handler);
  ~TimerSet();
  TimerSet(const TimerSet&) = delete;
  TimerSet& operator=(const TimerSet&) = delete;

  void start(int id, int milliseconds);
  // False when no timer of that id runs.
  bool stop(int id);
  bool running(int id) const;

 private:
  std::function<void(int)> handler_;
  std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace platform::ui
