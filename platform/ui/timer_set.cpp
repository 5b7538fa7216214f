#include "platform/ui/timer_set.h"

#include <QtCore/QTimer>

namespace platform::ui {

TimerSet::TimerSet(std::function<void(int)> handler) : handler_(std::move(handler)) {}

TimerSet::~TimerSet() = default;

void TimerSet::start(int id, int milliseconds) {
  std::unique_ptr<QTimer>& timer = timers_[id];
  if (!timer) {
    timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [this, id] {
      if (handler_) handler_(id);
    });
  }
  timer->start(milliseconds);
}

bool TimerSet::stop(int id) {
  auto found = timers_.find(id);
  if (found == timers_.end()) return false;
  // The handler may stop its own timer: it goes once its signal is done.
  found->second->stop();
  found->second.release()->deleteLater();
  timers_.erase(found);
  return true;
}

bool TimerSet::running(int id) const { return timers_.count(id) != 0; }

}  // namespace platform::ui
