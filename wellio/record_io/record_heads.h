#pragma once
// What an indirectly formatted DLIS record starts with: the object name
// (ORIGIN, copy number as USHORT, IDENT) of GTIFLN, and for an end-of-data
// record (an IFLR of type 127) that name and the one-byte value after it
// (GTEODI). Both read the LU's current record from its first byte and leave
// the cursor after what they read; no unit conversion is made.

#include <cstdint>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// "CANNOT PROCESS %C2 RECORD TYPE %I3 AS %C4, LU %I1".
inline constexpr int32_t kStatusWrongRecordKind = make_code(5, 232, 3);  // 331395

// An LU without a current record gives 331379 (under "GTIFLN").
void GTIFLN(const int32_t& lu, int32_t& origin, int32_t& copy_number, FixedText identifier,
            int32_t& status);
// An EFLR, or an IFLR of another type than 127, gives 331395 naming "EFLR"
// or "IFLR", its type and "EOD", and nothing is read. When a part of the name
// cannot be read, the cursor goes back to the first byte.
void GTEODI(const int32_t& lu, int32_t& origin, int32_t& copy_number, FixedText identifier,
            int32_t& value, int32_t& status);

}  // namespace wellio
