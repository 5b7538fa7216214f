/*
 * Hands out class factories for a fixed table of classes. get_class_object finds the row of a
 * CLSID, makes its factory on the first request and keeps it; the factory then makes objects
 * through the row's create function. The reference count of a factory also drives the server's
 * lock, so the steps between one and two references matter.
 */
#include "platform/com/class_table.h"

#include <atomic>
#include <new>

namespace platform {
namespace {

// The factory of one class. The table's reference is its first; every
// further one is a client's and locks the server while it lives.
class ClassFactory final : public IClassFactory {
 public:
  ClassFactory(ServerModule& module, ClassCreator create) : module_(module), create_(create) {}

  HRESULT QueryInterface(const Guid& iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IUnknown::iid && iid != IClassFactory::iid) return E_NOINTERFACE;
    *object = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }

  uint32_t AddRef() override {
    const uint32_t count = ++references_;
    // Only the step from 1 to 2 locks; a third reference adds no lock. Release mirrors this on the
    // step from 2 to 1, so the calls stay paired.
    if (count == 2) module_.lock();
    return count;
  }

  uint32_t Release() override {
    const uint32_t left = --references_;
    if (left == 1) module_.unlock();
    if (left == 0) delete this;
    return left;
  }

  HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (outer != nullptr) return CLASS_E_NOAGGREGATION;
    return create_(module_, iid, object);
  }

  // These locks come on top of the one held through references, so each call with true needs its
  // own call with false.
  HRESULT LockServer(bool lock) override {
    if (lock) {
      module_.lock();
    } else {
      module_.unlock();
    }
    return S_OK;
  }

 private:
  // Private, so that a factory can end only through Release.
  ~ClassFactory() = default;

  ServerModule& module_;
  ClassCreator create_;
  std::atomic<uint32_t> references_{0};
};

}  // namespace

// factories_ gets its full size here and shares its index with entries_. The rows are only viewed
// and must outlive the table.
ClassTable::ClassTable(ServerModule& module, std::span<const ClassEntry> entries)
    : module_(module), entries_(entries), factories_(entries.size()) {}

HRESULT ClassTable::get_class_object(const Guid& clsid, const Guid& iid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  for (size_t row = 0; row < entries_.size(); ++row) {
    if (entries_[row].clsid != clsid) continue;
    ComPtr<IClassFactory> factory;
    {
      // Check and creation share one lock, so two threads asking at once get the same factory.
      std::lock_guard<std::mutex> guard(lock_);
      if (!factories_[row]) {
        auto* made = new (std::nothrow) ClassFactory(module_, entries_[row].create);
        if (made == nullptr) return E_OUTOFMEMORY;
        factories_[row] = ComPtr<IClassFactory>(made);
      }
      factory = factories_[row];
    }
    // The local reference keeps the factory alive for this call outside the lock. If the interface
    // is refused, dropping that reference takes the count from 2 back to 1 and unlocks the server.
    return factory->QueryInterface(iid, object);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

}  // namespace platform
