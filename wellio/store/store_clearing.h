#pragma once
// Removing what the store holds: a set, a logical file with its sets, an LU
// with its files, or every LU. Nothing leaves the store otherwise. A removed
// set frees its template, objects, attributes and value blocks and gives
// its row back; its texts stay with the file's until the file goes, which
// frees them all at once through the file's FID (and makes the FID free
// again) together with the file's origin table. Removing a file or an LU
// also drops its frame descriptors (FMDEFF, SFMDEC of the frame layer) and
// the blocks the LIS reader read out of the file's type-47 records, and
// makes the LU's current file position its last remaining file.
//
// The exported routines purge the pool once when they are done; the bodies
// purge when asked. Blocks other than the one given that still name what was
// removed are not changed.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// The set at the set cursor. Types "FILE-HEADER" and "ORIGIN" are refused
// ("SET TYPE %C1 NOT REMOVABLE", GDB 165, returned without a signal, the type
// not filled in); an unpositioned set is signalled under CGTTYP. The file's
// last set becomes the set before it. The block's set, object, attribute
// and template cursors become -1.
WELLIO_API void CLRSET(const int32_t& context, int32_t& status);
// CLRSET's body: a non-zero force flag removes "FILE-HEADER" and "ORIGIN"
// sets too (a FILE-HEADER set is its file, and the file goes with it, as
// SCLRFL removes it); a non-zero purge flag purges the pool afterwards.
void SCLRST(const int32_t& context, const int32_t& force, const int32_t& purge,
            int32_t& status);

// The logical file at the file cursor, unless it is its LU's "LISHDR" file
// (nothing is done then).
WELLIO_API void CLRFIL(const int32_t& context, int32_t& status);
// CLRFIL's body: the file with all its sets. An unpositioned file is
// signalled ("FILE CURSOR UNPOSITIONED" under SCLRFL, status 3), an LU
// outside 1..32 ("BAD LU NUMBER %I1" under CLRFIL) or not open ("LU %I1 NOT
// OPEN" under SLULDP) refused with nothing removed. The LU's only file takes
// the LU out of the store; its first file hands the LU's entry to the next
// one (a block's LU cursor on it follows). On a LIS LU whose remaining last
// file is "LISHDR", that file's origin table keeps only its first entry. The
// block's file, set, object, attribute and template cursors become -1; its
// LU cursor stays.
void SCLRFL(const int32_t& context, const int32_t& purge, int32_t& status);

// Everything the store holds for the LU at the LU cursor.
WELLIO_API void CLRLU(const int32_t& context, int32_t& status);
// CLRLU's body: the LU's files from the last back to the first, its frame
// descriptors, and the LU itself; the LU then has no current file position
// and the block's cursors are -1. An unpositioned LU is signalled ("LU
// CURSOR UNPOSITIONED" under CLRLU, status 3), an LU that is not open
// refused under SLULDP with nothing removed.
void SCLRLU(const int32_t& context, const int32_t& purge, int32_t& status);

// Every LU, on the reserved block 0; the generated set names start again
// from 50.
WELLIO_API void CLRGDB(int32_t& status);
// CLRGDB's body on a block of the caller's: every LU from the last back to
// the first, the pool purged, and no open LU left with a current file.
void SCLRGD(const int32_t& context, int32_t& status);

}  // namespace wellio
