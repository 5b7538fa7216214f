// A real drive cannot be assumed here; these cases cover what needs none.
#include "platform/tape/linux_tape.h"

#include "platform/tape/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using platform::LinuxTape;
using platform::TapeCode;
using platform::TapeMode;

// The three paths stand for a character device that is no tape, an ordinary file and nothing at
// all. The last must answer no_device, so that a caller can tell an absent drive from a wrong one.
TEST(LinuxTape, OpeningSomethingThatIsNoTapeDriveFailsCleanly) {
  platform::testing::TempFolder folder;
  const std::string plain = folder.file("plain.dat");
  std::ofstream(plain) << "not a tape";
  const struct {
    std::string path;
    TapeMode mode;
    TapeCode expected;
  } cases[] = {
      {"/dev/null", TapeMode::read, TapeCode::not_a_tape},
      {plain, TapeMode::read_write, TapeCode::not_a_tape},
      {folder.file("missing"), TapeMode::read, TapeCode::no_device},
  };
  for (const auto& c : cases) {
    LinuxTape tape(c.path);
    platform::TapeResult result = tape.open(c.mode);
    EXPECT_EQ(result.code, c.expected) << c.path << ": " << result.text;
    // A failed open must leave the object closed and its path unchanged.
    EXPECT_FALSE(tape.is_open());
    EXPECT_EQ(tape.path(), c.path);
  }
}

// The device is never opened, so the outcome does not depend on whether the machine has this node.
// Spacing over 0 blocks is included because even a request that moves nothing must report not_open
// first. Closing is the exception and succeeds.
TEST(LinuxTape, ADriveThatIsNotOpenSaysSo) {
  LinuxTape tape("/dev/nst0");
  std::vector<std::uint8_t> buffer(16);
  platform::TapeStatus status;
  platform::MediaParameters media;
  EXPECT_EQ(tape.read_block(buffer).code, TapeCode::not_open);
  EXPECT_EQ(tape.write_block(buffer).code, TapeCode::not_open);
  EXPECT_EQ(tape.write_file_marks(1).code, TapeCode::not_open);
  EXPECT_EQ(tape.space_file_marks(-1).code, TapeCode::not_open);
  EXPECT_EQ(tape.space_blocks(0).code, TapeCode::not_open);
  EXPECT_EQ(tape.prepare(platform::TapePreparation::load).code, TapeCode::not_open);
  EXPECT_EQ(tape.get_status(status).code, TapeCode::not_open);
  EXPECT_EQ(tape.get_media_parameters(media).code, TapeCode::not_open);
  EXPECT_EQ(tape.set_block_size(0).code, TapeCode::not_open);
  EXPECT_TRUE(tape.close().ok());
}

}  // namespace
