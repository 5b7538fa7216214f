// Gathered writes of an output disk: the records reach the file in blocks,
// the same bytes at the same positions, at every place a block goes out;
// a block the output refuses fails where it goes out and every write
// after it.

#include "wellio/record_io/gathered_writes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace gathered_writes_test {

using testsupport::Bytes;
namespace codes = record_io_codes;

// A LIS physical record of `length` bytes: its length first, then `fill`.
Bytes physical_record(uint32_t length, uint8_t fill) {
  Bytes record(length, fill);
  record[0] = static_cast<uint8_t>(length >> 8);
  record[1] = static_cast<uint8_t>(length);
  return record;
}

// DCWRIT of one record: its status.
int32_t write_record(test::DeviceBlock& device, const Bytes& record) {
  std::vector<uint8_t> data(record);
  const int32_t word = register_pointer_value(data.data(), data.size());
  int32_t status = -1;
  DCWRIT(word, static_cast<int32_t>(data.size()), device.dcb(), status);
  release_pointer_value(word);
  return status;
}

int32_t flush(test::DeviceBlock& device) {
  int32_t status = -1;
  DCFLUS(device.dcb(), status);
  return status;
}

// The places a gathered block goes out besides a full block.
struct HandOn {
  const char* name;
  std::function<int32_t(test::DeviceBlock&)> act;
};

const std::vector<HandOn> kHandOns = {
    {"flush", flush},
    {"close", [](test::DeviceBlock& device) { return device.close(); }},
};

class GatheredWritesTest : public ::testing::Test {
 protected:
  void SetUp() override { test::start_record_io(); }

  // An output disk, gathering its writes.
  void open_gathering(test::DeviceBlock& device, const std::string& path) {
    ASSERT_EQ(device.open(path), 0);
    device.fcb().gathering.on = true;
  }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
};

TEST_F(GatheredWritesTest, RecordsReachTheFileInBlocksWithTheSameBytesAndPositions) {
  // 8 KB records, as a LIS copy writes them: more than two blocks' worth.
  std::vector<Bytes> records;
  for (int k = 0; k < 300; ++k) records.push_back(physical_record(8192, static_cast<uint8_t>(k)));
  const std::string plain = (folder.path() / "plain.lis").string();
  const std::string gathered = (folder.path() / "gathered.lis").string();
  test::DeviceBlock one_by_one(device_flags::kOutput);
  ASSERT_EQ(one_by_one.open(plain), 0);
  test::DeviceBlock in_blocks(device_flags::kOutput);
  open_gathering(in_blocks, gathered);
  std::size_t given = 0;
  for (const Bytes& record : records) {
    ASSERT_EQ(write_record(one_by_one, record), 0);
    ASSERT_EQ(write_record(in_blocks, record), 0);
    given += record.size();
    EXPECT_EQ(in_blocks.fcb().position, one_by_one.fcb().position);
    EXPECT_EQ(in_blocks.fcb().previousPosition, one_by_one.fcb().previousPosition);
    EXPECT_EQ(in_blocks.fcb().recordCount, one_by_one.fcb().recordCount);
    // Only whole blocks have gone out (128 records each).
    const std::size_t on_disk = std::filesystem::file_size(gathered);
    EXPECT_EQ(on_disk % kGatheredWriteBytes, 0u);
    EXPECT_LT(given - on_disk, kGatheredWriteBytes);
  }
  EXPECT_LT(std::filesystem::file_size(gathered), given);
  EXPECT_EQ(one_by_one.close(), 0);
  EXPECT_EQ(in_blocks.close(), 0);
  EXPECT_EQ(testsupport::read_file(gathered), testsupport::read_file(plain));
  EXPECT_EQ(console.text(), "");
}

TEST_F(GatheredWritesTest, WhatIsGatheredGoesOutAtAFlushTheCloseAndAFreeWithoutClose) {
  const Bytes record = physical_record(1000, 7);
  const std::string path = (folder.path() / "out.lis").string();
  std::vector<HandOn> hand_ons = kHandOns;
  hand_ons.push_back({"freed open", [](test::DeviceBlock& device) {
                        free_file_control_block(device[device_words::kFileControl]);
                        device[device_words::kFileControl] = 0;
                        return 0;
                      }});
  for (const HandOn& hand_on : hand_ons) {
    SCOPED_TRACE(hand_on.name);
    test::DeviceBlock device(device_flags::kOutput);
    open_gathering(device, path);
    ASSERT_EQ(write_record(device, record), 0);
    ASSERT_EQ(write_record(device, record), 0);
    EXPECT_EQ(testsupport::read_file(path).size(), 0u);
    EXPECT_EQ(hand_on.act(device), 0);
    EXPECT_EQ(testsupport::read_file(path).size(), 2 * record.size());
  }
}

TEST_F(GatheredWritesTest, ARefusedBlockFailsWhereItGoesOutAndEveryWriteAfterIt) {
  // /dev/full takes the open and refuses every write ("No space left on
  // device"): one by one, a record's write says the end of the medium.
  const Bytes record = physical_record(8192, 3);
  {
    test::DeviceBlock one_by_one(device_flags::kOutput);
    ASSERT_EQ(one_by_one.open(std::string("/dev/full")), 0);
    EXPECT_EQ(write_record(one_by_one, record), codes::kEndOfMedium);
  }
  std::vector<HandOn> hand_ons = kHandOns;
  hand_ons.push_back({"full block", [&record](test::DeviceBlock& device) {
                        int32_t status = 0;
                        for (std::size_t k = 0; k <= kGatheredWriteBytes / record.size() && status == 0;
                             ++k) {
                          status = write_record(device, record);
                        }
                        return status;
                      }});
  for (const HandOn& hand_on : hand_ons) {
    SCOPED_TRACE(hand_on.name);
    const std::size_t printed = console.text().size();
    test::DeviceBlock device(device_flags::kOutput);
    open_gathering(device, "/dev/full");
    ASSERT_EQ(write_record(device, record), 0);
    // Not the end of the medium: the block held records written before.
    EXPECT_EQ(hand_on.act(device), codes::kFailure);
    EXPECT_NE(console.text().find("No space left on device", printed), std::string::npos)
        << console.text();
    if (device[device_words::kFileControl] == 0) continue;  // closed
    // The refusal was reported: what fails after it for that says nothing.
    const std::size_t reported = console.text().size();
    EXPECT_EQ(write_record(device, record), codes::kFailure);
    EXPECT_EQ(flush(device), codes::kFailure);
    device.fcb().gathering.on = false;
    EXPECT_EQ(write_record(device, record), codes::kFailure);
    EXPECT_EQ(device.close(), codes::kFailure);
    EXPECT_EQ(console.text().substr(reported), "");
  }
}

TEST_F(GatheredWritesTest, ARewindDropsWhatWasGathered) {
  const std::string path = (folder.path() / "out.lis").string();
  test::DeviceBlock device(device_flags::kOutput);
  open_gathering(device, path);
  ASSERT_EQ(write_record(device, physical_record(100, 1)), 0);
  int32_t status = -1;
  DCREW(device.dcb(), status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(write_record(device, physical_record(50, 2)), 0);
  EXPECT_EQ(device.fcb().position, 50);
  EXPECT_EQ(device.close(), 0);
  EXPECT_EQ(testsupport::read_file(path), physical_record(50, 2));
}

}  // namespace gathered_writes_test
}  // namespace wellio
