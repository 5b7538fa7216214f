#include "framesrv/engine/e66_value_arena.h"

#include "framesrv/engine/e66_page_chunks.h"

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace framesrv {
namespace {

// The first chunk's size (the largest is the arena's).
constexpr uint64_t kFirstChunkBytes = uint64_t{64} << 10;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kBlocksCarved = false;
#else
constexpr bool kBlocksCarved = true;
#endif

// The arena placed, and the thread that placed it. The arena is read only
// by that thread: no thread-local storage, which a shared library reaches
// through a call.
struct Placed {
  std::atomic<std::thread::id> owner{};
  e66_ValueArena* arena = nullptr;
};

Placed& placed() {
  static Placed one;
  return one;
}

}  // namespace

// A chunk's header: its blocks follow it on a 16-byte boundary.
struct alignas(e66_ValueArena::kBlockAlignment) e66_ValueArena::Chunk {
  Chunk* next;
  uint64_t bytes;
  // The mapping's size when the chunk was mapped in huge pages, else 0 (a
  // heap block).
  uint64_t mapped;
};

e66_ValueArena::~e66_ValueArena() {
  while (chunks_ != nullptr) {
    Chunk* next = chunks_->next;
    if (chunks_->mapped != 0) {
      e66_UnmapChunk(chunks_, chunks_->mapped);
    } else {
      std::free(chunks_);
    }
    chunks_ = next;
  }
}

e66_ValueArena::Chunk* e66_ValueArena::add_chunk(uint64_t bytes) noexcept {
  if (bytes > SIZE_MAX - sizeof(Chunk)) return nullptr;
  // Zero-filled: a large block comes from fresh pages, which are.
  auto* chunk = static_cast<Chunk*>(std::calloc(1, sizeof(Chunk) + bytes));
  if (chunk == nullptr) return nullptr;
  chunk->bytes = bytes;
  held_ += bytes;
  return chunk;
}

// A chunk to carve from of `bytes` with its header. One of whole huge
// pages is mapped with them asked for: a large set's values fill millions
// of ordinary pages, each a fault when first touched (several microseconds
// on a virtual machine), where a huge page faults once. Fresh mappings are
// zero-filled.
e66_ValueArena::Chunk* e66_ValueArena::add_carved_chunk(uint64_t bytes) noexcept {
  if (bytes % kHugePageBytes != 0) return add_chunk(bytes - sizeof(Chunk));
  auto* chunk = static_cast<Chunk*>(e66_MapChunk(bytes, true));
  if (chunk == nullptr) return add_chunk(bytes - sizeof(Chunk));
  chunk->bytes = bytes - sizeof(Chunk);
  chunk->mapped = bytes;
  held_ += chunk->bytes;
  return chunk;
}

void* e66_ValueArena::allocate_apart(uint64_t bytes) noexcept {
  const uint64_t size =
      bytes == 0 ? kBlockAlignment : (bytes + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
  if (size < bytes) return nullptr;
  if (!kBlocksCarved || size > kLargestSharedBlock) {
    // A chunk of its own, kept behind the one blocks are carved from.
    Chunk* own = add_chunk(size);
    if (own == nullptr) return nullptr;
    if (chunks_ == nullptr) {
      own->next = nullptr;
      chunks_ = own;
    } else {
      own->next = chunks_->next;
      chunks_->next = own;
    }
    return own + 1;
  }
  if (static_cast<uint64_t>(end_ - next_) < size) {
    next_chunk_ =
        next_chunk_ == 0 ? kFirstChunkBytes : std::min(next_chunk_ * 2, kLargestChunkBytes);
    Chunk* fresh = add_carved_chunk(next_chunk_);
    if (fresh == nullptr) return nullptr;
    fresh->next = chunks_;
    chunks_ = fresh;
    next_ = reinterpret_cast<unsigned char*>(fresh + 1);
    end_ = next_ + fresh->bytes;
  }
  void* block = next_;
  next_ += size;
  return block;
}

e66_ValuesFromArena::e66_ValuesFromArena(e66_ValueArena* arena) noexcept {
  if (arena == nullptr) return;
  Placed& one = placed();
  const std::thread::id here = std::this_thread::get_id();
  if (one.owner.load(std::memory_order_relaxed) == here) {
    // Nested on the thread that placed one: this arena until it ends.
    outer_ = one.arena;
    one.arena = arena;
    placed_ = true;
    return;
  }
  std::thread::id none;
  if (!one.owner.compare_exchange_strong(none, here, std::memory_order_acquire)) return;
  one.arena = arena;
  placed_ = true;
}

e66_ValuesFromArena::~e66_ValuesFromArena() {
  if (!placed_) return;
  Placed& one = placed();
  one.arena = outer_;
  if (outer_ == nullptr) one.owner.store(std::thread::id(), std::memory_order_release);
}

e66_ValueArena* e66_PlacedValueArena() noexcept {
  const Placed& one = placed();
  if (one.owner.load(std::memory_order_relaxed) != std::this_thread::get_id()) return nullptr;
  return one.arena;
}

}  // namespace framesrv
