#pragma once
// The memory of the string texts' chunks (string_space.h): pieces of one
// size carved from blocks of one large page each, mapped for the arena
// alone. The first kOrdinaryPagesBytes the arena maps keep ordinary pages,
// so a small file's texts hold only the pages they touch; the blocks after
// them are asked to take large pages (platform/memory/aligned_blocks.h), so
// the chunks of a large file fault once a block instead of once a page.
//
// A chunk is freed alone (CMFREE, or with its chain by CMFRCH): its piece
// is taken again before any other piece of a later block. A block in large
// pages whose pieces are all free is given back to the system at once (its
// memory, not its addresses): a file's chunks are freed together when the
// file is cleared, so a large file's blocks go back then and the clearing
// that follows, or the next file, does not find them held. The blocks in
// ordinary pages are kept, for the small files read after.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/memory/aligned_blocks.h"

namespace wellio {

// A text chunk: its 20-byte header and 16,384 bytes of text.
inline constexpr std::size_t kTextChunkBytes = 20 + 16384;

class TextChunkArena {
 public:
  static constexpr std::size_t kBlockBytes = platform::kLargePageBytes;
  // The first blocks' bytes, in ordinary pages and never given back.
  static constexpr std::size_t kOrdinaryPagesBytes = 4 * kBlockBytes;
  // Pieces start on a cache line.
  static constexpr std::size_t kPieceBytes = (kTextChunkBytes + 63) / 64 * 64;
  static constexpr std::size_t kPiecesInBlock = kBlockBytes / kPieceBytes;

  TextChunkArena() = default;
  TextChunkArena(const TextChunkArena&) = delete;
  TextChunkArena& operator=(const TextChunkArena&) = delete;
  ~TextChunkArena();

  // The arena of the library's text chunks.
  static TextChunkArena& library();

  // A zeroed piece of kTextChunkBytes: a freed one of the earliest block that
  // has one, else a fresh one of the earliest block not yet carved whole;
  // null when the system refuses memory.
  void* take();
  // A piece take gave, for a later take.
  void give_back(void* piece);
  // Whether the address lies in a block of the arena.
  bool holds(const void* address) const;

  std::size_t pieces_taken() const { return pieces_taken_; }
  std::size_t mapped_bytes() const { return blocks_.size() * kBlockBytes; }
  // The bytes of the blocks in large pages, and of those given back and not
  // taken from since.
  std::size_t large_page_bytes() const;
  std::size_t given_back_bytes() const;

 private:
  struct Block {
    std::byte* start = nullptr;
    bool large_pages = false;
    std::size_t carved = 0;  // pieces carved from the front since mapped or given back
    std::size_t taken = 0;   // pieces handed out and not given back
    void* free = nullptr;    // freed pieces, each holding the next one's address
  };

  bool map_block();
  std::size_t block_of(const void* address) const;  // blocks_.size() for none

  std::vector<Block> blocks_;  // in the order mapped: those in ordinary pages first
  std::vector<std::pair<const std::byte*, std::size_t>> by_address_;  // start, index
  std::size_t first_with_room_ = 0;  // no block before it has a piece to hand out
  std::size_t pieces_taken_ = 0;
};

}  // namespace wellio
