/*
 * Drivers are registered by name in a table of slots that all callers share, then looked up,
 * listed, replaced, removed and used to make devices. Registering puts a creating function under a
 * name, and v66_CreateDevice later finds that name and calls the function. Because the table
 * outlives a single test, the slot numbers expected here hold when nothing else is registered
 * before. A slot keeps its number when others are freed, whereas v66_GetDriverName counts used
 * slots only.
 */
#include "framesrv/engine/v66_registry.h"

#include <gtest/gtest.h>

#include <string>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "framesrv/engine/v66_connect_device.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_rww_file_device.h"
#include "framesrv/engine/v66_tape_device.h"

namespace framesrv {
namespace {

using test::Node;

// The order of the calls gives the slots that the tests count on: RWW_FILE 0, FILE 1, CONNECT 2,
// TAPE 3.
void register_the_four() {
  // As the library registers them when it is loaded.
  v66_RegisterDeviceDriver(kRwwFileDriverName, CreateRwwFileDeviceDriver,
                           kRwwFileDriverDescription);
  v66_RegisterDeviceDriver(kFileDriverName, CreateFileDeviceDriver, kFileDriverDescription);
  v66_RegisterDeviceDriver(kConnectDriverName, CreateCONNECTDeviceDriver,
                           kConnectDriverDescription);
  v66_RegisterDeviceDriver(kTapeDriverName, CreateTapeDeviceDriver, kTapeDriverDescription);
}

std::string driver_name(int32_t n) {
  char name[kDriverNameLength + 1] = {};
  return v66_GetDriverName(name, n) == 1 ? name : "<none>";
}

TEST(DriverRegistry, FindsDriversByNameWithoutCaseAndMakesTheirDevices) {
  register_the_four();
  // The answer is the slot number, not a yes: FILE stands in slot 1. A name that is not found
  // gives -1, and a part of a name or a longer one does not match.
  EXPECT_EQ(v66_FindDriver("FILE"), 1);
  EXPECT_EQ(v66_FindDriver("file"), 1);
  EXPECT_EQ(v66_FindDriver("FIL"), -1);
  EXPECT_EQ(v66_FindDriver("FILEX"), -1);
  EXPECT_EQ(v66_IsDriverRegistered("Tape"), 1);

  Node parent(nullptr);
  const struct {
    const char* name;
    int32_t class_id;
  } cases[] = {{"RWW_FILE", kClassRwwFileDevice},
               {"file", kClassFileDevice},
               {"CONNECT", kClassDevice},
               {"tape", kClassTapeDevice}};
  for (const auto& c : cases) {
    v66_VirtualDevice* device = v66_CreateDevice(c.name, &parent);
    ASSERT_NE(device, nullptr) << c.name;
    EXPECT_EQ(device->ClassId(), c.class_id) << c.name;
    // The device belongs to the caller, who must delete it.
    delete device;
  }
  EXPECT_EQ(v66_CreateDevice("NO_SUCH_DRIVER", &parent), nullptr);
}

TEST(DriverRegistry, ANameRegisteredAgainTakesItsSlotAndUnregisteringFreesIt) {
  register_the_four();
  // "file" in lower case replaces FILE where it stood, with its own spelling.
  EXPECT_EQ(v66_RegisterDeviceDriver("file", CreateRwwFileDeviceDriver, "again"), 1);
  EXPECT_EQ(v66_FindDriver("FILE"), 1);
  EXPECT_EQ(driver_name(1), "file");
  Node parent(nullptr);
  v66_VirtualDevice* device = v66_CreateDevice("FILE", &parent);
  ASSERT_NE(device, nullptr);
  // The creating function was replaced along with the name, so asking for FILE now makes the other
  // class.
  EXPECT_EQ(device->ClassId(), kClassRwwFileDevice);
  delete device;

  EXPECT_EQ(v66_UnregisterDeviceDriver("Connect"), 1);
  EXPECT_EQ(v66_UnregisterDeviceDriver("CONNECT"), 0);
  // Counting only used slots: RWW_FILE, file, TAPE.
  EXPECT_EQ(driver_name(0), "RWW_FILE");
  // TAPE is still in slot 3 but is the third used one, hence 2.
  EXPECT_EQ(driver_name(2), "TAPE");
  EXPECT_EQ(driver_name(3), "<none>");
  // The first empty slot is the one CONNECT left.
  v66_RegisterDeviceDriver("FIFTH", CreateFileDeviceDriver, "");
  EXPECT_EQ(v66_FindDriver("FIFTH"), 2);
}

TEST(DriverRegistry, KeepsThirtyOneCharactersOfANameAndRefusesASeventeenthDriver) {
  register_message_tables();
  const std::string long_name(40, 'N');
  v66_RegisterDeviceDriver(long_name.c_str(), CreateFileDeviceDriver, "");
  EXPECT_EQ(driver_name(0), std::string(31, 'N'));
  // The long name holds slot 0, so the loop starts at 1 and fills the rest.
  for (int i = 1; i < kDriverSlots; ++i) {
    const std::string name = "DRIVER" + std::to_string(i);
    EXPECT_EQ(v66_RegisterDeviceDriver(name.c_str(), CreateFileDeviceDriver, ""), 1);
  }
  const test::Outcome outcome = test::run_capturing(
      [] { v66_RegisterDeviceDriver("ONE_TOO_MANY", CreateFileDeviceDriver, ""); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, E66::NoMoreDevices);
  EXPECT_EQ(outcome.error_output, "No more device slots available\n");
  EXPECT_EQ(v66_FindDriver("ONE_TOO_MANY"), -1);
  // A registered name still replaces its entry in a full registry.
  EXPECT_EQ(v66_RegisterDeviceDriver("driver3", CreateTapeDeviceDriver, ""), 1);
}

}  // namespace
}  // namespace framesrv
