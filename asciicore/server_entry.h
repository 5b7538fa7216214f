#pragma once
// The library's entry points: how clients, which link the library, reach
// its classes (there is no COM runtime) and how it registers them.
//
// - DllGetClassObject: the class factory of a class of this server under
//   `iid`; E_POINTER for a null `object`, CLASS_E_CLASSNOTAVAILABLE for a
//   class of another server. Factories are made once and kept.
// - DllCanUnloadNow: S_OK when no object of the server and no lock is
//   alive, else S_FALSE.
// - DllRegisterServer / DllUnregisterServer: write or remove each class's
//   keys under Software\Veltrane\Classes of the user's registry
//   (platform/com/class_registration.h), with this library's full path as
//   the in-process server. Registration answers its first failure;
//   removal S_OK. There is no type library to register: the classes'
//   TypeLib keys still name LIBID_ASCIICORELib.

#include "asciicore/export.h"
#include "platform/com/guid.h"
#include "platform/com/hresult.h"

namespace asciicore {

ASCIICORE_API platform::HRESULT DllGetClassObject(const platform::Guid& clsid,
                                                  const platform::Guid& iid, void** object);
ASCIICORE_API platform::HRESULT DllCanUnloadNow();
ASCIICORE_API platform::HRESULT DllRegisterServer();
ASCIICORE_API platform::HRESULT DllUnregisterServer();

}  // namespace asciicore
