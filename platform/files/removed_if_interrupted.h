#pragma once
// A file an interruption (Ctrl-C, SIGTERM, SIGHUP) removes while it is
// watched: a conversion's half-written log, a temporary output, the
// read-while-write marker beside one. Released, or when the watcher goes,
// an interruption leaves the file.

#include <string>

#include "platform/files/interrupt_cleanup.h"

namespace platform {

class RemovedIfInterrupted {
 public:
  RemovedIfInterrupted() = default;
  ~RemovedIfInterrupted() { Release(); }
  RemovedIfInterrupted(const RemovedIfInterrupted&) = delete;
  RemovedIfInterrupted& operator=(const RemovedIfInterrupted&) = delete;

  // From now on an interruption removes `path` (instead of any file
  // watched before).
  void Watch(const std::string& path) {
    Release();
    slot_ = register_temporary_file(path);
  }
  // An interruption leaves the file.
  void Release() {
    unregister_cleanup(slot_);
    slot_ = -1;
  }

 private:
  int slot_ = -1;
};

}  // namespace platform
