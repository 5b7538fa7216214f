#pragma once
// How asciiout makes the conversion server's objects: one object of a class
// under an interface, with one reference, as CoCreateInstance makes it.
// The program makes them through asciicore's DllGetClassObject; tests hand
// in makers of their own (doubles for one class, the server's for the
// others).

#include <functional>

#include "platform/com/com_ptr.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace asciiout {

using ServerObjectMaker =
    std::function<platform::HRESULT(const platform::Guid& clsid, const platform::Guid& iid, void** object)>;

// The server's own objects, through its class factories.
ServerObjectMaker AsciicoreObjects();

template <class Interface>
platform::HRESULT MakeServerObject(const ServerObjectMaker& maker, const platform::Guid& clsid,
                                   platform::ComPtr<Interface>& object) {
  return maker(clsid, Interface::iid, object.put_void());
}

}  // namespace asciiout
