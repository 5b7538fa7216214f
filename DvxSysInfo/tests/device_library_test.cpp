// The shared library as the programs use it: loaded by file name, its
// exports bound by name. It builds its set once, when it is loaded, so the
// whole story is one test.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "DvxSysInfo/device_info.h"
#include "DvxSysInfo/reg_key.h"
#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/registry/registry_answers.h"

namespace {

template <class Function>
Function bound(void* library, const char* name) {
  // dlsym gives null for a name the library does not export; the test checks all four pointers
  // together before it calls one.
  return reinterpret_cast<Function>(dlsym(library, name));
}

TEST(DeviceLibrary, TheLoadedLibraryListsThisMachinesDevicesThroughItsExports) {
  // The fake machine, its drives and the configured plotter must all be in place before dlopen,
  // because loading already builds the set.
  dvx::test_support::FakeMachine machine;
  const dvx::test_support::FakeSysfs& sysfs = machine.sysfs();
  sysfs.tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  sysfs.tape_drive("0:0:4:0", 1, "HP", "C1537A", "L708");
  sysfs.parallel_port(0);
  {
    dvx::CRegKey machine(std::nullopt, dvx::RegKeyHandle::local_machine());
    dvx::CRegKey plotter;
    ASSERT_EQ(plotter.Create(machine, "SOFTWARE\\Veltrane\\Printers\\Plotter"), platform::registry::kSuccess);
    // The same device key as parallel port 0, so the port found in the maps merges into this
    // plotter and gives it the path /dev/lp0 instead of adding a device.
    ASSERT_EQ(plotter.SetValue("DeviceKey", "\\Device\\Parallel0"), platform::registry::kSuccess);
    ASSERT_EQ(plotter.SetValue("Type", "VLP-300"), platform::registry::kSuccess);
    ASSERT_EQ(plotter.SetValue("Medium", "Paper"), platform::registry::kSuccess);
    dvx::CRegKey calibration;
    ASSERT_EQ(calibration.Create(plotter, "Calibration"), platform::registry::kSuccess);
    ASSERT_EQ(calibration.SetValue("Paper", "299"), platform::registry::kSuccess);
  }

  void* library = dlopen(DVXSYSINFO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto load = bound<int (*)()>(library, "DvxLoadDeviceInfo");
  auto update = bound<int (*)()>(library, "DvxUpdateDeviceInfo");
  auto count = bound<int (*)(int)>(library, "DvxGetDeviceCount");
  auto enumerate = bound<DvxEnumDeviceInfoFunction>(library, "DvxEnumDeviceInfo");
  ASSERT_TRUE(load && update && count && enumerate);

  EXPECT_EQ(count(DvxClassTape), 2);
  EXPECT_EQ(count(DvxClassParallelPrinter | DvxClassScsiPrinter), 1);
  // -1 has all bits set and so shares one with each class here: two tapes and the merged plotter
  // make 3.
  EXPECT_EQ(count(-1), 3);

  DvxDeviceInfo_t info{};
  ASSERT_EQ(enumerate(0, &info), 0);
  EXPECT_STREQ(info.name, "Plotter");
  EXPECT_STREQ(info.type, "VLP-300");
  EXPECT_STREQ(info.device, "/dev/lp0");
  EXPECT_STREQ(info.medium, "Paper");
  EXPECT_EQ(info.computer, dvx::local_computer_name());
  EXPECT_EQ(info.device_class, DvxClassParallelPrinter);
  EXPECT_EQ(info.available, 1);
  EXPECT_EQ(info.scsi, 0);
  EXPECT_EQ(info.vresolution, 299);
  // Configured printers come before the devices of the maps, so the plotter is at 0 and the second
  // tape at 2.
  ASSERT_EQ(enumerate(2, &info), 0);
  EXPECT_STREQ(info.name, "Id4_HP_C1537A_L708");
  EXPECT_STREQ(info.device, "\\\\.\\Tape1");
  EXPECT_STREQ(info.medium, "");
  EXPECT_EQ(info.device_class, DvxClassTape);
  EXPECT_EQ(info.scsi, 1);
  // Port 0, bus 0 and target 4 give 0 + 0 + 4.
  EXPECT_EQ(info.scsi_port * 100 + info.scsi_bus * 10 + info.scsi_target, 4);
  EXPECT_EQ(info.vresolution, 0);
  EXPECT_EQ(info.reserved, 0);

  DvxDeviceInfo_t untouched;
  // Fills the struct with a pattern, so that the memcmp below shows a write to any byte of it
  // after a refused index.
  std::memset(&untouched, 0x5a, sizeof untouched);
  DvxDeviceInfo_t past_end = untouched;
  EXPECT_EQ(enumerate(3, &past_end), kDvxNoMoreItems);
  EXPECT_EQ(std::memcmp(&past_end, &untouched, sizeof untouched), 0);
  EXPECT_EQ(enumerate(-1, &past_end), kDvxNoMoreItems);
  EXPECT_EQ(enumerate(0, nullptr), kDvxInvalidParameter);

  // A second load lists the configured plotter again and merges the maps.
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(count(DvxClassTape), 2);
  // Loading appends and does not clear: the plotter is added a second time while the tapes merge,
  // so 3 becomes 4.
  EXPECT_EQ(count(-1), 4);
  EXPECT_EQ(update(), 0);
}

}  // namespace
