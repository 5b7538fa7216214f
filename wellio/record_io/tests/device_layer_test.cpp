/*
 * Exercises opening, reading, writing, positioning and closing of units through the device layer
 * on real files in a temporary folder. A DeviceBlock stands for the caller's block of words: open
 * fills in defaults and links a file control block, the DC routines work on the opened unit, and
 * close clears the link. Tests check the returned status, the words of the block, the bytes on
 * disk and the console, where some failures are reported. Replacement routines are installed
 * before open.
 */
#include "wellio/record_io/device_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace device_layer_test {

using testsupport::Bytes;
using testsupport::data_block;
namespace codes = record_io_codes;
namespace texts = record_io_texts;

Bytes visible_record(uint8_t fill) {
  // A 24-byte visible record with one 20-byte segment.
  Bytes record = {0x00, 0x18, 0xFF, 0x01, 0x00, 0x14, 0x80, 0x00};
  record.resize(24, fill);
  return record;
}

class DeviceLayerTest : public ::testing::Test {
 protected:
  // The fixture's members are built before this runs, so the console is already captured when the
  // layer starts.
  void SetUp() override { test::start_record_io(); }

  std::filesystem::path dlis_file() {
    return folder.write("unit.dlis", testsupport::unencapsulated({data_block(visible_record(1)),
                                                                  data_block(visible_record(2)),
                                                                  data_block(visible_record(3))}));
  }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
};

TEST_F(DeviceLayerTest, NameLongerThan1024CharactersIsRefusedBeforeAnythingIsMade) {
  // "./" steps keep a long name a valid path to a file in the folder.
  const std::string folder_path = folder.path().string() + "/";
  // Adds two-character steps until one or two places are left, then fills them with f. The folder
  // path must be shorter than `length`, because the subtraction is unsigned.
  auto name_of_length = [&](size_t length) {
    std::string name = folder_path;
    while (name.size() + 2 < length) name += "./";
    name += std::string(length - name.size(), 'f');
    return name;
  };
  testsupport::write_file(name_of_length(1024), visible_record(1));

  test::DeviceBlock refused;
  EXPECT_EQ(refused.open(name_of_length(1025) + "   "), codes::kNameTooLong);
  // No control block was linked, unlike after a missing file, where the caller still has to close.
  EXPECT_EQ(refused[device_words::kFileControl], 0);
  EXPECT_NE(console.text().find(texts::kNameTooLong), std::string::npos);

  test::DeviceBlock opened;
  // 1027 characters with the blanks, but trailing blanks do not count towards the limit.
  EXPECT_EQ(opened.open(name_of_length(1024) + "   "), 0);
  EXPECT_EQ(opened.fcb().path.size(), 1024u);
}

TEST_F(DeviceLayerTest, OpenPutsDefaultsIntoTheDeviceControlBlock) {
  test::DeviceBlock device;
  // Zero and negative values are replaced by the defaults 1024 and 1600, and the tape mark flag
  // set here must be gone after open.
  device[device_words::kBlockSize] = 0;
  device[device_words::kDensity] = -5;
  device[device_words::kFlags] = device_flags::kAtTapeMark;
  ASSERT_EQ(device.open(dlis_file()), 0);
  EXPECT_EQ(device[device_words::kBlockSize], 1024);
  EXPECT_EQ(device[device_words::kDensity], 1600);
  EXPECT_EQ(device.fcb().blockSize, 1024);
  EXPECT_EQ(device.fcb().density, 1600);
  EXPECT_EQ(device.fcb().unitNumber, 7);
  EXPECT_EQ(device.fcb().isInput, 1);
  EXPECT_EQ(device[device_words::kDisk], 1);
  EXPECT_EQ(device[device_words::kDiskFormat], 2);
  EXPECT_EQ(device[device_words::kFlags] & device_flags::kAtTapeMark, 0);
  EXPECT_EQ(device.close(), 0);
  EXPECT_EQ(device[device_words::kFileControl], 0);
  EXPECT_EQ(device[device_words::kDiskFormat], 0);
}

TEST_F(DeviceLayerTest, MissingFileGivesTheSystemsText) {
  test::DeviceBlock device;
  EXPECT_EQ(device.open(folder.path() / "missing.dlis"), 3);
  EXPECT_NE(console.text().find("No such file or directory"), std::string::npos);
  // The block stays linked until the device is closed.
  EXPECT_NE(device[device_words::kFileControl], 0);
  EXPECT_EQ(device.close(), 0);
  EXPECT_EQ(device[device_words::kFileControl], 0);

  test::DeviceBlock unnamed;
  // A name of blanks alone gives the same status 3 as a missing file; only the console text
  // differs.
  EXPECT_EQ(unnamed.open(std::string("    ")), 3);
  EXPECT_NE(console.text().find(texts::kNoDeviceName), std::string::npos);
}

TEST_F(DeviceLayerTest, RecordAddressesLeadBackToARecord) {
  test::DeviceBlock device;
  ASSERT_EQ(device.open(dlis_file()), 0);
  test::RecordBuffer buffer(1024);
  test::read_record(device.dcb(), buffer);
  test::ReadResult second = test::read_record(device.dcb(), buffer);
  // The first word is where the record starts, the second where the one before it starts: with
  // 24-byte records the third gives 48 and 24.
  EXPECT_EQ(second.address, (std::array<int32_t, 2>{24, 0}));
  test::ReadResult third = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(third.address, (std::array<int32_t, 2>{48, 24}));

  int32_t status = -1;
  // Positions the unit so that the next read delivers the record the address came from, with the
  // same address.
  DCFRFA(device.dcb(), second.address.data(), status);
  EXPECT_EQ(status, 0);
  test::ReadResult again = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(again.bytes, visible_record(2));
  EXPECT_EQ(again.address, second.address);
}

TEST_F(DeviceLayerTest, RewindingAnOutputFileEmptiesIt) {
  const auto path = folder.path() / "out.dlis";
  test::DeviceBlock device(device_flags::kOutput);
  ASSERT_EQ(device.open(path), 0);
  test::write_blocks(device, {data_block(visible_record(1)), data_block(visible_record(2))});
  int32_t status = -1;
  DCREW(device.dcb(), status);
  EXPECT_EQ(status, 0);
  // The 48 bytes already written are gone at the rewind itself, not at the next write; the
  // position then counts from 0 again.
  EXPECT_EQ(testsupport::read_file(path).size(), 0u);
  test::write_blocks(device, {data_block(visible_record(3))});
  EXPECT_EQ(device.fcb().position, 24);
  EXPECT_EQ(device.close(), 0);
  EXPECT_EQ(testsupport::read_file(path), visible_record(3));
}

TEST_F(DeviceLayerTest, OperationsThatDoNotApplyAnswerThreeSilently) {
  test::DeviceBlock output(device_flags::kOutput);
  ASSERT_EQ(output.open(folder.path() / "out.dlis"), 0);
  test::DeviceBlock input;
  ASSERT_EQ(input.open(dlis_file()), 0);
  const int32_t address[2] = {0, 0};
  int32_t status = -1;
  // An output unit refuses the address call, an input unit the flush; both answer 3 without a
  // console message, so the status is the only sign.
  DCFRFA(output.dcb(), address, status);
  EXPECT_EQ(status, 3);
  DCFLUS(input.dcb(), status);
  EXPECT_EQ(status, 3);
  DCFEOF(input.dcb(), 1, status);
  EXPECT_EQ(status, 3);
  DCFLUS(output.dcb(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(console.text(), "");
}

TEST_F(DeviceLayerTest, UnopenedUnitIsSignalled) {
  test::DeviceBlock device;
  test::RecordBuffer buffer(64);
  test::ReadResult r = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(r.status, codes::kUnitNotOpen);
  int32_t status = -1;
  DCWEOF(device.dcb(), status);
  EXPECT_EQ(status, codes::kUnitNotOpen);
  DCREW(device.dcb(), status);
  EXPECT_EQ(status, codes::kUnitNotOpen);
  EXPECT_NE(console.text().find("STORAGE UNIT NOT OPEN LU 7"), std::string::npos);
}

TEST_F(DeviceLayerTest, ZeroLengthWriteIsRefusedAndWritesNothing) {
  const auto path = folder.path() / "out.tif";
  test::DeviceBlock device(device_flags::kOutput);
  device.install(device_events::kPreOpen, ControlRoutine{test::choose_format<disk_formats::kTif>});
  ASSERT_EQ(device.open(path), 0);
  test::RecordBuffer buffer(16);
  int32_t status = -1;
  DCWRIT(buffer.word(), 0, device.dcb(), status);
  EXPECT_EQ(status, codes::kZeroLengthWrite);
  // Even with the TIF format chosen, a refused write puts no header into the file.
  EXPECT_EQ(testsupport::read_file(path).size(), 0u);
  // A count the buffer does not cover is refused too.
  DCWRIT(buffer.word(), 17, device.dcb(), status);
  EXPECT_EQ(status, 4);
  EXPECT_EQ(testsupport::read_file(path).size(), 0u);
}

TEST_F(DeviceLayerTest, NameIsCutOrPaddedToTheCount) {
  test::DeviceBlock device;
  const std::string path = dlis_file().string();
  ASSERT_EQ(device.open(path), 0);
  std::string shorter(10, '#');
  DCNAME(device.dcb(), FixedText(shorter), 10);
  EXPECT_EQ(shorter, path.substr(0, 10));
  std::string longer(path.size() + 5, '#');
  // Five characters more than the name, so five blanks follow it; after close the name is all
  // blanks.
  DCNAME(device.dcb(), FixedText(longer), static_cast<int32_t>(longer.size()));
  EXPECT_EQ(longer, path + "     ");
  EXPECT_EQ(device.close(), 0);
  std::string closed(8, '#');
  DCNAME(device.dcb(), FixedText(closed), 8);
  EXPECT_EQ(closed, std::string(8, ' '));
}

// A read routine of a test: it answers its data word's value as the record.
int32_t answer_data_word(int32_t, FileControlBlock*, int32_t data, int32_t*,
                         std::span<uint8_t> buffer, int32_t* count) {
  // The data word is a pointer value, turned back here into the address of four bytes.
  const auto* value = reinterpret_cast<const int32_t*>(pointer_value_bytes(data, 0, 4));
  buffer[0] = static_cast<uint8_t>(*value);
  *count = 1;
  return 0;
}

TEST_F(DeviceLayerTest, InstalledRoutineReplacesTheStandardOneWithItsDataWord) {
  test::DeviceBlock device;
  int32_t value = 42;
  // The data word refers to `value` itself, so `value` has to live as long as reads may happen.
  // The byte 42, not the file's first record, shows that the standard routine did not deliver the
  // data.
  device.install(device_events::kRead, ReadRoutine{answer_data_word}, PVLOC(value));
  ASSERT_EQ(device.open(dlis_file()), 0);
  test::RecordBuffer buffer(64);
  test::ReadResult r = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.bytes, Bytes{42});
}

}  // namespace device_layer_test
}  // namespace wellio
