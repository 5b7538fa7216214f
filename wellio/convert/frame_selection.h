#pragma once
// The frame-type table of an input logical file and the choice of the frame
// types of a pass: a primary frame type and the frame types whose frames
// fall on its index grid, each with its sample count.

#include <cstdint>

namespace wellio {

// Empties the table at the start of an input logical file (the blocks its
// entries kept are given back).
void reset_frame_type_table();

// Takes the FRAME object at the context into the table (once per file: the
// object is marked). 0, or -7 past 100 frame types (logged, not marked, so
// refused in every pass).
void DLFMI(const int32_t& frame_context, int32_t& status);

// Chooses the pass's frame types among those not finished. 0, or 5 when
// none is left.
void DLFSEL(const int32_t& channel_context, int32_t& status);

// The frame-type index of the pass entry with that FTID; 0 and status 2
// when there is none.
int32_t DLFTIX(const int32_t& ftid, int32_t& status);

// The frame-type index of the pass entry whose frame data the input LU's
// current end-of-data record ends; 0 when it ends other records, cannot be
// read or names no frame type of the pass.
int32_t frame_type_ended_here();

}  // namespace wellio
