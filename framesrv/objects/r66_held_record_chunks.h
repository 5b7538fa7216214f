#pragma once
// The memory an object's held records are carved from. An object that
// reads ahead while another frame type is read to its end holds millions
// of small records (bodies of 20 to 40 bytes); from the heap each took a
// block of its own behind a header, in memory touched the first time page
// by page. Here they are carved one behind the other from chunks of
// kChunkBytes mapped in huge pages where the system offers them (one fault
// a chunk instead of one a page). Records are taken from the front, in the
// order they were held: a chunk goes back to the system with its last
// record, so that a reading holds only the chunks its records still stand
// in. The chunk being carved from is carved again from its start once it
// is empty. An object's first chunk takes ordinary pages as they are
// touched (an object holding a few records takes a page or two, as from
// the heap), its later ones huge pages.
//
// A chunk begins with its head: the chunks carving from it (none when they
// gave it up), the pieces alive in it and how it goes back, so that a
// piece is given back knowing its address alone (chunks are aligned to
// their size). An object's records are used on one thread.

#include <cstddef>
#include <cstdint>
#include <new>

#include "framesrv/engine/e66_page_chunks.h"

namespace framesrv {

// Where chunks come from: blocks of kChunkBytes aligned to their size.
struct r66_ChunkSource {
  // `huge`: huge pages wanted (see e66_MapChunk).
  void* (*map)(std::size_t bytes, bool huge);
  void (*unmap)(void* chunk, std::size_t bytes);
};

// The process's chunks: a chunk given back is kept, up to kSpareChunkBytes
// of them, and given out again before one is mapped. A reading pays the
// first touch of its chunks' memory (a huge page's fault and zeroing);
// the next reading of the process finds them touched, as it found the
// heap's blocks the earlier reading freed.
inline constexpr std::size_t kSpareChunkBytes = std::size_t{256} << 20;
void* r66_TakeSpareChunk(std::size_t bytes, bool huge);
void r66_KeepSpareChunk(void* chunk, std::size_t bytes);
// The chunks kept now.
std::size_t r66_SpareChunkCount();
inline constexpr r66_ChunkSource kSystemChunks{r66_TakeSpareChunk, r66_KeepSpareChunk};

class r66_HeldRecordChunks {
 public:
  static constexpr std::size_t kChunkBytes = kHugePageBytes;
  // Pieces begin on this alignment (the records' fields are 8-aligned).
  static constexpr std::size_t kPieceAlignment = 8;

  explicit r66_HeldRecordChunks(const r66_ChunkSource& source = kSystemChunks) : source_(source) {}
  r66_HeldRecordChunks(const r66_HeldRecordChunks&) = delete;
  r66_HeldRecordChunks& operator=(const r66_HeldRecordChunks&) = delete;
  // The chunk carved from is given up: it goes with its last piece.
  ~r66_HeldRecordChunks();

  // What a piece of `bytes` takes in its chunk.
  static constexpr std::size_t PieceBytes(std::size_t bytes) {
    return (bytes + kPieceAlignment - 1) & ~(kPieceAlignment - 1);
  }
  // The largest piece a chunk holds.
  static constexpr std::size_t LargestPiece() { return kChunkBytes - kHeadBytes; }
  // `bytes` (at most LargestPiece) carved, from a fresh chunk when the one
  // in hand has no room left; null when no chunk can be had. Inline: every
  // record held is carved (only a fresh chunk is had out of line).
  void* Carve(std::size_t bytes) {
    const std::size_t piece = PieceBytes(bytes);
    if (carving_ == nullptr || carving_->next + piece > kChunkBytes) return carve_fresh(bytes);
    void* carved = reinterpret_cast<uint8_t*>(carving_) + carving_->next;
    carving_->next += static_cast<uint32_t>(piece);
    ++carving_->alive;
    return carved;
  }
  // A piece Carve gave (any object's) given back. Inline as Carve is: a
  // chunk's last piece alone goes out of line.
  static void Release(void* piece) {
    auto* chunk = reinterpret_cast<ChunkHead*>(reinterpret_cast<std::uintptr_t>(piece) &
                                               ~(std::uintptr_t{kChunkBytes} - 1));
    if (--chunk->alive > 0) return;
    release_last(chunk);
  }

 private:
  // A chunk's head: the chunks carving from it (none when they gave it
  // up), the pieces alive in it and how it goes back.
  struct ChunkHead {
    r66_HeldRecordChunks* carver;
    void (*unmap)(void* chunk, std::size_t bytes);
    uint32_t alive;
    // Where the next piece begins.
    uint32_t next;
  };
  // The head's room: pieces behind it stay aligned.
  static constexpr std::size_t kHeadBytes = 24;

  static void give_up(ChunkHead* chunk);
  // Carve from a fresh chunk, the one in hand given up (null: the piece
  // is larger than a chunk holds, or no chunk can be had).
  void* carve_fresh(std::size_t bytes);
  // The chunk's last piece given back: carved again from its start while
  // it is carved from, else given up.
  static void release_last(ChunkHead* chunk);

  r66_ChunkSource source_;
  ChunkHead* carving_ = nullptr;
  // A chunk was had: the next ones take huge pages.
  bool had_chunk_ = false;
};

// An allocator carving from chunks, for containers whose blocks are taken
// and given back in the order of the held records (a held list's deque):
// blocks larger than a chunk holds come from the heap.
template <typename T>
class r66_ChunkAllocator {
 public:
  using value_type = T;

  explicit r66_ChunkAllocator(r66_HeldRecordChunks* chunks) : chunks_(chunks) {}
  template <typename U>
  r66_ChunkAllocator(const r66_ChunkAllocator<U>& other) : chunks_(other.chunks()) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    void* block = carved(bytes) ? chunks_->Carve(bytes) : ::operator new(bytes);
    if (block == nullptr) throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, std::size_t n) {
    if (carved(n * sizeof(T))) {
      r66_HeldRecordChunks::Release(block);
    } else {
      ::operator delete(block);
    }
  }
  r66_HeldRecordChunks* chunks() const { return chunks_; }
  bool operator==(const r66_ChunkAllocator& other) const { return chunks_ == other.chunks_; }

 private:
  static bool carved(std::size_t bytes) {
    return alignof(T) <= r66_HeldRecordChunks::kPieceAlignment &&
           bytes <= r66_HeldRecordChunks::LargestPiece();
  }

  r66_HeldRecordChunks* chunks_;
};

}  // namespace framesrv
