#pragma once
// Renaming an object in place: its origin, copy number or identifier
// change; its place in the set, its attributes and the file's origin table
// do not.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// The object at the object cursor takes the origin and copy number given
// (-77 keeps either) and the identifier (one double quote keeps it), stored
// as given, without upper case, under the file's FID. An unpositioned object
// is signalled ("OBJECT CURSOR UNPOSITIONED" under RNMOBJ); an identifier
// that cannot be stored changes nothing (the string items' status).
WELLIO_API void RNMOBJ(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
                       std::string_view identifier, int32_t& status);

}  // namespace wellio
