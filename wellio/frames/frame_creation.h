#pragma once
// Opening output frames, and what flushing does with an output frame type's
// record.
//
// A DLIS frame is one FDATA record: the frame type's encoded name, then the
// frame number as UVARI (1 byte up to 127, 2 up to 16383, 4 beyond: every
// position behind it moves when it grows, SFMADJ), then the values. Each
// creation takes the next number; a number once given is never given again,
// also when its frame is discarded. A LIS frame is the next slot of a data
// record that holds a fixed number of frames; with an external index the
// record begins with the index value of its first frame, which advances by
// one spacing per frame. A LIS record is written when it is full, and
// before a frame of its type is made after another record was created on
// the LU (the records of an LU go out in creation order).
//
// Creation is explicit (FMCREA) or made by the first FMWRIT of a frame. A
// refusal or failure is followed by "FRAME NOT CREATED LU %I1 FT %I2"; the
// status keeps the first report.
//
// Mended: a failed DLIS creation gives its record back through the DLIS
// record layer (LRDECW); a LIS frame type whose map is not built yet gets
// it built, as a DLIS one does (the original stopped on "MISSING FRAME
// MAP"); and dropping an open LIS frame (a failed write, a flush) drops
// that frame only: the complete frames before it in the record are written
// (the original dropped the whole record with them).

#include <cstdint>

namespace wellio {

// Opens a frame of an output frame type. DLIS: "CHANNEL UPDATE(S) APPLIED
// LU %I1 FT %I2 FRAME NUMBER %I3" when updates were applied to it.
void FMCREA(const int32_t& lu, const int32_t& ftid, int32_t& status);
// DLIS creation: the frame type must belong to the LU's current output file
// (398067); a held record is "FRAME IS ALREADY OPEN LU %I FT %I2" (397170).
void SFMCRE(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// SFMCRE for FMWRIT: where the frame type's put plan holds and puts every
// value of list A as one run from just after the frame number, and nothing
// else would run between the creation and those puts (no shift of the
// positions, no variable-size item, no update or modification due, no
// copy, the transfer on, list A made), the values go into the record with
// the name and number, in one room (`values_put`; the frame is then
// complete). Otherwise, and wherever the record's extent has no room for
// all of it, the creation is SFMCRE's and the puts are FMWRIT's to make.
void create_dlis_frame_with_values(int32_t lu_descriptor, int32_t descriptor, bool& values_put,
                                   int32_t& status);
// LIS creation (858659 on a DLIS LU).
void SFMLCR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// Clears flag 0x2 of every subfield descriptor of the frame map.
void SFEINI(const int32_t& descriptor, int32_t& status);

// The output side of SFMFFT: the frame type's record dropped (an open frame,
// a DLIS record, a unit no longer open: "DISCARDING OPEN OUTPUT FRAME
// LOGICAL RECORD LU %I1 FT %I2") or written (a LIS record of complete
// frames). The current frame record is 0 after it and no frame is open.
void flush_output_frame_record(int32_t lu_descriptor, int32_t descriptor, int32_t& status);

}  // namespace wellio
