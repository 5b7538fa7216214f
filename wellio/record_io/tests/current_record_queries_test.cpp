// The size query and the segment facts of the current record.

#include "wellio/record_io/current_record_queries.h"

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_layer_setup.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
using testsupport::Bytes;

class CurrentRecordQueriesTest : public test::RecordLayerTest {
 protected:
  // A DLIS LU whose current record is the first record of the file.
  int32_t current(const Bytes& visible_record) {
    dlis::DlisFile file;
    file.label().block(visible_record);
    // The new unit is built before the old one in lu_ is destroyed, so for a moment two exist when
    // a test calls current() again.
    lu_ = std::make_unique<test::TestLu>(test::kInputMode,
                                         folder.write("in.dlis", file.bytes()).string(), 8192);
    lu_->skip_label();
    int32_t r = 0;
    int32_t status = -1;
    LR2REA(lu_->ld(), r, status);
    EXPECT_EQ(status, 0);
    test::make_current(lu_->ld(), r);
    // Messages from opening and reading go, so that tests count only those of their own queries.
    test::signalled.clear();
    return r;
  }

  std::unique_ptr<test::TestLu> lu_;
};

TEST_F(CurrentRecordQueriesTest, SizesByCode) {
  struct Case {
    int32_t code;
    Bytes bytes;
    int32_t size;
    // Bytes of length field the query reads past; the cursor is expected at 1 + moved afterwards.
    int32_t moved;
    int32_t status;
  };
  // For code 20 the top bits choose the length field: 80 C8 is two bytes with value 200, C0 00 01
  // 00 four bytes with value 256, and 2A one byte with value 42. Code 18 takes its size from the
  // top bits too but leaves the cursor in place. Size -1 does not always mean a failure: code 44
  // gives it with status 0.
  const std::vector<Case> cases = {
      {2, {1}, 4, 0, 0},
      {7, {1}, 8, 0, 0},
      {19, {5}, 5, 1, 0},
      {83, {3}, 3, 1, 0},
      {20, {0x80, 0xC8}, 200, 2, 0},
      {20, {0xC0, 0x00, 0x01, 0x00}, 256, 4, 0},
      {20, {0x2A}, 42, 1, 0},
      {18, {0x7F}, 1, 0, 0},
      {18, {0x81}, 2, 0, 0},
      {22, {0xC1}, 4, 0, 0},
      {23, {1}, -1, 0, codes::kCompoundRepCode},
      {44, {1}, -1, 0, 0},
      {200, {1}, 1, 0, 0},
      {0, {1}, -1, 0, codes::kIllegalRepCode},
      {87, {1}, -1, 0, codes::kIllegalRepCode},
      {256, {1}, -1, 0, codes::kIllegalRepCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Bytes body = c.bytes;
    body.resize(8, 0);
    // A fresh record for each case, as the query may move the cursor.
    const int32_t r = current(dlis::visible_record({dlis::segment(0, 0, body)}));
    int32_t status = -1;
    EXPECT_EQ(IGLSD(lu_->lu(), c.code, status), c.size);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(at(r, lr_words::kCursorPosition), 1 + c.moved);
    // Only an illegal code is reported.
    EXPECT_EQ(test::signalled.size(), c.status == codes::kIllegalRepCode ? 1u : 0u);
  }
}

TEST_F(CurrentRecordQueriesTest, SegmentFacts) {
  current(dlis::visible_record({dlis::segment(
      dlis::kExplicitlyFormatted, 3, test::counting_bytes(9), {.trailing_length = true})}));
  int32_t type = -1, length = -1, trailing = -1, data = -1, pad = -1, packet = -1, checksum = -1;
  int32_t flags[8] = {};
  int32_t status = -1;
  GTLRSI(lu_->lu(), type, length, trailing, data, pad, packet, checksum, flags, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(type, 3);
  // 4 header bytes, 9 data bytes, 1 pad byte and the 2 bytes of the trailing length make 16.
  EXPECT_EQ(length, 16);
  EXPECT_EQ(trailing, 16);
  EXPECT_EQ(data, 9);
  EXPECT_EQ(pad, 1);
  EXPECT_EQ(packet, 0);
  EXPECT_EQ(checksum, 0);
  EXPECT_EQ(std::vector<int32_t>(flags, flags + 8), (std::vector<int32_t>{1, 0, 0, 0, 0, 1, 1, 0}));
}

TEST_F(CurrentRecordQueriesTest, LisLusAreRefused) {
  current(dlis::visible_record({dlis::segment(0, 0, {1})}));
  // Changes only the table row after a DLIS record was read, so the refusals follow from the
  // format kept there, not from the file.
  lu_row(lu_->lu())->format = 1;
  int32_t status = -1;
  EXPECT_EQ(IGLSD(lu_->lu(), 2, status), -1);
  EXPECT_EQ(status, codes::kOnlyOnFormat);
  EXPECT_EQ(SIGLSD(lu_->ld(), lu_->word(lu_words::kCurrentRecord), 2, status), -1);
  int32_t v = 0;
  int32_t flags[8] = {};
  GTLRSI(lu_->lu(), v, v, v, v, v, v, v, flags, status);
  EXPECT_EQ(status, codes::kOnlyOnFormat);
  const auto refusals = test::signals_with(codes::kOnlyOnFormat);
  ASSERT_EQ(refusals.size(), 3u);
  EXPECT_EQ(refusals[0].args, (std::vector<std::string>{"IGLSD", "DLIS"}));
  EXPECT_EQ(refusals[1].routine, "SIGLSD");
  EXPECT_EQ(refusals[2].routine, "GTLRSI");
}

TEST_F(CurrentRecordQueriesTest, NoCurrentRecord) {
  current(dlis::visible_record({dlis::segment(0, 0, {1})}));
  // The unit stays open without a current record, which must be told apart from the unknown LU
  // number 40 below.
  lu_->word(lu_words::kCurrentRecord) = 0;
  int32_t status = -1;
  EXPECT_EQ(IGLSD(lu_->lu(), 2, status), -1);
  EXPECT_EQ(status, codes::kRecordNotOpen);
  EXPECT_EQ(IGLSD(40, 2, status), -1);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
}

}  // namespace
}  // namespace wellio
