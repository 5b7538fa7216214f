/*
 * Checks objects that live in a word pool and are reached through handles. A handle names a
 * two-word entry in a table: the first word holds the size and the flags, the second the index of
 * the data, the value itself for a one-word object, or the next free handle. Tests allocate,
 * extend, lock and free objects through the MM calls, then read the pool's header, entries and
 * blocks directly, so they depend on the exact layout. Blocks are reserved in multiples of three
 * words, which explains the index sums below. Tests that change the pool's structure end with
 * walk_pool, where an empty text means that it found nothing wrong.
 */
#include "wellio/foundation/object_handles.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace {

using namespace pool_layout;
namespace codes = memory_codes;
namespace texts = report_texts;
using pool_check::message_line;
using pool_check::report_line;
using pool_check::kSmallFirstBlock;
using pool_check::walk_pool;

// Gives each test a newly laid out pool, so the first handle is 1 and the first block starts at
// kSmallFirstBlock. Tests that need another size, or several rounds, call layout again.
class ObjectHandles : public pool_check::PoolTest {
 protected:
  void SetUp() override {
    PoolTest::SetUp();
    layout(3000);
  }

  // Reads the entry's first word, flags and size together. The table's position is read from the
  // header on each call because the table moves when it grows.
  int32_t entry(int32_t oh) { return pool()[entry_index(pool()[kOhTable], 2, oh)]; }

  // Expects status 0, so it can't be used for the allocation that makes the table grow, which
  // succeeds with another status. If MMALOH fails and leaves oh alone, the result is 0, which is
  // no valid handle.
  int32_t allocate(int32_t n, int32_t flags = 0) {
    int32_t oh = 0;
    int32_t status = -1;
    MMALOH(pool(), n, flags, oh, status);
    EXPECT_EQ(status, 0);
    return oh;
  }
};

TEST_F(ObjectHandles, AOneWordObjectTakesNoBlock) {
  int32_t head = pool()[kFreeHead];
  int32_t oh = allocate(1);
  EXPECT_EQ(oh, 1);
  EXPECT_EQ(pool()[kFreeHead], head);
  int32_t size = 0;
  int32_t status = -1;
  int32_t data = MMGMMP(pool(), oh, 0, size, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(data, pool()[kOhTable] + 1);  // the entry's own second word
  MMPIVL(pool(), oh, 0, 42, status);
  EXPECT_EQ(pool()[data], 42);
  EXPECT_EQ(walk_pool(pool()), "");
}

// Freed handles and blocks are reused last in, first out: after a is freed, the next allocation
// gets handle 1 again and not 3.
TEST_F(ObjectHandles, ObjectsTakeBlocksAndFreedHandlesComeBackFirst) {
  int32_t a = allocate(4);
  int32_t b = allocate(5);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  int32_t size = 0;
  int32_t status = -1;
  EXPECT_EQ(MMGMMP(pool(), a, 0, size, status), kSmallFirstBlock);
  EXPECT_EQ(size, 4);
  // The 4 words of a are rounded up to 6, so b starts 6 words further on.
  EXPECT_EQ(MMGMMP(pool(), b, 0, size, status), kSmallFirstBlock + 6);
  MMDEOH(pool(), a, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool()[kFreeHead], kSmallFirstBlock);  // its block heads the free list
  EXPECT_EQ(allocate(2), a);
  EXPECT_EQ(walk_pool(pool()), "");
}

// Objects claimed together take their handles in order and their blocks one
// after another from one free block; each is then an object of its own.
TEST_F(ObjectHandles, ObjectsClaimedTogetherAreObjectsOfTheirOwn) {
  // The sizes reserve 6, 12 and 9 words, so the blocks start at 0, 6 and 18 from the first one.
  const std::vector<int32_t> sizes = {4, 11, 7};
  std::vector<int32_t> handles(3);
  std::vector<int32_t> indices(3);
  ASSERT_TRUE(claim_objects_together(pool(), sizes, 0x20000000, handles, indices));
  EXPECT_EQ(handles, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(indices, (std::vector<int32_t>{kSmallFirstBlock, kSmallFirstBlock + 6,
                                           kSmallFirstBlock + 18}));
  // The header must name the last handle of the claim, just as if the objects had been allocated
  // singly.
  EXPECT_EQ(pool()[kCachedOh], 3);
  int32_t status = -1;
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    int32_t size = 0;
    EXPECT_EQ(MMGMMP(pool(), handles[k], 0, size, status), indices[k]);
    EXPECT_EQ(size, sizes[k]);
    EXPECT_EQ(entry(handles[k]) & 0x20000000, 0x20000000);
  }
  EXPECT_EQ(walk_pool(pool()), "");
  MMDEOH(pool(), handles[1], status);
  EXPECT_EQ(status, 0);
  // The object grows to 34 words. Its own 6 and the 12 just freed behind it are too few, so it
  // can't stay in place.
  MMEXOH(pool(), handles[0], 30, status);  // the first moves out
  EXPECT_EQ(status, 0);
  // Offset 6 is the last word of the third object; it must still be reachable after its neighbours
  // were freed and moved.
  MMPIVL(pool(), handles[2], 6, 77, status);
  EXPECT_EQ(MMGIVL(pool(), handles[2], 6, status), 77);
  EXPECT_EQ(walk_pool(pool()), "");
  EXPECT_EQ(console.text(), "");
}

// A claim the free list cannot serve at once takes nothing and reports
// nothing: no compaction, no growth, no handle.
TEST_F(ObjectHandles, AClaimTogetherThatCannotBeServedTakesNothing) {
  std::vector<int32_t> handles(2);
  std::vector<int32_t> indices(2);
  const int32_t free_handle = pool()[kFreeOh];
  const int32_t head = pool()[kFreeHead];
  const int32_t free_words = pool()[head + kBlockSize];
  // Half the free words plus 3 fits once but not twice: the pair asks for at least 5 words more
  // than the block has. In the other two rows one bad size must refuse the whole claim, even
  // though the 4-word object alone could be served.
  const std::vector<std::vector<int32_t>> refused = {
      {free_words / 2 + 3, free_words / 2 + 3},  // no block holds both
      {1, 4},                                    // a one-word object takes no block
      {4, kMaxObjectWords + 1},
  };
  for (const std::vector<int32_t>& sizes : refused) {
    SCOPED_TRACE(sizes[0]);
    EXPECT_FALSE(claim_objects_together(pool(), sizes, 0, handles, indices));
    EXPECT_EQ(pool()[kFreeOh], free_handle);
    EXPECT_EQ(pool()[kFreeHead], head);
    EXPECT_EQ(pool()[head + kBlockSize], free_words);
  }
  // Fewer free handles than objects: the table is not grown for them.
  while (pool()[entry_index(pool()[kOhTable], 2, pool()[kFreeOh]) + 1] != 0) allocate(1);
  EXPECT_FALSE(claim_objects_together(pool(), std::vector<int32_t>{4, 4}, 0, handles, indices));
  EXPECT_NE(pool()[kFreeOh], 0);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(ObjectHandles, ExtendingInsideTheRoundingStaysInPlace) {
  int32_t oh = allocate(4);
  int32_t status = -1;
  MMPIVL(pool(), oh, 3, 33, status);
  const int32_t head = pool()[kFreeHead];
  const int32_t head_size = pool()[head + kBlockSize];

  // The object grows from 4 to 6 words, exactly what its block already reserves, so neither the
  // data nor the free list may change.
  MMEXOH(pool(), oh, 2, status);
  EXPECT_EQ(status, 0);
  int32_t size = 0;
  EXPECT_EQ(MMGMMP(pool(), oh, 0, size, status), kSmallFirstBlock);
  EXPECT_EQ(size, 6);
  EXPECT_EQ(pool()[kFreeHead], head);
  EXPECT_EQ(pool()[head + kBlockSize], head_size);
  EXPECT_EQ(MMGIVL(pool(), oh, 3, status), 33);
  EXPECT_EQ(walk_pool(pool()), "");
}

// An extension that outgrows its block takes words from the front of the free block behind it, so
// the data keeps its index and the free block's start moves up. The header word kExtendRest must
// follow that start, while kSplitRest stays 0.
TEST_F(ObjectHandles, ExtendingTakesTheFreeBlockThatFollows) {
  int32_t oh = allocate(4);
  int32_t status = -1;
  const int32_t head = pool()[kFreeHead];
  const int32_t head_size = pool()[head + kBlockSize];
  EXPECT_EQ(head, kSmallFirstBlock + 6);

  MMEXOH(pool(), oh, 3, status);  // 7 words: 9 reserved, 3 more
  EXPECT_EQ(status, 0);
  int32_t size = 0;
  EXPECT_EQ(MMGMMP(pool(), oh, 0, size, status), kSmallFirstBlock);
  EXPECT_EQ(size, 7);
  EXPECT_EQ(pool()[kFreeHead], head + 3);
  EXPECT_EQ(pool()[head + 3 + kBlockSize], head_size - 3);
  EXPECT_EQ(pool()[kExtendRest], head + 3);
  EXPECT_EQ(pool()[kSplitRest], 0);
  EXPECT_EQ(walk_pool(pool()), "");

  // Again, now through the block the last extension left.
  MMEXOH(pool(), oh, 6, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(pool()[kFreeHead], head + 9);
  EXPECT_EQ(pool()[kExtendRest], head + 9);
  EXPECT_EQ(walk_pool(pool()), "");
}

// Object a fills its 3 words exactly and b follows directly, so one more word forces a move. The
// old words must be copied and the old block must go back to the head of the free list, while b
// stays where it is.
TEST_F(ObjectHandles, ExtendingMovesTheDataWhenTheNextBlockIsTaken) {
  int32_t a = allocate(3);
  int32_t b = allocate(3);
  int32_t status = -1;
  for (int32_t k = 0; k < 3; ++k) MMPIVL(pool(), a, k, 100 + k, status);
  MMEXOH(pool(), a, 1, status);
  EXPECT_EQ(status, 0);
  int32_t size = 0;
  int32_t data = MMGMMP(pool(), a, 0, size, status);
  EXPECT_EQ(data, kSmallFirstBlock + 6);  // after b
  EXPECT_EQ(size, 4);
  for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(MMGIVL(pool(), a, k, status), 100 + k);
  EXPECT_EQ(pool()[kFreeHead], kSmallFirstBlock);  // a's old block
  EXPECT_EQ(MMGMMP(pool(), b, 0, size, status), kSmallFirstBlock + 3);
  EXPECT_EQ(walk_pool(pool()), "");
}

// The value of a one-word object sits in its entry's second word, which must hold a block index
// once the object has two words. The value has to be saved into the block before the index
// replaces it, and the flag must survive the change of size.
TEST_F(ObjectHandles, ExtendingAOneWordObjectMovesItIntoABlock) {
  int32_t oh = allocate(1, 0x10000000);
  int32_t status = -1;
  MMPIVL(pool(), oh, 0, -8, status);
  MMEXOH(pool(), oh, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(entry(oh), 0x10000000 | 2);
  EXPECT_EQ(MMGIVL(pool(), oh, 0, status), -8);
  int32_t size = 0;
  EXPECT_EQ(MMGMMP(pool(), oh, 0, size, status), kSmallFirstBlock);
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(ObjectHandles, BadHandlesAndSizes) {
  int32_t oh = allocate(3);
  int32_t status = 0;
  struct Case {
    int32_t handle;
    int32_t code;
  };
  // Handle 0 and handle 65 lie just outside the 64 entries of a new table. A getter returns 0 for
  // them, which could also be a stored value, so callers have to look at the status.
  const Case handles[] = {{0, codes::kBadOhReference}, {65, codes::kBadOhReference}};
  for (const Case& c : handles) {
    MMDEOH(pool(), c.handle, status);
    EXPECT_EQ(status, c.code);
    EXPECT_NE(
        console.text().find(report_line(c.code, "MMDEOH", texts::kBadOhReference, {c.handle})),
        std::string::npos);
    MMEXOH(pool(), c.handle, 1, status);
    EXPECT_EQ(status, c.code);
    int32_t size = -1;
    EXPECT_EQ(MMGMMP(pool(), c.handle, 0, size, status), 0);
    EXPECT_EQ(status, c.code);
    MMOHSF(pool(), c.handle, kOhLocked, status);
    EXPECT_EQ(status, c.code);
    EXPECT_EQ(MMGIVL(pool(), c.handle, 0, status), 0);
    EXPECT_EQ(status, c.code);
  }
  // A refused allocation must leave the caller's handle variable as it was, hence a value that no
  // call here would give.
  int32_t kept = 77;
  MMALOH(pool(), 0, 0, kept, status);
  EXPECT_EQ(status, codes::kBadSize);
  MMALOH(pool(), 16777216, 0, kept, status);
  EXPECT_EQ(status, codes::kBadSize);
  EXPECT_EQ(kept, 77);
  MMEXOH(pool(), oh, 0, status);
  EXPECT_EQ(status, codes::kBadSize);
  // The 3 words the object has and the 16777215 asked for make 16777218, and the report names this
  // total, not the increment.
  MMEXOH(pool(), oh, 16777215, status);  // the total would not fit the size bits
  EXPECT_EQ(status, codes::kBadSize);
  EXPECT_NE(console.text().find(
                report_line(codes::kBadSize, "MMEXOH", texts::kBadObjectSize, {16777218})),
            std::string::npos);
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(ObjectHandles, FreeingTwiceIsReportedAndAFreedHandleHasNoData) {
  int32_t oh = allocate(3);
  int32_t status = 0;
  MMDEOH(pool(), oh, status);
  EXPECT_EQ(status, 0);
  MMDEOH(pool(), oh, status);
  EXPECT_EQ(status, codes::kOhIsFree);
  // The whole console is compared, so this also shows that the first, valid freeing printed
  // nothing.
  EXPECT_EQ(console.text(), report_line(codes::kOhIsFree, "MMDEOH", texts::kOhIsFree, {oh}));
  int32_t size = -1;
  EXPECT_EQ(MMGMMP(pool(), oh, 0, size, status), 0);
  EXPECT_EQ(status, codes::kOhIsFree);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(MMGIVL(pool(), oh, 0, status), 0);
  EXPECT_EQ(status, codes::kOhIsFree);
  MMEXOH(pool(), oh, 3, status);
  EXPECT_EQ(status, codes::kOhIsFree);
  EXPECT_EQ(walk_pool(pool()), "");
}

// Offsets are checked against the 4 words asked for, not the 6 reserved, so offset 4 is refused
// although the block has room. A double needs two words, which makes 2 its last good offset and 3
// a bad one.
TEST_F(ObjectHandles, OffsetsOutsideTheObject) {
  int32_t oh = allocate(4);
  int32_t status = 0;
  struct Case {
    int32_t offset;
    bool good_word;
    bool good_double;
  };
  const Case cases[] = {
      {-1, false, false}, {0, true, true}, {2, true, true}, {3, true, false}, {4, false, false}};
  for (const Case& c : cases) {
    MMGIVL(pool(), oh, c.offset, status);
    EXPECT_EQ(status, c.good_word ? 0 : codes::kBadOffset) << c.offset;
    MMPIVL(pool(), oh, c.offset, 1, status);
    EXPECT_EQ(status, c.good_word ? 0 : codes::kBadOffset) << c.offset;
    MMGRVL(pool(), oh, c.offset, status);
    EXPECT_EQ(status, c.good_word ? 0 : codes::kBadOffset) << c.offset;
    MMGDVL(pool(), oh, c.offset, status);
    EXPECT_EQ(status, c.good_double ? 0 : codes::kBadOffset) << c.offset;
    MMPDVL(pool(), oh, c.offset, 1.0, status);
    EXPECT_EQ(status, c.good_double ? 0 : codes::kBadOffset) << c.offset;
  }
  // Byte offsets run from 0 to 15 for 4 words. In C++ -1 / 4 is 0, so a check of the word index
  // alone would accept -1; the sign has to be tested on the byte offset itself.
  const int32_t byte_offsets[] = {-1, -4, 16};
  for (int32_t offset : byte_offsets) {
    EXPECT_EQ(MMGBVL(pool(), oh, offset, status), 0);
    EXPECT_EQ(status, codes::kBadOffset) << offset;
  }
  const std::string text = console.text();
  for (int32_t offset : {-1, 4}) {
    EXPECT_NE(
        text.find(report_line(codes::kBadOffset, "MMPIVL", texts::kBadOffsetIntoOh, {offset, oh})),
        std::string::npos);
  }
  EXPECT_NE(text.find(report_line(codes::kBadOffset, "MMGDVL", texts::kBadOffsetIntoOh, {3, oh})),
            std::string::npos);
  EXPECT_NE(text.find(report_line(codes::kBadOffset, "MMGBVL", texts::kBadOffsetIntoOh, {16, oh})),
            std::string::npos);
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(ObjectHandles, TypedValues) {
  int32_t oh = allocate(4);
  int32_t status = -1;
  MMPIVL(pool(), oh, 0, 0x44332211, status);
  // The double starts at an odd word offset, so it must not depend on being aligned to 8 bytes.
  MMPDVL(pool(), oh, 1, -0.5, status);
  EXPECT_EQ(MMGIVL(pool(), oh, 0, status), 0x44332211);
  EXPECT_EQ(MMGDVL(pool(), oh, 1, status), -0.5);
  EXPECT_EQ(pool()[kSmallFirstBlock + 1], 0);  // low half first
  EXPECT_EQ(pool()[kSmallFirstBlock + 2], static_cast<int32_t>(0xBFE00000));
  EXPECT_EQ(MMGBVL(pool(), oh, 0, status), 0x11);
  EXPECT_EQ(MMGBVL(pool(), oh, 3, status), 0x44);
  // Byte 11 is the top byte of word 2, where the high half of -0.5 is stored. It comes back as
  // 191, without sign extension.
  EXPECT_EQ(MMGBVL(pool(), oh, 11, status), 0xBF);
  MMPIVL(pool(), oh, 3, 0x3F800000, status);
  EXPECT_EQ(MMGRVL(pool(), oh, 3, status), 1.0f);
  EXPECT_EQ(status, 0);
}

// The lock is only a warning: the put reports a status other than 0, yet the new value is in the
// object. A caller that takes this status for a failure would be wrong about what the pool holds.
TEST_F(ObjectHandles, ALockedPutWarnsAndStillStores) {
  int32_t oh = allocate(3, kOhLocked | 0x1);  // only bits 27-29 are kept
  EXPECT_EQ(entry(oh), kOhLocked | 3);
  int32_t status = 0;
  MMPIVL(pool(), oh, 2, 9, status);
  EXPECT_EQ(status, codes::kWriteToLockedOh);
  EXPECT_EQ(console.text(),
            report_line(codes::kWriteToLockedOh, "MMPIVL", texts::kWriteToLockedOh, {oh, 2}));
  EXPECT_EQ(MMGIVL(pool(), oh, 2, status), 9);
  MMPDVL(pool(), oh, 0, 3.0, status);
  EXPECT_EQ(status, codes::kWriteToLockedOh);
  EXPECT_EQ(MMGDVL(pool(), oh, 0, status), 3.0);

  // Clearing with all bits set removes the flags but must not touch the size in the same word, so
  // the entry is left as plain 3.
  MMOHCF(pool(), oh, -1, status);
  EXPECT_EQ(entry(oh), 3);
  MMPIVL(pool(), oh, 2, 10, status);
  EXPECT_EQ(status, 0);
}

// Passing -1 shows which bits each call may change. Setting reaches bits 27 to 29, which gives
// 0x38000000, a lookup reaches only 28 and 29, and the size of 3 stays intact throughout.
TEST_F(ObjectHandles, FlagsAreMasked) {
  int32_t oh = allocate(3);
  int32_t status = -1;
  MMOHSF(pool(), oh, -1, status);
  EXPECT_EQ(entry(oh), 0x38000000 | 3);
  MMOHCF(pool(), oh, 0x08000000, status);
  EXPECT_EQ(entry(oh), 0x30000000 | 3);
  MMOHCF(pool(), oh, -1, status);
  int32_t size = 0;
  MMGMMP(pool(), oh, -1, size, status);  // lookups set only bits 28 and 29
  EXPECT_EQ(entry(oh), 0x30000000 | 3);
  EXPECT_EQ(size, 3);
}

// The caller learns of the growth whatever the size of the object that made
// it: a one-word object takes no block, a larger one claims its block after.
TEST_F(ObjectHandles, TheHandleTableGrowsByHalf) {
  for (const int32_t words : {1, 2, 7}) {
    SCOPED_TRACE(words);
    layout(3000);
    // Later rounds look only at text added after this point, so messages of earlier rounds don't
    // count.
    const std::size_t shown_before = console.text().size();
    std::vector<int32_t> handles;
    int32_t status = -1;
    for (int32_t k = 0; k < 64; ++k) handles.push_back(allocate(1));
    // These values lie in the table itself, so they survive the growth only if the entries are
    // copied. A data index taken from MMGMMP before the growth would still point into the old
    // table.
    for (int32_t k = 0; k < 64; ++k) MMPIVL(pool(), handles[k], 0, 1000 + k, status);
    const int32_t old_table = pool()[kOhTable];
    EXPECT_EQ(pool()[kFreeOh], 0);

    int32_t oh = 0;
    MMALOH(pool(), words, 0, oh, status);
    EXPECT_EQ(status, codes::kOhAllocationExtended);
    EXPECT_EQ(console.text().substr(shown_before),
              message_line(codes::kOhAllocationExtended, "MMALOH", {96}));
    EXPECT_EQ(oh, 65);
    int32_t size = 0;
    MMGMMP(pool(), oh, 0, size, status);
    EXPECT_EQ(size, words);
    EXPECT_EQ(pool()[kOhEntries], 96);
    EXPECT_NE(pool()[kOhTable], old_table);
    // The new entries are handed out from the table's end, not chained.
    EXPECT_EQ(pool()[kFreeOh], 0);
    // The table grows from 64 to 96 entries and handle 65 is taken at once, which leaves 31.
    EXPECT_EQ(pool()[kOhUntouched], 31);
    for (int32_t k = 0; k < 64; ++k) EXPECT_EQ(MMGIVL(pool(), handles[k], 0, status), 1000 + k);
    EXPECT_EQ(walk_pool(pool()), "");
  }
}

// A grown table's new entries are handed out from its end when asked for and
// are not written before: whatever their words hold, they read as free until
// then; a claim together takes the freed handles first and then those, and a
// failed allocation gives its handle back to them.
TEST_F(ObjectHandles, EntriesOfAGrownTableAreHandedOutWhenAskedFor) {
  for (int32_t k = 0; k < 64; ++k) allocate(1 + k % 3);
  int32_t oh = -1;
  int32_t status = -1;
  MMALOH(pool(), 2, 0, oh, status);
  EXPECT_EQ(status, codes::kOhAllocationExtended);
  EXPECT_EQ(oh, 65);
  EXPECT_EQ(pool()[kOhEntries], 96);
  EXPECT_EQ(pool()[kOhUntouched], 31);
  // Words a used block leaves behind, which would read as live objects.
  const int32_t table = pool()[kOhTable];
  int32_t* unwritten = pool() + entry_index(table, 2, 66);
  // Entry 97 would be the first past the table, so this fills entries 66 to 96. A first word of 7
  // would read as a live 7-word object, so a lookup must compare the handle with the count of
  // untouched entries before it believes the word.
  std::fill(unwritten, pool() + entry_index(table, 2, 97), 7);
  const std::size_t shown_before = console.text().size();
  int32_t size = -1;
  EXPECT_EQ(MMGMMP(pool(), 80, 0, size, status), 0);
  EXPECT_EQ(status, codes::kOhIsFree);
  EXPECT_EQ(console.text().substr(shown_before),
            report_line(codes::kOhIsFree, "MMGMMP", texts::kOhIsFree, {80}));

  // The failing call takes handle 66 before it finds no room for the block. The count of 31 shows
  // that the handle was returned.
  MMALOH(pool(), 1000, 0, oh, status);
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(pool()[kOhUntouched], 31);
  MMDEOH(pool(), 10, status);
  std::vector<int32_t> handles(3);
  std::vector<int32_t> indices(3);
  ASSERT_TRUE(claim_objects_together(pool(), std::vector<int32_t>{2, 4, 2}, 0, handles, indices));
  EXPECT_EQ(handles, (std::vector<int32_t>{10, 66, 67}));
  EXPECT_EQ(allocate(1), 68);
  EXPECT_EQ(allocate(5), 69);
  // Handles 66 to 69 came from the table's end, so 31 falls to 27; handle 10 came from the free
  // chain and doesn't count.
  EXPECT_EQ(pool()[kOhUntouched], 27);
  // Four entries of two words each have been written, so the old words must still be there from
  // the ninth on.
  EXPECT_TRUE(std::all_of(unwritten + 8, pool() + entry_index(table, 2, 97),
                          [](int32_t word) { return word == 7; }));
  EXPECT_EQ(walk_pool(pool()), "");
}

TEST_F(ObjectHandles, AFailedAllocationLeavesTheTablesAsTheyWere) {
  const int32_t free_handle = pool()[kFreeOh];
  int32_t oh = -1;
  int32_t status = 0;
  MMALOH(pool(), 1000, 0, oh, status);
  EXPECT_EQ(status, codes::kInsufficientMemory);
  EXPECT_EQ(oh, -1);
  EXPECT_EQ(pool()[kFreeOh], free_handle);
  EXPECT_EQ(pool()[kCachedOh], 0);
  EXPECT_EQ(walk_pool(pool()), "");
  // The handle that the failed call had picked must be handed out next, or it would be lost.
  EXPECT_EQ(allocate(3), free_handle);
}

// Runs 20000 random steps on the pool and on a plain map of what it should hold, and compares the
// two every 50 steps. The seed is fixed, so a failure repeats with the same standard library; the
// distributions may give other numbers with another one.
TEST_F(ObjectHandles, ARandomLifeKeepsThePoolWhole) {
  layout(30000);
  std::mt19937 random(20240611);
  // Every live object with the words it should hold.
  std::map<int32_t, std::vector<int32_t>> objects;
  int32_t next_value = 1;
  // Writes each word from the given position on with a value not used before, so a word that was
  // lost, swapped or copied to a wrong place shows up. After an extension only the new words are
  // written, which leaves the old ones to prove that they were moved correctly. The ASSERT leaves
  // only this lambda, not the test.
  auto fill = [&](int32_t oh, std::size_t from) {
    std::vector<int32_t>& data = objects[oh];
    int32_t status = 0;
    for (std::size_t k = from; k < data.size(); ++k) {
      data[k] = next_value++;
      MMPIVL(pool(), oh, static_cast<int32_t>(k), data[k], status);
      ASSERT_EQ(status, 0);
    }
  };
  // Needs at least one live object, since size() - 1 would wrap around on an empty map. The loop
  // sees to this by allocating whenever the map is empty.
  auto pick = [&]() {
    auto it = objects.begin();
    std::advance(it, std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(random));
    return it->first;
  };

  for (int step = 0; step < 20000; ++step) {
    int32_t status = 0;
    // Phases that fill the pool up to its limits and phases that empty it.
    const int allocate_share = (step / 2000) % 2 == 0 ? 55 : 25;
    // With a share of 55, actions 0 to 54 allocate, 55 to 74 extend, 75 to 94 free and 95 to 99
    // compact. With 25, freeing takes 45 to 94, half of the steps, so the pool empties.
    int action = std::uniform_int_distribution<int>(0, 99)(random);
    if (objects.empty() || action < allocate_share) {
      int32_t n = action % 5 == 0 ? 1 : std::uniform_int_distribution<int32_t>(1, 80)(random);
      int32_t oh = 0;
      MMALOH(pool(), n, 0, oh, status);
      // Growth of the handle table gives a status other than 0 that must not count as a failure
      // here, or the ASSERT below would stop the test.
      if (is_failure(status)) {
        ASSERT_TRUE(status == codes::kInsufficientMemory || status == codes::kCannotExtendOhTable);
        continue;
      }
      // A handle that is still live must never be handed out a second time.
      ASSERT_EQ(objects.count(oh), 0u);
      objects[oh].assign(static_cast<std::size_t>(n), 0);
      fill(oh, 0);
    } else if (action < allocate_share + 20) {
      int32_t oh = pick();
      int32_t n = std::uniform_int_distribution<int32_t>(1, 40)(random);
      MMEXOH(pool(), oh, n, status);
      // The map is changed only after success, so the next comparison also shows whether a failed
      // extension left the object as it was.
      if (is_failure(status)) {
        ASSERT_EQ(status, codes::kInsufficientMemory);
        continue;
      }
      std::size_t old = objects[oh].size();
      objects[oh].resize(old + static_cast<std::size_t>(n));
      fill(oh, old);
    } else if (action < 95) {
      int32_t oh = pick();
      MMDEOH(pool(), oh, status);
      ASSERT_EQ(status, 0);
      objects.erase(oh);
    } else {
      MMPURG(pool(), status);
      ASSERT_EQ(status, 0);
    }

    if (step % 50 == 0) {
      ASSERT_EQ(walk_pool(pool()), "") << "step " << step;
      for (const auto& [oh, data] : objects) {
        int32_t size = 0;
        // The index is looked up anew for each comparison, because extending an object can move
        // its data and growth moves the table that holds the one-word objects.
        int32_t at = MMGMMP(pool(), oh, 0, size, status);
        ASSERT_EQ(size, static_cast<int32_t>(data.size()));
        ASSERT_TRUE(std::equal(data.begin(), data.end(), pool() + at)) << "object " << oh;
      }
    }
  }
  EXPECT_GT(pool()[kOhEntries], 64);  // the table has grown on the way
}

}  // namespace
}  // namespace wellio
