// Copying a record to an LU with another block size re-segments it.

#include "wellio/record_io/record_copies.h"

#include <gtest/gtest.h>

#include "testsupport/fixtures.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Bytes;

class RecordCopiesTest : public test::RecordLayerTest {};

TEST_F(RecordCopiesTest, DlisRecordOfThreeSegmentsBecomesOne) {
  const Bytes body = test::counting_bytes(300);
  dlis::DlisFile source_file({.max_visible_record_length = 128});
  source_file.label().eflr(3, body);
  test::TestLu source(test::kInputMode, folder.write("in.dlis", source_file.bytes()).string(), 128);
  source.skip_label();
  int32_t r = 0;
  int32_t status = -1;
  LR2REA(source.ld(), r, status);
  ASSERT_NE(r, 0);
  int32_t extents = 0;
  for (int32_t x = at(r, lr_words::kFirstExtent); x != 0; x = at(x, extent_words::kLink)) ++extents;
  EXPECT_EQ(extents, 3);
  int32_t out = 0;
  LR2POS(source.ld(), r, 100, out, status);

  const auto path = folder.path() / "out.dlis";
  {
    test::TestLu target(test::kDlisOutputMode, path.string(), 8192);
    LR2CPY(source.ld(), target.ld(), r, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(target.word(lu_words::kCurrentRecord), 0);
    target.finish();
  }
  dlis::DlisFile expected;
  expected.eflr(3, body);
  EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path)),
            testsupport::to_hex(expected.bytes()));
}

TEST_F(RecordCopiesTest, LisRecordOfThreePhysicalRecordsBecomesOne) {
  const Bytes body = test::counting_bytes(150);
  lis::LisFile source_file({.max_physical_record_length = 64});
  source_file.record(0, body).record(0, {1, 1});
  test::TestLu source(test::kInputMode, folder.write("in.lis", source_file.bytes()).string(), 1024,
                      lu_flags::kLis);
  int32_t r = 0;
  int32_t status = -1;
  LRREAD(source.ld(), r, status);
  ASSERT_NE(r, 0);
  const auto path = folder.path() / "out.lis";
  {
    test::TestLu target(
        test::kLisOutputMode | open_modes::kNoLisFileNumbers | open_modes::kNoLisRecordNumbers,
        path.string(), 1024);
    LRCOPY(source.ld(), target.ld(), r, status);
    EXPECT_EQ(status, 0);
    target.finish();
  }
  EXPECT_EQ(
      testsupport::to_hex(testsupport::read_file(path)),
      testsupport::to_hex(lis::physical_record(lis::kAlwaysWritten, lis::logical_record(0, body))));
}

}  // namespace
}  // namespace wellio
