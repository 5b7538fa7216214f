#pragma once
// A LIS file has no FILE-HEADER or ORIGIN record of its own: its header
// and the unit's reel and tape headers give it DLIS-style FILE-HEADER and
// ORIGIN objects, and its constant table (CONS) completes the ORIGIN
// object once the file's tables are read.
//
// FILE-HEADER: SEQUENCE-NUMBER the LU's file count as text (10 characters),
// ID the file name without trailing blanks (65 characters). ORIGIN
// (the store's ORIGIN template): FILE-ID the file name, FILE-SET-NAME and
// PRODUCT the TNAM and ODAT of the unit's first tape header, FILE-SET-NUMBER
// 0, FILE-NUMBER and the object's identifier characters 8-10 of the file
// name (a 10-character LIS name is a 6-character service name, a point and
// a 3-digit number: "MAIN  .012" gives 12 and "012"; a name without a
// number there, such as "LISHDR", gives 0 and "0"), FILE-TYPE the sub-level
// name, VERSION the version, PROGRAMS characters 1-6 of the name,
// CREATION-TIME from the date ("YY/MM/DD", years 00-69 meaning 2000-2069;
// the zone the library's default; a date whose fields read as no numbers
// leaves it absent), else from the tape header's date, NAME-SPACE-NAME
// "LIS", NAME-SPACE-VERSION 0, DESCENT-NUMBER absent. The FILE-HEADER and
// ORIGIN objects of a file share an origin number.

#include <cstdint>
#include <string_view>

namespace wellio {

// Builds the FILE-HEADER and ORIGIN objects of a file. With the name
// "LISHDR": of the LU's pseudo file, the first time its own headers (its
// reel and tape header objects then take its origin), later one more
// FILE-HEADER and ORIGIN object for each file header. With another name: a
// new logical file of the LU (unless the context's file is one not yet
// headed), on which the context then stands. The status is the most
// severe failure of the store's steps (the original design answered 0
// whatever failed).
void R7HDRS(const int32_t& context, const int32_t& lu_descriptor, std::string_view name,
            std::string_view sub_level, std::string_view version, std::string_view date,
            int32_t& status);
// R7HDRS, telling whether the context stands on the file whose headers were
// built (false when the new file could not be made).
void build_file_headers(int32_t context, int32_t lu_descriptor, std::string_view name,
                        std::string_view sub_level, std::string_view version, std::string_view date,
                        bool& on_file, int32_t& status);

// Completes the ORIGIN object of the context's file from the file's CONS
// sets: SON gives ORDER-NUMBER, RUN RUN-NUMBER, UWID WELL-ID (else APIN),
// WN WELL-NAME, FN FIELD-NAME, LCC PRODUCER-CODE, CN COMPANY, each element 1
// of VALU copied as text; a constant the table lacks, or whose value is
// absent, leaves its attribute absent. A file without a CONS set (or without
// an ORIGIN object) gives 0; otherwise the status of the last copy, a
// constant or set not found counting as 0.
void R7CONS(const int32_t& context, int32_t& status);

}  // namespace wellio
