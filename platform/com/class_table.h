#pragma once
// The classes an in-process server makes, and their class factories.
//
// A server lists its classes once, in a table of ClassEntry rows. The class
// factory of a row is made on its first request, under the table's lock,
// and kept until the table goes; the table holds one reference on it. A
// client's reference to a cached factory counts as a lock on the server, so
// a server whose client still holds a factory is not unloaded.
//
// Clients reach a server through its DllGetClassObject (a library that they
// link; there is no COM runtime): create_instance below is the client's
// CoCreateInstance over such a function.

#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/server_module.h"
#include "platform/com/unknown.h"

namespace platform {

class IClassFactory : public IUnknown {
 public:
  static constexpr Guid iid{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  // A new object of the factory's class, under `iid` with one reference.
  // `outer` must be null: no class of ours is made as part of another.
  virtual HRESULT CreateInstance(IUnknown* outer, const Guid& iid, void** object) = 0;
  virtual HRESULT LockServer(bool lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// Makes one object of a class under `iid` (see make_object in com_object.h).
using ClassCreator = HRESULT (*)(ServerModule& module, const Guid& iid, void** object);

struct ClassEntry {
  Guid clsid;
  std::string_view description;                  // "convert Class"
  std::string_view prog_id;                      // "Asciicore.convert.1"
  std::string_view version_independent_prog_id;  // "Asciicore.convert"
  ClassCreator create;
};

class ClassTable {
 public:
  ClassTable(ServerModule& module, std::span<const ClassEntry> entries);
  ClassTable(const ClassTable&) = delete;
  ClassTable& operator=(const ClassTable&) = delete;

  // DllGetClassObject: the class factory of `clsid` under `iid`. A null
  // `object` gives E_POINTER; a class not in the table
  // CLASS_E_CLASSNOTAVAILABLE (and a null object).
  HRESULT get_class_object(const Guid& clsid, const Guid& iid, void** object);

  std::span<const ClassEntry> entries() const { return entries_; }

 private:
  ServerModule& module_;
  std::span<const ClassEntry> entries_;
  std::mutex lock_;
  std::vector<ComPtr<IClassFactory>> factories_;  // one a row, null until asked for
};

// CoCreateInstance for a server reached through its DllGetClassObject.
using GetClassObject = HRESULT (*)(const Guid& clsid, const Guid& iid, void** object);

template <class T>
HRESULT create_instance(GetClassObject get_class_object, const Guid& clsid, ComPtr<T>& object) {
  object.reset();
  ComPtr<IClassFactory> factory;
  const HRESULT result = get_class_object(clsid, IClassFactory::iid, factory.put_void());
  if (failed(result)) return result;
  return factory->CreateInstance(nullptr, T::iid, object.put_void());
}

}  // namespace platform
