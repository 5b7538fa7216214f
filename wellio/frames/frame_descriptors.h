#pragma once
// Frame descriptors: one per frame type (the frames of one FRAME object) of
// an LU, kept in a doubly linked list on the LU descriptor, newest first
// (LU words 37 to 39 in lu_table.h; the records in frame_layout.h). Frame
// types are named by their FTID, the LU's frame-type counter plus one when
// the descriptor is made; FTIDs are never given again while the LU stays
// allocated.
//
// Routines that take an LU number check it first ("BAD LU NUMBER %I1",
// "LU %I1 NOT OPEN", under SLULDP); routines that take an FTID then find
// its descriptor as FMFDP does ("FRAME DEFINITION NOT FOUND LU %I1 FT %I2",
// under FMFDP).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/lu_table.h"

namespace wellio {

// The FTID of the FRAME object of that name, copy number and origin in the
// LU's current logical file (searched from the file's first FRAME set on,
// the substring wildcard "*" in force), its descriptor made when it has
// none (DLIS or LIS as the LU is). -1 on failure, the failing step's status
// kept (the store's not-found statuses come back unchanged).
WELLIO_API int32_t IGTFT(const int32_t& lu, const int32_t& origin, const int32_t& copy_number,
                         std::string_view frame_name, int32_t& status);

// The descriptor of an FTID; 0 and "FRAME DEFINITION NOT FOUND LU %I1 FT
// %I2" (signalled) when the LU has none of that FTID.
void FMFDP(const int32_t& lu_descriptor, const int32_t& ftid, int32_t& descriptor, int32_t& status);

// True when the FRAME object at the context's object cursor has a
// descriptor on the LU; `descriptor` is it, or 0. A context not on a set of
// type "FRAME" is "SET CURSOR NOT POSITIONED TO SET TYPE %C1 LU %I2"
// (signalled); the store's failures end the search with their status.
bool SFMFDE(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status);

// FMFDP, and the pool index of the first frame-map entry, the map built
// when it is not ("MISSING FRAME MAP LU %I1 FT %I2" when that fails).
void FMFEP(const int32_t& lu_descriptor, const int32_t& ftid, int32_t& descriptor,
           int32_t& frame_map, int32_t& status);

// Makes the descriptor of the FRAME object at the context on an LU given by
// number and gives its FTID.
void FDCRE(const int32_t& context, const int32_t& lu, int32_t& ftid, int32_t& status);

// ---- Shared by the frame layer's routines ----

// The LU number of an LU descriptor.
inline int32_t frame_lu_number(int32_t lu_descriptor) {
  return library_pool()[lu_descriptor + lu_words::kLuNumber];
}
// The LU check and the descriptor of the FTID as FMFDP gives it; 0 after
// either signalled (`lu_descriptor` then 0 too when the LU check failed).
int32_t frame_type_of(int32_t lu, int32_t ftid, int32_t& lu_descriptor, int32_t& status);
// The LU check, then an output LU refused under `routine`: the LU
// descriptor, or 0 after either signalled.
int32_t input_frame_lu(int32_t lu, std::string_view routine, int32_t& status);
// True after refusing LU `lu` (checked, descriptor `lu_descriptor`) under
// `routine` when it is open for output; false on an input LU.
bool refuse_output_frame_lu(int32_t lu, int32_t lu_descriptor, std::string_view routine,
                            int32_t& status);
// True after refusing a LIS LU under `routine` ("ROUTINE %C1 CAN ONLY BE
// USED ON A %C2 LU" with "DLIS"); false on a DLIS LU.
bool refuse_lis_frame_lu(int32_t lu_descriptor, std::string_view routine, int32_t& status);
// The same for the LIS routines: true after refusing a DLIS LU ("LIS").
bool refuse_dlis_frame_lu(int32_t lu_descriptor, std::string_view routine, int32_t& status);
// frame_type_of, and the frame map built when it is not (SFECRE); 0 when
// that fails, its status kept.
int32_t frame_type_with_map(int32_t lu, int32_t ftid, int32_t& lu_descriptor, int32_t& status);

// The descriptor list: a new descriptor goes to the head and becomes the
// LU's; one taken out leaves its neighbours linked to each other.
void link_frame_descriptor(int32_t lu_descriptor, int32_t descriptor);
void unlink_frame_descriptor(int32_t lu_descriptor, int32_t descriptor);

}  // namespace wellio
