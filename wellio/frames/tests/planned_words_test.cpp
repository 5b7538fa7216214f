// The LIS moves' and the puts' plans compare the words they were made from
// in masked blocks of eight: a change of any word of the pairs shows, a
// change of any other word of the record does not, both ways (64-bit pairs
// and, where the processor has it, AVX2) agree, and no block reads past the
// record (each record lies alone in its own allocation).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "wellio/frames/frame_layout.h"
#include "wellio/frames/planned_words.h"

namespace wellio {
namespace {

namespace pw = planned_words;

// The pairs the plans compare, and pairs at a record's ends.
constexpr std::array<int32_t, 7> kLisBinding = {0, 3, 4, 14, 18, 20, 21};
constexpr std::array<int32_t, 3> kLisSubfield = {1, 5, 10};
constexpr std::array<int32_t, 3> kLisEntry = {0, 13, 15};
constexpr std::array<int32_t, 8> kPutBinding = {0, 2, 4, 14, 16, 18, 20, 22};
constexpr std::array<int32_t, 2> kPutSubfield = {0, 4};
constexpr std::array<int32_t, 2> kEnds = {0, 26};
constexpr std::array<int32_t, 2> kStraddling = {0, 7};

#if defined(__x86_64__)
template <std::size_t N>
[[gnu::target("avx2")]] bool wide_differ(const int32_t* words, const pw::WordBlocks<N>& blocks,
                                         const pw::SeenBlocks<N>& seen) {
  return pw::wide_blocks_differ(words, blocks, seen);
}
#endif

template <const auto& Pairs, int32_t RecordWords>
void expect_exactly_the_pairs_compared() {
  constexpr auto blocks = pw::word_blocks<pw::block_count(Pairs, RecordWords)>(Pairs, RecordWords);
  for (const int32_t start : blocks.starts) {
    ASSERT_GE(start, 0);
    ASSERT_LE(start + 8, RecordWords);
  }
  std::vector<bool> compared(RecordWords, false);
  for (const int32_t first : Pairs) compared[first] = compared[first + 1] = true;
  std::vector<int32_t> record(RecordWords);
  for (int32_t w = 0; w < RecordWords; ++w) record[w] = 0x01010101 * (w + 1);
  const auto seen = pw::blocks_of(record.data(), blocks);
  const bool wide = pw::wide_blocks();
  const auto differ = [&](bool by_blocks_of_eight) {
#if defined(__x86_64__)
    if (by_blocks_of_eight) return wide_differ(record.data(), blocks, seen);
#endif
    (void)by_blocks_of_eight;
    return pw::blocks_differ(record.data(), blocks, seen);
  };
  EXPECT_FALSE(differ(false));
  if (wide) {
    EXPECT_FALSE(differ(true));
  }
  for (int32_t w = 0; w < RecordWords; ++w) {
    for (const uint32_t flip : {0x1u, 0x80000000u, 0xFFFFFFFFu}) {
      record[w] ^= static_cast<int32_t>(flip);
      EXPECT_EQ(differ(false), compared[w]) << "word " << w << " flip " << flip;
      if (wide) {
        EXPECT_EQ(differ(true), compared[w]) << "word " << w << " flip " << flip;
      }
      record[w] ^= static_cast<int32_t>(flip);
    }
  }
  EXPECT_FALSE(differ(false));
}

TEST(PlannedWordsTest, BlocksCompareExactlyTheWordsOfThePairs) {
  expect_exactly_the_pairs_compared<kLisBinding, cv_words::kWords>();
  expect_exactly_the_pairs_compared<kLisSubfield, sf_words::kWords>();
  expect_exactly_the_pairs_compared<kLisEntry, fm_words::kWords>();
  expect_exactly_the_pairs_compared<kPutBinding, cv_words::kWords>();
  expect_exactly_the_pairs_compared<kPutSubfield, sf_words::kWords>();
  expect_exactly_the_pairs_compared<kEnds, 28>();
  expect_exactly_the_pairs_compared<kEnds, 29>();
  expect_exactly_the_pairs_compared<kStraddling, 9>();
  expect_exactly_the_pairs_compared<kStraddling, 16>();
}

}  // namespace
}  // namespace wellio
