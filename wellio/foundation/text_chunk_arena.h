#pragma once
// The memory of the string texts' chunks (string_space.h): pieces of one
// size carved in order from blocks mapped for the arena alone. The first
// kOrdinaryPagesBytes the arena maps keep ordinary pages, so a small file's
// texts hold only the pages they touch; the blocks after them are asked to
// take large pages (platform/memory/aligned_blocks.h), so the chunks of a
// large file fault once a large page instead of once a page. Pieces are
// carved from the front of the newest block, so nearly every byte of a
// large page is used before the next one is touched.
//
// A chunk is freed alone (CMFREE, or with its chain by CMFRCH): its piece
// goes on a free list and is the next one handed out. The arena gives no
// memory back; what it holds is the most chunks that were alive at once.

#include <cstddef>

namespace wellio {

// A text chunk: its 20-byte header and 16,384 bytes of text.
inline constexpr std::size_t kTextChunkBytes = 20 + 16384;

class TextChunkArena {
 public:
  // The first bytes mapped in ordinary pages, in blocks of kOrdinaryBlockBytes;
  // later blocks double from kFirstLargeBlockBytes up to kLargestBlockBytes.
  static constexpr std::size_t kOrdinaryPagesBytes = std::size_t{8} << 20;
  static constexpr std::size_t kOrdinaryBlockBytes = std::size_t{2} << 20;
  static constexpr std::size_t kFirstLargeBlockBytes = std::size_t{8} << 20;
  static constexpr std::size_t kLargestBlockBytes = std::size_t{64} << 20;
  // Pieces start on a cache line.
  static constexpr std::size_t kPieceBytes = (kTextChunkBytes + 63) / 64 * 64;

  // The arena of the library's text chunks.
  static TextChunkArena& library();

  // A zeroed piece of kTextChunkBytes; null when the system refuses memory.
  void* take();
  // A piece take gave, for the next take.
  void give_back(void* piece);
  // Whether the address lies in a block of the arena.
  bool holds(const void* address) const;

  // What the arena has mapped, and the part of it asked to take large pages.
  std::size_t mapped_bytes() const;
  std::size_t large_page_bytes() const;
  std::size_t pieces_taken() const { return pieces_taken_; }

  TextChunkArena() = default;
  TextChunkArena(const TextChunkArena&) = delete;
  TextChunkArena& operator=(const TextChunkArena&) = delete;
  ~TextChunkArena();

 private:
  struct Block {
    std::byte* start;
    std::size_t bytes;
    bool large_pages;
  };
  bool map_block();

  static constexpr std::size_t kMostBlocks = 64;
  Block blocks_[kMostBlocks] = {};
  std::size_t block_count_ = 0;
  std::byte* carve_ = nullptr;  // the next piece of the newest block
  std::byte* carve_end_ = nullptr;
  void* free_ = nullptr;  // the free list, linked through each piece's first word
  std::size_t pieces_taken_ = 0;  // handed out and not given back
};

}  // namespace wellio
