/*
 * Exercises the reference-counted block allocator through its public calls: blocks are taken from
 * the default heap (a null heap), a named heap or a cache heap, and given back by dropping
 * references. Adding 0 references serves as a way to read a block's count without changing it. The
 * cache heap tests rely on the order of frees and allocations, because reuse shows as the same
 * address coming back.
 */
#include "platform/utilbase/heap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using platform::utl_AddRef_;
using platform::utl_Alloc_;
using platform::utl_Free_;

// The count goes 1, 2, 1 and then the block is gone; the last free must be the final use of the
// pointer. A null block counts as 0 references, even when one is added.
TEST(Heap, ABlockGoesWithItsLastReference) {
  platform::utl_Heap* heap = platform::utl_CreateHeap_("ODL Heap", __FILE__, __LINE__);
  void* block = utl_Alloc_(40, heap, 1, __FILE__, __LINE__);
  EXPECT_EQ(utl_AddRef_(block, 0, __FILE__, __LINE__), 1);  // the only holder
  EXPECT_EQ(utl_AddRef_(block, 1, __FILE__, __LINE__), 2);
  utl_Free_(block, 1, __FILE__, __LINE__);
  EXPECT_EQ(utl_AddRef_(block, 0, __FILE__, __LINE__), 1);
  utl_Free_(block, 1, __FILE__, __LINE__);  // gone (the sanitizers see a later use)
  EXPECT_EQ(utl_AddRef_(nullptr, 1, __FILE__, __LINE__), 0);
}

TEST(Heap, AZeroFlagOfOneFillsTheBlock) {
  // Runs the same check on the default heap and on a cache heap with 64-byte blocks, since a
  // recycled block still carries its old bytes unless the flag clears them.
  for (platform::utl_Heap* heap :
       {static_cast<platform::utl_Heap*>(nullptr),
        platform::utl_CreateCacheHeap_(64, 10, "cache", 10, 40, nullptr, __FILE__, __LINE__)}) {
    // Dirty a block first, so a reused one would show.
    void* dirty = utl_Alloc_(64, heap, 0, __FILE__, __LINE__);
    std::memset(dirty, 0xA5, 64);
    utl_Free_(dirty, 1, __FILE__, __LINE__);
    auto* block = static_cast<unsigned char*>(utl_Alloc_(64, heap, 1, __FILE__, __LINE__));
    for (int i = 0; i < 64; ++i) ASSERT_EQ(block[i], 0) << i;
    utl_Free_(block, 1, __FILE__, __LINE__);
  }
}

TEST(Heap, ACacheHeapReusesItsBlocksAndServesLargerOnesFromItsParent) {
  platform::utl_Heap* parent = platform::utl_CreateHeap_("listing", __FILE__, __LINE__);
  platform::utl_Heap* cache = platform::utl_CreateCacheHeap_(16, 10, "odl_Desc_t Cache", 10, 40,
                                                             parent, __FILE__, __LINE__);
  void* first = utl_Alloc_(16, cache, 0, __FILE__, __LINE__);
  utl_Free_(first, 1, __FILE__, __LINE__);
  void* again = utl_Alloc_(16, cache, 0, __FILE__, __LINE__);
  EXPECT_EQ(again, first);
  // 300 bytes cannot fit a 16-byte cache block, so writing all of them checks that the block
  // really has the requested size.
  void* large = utl_Alloc_(300, cache, 1, __FILE__, __LINE__);
  std::memset(large, 'x', 300);
  utl_Free_(large, 1, __FILE__, __LINE__);
  utl_Free_(again, 1, __FILE__, __LINE__);
}

// Frees a before b, so a fills the single kept place and is the block the next request must
// return.
TEST(Heap, ACacheHeapKeepsOnlyAsManyFreedBlocksAsAllowed) {
  platform::utl_Heap* cache =
      platform::utl_CreateCacheHeap_(8, 0, "small", 1, 1, nullptr, __FILE__, __LINE__);
  void* a = utl_Alloc_(8, cache, 0, __FILE__, __LINE__);
  void* b = utl_Alloc_(8, cache, 0, __FILE__, __LINE__);
  EXPECT_NE(a, b);
  utl_Free_(a, 1, __FILE__, __LINE__);  // kept
  utl_Free_(b, 1, __FILE__, __LINE__);  // back to the C heap
  EXPECT_EQ(utl_Alloc_(8, cache, 0, __FILE__, __LINE__), a);
  utl_Free_(a, 1, __FILE__, __LINE__);
}

// Two zero-size requests must give distinct non-null addresses, and each is freed like an ordinary
// block.
TEST(Heap, AnEmptyRequestGetsABlockOfItsOwn) {
  void* a = utl_Alloc_(0, nullptr, 1, __FILE__, __LINE__);
  void* b = utl_Alloc_(0, nullptr, 1, __FILE__, __LINE__);
  EXPECT_NE(a, nullptr);
  EXPECT_NE(a, b);
  utl_Free_(a, 1, __FILE__, __LINE__);
  utl_Free_(b, 1, __FILE__, __LINE__);
}

}  // namespace
