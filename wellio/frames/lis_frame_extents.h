#pragma once
// The extent a LIS frame record's cursor stands in, kept from one frame to
// the next: a record holds several frames, and each frame's index and
// values are read in the extent its cursor stands in (CursorExtent). The
// holder the last frame was read with serves the next frame of the same
// record while every word its bytes were found from is as it was
// (CursorExtent::serves_later_lis_step); otherwise a new holder finds the
// extent as before. A frame works on its own copy, so a condition handler
// that reads another unit's frames in between takes nothing from it.

#include <cstdint>

#include "wellio/record_io/record_bytes.h"

namespace wellio {

// The holder the last LIS frame was read with.
extern CursorExtent kept_lis_frame_extent;

// A holder for a frame of `record` on LIS unit `lu_descriptor`: the kept
// one when it serves, else a new one.
inline CursorExtent lis_frame_extent(int32_t lu_descriptor, int32_t record) {
  if (kept_lis_frame_extent.serves_later_lis_step(lu_descriptor, record)) {
    return kept_lis_frame_extent;
  }
  return CursorExtent(lu_descriptor, record);
}

// Keeps the holder a frame was read with for the next frame.
inline void keep_lis_frame_extent(const CursorExtent& extent) { kept_lis_frame_extent = extent; }

// Forgets the kept holder: the next frame finds its extent anew.
inline void forget_lis_frame_extent() { kept_lis_frame_extent = CursorExtent(0, 0); }

}  // namespace wellio
