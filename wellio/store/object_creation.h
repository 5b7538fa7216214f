#pragma once
// Adding an object to the set at the set cursor, with one AB per template
// entry: present for an ordinary attribute of a DLIS set, absent for one of
// a LIS set, present and invariant for an invariant one.
//
// Origins: in an ORIGIN set (record type 1) an origin number another ORIGIN
// object of the file holds is replaced by a drawn one (GDB 117, the
// status); the file's first ORIGIN object is its defining origin, held to
// 1..127 (GDB 118 when it is drawn again) and given to the objects of the
// file's FILE-HEADER set; each ORIGIN object takes an entry in the file's
// origin table. An origin number asked for again from the same LU is
// refused (GDB 171). Any other object, except those of FILE-HEADER sets and
// of LIS reel and tape header sets, must carry an origin of the table (GDB
// 170). An object that cannot be made whole is not made.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The context stands on the new object (its AB and template cursors
// unpositioned).
WELLIO_API void CRTOBJ(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
                       std::string_view identifier, int32_t& status);
// CRTOBJ's body, for an identifier already in upper case.
void SCRTOB(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
            std::string_view identifier, int32_t& status);

}  // namespace wellio
