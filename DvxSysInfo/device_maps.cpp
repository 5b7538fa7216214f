/*
 * Builds a registry-like tree of the machine's SCSI devices and parallel ports from sysfs.
 * read_device_maps makes the two branches: each lists a sysfs folder, keeps the entries whose
 * whole name has the expected form, sorts them by number and turns them into keys or values. An
 * attribute that can't be read drops out as an empty optional instead of failing the whole, so a
 * machine without such devices still gets both branches. The result is a plain value that owns all
 * its keys, and the find methods return pointers into it.
 */
#include "DvxSysInfo/device_maps.h"

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "DvxSysInfo/device_texts.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/registry/ini_document.h"

namespace dvx {

namespace {

using platform::registry::Value;

// Attribute files of sysfs are a few bytes; anything longer is not one.
constexpr size_t kAttributeLimit = 4096;

std::optional<std::string> read_attribute(const std::string& path) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::read).ok()) return std::nullopt;
  std::string text(kAttributeLimit, '\0');
  size_t done = 0;
  if (!file.read(text.data(), text.size(), done).ok()) return std::nullopt;
  text.resize(done);
  // The newline that ends a sysfs attribute would otherwise make whole_number refuse "1\n" and
  // would end up inside the identifier. Blanks stay.
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// The names come in no set order and include "." and "..", so callers filter and sort them. A
// folder that can't be opened gives an empty list.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return names;
  while (const dirent* entry = readdir(listing)) names.emplace_back(entry->d_name);
  closedir(listing);
  return names;
}

// A run of decimal digits that fits an int, as a whole text.
std::optional<int> whole_number(std::string_view text) {
  int number = 0;
  // from_chars would accept a leading minus, so the first character is tested here. Text after the
  // digits, or a number beyond an int, gives no number.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The number after `prefix` when the whole name is the prefix and digits.
std::optional<int> numbered_name(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
  return whole_number(name.substr(prefix.size()));
}

struct ScsiAddress {
  std::array<int, 4> parts{};  // host, channel, target, logical unit
  std::string folder;
  // Compares the numbers from host to logical unit, so host 2 comes before host 10, which a sort
  // by text would turn round.
  bool operator<(const ScsiAddress& other) const { return parts < other.parts; }
};

// Accepts exactly four numbers: "2:0:5:1" gives {2, 0, 5, 1}, while "host2" and "target2:0:5" from
// the same folder are refused. The folder is left for the caller to set.
std::optional<ScsiAddress> scsi_address(std::string_view name) {
  ScsiAddress address;
  for (size_t i = 0; i < address.parts.size(); ++i) {
    // The last part takes the rest of the name, so a fifth number leaves a colon in it and
    // whole_number refuses it.
    size_t colon = i + 1 < address.parts.size() ? name.find(':') : name.size();
    if (colon == std::string_view::npos) return std::nullopt;
    std::optional<int> number = whole_number(name.substr(0, colon));
    if (!number) return std::nullopt;
    address.parts[i] = *number;
    name.remove_prefix(colon == name.size() ? colon : colon + 1);
  }
  return address;
}

std::string peripheral_type_name(int type) {
  for (const PeripheralTypeName& known : kPeripheralTypeNames) {
    if (known.type == type) return std::string(known.name);
  }
  return std::to_string(type);
}

// Fills up but never cuts; a longer text pushes what follows it to the right.
std::string padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// The lowest <prefix><N> in the folder: the node a driver made for the
// device (st<N> of the tape driver, sg<N> of the generic driver).
std::optional<int> driver_node_number(const std::string& folder, std::string_view prefix) {
  std::optional<int> found;
  for (const std::string& entry : folder_entries(folder)) {
    // The whole name must match: for "st", the entry "st0" counts, but "st0a" and "nst0" don't.
    std::optional<int> number = numbered_name(entry, prefix);
    if (number && (!found || *number < *found)) found = number;
  }
  return found;
}

DeviceMapKey scsi_device_key(const ScsiAddress& address) {
  DeviceMapKey key;
  key.name = kLogicalUnitKeyPrefix + std::to_string(address.parts[3]);
  std::optional<std::string> type_text = read_attribute(platform::join_path(address.folder, "type"));
  // A missing type stays an empty optional, which equals neither peripheral type below, so such a
  // key gets no "Type" and no "DeviceName".
  std::optional<int> type = type_text ? whole_number(*type_text) : std::nullopt;
  if (type) key.values.emplace_back(kTypeValue, Value::of_text(peripheral_type_name(*type)));
  std::optional<std::string> vendor = read_attribute(platform::join_path(address.folder, "vendor"));
  std::optional<std::string> model = read_attribute(platform::join_path(address.folder, "model"));
  std::optional<std::string> revision = read_attribute(platform::join_path(address.folder, "rev"));
  if (vendor || model || revision) {
    // The fixed widths put the model at offset 8 and the revision at 24, even when an earlier part
    // is missing and only its blanks stand there.
    std::string identifier = padded(vendor.value_or(""), 8) + padded(model.value_or(""), 16) + revision.value_or("");
    key.values.emplace_back(kIdentifierValue, Value::of_text(identifier));
  }
  if (type == kTapePeripheralType) {
    // Without a driver node the value is left out, and the device set then lists the device
    // without a path.
    if (std::optional<int> drive = driver_node_number(platform::join_path(address.folder, "scsi_tape"), "st")) {
      key.values.emplace_back(kDeviceNameValue, Value::of_text(kTapeDeviceNamePrefix + std::to_string(*drive)));
    }
  } else if (type == kPrinterPeripheralType) {
    if (std::optional<int> node = driver_node_number(platform::join_path(address.folder, "scsi_generic"), "sg")) {
      key.values.emplace_back(kDeviceNameValue, Value::of_text(kGenericDevicePrefix + std::to_string(*node)));
    }
  }
  return key;
}

// The subkey of `parent` named `name`, made at the end when missing.
DeviceMapKey& subkey_of(DeviceMapKey& parent, const std::string& name) {
  // The reference points into the parent's vector, so it holds only until another subkey is added
  // to that same parent.
  for (DeviceMapKey& subkey : parent.subkeys) {
    if (subkey.name == name) return subkey;
  }
  parent.subkeys.push_back(DeviceMapKey{name, {}, {}});
  return parent.subkeys.back();
}

DeviceMapKey scsi_map(const std::string& sysfs) {
  DeviceMapKey scsi{std::string(kScsiMapKey), {}, {}};
  const std::string devices = platform::join_path(sysfs, "bus/scsi/devices");
  std::vector<ScsiAddress> addresses;
  for (const std::string& entry : folder_entries(devices)) {
    if (std::optional<ScsiAddress> address = scsi_address(entry)) {
      address->folder = platform::join_path(devices, entry);
      addresses.push_back(std::move(*address));
    }
  }
  std::sort(addresses.begin(), addresses.end());
  for (const ScsiAddress& address : addresses) {
    // Each step adds to a vector one level further down, so the references to port and bus stay
    // valid within a pass; they are looked up again for the next address. Devices 2:0:5:0 and
    // 2:0:5:1 share all three keys and differ only in the logical unit.
    DeviceMapKey& port = subkey_of(scsi, kPortKeyPrefix + std::to_string(address.parts[0]));
    DeviceMapKey& bus = subkey_of(port, kBusKeyPrefix + std::to_string(address.parts[1]));
    DeviceMapKey& target = subkey_of(bus, kTargetKeyPrefix + std::to_string(address.parts[2]));
    target.subkeys.push_back(scsi_device_key(address));
  }
  return scsi;
}

DeviceMapKey parallel_ports_map(const std::string& sysfs) {
  DeviceMapKey ports{std::string(kParallelPortsMapKey), {}, {}};
  std::vector<int> numbers;
  for (const std::string& entry : folder_entries(platform::join_path(sysfs, "class/parport"))) {
    if (std::optional<int> number = numbered_name(entry, "parport")) numbers.push_back(*number);
  }
  // Sorted as numbers, so port 2 comes before port 10 and the order doesn't depend on the folder
  // listing.
  std::sort(numbers.begin(), numbers.end());
  for (int number : numbers) {
    ports.values.emplace_back(kParallelPortValuePrefix + std::to_string(number),
                              Value::of_text(kParallelPortPathPrefix + std::to_string(number)));
  }
  return ports;
}

}  // namespace

// The first match in order wins. The pointer is good only while the tree lives and this key's
// subkeys don't change.
const DeviceMapKey* DeviceMapKey::find_subkey(std::string_view wanted) const {
  for (const DeviceMapKey& subkey : subkeys) {
    if (platform::registry::same_name(subkey.name, wanted)) return &subkey;
  }
  return nullptr;
}

const Value* DeviceMapKey::find_value(std::string_view wanted) const {
  for (const auto& [value_name, value] : values) {
    if (platform::registry::same_name(value_name, wanted)) return &value;
  }
  return nullptr;
}

std::string sysfs_folder() {
  // A variable that is set but empty counts as not set.
  const char* moved = getenv("VELTRANE_SYSFS_ROOT");
  return moved != nullptr && moved[0] != '\0' ? std::string(moved) : std::string("/sys");
}

DeviceMapKey read_device_maps(const std::string& sysfs) {
  DeviceMapKey device_map{std::string(kDeviceMapKey), {}, {}};
  // Both branches are added even when empty, so opening either key succeeds on a machine without
  // such devices.
  device_map.subkeys.push_back(scsi_map(sysfs));
  device_map.subkeys.push_back(parallel_ports_map(sysfs));
  DeviceMapKey hardware{std::string(kHardwareKey), {}, {}};
  hardware.subkeys.push_back(std::move(device_map));
  return hardware;
}

}  // namespace dvx
