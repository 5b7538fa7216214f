/*
 * Keeps a resizable block of elements with a used count and a cursor. EnsureRoom grows the block
 * through Resize; a failed allocation is reported by return value and leaves the old block in
 * place. The byte buffer allocates the first block itself.
 */
#include "framesrv/engine/b66_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace framesrv {
namespace {

constexpr uint64_t kLargestBlock = std::numeric_limits<uint32_t>::max();

}  // namespace

b66_Buffer::b66_Buffer(uint32_t capacity, uint32_t increment, e66_PagePlace place)
    : capacity_(capacity), used_(0), increment_(increment), place_(place), cursor_(nullptr) {}

b66_Buffer::~b66_Buffer() = default;

e66_PlacedBlock b66_Buffer::allocate_block(uint32_t count) const {
  const uint64_t bytes = uint64_t{count} * ElementSize();
  // No engine block is larger than the largest visible record.
  if (bytes > kLargestBlock) return nullptr;
  // Not set: a large block costs nothing until it is filled.
  return e66_AllocatePlaced(bytes, place_);
}

int32_t b66_Buffer::EnsureRoom(uint32_t n) {
  if (uint64_t{used_} + n <= capacity_) return 1;
  // Growth is added to the capacity, not to the used count: with capacity 100, 90 used, increment
  // 64 and n 20, the result is 164.
  const uint64_t wanted = uint64_t{capacity_} + std::max(n, increment_);
  // A capacity past 32 bits cannot be kept: the buffer cannot grow.
  if (wanted > std::numeric_limits<uint32_t>::max()) return 0;
  const uint32_t old = capacity_;
  return Resize(static_cast<uint32_t>(wanted)) == old ? 0 : 1;
}

uint32_t b66_Buffer::Resize(uint32_t capacity) {
  e66_PlacedBlock block = allocate_block(capacity);
  if (block == nullptr) return capacity_;
  // Shrinking drops the elements past the new capacity. The copy must come before set_block
  // replaces the old block.
  used_ = std::min(used_, capacity);
  if (used_ > 0) std::memcpy(block.get(), bytes_, size_t{used_} * ElementSize());
  set_block(std::move(block));
  ResetCursor();
  capacity_ = capacity;
  return capacity_;
}

int32_t b66_Buffer::SetCapacity(uint32_t n) {
  if (n == capacity_) return 1;
  const uint32_t old = capacity_;
  return Resize(n) != old ? 1 : 0;
}

b66_ByteBuffer::b66_ByteBuffer(uint32_t capacity, uint32_t increment, e66_PagePlace place)
    : b66_Buffer(capacity, increment, place) {
  set_block(allocate_block(capacity));
  // Capacity 0 makes the next EnsureRoom for a nonzero count try the allocation again.
  if (data_ == nullptr) capacity_ = 0;
  ResetCursor();
}

b66_ByteBuffer::~b66_ByteBuffer() {
  set_block(nullptr);
  cursor_ = nullptr;
}

uint32_t b66_ByteBuffer::ElementSize() const { return 1; }

void b66_ByteBuffer::ResetCursor() { cursor_ = data_.get(); }

}  // namespace framesrv
