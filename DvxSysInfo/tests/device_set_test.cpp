/*
 * Checks CDeviceSet, the list that joins the printers configured in the registry with the devices
 * found in the SCSI and parallel maps. Most fixture tests prepare registry keys, fake sysfs
 * entries or both on machine_ before ReadRegistry, which lists configured printers first and then
 * the found devices that match none of them. WriteRegistry and Update are checked against the same
 * registry. The remaining tests fill a set through AddTail and check names, positions, searches
 * and the lock without a fake machine.
 */
#include "DvxSysInfo/device_set.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DvxSysInfo/reg_key.h"
#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/registry/registry_answers.h"

namespace {

using dvx::CDeviceItem;
using dvx::CDeviceSet;
using dvx::CRegKey;
using dvx::RegKeyHandle;
using platform::registry::kSuccess;

// The map path of the SCSI address 1:0:5:0: port 1, bus 0, target 5, logical unit 0.
constexpr char kPlotterMapPath[] = "HARDWARE\\DEVICEMAP\\Scsi\\Scsi Port 1\\Scsi Bus 0\\Target Id 5\\Logical Unit Id 0";

std::vector<std::string> names_of(CDeviceSet& set) {
  std::vector<std::string> names;
  // Position 0 stands for no device, in an empty set as well as after the last one. GetNext
  // returns the device at the position and moves the position on, so the loop needs no step of its
  // own.
  CDeviceSet::Position position = set.GetHeadPosition();
  while (position != 0) names.push_back(set.GetNext(position)->name);
  return names;
}

std::unique_ptr<CDeviceItem> device_named(const std::string& name, int device_class = DvxClassOther) {
  auto device = std::make_unique<CDeviceItem>();
  device->name = name;
  device->device_class = device_class;
  return device;
}

class DeviceSetTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper: the test is marked as failed but runs on, with the
  // printer perhaps half written. The medium "Film" differs from the "Fan Fold" of devices that
  // come from the maps alone, so tests can tell where a medium came from.
  void configure(const std::string& name, const std::string& device_key, const std::string& type) {
    CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
    CRegKey key;
    ASSERT_EQ(key.Create(machine, "SOFTWARE\\Veltrane\\Printers\\" + name), kSuccess);
    ASSERT_EQ(key.SetValue("DeviceKey", device_key), kSuccess);
    ASSERT_EQ(key.SetValue("Type", type), kSuccess);
    ASSERT_EQ(key.SetValue("Medium", "Film"), kSuccess);
  }

  dvx::test_support::FakeMachine machine_;
};

TEST_F(DeviceSetTest, TapesAreNamedByTargetAndIdentifierAndPortsWithoutPrinterNone) {
  machine_.sysfs().tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  machine_.sysfs().tape_drive("0:0:4:0", 1, "HP", "C1537A", "L708");
  machine_.sysfs().scsi_device("0:0:4:1", 1, "HP", "C1537A", "L708");  // a second unit: no device
  machine_.sysfs().scsi_device("0:0:6:0", 5, "TOSHIBA", "CD-ROM XM-6201TA", "1037");
  machine_.sysfs().parallel_port(0);
  machine_.sysfs().parallel_port(1);
  CDeviceSet set;
  ASSERT_TRUE(set.ReadRegistry(std::nullopt));
  // A tape gets "Id", its target and its identifier, with each run of blanks turned into one
  // underscore. The CD-ROM's model fills all 16 characters, so its revision joins on as
  // "6201TA1037". The second port finds "none" taken and becomes "none-2".
  EXPECT_EQ(names_of(set), (std::vector<std::string>{"Id3_HP_C1537A_L708", "Id4_HP_C1537A_L708",
                                                     "TOSHIBA_CD-ROM_XM-6201TA1037", "none", "none-2"}));
  CDeviceItem* tape = set.GetAtIndex(1);
  EXPECT_EQ(tape->device, "\\\\.\\Tape1");
  EXPECT_EQ(tape->type, "HP      C1537A          L708");
  EXPECT_EQ(tape->device_class, DvxClassTape);
  // Port, bus and target of 0:0:4:0; the logical unit is not shown.
  EXPECT_EQ(tape->ScsiIdString(), "0,  0,  4");
  EXPECT_EQ(tape->computer, dvx::local_computer_name());
  EXPECT_EQ(tape->device_key, "HARDWARE\\DEVICEMAP\\Scsi\\Scsi Port 0\\Scsi Bus 0\\Target Id 4\\Logical Unit Id 0");
  EXPECT_EQ(set.GetAtIndex(2)->device_class, DvxClassCdRom);
  CDeviceItem* port = set.GetAtIndex(4);
  EXPECT_EQ(port->device, "/dev/lp1");
  // A port is a value of the map, not a key, so its device key is the value's name rather than a
  // path below HARDWARE.
  EXPECT_EQ(port->device_key, "\\Device\\Parallel1");
  EXPECT_EQ(port->device_class, DvxClassParallelPrinter);
  EXPECT_EQ(port->Medium(), "Fan Fold");
  EXPECT_EQ(set.GetCount(DvxClassTape), 2);
  // The classes are bits that can be joined into a mask: 2 tapes and 1 CD-ROM make 3.
  EXPECT_EQ(set.GetCount(DvxClassTape | DvxClassCdRom), 3);
}

TEST_F(DeviceSetTest, AConfiguredPrinterFoundInTheMapKeepsItsNameAndTakesPathAndAddress) {
  machine_.sysfs().printer("1:0:5:0", 2, "VELTRANE", "VSP400 PLOTTER", "1.0");
  machine_.sysfs().printer("1:0:6:0", 3, "VELTRANE", "VSP200 PLOTTER", "1.0");
  configure("Log plotter", kPlotterMapPath, "VSP-400");
  // The path fits the printer at target 6, but the configured type is VSP-400 while the map shows
  // a VSP200. Both path and type must fit, so this entry gets no device path and the printer found
  // is listed on its own as Strip_Plotter_200_dpi.
  configure("Wrong model", "HARDWARE\\DEVICEMAP\\Scsi\\Scsi Port 1\\Scsi Bus 0\\Target Id 6\\Logical Unit Id 0",
            "VSP-400");
  CDeviceSet set;
  ASSERT_TRUE(set.ReadRegistry(std::nullopt));
  EXPECT_EQ(names_of(set),
            (std::vector<std::string>{"Log plotter", "Wrong model", "Strip_Plotter_200_dpi"}));
  CDeviceItem* plotter = set.FindByName("Log plotter");
  ASSERT_NE(plotter, nullptr);
  EXPECT_EQ(plotter->device, "/dev/sg2");
  EXPECT_EQ(plotter->ScsiIdString(), "1,  0,  5");
  EXPECT_EQ(plotter->device_class, DvxClassScsiPrinter);
  EXPECT_EQ(plotter->Medium(), "Film");
  EXPECT_TRUE(plotter->IsAvailable());
  EXPECT_EQ(set.FindByName("Wrong model")->device, "");
  EXPECT_EQ(set.FindByName("Strip_Plotter_200_dpi")->Medium(), "Fan Fold");
}

TEST_F(DeviceSetTest, ASecondReadListsTheConfiguredDevicesAgainAndMergesTheMaps) {
  machine_.sysfs().tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  configure("Parallel", "\\Device\\Parallel0", "VLP-300");
  machine_.sysfs().parallel_port(0);
  CDeviceSet set;
  ASSERT_TRUE(set.ReadRegistry(std::nullopt));
  EXPECT_EQ(names_of(set), (std::vector<std::string>{"Parallel", "Id3_HP_C1537A_L708"}));
  // The map gives a parallel port only a name and a path, so there is no model to compare with
  // "VLP-300"; the device key links the two.
  EXPECT_EQ(set.FindByName("Parallel")->device, "/dev/lp0");
  ASSERT_TRUE(set.ReadRegistry(std::nullopt));
  // A read does not empty the set first. The configured printer is appended once more, while the
  // tape from the map matches the one already listed and stays single.
  EXPECT_EQ(names_of(set), (std::vector<std::string>{"Parallel", "Id3_HP_C1537A_L708", "Parallel"}));
  EXPECT_EQ(set.GetCount(DvxClassTape), 1);
}

TEST_F(DeviceSetTest, AnotherComputerGivesNothing) {
  machine_.sysfs().tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  CDeviceSet set;
  // The prefix makes a name that cannot equal this computer's. The tape is there to show that
  // local devices are not listed under another computer's name.
  EXPECT_FALSE(set.ReadRegistry("elsewhere-" + dvx::local_computer_name()));
  EXPECT_TRUE(set.IsEmpty());
}

TEST_F(DeviceSetTest, WritingReplacesThisComputersPrinters) {
  configure("Old", "\\Device\\Parallel3", "VLP-300");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey old_calibration;
  // With a subkey below it, "Old" cannot go by a plain delete, so the write has to remove whole
  // subtrees.
  ASSERT_EQ(old_calibration.Create(machine, "SOFTWARE\\Veltrane\\Printers\\Old\\Calibration"), kSuccess);
  CDeviceSet set;
  // Of the three devices only this one is both a printer and on this computer. The tape fails the
  // first condition and "Remote" the second, so neither may be written.
  auto printer = device_named("New", DvxClassParallelPrinter);
  printer->computer = dvx::local_computer_name();
  printer->type = "VLP-300";
  printer->SetMedium("Paper");
  // Set after the medium, because a resolution belongs to the current medium: it ends up as the
  // value "Paper" = "300" in the Calibration subkey.
  printer->SetVResolution(300);
  set.AddTail(std::move(printer));
  auto tape = device_named("Tape", DvxClassTape);
  tape->computer = dvx::local_computer_name();
  set.AddTail(std::move(tape));
  auto remote = device_named("Remote", DvxClassScsiPrinter);
  remote->computer = "elsewhere";
  set.AddTail(std::move(remote));

  set.WriteRegistry(std::nullopt);
  CRegKey printers(machine, "SOFTWARE\\Veltrane\\Printers");
  std::vector<std::string> written;
  std::string name;
  for (size_t index = 0; printers.EnumKey(index, name) == kSuccess; ++index) written.push_back(name);
  EXPECT_EQ(written, std::vector<std::string>{"New"});
  CRegKey calibration(printers, "New\\Calibration");
  std::string resolution;
  EXPECT_EQ(calibration.GetValue("Paper", resolution), kSuccess);
  EXPECT_EQ(resolution, "300");
}

TEST_F(DeviceSetTest, UpdateReadsEveryDevicesMediumAgain) {
  configure("Parallel", "\\Device\\Parallel0", "VLP-300");
  CDeviceSet set;
  ASSERT_TRUE(set.ReadRegistry(std::nullopt));
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey key(machine, "SOFTWARE\\Veltrane\\Printers\\Parallel");
  // Changed behind the set's back: the device was read with "Film" and shows "Paper" only once
  // Update has read the registry again.
  ASSERT_EQ(key.SetValue("Medium", "Paper"), kSuccess);
  set.Update();
  EXPECT_EQ(set.FindByName("Parallel")->Medium(), "Paper");
}

TEST(DeviceSetNames, NamesAreCleanedAndTakenNamesGetANumber) {
  CDeviceSet set;
  struct Case {
    const char* text;
    const char* name;
  };
  // A run of blanks becomes one underscore, and so does each slash, backslash or colon, while "$"
  // and "-" stay. Empty or blank text gives "_", so a name is not empty.
  for (const Case& c : {Case{"", "_"}, Case{"HP  C1537A", "HP_C1537A"}, Case{"a/b\\c:d", "a_b_c_d"},
                        Case{"$Lp-1", "$Lp-1"}, Case{"   ", "_"}}) {
    EXPECT_EQ(set.MakeUniqueName(c.text), c.name) << c.text;
  }
  set.AddTail(device_named("none"));
  set.AddTail(device_named("none-2"));
  set.AddTail(device_named("HP_C1537A"));
  EXPECT_EQ(set.MakeUniqueName("none"), "none-3");
  // The cleaned name HP_C1537A decides that the name is taken, but the number is put after the
  // text as it was given, with both its blanks.
  EXPECT_EQ(set.MakeUniqueName("HP  C1537A"), "HP  C1537A-2");
  // Names that differ only in letter case count as different here, unlike registry keys.
  EXPECT_EQ(set.MakeUniqueName("NONE"), "NONE");
}

TEST(DeviceSetLists, PositionsWalkTheDevicesInOrderAndRemoveHandsADeviceOver) {
  CDeviceSet set;
  EXPECT_TRUE(set.IsEmpty());
  EXPECT_EQ(set.GetHeadPosition(), 0u);
  for (const char* name : {"a", "b", "c"}) set.AddTail(device_named(name, DvxClassDisk));
  CDeviceItem* b = set.GetAtIndex(1);
  EXPECT_EQ(set.GetAtIndex(3), nullptr);
  EXPECT_EQ(set.GetAtIndex(-1), nullptr);
  CDeviceSet::Position at_b = set.Find(b);
  std::unique_ptr<CDeviceItem> removed = set.RemoveAt(at_b);
  // RemoveAt passes ownership to the caller, so `b` stays valid as long as `removed` lives, and
  // the search for it below compares a live pointer.
  EXPECT_EQ(removed.get(), b);
  EXPECT_EQ(names_of(set), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(set.Find(b), 0u);
  EXPECT_EQ(set.GetCount(DvxClassDisk), 2);
  EXPECT_EQ(set.GetCount(DvxClassTape), 0);
}

TEST(DeviceSetLists, FindByDeviceAndByPort) {
  CDeviceSet set;
  auto port = device_named("port");
  port->device = "/dev/lp0";
  port->device_key = "\\Device\\Parallel0";
  port->computer = "wellsite";
  set.AddTail(std::move(port));
  auto plotter = device_named("plotter");
  plotter->device_key = kPlotterMapPath;
  plotter->computer = "wellsite";
  plotter->type = "VSP-400";
  set.AddTail(std::move(plotter));

  // A colon at the end of a port name is ignored.
  EXPECT_EQ(set.FindByPort("/dev/lp0:")->name, "port");
  EXPECT_EQ(set.FindByPort("/dev/lp0"), set.FindByName("port"));
  EXPECT_EQ(set.FindByPort("/dev/lp1"), nullptr);

  CDeviceItem wanted;
  wanted.device_key = kPlotterMapPath;
  wanted.computer = "wellsite";
  wanted.type = "VSP-200";
  EXPECT_EQ(set.FindByDevice(wanted)->name, "plotter") << "not SCSI: the type is not compared";
  // A SCSI port number makes `wanted` a SCSI device, and the type now counts: VSP-200 no longer
  // finds the VSP-400 at the same key.
  wanted.scsi_port = 1;
  EXPECT_EQ(set.FindByDevice(wanted), nullptr);
  wanted.type = "VSP-400";
  EXPECT_EQ(set.FindByDevice(wanted)->name, "plotter");
  // The computer name is compared with its letter case, although Connect accepts this machine's
  // name in any case.
  wanted.computer = "WELLSITE";
  EXPECT_EQ(set.FindByDevice(wanted), nullptr);
}

TEST(DeviceSetLists, TheLockIsHeldByOneThreadWhichMayTakeItAgain) {
  CDeviceSet set;
  EXPECT_FALSE(set.Unlock()) << "not held";
  EXPECT_EQ(set.Lock(dvx::kInfinite), dvx::kWaitObject0);
  // The thread that holds the lock gets it again at once, but each Lock needs its own Unlock: two
  // succeed below and the third fails.
  EXPECT_EQ(set.Lock(0), dvx::kWaitObject0);
  set.AddTail(device_named("held"));
  // std::launch::async is needed for a real second thread. A deferred call would run inside get()
  // on this thread, which holds the lock, and would succeed. The wait of 0 keeps the refused Lock
  // from blocking the test.
  auto other = std::async(std::launch::async, [&set] {
    const bool unlocked = set.Unlock();
    return std::make_pair(unlocked, set.Lock(0));
  });
  const auto [unlocked, lock] = other.get();
  EXPECT_FALSE(unlocked);
  EXPECT_EQ(lock, dvx::kWaitTimeout);
  EXPECT_TRUE(set.Unlock());
  EXPECT_TRUE(set.Unlock());
  EXPECT_FALSE(set.Unlock());
  auto later = std::async(std::launch::async, [&set] {
    const uint32_t answer = set.Lock(0);
    // Released by the same thread that took it, since no other thread could unlock it later.
    set.Unlock();
    return answer;
  });
  EXPECT_EQ(later.get(), dvx::kWaitObject0);
}

}  // namespace
