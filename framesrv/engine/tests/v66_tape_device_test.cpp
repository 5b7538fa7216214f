// The TAPE driver on tape images.

#include "framesrv/engine/v66_tape_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"

namespace framesrv {
namespace {

using test::joined;
using test::read_all;
using test::thrown_id;
using testsupport::Block;
using testsupport::Bytes;
using testsupport::data_block;
using testsupport::file_mark;

// Each test works on one image file that is reached from two sides: the helpers open it directly
// by its path, and the driver opens it by its device name. A test can so prepare exactly the
// blocks and marks the driver is to read, or check block by block what the driver wrote.
class TapeDevice : public test::DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    image_ = (folder_.path() / "tape.img").string();
    // The driver needs the "sim:" prefix to reach the image, while the helpers use the bare path.
    // Error texts quote the prefixed form, so the expected messages are built from name_.
    name_ = "sim:" + image_;
  }

  // Items go onto the tape in the order given. A failed ASSERT leaves only this helper, not the
  // test that called it, so a test may run on with a partly written image; the first failure
  // reported is then the one to look at.
  void write_image(const std::vector<Block>& items, platform::SimTapeOptions options = {}) {
    platform::SimTape tape(image_, options);
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const Block& item : items) {
      if (item.mark) {
        ASSERT_TRUE(tape.write_file_marks(1).ok());
      } else {
        ASSERT_TRUE(tape.write_block(item.data).ok());
      }
    }
  }

  // What the image holds: a mark, or a block's bytes.
  std::vector<Block> image_items() const { return test::tape_items(image_); }

  std::unique_ptr<v66_TapeDevice> device(int32_t mode) {
    auto d = std::make_unique<v66_TapeDevice>(&parent_);
    const v66_DeviceAccess access = test::access_record(name_, "TAPE", mode);
    d->SetAccess(&access);
    return d;
  }

  // The label has to be put before Open: Open without one still returns 1 but leaves the unit
  // closed to writing, and every later Write would raise NotOpenForWrite.
  std::unique_ptr<v66_TapeDevice> writer(const v66_StorageUnitLabel& label) {
    std::unique_ptr<v66_TapeDevice> d = device(kWriteNewShared);
    d->PutSUL(&label);
    EXPECT_EQ(d->Open(), 1);
    return d;
  }

  // A mark becomes "M" and a block "B" with its length, so an 80-byte label block reads "B80".
  // Comparing these texts shows the layout of a whole tape at a glance; contents are compared
  // separately.
  static std::string text_of(const Block& item) {
    return item.mark ? "M" : "B" + std::to_string(item.data.size());
  }
  std::vector<std::string> image_shape() {
    std::vector<std::string> shape;
    for (const Block& item : image_items()) shape.push_back(text_of(item));
    return shape;
  }

  std::string image_;
  std::string name_;
};

TEST_F(TapeDevice, TakesModesZeroToFiveAndOpensOnlyReadingAndWritingNewUnits) {
  auto tape = std::make_unique<v66_TapeDevice>(&parent_);
  // These modes are refused as soon as the access record is set. The same device object takes
  // every attempt, since a refusal must not stop it from judging the next record.
  for (int32_t mode : {kReadWriteExistingShared, kReadWriteExistingLocked, 8}) {
    const v66_DeviceAccess access = test::access_record(name_, "TAPE", mode);
    EXPECT_EQ(thrown_id([&] { tape->SetAccess(&access); }), V66::DeviceAccessMode) << mode;
  }
  const v66_DeviceAccess file = test::access_record(name_, "FILE", kReadShared);
  EXPECT_EQ(thrown_id([&] { tape->SetAccess(&file); }), V66::DeviceAccessType);

  // This mode passes SetAccess and is refused only by Open, so the two calls have to be checked
  // apart, each with its own message id.
  std::unique_ptr<v66_TapeDevice> update = device(kReadWriteNewShared);
  EXPECT_EQ(thrown_id([&] { update->Open(); }), V66::OpenMode);
  EXPECT_EQ(parent_.messages().back().text,
            "Invalid access mode \"Read/Write new file, share "
            "reading\" for storage unit \"" +
                name_ + "\".");
  // Mode 3 writes too; without a label it opens nothing.
  std::unique_ptr<v66_TapeDevice> locked = device(kWriteNewLocked);
  EXPECT_EQ(locked->Open(), 1);
  uint8_t byte = 0;
  EXPECT_EQ(thrown_id([&] { locked->Write(&byte, 1); }), V66::NotOpenForWrite);

  // No image: no tape in the drive.
  std::unique_ptr<v66_TapeDevice> reader = device(kReadShared);
  EXPECT_EQ(thrown_id([&] { reader->Open(); }), V66::OpenFailed);
  EXPECT_EQ(parent_.messages().back().text,
            "While opening storage unit \"" + name_ + "\" encountered error,  \"Unknown\".");
}

TEST_F(TapeDevice, WritesNewUnitsWithTheirLabelsAndMarks) {
  const Bytes first(100, 1);
  const Bytes second(60, 2);
  {
    std::unique_ptr<v66_TapeDevice> tape =
        writer(test::label_record(1, 1, 0, kRecord, 8192, "TAPE SET"));
    // The expected shape below follows these calls: mark, 80-byte label and mark come from opening
    // a V1 unit, then one block for each Write, with 100 and 60 bytes kept apart. The closing pair
    // of marks is what a reader takes as the end of the data.
    tape->BeginLogicalFile();
    EXPECT_EQ(tape->Write(first.data(), 100), 100u);
    EXPECT_EQ(tape->Write(second.data(), 60), 60u);
    tape->EndLogicalFile();
    // The second call finds no logical file open and raises; it must not add a mark, or the shape
    // below would end in three.
    EXPECT_EQ(thrown_id([&] { tape->EndLogicalFile(); }), V66::LogicalFileNotOpen);
    EXPECT_EQ(parent_.messages().back().text,
              "Logical file not open on storage unit \"" + name_ + "\".");
    tape->Close();
  }
  EXPECT_EQ(image_shape(), (std::vector<std::string>{"M", "B80", "M", "B100", "B60", "M", "M"}));
  EXPECT_EQ(image_items()[1].data,
            testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 8192, "TAPE SET"));

  // V2 FIXREC: the label block is padded with zeros to the fixed length.
  folder_.write("tape.img", Bytes{});
  {
    std::unique_ptr<v66_TapeDevice> tape =
        writer(test::label_record(2, 1, 0, kFixrec, 256, "FIXED"));
    tape->Close();
  }
  const std::vector<Block> items = image_items();
  // Unlike the V1 unit, a V2 unit has no mark before its label. With no logical file written, the
  // label is followed directly by the two marks that end the data.
  EXPECT_EQ(image_shape(), (std::vector<std::string>{"B256", "M", "M"}));
  const Bytes label = testsupport::dlis::storage_unit_label_v2(
      {.structure = "FIXREC", .max_record_length = 256, .set_identifier = "FIXED"});
  // The V2 label is 128 bytes long, so a fixed length of 256 leaves 128 zeros to fill.
  EXPECT_EQ(items[0].data, joined({label, Bytes(128, 0)}));
}

TEST_F(TapeDevice, RefusesAFixedRecordShorterThanTheLabel) {
  std::unique_ptr<v66_TapeDevice> tape = device(kWriteNewShared);
  // A fixed length of 64 cannot hold the 128-byte V2 label. Putting the label is accepted; the
  // lengths are judged when Open comes to write it.
  const v66_StorageUnitLabel label = test::label_record(2, 1, 0, kFixrec, 64, "SHORT");
  tape->PutSUL(&label);
  EXPECT_EQ(thrown_id([&] { tape->Open(); }), V66::OpenFailed);
  EXPECT_EQ(parent_.messages().back().text,
            "While opening storage unit \"" + name_ +
                "\" encountered error,  \"the fixed record length is shorter than the "
                "storage-unit label\".");
}

TEST_F(TapeDevice, LogicalFilesAreFramedOnUnitsOpenForWriting) {
  std::unique_ptr<v66_TapeDevice> tape =
      writer(test::label_record(1, 1, 0, kRecord, 8192, "TAPE SET"));
  tape->BeginLogicalFile();
  EXPECT_EQ(thrown_id([&] { tape->BeginLogicalFile(); }), V66::LogicalFileAlreadyOpen);
  // The writer is closed before the helper writes the same image anew, so that two users of the
  // file do not overlap.
  tape->Close();
  write_image({file_mark(), data_block(testsupport::dlis::storage_unit_label()), file_mark()});
  std::unique_ptr<v66_TapeDevice> reader = device(kReadShared);
  reader->Open();
  EXPECT_EQ(thrown_id([&] { reader->BeginLogicalFile(); }), V66::LogicalFileOpenError);
}

TEST_F(TapeDevice, ReadsThroughOneMarkAndStopsAtTwo) {
  const Bytes a(40, 'a');
  const Bytes b(50, 'b');
  const Bytes c(30, 'c');
  // The single mark between b and c is passed over without a trace in the data, while the pair
  // after c ends it. The read therefore gives 40 + 50 + 30 = 120 bytes, and the 20 bytes of 'z'
  // behind the pair must not appear.
  write_image({file_mark(), data_block(testsupport::dlis::storage_unit_label()), file_mark(),
               data_block(a), data_block(b), file_mark(), data_block(c), file_mark(), file_mark(),
               data_block(Bytes(20, 'z'))});
  std::unique_ptr<v66_TapeDevice> tape = device(kReadShared);
  EXPECT_EQ(tape->Open(), 1);
  v66_StorageUnitLabel label;
  tape->GetSUL(&label);
  EXPECT_EQ(label.majorVersion, 1);
  EXPECT_STREQ(label.storageSetId, "Default Storage Set");
  EXPECT_EQ(read_all(*tape), joined({a, b, c}));
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(TapeDevice, ABlockLargerThanTheBufferIsAReadError) {
  // The label's maximum (1024) sizes the buffer; a V2 label whose maximum is
  // 65536 gets 32768.
  struct Case {
    Bytes label;
    size_t fits;
    size_t too_large;
  };
  const Case cases[] = {
      {testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024), 1024, 1025},
      {testsupport::dlis::storage_unit_label_v2({.max_record_length = 65536}), 32768, 32769},
  };
  for (const Case& c : cases) {
    folder_.write("tape.img", Bytes{});
    write_image({data_block(c.label), file_mark(), data_block(Bytes(c.fits, 1)),
                 data_block(Bytes(c.too_large, 2)), file_mark(), file_mark()});
    std::unique_ptr<v66_TapeDevice> tape = device(kReadShared);
    tape->Open();
    // The first read takes exactly the whole fitting block, so nothing is left over from it.
    // Asking for even one byte more then forces the driver to fetch the next block, which is one
    // byte too large for its buffer.
    Bytes buffer(c.fits);
    EXPECT_EQ(tape->Read(buffer.data(), static_cast<uint32_t>(c.fits)), c.fits);
    EXPECT_EQ(thrown_id([&] { tape->Read(buffer.data(), 1); }), V66::ReadError);
    EXPECT_EQ(parent_.messages().back().text,
              "While reading storage unit \"" + name_ + "\", encountered error, \"READ ERROR\".");
  }
}

TEST_F(TapeDevice, TheEndOfTheMediumGivesAShortWrite) {
  // Room for a mark, the label, a mark and one block of 200 bytes.
  write_image({}, {.capacity = 400});
  std::unique_ptr<v66_TapeDevice> tape = writer(test::label_record(1, 1, 0, kRecord, 8192, "FULL"));
  const Bytes block(200, 7);
  EXPECT_EQ(tape->Write(block.data(), 200), 200u);
  // Reaching the end of the medium is reported by the count alone: nothing is raised and no
  // message is sent, so a caller has to compare the count with what it asked for.
  EXPECT_EQ(tape->Write(block.data(), 200), 0u);
  EXPECT_EQ(tape->GetLastWriteCount(), 0u);
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(TapeDevice, SkipsFilesAndFindsPositionsInEarlierAndLaterFiles) {
  // Each block has a fill byte of its own, so the bytes read tell which block they came from.
  const Bytes a1(40, 0xa1), a2(40, 0xa2), b1(30, 0xb1), b2(30, 0xb2), b3(30, 0xb3);
  const Bytes label = testsupport::dlis::storage_unit_label();
  // Files: 0 empty, 1 the label, 2 a1 a2, 3 b1 b2 b3.
  write_image({file_mark(), data_block(label), file_mark(), data_block(a1), data_block(a2),
               file_mark(), data_block(b1), data_block(b2), data_block(b3), file_mark(),
               file_mark()});
  std::unique_ptr<v66_TapeDevice> tape = device(kReadShared);
  tape->Open();
  uint8_t got[40];
  ASSERT_EQ(tape->Read(got, 40), 40u);
  EXPECT_EQ(Bytes(got, got + 40), a1);
  int64_t position[3];
  tape->GetPosition(position);
  // A position is the file counted from 0, the block within it counted from 1, and the byte offset
  // in that block. After all 40 bytes of a1 the position is still block 1 at offset 40, not block
  // 2 at offset 0.
  EXPECT_EQ(std::vector<int64_t>(position, position + 3), (std::vector<int64_t>{2, 1, 40}));
  Bytes rest(200);
  EXPECT_EQ(tape->Read(rest.data(), 200), 130u);  // a2 b1 b2 b3, then the end

  struct Case {
    int64_t position[3];
    Bytes expected;  // what the next read gives
  };
  // The order of the rows matters, as each starts where the one before stopped. The first starts
  // at the end of the data, reached by the 130-byte read, so it also shows that a position can be
  // set again from there.
  const Case cases[] = {
      {{2, 1, 10}, Bytes(a1.begin() + 10, a1.begin() + 20)},  // an earlier file
      {{3, 2, 0}, Bytes(b2.begin(), b2.begin() + 10)},        // a later file
      {{3, 1, 5}, Bytes(b1.begin() + 5, b1.begin() + 15)},    // an earlier block of this file
      {{3, 3, 25}, Bytes(b3.begin() + 25, b3.end())},         // a later block of this file
      {{1, 1, 70}, Bytes(label.begin() + 70, label.end())},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(tape->SetPosition(c.position), 1) << c.position[0] << c.position[1];
    const auto wanted = static_cast<uint32_t>(c.expected.size());
    ASSERT_EQ(tape->Read(got, wanted), wanted);
    EXPECT_EQ(Bytes(got, got + wanted), c.expected) << c.position[0] << c.position[1];
  }
  // b1 has 30 bytes, so offset 31 lies beyond it, and file 3 has three blocks, so a fourth does
  // not exist. Both are answered with 0 instead of an error being raised.
  const int64_t past_block[3] = {3, 1, 31};
  EXPECT_EQ(tape->SetPosition(past_block), 0);
  const int64_t past_file[3] = {3, 4, 0};
  EXPECT_EQ(tape->SetPosition(past_file), 0);

  // From the first file, skipping files moves and says so.
  ASSERT_EQ(tape->RewindToStart(), 1);
  int32_t skipped = 0;
  // Two files on from the empty file 0 is the start of file 2, hence a1.
  EXPECT_EQ(tape->SkipFiles(2, &skipped), 1);
  EXPECT_EQ(skipped, 2);
  ASSERT_EQ(tape->Read(got, 40), 40u);
  EXPECT_EQ(Bytes(got, got + 40), a1);
  // One file back from file 2 is the start of the label's file, not its end: the next four bytes
  // are the label's sequence number.
  EXPECT_EQ(tape->SkipFiles(-1, &skipped), 1);
  EXPECT_EQ(skipped, -1);
  ASSERT_EQ(tape->Read(got, 4), 4u);
  EXPECT_EQ(Bytes(got, got + 4), testsupport::text_bytes("   1"));
  // Only file 0 lies before file 1, so the skip stops after one file; the result 0 says it fell
  // short and skipped holds what was really done.
  EXPECT_EQ(tape->SkipFiles(-5, &skipped), 0);
  EXPECT_EQ(skipped, -1);
  // Starting from 1 shows that a skip that goes nowhere still sets the count.
  uint64_t moved = 1;
  EXPECT_EQ(tape->Skip(kSkipBackward, 10, &moved), 0);
  EXPECT_EQ(moved, 0u);
  // Marks do not count as bytes: from the start of the tape, 90 bytes are the 80 of the label and
  // the first 10 of a1.
  EXPECT_EQ(tape->Skip(kSkipForward, 90, &moved), 1);
  EXPECT_EQ(moved, 90u);
  ASSERT_EQ(tape->Read(got, 2), 2u);
  EXPECT_EQ(Bytes(got, got + 2), Bytes(a1.begin() + 10, a1.begin() + 12));
}

TEST_F(TapeDevice, ADriveNameReachesItsImage) {
  write_image({data_block(testsupport::dlis::storage_unit_label_v2()), file_mark(),
               data_block(test::v2_visible_record(40)), file_mark(), file_mark()});
  // The variable carries the image's name for the drive, so the access record can give a Windows
  // drive name and still reach the image. The device helper is not used here because it always
  // passes name_.
  platform::test_support::ScopedEnvironment drive("VELTRANE_TAPE0", name_);
  auto tape = std::make_unique<v66_TapeDevice>(&parent_);
  const v66_DeviceAccess access = test::access_record("\\\\.\\Tape0", "TAPE", kReadShared);
  tape->SetAccess(&access);
  EXPECT_EQ(tape->Open(), 1);
  v66_StorageUnitLabel label;
  tape->GetSUL(&label);
  EXPECT_EQ(label.majorVersion, 2);
  EXPECT_EQ(read_all(*tape), test::v2_visible_record(40));
}

}  // namespace
}  // namespace framesrv
