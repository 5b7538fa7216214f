/*
 * Translates between the header fields of a visible record and the bytes that carry them, and
 * moves bytes read in place into the record's own block. Reset derives header and trailer sizes
 * from the version, and QryTrailingLength later relies on them. For writing, the length and, in
 * V2, the used count must be set before EncodeHeader; for reading, the bytes must be there before
 * DecodeHeader, which sets the length QryTrailingLength checks.
 */
#include "framesrv/engine/b66_visible_record.h"

#include <cstring>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"

namespace framesrv {
namespace {

// Header, one shortest segment of 16 bytes and trailer: 4 + 16 = 20 in V1, 12 + 16 + 4 = 32 in V2.
constexpr uint32_t kShortestV1Record = 20;
constexpr uint32_t kShortestV2Record = 32;
constexpr uint8_t kMarker = 0xFF;

}  // namespace

b66_VisibleRecord::b66_VisibleRecord(b66_Binding* owner, int32_t version, uint32_t capacity,
                                     uint32_t increment)
    : b66_ByteBuffer(capacity, increment, e66_PagePlace::visible_record),
      device_position{0, 0, 0},
      device_end{0, 0, 0},
      end_known(false),
      length(0),
      file_sequence_number(0),
      file_section_number(0),
      header_size(0),
      trailer_size(0),
      reserved(0),
      version(version),
      nominal_capacity(capacity),
      owner_(owner) {
  // Virtual calls made during construction stop at this class, so an override of Clear in a
  // derived class does not run here.
  Clear();
}

b66_VisibleRecord::~b66_VisibleRecord() { Finish(); }

e66_Root* b66_VisibleRecord::origin() const {
  return owner_ != nullptr ? static_cast<e66_Root*>(owner_) : e66_GetExecutive();
}

void b66_VisibleRecord::Reset() {
  length = 0;
  file_sequence_number = 0;
  file_section_number = 0;
  device_position[0] = device_position[1] = device_position[2] = 0;
  end_known = false;
  reserved = 0;
  header_size = version == 2 ? kV2VisibleRecordHeader : kV1VisibleRecordHeader;
  trailer_size = version == 2 ? kV2VisibleRecordTrailer : 0;
}

void b66_VisibleRecord::Clear() { Reset(); }

void b66_VisibleRecord::Finish() {}

void b66_VisibleRecord::KeepOwnCopy() {
  // Bytes already in the own block need no copy, and memcpy must not be given overlapping ranges.
  if (bytes_ == data_.get()) return;
  if (used() > 0) std::memcpy(data_.get(), bytes_, used());
  bytes_ = data_.get();
}

void b66_VisibleRecord::EncodeHeader() {
  uint8_t* bytes = data();
  const uint32_t shortest = version == 2 ? kShortestV2Record : kShortestV1Record;
  if (length < shortest) e66_Raise(origin(), B66::VRTooSmall, static_cast<int>(length));
  // A block that cannot even hold the header holds no record.
  if (capacity() < header_size) e66_Raise(origin(), B66::VRSizeMismatch);
  if (version == 2) {
    store_be(bytes, length, 4);
    bytes[4] = kMarker;
    bytes[5] = 2;
    store_be(bytes + 6, file_sequence_number, 4);
    store_be(bytes + 10, file_section_number, 2);
    // The trailer is written only into a record held whole.
    if (used() < length) e66_Raise(origin(), B66::VRSizeMismatch);
    // The trailer's place follows from the length: for 8192 it fills bytes 8188 to 8191.
    store_be(bytes + length - kV2VisibleRecordTrailer, length, 4);
    return;
  }
  store_be(bytes, length & 0xFFFF, 2);
  bytes[2] = kMarker;
  bytes[3] = 1;
}

int32_t b66_VisibleRecord::DecodeHeader() {
  const uint8_t* bytes = data();
  if (version == 2) {
    length = load_be(bytes, 4);
    file_sequence_number = load_be(bytes + 6, 4);
    file_section_number = static_cast<uint16_t>(load_be(bytes + 10, 2));
    return bytes[4] == kMarker && bytes[5] == 2 ? 2 : -1;
  }
  // A V1 header has no file numbers, so those two fields keep their earlier values.
  length = load_be(bytes, 2);
  return bytes[2] == kMarker && bytes[3] == 1 ? 1 : -1;
}

uint32_t b66_VisibleRecord::QryTrailingLength() {
  if (length < header_size + trailer_size || length > used()) {
    e66_Raise(origin(), B66::VRTrailingLengthNotAvailable);
  }
  // The check above leaves at least 16 used bytes in V2, so this subtraction cannot wrap.
  if (version == 2) return load_be(data() + used() - kV2VisibleRecordTrailer, 4);
  return length;
}

}  // namespace framesrv
