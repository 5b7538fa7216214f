#pragma once
// The device registry's plain exports: the programs load libDvxSysInfo.so at
// run time and bind these functions by name (dlsym), so they keep C names.
//
// The library builds its device set when it is loaded: the printers and
// plotters configured under SOFTWARE\Veltrane\Printers of the machine's
// registry and the SCSI devices and parallel ports of the system's device
// maps (device_maps.h), all of this machine. It frees the set when it is
// unloaded; the programs never unload it.

#include <cstdint>

#include "DvxSysInfo/export.h"

extern "C" {

// The class bits of a device.
enum DvxDeviceClass_t : int32_t {
  // A SCSI printer, or a configured printer whose device key names SCSI.
  DvxClassScsiPrinter = 1,
  // A parallel printer, or a configured printer whose device key does not.
  DvxClassParallelPrinter = 2,
  DvxClassTape = 4,
  DvxClassDisk = 8,
  DvxClassCdRom = 32,
  // Anything else; the class of a new device.
  DvxClassOther = 64,
};

// One device, as DvxEnumDeviceInfo hands it out. The texts belong to the
// library; they stay valid while it is loaded and its set is not read again
// (DvxLoadDeviceInfo, DvxUpdateDeviceInfo).
struct DvxDeviceInfo_t {
  const char* name;
  const char* type;      // the printer model, or the device's identifier
  const char* device;    // the device path, such as "\\.\Tape0"
  const char* medium;
  const char* computer;  // the computer whose registry holds the device
  int32_t device_class;  // DvxDeviceClass_t bits
  int32_t available;     // 1 when device and type are both non-empty
  int32_t scsi;          // 1 for a SCSI device
  int32_t scsi_port;
  int32_t scsi_bus;
  int32_t scsi_target;
  int32_t vresolution;  // of the current medium; 0 when none is known
  int32_t reserved;     // 0
};

// What DvxEnumDeviceInfo answers past the last device.
inline constexpr int kDvxNoMoreItems = 259;
// What it answers for a null record.
inline constexpr int kDvxInvalidParameter = 87;

// Reads this machine's devices into the library's set (appending to what it
// holds; devices of the device maps already listed are merged). Always 0.
DVXSYSINFO_API int DvxLoadDeviceInfo(void);
// Reads the medium and calibration of every device again. Always 0.
DVXSYSINFO_API int DvxUpdateDeviceInfo(void);
// The number of devices whose class bits share a bit with the mask.
DVXSYSINFO_API int DvxGetDeviceCount(int device_class_mask);
// Fills the record for the device at `index` (from 0) and answers 0; answers
// kDvxNoMoreItems, the record untouched, when there is no such device.
DVXSYSINFO_API int DvxEnumDeviceInfo(int index, DvxDeviceInfo_t* info);

// The type of DvxEnumDeviceInfo, for callers that bind it by name.
using DvxEnumDeviceInfoFunction = int (*)(int, DvxDeviceInfo_t*);
}
