/*
 * Checks CRegKey, which opens, reads, enumerates, writes and deletes registry keys and reports by
 * answer codes, the last of which LastError repeats. A key is connected to a root or opened below
 * another key, from which it takes the computer name. The tests work on machine_'s private
 * registry roots and use platform::registry::Key beside the class to prepare keys and number
 * values. Paths below HARDWARE\DEVICEMAP are answered from the fake sysfs tree instead and cannot
 * be changed.
 */
#include "DvxSysInfo/reg_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace {

using dvx::CRegKey;
using dvx::RegKeyHandle;
using dvx::RegRoot;
using platform::registry::kAccessDenied;
using platform::registry::kNoMoreItems;
using platform::registry::kNotFound;
using platform::registry::kSuccess;

std::string upper(std::string text) {
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, which
  // a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

class RegKeyTest : public ::testing::Test {
 protected:

  // A key of the machine's printers, made with its parents.
  void make_key(const std::string& below_printers) {
    platform::registry::Key key;
    // Succeeds as well when some of the parents exist already, which the delete test needs to put
    // P1\Other beside P1\Calibration.
    ASSERT_EQ(key.create(platform::registry::Root::machine, "SOFTWARE\\Veltrane\\Printers\\" + below_printers),
              kSuccess);
  }

  dvx::test_support::FakeMachine machine_;
};

TEST_F(RegKeyTest, ConnectWithoutANameGivesTheLocalMachinesRootWhateverRootWasAsked) {
  CRegKey key;
  EXPECT_EQ(key.Connect(std::nullopt, RegKeyHandle::current_user()), kSuccess);
  ASSERT_TRUE(key.Key().has_value());
  // The root asked for is dropped only when no name is given; with this machine's name, as in the
  // next test, current_user is kept.
  EXPECT_EQ(key.Key()->root(), RegRoot::local_machine);
  EXPECT_EQ(key.Key()->path(), "");
  EXPECT_EQ(key.ComputerName(), dvx::local_computer_name());
  EXPECT_FALSE(key.ComputerName().empty());
}

TEST_F(RegKeyTest, OnlyThisMachineCanBeReachedByName) {
  const std::string here = upper(dvx::local_computer_name());
  CRegKey key(here, RegKeyHandle::current_user());
  EXPECT_EQ(key.LastError(), kSuccess);
  ASSERT_TRUE(key.Key().has_value());
  EXPECT_EQ(key.Key()->root(), RegRoot::current_user);
  // The name is matched without regard to letter case but kept as the caller spelt it.
  EXPECT_EQ(key.ComputerName(), here);

  EXPECT_EQ(key.Connect("elsewhere-" + here, RegKeyHandle::local_machine()), dvx::kRegBadNetPath);
  // A failed Connect also gives up the key held before, so later calls answer kRegInvalidHandle
  // rather than work on the old root.
  EXPECT_FALSE(key.Key().has_value());
  // Filled beforehand to show that a failed GetValue empties the text instead of leaving an old
  // value that could pass for a result.
  std::string value = "old";
  EXPECT_EQ(key.GetValue("Type", value), dvx::kRegInvalidHandle);
  EXPECT_EQ(value, "");
}

TEST_F(RegKeyTest, KeysOpenBelowTheirParentAndTakeItsComputerName) {
  make_key("P1");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey printers(machine, "SOFTWARE\\Veltrane\\Printers");
  EXPECT_EQ(printers.LastError(), kSuccess);
  EXPECT_EQ(printers.ComputerName(), machine.ComputerName());
  CRegKey p1(printers, "P1");
  EXPECT_EQ(p1.LastError(), kSuccess);
  EXPECT_EQ(p1.Key()->path(), "SOFTWARE\\Veltrane\\Printers\\P1");
  CRegKey by_handle(*printers.Key(), "p1");
  EXPECT_EQ(by_handle.LastError(), kSuccess);
  // A bare handle carries no computer name, so a key that needs one must be opened through a
  // CRegKey parent.
  EXPECT_EQ(by_handle.ComputerName(), "");
  EXPECT_EQ(CRegKey(printers, "P2").LastError(), kNotFound);

  EXPECT_EQ(p1.Close(), kSuccess);
  EXPECT_FALSE(p1.Key().has_value());
  EXPECT_EQ(p1.ComputerName(), "");
  // Closing a key that is already closed is no error.
  EXPECT_EQ(p1.Close(), kSuccess);
}

TEST_F(RegKeyTest, ValuesAreReadAsTheBytesOfA260ByteBuffer) {
  make_key("P1");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey p1(machine, "SOFTWARE\\Veltrane\\Printers\\P1");
  ASSERT_EQ(p1.LastError(), kSuccess);
  // The limit lies between these two lengths: 258 characters leave 2 of the 260 bytes free and can
  // be read back, 259 leave only 1 and answer kRegMoreData. Writing has no such limit, so a value
  // can be stored that GetValue will not return.
  ASSERT_EQ(p1.SetValue("Fits", std::string(258, 'a')), kSuccess);
  ASSERT_EQ(p1.SetValue("Too long", std::string(259, 'b')), kSuccess);
  platform::registry::Key raw;
  ASSERT_EQ(raw.open(platform::registry::Root::machine, "SOFTWARE\\Veltrane\\Printers\\P1"), kSuccess);
  // Written through the platform key, as SetValue is used for texts. The number's bytes lie lowest
  // first, 41 42 00 00, and the text ends at the first zero byte, which gives "AB".
  ASSERT_EQ(raw.set("Number", platform::registry::Value::of_number(0x4241)), kSuccess);

  std::string value;
  EXPECT_EQ(p1.GetValue("Fits", value), kSuccess);
  EXPECT_EQ(value, std::string(258, 'a'));
  value = "old";
  EXPECT_EQ(p1.GetValue("Too long", value), dvx::kRegMoreData);
  EXPECT_EQ(value, "");
  EXPECT_EQ(p1.LastError(), dvx::kRegMoreData);
  EXPECT_EQ(p1.GetValue("Number", value), kSuccess);
  EXPECT_EQ(value, "AB");  // 41 42 00 00
  EXPECT_EQ(p1.GetValue("Missing", value), kNotFound);
  EXPECT_EQ(value, "");
}

TEST_F(RegKeyTest, EnumValueGivesTextsAndPassesOverOtherTypes) {
  make_key("P1\\Calibration");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey calibration(machine, "SOFTWARE\\Veltrane\\Printers\\P1\\Calibration");
  ASSERT_EQ(calibration.LastError(), kSuccess);
  ASSERT_EQ(calibration.SetValue("Fan Fold", "200"), kSuccess);
  platform::registry::Key raw;
  ASSERT_EQ(raw.open(platform::registry::Root::machine, "SOFTWARE\\Veltrane\\Printers\\P1\\Calibration"), kSuccess);
  ASSERT_EQ(raw.set("Counter", platform::registry::Value::of_number(7)), kSuccess);
  ASSERT_EQ(calibration.SetValue("Film", "400"), kSuccess);

  std::string name = "n";
  std::string value = "v";
  EXPECT_EQ(calibration.EnumValue(0, name, value), kSuccess);
  EXPECT_EQ(name + "=" + value, "Fan Fold=200");
  // The number value keeps its index but leaves name and value untouched, so both still hold the
  // texts of index 0. A loop over all texts must go on to the next index after this answer and
  // stop at kNoMoreItems.
  EXPECT_EQ(calibration.EnumValue(1, name, value), dvx::kRegInvalidDataType);
  EXPECT_EQ(name + "=" + value, "Fan Fold=200");
  EXPECT_EQ(calibration.EnumValue(2, name, value), kSuccess);
  EXPECT_EQ(name + "=" + value, "Film=400");
  EXPECT_EQ(calibration.EnumValue(3, name, value), kNoMoreItems);
}

TEST_F(RegKeyTest, RecursiveDeleteRemovesASubtreeThreeLevelsDeep) {
  make_key("P1\\Calibration\\Deep");
  make_key("P1\\Other");
  // Its name begins with "P1" but it is no part of that key, so a delete that went by the
  // beginning of the path would wrongly take it too.
  make_key("P10");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey printers(machine, "SOFTWARE\\Veltrane\\Printers");
  ASSERT_EQ(printers.LastError(), kSuccess);
  EXPECT_EQ(printers.DeleteKey("P1", false), kAccessDenied) << "a key with subkeys needs the recursive delete";
  // A key without subkeys can go by the plain delete. It is made again below so that the recursive
  // delete meets the full depth.
  EXPECT_EQ(printers.DeleteKey("P1\\Calibration\\Deep", false), kSuccess);
  make_key("P1\\Calibration\\Deep");
  EXPECT_EQ(printers.DeleteKey("P1", true), kSuccess);
  for (const char* gone : {"P1", "P1\\Calibration", "P1\\Calibration\\Deep", "P1\\Other"}) {
    EXPECT_EQ(CRegKey(printers, gone).LastError(), kNotFound) << gone;
  }
  std::string name;
  EXPECT_EQ(printers.EnumKey(0, name), kSuccess);
  EXPECT_EQ(name, "P10");
  // The keys left move up after a delete: P10 is now index 0 and nothing follows it.
  EXPECT_EQ(printers.EnumKey(1, name), kNoMoreItems);
  EXPECT_EQ(printers.DeleteKey("P1", true), kNotFound);
}

TEST_F(RegKeyTest, DeviceMapKeysAreReadFromSysfsAndRefuseChanges) {
  machine_.sysfs().tape_drive("0:0:3:0", 0, "HP", "C1537A", "L708");
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey scsi(machine, "HARDWARE\\DEVICEMAP\\Scsi");
  ASSERT_EQ(scsi.LastError(), kSuccess);
  std::string name;
  EXPECT_EQ(scsi.EnumKey(0, name), kSuccess);
  EXPECT_EQ(name, "Scsi Port 0");
  EXPECT_EQ(scsi.EnumKey(1, name), kNoMoreItems);
  CRegKey unit(scsi, "Scsi Port 0\\Scsi Bus 0\\Target Id 3\\Logical Unit Id 0");
  ASSERT_EQ(unit.LastError(), kSuccess);
  std::string value;
  EXPECT_EQ(unit.GetValue("DeviceName", value), kSuccess);
  EXPECT_EQ(value, "Tape0");
  std::string value_name;
  EXPECT_EQ(unit.EnumValue(0, value_name, value), kSuccess);
  EXPECT_EQ(value_name + "=" + value, "Type=TapePeripheral");

  EXPECT_EQ(unit.SetValue("Type", "x"), kAccessDenied);
  // The maps refuse deletion below them and of DEVICEMAP itself, even through the machine's root
  // key, which does not lie in the maps.
  EXPECT_EQ(scsi.DeleteKey("Scsi Port 0", true), kAccessDenied);
  EXPECT_EQ(machine.DeleteKey("HARDWARE\\DEVICEMAP", true), kAccessDenied);
  CRegKey written;
  // The third argument asks for a key to write to. The same path opened above without it.
  EXPECT_EQ(written.Open(machine, "HARDWARE\\DEVICEMAP\\Scsi", true), kAccessDenied);
  EXPECT_EQ(written.Create(machine, "HARDWARE\\DEVICEMAP\\New"), kAccessDenied);
  EXPECT_EQ(CRegKey(machine, "HARDWARE\\DEVICEMAP\\Serial").LastError(), kNotFound);
  // The name has to be given: without one, Connect would choose the local machine's root, where
  // the maps do exist.
  CRegKey user(std::optional<std::string_view>(dvx::local_computer_name()), RegKeyHandle::current_user());
  EXPECT_EQ(CRegKey(user, "HARDWARE\\DEVICEMAP\\Scsi").LastError(), kNotFound) << "the maps are the machine's";
}

TEST_F(RegKeyTest, CreateMakesTheKeyAndKeepsTheComputerName) {
  CRegKey machine(std::nullopt, RegKeyHandle::local_machine());
  CRegKey printers;
  EXPECT_EQ(printers.Create(machine, "SOFTWARE\\Veltrane\\Printers"), kSuccess);
  CRegKey device;
  EXPECT_EQ(device.Create(printers, "Plotter"), kSuccess);
  EXPECT_EQ(device.ComputerName(), machine.ComputerName());
  EXPECT_EQ(device.SetValue("Type", "VSP-400"), kSuccess);
  // A second key object reads the value back, which shows that it reached the registry and was not
  // merely held by `device`.
  CRegKey reread(printers, "Plotter");
  std::string type;
  EXPECT_EQ(reread.GetValue("Type", type), kSuccess);
  EXPECT_EQ(type, "VSP-400");
  CRegKey none;
  // A parent that was never opened gives an answer code, as do the calls on the unopened `none`
  // itself.
  EXPECT_EQ(none.Create(CRegKey(), "x"), dvx::kRegInvalidHandle);
  EXPECT_EQ(none.DeleteKey("x", true), dvx::kRegInvalidHandle);
  EXPECT_EQ(none.EnumKey(0, type), dvx::kRegInvalidHandle);
}

}  // namespace
