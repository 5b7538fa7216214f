#include "wellio/foundation/text_chunk_arena.h"

#include <algorithm>
#include <cstring>

#include "platform/memory/aligned_blocks.h"

namespace wellio {

TextChunkArena& TextChunkArena::library() {
  // Never destroyed: the chunks live until the process ends.
  static auto& arena = *new TextChunkArena;
  return arena;
}

TextChunkArena::~TextChunkArena() {
  for (std::size_t b = 0; b < block_count_; ++b) {
    platform::unmap_aligned_block(blocks_[b].start, blocks_[b].bytes);
  }
}

bool TextChunkArena::map_block() {
  if (block_count_ == kMostBlocks) return false;
  const std::size_t mapped = mapped_bytes();
  const bool large_pages = mapped >= kOrdinaryPagesBytes;
  std::size_t bytes = kOrdinaryBlockBytes;
  if (large_pages) {
    bytes = block_count_ > 0 && blocks_[block_count_ - 1].large_pages
                ? std::min(2 * blocks_[block_count_ - 1].bytes, kLargestBlockBytes)
                : kFirstLargeBlockBytes;
  }
  auto* start = static_cast<std::byte*>(platform::map_aligned_block(bytes, large_pages));
  if (start == nullptr) return false;
  blocks_[block_count_++] = {start, bytes, large_pages};
  carve_ = start;
  carve_end_ = start + bytes / kPieceBytes * kPieceBytes;
  return true;
}

void* TextChunkArena::take() {
  if (free_ != nullptr) {
    void* piece = free_;
    std::memcpy(&free_, piece, sizeof(free_));
    std::memset(piece, 0, kTextChunkBytes);
    ++pieces_taken_;
    return piece;
  }
  // A fresh mapping is zeroed.
  if (carve_ == carve_end_ && !map_block()) return nullptr;
  void* piece = carve_;
  carve_ += kPieceBytes;
  ++pieces_taken_;
  return piece;
}

void TextChunkArena::give_back(void* piece) {
  std::memcpy(piece, &free_, sizeof(free_));
  free_ = piece;
  --pieces_taken_;
}

bool TextChunkArena::holds(const void* address) const {
  const auto* at = static_cast<const std::byte*>(address);
  for (std::size_t b = 0; b < block_count_; ++b) {
    if (at >= blocks_[b].start && at < blocks_[b].start + blocks_[b].bytes) return true;
  }
  return false;
}

std::size_t TextChunkArena::mapped_bytes() const {
  std::size_t bytes = 0;
  for (std::size_t b = 0; b < block_count_; ++b) bytes += blocks_[b].bytes;
  return bytes;
}

std::size_t TextChunkArena::large_page_bytes() const {
  std::size_t bytes = 0;
  for (std::size_t b = 0; b < block_count_; ++b) {
    if (blocks_[b].large_pages) bytes += blocks_[b].bytes;
  }
  return bytes;
}

}  // namespace wellio
