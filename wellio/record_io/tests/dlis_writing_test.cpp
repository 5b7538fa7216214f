// DLIS records written through the logical-record layer, compared byte for
// byte with the fixture builder's layout of the same records.

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// The tests run the same list of records through two paths: written sends them through an LU to a
// file, and expected lays them out with the fixture builder. The bool of each pair selects an EFLR
// when true and an IFLR when false. For the bytes to agree, the block size and trailer options
// given to one path have to match the layout given to the other.
class DlisWritingTest : public test::RecordLayerTest {
 protected:
  // Writes the records to a new file and gives its bytes.
  Bytes written(int32_t mode, int32_t block_size,
                const std::vector<std::pair<bool, Bytes>>& records, uint8_t type = 0) {
    const auto path = folder.path() / "out.dlis";
    test::TestLu lu(mode, path.string(), block_size);
    EXPECT_EQ(lu.open_status(), 0);
    for (const auto& [eflr, body] : records) {
      EXPECT_EQ(test::write_dlis_record(lu, type, body, eflr), 0);
    }
    // The file is read back while the LU still exists, so finish has to bring the last, partly
    // filled visible record out first.
    EXPECT_EQ(lu.finish(), 0);
    return testsupport::read_file(path);
  }

  // The fixture builder's layout of the same records.
  static Bytes expected(const dlis::DlisLayout& layout,
                        const std::vector<std::pair<bool, Bytes>>& records, uint8_t type = 0) {
    dlis::DlisFile file(layout);
    for (const auto& [eflr, body] : records) {
      if (eflr) {
        file.eflr(type, body);
      } else {
        file.iflr(type, body);
      }
    }
    return file.bytes();
  }
};

TEST_F(DlisWritingTest, ShortRecordIsPaddedToSixteenBytes) {
  const std::vector<std::pair<bool, Bytes>> records = {{false, {1, 2, 3, 4, 5}}};
  const Bytes bytes = written(test::kDlisOutputMode, 8192, records);
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(expected({}, records)));
  // The visible record header takes 4 bytes and the segment 16. The segment's header and data come
  // to 4 + 5 = 9, so 7 bytes of padding fill it up.
  ASSERT_EQ(bytes.size(), 20u);
  // The segment: 16 bytes, padding attribute, six zero bytes and the count 7.
  EXPECT_EQ(testsupport::to_hex(Bytes(bytes.begin() + 4, bytes.end())),
            "00 10 01 00 01 02 03 04 05 00 00 00 00 00 00 07");
}

TEST_F(DlisWritingTest, EmptyRecordIsOneSegmentOfPadding) {
  const std::vector<std::pair<bool, Bytes>> records = {{false, {}}};
  const Bytes bytes = written(test::kDlisOutputMode, 8192, records);
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(expected({}, records)));
  ASSERT_EQ(bytes.size(), 20u);
  // Eleven zero bytes and the pad count 12: the whole segment body.
  EXPECT_EQ(bytes[4 + 2], dlis::kPadding);
  // The count includes its own byte: 16 bytes of segment less 4 of header leave 12.
  EXPECT_EQ(bytes.back(), 12);
}

TEST_F(DlisWritingTest, LongRecordSpansThreeVisibleRecords) {
  // A full visible record of 8192 carries 8192 - 4 - 4 = 8184 data bytes. Two of them take 16368
  // of the 20000, and 3632 are left for the third.
  const std::vector<std::pair<bool, Bytes>> records = {{false, test::counting_bytes(20000)}};
  const Bytes bytes = written(test::kDlisOutputMode, 8192, records, 0);
  EXPECT_EQ(bytes, expected({.max_visible_record_length = 8192}, records));
  ASSERT_GT(bytes.size(), 16384u);
  // The first two bytes of a visible record are its length, high byte first. The second one starts
  // right behind the first, at offset 8192.
  EXPECT_EQ(bytes[0] * 256 + bytes[1], 8192);
  EXPECT_EQ(bytes[8192] * 256 + bytes[8193], 8192);
  // Behind the 4-byte visible record header come the segment's 2-byte length and then its
  // attributes, hence 4 + 2. The first piece has just a successor, the middle one both neighbours,
  // the last just a predecessor.
  EXPECT_EQ(bytes[4 + 2], dlis::kSuccessor);
  EXPECT_EQ(bytes[8192 + 4 + 2], dlis::kSuccessor | dlis::kPredecessor);
  EXPECT_EQ(bytes[16384 + 4 + 2], dlis::kPredecessor);
}

TEST_F(DlisWritingTest, ShortRecordsShareAVisibleRecord) {
  const std::vector<std::pair<bool, Bytes>> records = {{true, test::counting_bytes(5)},
                                                       {false, test::counting_bytes(30)},
                                                       {true, test::counting_bytes(3)}};
  const Bytes bytes = written(test::kDlisOutputMode, 8192, records, 3);
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(expected({}, records, 3)));
  // The length in the first visible record header equals the file size, so there is no second
  // visible record.
  EXPECT_EQ(bytes[0] * 256 + bytes[1], static_cast<int>(bytes.size()));
}

TEST_F(DlisWritingTest, ChecksumsAndTrailingLengthsAsTheFixtureLaysThemOut) {
  // Both trailer fields take 4 bytes, so a 256-byte visible record carries at most 256 - 4 - 4 - 4
  // = 244 data bytes. The 700-byte record therefore needs at least three segments, while the
  // 5-byte and 1-byte records need padding in front of their trailers.
  const std::vector<std::pair<bool, Bytes>> records = {{true, test::counting_bytes(5)},
                                                       {false, test::counting_bytes(700)},
                                                       {false, test::counting_bytes(1)}};
  constexpr int32_t kMode =
      test::kDlisOutputMode | open_modes::kChecksums | open_modes::kTrailingLengths;
  const Bytes bytes = written(kMode, 256, records, 0);
  const Bytes fixture = expected(
      {.max_visible_record_length = 256, .checksums = true, .trailing_lengths = true}, records);
  EXPECT_EQ(testsupport::to_hex(bytes), testsupport::to_hex(fixture));
}

TEST_F(DlisWritingTest, RecordFillingTheBlockLeavesNoRoomAndGoesOutAtOnce) {
  // A record that leaves fewer than 16 bytes of the block starts the next
  // record in a new visible record.
  const std::vector<std::pair<bool, Bytes>> records = {{false, test::counting_bytes(100)},
                                                       {false, test::counting_bytes(10)}};
  const Bytes bytes = written(test::kDlisOutputMode, 120, records, 0);
  EXPECT_EQ(testsupport::to_hex(bytes),
            testsupport::to_hex(expected({.max_visible_record_length = 120}, records)));
}

TEST_F(DlisWritingTest, WritingToAnLuWhoseUnitIsNotOpenIsRefused) {
  const auto path = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, path.string(), 8192);
  int32_t r = 0;
  int32_t status = -1;
  // The record is created while the unit still counts as open, so that the refusal can come from
  // LR2WRT alone.
  LR2CRE(lu.ld(), 0, 0, 0, r, status);
  ASSERT_NE(r, 0);
  lu.word(lu_words::kFlags) &= ~lu_flags::kUnitOpen;
  LR2WRT(lu.ld(), r, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  // The refused write must leave nothing behind in the file.
  EXPECT_TRUE(testsupport::read_file(path).empty());
}

TEST_F(DlisWritingTest, EncryptedRecordIsRefusedAndTheOthersStay) {
  const auto path = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, path.string(), 8192);
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(20)), 0);
  int32_t r = 0;
  int32_t status = -1;
  // The 1 asks for an encrypted record; the test above passes 0 in this place.
  LR2CRE(lu.ld(), 0, 0, 1, r, status);
  ASSERT_NE(r, 0);
  const Bytes secret = test::counting_bytes(12);
  LRPPBL(lu.ld(), r, 12, secret.data(), 0, status);
  LR2WRT(lu.ld(), r, status);
  // The refusal shows at LR2WRT, after the record has been created and filled, and the LU has to
  // stay usable for the next record.
  EXPECT_EQ(status, codes::kEncryptionErrorInRecord);
  EXPECT_EQ(test::write_dlis_record(lu, 0, test::counting_bytes(9)), 0);
  EXPECT_EQ(lu.finish(), 0);
  // The visible record the refused record had shared goes out on its own.
  Bytes both = expected({}, {{false, test::counting_bytes(20)}});
  // Two separate layouts are joined because each call to expected starts a new visible record. In
  // a single layout the 20-byte and 9-byte records would share one.
  testsupport::put_bytes(both, expected({}, {{false, test::counting_bytes(9)}}));
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path)), testsupport::to_hex(both));
}

TEST_F(DlisWritingTest, LabelWarningComesOncePerUnit) {
  // The 9000 bytes do not fit in one visible record of 8192, so more than one block is written to
  // the unit. The warning must still come once, not once per block or record.
  const std::vector<std::pair<bool, Bytes>> records = {{false, test::counting_bytes(9000)},
                                                       {false, test::counting_bytes(10)}};
  written(test::kDlisOutputMode, 8192, records, 0);
  EXPECT_EQ(test::signals_with(codes::kSulMayNotBeWritten).size(), 1u);
}

}  // namespace
}  // namespace wellio
