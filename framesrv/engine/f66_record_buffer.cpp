#include "framesrv/engine/f66_record_buffer.h"

#include <algorithm>
#include <limits>

namespace framesrv {

f66_RecordBuffer::f66_RecordBuffer()
    : b66_ByteBuffer(kRecordBufferCapacity, kRecordBufferCapacity) {}

void f66_RecordBuffer::Reset() {
  mark = 0;
  position = 0;
  bytes_read = 0;
  bytes_left = 0;
  data_start = 0;
  set_used(0);
  length_known = 0;
  known_length = 0;
  fetched = 0;
  current_record = 0;
}

int32_t f66_RecordBuffer::EnsureCapacity(uint64_t total) {
  if (total <= capacity()) return 1;
  constexpr uint64_t kLargest = std::numeric_limits<uint32_t>::max();
  if (total > kLargest) return 0;
  const uint64_t wanted = std::min(
      kLargest, uint64_t{capacity()} + std::max(total - capacity(), uint64_t{increment()}));
  return Resize(static_cast<uint32_t>(wanted)) >= total ? 1 : 0;
}

void f66_RecordBuffer::KeepDescriptor(const b66_RecordDescriptor& d) {
  if (d.encrypted != 0) {
    descriptor = d;
    return;
  }
  descriptor = {};
  descriptor.explicitly_formatted = d.explicitly_formatted;
  descriptor.encrypted = d.encrypted;
  descriptor.undecryptable = d.undecryptable;
  descriptor.checksum = d.checksum;
  descriptor.type = d.type;
}

}  // namespace framesrv
