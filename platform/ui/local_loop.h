#pragma once
// Waiting on the window thread for a worker without freezing the window: a
// local event loop runs the window's events until the worker's queued call
// ends it. Workers never touch widgets; they post calls to the window
// thread with post_to_window.

#include <QtCore/QEventLoop>

#include <functional>

class QObject;

namespace platform::ui {

// Runs `call` on the thread of `receiver` (the window thread for a widget)
// as a queued call; safe from any thread.
void post_to_window(QObject* receiver, std::function<void()> call);

class LocalLoop {
 public:
  // Runs events until finish() is called; returns its code at once when
  // finish() already came.
  int run();
  // Ends the loop with `code`; safe from any thread (a queued call).
  void finish(int code);
  bool finished() const { return finished_; }

 private:
  QEventLoop loop_;
  bool finished_ = false;  // touched on the loop's thread only
  int code_ = 0;
};

}  // namespace platform::ui
