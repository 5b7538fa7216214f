#pragma once
// Moving an input LU by whole logical files, to a file header. Files are
// numbered by the LU's count of logical files met (descriptor word 20);
// word 21 holds the number of the first file met on the current unit, and a
// file below it lies on an earlier unit of the storage set.
//
// On a disk the file headers already met are reached straight through the
// LU's file-header position table (file_header_table.h); otherwise the LU
// scans forward physical record by physical record, looking only at the
// first segment or record header of each, and on DLIS tapes whole files are
// spaced over by tape marks. A physical record begins a file when
//   DLIS: its first segment is an explicitly formatted start of a record
//         (attribute 0x80, no predecessor bit 0x40) of type 0 (FILE-HEADER);
//   LIS:  its record type (byte 4) is 128 and its attribute word (bytes 2-3)
//         lacks 0x0002, the mark of a record continued from an earlier one.
// A search that fails puts the LU back at the record where it started.
//
// All four routines report under "SKPFIL".

#include <cstdint>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Moves by `files` logical files (0: to the header of the current file;
// negative: back) so that the next LUREAD returns that file's header. A file
// that is not on the unit signals 66323 naming "FILE HEADER" and the LU's
// sequence number; the LU stays where it was.
WELLIO_API void SKPFIL(const int32_t& lu, const int32_t& files, int32_t& status);
// The worker: leaves the file header current and gives its number and name
// (DLIS: its SEQUENCE-NUMBER and ID; LIS: the LU's file count and the file
// name). 65681 when a DLIS LU is already at the header asked for.
void SKPFLW(const int32_t& lu_descriptor, const int32_t& files, int32_t& number, FixedText name,
            int32_t& status);
// Scans forward to the header of file `wanted` (-1: the LU's file count),
// rewinding first when it does not lie ahead.
void SKPSCN(const int32_t& lu_descriptor, const int32_t& wanted, int32_t& number, FixedText name,
            int32_t& status);
// On a DLIS tape: spaces over tape marks to file `wanted` (0: the file the
// LU is in, or the one after a mark just read) and reads its header.
void SKPTMK(const int32_t& lu_descriptor, const int32_t& wanted, int32_t& number, FixedText name,
            int32_t& status);

}  // namespace wellio
