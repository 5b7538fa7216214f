#pragma once
// Making sets: a set row and its template in the file a context points at,
// and a new logical file (a row linked as a file of an LU, whose FILE-HEADER
// set it is). The creators leave the context on what they made and, when
// the context lacks a file or the file an ORIGIN set, make a dummy one
// first ("FILE HEADER MISSING FROM CONTEXT. DUMMY FHR SET CREATED", "ORIGIN
// SET MISSING FROM CONTEXT. DUMMY ORIGIN SET CREATED") through the standard
// sets' builders (standard_set_routines.h).
//
// Nothing is linked into the store before everything it needs is made: a
// set whose texts or template cannot be made leaves no row behind, and a
// file that gets no FID, origin table or template goes again with its row.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// A set in the context's file. A type "FILE-HEADER" or "FHR" is refused
// (GDB 169). A name whose first character is a digit and whose second is
// "." (GDB 135), and a name another set of the file has (GDB 134), are
// replaced by a generated name; the status is the creation's. A name of
// blanks or "*" leaves the set unnamed. The flag sets set flags 0x2 and 0x4
// (never on an ORIGIN set).
WELLIO_API void CRTSET(const int32_t& context, const int32_t& record_type, std::string_view name,
                       std::string_view type, const int32_t& flag, int32_t& status);
// CRTSET's body, for a name and type already in upper case.
void SCRTST(const int32_t& context, const int32_t& lu, const int32_t& record_type,
            std::string_view name, std::string_view type, const int32_t& flag, int32_t& status);
// Completes the context for a set of the type to be built in `row`: for
// "FILE-HEADER" links the row as the LU's new last file (a new LU entry when
// the store holds no file of the LU); for another type makes a dummy file
// when the context has none and, unless the type is "ORIGIN", a dummy
// ORIGIN set when the file has none.
void CRSTCX(const int32_t& context, const int32_t& row, std::string_view type, const int32_t& lu,
            int32_t& status);
// Fills the row as a set of the context's file (or, for "FILE-HEADER", as
// the row of a new file: its FID and origin table), makes its template and
// links it as the file's last set; the context stands on it and it becomes
// the LU's current file.
void BLDSET(const int32_t& context, const int32_t& lu, const int32_t& record_type,
            const int32_t& row, std::string_view name, std::string_view type, const int32_t& flag,
            int32_t& status);

// The first steps of SCRTFH (standard_sets.h) in a row CRSTCX linked as a
// file: BLDSET of an unnamed "FILE-HEADER" set of record type 0, the file's
// sequence number and its name (the file id).
void build_file_header_set(const int32_t& context, const int32_t& lu, const int32_t& sequence,
                           std::string_view file_id, const int32_t& row, int32_t& status);

}  // namespace wellio
