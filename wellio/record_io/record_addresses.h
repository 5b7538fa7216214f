#pragma once
// Logical-record addresses: where a record of an input LU lies, so that the
// LU can come back to it. An address is four words:
//
//   1  disk: the byte offset of the physical record holding the record's
//      first segment; tape: that physical record's number in its logical
//      file; 0x80000001 when there is no record (the end of the unit)
//   2  disk: where the physical record before it began; tape: 0x80000001
//      (a LIS header the reader made up has no device position: it takes
//      word 1 of the record that showed it missing, and 0x80000001 here)
//   3  the unit's sequence number << 16 | the record number's low 16 bits
//   4  the LU number << 24 | 0x10000 when the record is the one the next
//      read delivers rather than the current one | the LU's count of
//      logical files at the record (low 16 bits)
//
// An address holds while the LU keeps the unit it was taken on.

#include <cstdint>
#include <vector>

#include "wellio/foundation/export.h"
#include "wellio/record_io/file_header_table.h"

namespace wellio {

// The address of the LU's current record, or of the record waiting to be
// delivered (with 0x10000). Neither: 66051 and the placeholder address.
WELLIO_API void GETLRA(const int32_t& lu, int32_t* address, int32_t& status);
// Puts the LU back at an address GETLRA gave on the same LU and unit;
// another unit signals 66323 naming "Logical Record", another LU 66339, and
// so does a record that cannot be found on the unit.
WELLIO_API void FNDLR(const int32_t& lu, const int32_t* address, int32_t& status);
// The body of FNDLR (66323 and 66339 set without a message). The record
// found is the one whose physical record (word 1, and word 2 on a disk),
// number (low 16 bits) and file all are the address's:
//   LIS disk   the device goes straight to the physical record, which holds
//              the start of one record only;
//   DLIS disk  the records are read from the physical record of the file's
//              header (the position table knows it);
//   otherwise  FNDLRS reads forward: from where the LU stands when that lies
//              before the record in its file, on a DLIS tape from the file's
//              start after its mark, and from the start of the unit.
// Reading on from the unit's start makes up LIS headers again as the first
// reading did (without reporting them again), so that the addresses of
// headers made up (which have no device position: word 2 is 0x80000001)
// lead back to them. A record not found that way is 66323.
void SFNDLR(const int32_t& lu_descriptor, const int32_t* address, int32_t& status);
void FNDLRS(const int32_t& lu_descriptor, const int32_t* address, int32_t& status);

// An entry of the LU's file-header position table.
struct HeaderEntry {
  int32_t number = 0;  // the file's sequence number
  int32_t name = 0;    // its name (header_name)
  int32_t files = 0;   // the LU's file count at the header
  RecordAddress address{};
};
// The used entries of the LU's table, in the order the headers were met;
// false when the table cannot be mapped.
bool header_entries(int32_t lu_descriptor, std::vector<HeaderEntry>& entries);

// GETLRA without the LU check.
RecordAddress address_of_lu(int32_t lu_descriptor, int32_t& status);
// A read that positions the LU: no LIS sequence checking for it (LU flag
// 0x100 during the read), and the sequence state of a positioning read.
void positioning_read(int32_t lu_descriptor, int32_t& status);
// Goes back to a return point: SFNDLR when it has a device position, else
// FNDLRS; the status of getting there.
void return_to(int32_t lu_descriptor, const RecordAddress& address, int32_t& status);

}  // namespace wellio
