#pragma once
// The LIS extent layer. A LIS logical record occupies one or more physical
// records; the first carries the two-byte logical-record header (type, then
// an attribute byte, 0 on writing) at bytes 4-5, continuations carry data
// only, and the physical records' continuation bits chain them. An extent
// here is one physical record's share of one logical record.

#include <cstdint>

namespace wellio {

// An extent in a new output physical record.
void LXCREA(const int32_t& lu_descriptor, const int32_t& type, int32_t& extent, int32_t& status);
// Stamps and writes an extent's physical record; the extent is given back.
void LXWRIT(const int32_t& lu_descriptor, const int32_t& extent, int32_t& status);
// The next physical record as an extent, appended to the LU's extent list.
void LXREAD(const int32_t& lu_descriptor, int32_t& extent, int32_t& status);
// Moves the record's cursor to its next extent, reading or creating it.
void LRNLX(const int32_t& lu_descriptor, const int32_t& record, int32_t& status);

}  // namespace wellio
