#pragma once
// The LIS side of the reader: a LIS unit's reel and tape headers read when
// it is opened, and its logical files opened, read and closed for OPNFIL,
// RDFILE, RDGDB and CLSFIL (lis_file_routines.h). Headers and trailers go
// into the header sets (lis_header_readers.h); the other static records of
// a file to the readers of their type (lis_record_readers.h).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The next reel (tape) header of the LU, of any name, into the store (RD132,
// RD130), whose status is returned. Met first by another header or trailer,
// or by the end of the unit: "LOGICAL REEL %C2 NOT FOUND LU %I1" (RD 370;
// "... TAPE ...", RD 371) signalled with "*", the search's status kept
// ("END OF STORAGE SET", LIO 31, on which the unit's opening rewinds). A
// unit without the header has one made up by the record layer, read like
// any. LSRTAP before any reel header of an LU whose sequence is checked:
// "LOGICAL REEL NOT OPEN LU %I1" (RD 373), nothing read.
void LSRREL(const int32_t& lu, int32_t& status);
void LSRTAP(const int32_t& lu, int32_t& status);

// Opens the next file (the file-number and file-name texts both the
// substring wildcard alone: a file header given back to the LU is taken
// again without a search, else the LU skips to the next one) or the file
// named, and reads its header (RD128), whose status is returned. The
// sequence number and name found (-1 and blanks until then). The end of the
// storage set, reached before or by the search: "END OF STORAGE SET" (LIO
// 31); a header not found: "FILE %C2 NOT FOUND LU %I1" (HIO 213); neither
// signalled.
void LSOPNF(const int32_t& context, const int32_t& lu, const int32_t& lu_descriptor,
            std::string_view file_number, std::string_view file_name, int32_t& sequence,
            FixedText name, int32_t& status);

// Reads the file's static records into the store. Mode 1 stops at the first
// data record, given back to be read next (last type 0); any other mode
// reads over the data and stops at the next record of another kind (the
// next file's header, a tape or reel trailer...), given back. File trailers
// on the way are read (RD129). A static record whose reader fails, or that
// has no reader ("SKIP LRT %I4 LU %I1", RD 385, level hidden), sets the
// LU's record sequence back by one record. The end of the unit or set ends
// the reading with its status, "NO DATA IN LOGICAL FILE LU %I" (HIO 181,
// not signalled) when no data record came; a severe failure (severity 4 or
// 5) is reported with "LOGICAL FILE %C2 NOT FOUND LU %I1" (RD 372) and
// kept. Failed reads are passed over; 16,777,216 of them in a row end the
// reading with "WILD LOOP 500".
void LSRDFL(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& last_type,
            int32_t& status);

// The LU's current record, read again from its first byte, into the store
// by its type (headers and trailers, tables, data format specification,
// text and type-47 records); another type signals "SKIP LRT %I4 LU %I1"
// (RD 385) under RDGDB, whose code is the status. No current record:
// "LOGICAL RECORD NOT OPEN LU %I" (HIO 231) under RDGDB.
void LSRDGB(const int32_t& context, const int32_t& lu, int32_t& status);

// Closes the file. An output LU: pending frames and records written, an
// end-of-file mark, the device flushed; a failure is "ERROR WRITING
// END-OF-STRUCTURE LU %I1" (WR 393), the status. An input LU: records read
// with the record-sequence checks suspended (the LU's own setting back
// afterwards) up to the next file, tape or reel header, given back; file,
// tape and reel trailers on the way are read into the store. The end of
// the unit or set ends the close with its status; a severe failure is
// "FAILURE CLOSING STRUCTURE LU %I1" (RD 376), the status. Failed reads are
// passed over; after 16,777,216 in a row the last one's status is returned.
void LSCLSF(const int32_t& lu_descriptor, int32_t& status);

}  // namespace wellio
