/*
 * Each constructor allocates a context block through the store, and its destructor acts only if
 * that succeeded.
 */
#include "wellio/readwrite/scratch_blocks.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/store/context_blocks.h"

namespace wellio {

ScratchBlock::ScratchBlock(int32_t parent, int32_t& status) {
  ALLACX(parent, block_, status);
  // Whatever a failed ALLACX left here, -1 makes the destructor skip DEAACX.
  if (is_failure(status)) block_ = -1;
}

ScratchBlock::~ScratchBlock() {
  if (block_ == -1) return;
  int32_t ignored = 0;
  DEAACX(block_, ignored);
}

CallersCursors::CallersCursors(int32_t context, int32_t& status) : context_(context) {
  ALLACX(context, saved_, status);
  if (is_failure(status)) saved_ = -1;
}

CallersCursors::~CallersCursors() {
  if (saved_ == -1) return;
  // A local status, so restoring cannot overwrite the one the routine reports.
  int32_t ignored = 0;
  MOVCXT(saved_, context_, ignored);
}

}  // namespace wellio
