/*
 * Tests CDeviceItem in two groups. The plain tests fill a device's fields in memory and check what
 * its methods derive from them. The DeviceRegistryTest ones go through the registry instead: they
 * write keys with CRegKey below the Printers key that SetUp makes, then let the device read or
 * write the same keys and compare.
 */
#include "DvxSysInfo/device_item.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "DvxSysInfo/reg_key.h"
#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/registry/registry_answers.h"

namespace {

using dvx::CDeviceItem;
using dvx::CRegKey;
using dvx::RegKeyHandle;
using platform::registry::kSuccess;

TEST(DeviceItem, ANewDeviceIsOfTheClassOtherAndNotScsi) {
  CDeviceItem device;
  EXPECT_EQ(device.device_class, DvxClassOther);
  EXPECT_FALSE(device.IsScsi());
  EXPECT_EQ(device.ScsiIdString(), "");
  EXPECT_FALSE(device.IsAvailable());
  EXPECT_TRUE(device.IsDeletable());
}

// The text is kept from the first call: after the target changes to 13 it still ends in 12, while
// ScsiAddr gives the current fields.
TEST(DeviceItem, TheScsiIdTextIsMadeOnceWithTwoBlanksAfterEachComma) {
  CDeviceItem device;
  device.scsi_port = 1;
  device.scsi_bus = 0;
  device.scsi_target = 12;
  EXPECT_EQ(device.ScsiIdString(), "1,  0,  12");
  device.scsi_target = 13;
  EXPECT_EQ(device.ScsiIdString(), "1,  0,  12");
  int port = 0, bus = 0, target = 0;
  device.ScsiAddr(port, bus, target);
  // Folds three numbers into one check: port 1, bus 0 and target 13 give 10000 + 0 + 13.
  EXPECT_EQ(port * 10000 + bus * 100 + target, 10013);
}

TEST(DeviceItem, ADeviceIsAvailableWithBothDeviceAndType) {
  struct Case {
    const char* device;
    const char* type;
    bool available;
  };
  for (const Case& c : {Case{"\\\\.\\Tape0", "HP C1537A", true}, Case{"", "HP C1537A", false},
                        Case{"/dev/lp0", "", false}}) {
    CDeviceItem device;
    device.device = c.device;
    device.type = c.type;
    EXPECT_EQ(device.IsAvailable(), c.available) << c.device << "/" << c.type;
    EXPECT_EQ(device.IsDeletable(), !c.available);
  }
}

// Letter case counts here, unlike in CRegKey::Connect. Without a name, both an empty computer and
// the host name count as this machine.
TEST(DeviceItem, TheComputerIsComparedExactlyAndNoNameMeansThisMachine) {
  CDeviceItem device;
  device.computer = "wellsite";
  EXPECT_TRUE(device.IsSameComputer("wellsite"));
  EXPECT_FALSE(device.IsSameComputer("WELLSITE"));
  device.computer = "";
  EXPECT_TRUE(device.IsSameComputer(std::nullopt));
  device.computer = dvx::local_computer_name();
  EXPECT_TRUE(device.IsSameComputer(std::nullopt));
  // A prefix on the host name makes a name that differs from this machine's wherever the test
  // runs.
  device.computer = "elsewhere-" + dvx::local_computer_name();
  EXPECT_FALSE(device.IsSameComputer(std::nullopt));
}

// The resolution is stored per medium: 398 set under Film is not seen under Fan Fold, which has
// none and gives 0, and is there again when Film returns. The default comes from the type alone.
TEST(DeviceItem, TheResolutionIsTheCalibrationOfTheCurrentMedium) {
  CDeviceItem device;
  device.type = "VSP-400";
  device.SetMedium("Film");
  EXPECT_EQ(device.VResolution(), 0);
  device.SetVResolution(398);
  device.SetMedium("Fan Fold");
  EXPECT_EQ(device.VResolution(), 0);
  device.SetMedium("Film");
  EXPECT_EQ(device.VResolution(), 398);
  EXPECT_EQ(device.DefaultVResolution(), 400);
  device.type = "Unknown";
  EXPECT_EQ(device.DefaultVResolution(), 0);
}

// A path without a backslash is taken whole, and one that ends in a backslash leaves an empty
// device, yet the call still answers true.
TEST(DeviceItem, AParallelPortsDeviceIsItsPathAfterTheLastBackslash) {
  struct Case {
    const char* path;
    const char* device;
  };
  for (const Case& c : {Case{"\\DosDevices\\LPT1", "LPT1"}, Case{"/dev/lp0", "/dev/lp0"}, Case{"x\\", ""}}) {
    CDeviceItem device;
    EXPECT_TRUE(device.RegGetParallel(c.path, "\\Device\\Parallel0", "wellsite"));
    EXPECT_EQ(device.device, c.device) << c.path;
    EXPECT_EQ(device.device_key, "\\Device\\Parallel0");
    EXPECT_EQ(device.computer, "wellsite");
    EXPECT_EQ(device.device_class, DvxClassParallelPrinter);
    EXPECT_EQ(device.type, "");
  }
}

class DeviceRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.Connect(std::nullopt, RegKeyHandle::local_machine());
    ASSERT_EQ(printers_.Create(machine_, "SOFTWARE\\Veltrane\\Printers"), kSuccess);
  }

  // A configured device's key with its values.
  void configure(const std::string& name, const std::string& device_key, const std::string& type) {
    // A failed ASSERT in this helper leaves only the helper; the calling test runs on.
    CRegKey key;
    ASSERT_EQ(key.Create(printers_, name), kSuccess);
    // An empty device key leaves the value out altogether, which is how the "No key" printer is
    // made.
    if (!device_key.empty()) {
      ASSERT_EQ(key.SetValue("DeviceKey", device_key), kSuccess);
    }
    ASSERT_EQ(key.SetValue("Type", type), kSuccess);
    ASSERT_EQ(key.SetValue("Medium", "Film"), kSuccess);
  }

  // Declared before the keys, so it is built before them and destroyed after them.
  dvx::test_support::FakeMachine fake_machine_;
  CRegKey machine_;
  CRegKey printers_;
};

TEST_F(DeviceRegistryTest, AConfiguredPrinterIsScsiWhenItsDeviceKeyNamesScsi) {
  // The key holds "scsi" and "Scsi" but not "SCSI", so the class depends on a match in any letter
  // case. The address 1, 0, 5 is read out of the same path.
  configure("Log plotter", "HARDWARE\\DEVICEMAP\\scsi\\Scsi Port 1\\Scsi Bus 0\\Target Id 5\\Logical Unit Id 0",
            "VSP-400");
  configure("Parallel", "\\Device\\Parallel0", "VLP-300");
  configure("No key", "", "VLP-300");
  CRegKey calibration;
  ASSERT_EQ(calibration.Create(printers_, "Log plotter\\Calibration"), kSuccess);
  ASSERT_EQ(calibration.SetValue("Film", "398"), kSuccess);
  // Only the leading number of a calibration text counts: "200 dpi" is expected back as 200.
  ASSERT_EQ(calibration.SetValue("Paper", "200 dpi"), kSuccess);

  CDeviceItem scsi;
  ASSERT_TRUE(scsi.RegGetUser(printers_, "Log plotter"));
  EXPECT_EQ(scsi.name, "Log plotter");
  EXPECT_EQ(scsi.computer, dvx::local_computer_name());
  EXPECT_EQ(scsi.device_class, DvxClassScsiPrinter);
  EXPECT_EQ(scsi.ScsiIdString(), "1,  0,  5");
  EXPECT_EQ(scsi.type, "VSP-400");
  EXPECT_EQ(scsi.Medium(), "Film");
  EXPECT_EQ(scsi.VResolution(), 398);
  EXPECT_EQ(scsi.calibration.at("Paper"), 200);

  CDeviceItem parallel;
  ASSERT_TRUE(parallel.RegGetUser(printers_, "Parallel"));
  EXPECT_EQ(parallel.device_class, DvxClassParallelPrinter);
  EXPECT_FALSE(parallel.IsScsi());

  CDeviceItem without_key;
  // Type and Medium are present for this printer; the missing DeviceKey alone makes the read fail.
  EXPECT_FALSE(without_key.RegGetUser(printers_, "No key"));
  CDeviceItem missing;
  EXPECT_FALSE(missing.RegGetUser(printers_, "Missing"));
}

TEST_F(DeviceRegistryTest, APrinterWrittenIsReadBackWithItsCalibration) {
  CDeviceItem written;
  written.name = "Plotter";
  written.computer = dvx::local_computer_name();
  written.type = "VSP-200";
  written.device_key = "\\Device\\Parallel1";
  written.SetMedium("Film");
  written.SetVResolution(199);
  written.RegPut();

  CDeviceItem read;
  ASSERT_TRUE(read.RegGetUser(printers_, "Plotter"));
  EXPECT_EQ(read.type, "VSP-200");
  EXPECT_EQ(read.device_key, "\\Device\\Parallel1");
  EXPECT_EQ(read.Medium(), "Film");
  EXPECT_EQ(read.VResolution(), 199);

  CRegKey key(printers_, "Plotter");
  // Changes the stored medium behind the device's back, so the next check passes only if
  // GetMediumInfo reads the registry again.
  ASSERT_EQ(key.SetValue("Medium", "Paper"), kSuccess);
  read.GetMediumInfo();
  EXPECT_EQ(read.Medium(), "Paper");
}

TEST_F(DeviceRegistryTest, NothingIsWrittenForAnotherComputerOrWithoutThePrintersKey) {
  CDeviceItem elsewhere;
  elsewhere.name = "Remote";
  elsewhere.computer = "elsewhere-" + dvx::local_computer_name();
  elsewhere.RegPut();
  // A temporary key serves as a probe: its constructor tries to open the subkey, and LastError
  // tells that RegPut made none.
  EXPECT_EQ(CRegKey(printers_, "Remote").LastError(), platform::registry::kNotFound);

  // Takes away the key SetUp made; RegPut must then not bring it back, even for a device of this
  // machine.
  ASSERT_EQ(machine_.DeleteKey("SOFTWARE\\Veltrane\\Printers", true), kSuccess);
  CDeviceItem local;
  local.name = "Local";
  local.computer = dvx::local_computer_name();
  local.RegPut();
  EXPECT_EQ(CRegKey(machine_, "SOFTWARE\\Veltrane\\Printers").LastError(), platform::registry::kNotFound);
}

}  // namespace
