// The text chunks' arena: pieces handed out zeroed, taken again once freed,
// and in large pages past the first megabytes.

#include "wellio/foundation/text_chunk_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/pointer_value_access.h"
#include "wellio/foundation/string_space.h"
#include "wellio/foundation/tests/large_page_mappings.h"
#include "wellio/foundation/tests/library_setup.h"

namespace wellio {
namespace text_chunk_arena_test {

using large_page_mappings::bytes_asked_for_large_pages;

bool all_zero(const void* piece) {
  const auto* bytes = static_cast<const unsigned char*>(piece);
  return std::all_of(bytes, bytes + kTextChunkBytes, [](unsigned char b) { return b == 0; });
}

// Pieces of the first megabytes keep ordinary pages, later ones are asked
// to take large pages; none overlaps another, each is zeroed when handed
// out, fresh or taken again, and a freed piece is the next one handed out.
TEST(TextChunkArena, PiecesAreZeroedReusedFirstAndTakeLargePagesPastTheFirstMegabytes) {
  TextChunkArena arena;
  std::vector<unsigned char*> pieces;
  while (arena.mapped_bytes() <= TextChunkArena::kOrdinaryPagesBytes + 4 * kTextChunkBytes ||
         pieces.size() % 7 != 0) {
    auto* piece = static_cast<unsigned char*>(arena.take());
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(piece) % 64, 0u);
    ASSERT_TRUE(all_zero(piece));
    ASSERT_TRUE(arena.holds(piece) && arena.holds(piece + kTextChunkBytes - 1));
    std::memset(piece, 0xA5, kTextChunkBytes);
    pieces.push_back(piece);
  }
  EXPECT_EQ(arena.pieces_taken(), pieces.size());
  std::vector<unsigned char*> ordered = pieces;
  std::sort(ordered.begin(), ordered.end());
  for (std::size_t k = 1; k < ordered.size(); ++k) {
    ASSERT_GE(ordered[k] - ordered[k - 1], static_cast<std::ptrdiff_t>(kTextChunkBytes));
  }
  const std::size_t ordinary = TextChunkArena::kOrdinaryPagesBytes;
  EXPECT_EQ(arena.large_page_bytes(), arena.mapped_bytes() - ordinary);
  EXPECT_EQ(bytes_asked_for_large_pages(pieces.front(), kTextChunkBytes), 0u);
  EXPECT_EQ(bytes_asked_for_large_pages(pieces.back(), kTextChunkBytes), kTextChunkBytes);
  int dirty_left = 0;
  for (unsigned char* piece : pieces) dirty_left += piece[kTextChunkBytes - 1] == 0xA5;
  EXPECT_EQ(dirty_left, static_cast<int>(pieces.size()));  // no piece overlaps the next

  // Freed pieces come back, last freed first, zeroed; nothing more is mapped.
  const std::size_t mapped = arena.mapped_bytes();
  const std::vector<unsigned char*> freed = {pieces.front(), pieces[pieces.size() / 2],
                                             pieces.back()};
  for (unsigned char* piece : freed) arena.give_back(piece);
  EXPECT_EQ(arena.pieces_taken(), pieces.size() - freed.size());
  for (auto it = freed.rbegin(); it != freed.rend(); ++it) {
    void* again = arena.take();
    EXPECT_EQ(again, *it);
    EXPECT_TRUE(all_zero(again));
  }
  EXPECT_EQ(arena.mapped_bytes(), mapped);
  EXPECT_FALSE(arena.holds(&mapped));
}

class TextChunkBlocks : public ::testing::Test {
 protected:
  void SetUp() override { test::start_foundation(); }
};

// A chunk's block from the arena is a heap block as CMALOC gives one: zeroed
// words reached by its address word, freed alone with CMFREE or with its
// chain by CMFRCH; its piece is then what the next chunk takes, also after
// the library's pool has been laid out again.
TEST_F(TextChunkBlocks, ChunksFreedAloneOrByChainAreTakenAgainAfterThePoolIsLaidOutAgain) {
  TextChunkArena& arena = TextChunkArena::library();
  const std::size_t taken_before = arena.pieces_taken();
  int32_t blocks[3] = {};
  std::vector<std::byte*> pieces;
  for (int32_t& block : blocks) {
    int32_t status = -1;
    take_text_chunk_block(block, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(pointer_value_extent(block), kTextChunkBytes);
    EXPECT_EQ(PVGETI(block, 0), 0);
    EXPECT_EQ(PVGETI(block, static_cast<int32_t>(kTextChunkBytes / 4) - 1), 0);
    PVPUTI(block, 1, 77);
    pieces.push_back(pointer_value_bytes(block, 0, 0));
    EXPECT_TRUE(arena.holds(pieces.back()));
  }
  EXPECT_EQ(arena.pieces_taken(), taken_before + 3);
  // A chunk's block keeps its size.
  EXPECT_FALSE(resize_heap_block(blocks[0], 2 * kTextChunkBytes));
  EXPECT_EQ(pointer_value_extent(blocks[0]), kTextChunkBytes);

  PVPUTI(blocks[1], 0, blocks[2]);
  CMFREE(blocks[0]);
  CMFRCH(blocks[1]);
  for (const int32_t block : blocks) EXPECT_EQ(pointer_value_extent(block), 0u);
  EXPECT_EQ(arena.pieces_taken(), taken_before);

  int32_t status = -1;
  MMINI(library_pool(), kLibraryPoolWords, status);  // the library's pool laid out again
  ASSERT_EQ(status, 0);
  const std::size_t mapped = arena.mapped_bytes();
  std::vector<std::byte*> again;
  int32_t head = 0;
  for (int k = 0; k < 3; ++k) {
    // A chunk's worth of text at a time: each text takes a chunk of its own.
    const ChunkText place = take_chunk_text(head, kChunkTextBytes, status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(place.chunk, 0);
    again.push_back(pointer_value_bytes(place.chunk, 0, 0));
    EXPECT_EQ(PVGETI(place.chunk, 1), 0);  // written before, zeroed now
  }
  EXPECT_EQ(arena.mapped_bytes(), mapped);
  std::sort(pieces.begin(), pieces.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, pieces);
  CMFRCH(head);
  EXPECT_EQ(arena.pieces_taken(), taken_before);
}

}  // namespace text_chunk_arena_test
}  // namespace wellio
