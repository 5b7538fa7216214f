/*
 * Checks that seeded sources repeat their numbers, that bounded draws stay in range and reach all
 * values, and that overrides of the current source nest and are undone in turn.
 */
#include "platform/random/random_source.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

std::vector<uint64_t> draws(platform::RandomSource& source, int count) {
  std::vector<uint64_t> values;
  for (int i = 0; i < count; ++i) values.push_back(source.next());
  return values;
}

TEST(SeededRandom, TheSameSeedRepeatsTheSameNumbers) {
  platform::SeededRandom first(42), second(42), other(43);
  std::vector<uint64_t> a = draws(first, 50);
  EXPECT_EQ(a, draws(second, 50));
  EXPECT_NE(a, draws(other, 50));
}

TEST(SeededRandom, IsTheStandardsMersenneTwister) {
  // The C++ standard fixes the 10000th draw of this engine with its default
  // seed 5489, so sequences made with a fixed seed stay the same everywhere.
  platform::SeededRandom source(5489);
  uint64_t value = 0;
  for (int i = 0; i < 10000; ++i) value = source.next();
  EXPECT_EQ(value, 9981545732273789042u);
}

TEST(RandomSource, BelowStaysInRangeAndReachesEveryValue) {
  platform::SeededRandom source(7);
  // With 1, 128 and 16384, which divide 2^64 evenly, below() throws no draw away; with 3 it throws
  // away the draw 0.
  for (uint64_t bound : {uint64_t{1}, uint64_t{3}, uint64_t{128}, uint64_t{16384}}) {
    std::set<uint64_t> seen;
    // For 16384 values this allows about twelve draws each, and the fixed seed gives the same
    // outcome on every run.
    for (int i = 0; i < 200000 && seen.size() < bound; ++i) {
      uint64_t value = source.below(bound);
      ASSERT_LT(value, bound);
      seen.insert(value);
    }
    EXPECT_EQ(seen.size(), bound) << bound;
  }
  EXPECT_EQ(source.below(0), 0u);
  // For the largest bound the threshold is 1, so only a draw of 0 is repeated.
  EXPECT_LT(source.below(UINT64_MAX), UINT64_MAX);
}

TEST(SystemRandom, EachSourceDrawsOtherNumbers) {
  platform::SystemRandom first, second;
  EXPECT_NE(draws(first, 4), draws(second, 4));
}

TEST(CurrentRandom, IsTheSystemSourceUnlessOverridden) {
  platform::RandomSource& system_source = platform::current_random();
  EXPECT_NE(dynamic_cast<platform::SystemRandom*>(&system_source), nullptr);

  // `expected` shares the seed 2 with inner_source, so equal draws show that the inner source
  // answered.
  platform::SeededRandom outer_source(1), inner_source(2), expected(2);
  {
    platform::ScopedRandomOverride outer(outer_source);
    EXPECT_EQ(&platform::current_random(), &outer_source);
    {
      platform::ScopedRandomOverride inner(inner_source);
      EXPECT_EQ(platform::current_random().next(), expected.next());
    }
    // Ending the inner override brings back the outer one, not the system source.
    EXPECT_EQ(&platform::current_random(), &outer_source);
  }
  EXPECT_EQ(&platform::current_random(), &system_source);
}

}  // namespace
