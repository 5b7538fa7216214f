#pragma once
// Reading a logical file's static data into the store: every explicitly
// formatted record of the file as a set (RDFILE), or the LU's current record
// as one set (RDGDB, for records met among frame data). A LIS LU is handed
// to the LIS reader (lis_file_routines.h).
//
// Redundant and replacement sets (roles 5 and 6) are stored only when the
// file has no set of the same type and name yet: type and name are compared
// literally, a blank name matches any. One found is passed over with "%C1
// SET %C2 OF TYPE %C3 ENCOUNTERED AND SKIPPED" (GDB 115, "REDUNDANT" or
// "REPLACEMENT"); a replacement set without a match is stored after
// "REPLACEMENT SET %C1 HAS NO NAME %C2" (GDB 166).

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// Reads the file at the LU's position record by record. Mode 1 stops at the
// first frame data, which is given back to the LU (the frame reader reads
// it next) and whose type is the last type; any other mode reads over the
// frame data. Either ends at the next FILE-HEADER, given back (the last type
// -1), or at the end of the storage set or tape; "NO DATA IN LOGICAL FILE LU
// %I" (HIO 181) when no frame data came. A record that does not begin with a
// set ends the reading ("NEXT COMPONENT MUST BE A SET", RD 378); a severe
// read failure is reported with "LOGICAL FILE %C2 NOT FOUND LU %I1" (RD 372)
// and kept. After each set of an UPDATE record (type 7) the frame layer
// applies its frame counts.
WELLIO_API void RDFILE(const int32_t& context, const int32_t& lu, const int32_t& mode,
                       int32_t& last_type, int32_t& status);

// Stores the LU's current record, read again from its first byte, as one
// set of the LU's current file: a FILE-HEADER makes a new file (its number
// and name read whatever the record's layout), any other set is built with
// dummy ORIGIN objects for origins the file lacks. A record that is not an
// explicitly formatted set with a type: RD 378.
WELLIO_API void RDGDB(const int32_t& context, const int32_t& lu, int32_t& status);

// The reading of a file for RDFILE: the LU's descriptor, its current file
// taken into the context; 0 after the report below when either fails.
int32_t start_reading_file(int32_t context, int32_t lu, int32_t& status);
// The next record of a file read for RDFILE, current on the LU: true with
// its type. False when the reading ends: at the end of the tape or the
// storage set (its status; "NO DATA IN LOGICAL FILE LU %I", HIO 181, when
// no data came), after a severe failure or 16,777,216 failed reads in a row
// ("WILD LOOP 500"), both reported below. Failed reads are passed over.
bool next_record_of_file(int32_t context, int32_t lu, int32_t lu_descriptor, bool data_seen,
                         int32_t& type, int32_t& status);

// "LOGICAL FILE %C2 NOT FOUND LU %I1" (RD 372) under the routine, naming the
// first `shown` characters of the context's file name; its result dropped.
void report_logical_file_not_read(int32_t context, int32_t lu, std::string_view routine,
                                  int32_t shown);

}  // namespace wellio
