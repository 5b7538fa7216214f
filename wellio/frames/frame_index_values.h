#pragma once
// Index values given for output frames, the frame-length check of the
// current DLIS input frame and the next frame number.
//
// A LIS frame type whose index is external records its index only at the
// start of each data record; the caller gives each frame's index before
// the frame is made. A value that does not continue the spacing flushes the
// frame type (SFMFFT), so that the next frame starts a new record with its
// own index, and comes back as "IRREGULAR PRIMARY INDEX ..." (not for a
// frame type whose current index is still 0); the flush writes the record
// of complete frames the frame type holds (frame_creation.h). Other output
// frame types only note the value. An index code other than 41 to 43 is an
// ordinary failure: a file can carry any index code.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The index value of the next frame in `units` (blank: the index units).
// A frame open is "CANNOT MODIFY INDEX OF AN OPEN FRAME LU %I1 FT %I2".
WELLIO_API void FMPDPI(const int32_t& lu, const int32_t& ftid, std::string_view units,
                       const double& value, int32_t& status);
void FMPIPI(const int32_t& lu, const int32_t& ftid, std::string_view units, const int32_t& value,
            int32_t& status);
void FMPRPI(const int32_t& lu, const int32_t& ftid, std::string_view units, const float& value,
            int32_t& status);
// A text read as a number; at most 4096 characters are taken.
void FMPCPI(const int32_t& lu, const int32_t& ftid, std::string_view units,
            std::string_view value, int32_t& status);
// The value the value cell holds, without units.
void FMPCVI(const int32_t& lu, const int32_t& ftid, int32_t& status);
// The common body: the value is in the value cell.
void FMPSPI(const int32_t& lu, const int32_t& ftid, std::string_view units, int32_t& status);
// Converts the value cell from units_in to units_out and to internal code
// `internal`, keeping the precision of the cell's code.
void SFMCVI(const int32_t& cell_code, const int32_t& units_in, const int32_t& internal,
            const int32_t& units_out, int32_t& status);
// Checks the cell's value against the spacing and stores it as the current
// index.
void FMPPI(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// The current DLIS input frame's bytes and the bytes its frame type needs;
// different: "INVALID FRAME SIZE %I3 BYTES. FRAME REQUIRES %I4 LU %I1 FT %I2".
void FMCFS(const int32_t& lu, const int32_t& ftid, int32_t& frame_bytes, int32_t& required,
           int32_t& status);

// The last frame number + 1, or -1 with the failure in status.
int32_t IGTNFN(const int32_t& lu, const int32_t& ftid, int32_t& status);

// The descriptor's current index value (words 10 and 11) as its internal
// code 41, 42 or 43 holds it: an integer, a float in word 10, or a double.
double current_index_value(int32_t descriptor, int32_t internal);
void set_current_index_value(int32_t descriptor, int32_t internal, double value);

}  // namespace wellio
