/*
 * Exercises heap blocks that callers hold as a 32-bit address word. CMALOC gives out the word and
 * a status, PVGETI and PVPUTI reach the block's words by index, and CMFREE, CMFRCH and
 * resize_heap_block take the same word back. An extent of 0 from pointer_value_extent is the sign
 * that a word no longer reaches a block.
 */
#include "wellio/foundation/heap_blocks.h"

#include <gtest/gtest.h>

#include <cstring>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/pointer_value_access.h"

namespace wellio {
namespace {

TEST(HeapBlocks, BlocksAreZeroedWholeWordsReachedByTheirAddressWord) {
  struct Case {
    int32_t bytes;
    std::size_t extent;
  };
  // Sizes round up to whole 4-byte words, never fewer than one: 5 bytes give 8, and 0 bytes still
  // give 4.
  const Case cases[] = {{0, 4}, {1, 4}, {4, 4}, {5, 8}, {80, 80}};
  for (const Case& c : cases) {
    int32_t address = -1;
    int32_t status = -1;
    CMALOC(c.bytes, address, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(address, 0);
    EXPECT_EQ(pointer_value_extent(address), c.extent) << c.bytes;
    for (std::size_t k = 0; k < c.extent / 4; ++k)
      EXPECT_EQ(PVGETI(address, static_cast<int32_t>(k)), 0);
    CMFREE(address);
    EXPECT_EQ(pointer_value_extent(address), 0u);
  }
}

TEST(HeapBlocks, ANegativeSizeFailsWithoutAReport) {
  int32_t address = -1;
  int32_t status = 0;
  CMALOC(-1, address, status);
  EXPECT_EQ(address, 0);
  EXPECT_EQ(status, memory_codes::kInsufficientMemory);
}

TEST(HeapBlocks, AChainIsFreedThroughItsFirstWords) {
  int32_t first = 0, second = 0, third = 0, status = 0;
  CMALOC(20, first, status);
  CMALOC(20, second, status);
  CMALOC(20, third, status);
  PVPUTI(first, 0, second);
  PVPUTI(second, 0, third);
  // A second word into the middle block, at its byte 8; it must lapse with that block although no
  // chain link names it.
  int32_t inside = register_pointer_value_inside(second, 8, 4);
  CMFRCH(first);
  EXPECT_EQ(pointer_value_extent(first), 0u);
  EXPECT_EQ(pointer_value_extent(second), 0u);
  EXPECT_EQ(pointer_value_extent(third), 0u);
  EXPECT_EQ(pointer_value_extent(inside), 0u);
  CMFRCH(first);  // freed blocks and unknown words end the walk
  CMFREE(12345);
}

TEST(HeapBlocks, CallersVariablesAreNoHeapBlocks) {
  int32_t variable = 3;
  int32_t p = PVLOC(variable);
  CMFREE(p);
  EXPECT_EQ(PVGETI(p, 0), 3);
  EXPECT_FALSE(resize_heap_block(p, 8));
}

TEST(HeapBlocks, AResizedBlockKeepsItsWordsAndZeroesWhatItGains) {
  int32_t block = 0, status = 0;
  CMALOC(8, block, status);
  PVPUTI(block, 1, 77);
  // Starts at byte 4, so its word 0 is the block's word 1, and after the resize it covers 4096 - 4
  // = 4092 bytes.
  int32_t tail = register_pointer_value_inside(block, 4);
  ASSERT_TRUE(resize_heap_block(block, 4096));
  EXPECT_EQ(pointer_value_extent(block), 4096u);
  EXPECT_EQ(pointer_value_extent(tail), 4092u);
  EXPECT_EQ(PVGETI(block, 1), 77);
  EXPECT_EQ(PVGETI(tail, 0), 77);
  EXPECT_EQ(PVGETI(block, 1023), 0);
  CMFREE(block);
  EXPECT_EQ(pointer_value_extent(tail), 0u);
}

}  // namespace
}  // namespace wellio
