#pragma once
// The record layer's whole state for tests that compare a short step with
// the general routine from the same state: the pool's words, the library's
// free descriptor lists and the signals recorded.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio::test {

// The pool's words up to the last chunk holding one that is not 0: the
// words beyond it were never used (a step that used one would show as a
// longer state). Pages the process never touched are not resident and hold
// only zeros, so only resident pages are read: a look at the whole 16 MB on
// every save made a test of many saves take many seconds.
inline std::size_t used_pool_words() {
  constexpr std::size_t kChunk = 1024;  // words: one 4 KiB page
  static const std::vector<int32_t> zeros(kChunk, 0);
  const std::size_t chunks = kLibraryPoolWords / kChunk;
  std::vector<unsigned char> resident(chunks, 1);
  const bool pages_known =
      sysconf(_SC_PAGESIZE) == static_cast<long>(kChunk * sizeof(int32_t)) &&
      mincore(library_pool(), chunks * kChunk * sizeof(int32_t), resident.data()) == 0;
  if (!pages_known) std::fill(resident.begin(), resident.end(), 1);
  std::size_t end = chunks;
  while (end > 0 &&
         ((resident[end - 1] & 1) == 0 ||
          std::memcmp(library_pool() + (end - 1) * kChunk, zeros.data(), kChunk * sizeof(int32_t)) == 0)) {
    --end;
  }
  return end * kChunk;
}

// A saved pool runs to megabytes (the units' buffers live in the pool) and a
// test saves thousands: a state's words go back here when it ends and the
// next save reuses them, so a save does not fault in fresh pages each time.
inline std::vector<std::vector<int32_t>>& spare_pool_copies() {
  static std::vector<std::vector<int32_t>> spares;
  return spares;
}

// Everything the record layer keeps of a unit read or written: the pool's words
// and the library's free descriptor lists.
struct LibraryState {
  std::vector<int32_t> pool;
  descriptor_lists::FreeLists lists;
  std::size_t signals = 0;

  LibraryState() = default;
  LibraryState(LibraryState&&) = default;
  LibraryState& operator=(LibraryState&&) = default;
  ~LibraryState() {
    if (pool.capacity() > 0) spare_pool_copies().push_back(std::move(pool));
  }

  static LibraryState save() {
    LibraryState state;
    if (!spare_pool_copies().empty()) {
      state.pool = std::move(spare_pool_copies().back());
      spare_pool_copies().pop_back();
    }
    state.pool.assign(library_pool(), library_pool() + used_pool_words());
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
