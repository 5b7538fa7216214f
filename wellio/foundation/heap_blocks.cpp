/*
 * Hands out zeroed memory under 32-bit address words and takes it back. The set of live words
 * decides what may be freed, resized or followed, so a stale or foreign word is never passed to
 * the heap. A block comes from the heap or from the text chunk arena, and CMFREE returns it to the
 * one it came from.
 */
#include "wellio/foundation/heap_blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_set>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/text_chunk_arena.h"

namespace wellio {
namespace {

// The address words of the blocks CMALOC gave out and that are not freed yet.
std::unordered_set<int32_t>& live_blocks() {
  static std::unordered_set<int32_t> blocks;
  return blocks;
}

}  // namespace

void CMALOC(const int32_t& n, int32_t& address, int32_t& status) {
  status = 0;
  address = 0;
  // Sizes round up to whole words: 5 bytes take two words, 0 takes one. A negative n gives 0 words
  // and so the failure below.
  std::size_t words = n < 0 ? 0 : std::max<std::size_t>(1, (static_cast<std::size_t>(n) + 3) / 4);
  void* block = words == 0 ? nullptr : std::calloc(words, 4);
  if (block == nullptr) {
    status = memory_codes::kInsufficientMemory;
    return;
  }
  address = register_pointer_value(block, words * 4);
  live_blocks().insert(address);
}

void take_text_chunk_block(int32_t& address, int32_t& status) {
  void* piece = TextChunkArena::library().take();
  if (piece == nullptr) {
    CMALOC(static_cast<int32_t>(kTextChunkBytes), address, status);
    return;
  }
  status = 0;
  address = register_pointer_value(piece, kTextChunkBytes);
  live_blocks().insert(address);
}

void CMFREE(const int32_t& address) {
  if (live_blocks().erase(address) == 0) return;
  // The bytes must be looked up before the word is released, as the word leads to them only until
  // then.
  std::byte* block = pointer_value_bytes(address, 0, 0);
  release_pointer_value(address);
  TextChunkArena& arena = TextChunkArena::library();
  if (arena.holds(block)) {
    arena.give_back(block);
  } else {
    std::free(block);
  }
}

void CMFRCH(const int32_t& address) {
  int32_t block = address;
  while (block != 0 && live_blocks().count(block) != 0) {
    int32_t next = 0;
    // The link lies inside the block, so it is read before the block is freed. A circular chain
    // ends at the first block already freed.
    std::memcpy(&next, pointer_value_bytes(block, 0, 4), 4);
    CMFREE(block);
    block = next;
  }
}

bool resize_heap_block(int32_t address, int64_t bytes) {
  if (bytes < 4 || live_blocks().count(address) == 0) return false;
  // An arena piece did not come from the heap, so realloc cannot take it.
  if (TextChunkArena::library().holds(pointer_value_bytes(address, 0, 0))) return false;
  std::size_t old_bytes = pointer_value_extent(address);
  void* moved = std::realloc(pointer_value_bytes(address, 0, 0), static_cast<std::size_t>(bytes));
  if (moved == nullptr) return false;
  if (static_cast<std::size_t>(bytes) > old_bytes) {
    // realloc leaves added bytes undefined; growing from 8 to 20 bytes clears bytes 8 to 19.
    std::memset(static_cast<std::byte*>(moved) + old_bytes, 0,
                static_cast<std::size_t>(bytes) - old_bytes);
  }
  move_pointer_value(address, moved, static_cast<std::size_t>(bytes));
  return true;
}

}  // namespace wellio
