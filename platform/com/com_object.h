#pragma once
// The implementation of IUnknown for the objects of a server: a class that
// implements interfaces A and B derives from ComObject<A, B> and gets the
// reference count, QueryInterface over IUnknown, A and B, and its place in
// the server's object count from construction to destruction.
//
// Counts are atomic, so a reference may be dropped on another thread (a
// worker that holds caller objects); everything else about an object is
// used from the thread that made it unless its class says otherwise.

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace platform {

template <class First, class... Others>
class ComObject : public First, public Others... {
 public:
  explicit ComObject(ServerModule& module) : module_(module) { module_.object_made(); }
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT QueryInterface(const Guid& iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const bool found = iid == IUnknown::iid || iid == First::iid
                           ? (*object = static_cast<First*>(this), true)
                           : (false || ... || offer<Others>(iid, object));
    if (!found) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  uint32_t AddRef() override { return ++references_; }

  uint32_t Release() override {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  virtual ~ComObject() { module_.object_gone(); }

 private:
  template <class Interface>
  bool offer(const Guid& iid, void** object) {
    if (iid != Interface::iid) return false;
    *object = static_cast<Interface*>(this);
    return true;
  }

  ServerModule& module_;
  std::atomic<uint32_t> references_{0};
};

// Makes an object of class T (constructed from `arguments`) and hands it
// out under the interface `iid` with one reference; an object that does not
// answer to `iid` is destroyed again. E_OUTOFMEMORY when it cannot be made.
template <class T, class... Arguments>
HRESULT make_object(const Guid& iid, void** object, Arguments&&... arguments) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  T* made = new (std::nothrow) T(std::forward<Arguments>(arguments)...);
  if (made == nullptr) return E_OUTOFMEMORY;
  made->AddRef();
  const HRESULT result = made->QueryInterface(iid, object);
  made->Release();
  return result;
}

}  // namespace platform
