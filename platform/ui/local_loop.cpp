/*
 * Passes a worker's result to a nested event loop by queueing the change onto the loop's own
 * thread, so finished_ and code_ need no lock.
 */
#include "platform/ui/local_loop.h"

#include <QtCore/QMetaObject>

namespace platform::ui {

void post_to_window(QObject* receiver, std::function<void()> call) {
  QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

int LocalLoop::run() {
  if (finished_) return code_;
  return loop_.exec();
}

void LocalLoop::finish(int code) {
  post_to_window(&loop_, [this, code] {
    finished_ = true;
    code_ = code;
    loop_.exit(code);
  });
}

}  // namespace platform::ui
