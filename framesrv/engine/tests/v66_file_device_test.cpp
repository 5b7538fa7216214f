/*
 * Drives the storage unit devices against small files built in memory, and checks the bytes,
 * positions, return values and error ids that come back. A test writes a unit into the fixture's
 * folder, gives a device an access record, opens it, and then reads, writes, skips or repositions.
 * The order matters: the access record comes before Open, and a new unit also needs its label
 * before Open. Failures surface twice, as an id caught from the throw and as a text collected by
 * the shared parent, so loops that check texts clear the parent between cases. The later tests
 * turn to how a plain file is read ahead, lent out in place and read again by offset.
 */
#include "framesrv/engine/v66_file_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "framesrv/engine/v66_rereadable_file.h"
#include "framesrv/engine/v66_rww_file_device.h"
#include "platform/random/random_source.h"

namespace framesrv {
namespace {

using test::joined;
using test::read_all;
using test::thrown_id;
using testsupport::Bytes;

// Adds two shortcuts to the shared fixture, whose folder_ takes the files and whose parent_
// collects the messages of the devices built on it.
class FileDevice : public test::DeviceTest {
 protected:
  std::string write(const char* name, const Bytes& bytes) {
    return folder_.write(name, bytes).string();
  }

  // Hands back a device that has its access record but is not open yet, so a test can still put a
  // label or expect Open to fail. The record is a local that ends with this call, so the tests
  // rely on the device not going back to it after SetAccess.
  std::unique_ptr<v66_FileDevice> device_for(const std::string& path, int32_t mode,
                                             const char* driver = "FILE") {
    auto device = std::make_unique<v66_FileDevice>(&parent_);
    const v66_DeviceAccess access = test::access_record(path, driver, mode);
    device->SetAccess(&access);
    return device;
  }
};

// An id of 0 stands for a record that must be accepted. HasAccess has to agree with the throw: a
// refused record leaves the device without access, an accepted one gives it access.
TEST_F(FileDevice, RefusesAccessRecordsItCannotServe) {
  const std::string path = write("unit.dlis", test::v1_unit().bytes());
  struct Case {
    const char* what;
    v66_DeviceAccess access;
    bool rww;
    uint32_t id;
    std::string text;
  };
  // This mode is accepted with the default structure elsewhere in these tests, so the TIF
  // structure set next is what causes the refusal.
  v66_DeviceAccess legacy = test::access_record(path, "FILE", kWriteNewShared);
  legacy.structure = kStructureTif;
  // Blanks after the type do not count in the comparison, while letter case does, as the lower
  // case row shows.
  v66_DeviceAccess padded_type = test::access_record(path, "FILE  ", kReadShared);
  // In the mismatch texts the record's type comes first and the device's own second. A mode that
  // has a name is quoted by name, and 9, which has none, is quoted as its number.
  const Case cases[] = {
      {"FILE on an RWW_FILE device", test::access_record(path, "FILE", kReadShared), true,
       V66::DeviceAccessType, "Device access vs driver type mismatch, \"FILE\", \"RWW_FILE\" ."},
      {"file in lower case", test::access_record(path, "file", kReadShared), false,
       V66::DeviceAccessType, "Device access vs driver type mismatch, \"file\", \"FILE\" ."},
      {"a blank name", test::access_record("   ", "FILE", kReadShared), false,
       V66::DeviceAccessNoName, "Storage unit name not provided."},
      {"mode 3", test::access_record(path, "FILE", kWriteNewLocked), false, V66::DeviceAccessMode,
       "Invalid access mode \"Write new file, locked\" for storage unit \"" + path + "\"."},
      {"mode 7", test::access_record(path, "FILE", kReadWriteExistingLocked), false,
       V66::DeviceAccessMode,
       "Invalid access mode \"Read/Write existing file, locked\" for storage unit \"" + path +
           "\"."},
      {"mode 9", test::access_record(path, "FILE", 9), false, V66::DeviceAccessMode,
       "Invalid access mode \"9\" for storage unit \"" + path + "\"."},
      {"writing TIF", legacy, false, V66::DeviceAccessWriteLegacy,
       "Legacy encapsulation invalid when writing, \"Tape Image Format (TIF) Record\"."},
      {"a type with trailing blanks", padded_type, false, 0, ""},
  };
  for (const Case& c : cases) {
    // The check below wants exactly one message, so those of the previous case must go first.
    parent_.clear();
    std::unique_ptr<v66_FileDevice> device;
    if (c.rww) {
      device = std::make_unique<v66_RwwFileDevice>(&parent_);
    } else {
      device = std::make_unique<v66_FileDevice>(&parent_);
    }
    EXPECT_EQ(thrown_id([&] { device->SetAccess(&c.access); }), c.id) << c.what;
    EXPECT_EQ(device->HasAccess(), c.id == 0 ? 1 : 0) << c.what;
    if (c.id != 0) {
      ASSERT_EQ(parent_.messages().size(), 1u) << c.what;
      EXPECT_EQ(parent_.messages()[0].text, c.text) << c.what;
    }
  }
}

TEST_F(FileDevice, OpensOnlyWhatItsModeAllows) {
  const std::string path = write("unit.dlis", test::v1_unit().bytes());
  // Mode 1 is taken, but not opened.
  std::unique_ptr<v66_FileDevice> locked = device_for(path, kReadLocked);
  // SetAccess raised nothing for this mode in device_for; the refusal comes from Open, which makes
  // it a different id from the modes refused earlier.
  EXPECT_EQ(thrown_id([&] { locked->Open(); }), V66::OpenMode);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid access mode \"Read only, locked\" for storage unit \"" + path + "\".");

  // Mode 2 without a label opens nothing.
  const std::string fresh = (folder_.path() / "new.dlis").string();
  std::unique_ptr<v66_FileDevice> writer = device_for(fresh, kWriteNewShared);
  // Open reports success although no file is created. The missing label shows itself at the first
  // Write, which throws because nothing is open for writing.
  EXPECT_EQ(writer->Open(), 1);
  EXPECT_FALSE(std::filesystem::exists(fresh));
  const uint8_t byte = 0;
  EXPECT_EQ(thrown_id([&] { writer->Write(&byte, 1); }), V66::NotOpenForWrite);

  // A file that is not there.
  std::unique_ptr<v66_FileDevice> missing = device_for(fresh, kReadShared);
  // This relies on the writer above having left no file under the same name; had its Open created
  // one, this Open would find it.
  EXPECT_EQ(thrown_id([&] { missing->Open(); }), V66::OpenFailed);
  EXPECT_EQ(parent_.messages().back().text,
            "While opening storage unit \"" + fresh +
                "\" encountered error,  \"No such file or directory\".");

  // Opened once: a second open, and an open after closing, do nothing.
  std::unique_ptr<v66_FileDevice> reader = device_for(path, kReadShared);
  EXPECT_EQ(reader->Open(), 1);
  EXPECT_EQ(reader->Open(), 0);
  reader->Close();
  // Closing does not make the device ready for another Open: the call returns 0 and the Read below
  // throws. To read the unit again, make a new device.
  EXPECT_EQ(reader->Open(), 0);
  uint8_t buffer[4];
  EXPECT_EQ(thrown_id([&] { reader->Read(buffer, 4); }), V66::StorageUnitNotOpen);
  // The mode decides the id here: a device made for writing new units reports that it is not open
  // for reading, not that the unit is closed.
  EXPECT_EQ(thrown_id([&] { writer->Read(buffer, 4); }), V66::NotOpenForRead);
}

// Writes the same unit in both shared modes that make a new file, compares the file byte by byte,
// then reads it back through a separate device.
TEST_F(FileDevice, WritesANewUnitAndReadsItBack) {
  const Bytes data(300, 0x42);
  for (int32_t mode : {kWriteNewShared, kReadWriteNewShared}) {
    // Both passes use one name, so the second finds the file left by the first and must replace
    // its contents; appending to it would fail the comparison below.
    const std::string path = (folder_.path() / "written.dlis").string();
    std::unique_ptr<v66_FileDevice> writer = device_for(path, mode);
    const v66_StorageUnitLabel label = test::label_record(1, 3, 0, kRecord, 1024, "WRITTEN");
    // The label has to be in place before Open, since a new unit without one opens nothing.
    writer->PutSUL(&label);
    EXPECT_EQ(writer->Open(), 1);
    EXPECT_EQ(writer->Write(data.data(), 300), 300u);
    EXPECT_EQ(writer->GetLastWriteCount(), 300u);
    int64_t position[3];
    writer->GetPosition(position);
    // The position counts the label too: 80 bytes of label and 300 of data give 380.
    EXPECT_EQ(position[0], 380);
    writer->Close();
    // Compared after Close, when the device has nothing left to write. The label stands first,
    // though the test never wrote it through Write.
    EXPECT_EQ(testsupport::read_file(path),
              joined({testsupport::dlis::storage_unit_label(3, "V1.00", "RECORD", 1024, "WRITTEN"),
                      data}));

    std::unique_ptr<v66_FileDevice> reader = device_for(path, kReadShared);
    EXPECT_EQ(reader->Open(), 1);
    v66_StorageUnitLabel back;
    reader->GetSUL(&back);
    EXPECT_EQ(back.sequenceNumber, 3);
    EXPECT_EQ(back.maxRecordLength, 1024u);
    EXPECT_STREQ(back.storageSetId, "WRITTEN");
    // Reading starts behind the label, so what comes back is the 300 data bytes and not the 380
    // bytes of the file.
    EXPECT_EQ(read_all(*reader), data);
  }
  EXPECT_TRUE(parent_.messages().empty());
}

// A fixture unit in every framing: the label is decoded and exactly the
// records' bytes are read.
TEST_F(FileDevice, ReadsPlainRmsAndTifUnitsOfBothVersions) {
  using namespace testsupport;
  // The first block is the label and the rest are records; the comparison below depends on that
  // order when it drops the first one.
  const std::vector<Block> v1_blocks = test::v1_unit().blocks();
  std::vector<Block> v2_blocks = {
      data_block(
          dlis::storage_unit_label_v2({.max_record_length = 4096, .set_identifier = "V2 SET"})),
      data_block(test::v2_visible_record(90)), data_block(test::v2_visible_record(200, 0x44))};
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t structure;
    // Points at the vectors above, which must therefore outlive the table.
    const std::vector<Block>* blocks;
    int32_t major;
    const char* identifier;
  };
  const Case cases[] = {
      {"V1 plain", unencapsulated(v1_blocks), kStructureVisibleRecord, &v1_blocks, 1,
       "FIXTURE SET"},
      {"V1 RMS", vms(v1_blocks), kStructureRms, &v1_blocks, 1, "FIXTURE SET"},
      {"V1 TIF", tif(v1_blocks), kStructureTif, &v1_blocks, 1, "FIXTURE SET"},
      {"V2 plain", unencapsulated(v2_blocks), kStructureVisibleRecord, &v2_blocks, 2, "V2 SET"},
      {"V2 RMS", vms(v2_blocks), kStructureRms, &v2_blocks, 2, "V2 SET"},
      {"V2 TIF", tif(v2_blocks), kStructureTif, &v2_blocks, 2, "V2 SET"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<v66_FileDevice> device = device_for(write("framed.dlis", c.bytes), kReadShared);
    EXPECT_EQ(device->Open(), 1) << c.what;
    v66_DeviceAccess access;
    device->GetAccess(&access);
    // The records handed to the device differ in nothing that names a framing, so the three
    // structures seen here come from the bytes that Open examined.
    EXPECT_EQ(access.structure, c.structure) << c.what;
    v66_StorageUnitLabel label;
    device->GetSUL(&label);
    EXPECT_EQ(label.majorVersion, c.major) << c.what;
    EXPECT_STREQ(label.storageSetId, c.identifier) << c.what;
    std::vector<Block> records(c.blocks->begin() + 1, c.blocks->end());
    EXPECT_EQ(read_all(*device, 37), unencapsulated(records)) << c.what;
    // At the end of the data a read of no bytes gives 0 and must not touch the null buffer.
    EXPECT_EQ(device->Read(nullptr, 0), 0u) << c.what;
  }
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(FileDevice, DamagedFramingsEndInTheirIds) {
  using namespace testsupport;
  const Bytes label = dlis::storage_unit_label();
  // The length 00 20 is 32 and counts its own header: 4 bytes of header and 28 of body.
  const Bytes record = joined({from_hex("00 20 FF 01"), Bytes(28, 1)});
  // A TIF unit whose second header points back into the first record.
  Bytes backward = tif({data_block(label), data_block(record)});
  // The second header starts at 92, behind a 12-byte header and the 80-byte label. Its bytes 8 to
  // 11 hold the position of the next header, lowest byte first, so these lines make it 10, well
  // before this header's own end at 104.
  backward[92 + 8] = 10;
  backward[92 + 9] = backward[92 + 10] = backward[92 + 11] = 0;
  struct Case {
    const char* what;
    Bytes bytes;
    // An open_id of 0 means Open must succeed; a read_id of 0 means that no read is tried.
    uint32_t open_id;
    uint32_t read_id;
    std::string text;
  };
  // Damage behind the first record stays unnoticed by Open and comes out while reading. In the
  // second row the first record is one byte short of 20, so the format is not recognised, even
  // though a proper label follows it.
  const Case cases[] = {
      {"an RMS record of length 0 after the first",
       joined({vms({data_block(label), data_block(record)}), from_hex("00 00 AA AA")}), 0,
       V66::ReadBadRMSRecord,
       "While reading storage unit \"%\", encountered zero length RMS record."},
      {"a first RMS record shorter than 20 bytes",
       vms({data_block(Bytes(19, 'a')), data_block(label)}), V66::OpenUnknownFormat, 0,
       "Unknown format for storage unit \"%\"."},
      {"a TIF header pointing backwards", backward, 0, V66::ReadError,
       "While reading storage unit \"%\", encountered error, \"a Tape Image Format header points "
       "back before its own end\"."},
  };
  for (const Case& c : cases) {
    parent_.clear();
    const std::string path = write("damaged.dlis", c.bytes);
    std::unique_ptr<v66_FileDevice> device = device_for(path, kReadShared);
    EXPECT_EQ(thrown_id([&] { device->Open(); }), c.open_id) << c.what;
    if (c.read_id != 0) {
      EXPECT_EQ(thrown_id([&] { read_all(*device); }), c.read_id) << c.what;
    }
    std::string text = c.text;
    // The '%' stands for the path, known only now. Each text in the table must contain one,
    // because replace throws when find gives no position.
    text.replace(text.find('%'), 1, path);
    ASSERT_FALSE(parent_.messages().empty()) << c.what;
    EXPECT_EQ(parent_.messages().back().text, text) << c.what;
  }
}

TEST_F(FileDevice, TwoTifMarksEndTheData) {
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit().blocks();
  // What follows the two marks is no part of the unit.
  const Bytes bytes = joined({tif(blocks), tif({data_block(Bytes(50, 9))})});
  std::unique_ptr<v66_FileDevice> device = device_for(write("marks.tif", bytes), kReadShared);
  device->Open();
  const std::vector<Block> records(blocks.begin() + 1, blocks.end());
  // Reading on past the marks would add the 50 bytes of value 9 from the second image and fail
  // here.
  EXPECT_EQ(read_all(*device), unencapsulated(records));
}

// Offsets are counted in data bytes, without the label or the framing, so the same numbers must
// hold for all three framings.
TEST_F(FileDevice, SkipsAndPositionsInPlainAndFramedUnits) {
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit(128).blocks();
  const std::vector<Block> records(blocks.begin() + 1, blocks.end());
  const Bytes data = unencapsulated(records);
  for (const Bytes& bytes : {unencapsulated(blocks), vms(blocks), tif(blocks)}) {
    std::unique_ptr<v66_FileDevice> device = device_for(write("skip.dlis", bytes), kReadShared);
    device->Open();
    uint64_t moved = 0;
    uint8_t b[50];
    // Forward 100 data bytes, then read.
    EXPECT_EQ(device->Skip(kSkipForward, 100, &moved), 1);
    EXPECT_EQ(moved, 100u);
    ASSERT_EQ(device->Read(b, 50), 50u);
    EXPECT_EQ(Bytes(b, b + 50), Bytes(data.begin() + 100, data.begin() + 150));
    // Back 30: the same bytes again.
    int64_t position[3];
    // Taken at data byte 150, after the skip of 100 and the read of 50. It is restored only after
    // two backward skips, so it has to hold without help from the device's current place.
    device->GetPosition(position);
    EXPECT_EQ(device->Skip(kSkipBackward, 30, &moved), 1);
    EXPECT_EQ(moved, 30u);
    ASSERT_EQ(device->Read(b, 30), 30u);
    EXPECT_EQ(Bytes(b, b + 30), Bytes(data.begin() + 120, data.begin() + 150));
    // Back further than the data read: to the end of the label.
    EXPECT_EQ(device->Skip(kSkipBackward, 10000, &moved), 1);
    // The earlier skip back by 30 and the read of 30 cancel out, leaving 150 bytes between here
    // and the label. The skip still returns 1; only moved tells that it fell short of 10000.
    EXPECT_EQ(moved, 150u);
    ASSERT_EQ(device->Read(b, 10), 10u);
    EXPECT_EQ(Bytes(b, b + 10), Bytes(data.begin(), data.begin() + 10));
    // A saved position is found again.
    EXPECT_EQ(device->SetPosition(position), 1);
    ASSERT_EQ(device->Read(b, 20), 20u);
    EXPECT_EQ(Bytes(b, b + 20), Bytes(data.begin() + 150, data.begin() + 170));
    // Forward past the end stops there.
    EXPECT_EQ(device->Skip(kSkipForward, 1u << 30, &moved), 1);
    // The restored position at 150 and the read of 20 leave the device at 170, so no more than the
    // rest can be passed over.
    EXPECT_LE(moved, data.size() - 170);
    EXPECT_EQ(device->Read(b, 1), 0u);
  }
}

TEST_F(FileDevice, AUnitLargerThanWhatIsReadAheadReadsAndPositionsAsOneReadAtATime) {
  // About 1.2 MB: readers take the file in blocks, longer as it is read
  // through (up to 256 KiB) and short again after a move; reads that cross
  // them, positions saved in one and restored from another, and skips
  // either way give the unit's bytes, plain and framed.
  using namespace testsupport;
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "FIXTURE SET").eflr(0, dlis::file_header_body(1, "MAIN"));
  for (int k = 0; k < 600; ++k) unit.iflr(0, Bytes(2000, static_cast<uint8_t>(k)));
  const std::vector<Block> blocks = unit.blocks();
  const Bytes data = unencapsulated(std::vector<Block>(blocks.begin() + 1, blocks.end()));
  for (const Bytes& bytes : {unencapsulated(blocks), vms(blocks), tif(blocks)}) {
    std::unique_ptr<v66_FileDevice> device = device_for(write("large.dlis", bytes), kReadShared);
    device->Open();
    // The offset says where the bytes are expected and does not move the device; the caller must
    // already have brought it there.
    auto read_at = [&](std::size_t offset, uint32_t count) {
      Bytes b(count);
      EXPECT_EQ(device->Read(b.data(), count), count) << offset;
      EXPECT_EQ(b, Bytes(data.begin() + static_cast<std::ptrdiff_t>(offset),
                         data.begin() + static_cast<std::ptrdiff_t>(offset + count)))
          << offset;
    };
    int64_t early[3];
    read_at(0, 1000);
    device->GetPosition(early);
    std::size_t offset = 1000;
    // Makes 142 reads of 7000 bytes and leaves offset at 995000, since one more read would end at
    // 1002000, past the limit.
    for (; offset + 7000 <= 1000000; offset += 7000) read_at(offset, 7000);
    int64_t late[3];
    device->GetPosition(late);
    read_at(offset, 100);
    EXPECT_EQ(device->SetPosition(early), 1);
    // Long enough at 70000 bytes to need more than one block of 64 KiB after the move back.
    read_at(1000, 70000);
    EXPECT_EQ(device->SetPosition(late), 1);
    read_at(offset, 3000);
    uint64_t moved = 0;
    EXPECT_EQ(device->Skip(kSkipBackward, 90000, &moved), 1);
    EXPECT_EQ(moved, 90000u);
    // The read at 995000 ended at 998000, and 90000 back from there is 908000.
    read_at(offset + 3000 - 90000, 500);
    EXPECT_EQ(device->Skip(kSkipForward, 100000, &moved), 1);
    EXPECT_EQ(moved, 100000u);
    // From 908500, behind the 500 bytes just read, 100000 forward gives 1008500, still inside the
    // unit.
    read_at(offset + 3000 - 90000 + 500 + 100000, 4000);
  }
}

// A FILE device that notes how much each read of the file asks for.
class ReadsNotedDevice : public v66_FileDevice {
 public:
  using v66_FileDevice::v66_FileDevice;
  size_t ReadBytes(void* buffer, size_t count) override {
    // Notes the size asked for and not the size returned, so a short read at the end of the file
    // would still show the full block length.
    asked.push_back(count);
    return v66_FileDevice::ReadBytes(buffer, count);
  }
  std::vector<size_t> asked;
};

TEST_F(FileDevice, BlocksReadAheadGrowAsTheFileIsReadThroughAndStartShortAfterAMove) {
  using namespace testsupport;
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "FIXTURE SET").eflr(0, dlis::file_header_body(1, "MAIN"));
  for (int k = 0; k < 600; ++k) unit.iflr(0, Bytes(2000, static_cast<uint8_t>(k)));
  // Built here and not by device_for, which makes the plain class and would have no list to look
  // at.
  auto device = std::make_unique<ReadsNotedDevice>(&parent_);
  const v66_DeviceAccess access =
      test::access_record(write("large.dlis", unit.bytes()), "FILE", kReadShared);
  device->SetAccess(&access);
  device->Open();
  Bytes b(7000);
  ASSERT_EQ(device->Read(b.data(), 1000), 1000u);
  int64_t early[3];
  device->GetPosition(early);
  // Reads whole buffers until count is reached, so it may go over: 600000 takes 86 reads, or
  // 602000 bytes. A failed ASSERT leaves this lambda only, and the test goes on.
  auto read_on = [&](std::size_t count) {
    for (std::size_t done = 0; done < count; done += b.size()) {
      ASSERT_EQ(device->Read(b.data(), static_cast<uint32_t>(b.size())), b.size());
    }
  };
  read_on(800000);
  // Far from the block in hand: the file moves, the blocks start short.
  EXPECT_EQ(device->SetPosition(early), 1);
  // Cleared after the move, so the list holds the requests made by the reads that follow and not
  // those of the first run or of the move itself.
  device->asked.clear();
  read_on(600000);
  // The first three blocks make 448 KiB, or 458752 bytes, too few for 602000; the fourth brings
  // them to 720896. It repeats 256 KiB because growth stops there.
  const std::vector<size_t> blocks = {64 * 1024, 128 * 1024, 256 * 1024, 256 * 1024};
  EXPECT_EQ(device->asked, blocks);
}

TEST_F(FileDevice, PositionsPastTheEndAreRefusedAndTheEndEndsTheData) {
  const Bytes bytes = test::v1_unit().bytes();
  std::unique_ptr<v66_FileDevice> device = device_for(write("pos.dlis", bytes), kReadShared);
  device->Open();
  const auto size = static_cast<int64_t>(bytes.size());
  const int64_t beyond[3] = {size + 1, 0, 0};
  // The end itself is a valid position, one byte further is not.
  EXPECT_EQ(device->SetPosition(beyond), 0);
  const int64_t end[3] = {size, size, 0};
  EXPECT_EQ(device->SetPosition(end), 1);
  uint8_t b[4];
  EXPECT_EQ(device->Read(b, 4), 0u);
  const int64_t back[3] = {80, 80, 0};
  // Having met the end does not stick: moving back to 80, the first byte behind the label, lets
  // reads deliver again.
  EXPECT_EQ(device->SetPosition(back), 1);
  EXPECT_EQ(device->Read(b, 4), 4u);
  int32_t skipped = 0;
  EXPECT_EQ(device->SkipFiles(3, &skipped), 0);
  EXPECT_EQ(skipped, 3);
}

TEST_F(FileDevice, SkipToEndOfDataEndsAlsoOnAUnitWithoutData) {
  const std::string path = write("label-only.dlis", testsupport::dlis::storage_unit_label());
  std::unique_ptr<v66_FileDevice> device = device_for(path, kReadWriteExistingShared);
  EXPECT_EQ(device->Open(), 1);
  // With only a label in the file there is no data to pass over, and the call must still come to
  // an end, right behind the label.
  device->SkipToEndOfData();
  int64_t position[3];
  device->GetPosition(position);
  EXPECT_EQ(position[0], 80);
  // An existing unit opened for update takes more records at its end.
  const Bytes record = joined({testsupport::from_hex("00 14 FF 01"), Bytes(16, 3)});
  // The length 00 14 is 20, 4 bytes of header and 16 of body. The write lands at 80, where the
  // skip left the device, so the label stays untouched.
  EXPECT_EQ(device->Write(record.data(), 20), 20u);
  device->Close();
  EXPECT_EQ(testsupport::read_file(path),
            joined({testsupport::dlis::storage_unit_label(), record}));
  // Rewriting the label in place.
  std::unique_ptr<v66_FileDevice> updater = device_for(path, kReadWriteExistingShared);
  updater->Open();
  // The 80 returned is the length of the label.
  EXPECT_EQ(updater->RewriteLabel(), 80);
}

// Cut and bit-flipped units of every framing (fixed seed): each opens and
// reads to its end, or ends in one of the ids bad bytes may cause; what is
// delivered never exceeds the file.
TEST_F(FileDevice, DamagedUnitsEndInAnIdOrTheirEnd) {
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit(128).blocks();
  // The 0 stands for a unit that read to its end without an error. Any id not in this list fails
  // the test, even if the unit is badly damaged.
  const uint32_t expected[] = {0, V66::OpenUnknownFormat, V66::OpenLISFormat, V66::ReadBadRMSRecord,
                               V66::ReadError};
  platform::SeededRandom random(42);
  int opened = 0;
  int refused = 0;
  for (const Bytes& whole : {unencapsulated(blocks), vms(blocks), tif(blocks)}) {
    for (int round = 0; round < 60; ++round) {
      Bytes bytes = whole;
      // Even rounds cut the file at a random length, odd ones flip up to three bits; fewer when
      // two flips hit the same bit.
      if (round % 2 == 0) {
        bytes.resize(random.below(bytes.size()));
      } else {
        for (int flip = 0; flip < 3; ++flip) {
          bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
        }
      }
      parent_.clear();
      std::unique_ptr<v66_FileDevice> device =
          device_for(write("damaged.dlis", bytes), kReadShared);
      // Set only if read_all returns. When Open or a read throws it stays 0, so the size check
      // below says something only about units read to their end.
      uint64_t delivered = 0;
      const uint32_t id = thrown_id([&] {
        device->Open();
        delivered = read_all(*device, 64).size();
      });
      EXPECT_NE(std::find(std::begin(expected), std::end(expected), id), std::end(expected))
          << std::hex << id << " in round " << round;
      EXPECT_LE(delivered, bytes.size());
      (id == 0 ? opened : refused) += 1;
    }
  }
  // Both outcomes must occur among the 180 units, or the damage would be too mild or too harsh to
  // exercise both paths.
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

// A reader of bytes in place that keeps a copy of the last ones it was
// given when told they go, to show they were still there.
struct InPlaceNoted : v66_InPlaceReader {
  void KeepOwnCopies() override {
    ++told;
    // Goes through the bytes last handed out, so they must still be readable while this call runs.
    kept.assign(at, at + count);
  }
  const uint8_t* at = nullptr;
  uint32_t count = 0;
  int told = 0;
  Bytes kept;
};

TEST_F(FileDevice, BytesReadInPlaceAreWhatReadGivesAndStayUntilTheReaderIsTold) {
  // About 1.2 MB: reads in place of every length where the block read ahead
  // holds the bytes, beside the same reads made by Read on a second device.
  using namespace testsupport;
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "FIXTURE SET").eflr(0, dlis::file_header_body(1, "MAIN"));
  for (int k = 0; k < 600; ++k) unit.iflr(0, Bytes(2000, static_cast<uint8_t>(k * 7)));
  const std::string path = write("large.dlis", unit.bytes());
  // Declared before the devices and so destroyed after them, because a device may still call its
  // reader while it is being destroyed.
  InPlaceNoted reader;
  std::unique_ptr<v66_FileDevice> in_place = device_for(path, kReadShared);
  std::unique_ptr<v66_FileDevice> copying = device_for(path, kReadShared);
  in_place->Open();
  copying->Open();
  constexpr uint32_t kBefore = 4;
  Bytes before(kBefore);
  // Both devices take the same 4 bytes first, so the first read in place already has 4 delivered
  // bytes to show in front of the new ones.
  ASSERT_EQ(in_place->Read(before.data(), kBefore), kBefore);
  ASSERT_EQ(copying->Read(before.data(), kBefore), kBefore);
  // A round of seven adds up to 106773 bytes and the 60 turns to 882376, so the end of the unit is
  // not reached. The lengths mix reads far smaller than a block with one of 64 KiB.
  const uint32_t steps[] = {8188, 3, 20000, 1, 700, 65536, 12345};
  int taken = 0;
  int refused = 0;
  for (int turn = 0; turn < 60; ++turn) {
    const uint32_t count = steps[turn % 7];
    Bytes copied(count);
    const uint32_t got = copying->Read(copied.data(), count);
    ASSERT_EQ(got, count) << turn;
    const int told = reader.told;
    // On success the pointer starts 4 bytes before the new ones, with the end of the previous
    // read, hence the two comparisons below. A null result must leave the position alone, as the
    // plain Read that follows expects the same bytes.
    if (const uint8_t* at = in_place->ReadInPlace(count, kBefore, &reader); at != nullptr) {
      ++taken;
      EXPECT_EQ(Bytes(at, at + kBefore), before) << turn;
      EXPECT_EQ(Bytes(at + kBefore, at + kBefore + count), copied) << turn;
      EXPECT_EQ(reader.told, told) << turn;
      // Keeps the newest stretch for KeepOwnCopies to go through when the block is given up.
      reader.at = at + kBefore;
      reader.count = count;
    } else {
      ++refused;
      Bytes read(count);
      ASSERT_EQ(in_place->Read(read.data(), count), count) << turn;
      EXPECT_EQ(read, copied) << turn;
      // The block in place went when the next was read, whole until then.
      if (reader.at != nullptr && reader.told > told) {
        EXPECT_EQ(reader.told, told + 1) << turn;
        // The pointer is no longer valid once the reader has been told, so it is dropped here.
        reader.at = nullptr;
      }
    }
    // A read in place must count and move the device just as Read does, which the second device
    // shows.
    EXPECT_EQ(in_place->GetLastReadCount(), copying->GetLastReadCount()) << turn;
    int64_t a[3];
    int64_t b[3];
    in_place->GetPosition(a);
    copying->GetPosition(b);
    EXPECT_EQ(std::vector<int64_t>(a, a + 3), std::vector<int64_t>(b, b + 3)) << turn;
    // Joins the old tail to the new bytes before cutting to 4, because a read may be shorter than
    // that: after a read of 1 byte, three of the 4 come from earlier reads.
    Bytes tail = before;
    tail.insert(tail.end(), copied.begin(), copied.end());
    before.assign(tail.end() - kBefore, tail.end());
  }
  EXPECT_GT(taken, 30);
  EXPECT_GT(refused, 3);
  EXPECT_GT(reader.told, 3);
  // The device going tells the reader of what it still holds in place.
  ASSERT_EQ(in_place->ReadInPlace(10, kBefore, &reader) != nullptr, true);
  const int told = reader.told;
  in_place.reset();
  EXPECT_EQ(reader.told, told + 1);
}

TEST_F(FileDevice, NothingIsReadInPlaceFromFramedUnitsOrUnitsOpenForWriting) {
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit().blocks();
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t mode;
  };
  const Case cases[] = {
      {"RMS", vms(blocks), kReadShared},
      {"TIF", tif(blocks), kReadShared},
      {"plain, read and written", unencapsulated(blocks), kReadWriteExistingShared},
  };
  for (const Case& c : cases) {
    InPlaceNoted reader;
    std::unique_ptr<v66_FileDevice> device = device_for(write("unit.dlis", c.bytes), c.mode);
    device->Open();
    Bytes b(10);
    // Puts more than the 4 bytes asked for in front of the position, so a refusal cannot come from
    // a lack of earlier bytes.
    ASSERT_EQ(device->Read(b.data(), 10), 10u) << c.what;
    int64_t before[3];
    device->GetPosition(before);
    EXPECT_EQ(device->ReadInPlace(20, 4, &reader), nullptr) << c.what;
    int64_t after[3];
    device->GetPosition(after);
    EXPECT_EQ(std::vector<int64_t>(after, after + 3), std::vector<int64_t>(before, before + 3))
        << c.what;
    // Destroying the device would tell a reader it still held; the count of 0 shows that a refused
    // call leaves no tie to the reader.
    device.reset();
    EXPECT_EQ(reader.told, 0) << c.what;
  }
}

TEST_F(FileDevice, AFileIsReadAgainByOffsetOnlyWhereItsBytesStandAsRead) {
  // Offered for plain units open only for reading (FILE or RWW_FILE), also
  // after the device is gone; not for framed units nor units open for
  // writing.
  using namespace testsupport;
  const std::vector<Block> blocks = test::v1_unit().blocks();
  struct Case {
    const char* what;
    Bytes bytes;
    int32_t mode;
    const char* driver;
    bool offered;
  };
  const Case cases[] = {
      {"plain", unencapsulated(blocks), kReadShared, "FILE", true},
      {"plain, followed while written", unencapsulated(blocks), kReadShared, "RWW_FILE", true},
      {"RMS", vms(blocks), kReadShared, "FILE", false},
      {"TIF", tif(blocks), kReadShared, "FILE", false},
      {"plain, read and written", unencapsulated(blocks), kReadWriteExistingShared, "FILE", false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<v66_FileDevice> device;
    if (std::string(c.driver) == "RWW_FILE") {
      // The type in the record must match the device's own, so this row cannot go through
      // device_for, which builds a FILE device.
      device = std::make_unique<v66_RwwFileDevice>(&parent_);
      const v66_DeviceAccess access =
          test::access_record(write("unit.dlis", c.bytes), c.driver, c.mode);
      device->SetAccess(&access);
    } else {
      device = device_for(write("unit.dlis", c.bytes), c.mode);
    }
    ASSERT_EQ(device->Open(), 1) << c.what;
    const std::shared_ptr<v66_RereadableFile>* offered = device->RereadableFile();
    ASSERT_EQ(offered != nullptr, c.offered) << c.what;
    if (offered == nullptr) continue;
    // Copies the shared pointer, since offered points into the device and is dead after the reset
    // below; the copy keeps the file readable.
    const std::shared_ptr<v66_RereadableFile> file = *offered;
    EXPECT_EQ(device->RereadableFile(), offered) << c.what;
    device.reset();
    Bytes again(20);
    // Offsets count from the start of the file, label included, so this reads bytes 7 to 26 of the
    // label. The later read starts 5 bytes before the end and asks for 20: it is refused as a
    // whole, not answered with the 5 that are there.
    ASSERT_TRUE(file->ReadAt(7, again.data(), 20)) << c.what;
    EXPECT_EQ(again, Bytes(c.bytes.begin() + 7, c.bytes.begin() + 27)) << c.what;
    // Past the end of the file: refused.
    EXPECT_FALSE(file->ReadAt(static_cast<int64_t>(c.bytes.size()) - 5, again.data(), 20))
        << c.what;
  }
  EXPECT_TRUE(parent_.messages().empty());
}

}  // namespace
}  // namespace framesrv
