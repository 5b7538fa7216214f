#pragma once
// A DLIS frame's block of values that runs from the extent the record's
// cursor stands in into the next one. On a buffered unit the record holds
// both extents already (its read attached them), so the block's two pieces
// lie where the record keeps them: they are copied from there, without the
// positioning and the gets the record's way takes (about 700 instructions a
// frame that lies across two visible records).

#include <cstdint>

namespace wellio {

// The values of `binding` (a contiguous block of raw bytes, or of 2- or
// 4-byte values reversed) at record position `position` moved into its
// storage, and the record's cursor and the next extent's position left as
// LR2POS to `position` and the gets of the block (LRGPBL, or
// get_reversed_elements) leave them with status 0. Taken only on a DLIS
// input unit when the block starts at or after the cursor in the cursor's
// extent, that extent goes on (successor) into the next one already linked
// to it, and the next one holds the block's rest; storage known to hold
// the block. False, nothing changed, otherwise.
bool move_block_across_extents(int32_t lu_descriptor, int32_t record, int32_t binding,
                               int32_t position);

}  // namespace wellio
