#pragma once
// The device registry's texts: registry keys and value names, the names of
// the SCSI peripheral types, and the patterns of device names.

#include <string_view>

#include "DvxSysInfo/device_info.h"

namespace dvx {

// Keys, below the local machine's root.
inline constexpr char kPrintersKey[] = "SOFTWARE\\Veltrane\\Printers";
inline constexpr char kScsiMapPath[] = "HARDWARE\\DEVICEMAP\\Scsi";
inline constexpr char kParallelPortsMapPath[] = "HARDWARE\\DEVICEMAP\\PARALLEL PORTS";
inline constexpr char kCalibrationKey[] = "Calibration";

// The device-map keys built from sysfs (device_maps.h).
inline constexpr char kHardwareKey[] = "HARDWARE";
inline constexpr char kDeviceMapKey[] = "DEVICEMAP";
inline constexpr char kScsiMapKey[] = "Scsi";
inline constexpr char kParallelPortsMapKey[] = "PARALLEL PORTS";
inline constexpr char kPortKeyPrefix[] = "Scsi Port ";
inline constexpr char kBusKeyPrefix[] = "Scsi Bus ";
inline constexpr char kTargetKeyPrefix[] = "Target Id ";
inline constexpr char kLogicalUnitKeyPrefix[] = "Logical Unit Id ";
inline constexpr char kTapeDeviceNamePrefix[] = "Tape";
inline constexpr char kGenericDevicePrefix[] = "/dev/sg";
inline constexpr char kParallelPortValuePrefix[] = "\\Device\\Parallel";
inline constexpr char kParallelPortPathPrefix[] = "/dev/lp";

// Value names.
inline constexpr char kTypeValue[] = "Type";
inline constexpr char kMediumValue[] = "Medium";
inline constexpr char kDeviceKeyValue[] = "DeviceKey";
inline constexpr char kDeviceNameValue[] = "DeviceName";
inline constexpr char kIdentifierValue[] = "Identifier";

// What a device key or port value name holds to be taken as SCSI or as a
// parallel port.
inline constexpr std::string_view kScsiMark = "SCSI";
inline constexpr std::string_view kParallelMark = "Parallel";

// SCSI peripheral types by number, the names the device map gives them and
// the device class each stands for (device_info.h); a type not listed is
// named by its number and is of the class "other".
inline constexpr int kTapePeripheralType = 1;
inline constexpr int kPrinterPeripheralType = 2;
struct PeripheralTypeName {
  int type;
  std::string_view name;
  int device_class;
};
inline constexpr PeripheralTypeName kPeripheralTypeNames[] = {
    {0, "DiskPeripheral", DvxClassDisk},
    {1, "TapePeripheral", DvxClassTape},
    {2, "PrinterPeripheral", DvxClassScsiPrinter},
    {5, "CdRomPeripheral", DvxClassCdRom},
};

// The prefix of a tape's device path: \\.\ before "Tape<N>".
inline constexpr char kDevicePathPrefix[] = "\\\\.\\";
// The type of a SCSI device that tells no identifier and no known class.
inline constexpr char kInitiatorType[] = "Initiator";
// The medium of a printer found in the device maps.
inline constexpr char kFanFoldMedium[] = "Fan Fold";
// A printer model that is not set.
inline constexpr char kNoModelName[] = "none";

// Device names: a tape's; the SCSI id text.
inline constexpr char kTapeNameFormat[] = "Id%d_%s";
inline constexpr char kScsiIdFormat[] = "%d,  %d,  %d";

}  // namespace dvx
