#include "wellio/foundation/memory_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;
using pool_check::message_line;
using pool_check::report_line;
using pool_check::kSmallFirstBlock;
using pool_check::RawBlock;
using pool_check::walk_pool;

using MemoryPool = pool_check::PoolTest;

TEST_F(MemoryPool, LaysOutTheLibrarysPool) {
  int32_t* pool = library_pool();
  int32_t status = -1;
  MMINI(pool, kLibraryPoolWords, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(pool[kSize], 4096000);
  EXPECT_EQ(pool[kOhEntries], 10240);
  EXPECT_EQ(pool[kSiEntries], 16384);
  EXPECT_EQ(pool[kBuckets], 2038);
  EXPECT_EQ(pool[kHashTable], 23);
  EXPECT_EQ(pool[kChunkHeads], 2061);
  EXPECT_EQ(pool[kLongHeads], 2112);
  EXPECT_EQ(pool[kGroupEntries], 50);
  EXPECT_EQ(pool[kSiTable], 2163);
  EXPECT_EQ(pool[kOhTable], 51315);
  EXPECT_EQ(pool[kFreeHead], 71796);
  EXPECT_EQ(pool[kFreeOh], 1);
  EXPECT_EQ(pool[kFreeSi], 1);
  // 4,096,000 - 71,796 = 4,024,204 words remain; the block takes whole 3-word
  // units of them.
  EXPECT_EQ(pool[71796 + kBlockSize], 4024203);
  EXPECT_EQ(pool[kFreeAtStart], 4024203);
  EXPECT_EQ(walk_pool(pool), "");

  int32_t count = -1, total = -1, largest = -1;
  LMMSTS(count, total, largest, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(total, 4024203);
  EXPECT_EQ(largest, 4024203);
}

TEST_F(MemoryPool, APoolTooSmallForItsLayoutIsRefused) {
  ERSTOP(0);
  // 2,484 words of header and tables and one free block of 3 words: the
  // minimum is 2,487 words. 2,382 is one word above 2 x 64 handles + 2,038
  // buckets + 3 x 64 items + 23, which would leave the group tables, both
  // handle tables and the free block beyond the pool's end.
  std::string expected;
  for (int32_t size : {2382, 2486}) {
    std::vector<int32_t> refused(static_cast<std::size_t>(size), 0);
    int32_t status = 0;
    MMINI(refused.data(), size, status);
    EXPECT_EQ(status, codes::kPoolTooSmall) << size;
    EXPECT_EQ(refused[kFreeHead], 0);
    expected += report_line(codes::kPoolTooSmall, "MMINI", texts::kPoolTooSmall, {size});
  }
  EXPECT_EQ(console.text(), expected);

  layout(2487);
  EXPECT_EQ(words[kFreeHead], kSmallFirstBlock);
  EXPECT_EQ(words[kSmallFirstBlock + kBlockSize], 3);
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(MemoryPool, ARemainderThatIsNoBlockStaysUnused) {
  // 2,484 + 3 x 4 + 2 words: the free block is 12 words and the last two
  // words are never handed out, so taking the pool block by block never
  // writes a header beyond its end.
  layout(kSmallFirstBlock + 14);
  std::vector<int32_t>& pool = words;
  EXPECT_EQ(pool[kSmallFirstBlock + kBlockSize], 12);
  int32_t status = 0;
  int32_t index = 0;
  for (int32_t k = 0; k < 4; ++k) {
    MMALMB(pool.data(), 1, index, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(index, kSmallFirstBlock + 3 * k);
  }
  EXPECT_EQ(pool[kFreeHead], 0);
}

TEST_F(MemoryPool, BlocksComeInThreeWordUnits) {
  layout(3000);
  std::vector<int32_t>& pool = words;
  struct Case {
    int32_t request;
    int32_t taken;
  };
  const Case cases[] = {{1, 3}, {2, 3}, {3, 3}, {4, 6}, {7, 9}};
  std::vector<pool_check::RawBlock> raw;
  for (const Case& c : cases) {
    int32_t head = pool[kFreeHead];
    int32_t index = 0;
    int32_t status = -1;
    MMALMB(pool.data(), c.request, index, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(index, head);
    EXPECT_EQ(pool[kFreeHead], head + c.taken) << c.request;
    EXPECT_EQ(pool[kSplitRest], head + c.taken);
    raw.push_back({index, c.request});
  }
  EXPECT_EQ(walk_pool(pool.data(), raw), "");
}

TEST_F(MemoryPool, AFailingAllocationCompactsAndThenSucceeds) {
  layout(kSmallFirstBlock + 30);
  std::vector<int32_t>& pool = words;
  int32_t status = 0;
  int32_t a = 0, b = 0, rest = 0;
  MMALMB(pool.data(), 3, a, status);
  MMALMB(pool.data(), 3, b, status);
  MMALMB(pool.data(), 24, rest, status);
  ASSERT_EQ(pool[kFreeHead], 0);
  MMRLSB(pool.data(), a, 3);
  MMRLSB(pool.data(), b, 3);
  EXPECT_EQ(pool[kFreeHead], b);  // pushed at the head, not merged
  EXPECT_EQ(pool[b + kBlockNext], a);

  int32_t index = 0;
  MMALMB(pool.data(), 6, index, status);
  EXPECT_EQ(status, codes::kPurgedForRoom);
  EXPECT_EQ(console.text(), message_line(codes::kPurgedForRoom, "MMALMB"));
  EXPECT_EQ(index, a);
  EXPECT_EQ(pool[kFreeHead], 0);
  EXPECT_EQ(walk_pool(pool.data(), {{index, 6}, {rest, 24}}), "");
}

TEST_F(MemoryPool, AnAllocationThatCannotFitFailsAfterTheCompaction) {
  layout(kSmallFirstBlock + 30);
  std::vector<int32_t>& pool = words;
  int32_t status = 0;
  int32_t index = -7;
  MMALMB(pool.data(), 31, index, status);
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(index, -7);
  EXPECT_EQ(walk_pool(pool.data()), "");

  MMALMB(pool.data(), 0, index, status);
  EXPECT_EQ(status, codes::kBadSize);
  EXPECT_EQ(index, -7);
  EXPECT_EQ(console.text(),
            message_line(codes::kPurgedForRoom, "MMALMB") +
                report_line(codes::kInsufficientMemory, "MMALMB", texts::kNoBlockOfSize, {31}) +
                report_line(codes::kBadSize, "MMALMB", texts::kBadObjectSize, {0}));
}

// The start-up's pool grows when nothing fits even after the compaction:
// words are added at its end, the blocks and tables before them stay where
// they are, and the pool still tiles.
TEST_F(MemoryPool, TheStartUpsPoolGrowsWhenNothingFits) {
  test::start_foundation();
  int32_t* pool = library_pool();
  const int32_t handle_table = pool[kOhTable];
  int32_t status = -1;
  int32_t object = 0;
  MMALOH(pool, 4, 0, object, status);
  ASSERT_EQ(status, 0);
  MMPIVL(pool, object, 3, 13, status);
  int32_t first = 0;
  MMALMB(pool, 3000000, first, status);
  ASSERT_EQ(status, 0);
  pool[first] = 11;
  int32_t second = 0;
  MMALMB(pool, 3000000, second, status);
  EXPECT_EQ(status, codes::kPurgedForRoom);
  EXPECT_EQ(console.text(), message_line(codes::kPurgedForRoom, "MMALMB"));
  EXPECT_GE(second, kLibraryPoolWords - 3);
  EXPECT_GE(pool[kSize], int64_t{second} + 3000000);
  pool[second + 2999999] = 12;
  // Nothing moved: the pool, its words and its tables are where they were.
  EXPECT_EQ(library_pool(), pool);
  EXPECT_EQ(pool[first], 11);
  EXPECT_EQ(pool[kOhTable], handle_table);
  EXPECT_EQ(MMGIVL(pool, object, 3, status), 13);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(walk_pool(pool, {{first, 3000000}, {second, 3000000}}), "");
}

// Running out is still signalled: a request past the most the pool may
// grow to is refused after the compaction as before, and a pool that MMINI
// lays out (a test's small pool, the library's laid out again) keeps its
// size.
TEST_F(MemoryPool, APoolThatCannotGrowFarEnoughRefusesAsBefore) {
  test::start_foundation();
  int32_t* pool = library_pool();
  int32_t status = -1;
  int32_t index = -7;
  MMALMB(pool, kLibraryPoolMostWords, index, status);
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(index, -7);

  std::fill(pool, pool + kHeaderWords, 0);
  MMINI(pool, kLibraryPoolWords, status);
  ASSERT_EQ(status, 0);
  MMALMB(pool, 3000000, index, status);
  ASSERT_EQ(status, 0);
  MMALMB(pool, 3000000, index, status);
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(pool[kSize], kLibraryPoolWords);
  EXPECT_EQ(console.text(),
            message_line(codes::kPurgedForRoom, "MMALMB") +
                report_line(codes::kInsufficientMemory, "MMALMB", texts::kNoBlockOfSize,
                            {kLibraryPoolMostWords}) +
                message_line(codes::kPurgedForRoom, "MMALMB") +
                report_line(codes::kInsufficientMemory, "MMALMB", texts::kNoBlockOfSize,
                            {3000000}));
}

TEST_F(MemoryPool, CompactionOrdersAndMergesTheFreeList) {
  layout(kSmallFirstBlock + 60);
  std::vector<int32_t>& pool = words;
  int32_t status = 0;
  std::vector<int32_t> blocks(5);
  for (int32_t& block : blocks) MMALMB(pool.data(), 12, block, status);
  ASSERT_EQ(pool[kFreeHead], 0);
  // Free 3, 0, 1 (in that order): the list is 1, 0, 3 from the head.
  MMRLSB(pool.data(), blocks[3], 12);
  MMRLSB(pool.data(), blocks[0], 12);
  MMRLSB(pool.data(), blocks[1], 12);
  MMPURG(pool.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool[kFreeHead], blocks[0]);
  EXPECT_EQ(pool[blocks[0] + kBlockSize], 24);
  EXPECT_EQ(pool[blocks[0] + kBlockNext], blocks[3]);
  EXPECT_EQ(pool[blocks[3] + kBlockSize], 12);
  EXPECT_EQ(pool[blocks[3] + kBlockPrevious], blocks[0]);
  EXPECT_EQ(pool[blocks[3] + kBlockNext], 0);
  EXPECT_EQ(walk_pool(pool.data(), {{blocks[2], 12}, {blocks[4], 12}}), "");
}

// A block given back with an extent over its neighbours' is one free block
// with them after compaction: no word is handed out twice.
TEST_F(MemoryPool, CompactionMakesOverlappingBlocksTheirUnion) {
  layout(kSmallFirstBlock + 60);
  std::vector<int32_t>& pool = words;
  int32_t status = 0;
  std::vector<int32_t> blocks(5);
  for (int32_t& block : blocks) MMALMB(pool.data(), 12, block, status);
  MMRLSB(pool.data(), blocks[4], 12);
  MMRLSB(pool.data(), blocks[3], 12);
  MMRLSB(pool.data(), blocks[1], 24);  // over blocks[2]
  MMRLSB(pool.data(), blocks[2], 24);  // over blocks[3]
  MMPURG(pool.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool[kFreeHead], blocks[1]);
  EXPECT_EQ(pool[blocks[1] + kBlockSize], 48);
  EXPECT_EQ(pool[blocks[1] + kBlockPrevious], 0);
  EXPECT_EQ(pool[blocks[1] + kBlockNext], 0);
  EXPECT_EQ(walk_pool(pool.data(), {{blocks[0], 12}}), "");
}

// A pool cleared after a large file holds more free blocks than a large
// page of their positions: given back in a scrambled order, they come out
// in position order with neighbours merged, as a few do.
TEST_F(MemoryPool, CompactionOrdersAndMergesAListOfManyBlocks) {
  constexpr int32_t kBlocks = 900000;  // every third kept: 600,000 free, 2.4 MB of positions
  layout(3 * kBlocks + 100000);  // the tables of a pool this size and a free rest after the blocks
  int32_t* pool = words.data();
  int32_t status = 0;
  std::vector<int32_t> blocks(kBlocks);
  for (int32_t& block : blocks) {
    MMALMB(pool, 3, block, status);
    ASSERT_EQ(status, 0);
  }
  std::vector<int32_t> given_back;
  std::vector<RawBlock> kept;
  for (int32_t k = 0; k < kBlocks; ++k) {
    if (k % 3 == 2) {
      kept.push_back({blocks[k], 3});
    } else {
      given_back.push_back(blocks[k]);
    }
  }
  std::shuffle(given_back.begin(), given_back.end(), std::mt19937(110));
  for (const int32_t block : given_back) MMRLSB(pool, block, 3);

  MMPURG(pool, status);
  EXPECT_EQ(status, 0);
  // Blocks k and k + 1 of every three are one free block of 6 words; the
  // pool's rest, after the last block kept, is the list's last.
  std::vector<int32_t> expected;
  for (int32_t k = 0; k < kBlocks; k += 3) expected.push_back(blocks[k]);
  std::vector<int32_t> found;
  for (int32_t block = pool[kFreeHead]; block != 0 && found.size() <= expected.size();
       block = pool[block + kBlockNext]) {
    if (pool[block + kBlockSize] == 6) found.push_back(block);
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(walk_pool(pool, kept), "");
}

// Free blocks lying densely (neighbours, or a few words apart, as a
// cleared file's records) and thinly (far apart over the pool) come out in
// position order, neighbours merged, every word free before free after and
// nothing else; blocks given back over their neighbours become their union.
TEST_F(MemoryPool, CompactionOrdersFreeBlocksHoweverDenselyTheyLie) {
  struct Case {
    const char* name;
    int32_t given_back;  // blocks of 6 words, given back in a scrambled order
    int32_t kept_words;  // a kept block after each (0: none, the blocks neighbours)
    bool over_next;      // every fourth given back with an extent over the next
  };
  const Case cases[] = {
      {"neighbours", 2000, 0, false},
      {"a few words apart", 2000, 3, false},
      {"far apart", 300, 600, false},
      {"a few words apart, some over the next", 2000, 3, true},
      {"far apart, some over the next", 300, 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t stride = 6 + (c.kept_words == 0 ? 0 : up3(c.kept_words));
    layout(2 * stride * c.given_back + 100000);  // the pool's rest after the blocks stays free
    int32_t* pool = words.data();
    int32_t status = 0;
    std::vector<int32_t> given(static_cast<std::size_t>(c.given_back));
    std::vector<RawBlock> kept;
    for (int32_t& block : given) {
      MMALMB(pool, 6, block, status);
      ASSERT_EQ(status, 0);
      if (c.kept_words == 0) continue;
      int32_t after = 0;
      MMALMB(pool, c.kept_words, after, status);
      ASSERT_EQ(status, 0);
      kept.push_back({after, c.kept_words});
    }
    std::vector<int32_t> order(given.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int32_t>(k);
    std::shuffle(order.begin(), order.end(), std::mt19937(110));
    for (const int32_t k : order) {
      const bool over = c.over_next && k % 4 == 0 && k + 1 < c.given_back;
      const int32_t block = given[static_cast<std::size_t>(k)];
      const int32_t extent = over ? given[static_cast<std::size_t>(k) + 1] - block + 6 : 6;
      MMRLSB(pool, block, extent);
    }
    const auto free_words = [pool] {  // 1 for a word of a free block
      std::vector<int32_t> marks(static_cast<std::size_t>(pool[kSize]), 0);
      for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
        std::fill_n(marks.begin() + block, pool[block + kBlockSize], 1);
      }
      return marks;
    };
    const std::vector<int32_t> free_before = free_words();

    MMPURG(pool, status);
    EXPECT_EQ(status, 0);
    int64_t last_end = -1;
    for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
      ASSERT_GT(block, last_end) << "not in position order, or neighbours not merged";
      last_end = int64_t{block} + pool[block + kBlockSize];
    }
    EXPECT_EQ(free_words(), free_before);
    if (c.over_next) continue;  // a block given back over the next covers the kept one between
    EXPECT_EQ(walk_pool(pool, kept), "");
  }
}

TEST_F(MemoryPool, CompactionUnlinksFreedStringItems) {
  layout(3000);
  std::vector<int32_t>& pool = words;
  // Put entries 1, 2 and 3 into the chain of bucket 5 (3 at the head), as
  // the string items do, and mark 2 free.
  const int32_t table = pool[kSiTable];
  auto link = [&](int32_t e) -> int32_t& { return pool[entry_index(table, 3, e)]; };
  pool[kFreeSi] = 4;
  link(1) = 0 | 7;  // group 7, last in the chain
  link(2) = 1 * kSiChainUnit | kSiFree | 7;
  link(3) = 2 * kSiChainUnit | 7;
  pool[pool[kHashTable] + 5] = 3 * kSiChainUnit;

  int32_t status = -1;
  MMPURG(pool.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(link(3), 1 * kSiChainUnit | 7);
  EXPECT_EQ(link(2), kSiFree);
  EXPECT_EQ(pool[kFreeSi], 2);
  EXPECT_EQ(pool[entry_index(table, 3, 2) + 2], 4);
  EXPECT_EQ(walk_pool(pool.data()), "");
}

TEST_F(MemoryPool, ListsThatRunWildAreFatalReports) {
  ERSTOP(0);
  layout(3000);
  std::vector<int32_t> healthy = words;
  int32_t status = 0;
  int32_t index = -1;

  words[kSmallFirstBlock + kBlockNext] = 5000;  // a link beyond the pool
  MMALMB(pool(), 600, index, status);
  EXPECT_EQ(status, codes::kReportFatal);
  EXPECT_EQ(index, -1);

  words = healthy;
  words[kSmallFirstBlock + kBlockNext] = kSmallFirstBlock;  // a list that comes back to itself
  MMPURG(pool(), status);
  EXPECT_EQ(status, codes::kReportFatal);

  words = healthy;
  pool()[pool()[kHashTable] + 9] = 65 * kSiChainUnit;  // a chain entry beyond the SI table
  MMPURG(pool(), status);
  EXPECT_EQ(status, codes::kReportFatal);

  EXPECT_EQ(console.text(), report_line(codes::kReportFatal, "MMALMB", texts::kWildLoop200) +
                                report_line(codes::kReportFatal, "MMPURG", texts::kWildLoop200) +
                                report_line(codes::kReportFatal, "MMPURG", texts::kWildLoop140));
}

TEST_F(MemoryPool, AbsoluteStores) {
  layout(3000);
  std::vector<int32_t>& pool = words;
  int32_t status = -1;
  MMPIVA(pool.data(), 2999, -5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool[2999], -5);
  MMPDVA(pool.data(), 2990, 2.0, status);  // 0x4000000000000000, low half first
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool[2990], 0);
  EXPECT_EQ(pool[2991], 0x40000000);

  MMPIVA(pool.data(), 3000, 1, status);
  EXPECT_EQ(status, codes::kBadOffset);
  MMPDVA(pool.data(), 2999, 1.0, status);
  EXPECT_EQ(status, codes::kBadOffset);
  EXPECT_EQ(pool[2999], -5);
}

TEST_F(MemoryPool, WordsForBytes) {
  EXPECT_EQ(NBTOWD(0), 0);
  EXPECT_EQ(NBTOWD(1), 1);
  EXPECT_EQ(NBTOWD(4), 1);
  EXPECT_EQ(NBTOWD(5), 2);
}

TEST_F(MemoryPool, TheFreeListReportFindsBrokenLinksAndSizes) {
  int32_t* pool = library_pool();
  int32_t status = 0;
  MMINI(pool, kLibraryPoolWords, status);
  int32_t a = 0, b = 0;
  MMALMB(pool, 30, a, status);
  MMALMB(pool, 30, b, status);
  MMRLSB(pool, a, 30);
  MMRLSB(pool, b, 30);  // list: b, a, the big block

  pool[a + kBlockPrevious] = 0;  // should be b
  int32_t count = 0, total = 0, largest = 0;
  LMMSTS(count, total, largest, status);
  EXPECT_EQ(status, codes::kReportError);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(total, 4024203);
  EXPECT_EQ(largest, 4024203 - 60);

  pool[a + kBlockPrevious] = b;
  pool[b + kBlockSize] = -3;
  LMMSTS(count, total, largest, status);
  EXPECT_EQ(status, codes::kReportError);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(total, 4024203 - 30);
  EXPECT_EQ(console.text(),
            report_line(codes::kReportError, "LMMSTS", texts::kReversePointer, {2}) +
                report_line(codes::kReportError, "LMMSTS", texts::kSizeInconsistency, {1, -3}));
}

}  // namespace
}  // namespace wellio
