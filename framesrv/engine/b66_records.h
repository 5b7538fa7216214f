#pragma once
// The plain records a binding (b66_binding.h) keeps of logical-record
// segments and exchanges with the storage-set layer above it.
//
// A logical-record segment (integers big-endian; L its length, header and
// trailer included, at least 16 and even):
//
//   RP66 V1: offset 0  L (2 bytes)
//                   2  attribute bits
//                   3  logical-record type
//                   4  encryption packet, only with attribute 0x08: its
//                      size P (2 bytes, counting itself), then P - 2 bytes
//   RP66 V2: offset 0  L (4 bytes)
//                   4  attribute bits
//                   5  the logical-record type (written, never read)
//                   6  encryption packet, in the first segment of an
//                      encrypted record: P (2 bytes), the producer code
//                      (4 bytes), then P - 6 bytes of its own
//   then the body; then, laid from the end of the segment:
//     padding (attribute 0x01): n bytes whose last one (V1) or last four
//       (V2) hold n; n counts the count's own bytes, so in V2 it is at
//       least 4; in an encrypted V1 segment the padding is part of the
//       encrypted body and has no count the reader can see
//     checksum (attribute 0x04): 2 bytes over every byte before it
//     trailing length (attribute 0x02): L again, in the last 2 (V1) or 4
//       (V2) bytes

#include <cstdint>

namespace framesrv {

class b66_Binding;
class b66_VisibleRecord;

// Segment attribute bits.
inline constexpr uint8_t kSegmentExplicit = 0x80;
inline constexpr uint8_t kSegmentPredecessor = 0x40;
inline constexpr uint8_t kSegmentSuccessor = 0x20;
inline constexpr uint8_t kSegmentEncrypted = 0x10;
inline constexpr uint8_t kSegmentPacket = 0x08;  // V1 only
inline constexpr uint8_t kSegmentChecksum = 0x04;
inline constexpr uint8_t kSegmentTrailingLength = 0x02;
inline constexpr uint8_t kSegmentPadding = 0x01;

// The shortest segment; every segment written is of even length.
inline constexpr uint32_t kShortestSegment = 16;
// A V1 pad count is one byte, and readers take at most this many.
inline constexpr uint32_t kLargestV1PadCount = 128;
// A V2 pad count is four bytes, so V2 padding is never shorter.
inline constexpr uint32_t kShortestV2Padding = 4;

// The encryption packet of an encrypted record's first segment, kept as it
// was read. `size` is P; `info` points at the bytes behind the size and the
// V2 producer code (P - 6 of them in V2, P - 2 in V1), inside the visible
// record that holds the segment. Adopted for writing a copy, the record
// holds the same four fields; a null `info` means none is adopted.
struct b66_EncryptionPacket {
  uint16_t size = 0;
  uint32_t producer_code = 0;
  uint16_t info_length = 0;
  const uint8_t* info = nullptr;

  bool operator==(const b66_EncryptionPacket&) const = default;
};

// One segment as the binding reads or writes it.
struct b66_SegmentDescriptor {
  bool explicitly_formatted = false;
  bool predecessor = false;
  bool successor = false;
  bool encrypted = false;
  bool packet_present = false;
  bool trailing_length_present = false;
  bool checksum_present = false;
  bool padding_present = false;
  uint8_t type = 0;
  uint32_t length = 0;
  uint32_t trailing_length = 0;
  uint32_t pad_count = 0;
  // Of the segment in its visible record, and of its body in the segment.
  uint32_t offset = 0;
  uint32_t body_offset = 0;
  uint32_t body_length = 0;
  b66_EncryptionPacket packet;

  bool operator==(const b66_SegmentDescriptor&) const = default;
};

// A logical record as the storage-set layer describes it to the binding and
// gets it described back.
struct b66_RecordDescriptor {
  int32_t explicitly_formatted = 0;  // 1 an EFLR, 0 an IFLR
  int32_t encrypted = 0;
  // Set by reading: 1 for every encrypted record (its body is not read).
  int32_t undecryptable = 0;
  // Writing: every segment carries a checksum. Reading: the checksum of
  // every segment that has one is verified.
  int32_t checksum = 0;
  uint8_t type = 0;
  b66_EncryptionPacket packet;

  bool operator==(const b66_RecordDescriptor&) const = default;
};

// The body of one segment inside a visible record the binding holds.
struct b66_BodyPiece {
  b66_VisibleRecord* record = nullptr;
  uint32_t offset = 0;  // of the body in the visible record
  uint32_t length = 0;

  bool operator==(const b66_BodyPiece&) const = default;
};

// What a skip did. `bytes` counts format bytes (visible-record and segment
// headers, trailers and padding included) and stops at 0xFFFFFFFF, which
// sets `overflow`.
struct b66_SkipResult {
  int32_t end_of_data = 0;
  int32_t boundary = 0;  // another logical file begins here
  uint32_t bytes = 0;
  int32_t overflow = 0;
};

// Called when reading meets the end of a unit's data or a unit takes only
// part of a visible record: 1 when the callback closed the unit and opened
// the next one of the set on the binding, anything else for the end of the
// storage set.
using b66_EndOfUnitFunction = int32_t (*)(b66_Binding* binding, void* userData);
struct b66_EndOfUnitCallback {
  b66_EndOfUnitFunction function = nullptr;
  void* user_data = nullptr;
};

}  // namespace framesrv
