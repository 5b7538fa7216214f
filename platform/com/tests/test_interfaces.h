#pragma once
// Two small interfaces and a class that implements both, for the tests of
// the COM layer.

#include "platform/com/com_object.h"

namespace platform::com_test {

class ICounter : public IUnknown {
 public:
  static constexpr Guid iid{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 8}};
  virtual int next() = 0;

 protected:
  ~ICounter() = default;
};

class INamed : public IUnknown {
 public:
  static constexpr Guid iid{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 9}};
  virtual const char* name() = 0;

 protected:
  ~INamed() = default;
};

// An interface that no class of the tests implements.
class IOther : public IUnknown {
 public:
  static constexpr Guid iid{0x11111111, 0x2222, 0x3333, {1, 2, 3, 4, 5, 6, 7, 10}};

 protected:
  ~IOther() = default;
};

class Counter final : public ComObject<ICounter, INamed> {
 public:
  explicit Counter(ServerModule& module, bool* destroyed = nullptr)
      : ComObject(module), destroyed_(destroyed) {}
  ~Counter() override {
    if (destroyed_ != nullptr) *destroyed_ = true;
  }

  int next() override { return ++count_; }
  const char* name() override { return "counter"; }

 private:
  bool* destroyed_;
  int count_ = 0;
};

inline HRESULT make_counter(ServerModule& module, const Guid& iid, void** object) {
  return make_object<Counter>(iid, object, module);
}

}  // namespace platform::com_test
