#pragma once
// The tape drives of this machine, as the device registry library lists
// them: the programs' tape dialogs offer them.
//
// The library, libDvxSysInfo.so, is loaded at run time (dlopen) and never
// unloaded; only its export DvxEnumDeviceInfo is used. It is looked for in
// the running program's folder, then in the lib folder beside that folder
// (bin/../lib, where the build and an installation put it), then through
// the system's own library search.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DvxSysInfo/device_info.h"
#include "platform/ui/message_boxes.h"

namespace converters {

// One listed drive. A program shows it as device + " -- " + description.
struct TapeDriveEntry {
  char device[16];        // NUL-terminated, such as "\\.\Tape0"
  char description[256];  // the drive's type text, white space compacted
};

// The capacity of every program's list.
inline constexpr size_t kTapeDriveListCapacity = 6;

// Where the library is looked for, in order.
std::vector<std::string> DeviceLibraryCandidates();

// This machine's name, as the device registry gives it to its devices.
std::string LocalComputerName();

// Appends the local tape drives to `entries` from position `count` on,
// raising `count`, until the list is full. When the library is not found,
// says "Could not locate DvxSysInfo.dll, must be on the system path" in a
// box captioned "ERROR" and answers false; else true when `count` is above
// 0 afterwards.
bool EnumLocalTapeDrives(std::span<TapeDriveEntry> entries, int& count, platform::ui::MessageBoxes& boxes,
                         const std::vector<std::string>& library_candidates = DeviceLibraryCandidates());

// The listing itself over a bound DvxEnumDeviceInfo, from index 0 until it
// answers anything but 0: each device of the tape class whose computer is
// `computer` (without regard to letter case) and whose path is not empty
// and fits the entry, while the list has room. true when `count` is above 0
// afterwards.
bool ListTapeDrives(DvxEnumDeviceInfoFunction enumerate, std::string_view computer,
                    std::span<TapeDriveEntry> entries, int& count);

}  // namespace converters
