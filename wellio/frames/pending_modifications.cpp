/*
 * Puts due range changes into force: each pass takes the change at the head of the descriptor's
 * list, copies its first element and count into its channel record, unlinks and frees it, then has
 * SCVADJ recompute that record. The head is read again on every pass, since the change just
 * handled is no longer linked.
 */
#include "wellio/frames/pending_modifications.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"

namespace wellio {

void FMACVM(const int32_t& descriptor, int32_t& status) {
  namespace codes = frame_codes;
  namespace texts = frame_texts;
  status = 0;
  const int32_t last = frame_word(descriptor, fd_words::kLastFrameNumber);
  int32_t steps = 0;
  // The walk stops at the first change for a later frame, so a due change linked behind it waits;
  // the list must run in ascending frame order.
  for (int32_t change = frame_word(descriptor, fd_words::kPendingModifications);
       change != 0 && frame_word(change, mod_words::kFrameNumber) <= last;
       change = frame_word(descriptor, fd_words::kPendingModifications)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMACVM", texts::kWildLoop100);
      return;
    }
    const int32_t record = frame_word(change, mod_words::kRecord);
    frame_word(record, cv_words::kFirstElement) = frame_word(change, mod_words::kFirstElement);
    frame_word(record, cv_words::kRequested) = frame_word(change, mod_words::kCount);
    // Unlinked before the record is recomputed, so that a failure leaves no
    // modification behind that was half applied.
    descriptor_state<fd_words::kPendingModifications>(descriptor) =
        frame_word(change, mod_words::kNext);
    // By value: MMDEOH writes over the block it frees.
    const int32_t handle = frame_word(change, mod_words::kHandle);
    int32_t freed = 0;
    free_frame_record(handle, freed);
    SCVADJ(record, status);
    // The failed change is already freed and is not retried; those behind it stay linked.
    if (is_failure(status)) return;
  }
}

}  // namespace wellio
