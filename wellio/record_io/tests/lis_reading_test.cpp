// LIS files from the fixture builder read through the logical-record layer.

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace lis = testsupport::lis;
using testsupport::Bytes;

// Each test lays out the bytes of a LIS file with the fixture builder, damage included, opens them
// as an input unit and checks what successive reads give back. The signals raised on the way are
// checked beside the records, because a problem may be reported by one read and its record
// delivered by the next.
class LisReadingTest : public test::RecordLayerTest {
 protected:
  // Signals from the opening are cleared before the unit is handed over, so the counts the tests
  // take cover the reads alone. The status is checked with EXPECT because an ASSERT cannot be used
  // in a function that returns a value.
  std::unique_ptr<test::TestLu> open(const Bytes& bytes, int32_t mode = test::kInputMode) {
    const auto path = folder.write("in.lis", bytes);
    auto lu = std::make_unique<test::TestLu>(mode, path.string(), 1024, lu_flags::kLis);
    EXPECT_EQ(lu->open_status(), 0);
    test::signalled.clear();
    return lu;
  }
};

TEST_F(LisReadingTest, RecordsComeBackAsWritten) {
  lis::LisFile file({.max_physical_record_length = 100,
                     .record_numbers = true,
                     .file_numbers = true,
                     .checksums = true});
  const Bytes header = test::counting_bytes(56);
  // With its header the 776 bytes are far more than one physical record of 100 can hold, so this
  // record has to be joined from a chain, while the 56-byte header record before it fits in one.
  const Bytes data = test::counting_bytes(776, 5);
  file.record(lis::kFileHeaderType, header).record(0, data).record(lis::kFileTrailerType, {1, 2});
  auto lu = open(file.bytes(), open_modes::kChecksums);
  const auto records = test::read_all_records(*lu, true);
  // Three records were written; the fourth entry is the read that met the end of the storage set.
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].type, lis::kFileHeaderType);
  EXPECT_EQ(records[0].bytes, header);
  EXPECT_EQ(records[1].bytes, data);
  EXPECT_EQ(records[2].bytes, (Bytes{1, 2}));
  EXPECT_EQ(records[3].status, record_io_codes::kEndOfStorageSet);
  EXPECT_TRUE(test::signals_with(codes::kPhysicalChecksumError).empty());
}

TEST_F(LisReadingTest, TrailerLongerThanTheRecordIsRefused) {
  lis::LisFile file;
  // The middle block's body is nothing but the two-byte header of an empty logical record, while
  // its attribute word is set by hand to 0x3600 and so announces a trailer that the body has no
  // room for.
  file.record(0, {1, 2})
      .block(lis::physical_record(0, lis::logical_record(0, {}), {.attributes = 0x3600}))
      .record(0, {7, 7});
  auto lu = open(file.bytes());
  const auto records = test::read_all_records(*lu, true);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].bytes, (Bytes{1, 2}));
  // The refused block takes a read of its own and gives a status instead of a record. The record
  // behind it must still arrive whole, which shows that the reader found the next physical record
  // again.
  EXPECT_EQ(records[1].status, codes::kPhysicalLengthError);
  EXPECT_EQ(records[2].bytes, (Bytes{7, 7}));
  EXPECT_EQ(test::signals_with(codes::kPhysicalRecordSkipped).size(), 1u);
}

TEST_F(LisReadingTest, ChecksumErrorDeliversTheRecordFlagged) {
  lis::LisFile file;
  // The stored checksum is forced to 0x0BAD, so it disagrees with the one worked out over the
  // bytes 3 and 4.
  file.record(0, {1, 2})
      .block(lis::physical_record(0, lis::logical_record(0, {3, 4}),
                                  {.checksum = true, .checksum_value = 0x0BAD}))
      .record(0, {5, 6});
  auto lu = open(file.bytes(), open_modes::kChecksums);
  EXPECT_EQ(test::read_record(*lu, true).flags & lr_flags::kUnusable, 0);
  // The read that meets the error reports it; the record stays queued and
  // the next read delivers it.
  EXPECT_EQ(test::read_record(*lu, true).status, codes::kPhysicalChecksumError);
  const test::ReadRecord flagged = test::read_record(*lu, true);
  // The status is 0 this time, so a caller that looks at the status alone would take the bytes as
  // good; the unusable flag is what tells them apart.
  EXPECT_EQ(flagged.status, 0);
  EXPECT_EQ(flagged.bytes, (Bytes{3, 4}));
  EXPECT_NE(flagged.flags & lr_flags::kUnusable, 0);
  // One signal for two reads: delivering the queued record does not report the error again.
  EXPECT_EQ(test::signals_with(codes::kPhysicalChecksumError).size(), 1u);
}

// A record whose first physical record is unusable (a checksum error) and
// has no successor mark takes the one that continues it: both are given
// back with the record, so reading such a unit again and again takes
// nothing from the pool.
TEST_F(LisReadingTest, AnUnusableRecordIsGivenBackWithItsContinuation) {
  lis::LisFile file;
  file.record(0, {1, 2})
      .block(lis::physical_record(0, lis::logical_record(0, {3, 4}),
                                  {.checksum = true, .checksum_value = 0x0BAD}))
      .block(lis::physical_record(lis::kPredecessorContinuation, {5, 6}))
      .record(0, {7, 8});
  const auto path = folder.write("in.lis", file.bytes());
  test::keep_what_the_library_keeps();
  // The holdings are counted before the first unit exists. Each unit below lives for one turn of
  // the loop, so its destructor has run by the time the counts are compared, and three turns would
  // multiply whatever a single reading left behind.
  const test::Holdings before = test::holdings();
  for (int reading = 0; reading < 3; ++reading) {
    test::TestLu lu(open_modes::kChecksums, path.string(), 1024, lu_flags::kLis);
    ASSERT_EQ(lu.open_status(), 0);
    const auto records = test::read_all_records(lu, true);
    ASSERT_GE(records.size(), 4u);
    // Entry 0 is the good record and entry 1 the read that reported the checksum error, so the
    // joined record is entry 2: bytes 3 and 4 from the bad physical record, 5 and 6 from its
    // continuation.
    EXPECT_EQ(records[2].bytes, (Bytes{3, 4, 5, 6}));
    EXPECT_NE(records[2].flags & lr_flags::kUnusable, 0);
    EXPECT_EQ(records[3].bytes, (Bytes{7, 8}));
  }
  EXPECT_EQ(test::holdings(), before);
}

TEST_F(LisReadingTest, UnknownTypeIsATypeErrorAndTheRecordComesFlagged) {
  lis::LisFile file;
  file.record(0, {1, 2}).record(200, {5, 6}).record(0, {7, 8});
  auto lu = open(file.bytes());
  test::read_record(*lu, true);
  // Unlike a checksum error, an unknown type costs no extra read: the read that meets type 200
  // gives the record back at once, flagged.
  const test::ReadRecord flagged = test::read_record(*lu, true);
  EXPECT_EQ(flagged.type, 200);
  EXPECT_NE(flagged.flags & lr_flags::kUnusable, 0);
  EXPECT_EQ(test::signals_with(codes::kExtentTypeError).size(), 1u);
}

TEST_F(LisReadingTest, ContinuationWithoutItsStartTakesTheTypeInProgress) {
  lis::LisFile file;
  // A continuation carries no logical record header of its own, so the four 9s are data from the
  // first byte on and the type has to come from the record before, 34.
  file.record(34, {1, 2}).block(lis::physical_record(lis::kPredecessorContinuation, {9, 9, 9, 9}));
  auto lu = open(file.bytes());
  test::read_record(*lu, true);
  const test::ReadRecord orphan = test::read_record(*lu, true);
  EXPECT_EQ(orphan.type, 34);
  EXPECT_EQ(orphan.bytes, (Bytes{9, 9, 9, 9}));
  EXPECT_NE(orphan.flags & lr_flags::kLostStart, 0);
  EXPECT_EQ(test::signals_with(codes::kSkipSuccessor).size(), 1u);
}

TEST_F(LisReadingTest, SoftwareEndOfFile) {
  lis::LisFile file;
  file.record(0, {1, 2}).block(lis::software_end_of_file()).record(0, {3, 4});
  auto lu = open(file.bytes());
  test::read_record(*lu, true);
  // The software end of file uses up one read and gives no record; the read after it goes on with
  // the next record, so it does not end the reading.
  EXPECT_EQ(test::read_record(*lu, true).status, codes::kSoftwareEndOfFile);
  EXPECT_EQ(test::read_record(*lu, true).bytes, (Bytes{3, 4}));
}

TEST_F(LisReadingTest, ReadingGoesOnThroughATapeMarkInsideARecord) {
  // The logical record is 102 bytes with its header, and a physical record of 64 has 60 left after
  // its own header, so the pieces carry 60 and 42 bytes.
  const std::vector<Bytes> pieces = lis::split_logical_record(
      lis::logical_record(0, test::counting_bytes(100)), {.max_physical_record_length = 64});
  ASSERT_EQ(pieces.size(), 2u);
  lis::LisFile file;
  file.block(pieces[0]).mark().block(pieces[1]);
  // The blocks are wrapped as TIF because a tape mark has no place in the plain bytes of a disk
  // file.
  auto lu = open(testsupport::tif(file.blocks()));
  EXPECT_EQ(test::read_record(*lu, true).bytes, test::counting_bytes(100));
}

TEST_F(LisReadingTest, EncryptedKindIsDroppedOutsidePassThrough) {
  lis::LisFile file;
  file.record(0, {1, 2}).record(42, {5, 6}).record(0, {7, 8});
  auto lu = open(file.bytes());
  test::read_record(*lu, true);
  // The dropped record still answers one read with its status, so the caller learns of the gap
  // before the record 7, 8 arrives.
  EXPECT_EQ(test::read_record(*lu, true).status, codes::kCannotDecryptRecord);
  EXPECT_EQ(test::read_record(*lu, true).bytes, (Bytes{7, 8}));
}

TEST_F(LisReadingTest, PassThroughKeepsEncryptedKinds) {
  lis::LisFile file;
  file.record(0, {1, 2}).record(42, {5, 6});
  auto lu = open(file.bytes(), open_modes::kPassThrough);
  test::read_record(*lu, true);
  const test::ReadRecord kept = test::read_record(*lu, true);
  EXPECT_EQ(kept.type, 42);
  EXPECT_EQ(kept.bytes, (Bytes{5, 6}));
}

}  // namespace
}  // namespace wellio
