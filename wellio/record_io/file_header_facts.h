#pragma once
// What a file header says of its file: the number and the name that file
// skipping and the file-header search report and match.
//
// LIS: the file header body (56 characters) starts at byte 6 of its physical
// record; its first 10 characters are the file name.
//
// DLIS: our writers lay the FILE-HEADER out in one fixed form, the record
// first in its visible record, so its SEQUENCE-NUMBER text (10 characters)
// stands at byte 51 of the visible record and its ID (65 characters) at byte
// 63. Files of other writers need not hold that form (a set name, a longer
// object name, other codes or another template order move the values); for
// them the values are taken from the record's components by attribute label.

#include <cstdint>
#include <string>

namespace wellio {

struct FileHeaderFacts {
  int32_t number = 0;
  std::string name;  // without leading blanks
};

// True when a logical record of the LU is a file header: it carries the
// header mark (DLIS: an explicitly formatted record) and has type 0 (DLIS)
// or 128 (LIS).
bool is_file_header_record(int32_t lu_descriptor, int32_t record);
// The same for a record still waiting in the delivery queue: a LIS record
// gets its header mark only when the reader takes it, so its type decides.
bool is_waiting_file_header(int32_t lu_descriptor, int32_t record);

// The number and name of a file header record of the LU. DLIS: from the
// fixed places when the record holds our writers' form, else from its
// components; a value that cannot be read is 0 or blank. LIS: the LU's file
// count and the file name (the body's first 10 characters without leading
// blanks).
FileHeaderFacts file_header_facts(int32_t lu_descriptor, int32_t record);

// The number and name of the file header current on an LU, a LIS one
// announced as 661041 (name, body, LU, record number, under "SKPFIL") when
// `announce`. Nothing current: 0 and blank.
FileHeaderFacts current_header_facts(int32_t lu_descriptor, bool announce);

}  // namespace wellio
