// The windows' tape readiness check on tape images.

#include "converters/view/tape_readiness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"

namespace converters {
namespace {

TEST(TapeReadiness, AReadyDriveIsLoadedAndOneThatDoesNotOpenIsTold) {
  testsupport::TempFolder folder;
  const std::string image = (folder.path() / "ready.tap").string();
  {
    // The tape lives in a scope of its own, so the image is let go before PrepareTapeDrive opens
    // it; a holder still alive would make that fail, as the next test shows.
    platform::SimTape tape(image);
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    ASSERT_TRUE(tape.write_block(std::vector<uint8_t>(80, 'x')).ok());
  }
  platform::ui::ScriptedMessageBoxes boxes;
  EXPECT_TRUE(PrepareTapeDrive("sim:" + image, boxes));
  EXPECT_TRUE(boxes.texts().empty());

  // No image was written under this name, so the open fails and leaves exactly one box.
  EXPECT_FALSE(PrepareTapeDrive("sim:" + (folder.path() / "none.tap").string(), boxes));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Could not open tape device.\n"});
}

// The holder stays open until the test ends. The environment variable leads the drive name to the
// same image, so the refusal comes from the holder and gives the same text as a missing image.
TEST(TapeReadiness, ADriveHeldByAnotherUserCannotBeHad) {
  testsupport::TempFolder folder;
  const std::string image = (folder.path() / "held.tap").string();
  platform::SimTape holder(image);
  ASSERT_TRUE(holder.open(platform::TapeMode::read_write).ok());
  platform::test_support::ScopedEnvironment drive("VELTRANE_TAPE3", "sim:" + image);
  platform::ui::ScriptedMessageBoxes boxes;
  EXPECT_FALSE(PrepareTapeDrive("\\\\.\\Tape3", boxes));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Could not open tape device.\n"});
}

}  // namespace
}  // namespace converters
