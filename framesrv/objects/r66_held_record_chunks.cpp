// Held records carved from chunks mapped in huge pages.

#include "framesrv/objects/r66_held_record_chunks.h"

#include <mutex>
#include <new>
#include <vector>

namespace framesrv {
namespace {

// Files are read on several threads at once: the spare chunks are shared.
std::mutex spare_lock;
std::vector<void*>& spare_chunks() {
  static auto* spare = new std::vector<void*>();
  return *spare;
}

}  // namespace

void* r66_TakeSpareChunk(std::size_t bytes, bool huge) {
  {
    const std::lock_guard<std::mutex> hold(spare_lock);
    std::vector<void*>& spare = spare_chunks();
    if (bytes == r66_HeldRecordChunks::kChunkBytes && !spare.empty()) {
      void* chunk = spare.back();
      spare.pop_back();
      return chunk;
    }
  }
  return r66_MapChunk(bytes, huge);
}

void r66_KeepSpareChunk(void* chunk, std::size_t bytes) {
  {
    const std::lock_guard<std::mutex> hold(spare_lock);
    std::vector<void*>& spare = spare_chunks();
    if (bytes == r66_HeldRecordChunks::kChunkBytes &&
        (spare.size() + 1) * bytes <= kSpareChunkBytes) {
      try {
        spare.push_back(chunk);
        return;
      } catch (const std::bad_alloc&) {
        // No room to note it: it goes back to the system.
      }
    }
  }
  r66_UnmapChunk(chunk, bytes);
}

std::size_t r66_SpareChunkCount() {
  const std::lock_guard<std::mutex> hold(spare_lock);
  return spare_chunks().size();
}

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
    void* mapped = source_.map(kChunkBytes, had_chunk_);
    if (mapped == nullptr) return nullptr;
    had_chunk_ = true;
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
