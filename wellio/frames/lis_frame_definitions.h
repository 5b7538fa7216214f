#pragma once
// LIS frame descriptors and frame maps, and the data format specification of
// a LIS output file. A LIS logical file has one frame layout, which the LIS
// reader keeps as FRAME and CHANNEL objects (a LIS file being written gets
// them from its caller); its descriptors carry flag 0x400, take no channel
// updates and have no encoded name. Every routine refuses a DLIS LU
// ("ROUTINE %C1 CAN ONLY BE USED ON A %C2 LU", with its name and "LIS").

#include <cstdint>

namespace wellio {

// Makes the LIS descriptor of the FRAME object at the context, as SFDCRE
// makes a DLIS one: the index a channel (flag 0x200) unless INDEX-STYLE is
// "EXTERNAL-INDEX" (flag 0x40: the frame header bytes then hold one value
// of INDEX-REPRESENTATION-CODE, which must be given); index type 1 for
// "BOREHOLE-DEPTH", 3 for "TIME", else 7; INDEX-UNITS looked up as LIS units
// and then DLIS units; SPACING brought into the index units. On an input LU
// also ORIGINAL-NUMBER-OF-SAMPLES (1 when absent or below 1) and FRAME-SIZE.
void SFDLCR(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status);

// Builds or extends a LIS frame map: channel names of at most 16
// characters; elements the product of DIMENSION, its last value (the
// samples) left out on an input LU that is not in LIS frame mode; the code
// is REPRESENTATION-CODE as a LIS code, which must have one subfield; on an
// input LU each channel lies at OFFSET-IN-FRAME after the frame header
// bytes. A frame size below 1 is "FRAME SIZE IS ZERO, CANNOT BUILD FRAME
// MAP LU %I1 FT %I2" and discards the map. On an output LU the frames per
// data record are worked out from the unit's record length.
void SFELCR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// Writes one data format specification record per FRAME object of the first
// FRAME set of the context's logical file to a LIS output LU (the LIS
// writer's W764, lis_writer_routines.h), stopping at the first that fails.
void WRTFRM(const int32_t& context, const int32_t& lu, int32_t& status);

}  // namespace wellio
