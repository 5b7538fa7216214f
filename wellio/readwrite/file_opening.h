#pragma once
// Opening a logical file of an input LU: the LU is moved to the file's
// FILE-HEADER record, the file is made in the store with its FILE-HEADER
// set, and the ORIGIN set that must follow is read. A LIS LU is handed to
// the LIS reader (lis_file_routines.h).
//
// A file header's number and name are read from its record whatever its
// layout (file_header_facts.h): the fixed places our writers use are taken
// only when the record holds that layout, else its components are read; so
// is the FILE-HEADER object's name.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Opens the next file (the file-number and file-name texts both the
// substring wildcard alone) or the file named, and positions the context on
// it: the next record when it is a FILE-HEADER, else the next FILE-HEADER
// skipped to; a named file through the file-header search. Gives the file's
// sequence number and name (-1 and blanks until found). The record after the
// FILE-HEADER must begin with an ORIGIN set, which is read, and a failure to
// store it is the status; another record is given back to the LU for the
// next read: "NEXT COMPONENT MUST BE A SET" (RD 378) when it does not begin
// with a set, "SET FOLLOWING FHLR MUST BE TYPE ORIGIN, FOUND TYPE %C1" (RD
// 379) for a set of another type. The end of the storage set is "END OF STORAGE SET" (LIO 31),
// a next file not on the unit "FILE %C2 NOT FOUND LU %I1" (HIO 213); other
// failures report "LOGICAL FILE %C2 NOT FOUND LU %I1" (RD 372) and keep
// their status.
WELLIO_API void OPNFIL(const int32_t& context, const int32_t& lu, std::string_view file_number,
                       std::string_view file_name, int32_t& sequence, FixedText name,
                       int32_t& status);

// Makes a new file of the LU in the store from the LU's current record, a
// FILE-HEADER: its row, sequence number and name, the template
// SEQUENCE-NUMBER and ID (ASCII, no units) and the record's object with the
// sequence number (10 characters) and the name (65) as values. The context
// stands on it. An object name that cannot be read is "ERROR READING
// LOGICAL RECORD LU %I1" (HIO 219) under RDFHLR, the file made without an
// object.
void RDFHLR(const int32_t& context, const int32_t& lu, const int32_t& sequence,
            std::string_view name, int32_t& status);
// RDFHLR, telling whether the file is in the store (whatever the status).
void make_file_from_header(int32_t context, int32_t lu, int32_t sequence, std::string_view name,
                           bool& file_made, int32_t& status);

}  // namespace wellio
