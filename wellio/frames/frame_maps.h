#pragma once
// Frame maps: one entry per channel slot, in the order of the FRAME
// object's CHANNELS, with the channel's dimensions, code, units and one
// subfield descriptor per subfield of its code, laid out with the byte
// position of every subfield in a frame record (frame_layout.h). A map is
// built on first need and extended when CHANNELS has grown; entries built
// once keep their slots.

#include <cstdint>

namespace wellio {

// Builds the descriptor's frame map, or extends it by the channels added to
// CHANNELS since it was built; a LIS LU's goes to SFELCR. Per channel:
// elements = the product of DIMENSION (0 without), maximum elements = the
// product of ELEMENT-LIMIT (0 without; "BAD ELEMENT LIMIT VALUES FOR
// CHANNEL %C1 LU %I2 FT %I3", a warning, when it has fewer values than
// DIMENSION or a smaller product), the DLIS unit index of UNITS, the code
// and its subfields. A channel that fails (its CHANNEL object missing: "UNABLE
// TO FIND CHANNEL %C1, CHANNEL NUMBER %I2 LU %I3 FT %I4"; a count or size
// past 32 bits) discards the whole map; the next use builds it again. The
// status is the failure's, else the last warning's, else 0.
void SFECRE(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// Fills subfield descriptor `subfield` (number `number`, code `code`) of the
// entry: its position in a frame record from the element and frame sizes so
// far, its size (0 and the variable-size marks for a code of no fixed size),
// and the entry's element size grown by it (a DTIME month shares the byte
// of the time zone before it).
void SFESUB(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& number, const int32_t& code, int32_t& status);

// After the map moved: the entry back-pointers of the subfield descriptors of
// slots first..last (last at most the channel count, first at least 1) and
// the subfield back-pointers of the channel variables bound to them.
void SFEFIX(const int32_t& descriptor, const int32_t& first, const int32_t& last, int32_t& status);

}  // namespace wellio
