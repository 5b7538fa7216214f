/*
 * Checks that a double stored in two 32-bit words comes back unchanged, that a single word reads
 * as integer or real by its bits, and that flag operations change only masked bits.
 */
#include "wellio/foundation/word_transfers.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

TEST(WordTransfers, DoubleTravelsLowHalfFirst) {
  int32_t words[2] = {};
  DTOWRD(1.0, words);  // 0x3FF0000000000000
  EXPECT_EQ(words[0], 0);
  EXPECT_EQ(words[1], 0x3FF00000);
  EXPECT_EQ(WRDTOD(words), 1.0);

  int32_t odd[3] = {7, 0, 0};  // a real starting at an odd word
  DTOWRD(-2.5e-300, odd + 1);
  EXPECT_EQ(WRDTOD(odd + 1), -2.5e-300);
  EXPECT_EQ(odd[0], 7);
}

TEST(WordTransfers, WordBitsAsIntegerAndReal) {
  EXPECT_EQ(WRDTOI(-5), -5);
  EXPECT_EQ(WRDTOR(0x3FC00000), 1.5f);
}

TEST(WordTransfers, FlagBits) {
  int32_t flags = 0x0F;
  BITCLR(flags, 0x03);
  EXPECT_EQ(flags, 0x0C);
  BITSET(flags, 0x100);
  EXPECT_EQ(flags, 0x10C);
  // One shared bit is enough: 0x10C has 0x100 of this mask but not 0x001.
  EXPECT_TRUE(BITTST(flags, 0x101));
  EXPECT_FALSE(BITTST(flags, 0x3));
  BITPUT(flags, 0x3, 1);
  EXPECT_EQ(flags, 0x10F);
  BITPUT(flags, 0x10F, 0);
  EXPECT_EQ(flags, 0);
}

}  // namespace
}  // namespace wellio
