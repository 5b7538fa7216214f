#pragma once
// Growable buffers: every byte block of the engine whose size is known only
// at run time (the visible records a binding reads and writes, the body of a
// copied encrypted record, the storage sets' logical-record buffers).
//
// A buffer holds `capacity` elements of which the first `used` are in use.
// It grows only through EnsureRoom, by the larger of the request and its
// growth increment (never by doubling), and never shrinks unless
// SetCapacity asks it to. No block is larger than 4 GiB - 1 bytes (the
// largest visible record). A block the heap refuses is no exception here:
// EnsureRoom, Resize and SetCapacity report it by their answers and the
// caller raises what fits its operation.

#include <cstdint>
#include <memory>
#include <utility>

#include "framesrv/engine/e66_placed_block.h"

namespace framesrv {

class b66_Buffer {
 public:
  // Used count 0; the derived class allocates the block. Every block the
  // buffer has begins at `place` within its page (e66_placed_block.h).
  b66_Buffer(uint32_t capacity, uint32_t increment,
             e66_PagePlace place = e66_PagePlace::other_buffer);
  virtual ~b66_Buffer();
  b66_Buffer(const b66_Buffer&) = delete;
  b66_Buffer& operator=(const b66_Buffer&) = delete;

  virtual uint32_t ElementSize() const = 0;
  virtual void ResetCursor() = 0;

  // Room for n more elements behind the used ones: when used + n passes the
  // capacity, Resize to capacity + max(n, increment). 0 when that failed
  // (the buffer is as it was), else 1. The used count is not changed.
  int32_t EnsureRoom(uint32_t n);
  // A new block of that many elements; the used elements (at most the new
  // capacity) are copied into it and the cursor reset. When the block cannot
  // be had nothing changes and the old capacity is the answer; else the new
  // one.
  uint32_t Resize(uint32_t capacity);
  // 1 at once when n is the capacity; else Resize(n): 1 when the capacity
  // changed, 0 when it did not.
  int32_t SetCapacity(uint32_t n);

  uint32_t capacity() const { return capacity_; }
  uint32_t used() const { return used_; }
  void set_used(uint32_t used) { used_ = used; }
  uint32_t increment() const { return increment_; }
  // The used bytes: the block's, or where a visible record read in place
  // has them (b66_visible_record.h), or where a record buffer's binding
  // holds the body it views (f66_record_buffer.h).
  uint8_t* data() { return bytes_; }
  const uint8_t* data() const { return bytes_; }
  uint8_t* cursor() const { return cursor_; }

 protected:
  // A block of `count` elements whose bytes are not set, or null.
  e66_PlacedBlock allocate_block(uint32_t count) const;
  // The block, its bytes the ones in use.
  void set_block(e66_PlacedBlock block) {
    data_ = std::move(block);
    bytes_ = data_.get();
  }

  uint32_t capacity_;
  uint32_t used_;
  uint32_t increment_;
  e66_PagePlace place_;
  e66_PlacedBlock data_;
  uint8_t* bytes_ = nullptr;
  uint8_t* cursor_;
};

// A buffer of bytes; its cursor is kept at the start of the block.
class b66_ByteBuffer : public b66_Buffer {
 public:
  // Allocates `capacity` bytes at `place` within their page; a block that
  // cannot be had leaves the capacity 0 (the first EnsureRoom tries again).
  b66_ByteBuffer(uint32_t capacity, uint32_t increment,
                 e66_PagePlace place = e66_PagePlace::other_buffer);
  ~b66_ByteBuffer() override;

  uint32_t ElementSize() const override;
  void ResetCursor() override;
};

}  // namespace framesrv
