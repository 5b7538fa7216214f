#pragma once
// Writing output frames from the bound channel variables (FMWRIT): each
// bound variable's current values are encoded in its channel's code at the
// channel's place in the open frame (frame_putting.h), and the frame is
// written: on DLIS as one FDATA record (name, frame number, values), on LIS
// as the next frame of a data record that holds a fixed number of frames,
// the record written when it is full. A frame not opened with FMCREA is
// opened here (frame_creation.h).
//
// Values at fixed positions (transfer list A) are put in slot order, the
// cursor moved only where a value is not where the previous one ended; on
// DLIS the values of variable-size items (list B) go first, in loading
// order, so that the positions behind them have moved when list A is put.
//
// A failure while putting values signals "ERROR PROCESSING CHANNEL %I3
// SUBFIELD %I4 LU %I1, FT %I2" and drops the frame ("DISCARDING OPEN OUTPUT
// FRAME LOGICAL RECORD LU %I1 FT %I2"): no frame stays open, the status is
// the failure, and the frame number is not taken back. On LIS the complete
// frames before it in the record stay and are written.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// Writes one frame of the frame type. Input LU: 331107.
WELLIO_API void FMWRIT(const int32_t& lu, const int32_t& ftid, int32_t& status);
// The LIS body of FMWRIT (858659 on a DLIS LU).
void SFMLWR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// Puts the values of list B in loading order. Out of order: "INVALID
// LOADING SEQUENCE LU %I1 FT %I2 SLOT %I3 SF %I4 ELE %I5"; an item left
// without a value: "VARYING ELEMENT %I5 NOT LOADED LU %I1 FT %I2 SLOT %I3 SF
// %I4".
void SFMWRV(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& record,
            int32_t& status);

}  // namespace wellio
