#pragma once
// The address of a logical record: good only on the storage unit it was taken
// on. Offsets and device positions come from files of any size, so they are
// 64 bits wide.

#include <cstdint>

namespace framesrv {

struct b66_VirtualAddress {
  int32_t unit_number = 0;
  // From the start of the record's visible record to its first segment.
  int64_t first_segment_offset = 0;
  // 0 for an address taken while reading; else the write serial number of
  // the visible record being built when it was taken.
  int64_t writer_serial = 0;
  // Where the device had the visible record, in the device's own three words.
  int64_t device_position[3] = {0, 0, 0};

  bool operator==(const b66_VirtualAddress&) const = default;
};

}  // namespace framesrv
