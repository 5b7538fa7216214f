#pragma once
// Typed channel putters: values put into one subfield of one channel of the
// open output frame of a frame type, in the caller's type and units (the
// mirror of the typed getters): FMPICH INTEGER, FMPRCH REAL, FMPDCH DOUBLE
// PRECISION, FMPLCH LOGICAL and FMPCCH text (each text read as a number
// when a conversion applies; an unreadable one counts as 0, its failure
// signalled, and the put goes on).
//
// Arguments: LU, FTID, slot, first element (1..elements), count (0 or
// more: past the last element it is cut, "MAX ELEMENTS %I3 TOO LARGE.
// USING %I5 LU %I1 FT %I2 SLOT %I4", a warning), subfield (0: the code's
// primary one), units of the caller's values (one double quote: the
// channel's own; otherwise looked up as a DLIS unit, then as a LIS unit,
// and converted into the channel's units: factor x + offset, or its
// reciprocal with a 0 staying 0; logical values never convert), values,
// number put, status. The frame must be open ("FRAME NOT OPEN LU %I1 FT
// %I2"): FMCREA opens it and FMWRIT writes it.
//
// In a DLIS frame with variable-size items values are put in frame order:
// a value behind an item not yet put is "INVALID LOADING SEQUENCE LU %I1 FT
// %I2 SLOT %I3 SF %I4 ELE %I5"; a variable-size value moves everything
// behind it.
//
// A failure keeps its own status and signals "ERROR PROCESSING CHANNEL %I3
// SUBFIELD %I4 LU %I1, FT %I2" under the putter's name. The number put is
// 0 after the checks and counts the elements filled before a failure.

#include <cstdint>
#include <string_view>

#include "wellio/record_io/value_blocks.h"

namespace wellio {

void FMPICH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const int32_t* values, int32_t& number, int32_t& status);
void FMPRCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const float* values, int32_t& number, int32_t& status);
void FMPDCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const double* values, int32_t& number, int32_t& status);
void FMPLCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const int32_t* values, int32_t& number, int32_t& status);
// At most values.elements() texts are put, whatever the count.
void FMPCCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, TextArray values, int32_t& number, int32_t& status);

}  // namespace wellio
