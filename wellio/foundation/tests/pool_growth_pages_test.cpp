// The library's pool in large pages where it is filled densely, and in
// ordinary pages (holding only what is touched) where it is not.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/large_page_mappings.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace pool_growth_pages_test {

using namespace pool_layout;
namespace codes = memory_codes;
using large_page_mappings::bytes_asked_for_large_pages;
using PoolGrowthPages = pool_check::PoolTest;

std::size_t pool_bytes_asked_for_large_pages(int64_t from_word, int64_t to_word) {
  return bytes_asked_for_large_pages(
      library_pool() + from_word, static_cast<std::size_t>(to_word - from_word) * sizeof(int32_t));
}

int64_t peak_resident_bytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return int64_t{usage.ru_maxrss} * 1024;
}

// A pool whose blocks are written whole takes large pages for what it grows
// by (the start-up's words keep ordinary pages), and every word stays as
// written across the growths.
TEST_F(PoolGrowthPages, APoolFilledDenselyGrowsIntoLargePages) {
  test::start_foundation();
  int32_t* pool = library_pool();
  constexpr int32_t kBlockWords = 65535;
  std::vector<int32_t> blocks;
  while (pool[kSize] < 3 * kLibraryPoolWords) {
    int32_t block = 0;
    int32_t status = -1;
    MMALMB(pool, kBlockWords, block, status);
    ASSERT_FALSE(is_failure(status));
    std::fill(pool + block, pool + block + kBlockWords, static_cast<int32_t>(blocks.size()));
    blocks.push_back(block);
  }
  EXPECT_EQ(pool_bytes_asked_for_large_pages(0, kLibraryPoolWords), 0u);
  EXPECT_GT(pool_bytes_asked_for_large_pages(kLibraryPoolWords, pool[kSize]),
            static_cast<std::size_t>(pool[kSize] - kLibraryPoolWords) * sizeof(int32_t) / 2);
  std::size_t kept = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const auto written = static_cast<int32_t>(b);
    kept += pool[blocks[b]] == written && pool[blocks[b] + kBlockWords - 1] == written ? 1 : 0;
  }
  EXPECT_EQ(kept, blocks.size());
}

// Blocks taken and barely written (a word of each megabyte) up to the most
// the pool may grow to: the pool grows as far as before and then refuses as
// before, takes no large pages, and the process holds little more than the
// pages touched (with large pages over the whole pool it held gigabytes).
TEST_F(PoolGrowthPages, APoolFilledSparselyToItsLimitRefusesAsBeforeInBoundedMemory) {
  test::start_foundation();
  int32_t* pool = library_pool();
  const int64_t peak_before = peak_resident_bytes();
  constexpr int32_t kBlockWords = 262143;
  int32_t status = 0;
  int32_t refused_index = -7;
  for (;;) {
    int32_t block = -7;
    MMALMB(pool, kBlockWords, block, status);
    if (is_failure(status)) {
      refused_index = block;
      break;
    }
    pool[block] = 1;
  }
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(refused_index, -7);
  EXPECT_GT(pool[kSize], kLibraryPoolMostWords / 2);
  EXPECT_EQ(pool_bytes_asked_for_large_pages(0, pool[kSize]), 0u);
  EXPECT_LT(peak_resident_bytes() - peak_before, int64_t{256} << 20);
}

}  // namespace pool_growth_pages_test
}  // namespace wellio
