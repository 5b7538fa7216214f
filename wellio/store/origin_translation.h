#pragma once
// Origin numbers are local to a logical file: each names an ORIGIN object of
// the file, and the file's origin table lists them, with the number an
// ORIGIN object asked for when it had to take another and the LU and file
// it came from. Object creation makes the entries (object_creation.h).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The number that origin `origin` of the source context's file has in the
// destination context's file, or -1 with "NO TRANSLATION OR VALID ORIGIN
// VALUE FOR ORIGIN %I1 FOUND" (GDB 172, unsignalled). Within one file (the
// same context, or the same LU and file row): the origin itself when an
// ORIGIN object of the file has it, else the number of the ORIGIN object
// that asked for it from the same LU and was renumbered. Between files:
// the number of the ORIGIN object copied in from the source LU and file
// sequence number under that origin (renumbered, or kept). The source's
// file sequence number is its set row's, or its file row's while it has no
// set positioned. An unpositioned file of either context is signalled
// ("FILE CURSOR UNPOSITIONED" under IGTTOR) and leaves the plain status 3.
WELLIO_API int32_t IGTTOR(const int32_t& source, const int32_t& destination,
                          const int32_t& origin, int32_t& status);

// Gives every object of the first set of the context's file whose name and
// type match (as search patterns) the origin number. The context's cursors
// stay; no matching set changes nothing (status 0). An unpositioned file is
// signalled and leaves the plain status 3.
void ORGCHG(const int32_t& context, std::string_view type, std::string_view name,
            const int32_t& origin, int32_t& status);

// Marks the origin's entry in the origin table of the current set's file
// as having no number asked for (entry word 1 := -1): the last entry of
// that origin. An unpositioned set is signalled ("SET CURSOR UNPOSITIONED"
// under SCLOPR); an origin the table does not list gives the plain status 3
// without a signal.
void SCLOPR(const int32_t& context, const int32_t& origin, int32_t& status);

}  // namespace wellio
