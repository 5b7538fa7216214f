#pragma once
// The file-header position table of an LU (LU descriptor word 32): one entry
// of 7 words for every file header the LU's reader has met, so that the
// file-skipping routines can come back to it.
//
//   0     file sequence number; 0x80000001 marks an unused entry
//   1     the handle of the file's name (LIS: 10 characters, DLIS: the
//         65-character ID of the FILE-HEADER) among the header names kept
//         here (header_name), 0 for a blank name
//   2     the LU's count of logical files when the header was read
//   3-6   the logical-record address of the header
//
// Logical-record address (4 words):
//   1     disk: the first word of the device record address of the physical
//         record holding the record's first segment; tape: that physical
//         record's number in the file
//   2     disk: the second word of that address; tape: 0x80000001
//   3     the unit's sequence number << 16 | the record number's low 16 bits
//   4     the LU number << 24 | the LU's count of logical files (low 16 bits)

#include <array>
#include <cstdint>
#include <string>

namespace wellio {

inline constexpr int32_t kMissingPosition = static_cast<int32_t>(0x80000001u);

using RecordAddress = std::array<int32_t, 4>;

// The address of a logical record of the LU (words 1 to 4 above).
RecordAddress logical_record_address(int32_t lu_descriptor, int32_t record);

// Enters the file header that `record` holds, with the number and name that
// file_header_facts reads from it. A header met before (same number, same
// place on the same unit and LU, and the record number or the file count it
// had then) sets the LU's file count back to that count and takes its record
// number again, the records behind it following (a reader that reached the
// header on another path, a scan or a jump, numbers the file's records as
// the first reading did, so their addresses hold). Otherwise
// it takes the first unused entry, the table growing by the library's
// default number of entries when full (that number then becomes the table's
// new size). A table that cannot be mapped or extended is a direct report of
// code 4, which does not end the process.
void register_file_header(int32_t lu_descriptor, int32_t record, int32_t& status);

// The text of an entry's name (word 1), without trailing blanks; empty for
// 0 or a name released.
std::string header_name(int32_t name);

// Releases the names of the entries of a table (its pool handle) about to be
// freed; their words 1 become 0.
void release_header_names(int32_t table_handle);

}  // namespace wellio
