#pragma once
// Giving frame descriptors and frame maps back: one descriptor with all it
// owns, every descriptor of an LU, those of one logical file, one frame
// type, or only a frame map (rebuilt on next use). The LU's frame-type
// counter is never reset: FTIDs are not given again while the LU stays
// allocated. Freeing stops at the first failure of the pool's release and
// leaves the rest in place with that status.

#include <cstdint>

namespace wellio {

// Frees one descriptor (not unlinking it; the caller does): its pending
// frame records, its frame map, its channel-update records, its encoded
// name, its context block, its frame-copy records and the record itself.
void SFDDEC(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);

// Frees every frame descriptor of the LU (its pending frames flushed first)
// and then the channel updates still waiting for a descriptor. An LU
// without descriptors is left alone, its waiting updates too.
void SFMDEC(const int32_t& lu_descriptor, int32_t& status);
// SFMDEC of an LU given by number.
void FMDEC(const int32_t& lu, int32_t& status);
// Unlinks and frees one frame type of an LU.
void FDDEC(const int32_t& lu, const int32_t& ftid, int32_t& status);
// Frees the descriptors and the waiting channel updates of the logical file
// at the context's file cursor (the store calls it before clearing a file).
void FMDEFF(const int32_t& context, int32_t& status);

// Frees the frame map of one frame type, keeping its descriptor; the map is
// built again on next use. An unknown FTID is reported under FMFDP and then
// once more under FEDECO.
void FEDECO(const int32_t& lu, const int32_t& ftid, int32_t& status);
// Frees a descriptor's frame map with its subfield descriptors and the
// channel variables bound to them.
void SFEDEC(const int32_t& descriptor, int32_t& status);
// Frees the channel variables bound to a subfield and, unless it lies inside
// its entry (`inside_entry` non-zero), the subfield descriptor itself.
void SSFDEC(const int32_t& subfield, const int32_t& inside_entry, int32_t& status);

}  // namespace wellio
