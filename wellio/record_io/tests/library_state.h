#pragma once
// The record layer's whole state for tests that compare a short step with
// the general routine from the same state: the pool's words, the library's
// free descriptor lists and the signals recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio::test {

// The pool's words up to the last chunk holding one that is not 0: the
// words beyond it were never used (a step that used one would show as a
// longer state).
inline std::size_t used_pool_words() {
  constexpr std::size_t kChunk = 1024;
  static const std::vector<int32_t> zeros(kChunk, 0);
  std::size_t end = kLibraryPoolWords / kChunk * kChunk;
  while (end > 0 &&
         std::memcmp(library_pool() + end - kChunk, zeros.data(), kChunk * sizeof(int32_t)) == 0) {
    end -= kChunk;
  }
  return end;
}

// Everything the record layer keeps of a unit read or written: the pool's words
// and the library's free descriptor lists.
struct LibraryState {
  std::vector<int32_t> pool;
  descriptor_lists::FreeLists lists;
  std::size_t signals = 0;

  static LibraryState save() {
    LibraryState state;
    state.pool.resize(used_pool_words());
    std::memcpy(state.pool.data(), library_pool(), state.pool.size() * sizeof(int32_t));
    state.lists = descriptor_lists::free_lists;
    state.signals = signalled.size();
    return state;
  }
  void restore() const {
    std::memcpy(library_pool(), pool.data(), pool.size() * sizeof(int32_t));
    descriptor_lists::free_lists = lists;
    signalled.resize(signals);
  }
  // The first pool word that differs, or -1.
  int64_t first_difference(const LibraryState& other) const {
    if (pool.size() != other.pool.size())
      return static_cast<int64_t>(std::min(pool.size(), other.pool.size()));
    if (std::memcmp(pool.data(), other.pool.data(), pool.size() * sizeof(int32_t)) == 0) return -1;
    for (std::size_t w = 0; w < pool.size(); ++w) {
      if (pool[w] != other.pool[w]) return static_cast<int64_t>(w);
    }
    return -1;
  }
  void expect_same(const LibraryState& other, const char* what) const {
    EXPECT_EQ(first_difference(other), -1) << what;
    EXPECT_EQ(lists.extents, other.lists.extents) << what;
    EXPECT_EQ(lists.records, other.lists.records) << what;
    EXPECT_EQ(lists.extents_made, other.lists.extents_made) << what;
    EXPECT_EQ(lists.records_made, other.lists.records_made) << what;
    EXPECT_EQ(signals, other.signals) << what;
  }
};

}  // namespace wellio::test
