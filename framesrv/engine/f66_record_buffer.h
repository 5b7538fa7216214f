#pragma once
// The one logical-record buffer of a storage set, shared by all its
// entries: the body of the record being read, fetched from the reader's
// binding piece by piece, or of the record being written, assembled here
// and written to every output when it is closed.
//
// The byte buffer's used count is the number of body bytes present (the
// "length"); the position is the read or write cursor. Offsets are 32-bit:
// no engine block holds more than 4 GiB - 1 bytes.

#include <cstdint>

#include "framesrv/engine/b66_buffer.h"
#include "framesrv/engine/b66_records.h"

namespace framesrv {

// The capacity at creation, and the least step by which it grows.
inline constexpr uint32_t kRecordBufferCapacity = 100000;

class f66_RecordBuffer : public b66_ByteBuffer {
 public:
  f66_RecordBuffer();

  uint32_t length() const { return used(); }

  // Position, mark, bytes read, length, the length measured, fetched and
  // current-record flags back to 0 (a record boundary). The descriptor and the complete flag
  // stay: they belong to the record header read last. Inline, as is
  // KeepDescriptor: every record's reading passes both.
  //
  // The block a large explicitly formatted record grew is given back here:
  // a set's record is read once, and a large one (tens of MiB for a set of a
  // million channels) would otherwise stay with the file to its end. Frame
  // data records of one size follow each other, so their block stays.
  void Reset() {
    if (capacity() > kRecordBufferCapacity && descriptor.explicitly_formatted != 0) {
      give_back_large_block();
    }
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
    bytes_ = data_.get();
  }
  // The whole body of a record at hand, read where the binding holds it
  // (the buffer just reset, the body no longer than its block): the view
  // lasts until the binding's next step, so KeepBytes copies it into the
  // block before anything calls the binding again or writes here.
  void ViewBytes(const uint8_t* body, uint32_t length) {
    bytes_ = const_cast<uint8_t*>(body);
    set_used(length);
  }
  // The viewed body copied into the block, which holds the bytes again.
  void KeepBytes() {
    if (bytes_ != data_.get()) keep_viewed_bytes();
  }
  // Room for `total` bytes from the start of the block, growing by at least
  // the increment: 1, or 0 when the block cannot be had (a capacity past 32
  // bits never can).
  int32_t EnsureCapacity(uint64_t total);
  // The record descriptor kept for the current record: its first five
  // fields, or the whole descriptor of an encrypted record (the packet
  // points into the binding's visible record).
  void KeepDescriptor(const b66_RecordDescriptor& d) {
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

  uint32_t mark = 0;
  uint32_t position = 0;
  uint32_t bytes_read = 0;
  uint32_t bytes_left = 0;
  // Of an indirectly formatted record: where its data begin, behind the
  // data descriptor reference (and the V2 modifier byte).
  uint32_t data_start = 0;
  int32_t current_record = 0;
  int32_t fetched = 0;
  // The whole body is present (always for a record being written).
  int32_t complete = 0;
  // The body's length, once measured (the reader walks the rest of the
  // record to measure it; a frame's reading asks more than once).
  int32_t length_known = 0;
  uint64_t known_length = 0;
  b66_RecordDescriptor descriptor;

 private:
  void keep_viewed_bytes();
  void give_back_large_block();
};

}  // namespace framesrv
