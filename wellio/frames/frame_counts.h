#pragma once
// A channel's dimension count and elements for the caller: two variables
// bound to them (DFCNT), which every later change of the channel's
// dimension writes (channel updates applied at their frame, FMUPCD), and
// the counts taken again from the store's CHANNEL objects (FMUPCD).

#include <cstdint>
#include <string_view>

namespace wellio {

// Binds two caller variables to the DIMENSION count and elements of the
// channel of that name (as given: case matters), copy number and origin
// (-1: any) of the frame type: both get the current counts now, and their
// addresses (pointer values, every later write checked against them) are
// kept in the channel's frame-map entry until the map goes. A channel the
// map lacks is looked for again after the map is built or extended; then
// "CHANNEL %C3 COPY NUMBER %I4 NOT FOUND LU %I FT %I2".
void DFCNT(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
           const int32_t& copy_number, std::string_view channel_name, int32_t& dimension_count,
           int32_t& element_count, int32_t& status);

// Reads every channel's DIMENSION of the frame type from its CHANNEL object
// again (found literally by name, copy number and origin through the frame
// type's file) and takes a count or product that differs as the channel's,
// with its size and the variables DFCNT bound; the frame layout then
// follows (FMURSZ). No CHANNEL set: "ERROR PROCESSING SET %C3 LU %I1 FT
// %I2"; a channel without its object: "UNABLE TO FIND CHANNEL %C1, CHANNEL
// NUMBER %I2 LU %I3 FT %I4", and the other channels are still taken.
void FMUPCD(const int32_t& lu, const int32_t& ftid, int32_t& status);

}  // namespace wellio
