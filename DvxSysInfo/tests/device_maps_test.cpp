/*
 * Checks the tree of keys that dvx::read_device_maps builds from a sysfs folder. Two of the
 * fixture tests lay out fake devices below machine_'s private folder first, since the read returns
 * a finished tree, and then look keys up by path and compare names, order and texts. A third reads
 * a folder that was not made, and the last checks how sysfs_folder picks its folder from the
 * environment.
 */
#include "DvxSysInfo/device_maps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

using dvx::DeviceMapKey;
using dvx::test_support::FakeSysfs;
using platform::registry::Value;

std::vector<std::string> subkey_names(const DeviceMapKey& key) {
  std::vector<std::string> names;
  for (const DeviceMapKey& subkey : key.subkeys) names.push_back(subkey.name);
  return names;
}

// The key at a path of names below `key`, or null.
const DeviceMapKey* key_at(const DeviceMapKey& key, std::initializer_list<const char*> path) {
  const DeviceMapKey* at = &key;
  for (const char* name : path) {
    // Tested before each step, so a name missing in the middle of the path ends in null instead of
    // a call through a null pointer. An empty path gives `key` itself.
    if (at == nullptr) return nullptr;
    at = at->find_subkey(name);
  }
  return at;
}

std::string text_of(const DeviceMapKey* key, const char* name) {
  // A missing key and a missing value give different texts, so a failed comparison shows which of
  // the two was absent, and a wrong path does not crash the test.
  if (key == nullptr) return "(no key)";
  const Value* value = key->find_value(name);
  return value == nullptr ? "(none)" : value->text;
}

class DeviceMapsTest : public ::testing::Test {
 protected:
  dvx::test_support::FakeMachine machine_;
  // Must stay below machine_: members are initialised in the order they are declared, and this
  // pointer is taken from the finished machine.
  const FakeSysfs* sysfs_ = &machine_.sysfs();
};

TEST_F(DeviceMapsTest, ScsiDevicesBecomeKeysByPortBusTargetAndLogicalUnit) {
  // Target 4 is made before target 3, so the order expected below does not follow the order of
  // creation.
  sysfs_->tape_drive("0:0:4:0", 1, "HP", "C1537A", "L708");
  sysfs_->tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  sysfs_->scsi_device("0:0:10:0", 5, "TOSHIBA", "CD-ROM XM-6201TA", "1037");
  sysfs_->scsi_device("0:0:4:1", 8, "HP", "C1194F", "0.01");
  sysfs_->scsi_device("0:0:5:0", 1, "EXABYTE", "EXB-8500", "0A3D");  // no st driver for it
  sysfs_->scsi_device("2:1:0:0", 0, "ATA", "WDC WD5000AAKS-0", "01.0");
  sysfs_->printer("2:1:2:0", 3, "VELTRANE", "VSP400 PLOTTER", "1.0");
  sysfs_->clutter();
  const DeviceMapKey hardware = dvx::read_device_maps(sysfs_->root());

  const DeviceMapKey* scsi = key_at(hardware, {"DEVICEMAP", "Scsi"});
  ASSERT_NE(scsi, nullptr);
  EXPECT_EQ(subkey_names(*scsi), (std::vector<std::string>{"Scsi Port 0", "Scsi Port 2"}));
  const DeviceMapKey* bus = key_at(*scsi, {"Scsi Port 0", "Scsi Bus 0"});
  ASSERT_NE(bus, nullptr);
  // The order is by number: sorted as text, "Target Id 10" would come before "Target Id 3".
  EXPECT_EQ(subkey_names(*bus), (std::vector<std::string>{"Target Id 3", "Target Id 4", "Target Id 5", "Target Id 10"}));
  EXPECT_EQ(subkey_names(*key_at(*bus, {"Target Id 4"})),
            (std::vector<std::string>{"Logical Unit Id 0", "Logical Unit Id 1"}));

  const DeviceMapKey* tape = key_at(*bus, {"Target Id 3", "Logical Unit Id 0"});
  EXPECT_EQ(text_of(tape, "Type"), "TapePeripheral");
  // The vendor is padded to 8 characters and the model to 16, then the revision follows: "HP" gets
  // 6 blanks and "C1537A" gets 10.
  EXPECT_EQ(text_of(tape, "Identifier"), "HP      C1537A          L708");
  EXPECT_EQ(text_of(tape, "DeviceName"), "Tape0");
  EXPECT_EQ(text_of(key_at(*bus, {"Target Id 4", "Logical Unit Id 0"}), "DeviceName"), "Tape1");
  // Type 8 has no word in the map, so its number stands there as text.
  EXPECT_EQ(text_of(key_at(*bus, {"Target Id 4", "Logical Unit Id 1"}), "Type"), "8");
  EXPECT_EQ(text_of(key_at(*bus, {"Target Id 5", "Logical Unit Id 0"}), "DeviceName"), "(none)");
  EXPECT_EQ(text_of(key_at(*bus, {"Target Id 10", "Logical Unit Id 0"}), "Type"), "CdRomPeripheral");
  EXPECT_EQ(text_of(key_at(*bus, {"Target Id 10", "Logical Unit Id 0"}), "DeviceName"), "(none)");
  // Keys and values are found whatever the letter case, as these spellings and "type" below show.
  const DeviceMapKey* disk = key_at(*scsi, {"scsi port 2", "SCSI BUS 1", "target id 0", "logical unit id 0"});
  EXPECT_EQ(text_of(disk, "type"), "DiskPeripheral");
  // The model "WDC WD5000AAKS-0" fills its 16 characters, so the revision "01.0" follows without a
  // blank.
  EXPECT_EQ(text_of(disk, "Identifier"), "ATA     WDC WD5000AAKS-001.0");
  EXPECT_EQ(text_of(disk, "DeviceName"), "(none)");
  const DeviceMapKey* printer = key_at(*scsi, {"Scsi Port 2", "Scsi Bus 1", "Target Id 2", "Logical Unit Id 0"});
  EXPECT_EQ(text_of(printer, "Type"), "PrinterPeripheral");
  // A printer is named by the path of its generic node, a tape by a bare name such as "Tape0".
  EXPECT_EQ(text_of(printer, "DeviceName"), "/dev/sg3");
}

TEST_F(DeviceMapsTest, ParallelPortsBecomeValuesOfTheirKey) {
  sysfs_->parallel_port(1);
  sysfs_->parallel_port(0);
  sysfs_->clutter();
  const DeviceMapKey hardware = dvx::read_device_maps(sysfs_->root());
  const DeviceMapKey* ports = key_at(hardware, {"DEVICEMAP", "PARALLEL PORTS"});
  ASSERT_NE(ports, nullptr);
  // Exactly two: the parportX entry from clutter has no number and must give no value. It is an
  // ASSERT because the lines below index the list.
  ASSERT_EQ(ports->values.size(), 2u);
  EXPECT_EQ(ports->values[0].first, "\\Device\\Parallel0");
  EXPECT_EQ(ports->values[0].second, Value::of_text("/dev/lp0"));
  EXPECT_EQ(ports->values[1].first, "\\Device\\Parallel1");
  EXPECT_EQ(ports->values[1].second, Value::of_text("/dev/lp1"));
}

TEST_F(DeviceMapsTest, AMachineWithoutSuchDevicesHasEmptyMaps) {
  // Nothing makes this folder. The read must still give the fixed keys, only without content, so
  // callers need not treat a missing sysfs as an error.
  const DeviceMapKey hardware = dvx::read_device_maps(machine_.folder() + "/nothing");
  EXPECT_EQ(hardware.name, "HARDWARE");
  EXPECT_EQ(subkey_names(*key_at(hardware, {"DEVICEMAP"})), (std::vector<std::string>{"Scsi", "PARALLEL PORTS"}));
  EXPECT_TRUE(key_at(hardware, {"DEVICEMAP", "Scsi"})->subkeys.empty());
  EXPECT_TRUE(key_at(hardware, {"DEVICEMAP", "PARALLEL PORTS"})->values.empty());
}

TEST(DeviceMapsFolder, IsSysUnlessTheEnvironmentNamesAnother) {
  {
    // The block destroys this object before `moved` is made, so the two settings of the variable
    // do not overlap.
    platform::test_support::ScopedEnvironment unset("VELTRANE_SYSFS_ROOT", std::nullopt);
    EXPECT_EQ(dvx::sysfs_folder(), "/sys");
  }
  platform::test_support::ScopedEnvironment moved("VELTRANE_SYSFS_ROOT", "/tmp/fake-sys");
  EXPECT_EQ(dvx::sysfs_folder(), "/tmp/fake-sys");
}

}  // namespace
