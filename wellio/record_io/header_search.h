#pragma once
// Finding file headers by sequence number and name, and LIS reel and tape
// headers by name. A number text of "*" means any number, a name text of
// "*" any name; the name is a pattern (the library's wildcards), so a
// trailing "*" finds every file whose name begins with the letters before
// it. The search looks first in the LU's file-header position table (the
// headers already met), then reads on through the unit with SKPFLW.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Positions an input LU in front of the file header asked for, so that the
// next read returns it. A header not on the unit signals 66323 naming
// "FILE HEADER" and the LU goes back to where it was.
WELLIO_API void FNDFHR(const int32_t& lu, std::string_view number, std::string_view name,
                       int32_t& status);
// The search; leaves the header current and gives its number and name (65
// characters).
void SFNDFH(const int32_t& lu_descriptor, std::string_view number, std::string_view name,
            int32_t& sequence, FixedText name_out, int32_t& status);
// Reads on to the next LIS header or trailer record (types 128 to 133),
// which becomes current; the end of the unit or a severe failure ends the
// reading with its status, other failures are passed over.
void SLUFHD(const int32_t& lu_descriptor, int32_t& type, int32_t& record, int32_t& status);
// The reel header (132) whose name (8 characters at position 29) matches,
// after passing over `occurrence` reel headers; the record's cursor is left
// at position 1. Another header or trailer met first is pushed back and
// 661283 set.
void LUFREL(const int32_t& lu_descriptor, std::string_view name, const int32_t& occurrence,
            int32_t& status);
// The same for tape headers (130): a reel header or trailer met first gives
// 331075, another header or trailer 661299.
void LUFTAP(const int32_t& lu_descriptor, std::string_view name, const int32_t& occurrence,
            int32_t& status);

}  // namespace wellio
