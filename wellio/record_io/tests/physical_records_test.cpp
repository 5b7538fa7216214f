// Reading physical records: format detection, length checks and warnings;
// the LU's free descriptors given back.

#include <gtest/gtest.h>

#include <array>

#include "testsupport/fixtures.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Bytes;

class PhysicalRecordsTest : public test::RecordLayerTest {
 protected:
  // Reads the first device record of the blocks (TIF framing hands each
  // block over whole, whatever its header says).
  int32_t read_first(const std::vector<testsupport::Block>& blocks, int32_t& pr) {
    // The new LU is built before the assignment destroys the one from an earlier call, so take LU
    // number and descriptor from lu_ afresh after each read.
    lu_ = std::make_unique<test::TestLu>(
        test::kInputMode, folder.write("in.tif", testsupport::tif(blocks)).string(), 1024);
    // Drops what opening the unit or an earlier case signalled, so the counts in the tests concern
    // this one PRREAD.
    test::signalled.clear();
    int32_t status = -1;
    PRREAD(lu_->ld(), pr, status);
    return status;
  }
  // Kept in the fixture so that the LU and its queues are still there to look at after read_first
  // returns.
  std::unique_ptr<test::TestLu> lu_;
};

// Reading the 80-byte label is enough to settle the format as 2, and the label stays at the head
// of the read-ahead queue for the caller.
TEST_F(PhysicalRecordsTest, LabelIsQueuedUnparsedAndMarksDlis) {
  int32_t pr = 0;
  EXPECT_EQ(read_first({testsupport::data_block(dlis::storage_unit_label())}, pr), 0);
  EXPECT_EQ(lu_row(lu_->lu())->format, 2);
  EXPECT_EQ(lu_->word(lu_record_words::kReadAheadHead), pr);
  EXPECT_EQ(at(pr, pr_words::kUsed), 80);
}

// Warnings do not stop the read: each case still answers 0 and is queued. The cases sit on both
// sides of two limits. A visible record header of 4, a segment header of 4 and 10 data bytes give
// 18, which is warned about, while 20 is accepted. A LIS record may have 3 surplus bytes on the
// medium, but not 4.
TEST_F(PhysicalRecordsTest, LengthWarnings) {
  struct Case {
    const char* what;
    Bytes record;
    bool warned;
  };
  Bytes lis_record = lis::physical_record(0, lis::logical_record(0, test::counting_bytes(10)));
  Bytes three_more = lis_record;
  three_more.resize(lis_record.size() + 3, 0);
  Bytes four_more = lis_record;
  four_more.resize(lis_record.size() + 4, 0);
  const std::vector<Case> cases = {
      {"DLIS visible record of 18 bytes",
       dlis::visible_record({dlis::segment(0, 0, test::counting_bytes(10), {.pad = 0})}), true},
      {"DLIS visible record of 20 bytes", dlis::visible_record({dlis::segment(0, 0, {1, 2, 3, 4})}),
       false},
      {"LIS record 3 bytes longer on the medium", three_more, false},
      {"LIS record 4 bytes longer on the medium", four_more, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t pr = 0;
    EXPECT_EQ(read_first({testsupport::data_block(c.record)}, pr), 0);
    EXPECT_EQ(test::signals_with(codes::kLengthDifference).size(), c.warned ? 1u : 0u);
    EXPECT_EQ(lu_->word(lu_record_words::kReadAheadHead), pr);
  }
}

// The header claims 2000 bytes, far more than the block holds. The record is not queued; its
// descriptor goes straight to the LU's free list, and pr still names it there.
TEST_F(PhysicalRecordsTest, DlisRecordLongerThanItsBlockIsSkipped) {
  int32_t pr = 0;
  const Bytes record =
      dlis::visible_record({dlis::segment(0, 0, test::counting_bytes(12))}, {.length = 2000});
  EXPECT_EQ(read_first({testsupport::data_block(record)}, pr), codes::kPhysicalLengthError);
  EXPECT_EQ(test::signals_with(codes::kPhysicalRecordSkipped).size(), 1u);
  EXPECT_EQ(lu_->word(lu_record_words::kReadAheadHead), 0);
  EXPECT_EQ(lu_->word(lu_record_words::kFreePhysicalRecords), pr);
}

// Unlike the DLIS case, the record stays in the queue although the status is an error. Its last
// byte is set from the bytes really present, and the kUnusable bit warns whoever takes it from the
// queue.
TEST_F(PhysicalRecordsTest, LisRecordShorterThanItsHeaderSaysIsRepairedAndFlagged) {
  int32_t pr = 0;
  Bytes record = lis::physical_record(0, lis::logical_record(0, test::counting_bytes(20)));
  // Raises the low byte of the length in the header by 10 over the true size; the sum still fits
  // one byte for so short a record.
  record[1] = static_cast<uint8_t>(record.size() + 10);
  EXPECT_EQ(read_first({testsupport::data_block(record)}, pr), codes::kPhysicalLengthError);
  EXPECT_EQ(at(pr, pr_words::kLastByte), static_cast<int32_t>(record.size()) - 1);
  EXPECT_NE(at(pr, pr_words::kAttributes) & pr_bits::kUnusable, 0);
  EXPECT_EQ(lu_->word(lu_record_words::kReadAheadHead), pr);
}

TEST_F(PhysicalRecordsTest, FreeDescriptorsAreDiscardedWithTheirBuffers) {
  const Bytes record = dlis::visible_record({dlis::segment(0, 0, test::counting_bytes(12))});
  int32_t first = 0;
  ASSERT_EQ(read_first({testsupport::data_block(record), testsupport::data_block(record)}, first),
            0);
  int32_t second = 0;
  int32_t status = -1;
  PRREAD(lu_->ld(), second, status);
  ASSERT_EQ(status, 0);
  // The first descriptor is still queued, so the second read may not use it again.
  ASSERT_NE(second, first);
  // The buffer handles have to be noted now, because the descriptors that hold them are about to
  // be discarded.
  const std::array<int32_t, 2> buffers = {at(first, pr_words::kBuffer),
                                          at(second, pr_words::kBuffer)};
  while (const int32_t pr = take_read_ahead(lu_->ld())) free_physical_record(pr);
  // Discarding must release the buffers too, not just empty the list: each handle noted above has
  // extent 0 afterwards.
  EXPECT_TRUE(discard_free_physical_records(lu_->ld()));
  EXPECT_EQ(lu_->word(lu_record_words::kFreePhysicalRecords), 0);
  for (const int32_t buffer : buffers) EXPECT_EQ(pointer_value_extent(buffer), 0u);
}

// Thirty equal bytes match neither format, so the read fails and leaves nothing in the queue.
TEST_F(PhysicalRecordsTest, NeitherLisNorDlis) {
  int32_t pr = 0;
  EXPECT_EQ(read_first({testsupport::data_block(Bytes(30, 0x41))}, pr), codes::kNeitherLisNorDlis);
  EXPECT_EQ(lu_->word(lu_record_words::kReadAheadHead), 0);
}

}  // namespace
}  // namespace wellio
