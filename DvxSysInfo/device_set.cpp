/*
 * Keeps the ordered list of devices and fills it from the registry. ReadRegistry first appends the
 * configured printers, then passes each device of the SCSI and parallel maps to add_found_device,
 * which either updates the listed device with the same key or appends a new one under a unique
 * name. The list methods hold a lock that its thread may take again, so they can call each other
 * and also run between a caller's Lock and Unlock. The set owns the items; the pointers it hands
 * out stay good only until the item is removed or the set is freed.
 */
#include "DvxSysInfo/device_set.h"

#include <chrono>
#include <cstdio>

#include "DvxSysInfo/device_texts.h"
#include "DvxSysInfo/printer_models.h"
#include "DvxSysInfo/reg_key.h"
#include "DvxSysInfo/reg_walk.h"
#include "platform/registry/registry_answers.h"

namespace dvx {

namespace {

using platform::registry::kSuccess;

bool is_name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '$';
}

// The name a device found in the device maps is given before it is made
// unique.
std::string found_device_name(const CDeviceItem& device) {
  // Printers are named by model, tapes by SCSI target and type, and the rest by their type text
  // alone.
  if ((device.device_class & (DvxClassScsiPrinter | DvxClassParallelPrinter)) != 0) {
    return ModelDisplayName(device.type);
  }
  if ((device.device_class & DvxClassTape) != 0) {
    std::string name(device.type.size() + 32, '\0');
    // snprintf returns the length without the closing null, so the resize cuts the buffer to just
    // the text.
    name.resize(std::snprintf(name.data(), name.size(), kTapeNameFormat, device.scsi_target, device.type.c_str()));
    return name;
  }
  return device.type;
}

}  // namespace

bool CDeviceSet::HolderLock::lock(std::optional<uint32_t> milliseconds) {
  const std::thread::id self = std::this_thread::get_id();
  // Only this thread ever stores its own id here, so a match proves that it already holds the
  // mutex and may touch depth_ without waiting.
  if (holder_.load() == self) {
    ++depth_;
    return true;
  }
  // No value means wait without limit; 0 makes a single try.
  if (milliseconds) {
    if (!mutex_.try_lock_for(std::chrono::milliseconds(*milliseconds))) return false;
  } else {
    mutex_.lock();
  }
  holder_.store(self);
  depth_ = 1;
  return true;
}

bool CDeviceSet::HolderLock::unlock() {
  if (holder_.load() != std::this_thread::get_id()) return false;
  if (--depth_ == 0) {
    // The holder is cleared before the mutex is released. The other way round, the next thread
    // could store its id in between and have it wiped out here.
    holder_.store(std::thread::id());
    mutex_.unlock();
  }
  return true;
}

// Holds the set for the life of one list operation.
class CDeviceSet::Held {
 public:
  explicit Held(CDeviceSet& set) : set_(set) { set_.lock_.lock(std::nullopt); }
  ~Held() { set_.lock_.unlock(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  CDeviceSet& set_;
};

CDeviceSet::CDeviceSet() = default;

CDeviceSet::~CDeviceSet() = default;

// Each call that returns kWaitObject0 needs one Unlock from the same thread, nested calls
// included. After kWaitTimeout nothing is held.
uint32_t CDeviceSet::Lock(uint32_t milliseconds) {
  const bool held = lock_.lock(milliseconds == kInfinite ? std::nullopt : std::optional<uint32_t>(milliseconds));
  return held ? kWaitObject0 : kWaitTimeout;
}

bool CDeviceSet::Unlock() { return lock_.unlock(); }

bool CDeviceSet::ReadRegistry(std::optional<std::string_view> computer_name) {
  CRegKey machine(computer_name, RegKeyHandle::local_machine());
  if (machine.LastError() != kSuccess) return false;

  // The configured printers must come first: they are appended without a search, while devices of
  // the maps are matched against the list. In the other order a configured printer would be listed
  // twice.
  CRegKey printers(machine, kPrintersKey);
  if (printers.LastError() == kSuccess) {
    for_each_subkey(printers, [&](const std::string& subkey) {
      auto device = std::make_unique<CDeviceItem>();
      // A subkey that can't be read as a device is skipped, and the item is freed with its
      // pointer.
      if (device->RegGetUser(printers, subkey)) AddTail(std::move(device));
    });
  }

  CRegKey scsi(machine, kScsiMapPath);
  if (scsi.LastError() == kSuccess) walk_device_map(scsi, kScsiMapPath);

  CRegKey ports(machine, kParallelPortsMapPath);
  if (ports.LastError() == kSuccess) {
    for_each_text_value(ports, [&](const std::string& port_device, const std::string& port_path) {
      // Passes over values of the map that aren't named as parallel ports.
      if (port_device.find(kParallelMark) == std::string::npos) return;
      auto device = std::make_unique<CDeviceItem>();
      device->RegGetParallel(port_path, port_device, machine.ComputerName());
      add_found_device(std::move(device));
    });
  }
  return true;
}

// Goes down to the keys without a subkey that opens and reads those as devices. The path grows
// along the way, since RegGetScsi takes the SCSI address from its numbers and keeps it as the
// device key.
void CDeviceSet::walk_device_map(CRegKey& key, const std::string& path) {
  bool walked_below = false;
  for_each_subkey(key, [&](const std::string& subkey) {
    CRegKey below(key, subkey);
    if (below.LastError() != kSuccess) return;
    walked_below = true;
    walk_device_map(below, path + "\\" + subkey);
  });
  if (walked_below) return;
  auto device = std::make_unique<CDeviceItem>();
  if (device->RegGetScsi(path, key)) add_found_device(std::move(device));
}

void CDeviceSet::add_found_device(std::unique_ptr<CDeviceItem> device) {
  // The configured device keeps its name, type, medium and calibration; the map supplies the path,
  // the address and the class. The found item is then freed.
  if (CDeviceItem* listed = FindByDevice(*device)) {
    listed->device = device->device;
    // A parallel port has -1 in these fields, which must not overwrite the listed ones.
    if (device->IsScsi()) {
      listed->scsi_port = device->scsi_port;
      listed->scsi_bus = device->scsi_bus;
      listed->scsi_target = device->scsi_target;
    }
    listed->device_class = device->device_class;
    return;
  }
  if ((device->device_class & (DvxClassScsiPrinter | DvxClassParallelPrinter)) != 0) device->medium = kFanFoldMedium;
  // The name is made before the item joins the list, so it can't collide with itself.
  device->name = MakeUniqueName(found_device_name(*device));
  AddTail(std::move(device));
}

void CDeviceSet::WriteRegistry(std::optional<std::string_view> computer_name) {
  CRegKey machine(computer_name, RegKeyHandle::local_machine());
  if (machine.LastError() != kSuccess) return;
  CRegKey printers;
  if (printers.Create(machine, kPrintersKey) != kSuccess) return;
  // A deleted subkey's place is taken by the next one; a subkey that
  // cannot be deleted is passed over.
  std::string subkey;
  // All old subkeys go first, so a printer that has left the set also leaves the registry.
  for (size_t index = 0; printers.EnumKey(index, subkey) == kSuccess;) {
    if (printers.DeleteKey(subkey, true) != kSuccess) ++index;
  }
  Held held(*this);
  for (const std::unique_ptr<CDeviceItem>& device : devices_) {
    // Tapes, disks and other classes aren't written; the device maps supply them again at the next
    // read.
    if (device->IsSameComputer(computer_name) &&
        (device->device_class & (DvxClassScsiPrinter | DvxClassParallelPrinter)) != 0) {
      device->RegPutWithParent(printers);
    }
  }
}

void CDeviceSet::Update() {
  Held held(*this);
  for (const std::unique_ptr<CDeviceItem>& device : devices_) device->GetMediumInfo();
}

CDeviceItem* CDeviceSet::FindByName(std::string_view name) {
  Held held(*this);
  for (const std::unique_ptr<CDeviceItem>& device : devices_) {
    if (device->name == name) return device.get();
  }
  return nullptr;
}

CDeviceItem* CDeviceSet::FindByDevice(const CDeviceItem& wanted) {
  Held held(*this);
  for (const std::unique_ptr<CDeviceItem>& device : devices_) {
    // The type counts only for SCSI, where another model at the same address is another device. A
    // parallel port is found with an empty type, so comparing it would never match a configured
    // printer.
    if (device->device_key == wanted.device_key && device->computer == wanted.computer &&
        (!wanted.IsScsi() || device->type == wanted.type)) {
      return device.get();
    }
  }
  return nullptr;
}

CDeviceItem* CDeviceSet::FindByPort(std::string_view port) {
  // Cuts the port at its first colon: "/dev/lp0:" looks for "/dev/lp0". Without a colon the whole
  // text is used.
  const std::string_view path = port.substr(0, port.find(':'));
  Held held(*this);
  for (const std::unique_ptr<CDeviceItem>& device : devices_) {
    if (device->device == path) return device.get();
  }
  return nullptr;
}

std::string CDeviceSet::MakeUniqueName(std::string_view text) {
  std::string cleaned;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only the last blank of a run is kept, and it becomes "_": "A   B" gives "A_B".
    if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') continue;
    cleaned += is_name_character(text[i]) ? text[i] : '_';
  }
  if (cleaned.empty()) cleaned = "_";
  if (FindByName(cleaned) == nullptr) return cleaned;
  for (int number = 2;; ++number) {
    std::string candidate = std::string(text) + "-" + std::to_string(number);
    if (FindByName(candidate) == nullptr) return candidate;
  }
}

bool CDeviceSet::IsEmpty() {
  Held held(*this);
  return devices_.empty();
}

int CDeviceSet::GetCount(int device_class_mask) {
  Held held(*this);
  int count = 0;
  for (const std::unique_ptr<CDeviceItem>& device : devices_) {
    // One shared bit is enough: mask 3 counts SCSI and parallel printers together, and mask 0
    // counts nothing.
    if ((device->device_class & device_class_mask) != 0) ++count;
  }
  return count;
}

CDeviceSet::Position CDeviceSet::GetHeadPosition() {
  Held held(*this);
  return devices_.empty() ? 0 : 1;
}

// Positions are indexes plus one, and 0 marks the end. With two devices the position goes 1, 2, 0,
// and the call that returns the second device already sets it to 0. A position past the list also
// ends the walk.
CDeviceItem* CDeviceSet::GetNext(Position& position) {
  Held held(*this);
  if (position == 0 || position > devices_.size()) {
    position = 0;
    return nullptr;
  }
  CDeviceItem* device = devices_[position - 1].get();
  position = position < devices_.size() ? position + 1 : 0;
  return device;
}

CDeviceItem* CDeviceSet::GetAtIndex(int index) {
  Held held(*this);
  if (index < 0 || static_cast<size_t>(index) >= devices_.size()) return nullptr;
  return devices_[static_cast<size_t>(index)].get();
}

void CDeviceSet::AddTail(std::unique_ptr<CDeviceItem> device) {
  Held held(*this);
  devices_.push_back(std::move(device));
}

CDeviceSet::Position CDeviceSet::Find(const CDeviceItem* device) {
  Held held(*this);
  for (size_t i = 0; i < devices_.size(); ++i) {
    if (devices_[i].get() == device) return i + 1;
  }
  return 0;
}

// Ownership passes to the caller. Later devices move up, so after removing position 2 of 3 the old
// third one is at 2, and a stored position has to allow for that.
std::unique_ptr<CDeviceItem> CDeviceSet::RemoveAt(Position position) {
  Held held(*this);
  if (position == 0 || position > devices_.size()) return nullptr;
  std::unique_ptr<CDeviceItem> device = std::move(devices_[position - 1]);
  devices_.erase(devices_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  return device;
}

}  // namespace dvx
