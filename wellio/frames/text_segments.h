#pragma once
// The text of one element of a channel of the current frame, piece by
// piece: the characters from a start position on, as many as the caller's
// text holds (blank-padded), and the full length of the element's text, so
// that a caller with a short buffer calls again with the start moved on by
// its length. Text values (DLIS IDENT, ASCII, UNITS; a LIS alphanumeric
// element, one character) are read from the record; any other value is
// formatted as text first (at most 4096 characters), the LIS external-index
// pseudo-channel's being the frame's index.

#include <cstdint>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Checks as the typed getters (channel_getters.h), then the element
// (1..elements) and the start (1 or more), both "INVALID FIRST ELEMENT %I3
// SPECIFIED LU %I1 FT %I2 SLOT %I4"; a failure signals "ERROR GETTING
// CHANNEL VALUE(S) LU %I1 FT %I2 SLOT %I3" under GETLSC. A start past the
// text is no failure: blanks, 0 characters, the full length.
void GETLSC(const int32_t& lu, const int32_t& ftid, const int32_t& slot, const int32_t& subfield,
            const int32_t& element, const int32_t& start, int32_t& characters, FixedText text,
            int32_t& length, int32_t& status);

}  // namespace wellio
