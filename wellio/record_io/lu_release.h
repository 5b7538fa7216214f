#pragma once
// The LU routines that reach into the record layers and the store: the
// release of an LU, the flush of everything pending on it, and queries on its
// current logical record.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// Releases an LU: its files leave the store, its records and physical
// records are given back, and its row and descriptor are freed.
WELLIO_API void RETDLU(const int32_t& lu, int32_t& status);
// Flushes pending frames, logical records, segments and physical records.
WELLIO_API void LUFLUS(const int32_t& lu, int32_t& status);
void SLUFLU(const int32_t& lu_descriptor, int32_t& status);

// The current record's type and explicit flag (1 for an EFLR).
WELLIO_API void LUGLRT(const int32_t& lu, int32_t& type, int32_t& explicit_flag, int32_t& status);
// The bytes after the cursor.
WELLIO_API void LUGREM(const int32_t& lu, int32_t& remaining, int32_t& status);
// The record length.
WELLIO_API void LUGSLR(const int32_t& lu, int32_t& length, int32_t& status);
// Moves the cursor (LRCPOS on LIS, LR2POS on DLIS).
WELLIO_API void LUCPOS(const int32_t& lu, const int32_t& position, int32_t& position_out,
                       int32_t& status);

}  // namespace wellio
