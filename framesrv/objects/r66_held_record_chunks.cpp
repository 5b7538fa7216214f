// Held records carved from chunks mapped in huge pages.

#include "framesrv/objects/r66_held_record_chunks.h"

#include <new>

namespace framesrv {

struct r66_HeldRecordChunks::ChunkHead {
  r66_HeldRecordChunks* carver;
  void (*unmap)(void* chunk, std::size_t bytes);
  uint32_t alive;
  // Where the next piece begins.
  uint32_t next;
};

namespace {

// The head's room: pieces behind it stay aligned.
constexpr std::size_t kHeadBytes = 24;

}  // namespace

r66_HeldRecordChunks::~r66_HeldRecordChunks() {
  if (carving_ != nullptr) give_up(carving_);
}

std::size_t r66_HeldRecordChunks::LargestPiece() { return kChunkBytes - kHeadBytes; }

void r66_HeldRecordChunks::give_up(ChunkHead* chunk) {
  if (chunk->alive == 0) {
    chunk->unmap(chunk, kChunkBytes);
    return;
  }
  chunk->carver = nullptr;
}

void* r66_HeldRecordChunks::Carve(std::size_t bytes) {
  static_assert(sizeof(ChunkHead) <= kHeadBytes && kHeadBytes % kPieceAlignment == 0);
  const std::size_t piece = PieceBytes(bytes);
  if (piece > LargestPiece()) return nullptr;
  if (carving_ == nullptr || carving_->next + piece > kChunkBytes) {
    void* mapped = source_.map(kChunkBytes);
    if (mapped == nullptr) return nullptr;
    if (carving_ != nullptr) give_up(carving_);
    carving_ = new (mapped) ChunkHead{this, source_.unmap, 0, static_cast<uint32_t>(kHeadBytes)};
  }
  void* carved = reinterpret_cast<uint8_t*>(carving_) + carving_->next;
  carving_->next += static_cast<uint32_t>(piece);
  ++carving_->alive;
  return carved;
}

void r66_HeldRecordChunks::Release(void* piece) {
  auto* chunk = reinterpret_cast<ChunkHead*>(reinterpret_cast<std::uintptr_t>(piece) &
                                             ~(std::uintptr_t{kChunkBytes} - 1));
  if (--chunk->alive > 0) return;
  if (chunk->carver == nullptr) {
    give_up(chunk);
  } else {
    // Still carved from: its memory, touched already, is carved again.
    chunk->next = static_cast<uint32_t>(kHeadBytes);
  }
}

}  // namespace framesrv
