// The library's device set and its plain exports (device_info.h). The set
// is made and filled when the library is loaded and freed when it is
// unloaded; the programs never unload it.

#include <memory>

#include "DvxSysInfo/device_info.h"
#include "DvxSysInfo/device_set.h"

namespace {

dvx::CDeviceSet* library_set = nullptr;

__attribute__((constructor)) void make_library_set() {
  if (library_set != nullptr) return;
  library_set = new dvx::CDeviceSet;
  DvxLoadDeviceInfo();
}

__attribute__((destructor)) void free_library_set() {
  delete library_set;
  library_set = nullptr;
}

int32_t flag(bool set) { return set ? 1 : 0; }

}  // namespace

extern "C" {

int DvxLoadDeviceInfo(void) {
  // Only this machine's registry exists; a computer that cannot be reached
  // leaves the set as it was, which is no failure of the call.
  library_set->ReadRegistry(std::nullopt);
  return 0;
}

int DvxUpdateDeviceInfo(void) {
  library_set->Update();
  return 0;
}

int DvxGetDeviceCount(int device_class_mask) { return library_set->GetCount(device_class_mask); }

int DvxEnumDeviceInfo(int index, DvxDeviceInfo_t* info) {
  if (info == nullptr) return kDvxInvalidParameter;
  dvx::CDeviceItem* device = library_set->GetAtIndex(index);
  if (device == nullptr) return kDvxNoMoreItems;
  info->name = device->name.c_str();
  info->type = device->type.c_str();
  info->device = device->device.c_str();
  info->medium = device->medium.c_str();
  info->computer = device->computer.c_str();
  info->device_class = device->device_class;
  info->available = flag(device->IsAvailable());
  info->scsi = flag(device->IsScsi());
  info->scsi_port = device->scsi_port;
  info->scsi_bus = device->scsi_bus;
  info->scsi_target = device->scsi_target;
  info->vresolution = device->VResolution();
  info->reserved = 0;
  return 0;
}

}  // extern "C"
