#pragma once
// Decoding the oldest queued frame record of a DLIS frame type: the frame
// number (a UVARI after the frame type's name; a number that does not
// follow the last one is the warning "BAD FRAME NUMBER %I3, EXPECTED %I4,
// LU %I1 FRAME TYPE %I2" and becomes the last one all the same), the shift
// of every position when the number's length changes, and the index step:
// with the index in the first channel (one element or more, one subfield,
// an integer, real or double index) the value is checked against the
// spacing ("IRREGULAR PRIMARY INDEX ...") or, without a usable spacing,
// against the direction ("INDEX VALUES NOT PROGRESSING MONOTONICALLY ...").
// The record stays the frame type's current frame record until the next
// decode of that frame type releases it.

#include <cstdint>

namespace wellio {

class CursorExtent;

// Decodes the next queued frame; the frame number is given only on success.
// Nothing queued: "FRAME NOT FOUND LU %I1 FRAME TYPE %I2" (397379).
void SFMNEX(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& frame_number,
            int32_t& status);
// SFMNEX, given the extent its record was found in when the record read
// last is the one it decodes (`found` of that record, else nullptr): the
// frame's number, index and values are then read on from there.
void decode_next_dlis_frame(int32_t lu_descriptor, int32_t descriptor, const CursorExtent* found,
                            int32_t& frame_number, int32_t& status);

// Advances the frame type's current index by n spacings, in double and in
// the index's internal code. An index whose internal code is not 41 to 43
// is an ordinary failure: a file can carry any index code.
void SFMNPI(const int32_t& descriptor, const int32_t& spacings, int32_t& status);

// The index check of both decoders: a value read that is not the expected
// one (exactly for an integer index, within twice the code's precision for
// a real one) is signalled as "IRREGULAR PRIMARY INDEX ..." with both
// values; the warning's code, or 0.
int32_t irregular_index(int32_t lu_descriptor, int32_t descriptor, double value, double expected);

}  // namespace wellio
