// The library's pool in large pages where it is filled densely, and in
// ordinary pages (holding only what is touched) where it is not.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wellio/foundation/large_pages.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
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

// The handle table, written whole at each growth, takes large pages from
// its block's first whole large page to the end of the large page it ends
// in, wherever the block lies; every handle keeps its word.
TEST_F(PoolGrowthPages, AGrownHandleTableTakesLargePages) {
  test::start_foundation();
  int32_t* pool = library_pool();
  constexpr int64_t kLargePageWords = kLargePageBytes / sizeof(int32_t);
  std::vector<int32_t> handles;
  int32_t tables_checked = 0;
  while (pool[kOhEntries] < 4 * kLargePageWords) {
    const int32_t table = pool[kOhTable];
    int32_t handle = 0;
    int32_t status = -1;
    MMALOH(pool, 1, 0, handle, status);
    ASSERT_FALSE(is_failure(status));
    MMPIVL(pool, handle, 0, handle ^ 0x5A5A, status);
    handles.push_back(handle);
    if (pool[kOhTable] == table) continue;
    const int64_t start = pool[kOhTable];
    const int64_t end = start + 2 * int64_t{pool[kOhEntries]};
    const int64_t first_whole = (start + kLargePageWords - 1) / kLargePageWords * kLargePageWords;
    // Up to the last large page wholly inside the pool.
    const int64_t last_end = std::min<int64_t>(end + kLargePageWords - 1, pool[kSize]) /
                             kLargePageWords * kLargePageWords;
    if (last_end - first_whole < kLargePageWords) continue;
    SCOPED_TRACE(pool[kOhEntries]);
    ++tables_checked;
    EXPECT_EQ(pool_bytes_asked_for_large_pages(first_whole, last_end),
              static_cast<std::size_t>(last_end - first_whole) * sizeof(int32_t));
  }
  EXPECT_GE(tables_checked, 2);
  int32_t status = -1;
  std::size_t kept = 0;
  for (const int32_t handle : handles) kept += MMGIVL(pool, handle, 0, status) == (handle ^ 0x5A5A);
  EXPECT_EQ(kept, handles.size());
}

}  // namespace pool_growth_pages_test
}  // namespace wellio
