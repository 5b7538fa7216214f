#pragma once
// Read filters: a caller that needs only some of a file's static data
// defines filters on the input LU before reading, and the readers ask, for
// each set they are about to build, whether it is to be read. Filters stay
// until the LU's unit is closed or the LU is released; the newest one that
// matches decides, so a general filter followed by specific ones gives the
// specific ones precedence. FILE-HEADER, ORIGIN and UPDATE sets are always
// read.
//
// A filter is a 10-word pool block on the LU's chain of pending blocks
// (lu_record_words::kPendingBlocks holds the handle of the newest, word 1
// of each the handle of the next older one, 0 at the end), where LUFRBK
// frees them:
//
//   0  the block's own handle          5  logical record type (-1 any)
//   1  handle of the next older block  6  set-type pattern (string item,
//   2  1: matching sets are read,         upper case, an identifier)
//      0: they are skipped             7  set-name pattern (the same)
//   3  file-name pattern (string item  8  the substring wildcard and
//      as given, plain text)           9  the single-character wildcard
//   4  file sequence number (-1 any)      in force when it was defined
//
// The patterns are string items of string group 0 (the library's own):
// stored once, they stay for the process's life like the library's other
// texts. A filter matches with the wildcards it was defined under.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// Adds a filter to an input LU. Patterns up to 255 characters; the
// file-number text of the substring wildcard alone is any file, any other
// text is read as a number (an unreadable one gives 0 and CTOI's status, the
// filter still added); record type -1 any type. Filtering out (enable 0)
// FILE-HEADER, ORIGIN or UPDATE sets is refused with "SET TYPE %C1 CANNOT BE
// FILTERED, FILTER ATTEMPT IGNORED" (RD 382) naming the type.
WELLIO_API void RDFILT(const int32_t& lu, std::string_view set_type, std::string_view set_name,
                       std::string_view file_number, std::string_view file_name,
                       const int32_t& record_type, const int32_t& enable, int32_t& status);

// Whether a set is to be read from the LU (by descriptor): true without
// filters and whenever the chain cannot be walked. A file sequence number or
// record type of -1 matches any filter's.
bool RDENAB(const int32_t& lu_descriptor, std::string_view set_type, std::string_view set_name,
            const int32_t& file_number, std::string_view file_name, const int32_t& record_type,
            int32_t& status);
// The same by LU number; true after a failed LU check.
bool LUENAB(const int32_t& lu, std::string_view set_type, std::string_view set_name,
            const int32_t& file_number, std::string_view file_name, const int32_t& record_type,
            int32_t& status);

// True for the set types no filter skips (given in any case).
bool always_read(std::string_view set_type);

}  // namespace wellio
