#pragma once
// The conversion log a batch run writes under its own name, while the run
// converts: an interruption (Ctrl-C, SIGTERM, SIGHUP) removes it, as it
// removes the output written beside its name, rather than leave a log that
// stops half-way and says nothing of the interruption. A log the run
// appends to (the window's) is the user's and is never watched.

#include <string>

#include "platform/files/interrupt_cleanup.h"

namespace converters {

class InterruptedLog {
 public:
  InterruptedLog() = default;
  ~InterruptedLog() { Release(); }
  InterruptedLog(const InterruptedLog&) = delete;
  InterruptedLog& operator=(const InterruptedLog&) = delete;

  // From now on an interruption removes `path`.
  void Watch(const std::string& path) {
    Release();
    slot_ = platform::register_temporary_file(path);
  }
  // The log is closed: an interruption leaves it.
  void Release() {
    platform::unregister_cleanup(slot_);
    slot_ = -1;
  }

 private:
  int slot_ = -1;
};

}  // namespace converters
