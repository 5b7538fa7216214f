#pragma once
// LIS information records (types 34 and 42): tables of component blocks
// that become one set each in the store, and sets written back as such a
// record.
//
// A component block is a 12-byte header and a value: type (73 the table
// type, the first component; 0 the start of a row, its value naming the
// row; 69 a value of the row), LIS representation code, size (value bytes),
// category (0 when written), a 4-character mnemonic (the column, "TYPE" and
// "MNEM" for the table type and the row name) and 4 characters of units.
//
// A table read becomes a set of the current file: its type the table type
// (first 4 characters of the TYPE value), "34SP" for a table whose first
// component starts a row (no table type, no row names: every row gets a
// generated name), "UNKN" for one whose first component is neither; named
// by the record's place in the file (counted from the file header, 1); of
// the record's type, with set flag 1 when it is a type-42 record or
// encrypted. Each column is a template attribute (code 65, count 1, no
// units) made when first met, so a column first met in a later row reaches
// the rows before it absent; each row an object (the file's defining
// origin, copy 0, the row's name: the MNEM value, as text of at most 32
// characters when it is not code 65, or a generated name). A value keeps
// its component's code (unless 65) and units; MNEM is stored as a column
// too.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// The LU's current record (type 34 or 42) into a new set of the LU's
// current file, on which the context is left. A DLIS LU is refused (MS
// 418). A table of type "#SCR" is reported ("#SCR INFORMATION TABLE
// ENCOUNTERED LU %I1", RD 383, level hidden) and skipped as filtered out
// unless a handler answers 3, which lets it be read; any other answer ends
// the reading with it. A table the read filters skip gives RD 384 and
// nothing else. A damaged component header is reported ("ERROR IN
// COMPONENT BLOCK ...", R7 344, and "ERROR IN RECORD ...", R7 346) and the
// reading goes on at the next plausible header ("SKIPPING %I1 BYTES ...",
// R7 338). A record that ends before any row is "INFORMATION RECORD
// MISSING DATUM BLOCK FOR TEMPLATE LU %I1" (R7 341) with the failure (END
// OF RECORD for a record of only its table type); one that fails after a
// row is "ERROR WHILE PROCESSING LRT %I1, TEMPLATE HAS BEEN BUILT" (R7 348);
// both after "UNABLE TO PROCESS RECORD ..." (R7 342). What was made stays.
void R734(const int32_t& context, const int32_t& lu, int32_t& status);

// The next component header at the record's cursor: type, code, size and
// category in `header`, the mnemonic and units; the component number goes
// up by one. The end of the record is "END OF RECORD LU %I1 LRN %I2".
void R734CB(const int32_t& lu_descriptor, const int32_t& record, int32_t& component,
            int32_t* header, FixedText mnemonic, FixedText units, int32_t& status);

// The value cell into element 1 of the attribute of the label of the
// current object, by the cell's class; a class the setters have not is the
// direct report "BAD INTERNAL REPCODE %I1, CANNOT SET VALUE" (status 3).
void R734SV(const int32_t& context, std::string_view label, int32_t& status);

// The set at the context as one record to the LIS output LU: type 42 when
// the set carries flag 2 or 4, else 34. A "34SP" set gives one row
// component per enabled object holding its first present attribute; any
// other a TYPE component (the set type's first 4 characters), then per
// enabled object a MNEM component (its identifier; size 4 up to 4
// characters, else the length rounded up to even) and a value component
// per enabled, present attribute in template order (its code mapped to
// LIS, its label's and units' first 4 characters, element 1; a text's size
// rounded up to a multiple of 4). A size that rounding would take past 255
// is written exact: the size is one byte (the original design wrapped it).
// The set is marked as written to the LU. A failure is reported ("UNABLE TO
// PROCESS RECORD; LRT %I2 LU %I1", W7 351), the record written out all the
// same and then the set marked; the failure stays the status. A DLIS LU is
// refused (MS 418).
void W734(const int32_t& context, const int32_t& lu, int32_t& status);

}  // namespace wellio
