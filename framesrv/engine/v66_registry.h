#pragma once
// The process's device drivers: 16 slots, each empty or holding a driver's
// name, description and factory. Devices are made by driver name; names
// compare without regard to the case of a to z. The library fills the
// registry when it is loaded and empties it when it is unloaded; devices are
// made from any thread, so the slots are kept under a lock.

#include <cstdint>

namespace framesrv {

class e66_Root;
class v66_VirtualDevice;

inline constexpr int32_t kDriverSlots = 16;
inline constexpr uint32_t kDriverNameLength = 31;
inline constexpr uint32_t kDriverDescriptionLength = 255;

// Makes a device with that engine parent: the new device, null when memory
// runs out; a constructor's id passes on.
using v66_DeviceFactory = v66_VirtualDevice* (*)(e66_Root* parent);

struct v66_DriverEntry {
  char name[kDriverNameLength + 1];
  char description[kDriverDescriptionLength + 1];
  v66_DeviceFactory factory;
};

// A registered name is replaced in its slot; a new one takes the first empty
// slot; with all 16 in use NoMoreDevices is raised on the executive. At most
// 31 characters of the name and 255 of the description are kept. Answers 1
// (also when no memory was had for the entry, which leaves the slot empty).
int32_t v66_RegisterDeviceDriver(const char* name, v66_DeviceFactory factory,
                                 const char* description);
// 1 when the name was registered (its slot is emptied), else 0.
int32_t v66_UnregisterDeviceDriver(const char* name);
// The slot of the name, or -1.
int32_t v66_FindDriver(const char* name);
int32_t v66_IsDriverRegistered(const char* name);
// The name of the n-th registered driver (counting used slots from 0) into
// buffer, which holds kDriverNameLength + 1 characters: 1, or 0 when there is
// none.
int32_t v66_GetDriverName(char* buffer, int32_t n);
// Drivers are not loaded from files: the name is looked up on the search
// path and the answer is 0.
int32_t v66_LoadDriver(const char* name);
// A device of the named driver, made by its factory with that parent; null
// for a name no driver has.
v66_VirtualDevice* v66_CreateDevice(const char* name, e66_Root* parent);

}  // namespace framesrv
