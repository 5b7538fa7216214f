/*
 * Checks the byte-vector helpers the other tests build their expected data with: numbers in both
 * byte orders, fixed-width text fields, and hex text in both directions. Each test appends to one
 * vector and compares the whole.
 */
#include "testsupport/bytes.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testsupport {
namespace {

TEST(Bytes, AppendsNumbersInBothByteOrders) {
  Bytes out;
  put_u8(out, 0xAB);
  put_be16(out, 0x1234);
  put_be32(out, 0x01020304);
  put_le16(out, 0x1234);
  put_le32(out, 0x01020304);
  EXPECT_EQ(out, (Bytes{0xAB, 0x12, 0x34, 0x01, 0x02, 0x03, 0x04, 0x34, 0x12, 0x04, 0x03, 0x02,
                        0x01}));
}

TEST(Bytes, WritesFixedFields) {
  Bytes out;
  put_field(out, "AB", 4);
  put_right_number(out, 42, 5);
  put_text(out, "x");
  // Text is filled with blanks on the right, numbers on the left: two blanks after AB and three
  // before 42 make the five in the middle.
  EXPECT_EQ(out, text_bytes("AB     42x"));
  EXPECT_THROW(put_field(out, "ABCDE", 4), std::invalid_argument);
  EXPECT_THROW(put_right_number(out, 123456, 5), std::invalid_argument);
}

TEST(Bytes, ReadsAndWritesHex) {
  EXPECT_EQ(from_hex("40 c0 00 00"), (Bytes{0x40, 0xC0, 0x00, 0x00}));
  EXPECT_EQ(from_hex("40C0\n0000"), (Bytes{0x40, 0xC0, 0x00, 0x00}));
  EXPECT_EQ(to_hex(Bytes{0x40, 0xC0, 0x0F}), "40 C0 0F");
  EXPECT_EQ(to_hex(Bytes{}), "");
  EXPECT_THROW(from_hex("4G"), std::invalid_argument);
  // Digits must come in pairs, so the lone C is refused.
  EXPECT_THROW(from_hex("40 C"), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport
