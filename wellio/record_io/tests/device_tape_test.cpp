// The device layer on tapes. Every tape here is a tape image (SimTape).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace device_tape_test {

using testsupport::Block;
using testsupport::Bytes;
using testsupport::data_block;
using testsupport::file_mark;
namespace codes = record_io_codes;
namespace texts = record_io_texts;

// Blocks with different fill values let a test tell from the bytes alone which record it was
// given.
Bytes block_of(size_t size, uint8_t fill) { return Bytes(size, fill); }

// Each test sees its tape from two sides: record() and recorded() work on the image through
// SimTape alone, while a DeviceBlock opens the same image under name(). What the device layer
// writes is therefore judged without the device layer, and the other way round. Both helpers hold
// their SimTape as a local, so it is gone before the test goes on to open the device.
class DeviceTapeTest : public ::testing::Test {
 protected:
  void SetUp() override { test::start_record_io(); }

  std::string image() const { return (folder.path() / "tape.tap").string(); }
  // The prefix makes the device layer treat the path as a tape drive; a bare path, as in the disk
  // tests, is opened as a disk file.
  std::string name() const { return "sim:" + image(); }

  // Records the blocks on the image directly, without the device layer.
  void record(const std::vector<Block>& blocks, platform::SimTapeOptions options = {}) {
    platform::SimTape tape(image(), options);
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const Block& b : blocks) {
      ASSERT_TRUE(b.mark ? tape.write_file_marks(1).ok() : tape.write_block(b.data).ok());
    }
  }

  // Everything on the image, read directly.
  std::vector<Block> recorded() {
    platform::SimTape tape(image());
    std::vector<Block> blocks;
    if (!tape.open(platform::TapeMode::read).ok()) return blocks;
    // Far larger than the biggest block written here, 3000 bytes, so blocks come back whole.
    std::vector<uint8_t> buffer(70000);
    for (;;) {
      platform::TapeResult r = tape.read_block(buffer);
      // A mark has its own result code and brings no bytes, so it is sorted out before the data
      // case.
      if (r.code == platform::TapeCode::file_mark) {
        blocks.push_back(file_mark());
      } else if (r.ok()) {
        blocks.push_back(data_block(Bytes(buffer.begin(), buffer.begin() + r.count)));
      } else {
        // The end of the data and a failed read both stop the loop; a list cut short by a failure
        // then differs from what the test expects.
        break;
      }
    }
    return blocks;
  }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
};

TEST_F(DeviceTapeTest, OpenedTapeIsNoDisk) {
  record({data_block(block_of(10, 1))});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  EXPECT_EQ(device[device_words::kDisk], 0);
  // Format 5 stands for tape; disk files get 0 to 4.
  EXPECT_EQ(device[device_words::kDiskFormat], 5);
  EXPECT_EQ(device[device_words::kDensity], 0);
  EXPECT_EQ(device.fcb().isDisk, 0);
}

TEST_F(DeviceTapeTest, WindowsDriveNameInAnyCaseIsATape) {
  record({data_block(block_of(10, 1))});
  // The variable, spelled in capitals, points the drive at the image; the open below uses the name
  // in small letters and must still find it. Reading the record back proves that it was this
  // image.
  ASSERT_EQ(setenv("VELTRANE_TAPE0", name().c_str(), 1), 0);
  test::DeviceBlock device;
  ASSERT_EQ(device.open(std::string("\\\\.\\tape0")), 0);
  EXPECT_EQ(device[device_words::kDisk], 0);
  EXPECT_EQ(device[device_words::kDiskFormat], 5);
  test::RecordBuffer buffer(64);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).bytes, block_of(10, 1));
}

// One mark is the end of a file and a second directly behind it the end of the tape. The second
// mark here follows a record, so the count has started afresh and it gives end of file again; the
// third has nothing in front of it but a mark and gives end of tape.
TEST_F(DeviceTapeTest, TwoMarksInARowEndTheTapeAndARecordBetweenResets) {
  record({data_block(block_of(8, 1)), file_mark(), data_block(block_of(8, 2)), file_mark(),
          file_mark()});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  test::RecordBuffer buffer(64);
  std::vector<int32_t> statuses;
  for (int k = 0; k < 5; ++k) statuses.push_back(test::read_record(device.dcb(), buffer).status);
  EXPECT_EQ(statuses,
            (std::vector<int32_t>{0, codes::kEndOfFile, 0, codes::kEndOfFile, codes::kEndOfTape}));
}

TEST_F(DeviceTapeTest, TheEndOfTheRecordedDataIsTheEndOfTheTape) {
  // No closing marks: a tape whose writing met the end of the medium.
  record({data_block(block_of(8, 1)), file_mark(), data_block(block_of(8, 2))});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  test::RecordBuffer buffer(64);
  std::vector<int32_t> statuses;
  for (int k = 0; k < 4; ++k) statuses.push_back(test::read_record(device.dcb(), buffer).status);
  EXPECT_EQ(statuses, (std::vector<int32_t>{0, codes::kEndOfFile, 0, codes::kEndOfTape}));
  // Running out of recorded data counts as a normal end, so no read error may be shown to the
  // operator.
  EXPECT_EQ(console.text().find(texts::kCannotReadTapeBlock), std::string::npos);
}

TEST_F(DeviceTapeTest, WrittenTapeEndsWithTwoMarksAndReadsBack) {
  struct Case {
    const char* what;
    std::vector<Block> written;
    std::vector<Block> expected;
  };
  const Block a = data_block(block_of(100, 1));
  const Block b = data_block(block_of(3000, 2));
  const std::vector<Case> cases = {
      {"data last", {a, file_mark(), b}, {a, file_mark(), b, file_mark(), file_mark()}},
      // After one mark the close adds exactly one more.
      {"one mark last", {a, b, file_mark()}, {a, b, file_mark(), file_mark()}},
      {"nothing written", {}, {file_mark(), file_mark()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case must start without an image, or blocks from the case before could be left on it.
    // The output open below creates a new one, which an open for reading would not do.
    std::filesystem::remove(image());
    {
      // The inner scope ends the writing device before the image is read, first directly and then
      // through a second device.
      test::DeviceBlock device(device_flags::kOutput);
      ASSERT_EQ(device.open(name()), 0);
      EXPECT_EQ(device.fcb().tapeMarkType, 1u);
      test::write_blocks(device, c.written);
      EXPECT_EQ(device.close(), 0);
    }
    EXPECT_EQ(test::shown(recorded()), test::shown(c.expected));

    test::DeviceBlock reader;
    // Set before the open, so that the 3000-byte block b fits and is not cut.
    reader[device_words::kBlockSize] = 4096;
    ASSERT_EQ(reader.open(name()), 0);
    test::ReadAll all = test::read_all(reader.dcb());
    EXPECT_TRUE(all.reached_end);
    EXPECT_EQ(test::shown(all.blocks), test::shown(test::up_to_second_mark(c.written)));
  }
}

TEST_F(DeviceTapeTest, EndOfMediumOnWriteIsSignalled) {
  // Room for the header block and little more.
  record({}, {.capacity = 200, .early_warning_zone = 90});
  {
    test::DeviceBlock device(device_flags::kOutput);
    ASSERT_EQ(device.open(name()), 0);
    test::RecordBuffer buffer(120);
    int32_t status = -1;
    DCWRIT(buffer.word(), 100, device.dcb(), status);
    EXPECT_EQ(status, 0);  // written, inside the warning zone
    // This block is refused and leaves nothing behind: the image read at the end holds one data
    // block, not two.
    DCWRIT(buffer.word(), 100, device.dcb(), status);
    EXPECT_EQ(status, codes::kEndOfMedium);
    // The closing marks still fit.
    EXPECT_EQ(device.close(), 0);
  }
  const std::string text = console.text();
  EXPECT_NE(text.find(texts::kReachedEndOfTape), std::string::npos) << text;
  EXPECT_NE(text.find("END OF MEDIUM"), std::string::npos) << text;
  // The buffer was never filled, so the one block that got through is 100 zero bytes.
  EXPECT_EQ(test::shown(recorded()),
            test::shown({data_block(Bytes(100, 0)), file_mark(), file_mark()}));
}

// On a tape the address comes back as two zeros, and returning to it is refused with status 3
// without a message on the console.
TEST_F(DeviceTapeTest, RecordAddressesAreForDisksOnly) {
  record({data_block(block_of(8, 1))});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  test::RecordBuffer buffer(64);
  test::ReadResult r = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(r.address, (std::array<int32_t, 2>{0, 0}));
  int32_t status = -1;
  DCFRFA(device.dcb(), r.address.data(), status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(console.text(), "");
}

TEST_F(DeviceTapeTest, SpacingOverMarks) {
  record({data_block(block_of(8, 1)), file_mark(), data_block(block_of(8, 2)), file_mark(),
          data_block(block_of(8, 3))});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  int32_t status = -1;
  // Two marks forward passes records 1 and 2 and stands in front of record 3.
  DCFEOF(device.dcb(), 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(device[device_words::kFlags] & device_flags::kAtTapeMark, 0);
  test::RecordBuffer buffer(64);
  test::ReadResult third = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(third.bytes, block_of(8, 3));
  // Reading data clears the flag, so a mark met later counts as the first of a possible pair.
  EXPECT_EQ(device[device_words::kFlags] & device_flags::kAtTapeMark, 0);

  // Spacing back stops in front of the mark; it counts as a mark just met,
  // so reading that mark is the end of the tape.
  DCFEOF(device.dcb(), -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).status, codes::kEndOfTape);
  // The end of the tape does not hold the position: the mark has been passed, and the next read
  // gives record 3 again.
  EXPECT_EQ(test::read_record(device.dcb(), buffer).bytes, block_of(8, 3));

  // Record 3 is the last thing on the tape, so there is no mark ahead to find.
  DCFEOF(device.dcb(), 1, status);
  EXPECT_EQ(status, 3);
  EXPECT_NE(console.text().find(texts::kCannotForwardSpace), std::string::npos);
  // A count of zero moves nothing and succeeds, even straight after the failed call.
  DCFEOF(device.dcb(), 0, status);
  EXPECT_EQ(status, 0);
}

TEST_F(DeviceTapeTest, RewindAtOpenAndClose) {
  record({data_block(block_of(8, 1)), data_block(block_of(8, 2))});
  test::DeviceBlock device(device_flags::kRewindAtOpen | device_flags::kRewindAtClose |
                           device_flags::kUnloadAtClose);
  ASSERT_EQ(device.open(name()), 0);
  test::RecordBuffer buffer(64);
  // Moves the tape off its start; without this the read after DCREW would give the first record
  // even if nothing had been rewound.
  test::read_record(device.dcb(), buffer);
  int32_t status = -1;
  DCREW(device.dcb(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).bytes, block_of(8, 1));
  EXPECT_EQ(device.close(), 0);
}

TEST_F(DeviceTapeTest, MissingImageCannotBeOpened) {
  test::DeviceBlock device;
  // Opening for reading does not create the image, as an output open does; it fails with status 3
  // and a message.
  EXPECT_EQ(device.open(name()), 3);
  EXPECT_NE(console.text().find(texts::kCannotOpen), std::string::npos);
}

TEST_F(DeviceTapeTest, OpeningAgainReleasesADriveThatWasNotClosed) {
  // Drives are opened without sharing: the earlier open would hold it.
  record({data_block(block_of(8, 1))});
  test::DeviceBlock device;
  ASSERT_EQ(device.open(name()), 0);
  EXPECT_EQ(device.open(name()), 0);
}

}  // namespace device_tape_test
}  // namespace wellio
