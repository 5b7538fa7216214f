#pragma once
// The system's device maps, read from sysfs.
//
// The device set reads the SCSI devices and parallel ports of the machine as
// registry keys below HARDWARE\DEVICEMAP. Linux keeps no such keys; the
// kernel tells the same through sysfs, so the keys are built from it, read
// only, when a key below HARDWARE is opened:
//
//   HARDWARE\DEVICEMAP\Scsi\Scsi Port H\Scsi Bus C\Target Id T\Logical Unit Id L
//       one key a SCSI device H:C:T:L of bus/scsi/devices, with the string
//       values "Type" (the SCSI peripheral type by name: 0 DiskPeripheral,
//       1 TapePeripheral, 2 PrinterPeripheral, 5 CdRomPeripheral, any other
//       as its decimal number), "Identifier" (vendor, model and revision as
//       the device answers its inquiry: 8, 16 and 4 characters, shorter ones
//       filled with blanks) and "DeviceName": for a tape that the st driver
//       serves as st<N>, "Tape<N>", the drive that "\\.\Tape<N>" names; for
//       a printer that the generic driver serves as sg<N>, "/dev/sg<N>".
//   HARDWARE\DEVICEMAP\PARALLEL PORTS
//       one string value a port class/parport/parport<N>: the name
//       "\Device\Parallel<N>", the data "/dev/lp<N>".
//
// The sysfs folder is /sys, or the folder the environment variable
// VELTRANE_SYSFS_ROOT names (tests build a fake tree there).

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registry/registry_value.h"

namespace dvx {

// One key of the device maps, its values and subkeys in order.
struct DeviceMapKey {
  std::string name;
  std::vector<std::pair<std::string, platform::registry::Value>> values;
  std::vector<DeviceMapKey> subkeys;

  // Found without regard to ASCII letter case, as registry names are; null
  // when there is none.
  const DeviceMapKey* find_subkey(std::string_view name) const;
  const platform::registry::Value* find_value(std::string_view name) const;
};

// /sys, or $VELTRANE_SYSFS_ROOT when it is set and not empty.
std::string sysfs_folder();

// The key HARDWARE, holding DEVICEMAP with its subkeys Scsi and
// PARALLEL PORTS (both present, empty when the machine has no such device).
// What cannot be read is left out.
DeviceMapKey read_device_maps(const std::string& sysfs);

}  // namespace dvx
