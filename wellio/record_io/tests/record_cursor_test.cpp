// The record cursor and byte transfers on DLIS and LIS records.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Bytes;

class RecordCursorTest : public test::RecordLayerTest {
 protected:
  // The first record of a DLIS file holding the bodies, and its LU.
  int32_t first_dlis_record(const std::vector<Bytes>& bodies, int32_t visible_record = 8192) {
    dlis::DlisFile file({.max_visible_record_length = static_cast<size_t>(visible_record)});
    file.label();
    for (const Bytes& body : bodies) file.iflr(0, body);
    lu_ = std::make_unique<test::TestLu>(
        test::kInputMode, folder.write("in.dlis", file.bytes()).string(), visible_record);
    lu_->skip_label();
    int32_t r = 0;
    int32_t status = -1;
    LR2REA(lu_->ld(), r, status);
    EXPECT_EQ(status, 0);
    return r;
  }

  int32_t first_lis_record(const Bytes& body, size_t physical = 1024) {
    lis::LisFile file({.max_physical_record_length = physical});
    file.record(0, body).record(0, {1, 1});
    lu_ = std::make_unique<test::TestLu>(
        test::kInputMode, folder.write("in.lis", file.bytes()).string(), 1024, lu_flags::kLis);
    int32_t r = 0;
    int32_t status = -1;
    LRREAD(lu_->ld(), r, status);
    EXPECT_EQ(status, 0);
    return r;
  }

  int32_t position(int32_t r) const { return at(r, lr_words::kCursorPosition); }

  std::unique_ptr<test::TestLu> lu_;
};

TEST_F(RecordCursorTest, GetPastTheEndGivesWhatThereIs) {
  const int32_t r = first_dlis_record({test::counting_bytes(6)});
  int32_t block[10] = {};
  int32_t count = -1;
  int32_t status = -1;
  LRGBBL(lu_->ld(), r, 10, count, block, status);
  EXPECT_EQ(count, 6);
  EXPECT_EQ(status, codes::kEndOfRecord);
  EXPECT_EQ(block[5], test::counting_bytes(6)[5]);
}

TEST_F(RecordCursorTest, ShortTextTakesWhatFitsAndTheCursorMovesOverAll) {
  const int32_t r = first_dlis_record({testsupport::text_bytes("ABCDEFGHIJ")});
  char chars[5];
  int32_t count = -1;
  int32_t status = -1;
  LRGCBL(lu_->ld(), r, 8, count, FixedText(chars), status);
  EXPECT_EQ(std::string(chars, 5), "ABCDE");
  EXPECT_EQ(count, 8);
  EXPECT_EQ(status, codes::kStringTruncated);
  EXPECT_EQ(position(r), 9);
  char rest[4];
  LRGCBL(lu_->ld(), r, 2, count, FixedText(rest), status);
  EXPECT_EQ(std::string(rest, 4), "IJ  ");
  LRGCBL(lu_->ld(), r, 0, count, FixedText(rest), status);
  EXPECT_EQ(std::string(rest, 4), "    ");
}

TEST_F(RecordCursorTest, MoveBeforeTheStartIsRefused) {
  const int32_t r = first_dlis_record({test::counting_bytes(6)});
  int32_t out = 0;
  int32_t status = -1;
  LR2POS(lu_->ld(), r, 2, out, status);
  ASSERT_EQ(out, 2);
  LR2MOV(lu_->ld(), r, -2, out, status);
  EXPECT_EQ(status, codes::kCursorNotPositioned);
  EXPECT_EQ(position(r), 2);
  EXPECT_EQ(test::signals_with(codes::kCursorNotPositioned).size(), 1u);
}

TEST_F(RecordCursorTest, RemainingAndLength) {
  const int32_t d = first_dlis_record({test::counting_bytes(100)});
  int32_t status = -1;
  EXPECT_EQ(LRGREM(lu_->ld(), d, status), 100);
  EXPECT_EQ(LRGSLR(lu_->ld(), d, status), 100);
  EXPECT_EQ(status, 0);
  const int32_t l = first_lis_record(test::counting_bytes(100));
  EXPECT_EQ(LRGREM(lu_->ld(), l, status), 100);
  EXPECT_EQ(status, 0);
}

TEST_F(RecordCursorTest, PositionsAcrossSegmentsOfABufferedRecord) {
  const Bytes body = test::counting_bytes(300);
  const int32_t r = first_dlis_record({body}, 128);
  int32_t out = 0;
  int32_t status = -1;
  int32_t byte = 0;
  int32_t count = 0;
  for (const int32_t p : {250, 3, 120, 300, 1}) {
    LR2POS(lu_->ld(), r, p, out, status);
    EXPECT_EQ(out, p);
    LRGBBL(lu_->ld(), r, 1, count, &byte, status);
    EXPECT_EQ(byte, body[static_cast<size_t>(p - 1)]) << "position " << p;
  }
  LR2POS(lu_->ld(), r, -1, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_GT(out, 1);
  EXPECT_EQ(at(r, lr_words::kCursorExtent), at(at(r, lr_words::kFirstExtent), extent_words::kLink));
}

TEST_F(RecordCursorTest, LisPositionsCountFromOne) {
  const Bytes body = test::counting_bytes(300);
  const int32_t r = first_lis_record(body, 64);
  int32_t out = 0;
  int32_t status = -1;
  int32_t byte = 0;
  int32_t count = 0;
  for (const int32_t p : {200, 1, 61, 300}) {
    LRCPOS(lu_->ld(), r, p, out, status);
    EXPECT_EQ(out, p);
    LRGBBL(lu_->ld(), r, 1, count, &byte, status);
    EXPECT_EQ(byte, body[static_cast<size_t>(p - 1)]) << "position " << p;
  }
  LRCMOV(lu_->ld(), r, -100, out, status);
  EXPECT_EQ(out, 201);
}

TEST_F(RecordCursorTest, TextPutIsFilledWithZeros) {
  const auto path = folder.path() / "out.dlis";
  {
    test::TestLu lu(test::kDlisOutputMode, path.string(), 8192);
    int32_t r = 0;
    int32_t status = -1;
    LR2CRE(lu.ld(), 0, 0, 0, r, status);
    LRPCBL(lu.ld(), r, 5, "ABC", status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(LRGSLR(lu.ld(), r, status), 5);
    LR2WRT(lu.ld(), r, status);
    lu.finish();
  }
  const Bytes bytes = testsupport::read_file(path);
  ASSERT_GE(bytes.size(), 13u);
  EXPECT_EQ(testsupport::to_hex(Bytes(bytes.begin() + 8, bytes.begin() + 13)), "41 42 43 00 00");
}

TEST_F(RecordCursorTest, PutEndingAtTheLimitMakesNoNextExtent) {
  const auto path = folder.path() / "out.dlis";
  test::TestLu lu(test::kDlisOutputMode, path.string(), 64);
  int32_t r = 0;
  int32_t status = -1;
  LR2CRE(lu.ld(), 0, 0, 0, r, status);
  const int32_t first = at(r, lr_words::kFirstExtent);
  const int32_t room = at(first, extent_words::kDataBytes);
  EXPECT_EQ(room, 56);
  const Bytes data = test::counting_bytes(static_cast<size_t>(room) + 1);
  LRPPBL(lu.ld(), r, room, data.data(), 0, status);
  EXPECT_EQ(at(r, lr_words::kLastExtent), first);
  LRPPBL(lu.ld(), r, 1, data.data(), room, status);
  EXPECT_NE(at(r, lr_words::kLastExtent), first);
  EXPECT_EQ(LRGSLR(lu.ld(), r, status), room + 1);
  LR2WRT(lu.ld(), r, status);
  EXPECT_EQ(status, 0);
}

TEST_F(RecordCursorTest, CopyBetweenRecordsAcrossExtents) {
  const Bytes body = test::counting_bytes(500);
  const int32_t source = first_dlis_record({body}, 128);
  const auto path = folder.path() / "out.dlis";
  test::TestLu target(test::kDlisOutputMode, path.string(), 8192);
  int32_t t = 0;
  int32_t status = -1;
  LR2CRE(target.ld(), 0, 0, 0, t, status);
  SLRCPB(lu_->ld(), target.ld(), source, t, 500, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LRGSLR(target.ld(), t, status), 500);
  LR2WRT(target.ld(), t, status);
  target.finish();
  dlis::DlisFile expected;
  expected.iflr(0, body);
  EXPECT_EQ(testsupport::read_file(path), expected.bytes());
}

// A kept extent answers as a fresh look-up does at every step of a walk
// through a record of many segments, in short steps and in steps over
// several segments at once, whether the unit keeps the segments behind the
// cursor (buffered) or lets them go and hands their descriptors out again
// for the segments ahead (unbuffered).
TEST_F(RecordCursorTest, KeptExtentAnswersAsAFreshLookUpAcrossSegments) {
  const Bytes body = test::counting_bytes(2000);
  for (const bool buffered : {true, false}) {
    for (const int32_t step : {7, 250}) {
      SCOPED_TRACE(std::string(buffered ? "buffered" : "unbuffered") + ", step " +
                   std::to_string(step));
      dlis::DlisFile file({.max_visible_record_length = 128});
      file.label();
      file.iflr(0, body);
      lu_ = std::make_unique<test::TestLu>(test::kInputMode,
                                           folder.write("in.dlis", file.bytes()).string(), 128);
      lu_->skip_label();
      if (!buffered) lu_->word(lu_words::kFlags) &= ~lu_flags::kBuffered;
      int32_t r = 0;
      int32_t status = -1;
      LR2REA(lu_->ld(), r, status);
      ASSERT_EQ(status, 0);
      CursorExtent kept(lu_->ld(), r);
      std::set<int32_t> extents;
      int32_t byte = 0;
      int32_t count = 0;
      for (int32_t p = 1; p <= 2000; p += step) {
        int32_t out = 0;
        LR2POS(lu_->ld(), r, p, out, status);
        ASSERT_EQ(out, p);
        const ExtentBytes fresh = cursor_extent_bytes(lu_->ld(), r);
        const ExtentBytes known = kept.bytes();
        EXPECT_EQ(known.data, fresh.data) << "position " << p;
        EXPECT_EQ(known.first, fresh.first) << "position " << p;
        EXPECT_EQ(known.count, fresh.count) << "position " << p;
        EXPECT_EQ(known.cursor, p);
        ASSERT_GT(known.after_cursor(), 0);
        EXPECT_EQ(*known.at_cursor(), body[static_cast<size_t>(p - 1)]) << "position " << p;
        extents.insert(at(r, lr_words::kCursorExtent));
        LRGBBL(lu_->ld(), r, 1, count, &byte, status);
        EXPECT_EQ(byte, body[static_cast<size_t>(p - 1)]);
      }
      // An unbuffered unit hands the same few descriptors out again.
      if (buffered) {
        EXPECT_GT(extents.size(), 7u);
      } else {
        EXPECT_LT(extents.size(), 4u);
      }
      int32_t ignored = 0;
      LRDECO(lu_->ld(), r, ignored);
      lu_.reset();
    }
  }
}

}  // namespace
}  // namespace wellio
