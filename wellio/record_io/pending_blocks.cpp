/*
 * Frees the chain of pool blocks hanging from an LU, one handle at a time and with a bound on the
 * steps.
 */
#include "wellio/record_io/pending_blocks.h"

#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

void LUFRBK(const int32_t& lu, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0 || has(ld, lu_words::kFlags, lu_flags::kEndOfUnitHandled)) return;
  int32_t* pool = library_pool();
  int32_t& head = at(ld, lu_record_words::kPendingBlocks);
  for (int32_t steps = 0; head != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LUFRBK", report_texts::kWildLoop100, status);
      return;
    }
    const int32_t block = head;
    int32_t size = 0;
    int32_t lookup = 0;
    const int32_t index = MMGMMP(pool, block, 0, size, lookup);
    // The next handle is read before the block goes. A block that no longer resolves, or has no
    // word 1, ends the chain.
    head = index != 0 && size > 1 ? pool[index + 1] : 0;
    MMDEOH(pool, block, lookup);
  }
  status = 0;
}

}  // namespace wellio
