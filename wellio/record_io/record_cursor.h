#pragma once
// The cursor of a logical record: a position in the record and the byte
// offset of that position in the buffer of the extent that holds it. DLIS
// positions count from 1; LIS positions count from 0 inside the record and
// from 1 in the arguments of LRCPOS and LRCMOV. A move past the cursor's
// extent reads (input) or creates (output) the next extent; only buffered
// records (LU flag 0x40) keep the extents before the cursor.

#include <cstdint>

namespace wellio {

// DLIS: sets the cursor to `position`; 0 only reports it, a negative
// position goes to the start of the next extent.
void LR2POS(const int32_t& lu_descriptor, const int32_t& record, const int32_t& position,
            int32_t& position_out, int32_t& status);
// DLIS: moves the cursor by a signed count.
void LR2MOV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& position_out, int32_t& status);
// LIS: the same, positions counted from 1.
void LRCPOS(const int32_t& lu_descriptor, const int32_t& record, const int32_t& position,
            int32_t& position_out, int32_t& status);
void LRCMOV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& position_out, int32_t& status);
// The record length; 65714 while an input record is not complete.
int32_t LRGSLR(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);
// The bytes after the cursor; 65698 while an input record is not complete.
int32_t LRGREM(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);

// Moves a record's cursor to its next extent (NLRLX on DLIS, LRNLX on LIS).
void next_extent(int32_t lu_descriptor, int32_t record, bool lis, int32_t& status);

}  // namespace wellio
