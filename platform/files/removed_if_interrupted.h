#pragma once
// A file an interruption (Ctrl-C, SIGTERM, SIGHUP, SIGPIPE) removes while
// it is watched: a conversion's half-written log, a temporary output, the
// read-while-write marker beside one, a folder made for the outputs. Released, or when the watcher goes,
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
  // The same for a folder the run made: an interruption removes it after
  // the files, when it is empty then.
  void WatchMadeFolder(const std::string& path) {
    Release();
    slot_ = register_made_folder(path);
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
