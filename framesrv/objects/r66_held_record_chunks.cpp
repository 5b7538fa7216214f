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
  return e66_MapChunk(bytes, huge);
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
  e66_UnmapChunk(chunk, bytes);
}

std::size_t r66_SpareChunkCount() {
  const std::lock_guard<std::mutex> hold(spare_lock);
  return spare_chunks().size();
}

r66_HeldRecordChunks::~r66_HeldRecordChunks() {
  if (carving_ != nullptr) give_up(carving_);
}

void r66_HeldRecordChunks::give_up(ChunkHead* chunk) {
  if (chunk->alive == 0) {
    chunk->unmap(chunk, kChunkBytes);
    return;
  }
  chunk->carver = nullptr;
}

void* r66_HeldRecordChunks::carve_fresh(std::size_t bytes) {
  static_assert(sizeof(ChunkHead) <= kHeadBytes && kHeadBytes % kPieceAlignment == 0);
  const std::size_t piece = PieceBytes(bytes);
  if (piece > LargestPiece()) return nullptr;
  void* mapped = source_.map(kChunkBytes, had_chunk_);
  if (mapped == nullptr) return nullptr;
  had_chunk_ = true;
  if (carving_ != nullptr) give_up(carving_);
  carving_ = new (mapped) ChunkHead{this, source_.unmap, 0, static_cast<uint32_t>(kHeadBytes)};
  // The fresh chunk has room for any piece up to LargestPiece.
  return Carve(bytes);
}

void r66_HeldRecordChunks::release_last(ChunkHead* chunk) {
  if (chunk->carver == nullptr) {
    give_up(chunk);
  } else {
    // Still carved from: its memory, touched already, is carved again.
    chunk->next = static_cast<uint32_t>(kHeadBytes);
  }
}

}  // namespace framesrv
