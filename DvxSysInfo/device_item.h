#pragma once
// CDeviceItem: one device of the device set, a configured printer or
// plotter, or a device of the system's device maps, and how it is read from
// and written to the registry.
//
// The registry layout of a configured device, below the local machine's
// SOFTWARE\Veltrane\Printers:
//   <name>                 the device's key: text values "Type" (model),
//                          "Medium" and "DeviceKey" (the device-map key of a
//                          SCSI printer, or the port's device name)
//   <name>\Calibration     one text value a medium: its vertical
//                          resolution in decimal

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "DvxSysInfo/device_info.h"
#include "DvxSysInfo/export.h"

namespace dvx {

class CRegKey;

class DVXSYSINFO_API CDeviceItem {
 public:
  CDeviceItem() = default;
  virtual ~CDeviceItem();

  // The port is not -1.
  bool IsScsi() const;
  void ScsiAddr(int& port, int& bus, int& target) const;
  // "port,  bus,  target" of a SCSI device, made once and kept; empty for
  // another device.
  const std::string& ScsiIdString();

  const std::string& Medium() const { return medium; }
  void SetMedium(std::string_view text) { medium = std::string(text); }
  // The calibration of the current medium; 0 when it has none.
  int VResolution() const;
  void SetVResolution(int resolution);
  // The model's default; 0 for a model not known.
  int DefaultVResolution() const;

  // Device and type both set.
  bool IsAvailable() const;
  bool IsDeletable() const { return !IsAvailable(); }
  // The device's computer is `computer_name` exactly; without a name, the
  // device is of this machine (its computer empty or this machine's name).
  bool IsSameComputer(std::optional<std::string_view> computer_name) const;

  // Reads the configured device `subkey` of the printers key; false when
  // its key or its "DeviceKey" cannot be read.
  bool RegGetUser(const CRegKey& printers, std::string_view subkey);
  // Reads the device-map device at `path`, whose key is `key`; false for a
  // logical unit above 0 (only unit 0 counts as a device).
  bool RegGetScsi(std::string_view path, CRegKey& key);
  // A parallel port: its device is the path after its last "\".
  bool RegGetParallel(std::string_view port_path, std::string_view port_device_name,
                      std::string_view computer_name);
  // Reads the medium and calibration again from the device's key.
  void GetMediumInfo();
  // Writes the device under SOFTWARE\Veltrane\Printers of its computer,
  // when that key exists.
  void RegPut();
  // Writes the device as a subkey of the printers key.
  void RegPutWithParent(const CRegKey& printers);

  std::string name;
  int device_class = DvxClassOther;
  std::string type;
  std::string computer;
  std::string device;
  std::string device_key;
  int scsi_port = -1;
  int scsi_bus = -1;
  int scsi_target = -1;
  int scsi_lun = 0;
  std::string scsi_id;
  std::string medium;
  // Medium name -> vertical resolution.
  std::map<std::string, int> calibration;

 private:
  void read_scsi_address(std::string_view text);
  // The medium and calibration of the device's key.
  void read_medium_info(CRegKey& device_key);
};

}  // namespace dvx
