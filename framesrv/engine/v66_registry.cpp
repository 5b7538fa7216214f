/*
 * Keeps a fixed table of named device factories and makes devices from it. Registration, removal
 * and lookup find their entry through slot_of, and v66_CreateDevice copies the factory out of the
 * entry and then calls it. The table is the one shared state; its functions take the mutex
 * themselves, so slot_of takes none and must be called with it held.
 */
#include "framesrv/engine/v66_registry.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <new>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_name_tables.h"
#include "platform/utilbase/search_path.h"

namespace framesrv {
namespace {

struct Registry {
  std::mutex lock;
  std::unique_ptr<v66_DriverEntry> slots[kDriverSlots];
};

// The table is built at the first call, so a registration that runs while other static objects are
// still being set up finds it ready. The language makes that first call safe from several threads.
Registry& registry() {
  static Registry instance;
  return instance;
}

// The slot of the name, or -1; the lock is held.
int32_t slot_of(const Registry& r, const char* name) {
  for (int32_t slot = 0; slot < kDriverSlots; ++slot) {
    if (r.slots[slot] && e66_NameEquals(r.slots[slot]->name, name) != 0) return slot;
  }
  return -1;
}

}  // namespace

int32_t v66_RegisterDeviceDriver(const char* name, v66_DeviceFactory factory,
                                 const char* description) {
  Registry& r = registry();
  {
    std::lock_guard<std::mutex> held(r.lock);
    int32_t slot = slot_of(r, name);
    if (slot < 0) {
      // The test on slot ends the search at the first empty place: with slots 0 and 2 in use, a
      // new name gets slot 1.
      for (int32_t free = 0; free < kDriverSlots && slot < 0; ++free) {
        if (!r.slots[free]) slot = free;
      }
    }
    if (slot >= 0) {
      r.slots[slot].reset(new (std::nothrow) v66_DriverEntry{});
      if (r.slots[slot]) {
        std::snprintf(r.slots[slot]->name, sizeof r.slots[slot]->name, "%s",
                      name != nullptr ? name : "");
        std::snprintf(r.slots[slot]->description, sizeof r.slots[slot]->description, "%s",
                      description != nullptr ? description : "");
        r.slots[slot]->factory = factory;
      }
      return 1;
    }
  }
  // Raised outside the lock: a message hook may look at the registry.
  e66_Raise(e66_QryExecutive(), E66::NoMoreDevices);
}

int32_t v66_UnregisterDeviceDriver(const char* name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> held(r.lock);
  const int32_t slot = slot_of(r, name);
  if (slot < 0) return 0;
  r.slots[slot].reset();
  return 1;
}

int32_t v66_FindDriver(const char* name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> held(r.lock);
  return slot_of(r, name);
}

int32_t v66_IsDriverRegistered(const char* name) { return v66_FindDriver(name) >= 0 ? 1 : 0; }

int32_t v66_GetDriverName(char* buffer, int32_t n) {
  Registry& r = registry();
  std::lock_guard<std::mutex> held(r.lock);
  int32_t seen = 0;
  for (const auto& entry : r.slots) {
    if (!entry) continue;
    // Empty slots are not counted: with only slots 0 and 3 in use, n = 1 answers the name in slot
    // 3. A negative n matches nothing and gives 0.
    if (seen++ == n) {
      std::snprintf(buffer, kDriverNameLength + 1, "%s", entry->name);
      return 1;
    }
  }
  return 0;
}

int32_t v66_LoadDriver(const char* name) {
  if (name != nullptr) (void)platform::sms_searchPathName(name);
  return 0;
}

v66_VirtualDevice* v66_CreateDevice(const char* name, e66_Root* parent) {
  // Only the pointer is fetched under the lock. The mutex is not recursive, so a factory that used
  // the registry while it was held would block itself.
  v66_DeviceFactory factory = nullptr;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> held(r.lock);
    const int32_t slot = slot_of(r, name);
    if (slot >= 0) factory = r.slots[slot]->factory;
  }
  if (factory == nullptr) {
    // Loading adds no driver, so the name stays unknown.
    v66_LoadDriver(name);
    return nullptr;
  }
  return factory(parent);
}

}  // namespace framesrv
