/*
 * Hands out zeroed pieces of one size from mapped blocks and takes them back. Taking walks forward
 * from first_with_room_, uses a block's freed pieces before its uncarved tail, and maps another
 * block when none has room. Giving back finds the owning block by address and may move
 * first_with_room_ back. Blocks are only appended, so the indexes held in by_address_ stay valid.
 */
#include "wellio/foundation/text_chunk_arena.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace wellio {

TextChunkArena& TextChunkArena::library() {
  // Never destroyed: chunks may be freed by static objects' destructors.
  static auto& arena = *new TextChunkArena;
  return arena;
}

TextChunkArena::~TextChunkArena() {
  for (const Block& block : blocks_) platform::unmap_aligned_block(block.start, kBlockBytes);
}

bool TextChunkArena::map_block() {
  // Decided before the new block is counted: blocks 1 to 4 get ordinary pages, the fifth is the
  // first to ask for large ones.
  const bool large_pages = mapped_bytes() >= kOrdinaryPagesBytes;
  auto* start = static_cast<std::byte*>(platform::map_aligned_block(kBlockBytes, large_pages));
  if (start == nullptr) return false;
  blocks_.push_back({.start = start, .large_pages = large_pages});
  const std::pair<const std::byte*, std::size_t> entry{start, blocks_.size() - 1};
  by_address_.insert(std::upper_bound(by_address_.begin(), by_address_.end(), entry), entry);
  return true;
}

std::size_t TextChunkArena::block_of(const void* address) const {
  const auto* at = static_cast<const std::byte*>(address);
  auto after = std::upper_bound(
      by_address_.begin(), by_address_.end(), at,
      [](const std::byte* a, const std::pair<const std::byte*, std::size_t>& entry) {
        return a < entry.first;
      });
  // Only the last block starting at or before the address can hold it; the end test below rejects
  // addresses in a gap between blocks.
  if (after == by_address_.begin()) return blocks_.size();
  --after;
  return at < after->first + kBlockBytes ? after->second : blocks_.size();
}

void* TextChunkArena::take() {
  for (; first_with_room_ < blocks_.size(); ++first_with_room_) {
    Block& block = blocks_[first_with_room_];
    if (block.free != nullptr) {
      void* piece = block.free;
      // The link lies in the piece's own first bytes, so it must be read before the piece is
      // cleared.
      std::memcpy(&block.free, piece, sizeof(block.free));
      std::memset(piece, 0, kTextChunkBytes);
      ++block.taken;
      ++pieces_taken_;
      return piece;
    }
    // A block's pieces past those carved are zero: fresh, or given back.
    if (block.carved < kPiecesInBlock) {
      void* piece = block.start + block.carved * kPieceBytes;
      ++block.carved;
      ++block.taken;
      ++pieces_taken_;
      return piece;
    }
  }
  if (!map_block()) return nullptr;
  // Recurses once at most: first_with_room_ already equals the new block's index.
  return take();
}

void TextChunkArena::give_back(void* piece) {
  const std::size_t index = block_of(piece);
  if (index == blocks_.size()) return;
  Block& block = blocks_[index];
  --block.taken;
  --pieces_taken_;
  first_with_room_ = std::min(first_with_room_, index);
  if (block.taken == 0 && block.large_pages) {
    // The system takes the large page back; the block's next pieces read as
    // zero and are carved again from its front.
    madvise(block.start, kBlockBytes, MADV_DONTNEED);
    // The free list's links lay in the dropped pages, so the count and the list must restart
    // together.
    block.carved = 0;
    block.free = nullptr;
    return;
  }
  std::memcpy(piece, &block.free, sizeof(block.free));
  block.free = piece;
}

bool TextChunkArena::holds(const void* address) const {
  return block_of(address) != blocks_.size();
}

std::size_t TextChunkArena::large_page_bytes() const {
  return kBlockBytes *
         static_cast<std::size_t>(std::count_if(
             blocks_.begin(), blocks_.end(), [](const Block& block) { return block.large_pages; }));
}

std::size_t TextChunkArena::given_back_bytes() const {
  return kBlockBytes * static_cast<std::size_t>(
                           std::count_if(blocks_.begin(), blocks_.end(), [](const Block& block) {
                             // Zero means given back, since take carves from a block as soon as it
                             // has mapped it.
                             return block.large_pages && block.carved == 0;
                           }));
}

}  // namespace wellio
