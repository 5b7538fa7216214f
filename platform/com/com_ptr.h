#pragma once
// A smart pointer that holds one reference on a COM object: copying adds a
// reference, destruction and reset release it.

#include <utility>
#include <vector>

#include "platform/com/unknown.h"

namespace platform {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  // Takes a reference of its own on the object.
  explicit ComPtr(T* object) : object_(object) {
    if (object_ != nullptr) object_->AddRef();
  }
  ComPtr(const ComPtr& other) : ComPtr(other.object_) {}
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~ComPtr() { reset(); }

  // Takes over a reference the caller already holds (a COM out parameter's).
  static ComPtr adopt(T* object) {
    ComPtr held;
    held.object_ = object;
    return held;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  void reset() {
    if (object_ != nullptr) std::exchange(object_, nullptr)->Release();
  }

  // Where a COM call may store an object with its reference: the held one
  // is released first.
  T** put() {
    reset();
    return &object_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  // The same object under interface U (QueryInterface), or the failure.
  template <class U>
  HRESULT query(ComPtr<U>& other) const {
    if (object_ == nullptr) return E_POINTER;
    return object_->QueryInterface(U::iid, other.put_void());
  }

  friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.object_ == b.object_; }

 private:
  T* object_ = nullptr;
};

// An array of objects as it crosses an interface (a count and a block of
// IUnknown pointers in the original design): each element holds the one
// reference that the receiver releases.
using UnknownList = std::vector<ComPtr<IUnknown>>;

}  // namespace platform
