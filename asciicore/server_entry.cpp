/*
 * Hands the library's entry points on to one class table and one server module, so that lookups,
 * unload checks and registration work on the same classes and counts.
 */
#include "asciicore/server_entry.h"

#include "asciicore/class_ids.h"
#include "asciicore/server.h"
#include "platform/com/class_registration.h"

namespace asciicore {

platform::HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid,
                                    void** object) {
  return class_table().get_class_object(clsid, iid, object);
}

platform::HRESULT DllCanUnloadNow() {
  return server_module().can_unload() ? platform::S_OK : platform::S_FALSE;
}

platform::HRESULT DllRegisterServer() {
  // The module's address lies in this library and so leads to its path.
  return platform::register_classes(
      class_table().entries(), platform::loaded_file_path(&server_module()), LIBID_ASCIICORELib);
}

platform::HRESULT DllUnregisterServer() {
  return platform::unregister_classes(class_table().entries());
}

}  // namespace asciicore
