#include "framesrv/engine/f66_record_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace framesrv {

f66_RecordBuffer::f66_RecordBuffer()
    : b66_ByteBuffer(kRecordBufferCapacity, kRecordBufferCapacity, e66_PagePlace::record_buffer) {}

int32_t f66_RecordBuffer::EnsureCapacity(uint64_t total) {
  // Room is asked before writing: never into the binding's bytes.
  KeepBytes();
  if (total <= capacity()) return 1;
  constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();
  if (total > kLargest) return 0;
  const uint64_t wanted = std::min(
      kLargest, uint64_t{capacity()} + std::max(total - capacity(), uint64_t{increment()}));
  return Resize(static_cast<uint32_t>(wanted)) >= total ? 1 : 0;
}

void f66_RecordBuffer::keep_viewed_bytes() {
  std::memcpy(data_.get(), bytes_, used());
  bytes_ = data_.get();
}

void f66_RecordBuffer::give_back_large_block() {
  // Nothing of the record is kept: the block of the usual size is enough
  // (when it cannot be had the large one stays).
  set_used(0);
  SetCapacity(kRecordBufferCapacity);
}

}  // namespace framesrv
