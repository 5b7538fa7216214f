// Texts at a byte offset of the current physical record, pool-block
// transfers, the data capacity of an output segment and the skip to the end
// of a tape.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/fixtures.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/segments.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Bytes;

class RecordBuffersTest : public test::RecordLayerTest {};

TEST_F(RecordBuffersTest, TextAtAnOffsetOfTheRecord) {
  Bytes body = testsupport::text_bytes("HEADER");
  body.push_back(0);
  body.push_back(0);
  lis::LisFile file;
  file.record(lis::kFileHeaderType, body);
  test::TestLu lu(test::kInputMode, folder.write("in.lis", file.bytes()).string(), 1024,
                  lu_flags::kLis);
  int32_t r = 0;
  int32_t status = -1;
  LRREAD(lu.ld(), r, status);
  ASSERT_NE(r, 0);
  char text[10];
  int32_t count = -1;
  // The record's data start at byte 6 of the physical record.
  PRGCBL(lu.ld(), r, 6, 8, count, FixedText(text), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(std::string(text, 10), "HEADER    ");
  char short_text[3];
  PRGCBL(lu.ld(), r, 6, 6, count, FixedText(short_text), status);
  EXPECT_EQ(std::string(short_text, 3), "HEA");
  EXPECT_EQ(status, codes::kStringTruncated);
  PRGCBL(lu.ld(), r, 6, 0, count, FixedText(text), status);
  EXPECT_EQ(std::string(text, 10), std::string(10, ' '));
  EXPECT_EQ(count, 0);
}

TEST_F(RecordBuffersTest, PoolBlocksInAndOut) {
  const auto path = folder.path() / "out.lis";
  {
    test::TestLu lu(
        test::kLisOutputMode | open_modes::kNoLisFileNumbers | open_modes::kNoLisRecordNumbers,
        path.string(), 64);
    int32_t handle = 0;
    int32_t status = -1;
    MMALOH(library_pool(), 20, 0, handle, status);
    int32_t words = 0;
    const int32_t index = MMGMMP(library_pool(), handle, 0, words, status);
    for (int32_t k = 0; k < 20; ++k) library_pool()[index + k] = 0x01020304 + k;
    int32_t r = 0;
    LRCREA(lu.ld(), 0, r, status);
    // 80 bytes of the block, then zeros: the record runs over two physical records.
    LRPBUF(lu.ld(), r, 90, handle, status);
    EXPECT_EQ(status, 0);
    LRWRIT(lu.ld(), r, status);
    EXPECT_EQ(lu.finish(), 0);
  }
  test::TestLu in(test::kInputMode, path.string(), 64, lu_flags::kLis);
  int32_t r = 0;
  int32_t status = -1;
  LRREAD(in.ld(), r, status);
  ASSERT_NE(r, 0);
  int32_t handle = 0;
  int32_t count = 0;
  LRGBUF(in.ld(), r, 90, count, handle, status);
  EXPECT_EQ(count, 90);
  int32_t words = 0;
  const int32_t index = MMGMMP(library_pool(), handle, 0, words, status);
  EXPECT_EQ(words, 23);
  for (int32_t k = 0; k < 20; ++k) EXPECT_EQ(library_pool()[index + k], 0x01020304 + k);
  EXPECT_EQ(library_pool()[index + 21] & 0xFFFF, 0);
}

TEST_F(RecordBuffersTest, CapacityOfAnOutputSegment) {
  test::TestLu lu(test::kDlisOutputMode, (folder.path() / "out.dlis").string(), 64);
  int32_t r = 0;
  int32_t status = -1;
  LR2CRE(lu.ld(), 0, 0, 0, r, status);
  EXPECT_EQ(LXMAXS(at(r, lr_words::kFirstExtent), status), 56);
  EXPECT_EQ(status, 0);
  LR2WRT(lu.ld(), r, status);
}

TEST_F(RecordBuffersTest, SkipToTheEndOfATape) {
  lis::LisFile file;
  file.record(0, {1, 2}).mark().record(0, {3, 4}).mark();
  test::TestLu lu(test::kInputMode,
                  folder.write("in.tif", testsupport::tif(file.blocks())).string(), 1024,
                  lu_flags::kLis);
  int32_t status = -1;
  PRSEOT(lu.ld(), status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(lu.word(lu_words::kFlags) & lu_flags::kAtEndOfUnit, 0);
  EXPECT_EQ(lu.word(lu_record_words::kReadAheadHead), 0);
  // At the end already: nothing more is read.
  PRSEOT(lu.ld(), status);
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace wellio
