#pragma once
// Values read for a set's members kept in one arena the set owns, not in a
// heap block each.
//
// The static data of a large file holds millions of values whose bytes do
// not fit in their attribute (a LONG-NAME's text, a FRAME's list of
// CHANNELS and its names): one heap block each cost the heap's
// bookkeeping on the way in and a free each at the end, and at a million
// objects the heap's cold block headers were a tenth of the reading's
// time. While an e66_ValuesFromArena stands on a thread, e66_AllocValues
// (without an allocation hook) carves that thread's blocks from its arena
// one behind the other; e66_FreeValues leaves such a block where it is (its
// header says so), and the arena's memory goes whole with the arena. A
// value replaced or released before then keeps its bytes until the arena
// goes, so an arena is for values read once and kept: the set's reading.
//
// One thread places its arena at a time (the first that asks); another
// thread's values meanwhile come from the heap, as without one. Built with
// AddressSanitizer, every block is a heap block of its own, all freed when
// the arena goes, so that its checks see a value used after its set.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace framesrv {

class e66_ValueArena {
 public:
  // The boundary every block starts on.
  static constexpr uint64_t kBlockAlignment = 16;
  // The boundary of AllocateWords' blocks.
  static constexpr uint64_t kWordAlignment = 8;

  e66_ValueArena() = default;
  ~e66_ValueArena();
  e66_ValueArena(const e66_ValueArena&) = delete;
  e66_ValueArena& operator=(const e66_ValueArena&) = delete;

  // `bytes` zero-filled bytes on a 16-byte boundary, or null when the
  // memory cannot be had. Always inline where the chunk carved from has the
  // room (a set's reading asks for one or two blocks an attribute): the
  // compiler left it a call in the texts' readings.
  [[gnu::always_inline]] void* Allocate(uint64_t bytes) noexcept {
    const uint64_t rounded = (bytes + kBlockAlignment - 1) & ~(kBlockAlignment - 1);
    const auto room = static_cast<uint64_t>(end_ - next_);
    if (bytes != 0 && rounded <= room && bytes <= kLargestSharedBlock) {
      void* block = next_;
      next_ += rounded;
      return block;
    }
    return allocate_apart(bytes);
  }
  // Allocate on an 8-byte boundary, for blocks of pointers and characters
  // (an object read, its attribute row, its identifier: a million objects
  // of a set rounded to 16 took some 8 MiB more than rounded to 8). Carved
  // from the chunk's end down, so that the blocks of 16-byte alignment
  // carved from its start up need not skip to their boundary.
  void* AllocateWords(uint64_t bytes) noexcept {
    const uint64_t rounded = (bytes + kWordAlignment - 1) & ~(kWordAlignment - 1);
    const auto room = static_cast<uint64_t>(end_ - next_);
    if (bytes != 0 && rounded <= room && bytes <= kLargestSharedBlock) {
      end_ -= rounded;
      return end_;
    }
    return allocate_apart(bytes);
  }
  // The bytes taken from the system for its blocks.
  uint64_t BytesHeld() const { return held_; }

 private:
  struct Chunk;
  // Chunk from which the next blocks are carved, and the chunks before it
  // (and blocks too large to share one) behind it. Its room lies between
  // next_ (on a 16-byte boundary) and end_ (on an 8-byte one).
  Chunk* chunks_ = nullptr;
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
  uint64_t held_ = 0;
  // The size of the next chunk to carve from, its header included: doubled
  // up to the largest, so that a small set takes little and a large one few
  // chunks.
  uint64_t next_chunk_ = 0;

  // The largest chunk to carve from; a block past a quarter of it is a
  // chunk of its own.
  static constexpr uint64_t kLargestChunkBytes = uint64_t{4} << 20;
  static constexpr uint64_t kLargestSharedBlock = kLargestChunkBytes / 4;

  // Allocate where the chunk carved from has no room for the block.
  void* allocate_apart(uint64_t bytes) noexcept;
  // A heap chunk of `bytes` after its header.
  Chunk* add_chunk(uint64_t bytes) noexcept;
  Chunk* add_carved_chunk(uint64_t bytes) noexcept;
};

// Places an arena for the values allocated on this thread while it stands
// (nothing with a null arena, or while another thread has one placed). One
// placed inside another on the same thread stands in for it until it ends.
class e66_ValuesFromArena {
 public:
  explicit e66_ValuesFromArena(e66_ValueArena* arena) noexcept;
  ~e66_ValuesFromArena();
  e66_ValuesFromArena(const e66_ValuesFromArena&) = delete;
  e66_ValuesFromArena& operator=(const e66_ValuesFromArena&) = delete;

 private:
  bool placed_ = false;
  e66_ValueArena* outer_ = nullptr;
};

// The arena placed on this thread, or null.
e66_ValueArena* e66_PlacedValueArena() noexcept;

}  // namespace framesrv
