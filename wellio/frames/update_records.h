#pragma once
// Channel-update records made from UPDATE objects: an object whose OBJECT
// names a CHANNEL and whose ATTRIBUTE is its DIMENSION announces that the
// channel's dimension changes from a frame of one frame type on. The file
// reader hands every UPDATE set of a DLIS input to FMRDUP; the set writer
// hands each UPDATE object it writes to a DLIS output to FMWRUP, which also
// fills in the frame from which the update holds. The records wait on their
// frame descriptor (or, while the frame type has none, among the LU's
// pending updates) until channel_updates.h applies them at their frame.
//
// An update object holds OBJECT (set type, origin, copy number and
// identifier in subfields 1 to 4), ATTRIBUTE, FRAME-TYPES (the frame type's
// name: origin, copy number, identifier), FRAME-NUMBERS, OLD and NEW (the
// dimension values before and after). Names read from it are matched
// literally, never as patterns.

#include <cstdint>

namespace wellio {

// Builds a channel-update record for every DIMENSION update among the
// objects of the UPDATE set at the context, in the order of the objects.
// Refused: an output LU ("OPERATION NOT PERMISSABLE ON OUTPUT LU %I1") and
// a LIS LU ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU"). An object whose
// FRAME-TYPES has not exactly one value is reported ("CHANNEL UPDATE MUST
// SPECIFY EXACTLY ONE FRAME TYPE LU %I1") and built only when a handler
// made that no failure and there is a value; FRAME-NUMBERS with more than
// one value is warned about ("... EXACTLY ONE FRAME NUMBER ...") and its
// first value taken. The failures of single objects are signalled; the
// status is 0 once the walk has ended.
void FMRDUP(const int32_t& context, int32_t& status);

// For the update object at the context, written to a DLIS output LU:
// builds its record and stores the frame from which it holds as the single
// value of FRAME-NUMBERS (the next frame of the frame type when the value
// given is missing, 0 or an earlier frame; the last only with "CHANNEL
// UPDATE FRAME NUM. %I3 INVALID, USING %I4 ..."). An object that is no
// DIMENSION update is left alone (status 0). Refused: an input LU ("...
// ON INPUT LU %I1"), a LIS LU, FRAME-TYPES without exactly one value. When
// the frame number cannot be stored the record is withdrawn again, so no
// frame is written to a size the file does not announce.
void FMWRUP(const int32_t& context, const int32_t& lu, int32_t& status);

// Builds the record of the update object at the context for the LU:
// `descriptor` is its frame type's descriptor, or -1 when that has none yet
// (the record then waits among the LU's pending updates, newest first);
// `update` the record (0 when none was made). An update for a frame before
// the next one of its frame type, or without a frame number, holds from the
// next frame; on input that is reported ("CHANNEL UPDATE FRAME NUM. ..."
// when a number was given, "NO FRAME NUMBER SPECIFIED, UPDATE INVALID LU
// %I1 FT %I2" otherwise, which ends the build while it stays a failure), on
// output only for a number other than 0. A reference that cannot be read is
// "BAD %C1 OBJECT REFERENCE IN CHANNEL UPDATE. NOT PROCESSED" with "FRAME",
// "CHANNEL", or "NEW" or "OLD" for values that cannot be read as counts.
void FMBUUD(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& update, int32_t& status);

// True when the update object at the context changes a channel's
// dimension: the set type of OBJECT is "CHANNEL" and ATTRIBUTE is
// "DIMENSION", each compared over 10 blank-padded characters. An object
// without either value is no such update. The status is 0.
bool FMUPDM(const int32_t& context, int32_t& status);

// The descriptor on the LU of the frame type that the update object's
// FRAME-TYPES names, found through `file`, a block on the update's file
// (moved by the search); -1 when the file has no such FRAME object or it has
// no descriptor (status 0 either way). A FRAME-TYPES that cannot be read is
// "BAD %C1 OBJECT REFERENCE ..." with "FRAME".
void FMFUFD(const int32_t& lu_descriptor, const int32_t& context, const int32_t& file,
            int32_t& descriptor, int32_t& status);

}  // namespace wellio
