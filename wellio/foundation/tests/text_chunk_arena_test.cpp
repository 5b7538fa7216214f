// The text chunks' arena: pieces handed out zeroed, taken again once freed,
// in large pages past the first blocks, and those blocks given back to the
// system once all their pieces are free.

#include "wellio/foundation/text_chunk_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/large_pages.h"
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

// The block a piece lies in (blocks are aligned to their size).
const void* block_of(const void* piece) {
  return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(piece) &
                                       ~(TextChunkArena::kBlockBytes - 1));
}

std::size_t pages_held_in_block(const void* piece) {
  return pages_held(block_of(piece), TextChunkArena::kBlockBytes).held;
}

// Pieces carved until the arena has mapped two blocks in large pages: none
// overlaps another, each is zeroed when handed out, the first blocks keep
// ordinary pages and the later ones are asked for large pages. Freed pieces
// are taken again earliest block first, zeroed; a block in large pages whose
// pieces are all free holds no memory any more and is carved again from its
// front; a block in ordinary pages keeps its memory.
TEST(TextChunkArena, PiecesAreReusedEarliestFirstAndLargePageBlocksAllFreeAreGivenBack) {
  TextChunkArena arena;
  std::vector<unsigned char*> pieces;
  while (arena.large_page_bytes() < 2 * TextChunkArena::kBlockBytes ||
         pieces.size() % TextChunkArena::kPiecesInBlock != 0) {
    auto* piece = static_cast<unsigned char*>(arena.take());
    ASSERT_NE(piece, nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(piece) % 64, 0u);
    ASSERT_TRUE(all_zero(piece));
    ASSERT_TRUE(arena.holds(piece) && arena.holds(piece + kTextChunkBytes - 1));
    std::memset(piece, 0xA5, kTextChunkBytes);
    pieces.push_back(piece);
  }
  EXPECT_EQ(arena.pieces_taken(), pieces.size());
  EXPECT_EQ(arena.mapped_bytes(),
            TextChunkArena::kOrdinaryPagesBytes + 2 * TextChunkArena::kBlockBytes);
  std::vector<unsigned char*> ordered = pieces;
  std::sort(ordered.begin(), ordered.end());
  for (std::size_t k = 1; k < ordered.size(); ++k) {
    ASSERT_GE(ordered[k] - ordered[k - 1], static_cast<std::ptrdiff_t>(kTextChunkBytes));
  }
  EXPECT_EQ(bytes_asked_for_large_pages(pieces.front(), kTextChunkBytes), 0u);
  EXPECT_EQ(bytes_asked_for_large_pages(pieces.back(), kTextChunkBytes), kTextChunkBytes);
  EXPECT_FALSE(arena.holds(&ordered));

  // One piece of the first block and one of each large-page block freed:
  // the first block's is taken again first, zeroed.
  const std::size_t in_block = TextChunkArena::kPiecesInBlock;
  unsigned char* first_large = pieces[pieces.size() - 2 * in_block];
  unsigned char* second_large = pieces[pieces.size() - in_block];
  arena.give_back(second_large);
  arena.give_back(pieces[3]);
  arena.give_back(first_large);
  void* again = arena.take();
  EXPECT_EQ(again, pieces[3]);
  EXPECT_TRUE(all_zero(again));
  EXPECT_EQ(arena.take(), first_large);
  EXPECT_EQ(arena.take(), second_large);
  EXPECT_EQ(arena.given_back_bytes(), 0u);

  // The last large-page block freed whole: its memory goes back, its
  // neighbour's stays; the first block freed whole keeps its pages.
  ASSERT_GT(pages_held_in_block(second_large), 0u);
  for (std::size_t k = pieces.size() - in_block; k < pieces.size(); ++k) arena.give_back(pieces[k]);
  for (std::size_t k = 0; k < in_block; ++k) arena.give_back(pieces[k]);
  EXPECT_EQ(arena.pieces_taken(), pieces.size() - 2 * in_block);
  EXPECT_EQ(arena.given_back_bytes(), TextChunkArena::kBlockBytes);
  EXPECT_EQ(pages_held_in_block(second_large), 0u);
  EXPECT_GT(pages_held_in_block(first_large), 0u);
  EXPECT_GT(pages_held_in_block(pieces.front()), 0u);

  // Taken again: the first block's pieces, zeroed, then the given-back
  // block's from its front, zero, with nothing more mapped.
  const std::size_t mapped = arena.mapped_bytes();
  for (std::size_t k = 0; k < in_block; ++k) {
    auto* piece = static_cast<unsigned char*>(arena.take());
    ASSERT_EQ(block_of(piece), block_of(pieces.front()));
    ASSERT_TRUE(all_zero(piece));
  }
  for (std::size_t k = 0; k < in_block; ++k) {
    auto* piece = static_cast<unsigned char*>(arena.take());
    ASSERT_EQ(piece, pieces[pieces.size() - in_block + k]);
    ASSERT_TRUE(all_zero(piece));
  }
  EXPECT_EQ(arena.mapped_bytes(), mapped);
  EXPECT_EQ(arena.given_back_bytes(), 0u);
  EXPECT_EQ(arena.pieces_taken(), pieces.size());
}

class TextChunkBlocks : public ::testing::Test {
 protected:
  void SetUp() override { test::start_foundation(); }
};

// A file's texts, each a chunk's worth, in the chain at `head`: the i-th
// chunk's text begins with `mark` and i.
void fill_chunks(int32_t& head, int32_t chunks, int32_t mark) {
  for (int32_t i = 0; i < chunks; ++i) {
    int32_t status = -1;
    const ChunkText place = take_chunk_text(head, kChunkTextBytes, status);
    ASSERT_EQ(status, 0);
    ASSERT_NE(place.chunk, 0);
    ASSERT_TRUE(std::all_of(place.bytes, place.bytes + kChunkTextBytes,
                            [](std::byte b) { return b == std::byte{0}; }));
    const int32_t words[2] = {mark, i};
    std::memcpy(place.bytes, words, sizeof words);
    place.bytes[kChunkTextBytes - 1] = std::byte{0x5A};
  }
}

// The chain's texts as fill_chunks wrote them.
std::string check_chunks(int32_t head, int32_t chunks, int32_t mark) {
  int32_t i = 0;
  for (int32_t chunk = head; chunk != 0; chunk = PVGETI(chunk, 0), ++i) {
    const std::byte* text = pointer_value_bytes(chunk, 20, kChunkTextBytes);
    if (text == nullptr) return "chunk " + std::to_string(i) + " not reached";
    int32_t words[2] = {};
    std::memcpy(words, text, sizeof words);
    if (words[0] != mark || words[1] != i || text[kChunkTextBytes - 1] != std::byte{0x5A}) {
      return "chunk " + std::to_string(i) + " of chain " + std::to_string(mark) + " changed";
    }
  }
  return i == chunks ? "" : "chain of " + std::to_string(i) + " chunks";
}

// File after file, as a program reads and clears them: a large file's chunks
// fill the arena's first blocks and blocks in large pages, beside a small
// file that stays; clearing the large file (its chain freed) gives its
// large-page blocks back, and the next large file takes the freed pieces and
// the given-back blocks again, zeroed, mapping nothing more. A chunk's
// block keeps its size, and the blocks CMALOC gives are the heap's as before.
TEST_F(TextChunkBlocks, ChunksFilledFreedGivenBackAndTakenAgainAcrossFiles) {
  TextChunkArena& arena = TextChunkArena::library();
  const std::size_t taken_at_start = arena.pieces_taken();
  constexpr auto kLargeFile =
      static_cast<int32_t>(TextChunkArena::kOrdinaryPagesBytes / TextChunkArena::kPieceBytes + 300);
  int32_t small_file = 0;
  fill_chunks(small_file, 3, 1);
  int32_t large_file = 0;
  fill_chunks(large_file, kLargeFile, 2);
  EXPECT_EQ(check_chunks(large_file, kLargeFile, 2), "");
  EXPECT_GE(arena.large_page_bytes(), 2 * TextChunkArena::kBlockBytes);
  EXPECT_EQ(arena.pieces_taken(), taken_at_start + 3 + kLargeFile);
  EXPECT_FALSE(resize_heap_block(small_file, 2 * kTextChunkBytes));
  EXPECT_EQ(pointer_value_extent(small_file), kTextChunkBytes);

  const std::size_t mapped = arena.mapped_bytes();
  for (int file = 3; file <= 5; ++file) {
    CMFRCH(large_file);
    large_file = 0;
    EXPECT_EQ(arena.pieces_taken(), taken_at_start + 3);
    EXPECT_EQ(arena.given_back_bytes(), arena.large_page_bytes()) << file;
    EXPECT_EQ(check_chunks(small_file, 3, 1), "");
    fill_chunks(large_file, kLargeFile, file);
    EXPECT_EQ(check_chunks(large_file, kLargeFile, file), "");
    EXPECT_EQ(arena.mapped_bytes(), mapped);
  }

  int32_t heap_block = 0;
  int32_t status = -1;
  CMALOC(64, heap_block, status);
  ASSERT_EQ(status, 0);
  EXPECT_FALSE(arena.holds(pointer_value_bytes(heap_block, 0, 0)));
  EXPECT_TRUE(resize_heap_block(heap_block, 128));
  CMFREE(heap_block);
  CMFRCH(large_file);
  CMFRCH(small_file);
  EXPECT_EQ(arena.pieces_taken(), taken_at_start);
  EXPECT_EQ(arena.mapped_bytes(), mapped);
}

}  // namespace text_chunk_arena_test
}  // namespace wellio
