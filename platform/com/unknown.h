#pragma once
// The root of every interface of our COM layer.
//
// An interface is an abstract class whose pure virtual members stand in the
// order of its slots, with its IID as the static member `iid`. Objects are
// reference counted: AddRef and Release answer the count after the change,
// and the last Release destroys the object. QueryInterface gives the same
// object under another of its interfaces with one reference added, or
// E_NOINTERFACE and a null pointer. There is no late binding (IDispatch):
// callers bind to the abstract classes, and each interface's dispatch ids are
// kept in a table beside it (interface_info.h).

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace platform {

class IUnknown {
 public:
  // The number COM gives IUnknown; every object answers to it.
  static constexpr Guid iid{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT QueryInterface(const Guid& iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  // Objects go through Release, never through delete on an interface.
  ~IUnknown() = default;
};

}  // namespace platform
