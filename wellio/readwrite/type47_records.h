#pragma once
// LIS type-47 records carried through the store without being decoded. A
// record's body is a 4-character identifier, a form byte, the size of each
// T block (LIS code 79), the size of the M block (one byte), the M block,
// then T blocks to the end of the record. R747 reads one into a "47DU" set
// of its own (named by the record's place in the file, 12 characters): one
// object (the file's defining origin, copy 0, the identifier) whose FORM,
// TSIZ and MSIZ hold the sizes and whose OHM and OHT hold the pool handles
// of the M block and of each T block. W747 writes such a set back, one
// record per object.
//
// The blocks belong to the reader: it keeps each block's handle, length
// and file, and the store frees them when it clears the file
// (free_type47_blocks, installed with the reader's services). OHT and OHM
// are ordinary attributes that callers can change, so W747 writes only
// blocks the reader made and only when they hold the bytes the sizes ask
// for; any other handle is refused (the original design wrote whatever
// pool block a handle named).

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wellio {

// A new empty "47DU" set in the context's file with the template FORM (66),
// TSIZ (79), OHT (73), MSIZ (66), OHM (73), each with blank units and count
// 1, of the record type of the LU's current record; the context stands on
// it.
void CRT47S(const int32_t& context, std::string_view set_name, int32_t& status);

// The LU's current type-47 record into a new "47DU" set of the LU's current
// file (the context then stands on its object). A DLIS LU is refused (MS
// 418); a record the read filters skip gives RD 384 and nothing else. A
// TSIZ below 1, or a last T block or an M block cut short by the end of the
// record, is "ERROR WHILE PROCESSING LRT %I1, TEMPLATE HAS BEEN BUILT" (R7
// 348); any failure is followed by "UNABLE TO PROCESS RECORD LU %I1 LRN %I2
// PRN %I3 LR TYPE %I4" (R7 342) and is the status. What was stored before a
// failure stays, its blocks with it.
void R747(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

// The "47DU" set at the context, one type-47 record per object, to the LIS
// output LU. An object whose sizes the record cannot hold, or whose OHM or
// OHT name a block the reader did not make or one shorter than its size,
// fails the record: it is dropped and "UNABLE TO PROCESS RECORD; LRT %I2 LU
// %I1" (W7 351) is the status. The set is not marked as written.
void W747(const int32_t& context, const int32_t& lu_descriptor, int32_t& status);

// Frees the blocks read into the logical file of the FID.
void free_type47_blocks(const int32_t& fid);
// The blocks the reader holds.
std::size_t type47_blocks_held();

}  // namespace wellio
