/*
 * Makes objects in two steps: asciicore supplies the factory for the class id, and the factory
 * creates the object under the wanted interface.
 */
#include "asciiout/server_objects.h"

#include "asciicore/server_entry.h"
#include "platform/com/class_table.h"

namespace asciiout {

ServerObjectMaker AsciicoreObjects() {
  return [](const platform::Guid& clsid, const platform::Guid& iid, void** object) {
    *object = nullptr;
    platform::ComPtr<platform::IClassFactory> factory;
    const platform::HRESULT result =
        asciicore::DllGetClassObject(clsid, platform::IClassFactory::iid, factory.put_void());
    // Without a factory there is nothing to call below.
    if (platform::failed(result)) return result;
    return factory->CreateInstance(nullptr, iid, object);
  };
}

}  // namespace asciiout
