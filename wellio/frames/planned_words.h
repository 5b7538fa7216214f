#pragma once
// What the frame types' plans (LIS and DLIS moves, puts) share: the words a
// plan was made from kept as 64-bit pairs (each pair named by its first
// word) and compared with the words as they are, the frame type and list A
// a plan was made for, and the plan of a frame type kept in a table of a
// few. The LIS moves and the puts compare their words eight at a time
// (WordBlocks): one masked 32-byte compare where the processor has AVX2.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "wellio/frames/frame_layout.h"

namespace wellio::planned_words {

inline uint64_t pair_at(const int32_t* words) {
  uint64_t pair = 0;
  std::memcpy(&pair, words, sizeof pair);
  return pair;
}

// Whether any pair differs from the one seen; every pair compared (no early
// way out).
template <std::size_t N>
bool differ(const int32_t* words, const std::array<int32_t, N>& firsts,
            const std::array<uint64_t, N>& seen) {
  uint64_t differing = 0;
  for (std::size_t k = 0; k < N; ++k) differing |= pair_at(words + firsts[k]) ^ seen[k];
  return differing != 0;
}

template <std::size_t N>
std::array<uint64_t, N> pairs_of(const int32_t* words, const std::array<int32_t, N>& firsts) {
  std::array<uint64_t, N> pairs{};
  for (std::size_t k = 0; k < N; ++k) pairs[k] = pair_at(words + firsts[k]);
  return pairs;
}

// The words of a record given as pairs (the first word of each, ascending)
// as blocks of eight words that cover them, each with a mask keeping only
// those words. A block starts at the first word not yet covered, or earlier
// where the record ends before eight more words: no block reads past the
// record's `record_words` words.
template <std::size_t N>
struct WordBlocks {
  std::array<int32_t, N> starts{};
  std::array<std::array<uint32_t, 8>, N> masks{};
};

// The masked words of a record's blocks as a plan saw them.
template <std::size_t N>
using SeenBlocks = std::array<std::array<uint32_t, 8>, N>;

template <std::size_t P>
constexpr std::size_t block_count(const std::array<int32_t, P>& pairs, int32_t record_words) {
  std::size_t count = 0;
  int32_t covered_end = -1;
  int32_t last = -1;
  for (const int32_t first : pairs) {
    if (first < last || first < 0 || first + 2 > record_words || record_words < 8) {
      throw "pairs must ascend and lie in the record";
    }
    last = first;
    if (first + 1 >= covered_end) {
      const int32_t start = first < record_words - 8 ? first : record_words - 8;
      covered_end = start + 8;
      ++count;
    }
  }
  return count;
}

template <std::size_t N, std::size_t P>
constexpr WordBlocks<N> word_blocks(const std::array<int32_t, P>& pairs, int32_t record_words) {
  WordBlocks<N> blocks{};
  std::size_t count = 0;
  int32_t covered_end = -1;
  for (const int32_t first : pairs) {
    if (first + 1 >= covered_end) {
      const int32_t start = first < record_words - 8 ? first : record_words - 8;
      blocks.starts[count++] = start;
      covered_end = start + 8;
    }
    for (int32_t word = first; word < first + 2; ++word) {
      std::size_t k = 0;
      while (word < blocks.starts[k] || word >= blocks.starts[k] + 8) ++k;
      blocks.masks[k][static_cast<std::size_t>(word - blocks.starts[k])] = ~uint32_t{0};
    }
  }
  return blocks;
}

// The blocks covering the pairs `Pairs` of a record of `RecordWords` words.
template <const auto& Pairs, int32_t RecordWords>
inline constexpr auto pair_blocks = word_blocks<block_count(Pairs, RecordWords)>(Pairs,
                                                                                 RecordWords);

template <std::size_t N>
SeenBlocks<N> blocks_of(const int32_t* words, const WordBlocks<N>& blocks) {
  SeenBlocks<N> seen{};
  for (std::size_t k = 0; k < N; ++k) {
    for (std::size_t j = 0; j < 8; ++j) {
      seen[k][j] = static_cast<uint32_t>(words[blocks.starts[k] + static_cast<int32_t>(j)]) &
                   blocks.masks[k][j];
    }
  }
  return seen;
}

// Whether any masked word differs from the one seen: eight words a step in
// 64-bit pairs.
template <std::size_t N>
bool blocks_differ(const int32_t* words, const WordBlocks<N>& blocks, const SeenBlocks<N>& seen) {
  uint64_t differing = 0;
  for (std::size_t k = 0; k < N; ++k) {
    for (std::size_t j = 0; j < 8; j += 2) {
      uint64_t mask = 0;
      uint64_t was = 0;
      std::memcpy(&mask, &blocks.masks[k][j], sizeof mask);
      std::memcpy(&was, &seen[k][j], sizeof was);
      differing |= (pair_at(words + blocks.starts[k] + static_cast<int32_t>(j)) & mask) ^ was;
    }
  }
  return differing != 0;
}

#if defined(__x86_64__)
// blocks_differ with one 32-byte compare a block; for callers built for
// AVX2.
template <std::size_t N>
[[gnu::target("avx2"), gnu::always_inline]] inline bool wide_blocks_differ(
    const int32_t* words, const WordBlocks<N>& blocks, const SeenBlocks<N>& seen) {
  __m256i differing = _mm256_setzero_si256();
  for (std::size_t k = 0; k < N; ++k) {
    const __m256i now =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(words + blocks.starts[k]));
    const __m256i mask =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(blocks.masks[k].data()));
    const __m256i was = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(seen[k].data()));
    differing = _mm256_or_si256(differing, _mm256_xor_si256(_mm256_and_si256(now, mask), was));
  }
  return _mm256_testz_si256(differing, differing) == 0;
}
#endif

// Whether the processor compares blocks 32 bytes at a time.
inline bool wide_blocks() {
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
#else
  return false;
#endif
}

// The frame type a plan was made for, with its list A's head and count as
// they were then.
struct ListA {
  int32_t descriptor = 0;
  int32_t head = 0;
  int32_t count = 0;

  static ListA of(int32_t d) {
    return {d, frame_word(d, fd_words::kTransferListA),
            frame_word(d, fd_words::kTransferListACount)};
  }
  // Whether `d` is that frame type, its list A's head and count unchanged.
  bool holds_for(int32_t d) const {
    return d == descriptor && frame_word(d, fd_words::kTransferListA) == head &&
           frame_word(d, fd_words::kTransferListACount) == count;
  }
};

// The slot of descriptor `d`'s plan in a table of 16.
inline std::size_t plan_slot(int32_t d) { return (static_cast<uint32_t>(d) * 2654435761u) >> 28; }

// `d`'s plan in `plans`, made again (`make(d, rules...)`) unless it holds
// for the words as they are now (`holds_for(d, rules...)`).
template <typename Plan, typename... Rules>
[[gnu::always_inline]] inline const Plan& current_plan(std::array<Plan, 16>& plans, int32_t d,
                                                       Rules... rules) {
  Plan& plan = plans[plan_slot(d)];
  if (!plan.holds_for(d, rules...)) plan.make(d, rules...);
  return plan;
}

}  // namespace wellio::planned_words
