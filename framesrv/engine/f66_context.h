#pragma once
// A saved read position in a storage set: where the current logical record
// is, which file and section it belongs to, and how far the current set was
// read. A plain record, copied whole; a new one is all zeros.

#include <cstdint>

#include "framesrv/engine/b66_virtual_address.h"

namespace framesrv {

struct f66_Context {
  int32_t reserved = 0;
  // The binding's current file sequence number (ULONG) and section number
  // (UNORM).
  uint32_t file_sequence_number = 0;
  uint16_t section_number = 0;
  // The storage-set entry's enabled flag.
  int32_t enabled = 0;
  // Body offset of the first object of the current set, once its template
  // was read.
  int64_t first_object_offset = 0;
  int32_t template_read = 0;
  b66_VirtualAddress address;

  // 1 when both name the same position. Whether the template was read and
  // the address's writer serial take no part: they say how the position was
  // reached, not where it is. 0 for null.
  int32_t IsSame(const f66_Context* other) const;
  int32_t Differs(const f66_Context* other) const { return IsSame(other) ? 0 : 1; }
};

}  // namespace framesrv
