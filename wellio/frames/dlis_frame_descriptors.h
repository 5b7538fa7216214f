#pragma once
// Making the frame descriptor of a DLIS FRAME object.

#include <cstdint>

namespace wellio {

// Makes the descriptor of the FRAME object at the context's object cursor
// and links it at the head of the LU's list; a LIS LU's goes to SFDLCR. An
// object that has one already gives it with the warning "FRAME DESCRIPTOR
// ALREADY EXISTS FOR FRAME OBJECT %C1 LU %I2" (not signalled). What it
// decodes:
//   - the encoded name every frame record of the type begins with (origin
//     as UVARI, copy number, identifier length, identifier), the frame
//     header bytes its length plus one;
//   - INDEX-TYPE: none given 6 (and the first channel is not the index);
//     given, the first channel is the index (flag 0x200) and the type comes
//     from the table, a producer's own type being 7 (with "BAD INDEX TYPE
//     %C1 FOR FRAME OBJECT %C2 LU %I3" unless the first three characters of
//     the frame's ORIGIN's PRODUCER-CODE begin it);
//   - DIRECTION and SPACING (descriptor_making.h); ENCRYPTED.
// A failure frees what was made and signals "ERROR CREATING FRAME DESCRIPTOR
// FOR FRAME OBJECT %C1 LU %I2"; the status is the failed step's.
void SFDCRE(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status);

}  // namespace wellio
