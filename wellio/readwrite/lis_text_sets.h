#pragma once
// LIS text records (the record types whose class carries 0x2000: operator
// command and response, system output, comments, type 87 and the others)
// carried through the store in "TR" sets. One set holds a run of text
// records of one encryption state in a row in a logical file: named by the
// place of the run's first record in the file (6 characters), of that
// record's type, set flag 1 when the records are encrypted, with the one
// attribute TR (LIS code 65, count 1, no units). Each record is one object
// (the file's defining origin, copy 0, the record type as its identifier)
// whose TR holds the whole body as one text (a long text above 255
// characters); an empty body stores nothing.

#include <cstdint>

namespace wellio {

// The LU's current text record into the store at the context's file: a new
// object of the file's last set when that is a "TR" set of the same
// encryption state, else of a new "TR" set. A record the read filters skip
// gives RD 384 (under R7STRA) and nothing else; a failure of the store or
// of the record is followed by "UNABLE TO PROCESS RECORD LU %I1 LRN %I2 PRN
// %I3 LR TYPE %I4" (R7 342) and is the status.
void R7STR(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

// The "TR" set at the context, one record per object, to the LIS output LU:
// the record type read from the identifier's first 6 characters, encrypted
// when the set carries flag 2 or 4, the body each element of TR in turn,
// each padded with a blank to an even length of at least 2. The set is
// marked as written to the LU when the last record was. A DLIS LU is
// refused (MS 418 under W7STRA); an identifier that names no text-record
// type (the original design wrote whatever record type it read) or a
// record that cannot be made is "UNABLE TO PROCESS RECORD; LRT %I2 LU %I1"
// (W7 351), the status, after which the pending record is written out.
void W7STR(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

}  // namespace wellio
