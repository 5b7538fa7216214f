/*
 * Fills a device from one of three registry sources (a configured printer's key, a SCSI device-map
 * key or a parallel port value) and writes it back as a printer key. A configured printer arrives
 * with its model, medium and device key but no device path; the device set copies the path in once
 * a device-map entry with the same device key turns up, and until then IsAvailable is false. That
 * match compares device_key as text, so the reading methods store it unchanged.
 */
#include "DvxSysInfo/device_item.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

#include "DvxSysInfo/device_texts.h"
#include "DvxSysInfo/printer_models.h"
#include "DvxSysInfo/reg_key.h"
#include "DvxSysInfo/reg_walk.h"
#include "platform/registry/ini_document.h"
#include "platform/registry/registry_answers.h"

namespace dvx {

namespace {

using platform::registry::kSuccess;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of a text, as C's atoi reads it; a number too
// large for an int reads as the largest.
int leading_number(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long number = 0;
  // Clamping at every digit keeps the product far inside a long long, however many digits follow:
  // "99999999999" ends as 2147483647, and with a minus sign as -2147483647.
  for (; at < text.size() && is_digit(text[at]); ++at) number = std::min<long long>(number * 10 + (text[at] - '0'), INT_MAX);
  return static_cast<int>(negative ? -number : number);
}

}  // namespace

CDeviceItem::~CDeviceItem() = default;

bool CDeviceItem::IsScsi() const { return scsi_port != -1; }

void CDeviceItem::ScsiAddr(int& port, int& bus, int& target) const {
  port = scsi_port;
  bus = scsi_bus;
  target = scsi_target;
}

const std::string& CDeviceItem::ScsiIdString() {
  if (IsScsi() && scsi_id.empty()) {
    char text[64];
    std::snprintf(text, sizeof text, kScsiIdFormat, scsi_port, scsi_bus, scsi_target);
    scsi_id = text;
  }
  return scsi_id;
}

int CDeviceItem::VResolution() const {
  // Looked up with find, not [], so that asking for an unknown medium adds no entry, which
  // RegPutWithParent would then write to the registry as 0.
  auto found = calibration.find(medium);
  return found == calibration.end() ? 0 : found->second;
}

// Files the resolution under the current medium, so SetMedium has to come first when both change.
void CDeviceItem::SetVResolution(int resolution) { calibration[medium] = resolution; }

int CDeviceItem::DefaultVResolution() const { return ModelDefaultVResolution(type); }

bool CDeviceItem::IsAvailable() const { return !device.empty() && !type.empty(); }

// A given name must match letter for letter; the local test uses the registry's name comparison
// and also takes an empty computer as this machine.
bool CDeviceItem::IsSameComputer(std::optional<std::string_view> computer_name) const {
  if (computer_name) return computer == *computer_name;
  return computer.empty() || platform::registry::same_name(computer, local_computer_name());
}

// Takes the first four runs of digits, whatever stands between them: "Scsi Port 2\Scsi Bus
// 0\Target Id 5\Logical Unit Id 1" gives port 2, bus 0, target 5, unit 1. A run that is missing
// reads as 0, not -1, so after this call IsScsi is true.
void CDeviceItem::read_scsi_address(std::string_view text) {
  int* parts[] = {&scsi_port, &scsi_bus, &scsi_target, &scsi_lun};
  for (int* part : parts) {
    while (!text.empty() && !is_digit(text.front())) text.remove_prefix(1);
    *part = leading_number(text);
    while (!text.empty() && is_digit(text.front())) text.remove_prefix(1);
  }
}

void CDeviceItem::read_medium_info(CRegKey& device_key) {
  device_key.GetValue(kMediumValue, medium);
  CRegKey calibration_key(device_key, kCalibrationKey);
  if (calibration_key.LastError() != kSuccess) return;
  for_each_text_value(calibration_key, [this](const std::string& medium_name, const std::string& resolution) {
    // Each value sets only its own medium's entry; media the key doesn't list keep the resolution
    // they had.
    calibration[medium_name] = leading_number(resolution);
  });
}

bool CDeviceItem::RegGetUser(const CRegKey& printers, std::string_view subkey) {
  CRegKey key(printers, subkey);
  if (key.LastError() != kSuccess) return false;
  name = std::string(subkey);
  computer = key.ComputerName();
  // Name and computer are already set when this fails, so a caller must drop the item on false, as
  // ReadRegistry does.
  if (key.GetValue(kDeviceKeyValue, device_key) != kSuccess) return false;
  // Only the search uses the upper-case copy; the stored key keeps its case.
  std::string upper = device_key;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  if (upper.find(kScsiMark) != std::string::npos) {
    read_scsi_address(device_key);
    device_class = DvxClassScsiPrinter;
  } else {
    device_class = DvxClassParallelPrinter;
  }
  key.GetValue(kTypeValue, type);
  read_medium_info(key);
  return true;
}

bool CDeviceItem::RegGetScsi(std::string_view path, CRegKey& key) {
  std::string peripheral;
  key.GetValue(kTypeValue, peripheral);
  device_class = DvxClassOther;
  for (const PeripheralTypeName& known : kPeripheralTypeNames) {
    if (known.name == peripheral) device_class = known.device_class;
  }
  device_key = std::string(path);
  read_scsi_address(path);
  // Tested only after the address is parsed, since the unit number comes from the path; the
  // half-filled item is then dropped by the caller.
  if (scsi_lun > 0) return false;
  key.GetValue(kDeviceNameValue, device);
  // The map holds just the drive name: "Tape0" becomes "\\.\Tape0". An empty name stays empty, so
  // that the device doesn't count as available.
  if (device_class == DvxClassTape && !device.empty()) device = kDevicePathPrefix + device;
  std::string identifier;
  key.GetValue(kIdentifierValue, identifier);
  if (device_class == DvxClassScsiPrinter) {
    // A printer's type is the model, not the raw identifier, because FindByDevice compares it with
    // the model stored for a configured printer.
    type = ModelOfIdentifier(identifier);
  } else if (device_class == DvxClassOther && identifier.empty()) {
    type = kInitiatorType;
  } else {
    type = identifier;
  }
  computer = key.ComputerName();
  return true;
}

bool CDeviceItem::RegGetParallel(std::string_view port_path, std::string_view port_device_name,
                                 std::string_view computer_name) {
  // A path without a backslash, such as "/dev/lp0", is taken whole.
  const size_t separator = port_path.rfind('\\');
  device = std::string(separator == std::string_view::npos ? port_path : port_path.substr(separator + 1));
  type.clear();
  computer = std::string(computer_name);
  device_key = std::string(port_device_name);
  device_class = DvxClassParallelPrinter;
  return true;
}

// Leaves the item as it is when any key on the way can't be opened, as for a device that was found
// but never written.
void CDeviceItem::GetMediumInfo() {
  CRegKey machine(computer, RegKeyHandle::local_machine());
  if (machine.LastError() != kSuccess) return;
  CRegKey printers(machine, kPrintersKey);
  if (printers.LastError() != kSuccess) return;
  CRegKey own(printers, name);
  if (own.LastError() != kSuccess) return;
  read_medium_info(own);
}

void CDeviceItem::RegPut() {
  CRegKey machine(computer, RegKeyHandle::local_machine());
  if (machine.LastError() != kSuccess) return;
  CRegKey printers;
  if (printers.Open(machine, kPrintersKey, true) != kSuccess) return;
  RegPutWithParent(printers);
}

// The address, class and device path are not written: RegGetUser works out the first two from
// "DeviceKey", and the path comes from the device maps at each load.
void CDeviceItem::RegPutWithParent(const CRegKey& printers) {
  CRegKey own;
  if (own.Create(printers, name) != kSuccess) return;
  own.SetValue(kTypeValue, type);
  own.SetValue(kMediumValue, medium);
  own.SetValue(kDeviceKeyValue, device_key);
  if (calibration.empty()) return;
  CRegKey calibration_key;
  if (calibration_key.Create(own, kCalibrationKey) != kSuccess) return;
  for (const auto& [medium_name, resolution] : calibration) {
    calibration_key.SetValue(medium_name, std::to_string(resolution));
  }
}

}  // namespace dvx
