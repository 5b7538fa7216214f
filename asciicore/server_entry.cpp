#include "asciicore/server_entry.h"

#include "asciicore/server.h"

namespace asciicore {

platform::HRESULT DllGetClassObject(const platform::Guid& clsid, const platform::Guid& iid,
                                    void** object) {
  return class_table().get_class_object(clsid, iid, object);
}

platform::HRESULT DllCanUnloadNow() {
  return server_module().can_unload() ? platform::S_OK : platform::S_FALSE;
}

}  // namespace asciicore
