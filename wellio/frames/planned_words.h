#pragma once
// What the frame types' plans (LIS and DLIS moves, puts) share: the words a
// plan was made from kept as 64-bit pairs (each pair named by its first
// word) and compared with the words as they are, and the slot of a frame
// type's plan in a table of a few.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// The slot of descriptor `d`'s plan in a table of 16.
inline std::size_t plan_slot(int32_t d) { return (static_cast<uint32_t>(d) * 2654435761u) >> 28; }

}  // namespace wellio::planned_words
