#pragma once
// Positions of variable-size items (UVARI, ORIGIN, IDENT, UNITS, ASCII) in
// DLIS frames. The frame map's positions count every such item as empty
// (the defaults, kept in the position copies); at each frame they are
// reset, and the items are located lazily, in frame order, only up to the
// channel a caller needs: once an item's size is known, every position
// behind it (subfields and bound channel variables) moves by its bytes.
// The loading cursor (descriptor words 27, 28 and 53: channel, subfield,
// element) names the next item whose size is not known; channel count + 1
// and flag 0x40000 say none is left.

#include <cstdint>

namespace wellio {

// Start of an input frame: positions behind the first item back to their
// defaults, the cursor on the first item.
void FMRSVP(const int32_t& descriptor, int32_t& status);
// Start of an output frame: the cursor on the first item of a channel that
// has elements.
void FMFSTV(const int32_t& descriptor, int32_t& status);
// Locates every item up to and including the entry's channel, reading the
// record. A failure leaves the cursor on the item where it happened.
void FMSVIC(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, int32_t& status);
// Shifts everything behind item (subfield, element) of the entry by
// `delta` bytes and moves the cursor to the next item.
void FMSHFV(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& element, const int32_t& delta, int32_t& status);
// Puts the record cursor on a subfield of an element: mode 0 absolutely,
// otherwise from just after the same subfield of the previous element. On
// output the item must be located already: "INVALID LOADING SEQUENCE LU %I1
// FT %I2 SLOT %I3 SF %I4 ELE %I5".
void FMSVCP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& element,
            const int32_t& mode, int32_t& status);
// Moves the cursor past one value of the subfield's code; a code of neither
// a length prefix nor one fixed-size subfield is "REPRESENTATION CODE %C1 IS
// NOT VALID IN THIS CONTEXT".
void FMSKPV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            int32_t& status);
// The byte size of the value at the cursor; the cursor stays (a failure
// too).
void FMSIZV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            int32_t& size, int32_t& status);
// Whether item (subfield, element) of the entry is located already.
bool FMVRES(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& element);

}  // namespace wellio
