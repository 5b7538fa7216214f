#pragma once
// Frame filters of input LUs, the frame type of a DLIS frame record, and the
// end-of-data record of a DLIS output frame type.

#include <cstdint>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Switch 0 switches the frame type off (its queued records released, its
// records dropped as they are read); any other value switches it on. Output
// LUs are refused ("OPERATION NOT PERMISSABLE ON OUTPUT LU %I1").
WELLIO_API void FDFILT(const int32_t& lu, const int32_t& ftid, const int32_t& on,
                       int32_t& status);
// Switches every frame type of an input LU on.
void FDEMPT(const int32_t& lu, int32_t& status);

// The descriptor of a DLIS frame record from the `count` bytes of its
// encoded name. Fast path: a descriptor whose encoded name is the same
// bytes. Slow path: the name decoded and compared as origin, copy number and
// identifier; the record's bytes then become the descriptor's encoded name.
// A found descriptor moves to the head of the LU's list. None: 0 and
// "UNIDENTIFIED FDATA RECORD ..." as status, not signalled.
void FDPDDP(const int32_t& lu_descriptor, const int32_t& record, int32_t& descriptor,
            const uint8_t* bytes, const int32_t& count, int32_t& status);
// Decodes an encoded name: origin (UVARI), copy number, identifier.
void SFMDON(const uint8_t* bytes, const int32_t& count, int32_t& origin, int32_t& copy_number,
            FixedText identifier, int32_t& status);

// Writes the end-of-data record (type 127) of a frame type of a DLIS output
// LU: its name, then the byte 0 (the frame data end).
void FMPEOD(const int32_t& lu, const int32_t& ftid, int32_t& status);

}  // namespace wellio
