/*
 * Encodes numbers in LIS representation codes and compares the bytes, high byte first, with known
 * ones. Two small helpers give each float encoder a fresh buffer; the integer test appends four
 * codes to one buffer, so it also shows their widths: one, one, two and four bytes.
 */
#include "testsupport/lis_codes.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace testsupport::lis {
namespace {

Bytes lis68(float value) {
  Bytes out;
  put_lis68(out, value);
  return out;
}

Bytes lis49(float value) {
  Bytes out;
  put_lis49(out, value);
  return out;
}

TEST(LisCodes, Lis68ToKnownBytes) {
  struct Case {
    float value;
    const char* expected;
  };
  // 1.0 is 0.5 times 2^1: the exponent field holds 128 + 1 = 0x81 and the fraction 0.5, giving 40
  // C0 00 00. For -1.0 the exponent bits are inverted to 0x7E and the fraction is its two's
  // complement, giving BF 40 00 00.
  const Case cases[] = {
      {1.0f, "40 C0 00 00"},     {-1.0f, "BF 40 00 00"},    {153.0f, "44 4C 80 00"},
      {-153.0f, "BB B3 80 00"},  {0.0f, "00 00 00 00"},     {0.5f, "40 40 00 00"},
      {-0.5f, "BF C0 00 00"},    {1.5f, "40 E0 00 00"},     {-999.25f, "BA 83 18 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(lis68(c.value)), c.expected) << c.value;
}

TEST(LisCodes, Lis68RefusesWhatItCannotHold) {
  EXPECT_THROW(lis68(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_THROW(lis68(std::numeric_limits<float>::infinity()), std::invalid_argument);
  // A finite float, but as a fraction below 1 it needs 2^128, and the exponent field ends at
  // 2^127.
  EXPECT_THROW(lis68(3.0e38f), std::invalid_argument);
}

TEST(LisCodes, Lis49ToKnownBytes) {
  struct Case {
    float value;
    const char* expected;
  };
  // Twelve bits of signed fraction, in units of 2^-11, then four bits of exponent: 153 is 0x4C8 /
  // 2048 times 2^8. The exponent cannot go below zero, so 0.25 stays 0x200 with exponent 0.
  const Case cases[] = {
      {1.0f, "40 01"},   {-1.0f, "C0 01"}, {153.0f, "4C 88"},     {-153.0f, "B3 88"},
      {0.25f, "20 00"},  {0.0f, "00 00"},  {0.00048828125f, "00 10"},  // 2^-11
  };
  for (const Case& c : cases) EXPECT_EQ(to_hex(lis49(c.value)), c.expected) << c.value;
  // The largest exponent is 15, so values end just below 32768.
  EXPECT_THROW(lis49(1000000.0f), std::invalid_argument);
}

TEST(LisCodes, IntegersToKnownBytes) {
  Bytes out;
  put_lis56(out, -1);
  put_lis66(out, 200);
  put_lis79(out, -2);
  put_lis73(out, -2);
  EXPECT_EQ(to_hex(out), "FF C8 FF FE FF FF FF FE");
}

}  // namespace
}  // namespace testsupport::lis
