#pragma once
// The logical-record layer: one descriptor per logical record in memory
// (record_descriptors.h), a chain of extents (DLIS segments or LIS extents)
// and a cursor. Output records are created, filled through the record
// cursor (record_bytes.h) and written; input records are read whole in
// buffered mode (LU flag 0x40), extent by extent otherwise.
//
// Read path:  LR2REA -> LX2REA -> PRREAD -> DCREAD (LIS: LRREAD, LXREAD)
// Write path: LR2WRT -> LX2WRT -> PRWRIT -> PRFLUS -> DCWRIT
//             (LIS: LRWRIT -> LRFLUS -> LXWRIT, in logical-record order)

#include <cstdint>

namespace wellio {

// A new DLIS output record with its first segment; `record` is 0 on failure.
void LR2CRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& explicit_flag,
            const int32_t& encrypted, int32_t& record, int32_t& status);
// A new LIS output record with its first extent.
void LRCREA(const int32_t& lu_descriptor, const int32_t& type, int32_t& record, int32_t& status);
// The next DLIS input record, appended to the LU's record list. A record
// with an unusable segment is discarded (record 0; 66083, or 66099 for
// encrypted data) and the list is released.
void LR2REA(const int32_t& lu_descriptor, int32_t& record, int32_t& status);
// The next LIS input record; records with unusable extents come flagged.
void LRREAD(const int32_t& lu_descriptor, int32_t& record, int32_t& status);
// Writes a finished DLIS record and releases it.
void LR2WRT(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);
// Queues a finished LIS record by its number and, on an output LU, flushes.
void LRWRIT(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);
// Writes (LIS output, in record-number order; all of them when forced) or
// releases (input) the records of the LU's list.
void LRFLUS(const int32_t& lu_descriptor, const int32_t& force, int32_t& status);
// Releases a record and its extents.
void LRDECO(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);
// Releases every record of the LU's record list and empties it.
void release_record_list(int32_t lu_descriptor);
// Takes an unwritable DLIS output record out of its visible records and
// releases it.
void LRDECW(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);

// Cuts a LIS output record back to its first `length` bytes (at most what
// it holds): the extents wholly past the cut are released, the one that
// holds the cut ends there, and the cursor stands at the new end. False,
// and nothing changed, when the cut lies in bytes already written out (an
// LU without buffered mode writes a record's earlier extents as it grows)
// or `length` is negative or past the record's length.
bool shorten_lis_output_record(int32_t lu_descriptor, int32_t record, int32_t length);

}  // namespace wellio
