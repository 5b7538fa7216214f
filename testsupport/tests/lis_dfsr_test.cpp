/*
 * Checks the parts of a LIS data format specification record and then the body made of them. Entry
 * blocks come first, closed by a terminator that dfsr_body adds itself, and the datum
 * specification blocks follow directly.
 */
#include "testsupport/lis_dfsr.h"

#include <gtest/gtest.h>

namespace testsupport::lis {
namespace {

TEST(LisDfsr, EntryBlockIsTypeSizeCodeValue) {
  // The size byte counts the value alone: one byte here, none for the terminator, whose block is
  // then three bytes long.
  EXPECT_EQ(to_hex(entry_block({kUpDownFlagEntry, LIS66, {1}})), "04 01 42 01");
  EXPECT_EQ(to_hex(entry_block({kTerminatorEntry, LIS66, {}})), "00 00 42");
}

TEST(LisDfsr, DatumSpecificationBlockIsFortyBytes) {
  Bytes block = datum_spec_block({.mnemonic = "DEPT",
                                  .service_id = "SERVIC",
                                  .service_order_number = "12345678",
                                  .units = "FT",
                                  .api_codes = 0x01020304,
                                  .file_number = 1,
                                  .size = 4,
                                  .samples = 1,
                                  .representation_code = LIS68,
                                  .process_indicators = {0x80, 0, 0, 0, 0}});
  // The text fields take 4 + 6 + 8 + 4 = 22 bytes, with the units padded by spaces, and the binary
  // ones 18, which makes 40. Three zero bytes stand between the size and the sample count.
  Bytes expected = text_bytes("DEPTSERVIC12345678FT  ");
  put_bytes(expected, from_hex("01 02 03 04 00 01 00 04 00 00 00 01 44 80 00 00 00 00"));
  EXPECT_EQ(to_hex(block), to_hex(expected));
}

TEST(LisDfsr, TerminatorKeepsTheEntryBlocksEven) {
  // 4 + 7 entry bytes: a 3-byte terminator makes 14.
  Bytes body = dfsr_body({{kUpDownFlagEntry, LIS66, {1}},
                          {kAbsentValueEntry, LIS68, from_hex("BA 83 18 00")}},
                         {{.mnemonic = "GR"}});
  ASSERT_EQ(body.size(), 14u + 40);
  EXPECT_EQ(to_hex(Bytes(body.begin(), body.begin() + 14)),
            "04 01 42 01 0C 04 44 BA 83 18 00 00 00 42");
  // The first datum specification block starts right behind the terminator, with its mnemonic.
  EXPECT_EQ(body[14], 'G');

  // 4 entry bytes: the terminator takes one zero byte to make 8.
  EXPECT_EQ(to_hex(dfsr_body({{kUpDownFlagEntry, LIS66, {255}}}, {})), "04 01 42 FF 00 01 42 00");
}

}  // namespace
}  // namespace testsupport::lis
