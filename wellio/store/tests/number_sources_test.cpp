// The number sources: in order, and at random from a fixed seed.

#include "wellio/store/number_sources.h"

#include <gtest/gtest.h>

#include "platform/random/random_source.h"

namespace wellio {
namespace {

// Checks the number sources in order, where the small range runs from 1 to 127 and the large one
// starts at 100 and ends at 16383, and at random, where a fixed seed makes the draws repeatable.
TEST(NumberSources, InOrderEachRangeCountsToItsEndAndStartsAgain) {
  IDMODE(0);
  EXPECT_EQ(IDNEXT(0), 100);
  for (int32_t expected = 1; expected <= 127; ++expected) EXPECT_EQ(IDNEXT(1), expected);
  EXPECT_EQ(IDNEXT(1), 1);
  EXPECT_EQ(NXTORN(0), 101);
  // 100 and 101 are used up, so this loop takes 102 to 16382 and leaves 16383 for the next call.
  for (int32_t k = 102; k < 16383; ++k) IDNEXT(0);
  EXPECT_EQ(IDNEXT(0), 16383);
  EXPECT_EQ(IDNEXT(0), 1);
}

TEST(NumberSources, AtRandomNeverZeroNorTheLastOneAgain) {
  platform::SeededRandom seeded(20240611);
  platform::ScopedRandomOverride fixed(seeded);
  IDMODE(1);
  int32_t last = 0;
  for (int32_t k = 0; k < 20000; ++k) {
    // Every third draw uses the large range, so the ban on repeats is checked across both ranges.
    const int32_t small = k % 3 == 0 ? 0 : 1;
    const int32_t n = IDNEXT(small);
    EXPECT_GT(n, 0);
    EXPECT_LT(n, small != 0 ? 128 : 16384);
    EXPECT_NE(n, last) << k;
    last = n;
  }
}

TEST(NumberSources, TheSameSeedDrawsTheSameNumbers) {
  IDMODE(1);
  std::vector<int32_t> first;
  std::vector<int32_t> second;
  for (std::vector<int32_t>* run : {&first, &second}) {
    platform::SeededRandom seeded(7);
    platform::ScopedRandomOverride fixed(seeded);
    for (int32_t k = 0; k < 50; ++k) run->push_back(NXTORN(k % 2));
  }
  EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace wellio
