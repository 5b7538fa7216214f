// DLIS files from the fixture builder read through the logical-record layer,
// sound ones and ones with bad segments.

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// Takes the place of test::kInputMode when an LU is opened and is not combined with it, so this
// value by itself has to open the file for input.
constexpr int32_t kChecksumMode = open_modes::kChecksums;

// The tests build a file image with dlis::DlisFile, pass its bytes to open and read records from
// the LU they get back. They judge the outcome by each record's status and bytes and by the
// signals gathered in test::signalled.
class DlisReadingTest : public test::RecordLayerTest {
 protected:
  // An input LU on the file, its label read.
  std::unique_ptr<test::TestLu> open(const Bytes& bytes, int32_t mode = test::kInputMode,
                                     int32_t block_size = 8192) {
    const auto path = folder.write("in.dlis", bytes);
    auto lu = std::make_unique<test::TestLu>(mode, path.string(), block_size);
    EXPECT_EQ(lu->open_status(), 0);
    // The images begin with a label, which has to be read off first, or the first record read
    // would meet it.
    lu->skip_label();
    // Drops what opening and label reading signalled, and what an earlier pass of a loop left, so
    // that a test expecting exactly one signal counts its own reads alone.
    test::signalled.clear();
    return lu;
  }
};

TEST_F(DlisReadingTest, RecordsComeBackAsWritten) {
  for (const bool trailers : {false, true}) {
    SCOPED_TRACE(trailers);
    dlis::DlisFile file(
        {.max_visible_record_length = 1024, .checksums = trailers, .trailing_lengths = trailers});
    const Bytes eflr = test::counting_bytes(50);
    // A visible record of 1024 bytes has 4 bytes of header and 4 more for the segment header,
    // which leaves at most 1016 for data. These 5000 bytes therefore need at least five segments,
    // which reading has to join again.
    const Bytes frames = test::counting_bytes(5000, 3);
    file.label()
        .eflr(0, eflr)
        .iflr(0, frames)
        .iflr(1, {9, 8, 7})
        .eflr(3, test::counting_bytes(1010));
    auto lu = open(file.bytes(), trailers ? kChecksumMode : test::kInputMode, 1024);
    const auto records = test::read_all_records(*lu);
    // Four records and a last entry that carries the end status.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].bytes, eflr);
    EXPECT_EQ(records[1].bytes, frames);
    EXPECT_EQ(records[2].bytes, (Bytes{9, 8, 7}));
    EXPECT_EQ(records[2].type, 1);
    EXPECT_EQ(records[3].bytes.size(), 1010u);
    EXPECT_EQ(records[3].type, 3);
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(records[k].status, 0);
    // The end of the file ends the storage set when no handler continues it.
    EXPECT_EQ(records[4].status, record_io_codes::kEndOfStorageSet);
    EXPECT_EQ(test::signals_with(codes::kStorageUnitEnded).size(), 1u);
  }
}

TEST_F(DlisReadingTest, ChecksumErrorDiscardsTheRecordAndTheNextOneReads) {
  dlis::DlisFile file({.checksums = true});
  // Attributes of 0 mark neither segment as continued or continuing, so these are two whole
  // records in one visible record. Just the first carries a forced checksum.
  file.label().block(dlis::visible_record(
      {dlis::segment(0, 0, test::counting_bytes(20), {.checksum = true, .checksum_value = 0x1234}),
       dlis::segment(0, 0, test::counting_bytes(8), {.checksum = true})}));
  auto lu = open(file.bytes(), kChecksumMode);
  test::ReadRecord first = test::read_record(*lu);
  // The bad record uses up a read of its own, giving a status and no bytes. The rest of the
  // visible record has to survive the discard, because the next record lies in it.
  EXPECT_EQ(first.status, codes::kRecordDiscarded);
  EXPECT_TRUE(first.bytes.empty());
  EXPECT_EQ(test::signals_with(codes::kExtentChecksumError).size(), 1u);
  test::ReadRecord second = test::read_record(*lu);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.bytes, test::counting_bytes(8));
}

TEST_F(DlisReadingTest, WithoutChecksumCheckingTheRecordIsDelivered) {
  dlis::DlisFile file;
  file.label().block(dlis::visible_record({dlis::segment(
      0, 0, test::counting_bytes(20), {.checksum = true, .checksum_value = 0x1234})}));
  auto lu = open(file.bytes());
  // The checksum is not compared in this mode, but its field still has to be cut off: 20 bytes
  // come back, not 22.
  EXPECT_EQ(test::read_record(*lu).bytes, test::counting_bytes(20));
}

TEST_F(DlisReadingTest, OrphanContinuationIsSkipped) {
  dlis::DlisFile file;
  file.label()
      .block(dlis::visible_record({dlis::segment(dlis::kPredecessor, 0, test::counting_bytes(12))}))
      .iflr(0, test::counting_bytes(30));
  auto lu = open(file.bytes());
  // A single call passes over the orphan and returns the record behind it with status 0, so the
  // skip shows in the signals and not in the status.
  test::ReadRecord record = test::read_record(*lu);
  EXPECT_EQ(record.status, 0);
  EXPECT_EQ(record.bytes, test::counting_bytes(30));
  EXPECT_EQ(test::signals_with(codes::kSkipSuccessor).size(), 1u);
  const auto skipped = test::signals_with(codes::kExtentSkipped);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].routine, "LRREAD");
}

TEST_F(DlisReadingTest, EncryptedRecordIsDroppedWithItsMessage) {
  int32_t status = 0;
  WRTLOG(-1, -2, status);
  dlis::DlisFile file;
  file.label()
      .block(dlis::visible_record({dlis::segment(dlis::kEncryption, 0, test::counting_bytes(12))}))
      .iflr(0, test::counting_bytes(4));
  auto lu = open(file.bytes());
  test::ReadRecord record = test::read_record(*lu);
  // Unlike an orphan continuation, an encrypted record is reported through the status of its own
  // read, and the 4-byte record comes with the following one.
  EXPECT_EQ(record.status, codes::kCannotDecryptRecord);
  EXPECT_NE(console.text().find("UNABLE TO DECRYPT LOGICAL RECORD, RECORD DISCARDED"),
            std::string::npos);
  EXPECT_EQ(test::read_record(*lu).bytes, test::counting_bytes(4));
}

TEST_F(DlisReadingTest, BadTrailingLengthIsOnlyAWarning) {
  dlis::DlisFile file;
  // The header of 4, the data of 12 and the trailing length field of 2 make 18 bytes, which the
  // stored 99 contradicts. The data must come back whole all the same.
  file.label().block(dlis::visible_record({dlis::segment(
      0, 0, test::counting_bytes(12), {.trailing_length = true, .trailing_length_value = 99})}));
  auto lu = open(file.bytes());
  EXPECT_EQ(test::read_record(*lu).bytes, test::counting_bytes(12));
  EXPECT_EQ(test::signals_with(codes::kBadTrailingLength).size(), 1u);
}

TEST_F(DlisReadingTest, PadCountsThatDoNotFitAreData) {
  // The segment body is 12 data bytes and 4 pad bytes, so a count can be 1 to 16. 0 is too small
  // because the count includes itself. 20 equals the body plus the 4-byte header, so it would pass
  // a check made against the whole segment length.
  for (const uint8_t count : {uint8_t{0}, uint8_t{20}, uint8_t{200}}) {
    SCOPED_TRACE(count);
    Bytes pad = {0, 0, 0, count};
    dlis::DlisFile file;
    file.label().block(
        dlis::visible_record({dlis::segment(0, 0, test::counting_bytes(12), {.pad_bytes = pad})}));
    auto lu = open(file.bytes());
    Bytes expected = test::counting_bytes(12);
    // With the count refused nothing is stripped, and all 16 body bytes are expected, the count
    // byte among them.
    testsupport::put_bytes(expected, pad);
    EXPECT_EQ(test::read_record(*lu).bytes, expected);
  }
}

TEST_F(DlisReadingTest, ASegmentOfPaddingOnlyIsAnEmptyRecord) {
  // The pad count counts itself, so it may cover every byte between the
  // header and the trailer fields.
  for (const bool trailers : {false, true}) {
    SCOPED_TRACE(trailers);
    dlis::DlisFile file;
    file.label()
        .block(dlis::visible_record(
            {dlis::segment(0, 0, {}, {.checksum = trailers, .trailing_length = trailers})}))
        .iflr(5, test::counting_bytes(7));
    auto lu = open(file.bytes());
    const test::ReadRecord empty = test::read_record(*lu);
    // An empty record is a delivered one: its status is 0, whereas a discarded record has no bytes
    // either but a status that says so.
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.bytes.empty());
    EXPECT_EQ(test::read_record(*lu).bytes, test::counting_bytes(7));
  }
}

TEST_F(DlisReadingTest, MalformedSegmentsAreRefusedAndReadingGoesOn) {
  struct Case {
    const char* what;
    Bytes visible_record;
  };
  const Bytes data = test::counting_bytes(12);
  // Segments here have type 0. A segment header takes 4 bytes, so a length of 2 or 0 cannot even
  // cover it. In the pad case 2 data and 8 pad bytes precede the trailer, one less than the count
  // of 11. In the case with length 6, 2 bytes are left for two trailer fields that need 4.
  const std::vector<Case> cases = {
      {"segment length below its header",
       dlis::visible_record({dlis::segment(0, 0, data, {.length = 2})})},
      {"segment length zero", dlis::visible_record({dlis::segment(0, 0, data, {.length = 0})})},
      {"segment beyond the visible record",
       dlis::visible_record({dlis::segment(0, 0, data, {.length = 900})})},
      {"pad count larger than the data before the trailer",
       dlis::visible_record({dlis::segment(0, 0, {1, 2},
                                           {.checksum = true,
                                            .trailing_length = true,
                                            .pad_bytes = Bytes{0, 0, 0, 0, 0, 0, 0, 11}})})},
      {"fields longer than the segment",
       dlis::visible_record({dlis::segment(
           0, 0, {}, {.checksum = true, .trailing_length = true, .pad = 0, .length = 6})})},
      {"visible record shorter than a segment header", dlis::visible_record({Bytes{0, 4}})},
      {"visible record longer than delivered",
       dlis::visible_record({dlis::segment(0, 0, data)}, {.length = 600})},
      {"remainder shorter than a header",
       dlis::visible_record({dlis::segment(0, 0, data), Bytes{1, 2}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::DlisFile file;
    // The sound record of type 5 behind the malformed one shows whether reading found its way
    // back.
    file.label().block(c.visible_record).iflr(5, test::counting_bytes(7));
    // TIF framing hands every visible record over whole, whatever its header says.
    auto lu = open(testsupport::tif(file.blocks()));
    const auto records = test::read_all_records(*lu, false, 20);
    // How many entries a malformed block yields is left open; the sound record and the end entry
    // are the minimum.
    ASSERT_GE(records.size(), 2u);
    bool found = false;
    for (const test::ReadRecord& r : records) {
      if (r.type == 5) {
        EXPECT_EQ(r.bytes, test::counting_bytes(7));
        found = true;
      }
      // Lengths never turn negative: nothing delivered is longer than the file.
      EXPECT_LE(r.bytes.size(), 64u);
    }
    EXPECT_TRUE(found);
    EXPECT_EQ(records.back().status, record_io_codes::kEndOfStorageSet);
  }
}

TEST_F(DlisReadingTest, DiscardReleasesTheRecordListItEmpties) {
  dlis::DlisFile file({.checksums = true});
  file.label()
      .iflr(0, test::counting_bytes(10))
      .block(dlis::visible_record(
          {dlis::segment(0, 0, test::counting_bytes(20), {.checksum = true, .checksum_value = 1})}))
      .iflr(0, test::counting_bytes(11))
      .iflr(0, test::counting_bytes(12));
  auto lu = open(file.bytes(), kChecksumMode);
  // Holds the number of the first record, which the test does not release, so it is still on the
  // LU's record list when the next read fails.
  int32_t kept = 0;
  int32_t status = -1;
  LR2REA(lu->ld(), kept, status);
  ASSERT_NE(kept, 0);
  ASSERT_EQ(lu->word(lu_record_words::kRecordListHead), kept);
  // Starts at a value other than 0, so that the 0 expected below must have been stored by the
  // call.
  int32_t discarded = -1;
  LR2REA(lu->ld(), discarded, status);
  EXPECT_EQ(status, codes::kRecordDiscarded);
  EXPECT_EQ(discarded, 0);
  // The list is empty after the failed read, so the earlier record has gone from it too. A caller
  // must not go on using that number.
  EXPECT_EQ(lu->word(lu_record_words::kRecordListHead), 0);
  EXPECT_EQ(lu->word(lu_record_words::kRecordListTail), 0);
  // Both descriptors are free again: the next two reads take them.
  int32_t a = 0;
  int32_t b = 0;
  LR2REA(lu->ld(), a, status);
  LR2REA(lu->ld(), b, status);
  // Which of the two reads gets the old number back is not fixed.
  EXPECT_TRUE(a == kept || b == kept);
}

TEST_F(DlisReadingTest, UnbufferedReadingHoldsOneSegmentAtATime) {
  dlis::DlisFile file({.max_visible_record_length = 256});
  const Bytes body = test::counting_bytes(1000);
  file.label().iflr(0, body).iflr(0, {4, 4});
  auto lu = open(file.bytes());
  // Has to be cleared before the first record is read. With 256-byte visible records a segment
  // holds at most 248 bytes of data, so the 1000 bytes arrive in at least five pieces, and
  // read_record still has to return them as one record.
  lu->word(lu_words::kFlags) &= ~lu_flags::kBuffered;
  test::ReadRecord record = test::read_record(*lu);
  EXPECT_EQ(record.bytes.size(), body.size());
  EXPECT_EQ(record.bytes, body);
  EXPECT_EQ(test::read_record(*lu).bytes, (Bytes{4, 4}));
}

}  // namespace
}  // namespace wellio
