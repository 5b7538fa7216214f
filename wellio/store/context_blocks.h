#pragma once
// Context blocks: the numbered cursors through which every caller reaches
// the store. A block is allocated (ALLACX), positioned by the walks,
// searches and creators, copied to save and restore a position, and freed.
// Blocks 0 and 1 are reserved: never handed out nor freed, and copied
// without the in-use check. Blocks are handed out lowest after the last one
// first; the table grows by half its blocks when it is full.
//
// Every number is checked against the table: a number outside it is
// "INVALID CONTEXT" (signalled), as is a free block where a block in use is
// needed.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// A new block: cursors -1 for parent -1, else a copy of the parent's
// cursors. A table the pool cannot grow is reported ("CANNOT EXTEND CONTEXT
// BLOCK") and gives no block (-1).
WELLIO_API void ALLACX(const int32_t& parent, int32_t& context, int32_t& status);
// Frees a block; reserved, free and unknown numbers are ignored. Status 0.
WELLIO_API void DEAACX(const int32_t& context, int32_t& status);
// Copies the six cursors of one block into another. The source is checked
// to be in use (for a reserved source, the destination).
WELLIO_API void CPYCXT(const int32_t& source, const int32_t& destination, int32_t& status);
// CPYCXT, then frees the source (unless it is reserved); reports under
// CPYCXT.
void MOVCXT(const int32_t& source, const int32_t& destination, int32_t& status);
// The six cursors out of a block, or into it.
void GETCXT(const int32_t& context, int32_t* cursors, int32_t& status);
void PUTCXT(const int32_t* cursors, const int32_t& context, int32_t& status);

// A block of a routine's own, allocated as ALLACX does from a parent (-1:
// none) and freed on every way out of the routine. block() is -1 when the
// store had none to give (the status says why).
class OwnBlock {
 public:
  OwnBlock(int32_t parent, int32_t& status);
  ~OwnBlock();
  OwnBlock(const OwnBlock&) = delete;
  OwnBlock& operator=(const OwnBlock&) = delete;

  int32_t block() const { return block_; }
  bool made() const { return block_ != -1; }

 private:
  int32_t block_ = -1;
};

}  // namespace wellio
