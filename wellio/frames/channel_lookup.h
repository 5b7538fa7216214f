#pragma once
// Channels of a frame type found by name or by slot, and a frame type's
// index definition. Each routine checks the LU and finds the FTID's
// descriptor first (frame_descriptors.h), and builds the frame map when it
// is not built; a map that cannot be built ends it with that status.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The slot of the channel of that name (taken as given: case matters),
// copy number and origin (-1: any), the first in slot order; -1 and "CHANNEL
// %C3 COPY NUMBER %I4 NOT FOUND LU %I FT %I2" (signalled under SFMGCN) when
// the frame type has none.
WELLIO_API int32_t FMGCHN(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                          const int32_t& copy_number, std::string_view channel_name,
                          int32_t& status);
// The search itself on a descriptor whose map is built: the name is looked
// up once as a string item of the frame's file, and entries are compared by
// item, copy number and origin. Not found: -1, the status the lookup's or
// the code of "CHANNEL %C3 COPY NUMBER ..." (not signalled).
int32_t SFMGCN(const int32_t& descriptor, const int32_t& origin, const int32_t& copy_number,
               std::string_view channel_name, int32_t& status);
// The search by a name raised to capitals, as a channel variable is bound:
// SFMGCN of the raised name, and when no channel has that item, the first
// whose name raised is the name raised (a file may write "Gr" where a
// caller binds "GR" or "gr"). Not found: -1 and SFMGCN's status.
int32_t slot_of_raised_name(int32_t descriptor, int32_t origin, int32_t copy_number,
                            std::string_view channel_name, int32_t& status);

// The definition of the channel in a slot: origin, copy number, name (cut or
// blank-padded), code, units (their text; blank, with the notice "NO UNITS
// ASSOCIATED WITH CHANNEL NUMBER %I3 LU %I1 FT %I2" of severity 0 as status,
// for a channel without), DIMENSION and ELEMENT-LIMIT counts and products. A
// slot outside 1 to the channel count is "ILLEGAL CHANNEL NUMBER %I3 LU %I1
// FT %I2" and gives nothing.
WELLIO_API void FMGCHI(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
                       int32_t& origin, int32_t& copy_number, FixedText channel_name,
                       int32_t& code, FixedText units, int32_t& dimension_count,
                       int32_t& elements, int32_t& element_limit_count,
                       int32_t& maximum_elements, int32_t& status);
// The DIMENSION count and elements of a slot (FMGCHI's slot check, under
// FMGNCH).
void FMGNCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            int32_t& dimension_count, int32_t& elements, int32_t& status);

// The index definition: channels, index type and direction, spacing (0.0
// when the frame type has none; else in the units of slot 1), whether the
// frames are encrypted, and the index channel's origin, copy number, name,
// code and units (for a DLIS frame type without INDEX-TYPE: -1, -1, blank,
// -1 and blank).
WELLIO_API void FMGFI(const int32_t& lu, const int32_t& ftid, int32_t& channel_count,
                      int32_t& index_type, int32_t& direction, double& spacing,
                      int32_t& encrypted, int32_t& index_origin, int32_t& index_copy_number,
                      FixedText index_name, int32_t& index_code, FixedText index_units,
                      int32_t& status);

// Builds the frame map of a frame type now, or extends it when CHANNELS has
// grown.
void FMBFMP(const int32_t& lu, const int32_t& ftid, int32_t& status);

}  // namespace wellio
