#pragma once
// Closing a logical file: an output LU writes its pending record and an
// end-of-file mark and is flushed; an input LU reads on to the next
// FILE-HEADER and gives it back, so that the next OPNFIL finds it. A LIS LU
// is handed to the LIS reader (lis_file_routines.h).

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// A failed LU check is reported with "FAILURE CLOSING STRUCTURE LU %I1" (RD
// 376) and keeps its status; a LIS LU whose reader has not passed a file
// header is "LOGICAL FILE NOT OPEN LU %I1" (RD 375).
WELLIO_API void CLSFIL(const int32_t& lu, int32_t& status);
// The DLIS close. Input: an LU at the end of its storage set gives "END OF
// STORAGE SET" (LIO 31); the end of the set, a tape or the unit read on to
// ends the close with its status; a severe read failure reports RD 376 and
// keeps its status; other failures are read past.
void DLCLSF(const int32_t& lu_descriptor, int32_t& status);

}  // namespace wellio
