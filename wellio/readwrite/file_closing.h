#pragma once
// Closing a logical file: an output LU writes its pending record and an
// end-of-file mark and is flushed; an input LU reads on to the next
// FILE-HEADER and gives it back, so that the next OPNFIL finds it. A LIS LU
// is handed to the LIS reader (lis_file_routines.h).

#include <cstdint>
#include <string_view>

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

// The next record of an input LU read for a close (DLCLSF, LSCLSF): true
// with it current (its type). False when the close ends: the LU at the end
// of its storage set ("END OF STORAGE SET", LIO 31), the end of the set, a
// tape or the unit read (that status), a severe failure (then "FAILURE
// CLOSING STRUCTURE LU %I1", RD 376, is signalled under `routine` and its
// result is `reported`), or 16,777,216 failed reads in a row (the last
// one's status). Other failed reads are passed over.
bool next_record_to_close(int32_t lu_descriptor, std::string_view routine, int32_t& type,
                          int32_t& status, int32_t& reported);

}  // namespace wellio
