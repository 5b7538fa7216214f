#pragma once
// One visible record held whole, as it stands on the storage unit, with its
// decoded header. Both versions (integers big-endian):
//
//   RP66 V1: offset 0  length (2 bytes, these 4 header bytes included)
//                   2  FF
//                   3  01
//                   4  segments, to the end of the record
//
//   RP66 V2: offset 0  length (4 bytes, header and trailer included)
//                   4  FF
//                   5  02
//                   6  file sequence number (4 bytes)
//                  10  file section number (2 bytes)
//                  12  segments
//          length - 4  the length again (4 bytes)
//
// Failures are raised on the owner, the binding that made the record, or on
// the executive when there is none.

#include <cstdint>

#include "framesrv/engine/b66_buffer.h"

namespace framesrv {

class b66_Binding;
class e66_Root;

inline constexpr uint32_t kV1VisibleRecordHeader = 4;
inline constexpr uint32_t kV2VisibleRecordHeader = 12;
inline constexpr uint32_t kV2VisibleRecordTrailer = 4;
// The growth increment of every visible-record buffer, and the first block
// of the ones a binding makes before it knows better.
inline constexpr uint32_t kVisibleRecordIncrement = 8198;

class b66_VisibleRecord : public b66_ByteBuffer {
 public:
  // A byte buffer of that capacity and increment, then Clear.
  b66_VisibleRecord(b66_Binding* owner, int32_t version, uint32_t capacity, uint32_t increment);
  // Finish, then the buffer goes.
  ~b66_VisibleRecord() override;

  // The header (and the V2 trailer) into the block from the fields. Refuses
  // a length below 20 (V1) or 32 (V2) with VRTooSmall; V2 also refuses a
  // record not held whole (used count below the length) with
  // VRSizeMismatch, before its trailer is written.
  virtual void EncodeHeader();
  // The fields from the header at the start of the block, whatever its
  // marker bytes say: 2 (V2) or 1 (V1) when they are FF and the version,
  // else -1.
  virtual int32_t DecodeHeader();
  // V2: the length in the four bytes that end the used part; V1: the
  // length. VRTrailingLengthNotAvailable when the length is below header
  // and trailer or above the bytes held.
  virtual uint32_t QryTrailingLength();
  // Length, file numbers, device position and the reserved word 0; header
  // and trailer sizes of the version. Bytes and used count are kept.
  virtual void Reset();
  virtual void Clear();
  virtual void Finish();

  // Read in place: its used bytes (data()) stand at `bytes`, in a block of
  // the device, until KeepOwnCopy or ForgetInPlace. The own block must have
  // room for them.
  void SetInPlace(uint8_t* bytes) { bytes_ = bytes; }
  // Bytes in place copied into the own block, and read there from now on.
  void KeepOwnCopy();
  // The own block again, bytes in place left (a record is read over them).
  void ForgetInPlace() { bytes_ = data_.get(); }

  // Where the device stood just before the record's first byte, and (when
  // end_known) just after its last, once it was read whole.
  int64_t device_position[3];
  int64_t device_end[3];
  bool end_known;
  // The visible-record length, header and trailer included.
  uint32_t length;
  uint32_t file_sequence_number;
  uint16_t file_section_number;
  uint32_t header_size;
  uint32_t trailer_size;
  int32_t reserved;
  int32_t version;
  uint32_t nominal_capacity;

 private:
  e66_Root* origin() const;

  b66_Binding* owner_;
};

}  // namespace framesrv
