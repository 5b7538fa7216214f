#include "wellio/foundation/object_freeing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace {

using namespace pool_layout;
using pool_check::walk_pool;
using ObjectFreeingTest = pool_check::PoolTest;

constexpr int32_t kNear = 50;  // objects one after another, as a set's records
constexpr int32_t kFar = 6;    // objects after them, as value blocks made later

// The handles to free, in order, given the near and the far objects' handles.
using Order = std::function<std::vector<int32_t>(const std::vector<int32_t>& near,
                                                 const std::vector<int32_t>& far)>;

std::vector<std::pair<int32_t, int32_t>> free_list(const int32_t* pool) {
  std::vector<std::pair<int32_t, int32_t>> blocks;
  for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
    blocks.emplace_back(block, pool[block + kBlockSize]);
  }
  return blocks;
}

// The handle table's words and the header words that name handles.
std::vector<int32_t> handle_words(const int32_t* pool) {
  std::vector<int32_t> words(pool + pool[kOhTable],
                             pool + pool[kOhTable] + 2 * int64_t{pool[kOhEntries]});
  words.push_back(pool[kFreeOh]);
  words.push_back(pool[kCachedOh]);
  return words;
}

// Objects freed through ObjectFreeing, in every order a clearing or a
// damaged store can give: freed one at a time (not joined) the pool is word
// for word what MMDEOH leaves; joined, after the compaction that follows,
// the free list, the handle table and the free handles are what MMDEOH
// one at a time and the compaction leave, and the pool is whole.
TEST_F(ObjectFreeingTest, FreesAsMMDEOHWhateverTheOrder) {
  const auto clearing = [](const std::vector<int32_t>& near, const std::vector<int32_t>& far) {
    // A set's objects of an OB and four ABs each, the ABs first, a value
    // block made later between them now and then.
    std::vector<int32_t> order;
    for (std::size_t k = 0; k + 5 <= near.size(); k += 5) {
      for (std::size_t a = 1; a <= 4; ++a) order.push_back(near[k + a]);
      if (k / 5 < far.size() && k % 10 == 0) order.push_back(far[k / 5]);
      order.push_back(near[k]);
    }
    return order;
  };
  const struct {
    const char* name;
    Order order;
  } cases[] = {
      {"a clearing's order", clearing},
      {"in position order", [](auto& near, auto&) { return near; }},
      {"in reverse",
       [](auto& near, auto&) { return std::vector<int32_t>(near.rbegin(), near.rend()); }},
      {"every other",
       [](auto& near, auto&) {
         std::vector<int32_t> order;
         for (std::size_t k = 0; k < near.size(); k += 2) order.push_back(near[k]);
         return order;
       }},
      {"scrambled, with the far ones",
       [](auto& near, auto& far) {
         std::vector<int32_t> order = near;
         order.insert(order.end(), far.begin(), far.end());
         std::shuffle(order.begin(), order.end(), std::mt19937(110));
         return order;
       }},
      {"words that name no live object between",
       [clearing](auto& near, auto& far) {
         std::vector<int32_t> order = clearing(near, far);
         for (std::size_t k = 3; k < order.size(); k += 7) {
           order.insert(order.begin() + static_cast<std::ptrdiff_t>(k), k % 2 == 0 ? -1 : 0);
         }
         order.push_back(near[1]);  // freed already
         order.push_back(1 << 20);  // never handed out
         return order;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    layout(20000);
    int32_t status = 0;
    std::vector<int32_t> near(kNear);
    std::vector<int32_t> far(kFar);
    for (int32_t k = 0; k < kNear; ++k) {
      MMALOH(pool(), 2 + k % 7, 0, near[static_cast<std::size_t>(k)], status);
      ASSERT_EQ(status, 0);
    }
    for (int32_t& oh : far) {
      MMALOH(pool(), 4, 0, oh, status);
      ASSERT_EQ(status, 0);
    }
    const std::vector<int32_t> order = c.order(near, far);
    const std::vector<int32_t> made = words;

    // MMDEOH one at a time, passing over what names no live object.
    for (const int32_t oh : order) {
      if (oh < 1 || oh > handed_out_handles(pool()) ||
          (pool()[entry_index(pool()[kOhTable], 2, oh)] & kOhFree) != 0) {
        continue;
      }
      MMDEOH(pool(), oh, status);
      ASSERT_EQ(status, 0);
    }
    const std::vector<int32_t> one_at_a_time = words;
    MMPURG(pool(), status);
    ASSERT_EQ(status, 0);
    const auto purged_list = free_list(pool());
    const auto purged_handles = handle_words(pool());

    words = made;
    {
      ObjectFreeing freeing(pool(), false);
      for (const int32_t oh : order) freeing.free(oh);
    }
    EXPECT_EQ(words, one_at_a_time);

    words = made;
    {
      ObjectFreeing freeing(pool(), true);
      for (const int32_t oh : order) freeing.free(oh);
    }
    MMPURG(pool(), status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(free_list(pool()), purged_list);
    EXPECT_EQ(handle_words(pool()), purged_handles);
    EXPECT_EQ(walk_pool(pool()), "");
  }
}

}  // namespace
}  // namespace wellio
