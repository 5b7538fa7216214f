/*
 * Checks which devices reach the tape drive list, how the list fills and what happens when the
 * library cannot be loaded. Most tests put devices into the shared `listed_devices` and call
 * ListTapeDrives with a fake enumerator that reads them, so each must set that vector before the
 * call. The last two go through EnumLocalTapeDrives: one with a path that does not exist, one with
 * the real library over a simulated machine.
 */
#include "converters/tape/local_tape_drives.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "DvxSysInfo/tests/fake_sysfs.h"
#include "platform/ui/message_boxes.h"

namespace {

using converters::TapeDriveEntry;
using platform::ui::ScriptedMessageBoxes;

struct ListedDevice {
  std::string device;
  std::string type;
  std::string computer;
  int32_t device_class;
};

// What the fake DvxEnumDeviceInfo lists.
std::vector<ListedDevice> listed_devices;

int enumerate_listed(int index, DvxDeviceInfo_t* info) {
  // Any answer but 0 ends the loop in ListTapeDrives; this one comes at the first index past the
  // list.
  if (index < 0 || static_cast<size_t>(index) >= listed_devices.size()) return kDvxNoMoreItems;
  const ListedDevice& device = listed_devices[static_cast<size_t>(index)];
  *info = DvxDeviceInfo_t{};
  // The pointers lead into the strings of `listed_devices` and hold only until that vector is
  // changed.
  info->device = device.device.c_str();
  info->type = device.type.c_str();
  info->computer = device.computer.c_str();
  info->device_class = device.device_class;
  return 0;
}

// The type text has runs of several blanks, so that a listed entry also shows the compaction.
ListedDevice tape(int number, std::string computer = "wellsite") {
  return {"\\\\.\\Tape" + std::to_string(number), "SONY    SDX-500C        0202", std::move(computer),
          DvxClassTape};
}

std::string description(const TapeDriveEntry& entry) { return entry.description; }

TEST(LocalTapeDrives, OnlyTheTapeDrivesOfThisComputerAreListedWhateverTheLetterCase) {
  // Only the first, fourth and last pass. The others fail by class, computer, empty path and
  // length: "\\.\Tape12345678" has 16 characters, and an entry holds 15 and the NUL. Tape2 has a
  // second class bit set, which the mask test lets through, and an empty type, which gives an
  // empty description.
  listed_devices = {
      tape(0, "WELLSITE"),
      {"LPT1", "", "wellsite", DvxClassParallelPrinter},
      tape(1, "office"),
      {"\\\\.\\Tape2", "", "wellsite", DvxClassTape | DvxClassOther},
      {"", "no device node", "wellsite", DvxClassTape},
      {"\\\\.\\Tape12345678", "path too long for an entry", "wellsite", DvxClassTape},
      tape(3, "WellSite"),
  };
  std::array<TapeDriveEntry, converters::kTapeDriveListCapacity> entries{};
  int count = 0;
  EXPECT_TRUE(converters::ListTapeDrives(enumerate_listed, "wellsite", entries, count));
  ASSERT_EQ(count, 3);
  EXPECT_STREQ(entries[0].device, "\\\\.\\Tape0");
  EXPECT_EQ(description(entries[0]), "SONY SDX-500C 0202");
  EXPECT_STREQ(entries[1].device, "\\\\.\\Tape2");
  EXPECT_EQ(description(entries[1]), "");
  EXPECT_STREQ(entries[2].device, "\\\\.\\Tape3");
}

TEST(LocalTapeDrives, SevenDrivesFillTheSixEntriesAndTheListAppendsAtTheCount) {
  listed_devices.clear();
  for (int number = 0; number < 7; ++number) listed_devices.push_back(tape(number));
  std::array<TapeDriveEntry, converters::kTapeDriveListCapacity> entries{};
  int count = 0;
  EXPECT_TRUE(converters::ListTapeDrives(enumerate_listed, "wellsite", entries, count));
  ASSERT_EQ(count, 6);
  EXPECT_STREQ(entries[5].device, "\\\\.\\Tape5");

  // The enumeration starts again at index 0 while the entries go on at 4, so Tape0 and Tape1
  // replace Tape4 and Tape5 from the first call.
  count = 4;
  EXPECT_TRUE(converters::ListTapeDrives(enumerate_listed, "wellsite", entries, count));
  EXPECT_EQ(count, 6);
  EXPECT_STREQ(entries[4].device, "\\\\.\\Tape0");
  EXPECT_STREQ(entries[5].device, "\\\\.\\Tape1");
}

TEST(LocalTapeDrives, NoDriveOfThisComputerIsFalse) {
  listed_devices = {tape(0, "office")};
  std::array<TapeDriveEntry, converters::kTapeDriveListCapacity> entries{};
  int count = 0;
  EXPECT_FALSE(converters::ListTapeDrives(enumerate_listed, "wellsite", entries, count));
  // An empty name, which LocalComputerName gives when it fails, is compared like any other and
  // does not match "office".
  EXPECT_FALSE(converters::ListTapeDrives(enumerate_listed, "", entries, count));
  EXPECT_EQ(count, 0);
}

TEST(LocalTapeDrives, AMissingLibraryIsSaidInABox) {
  ScriptedMessageBoxes boxes;
  std::array<TapeDriveEntry, converters::kTapeDriveListCapacity> entries{};
  int count = 0;
  // The explicit list takes the place of the default candidates, so a library installed beside the
  // test program is not found.
  EXPECT_FALSE(converters::EnumLocalTapeDrives(entries, count, boxes, {"/nonexistent/libDvxSysInfo.so"}));
  EXPECT_EQ(count, 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Could not locate DvxSysInfo.dll, must be on the system path");
  EXPECT_EQ(boxes.shown()[0].caption, "ERROR");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::ui::BoxButtons::ok);
  EXPECT_EQ(boxes.shown()[0].icon, platform::ui::BoxIcon::warning);
}

// The library as the programs find it (the build puts it in the lib folder
// beside the programs' bin folder), over a machine with seven tape drives
// of the st driver. The library reads the machine once, when it is loaded:
// this is the one test of this program that loads it.
TEST(LocalTapeDrives, TheLibraryBesideTheProgramListsTheFirstSixOfSevenDrives) {
  // The machine has to be complete before EnumLocalTapeDrives loads the library below; drives
  // added later would not be seen.
  dvx::test_support::FakeMachine machine;
  const dvx::test_support::FakeSysfs& sysfs = machine.sysfs();
  for (int drive = 0; drive < 7; ++drive) {
    // The addresses count from 1 and the drive numbers from 0; the names expected below follow the
    // drive numbers.
    sysfs.tape_drive("0:0:" + std::to_string(drive + 1) + ":0", drive, "QUANTUM", "SDLT320", "5252");
  }
  sysfs.scsi_device("0:0:9:0", 0, "ATA", "DISK", "1");
  ScriptedMessageBoxes boxes;
  std::array<TapeDriveEntry, converters::kTapeDriveListCapacity> entries{};
  int count = 0;
  // Without a candidate list the default search runs, and the library must report the computer
  // name that LocalComputerName gives, or the list would stay empty.
  EXPECT_TRUE(converters::EnumLocalTapeDrives(entries, count, boxes));
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_EQ(count, 6);
  for (int drive = 0; drive < 6; ++drive) {
    EXPECT_EQ(std::string(entries[drive].device), "\\\\.\\Tape" + std::to_string(drive));
    EXPECT_EQ(description(entries[drive]), "QUANTUM SDLT320 5252");
  }
}

}  // namespace
