// LIS records written through the logical-record layer, compared byte for
// byte with the fixture builder's physical records.

#include <gtest/gtest.h>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;

// No record or file numbers in the trailer.
constexpr int32_t kBareMode =
    test::kLisOutputMode | open_modes::kNoLisFileNumbers | open_modes::kNoLisRecordNumbers;

// Tests that write through a unit inside an inner block do so to have the unit destroyed before
// the file is read back. The expected bytes come from the fixture builder, not from the reading
// layer, so a mistake shared by writer and reader would still show.
class LisWritingTest : public test::RecordLayerTest {
 protected:
  std::string path() const { return (folder.path() / "out.lis").string(); }
};

// The physical record holds the 5 bytes and no pad byte: LIS has no mark
// for padding, so a pad would be read as a byte of the record.
TEST_F(LisWritingTest, FiveByteRecordIsOnePhysicalRecordWithItsTrailer) {
  {
    test::TestLu lu(test::kLisOutputMode, path(), 1024);
    EXPECT_EQ(test::write_lis_record(lu, 34, {1, 2, 3, 4, 5}), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  // Record numbers start at 1, and the file number is 0 as no file header has been written.
  const Bytes expected =
      lis::physical_record(lis::kAlwaysWritten, lis::logical_record(34, {1, 2, 3, 4, 5}),
                           {.record_number = 1, .file_number = 0});
  const Bytes bytes = testsupport::read_file(path());
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(expected));
  // 4 bytes of physical record header, 2 of logical record header, 5 of data and 4 of trailer make
  // 15. A pad byte would make it 16.
  ASSERT_EQ(bytes.size(), 15u);
}

TEST_F(LisWritingTest, ChecksummedRecordsMatchTheFixture) {
  // The 300-byte body needs several physical records of 128, while 7 and 2 fit in one each. The
  // short record at the end also shows that the numbering goes on properly after a chain.
  const std::vector<Bytes> bodies = {test::counting_bytes(7), test::counting_bytes(300),
                                     test::counting_bytes(2)};
  {
    test::TestLu lu(test::kLisOutputMode | open_modes::kChecksums, path(), 128);
    for (const Bytes& body : bodies) EXPECT_EQ(test::write_lis_record(lu, 0, body), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  lis::LisFile file({.max_physical_record_length = 128,
                     .base_attributes = lis::kAlwaysWritten,
                     .record_numbers = true,
                     .file_numbers = true,
                     .checksums = true});
  for (const Bytes& body : bodies) file.record(0, body);
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path())), testsupport::to_hex(file.bytes()));
}

TEST_F(LisWritingTest, RecordOverThreePhysicalRecordsChainsThem) {
  const Bytes body = test::counting_bytes(128);
  {
    test::TestLu lu(kBareMode, path(), 64);
    EXPECT_EQ(test::write_lis_record(lu, 0, body), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  // 128 bytes and the logical record header make 130. Each physical record has room for 60 after
  // its 4-byte header, so the pieces carry 60, 60 and 10 bytes.
  const std::vector<Bytes> pieces = lis::split_logical_record(
      lis::logical_record(0, body),
      {.max_physical_record_length = 64, .base_attributes = lis::kAlwaysWritten});
  ASSERT_EQ(pieces.size(), 3u);
  Bytes expected;
  for (const Bytes& p : pieces) testsupport::put_bytes(expected, p);
  const Bytes bytes = testsupport::read_file(path());
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(expected));
  // Bytes 2 and 3 of a physical record are its attribute word, high byte first. Bit 1 says that a
  // successor follows and bit 2 that there is a predecessor, so the chain reads 1, 3, 2 under the
  // 0x8000 that is set in each. The first two records are full, which puts the later headers at 64
  // and 128.
  EXPECT_EQ(bytes[2] * 256 + bytes[3], 0x8001);
  EXPECT_EQ(bytes[64 + 2] * 256 + bytes[64 + 3], 0x8003);
  EXPECT_EQ(bytes[128 + 2] * 256 + bytes[128 + 3], 0x8002);
}

// Frame writing drops a record's last, unfinished frame and keeps the
// complete ones before it.
TEST_F(LisWritingTest, AShortenedRecordIsWrittenWithItsFirstBytesOnly) {
  const Bytes body = test::counting_bytes(40);
  {
    // Buffered mode holds the whole record back until it is written, so its earlier bytes can
    // still be cut.
    test::TestLu lu(test::kLisOutputMode | open_modes::kNoLisFileNumbers | open_modes::kNoLisRecordNumbers,
                    path(), 1024, lu_flags::kBuffered);
    const int32_t r = test::make_lis_record(lu, 0, body);
    // A new length beyond the 40 bytes present, or below zero, is refused. The cut to 24 after it
    // must still find the record as it was.
    EXPECT_FALSE(shorten_lis_output_record(lu.ld(), r, 41));
    EXPECT_FALSE(shorten_lis_output_record(lu.ld(), r, -1));
    ASSERT_TRUE(shorten_lis_output_record(lu.ld(), r, 24));
    EXPECT_EQ(at(r, lr_words::kLength), 24);
    // The cursor stands at the new end: what is put next follows the cut.
    int32_t status = -1;
    const int32_t more[] = {0xEE, 0xEF};
    // Each word of the array gives one byte, so the record ends up with 24 + 2 = 26 bytes.
    LRPBBL(lu.ld(), r, 2, more, status);
    EXPECT_EQ(status, 0);
    LRWRIT(lu.ld(), r, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  Bytes kept(body.begin(), body.begin() + 24);
  kept.push_back(0xEE);
  kept.push_back(0xEF);
  const Bytes expected = lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, kept));
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path())), testsupport::to_hex(expected));
}

TEST_F(LisWritingTest, AShortenedRecordOverSeveralPhysicalRecordsGivesBackItsLastOnes) {
  const Bytes body = test::counting_bytes(128);
  {
    test::TestLu lu(kBareMode, path(), 64, lu_flags::kBuffered);
    const int32_t r = test::make_lis_record(lu, 0, body);
    // Cut to 50 bytes, the record takes 52 with its header and fits in the first physical record's
    // 60. The later ones must go, and the first must lose its successor mark, or a reader would
    // look for a continuation that is not there.
    ASSERT_TRUE(shorten_lis_output_record(lu.ld(), r, 50));
    int32_t status = -1;
    LRWRIT(lu.ld(), r, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  const std::vector<Bytes> pieces = lis::split_logical_record(
      lis::logical_record(0, Bytes(body.begin(), body.begin() + 50)),
      {.max_physical_record_length = 64, .base_attributes = lis::kAlwaysWritten});
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path())), testsupport::to_hex(pieces[0]));
}

TEST_F(LisWritingTest, BytesWrittenOutAlreadyAreNotCut) {
  // Without buffered mode the record's first physical record went out as
  // the record grew past it.
  test::TestLu lu(kBareMode, path(), 64);
  // The flag is cleared by hand so that the test does not depend on the mode the unit was opened
  // in.
  lu.word(lu_words::kFlags) &= ~lu_flags::kBuffered;
  const int32_t r = test::make_lis_record(lu, 0, test::counting_bytes(128));
  // The position of the first extent still held is the number of record bytes that have gone out
  // before it; a cut can reach back to there and no further.
  const int32_t held_from = at(at(r, lr_words::kFirstExtent), extent_words::kPosition);
  ASSERT_GT(held_from, 10);
  EXPECT_FALSE(shorten_lis_output_record(lu.ld(), r, 10));
  // A refused cut leaves the length as it was, so the caller can go on with the full record.
  EXPECT_EQ(at(r, lr_words::kLength), 128);
  EXPECT_TRUE(shorten_lis_output_record(lu.ld(), r, held_from + 2));
  int32_t status = -1;
  LRWRIT(lu.ld(), r, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu.finish(), 0);
  // The record ends after the two bytes kept of its held part.
  const Bytes bytes = testsupport::read_file(path());
  const Bytes body = test::counting_bytes(128);
  ASSERT_GE(bytes.size(), 2u);
  // Bare mode writes no trailer, so the last bytes of the file are the last bytes of the record.
  EXPECT_EQ(bytes[bytes.size() - 2], body[static_cast<std::size_t>(held_from)]);
  EXPECT_EQ(bytes[bytes.size() - 1], body[static_cast<std::size_t>(held_from) + 1]);
}

TEST_F(LisWritingTest, TapeRecordsAreRoundedUpDiskRecordsAreNot) {
  {
    test::TestLu lu(kBareMode, path(), 1024);
    EXPECT_EQ(test::write_lis_record(lu, 0, test::counting_bytes(4)), 0);
    EXPECT_EQ(test::write_lis_record(lu, 0, test::counting_bytes(12)), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  // On disk the sizes are exact: 4 + 2 + 4 = 10 and 4 + 2 + 12 = 18.
  EXPECT_EQ(testsupport::read_file(path()).size(), 10u + 18u);

  const std::string image = (folder.path() / "tape.tap").string();
  {
    test::TestLu lu(kBareMode, "sim:" + image, 1024);
    ASSERT_EQ(lu.open_status(), 0);
    EXPECT_EQ(test::write_lis_record(lu, 0, test::counting_bytes(4)), 0);
    EXPECT_EQ(test::write_lis_record(lu, 0, test::counting_bytes(12)), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  // The image is read block by block through the device, beneath the record layer, because the
  // filling up shows in the size of the tape blocks.
  test::DeviceBlock device;
  ASSERT_EQ(device.open("sim:" + image), 0);
  const test::ReadAll all = test::read_all(device.dcb());
  ASSERT_GE(all.blocks.size(), 2u);
  // 10 bytes go out as 16 and 18 as 20. Rounding to a multiple of four alone would give 12 for the
  // first, so the two sizes test more than one rule.
  EXPECT_EQ(all.blocks[0].data.size(), 16u);
  EXPECT_EQ(all.blocks[1].data.size(), 20u);
  // The header still says what the record holds.
  EXPECT_EQ(all.blocks[0].data[1], 10);
  EXPECT_EQ(all.blocks[1].data[1], 18);
}

TEST_F(LisWritingTest, WrittenAttributeWordIsMaskedAndMarked) {
  {
    test::TestLu lu(kBareMode, path(), 64);
    int32_t pr = 0;
    int32_t status = -1;
    PRCREA(lu.ld(), pr, status);
    ASSERT_NE(pr, 0);
    // Every bit is set but the top one and the trailer bits 0x3600; with a trailer announced, the
    // file would hold more than the 4-byte header checked below.
    at(pr, pr_words::kAttributes) = 0x7FFF & ~0x3600;
    PRWRIT(lu.ld(), pr, status);
    EXPECT_EQ(status, 0);
  }
  const Bytes bytes = testsupport::read_file(path());
  ASSERT_EQ(bytes.size(), 4u);
  const int word = bytes[2] * 256 + bytes[3];
  // Worked through, 0x7FFF without 0x3600 is 0x49FF, the mask 0xD62F leaves 0x402F of it, and the
  // added top bit makes 0xC02F.
  EXPECT_EQ(word, (0x7FFF & ~0x3600 & 0xD62F) | 0x8000);
  EXPECT_EQ(word & (0x2000 | 0x0800 | 0x0100 | 0x0080 | 0x0040 | 0x0010), 0);
}

TEST_F(LisWritingTest, LaterRecordWaitsForTheEarlierOne) {
  test::TestLu lu(kBareMode, path(), 1024);
  const int32_t first = test::make_lis_record(lu, 0, {1, 1});
  const int32_t second = test::make_lis_record(lu, 0, {2, 2});
  int32_t status = -1;
  LRWRIT(lu.ld(), second, status);
  EXPECT_EQ(status, 0);
  // Writing the second record succeeds but puts nothing in the file: it waits until the one
  // created before it is written, and then both go out in the order of creation.
  EXPECT_TRUE(testsupport::read_file(path()).empty());
  LRWRIT(lu.ld(), first, status);
  EXPECT_EQ(status, 0);
  Bytes expected = lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, {1, 1}));
  testsupport::put_bytes(expected,
                         lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, {2, 2})));
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path())), testsupport::to_hex(expected));
}

TEST_F(LisWritingTest, ForcedFlushWritesAGapOutOfSequence) {
  test::TestLu lu(kBareMode, path(), 1024);
  const int32_t first = test::make_lis_record(lu, 0, {1});
  const int32_t second = test::make_lis_record(lu, 0, {2});
  int32_t status = -1;
  LRWRIT(lu.ld(), second, status);
  // The 1 forces the flush past the first record, which is still open. The second record is
  // written all the same, and the status reports the gap.
  LRFLUS(lu.ld(), 1, status);
  EXPECT_EQ(status, record_layer_codes::kOutOfSequence);
  // One byte of data with 4 and 2 bytes of headers: the file holds the second record alone.
  EXPECT_EQ(testsupport::read_file(path()).size(), 7u);
  LRDECO(lu.ld(), first, status);
}

TEST_F(LisWritingTest, EncryptedKindIsRefusedOutsidePassThrough) {
  {
    test::TestLu lu(test::kLisOutputMode, path(), 1024);
    EXPECT_EQ(test::write_lis_record(lu, 42, {1, 2}), record_layer_codes::kEncryptionErrorInRecord);
    EXPECT_EQ(test::write_lis_record(lu, 0, {3, 4}), 0);
    EXPECT_EQ(lu.finish(), 0);
  }
  // The refused record has used up number 1, so the record that follows carries 2 although it is
  // the first in the file.
  const Bytes expected = lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, {3, 4}),
                                              {.record_number = 2, .file_number = 0});
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path())), testsupport::to_hex(expected));
}

}  // namespace
}  // namespace wellio
