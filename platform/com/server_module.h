#pragma once
// The counts that tell whether an in-process server may be unloaded: the
// objects of the server that are alive, and the locks its clients hold
// (IClassFactory::LockServer, and references to a cached class factory
// beyond the server's own). Each server library keeps one.

#include <atomic>

namespace platform {

class ServerModule {
 public:
  void object_made() { ++objects_; }
  void object_gone() { --objects_; }
  void lock() { ++locks_; }
  void unlock() { --locks_; }

  long objects() const { return objects_; }
  long locks() const { return locks_; }
  // DllCanUnloadNow's test: no object and no lock alive.
  bool can_unload() const { return objects_ == 0 && locks_ == 0; }

 private:
  std::atomic<long> objects_{0};
  std::atomic<long> locks_{0};
};

}  // namespace platform
