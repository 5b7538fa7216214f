#include "wellio/frames/frame_release.h"

#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_copying.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Frees the records of a chain from `head` on (each links the next at
// `next_word` and holds its handle at `handle_word`); `head` follows, so a
// failure leaves it on the first record not freed.
bool free_frame_chain(FrameWord head, int32_t next_word, int32_t handle_word,
                      std::string_view routine, std::string_view guard, int32_t& status) {
  int32_t steps = 0;
  while (head != 0) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, routine, guard);
      return false;
    }
    const int32_t record = head;
    const int32_t next = frame_word(record, next_word);
    free_frame_record(frame_word(record, handle_word), status);
    if (is_failure(status)) return false;
    head = next;
  }
  return true;
}

}  // namespace

void SSFDEC(const int32_t& subfield, const int32_t& inside_entry, int32_t& status) {
  status = 0;
  // The bindings give back their registrations of the caller's storage
  // (or of the integer that holds it) and of the count variable.
  int32_t steps = 0;
  for (int32_t r = frame_word(subfield, sf_words::kBindings); r != 0 && ++steps <= kFrameWalkLimit;
       r = frame_word(r, cv_words::kNext)) {
    release_pointer_value(frame_word(r, cv_words::kVariable));
    release_pointer_value(frame_word(r, cv_words::kCountVariable));
    frame_word(r, cv_words::kVariable) = 0;
    frame_word(r, cv_words::kCountVariable) = 0;
  }
  if (!free_frame_chain(frame_word(subfield, sf_words::kBindings), cv_words::kNext,
                        cv_words::kHandle, "SSFDEC", texts::kWildLoop100, status)) {
    return;
  }
  frame_word(subfield, sf_words::kBindingCount) = 0;
  if (inside_entry == 0) free_frame_record(frame_word(subfield, sf_words::kHandle), status);
}

void SFEDEC(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t handle = frame_word(d, fd_words::kMapHandle);
  if (handle == 0) return;
  // Copy runs that name entries of this map are built again before they
  // are used (their walk's guard is reported; the map goes all the same).
  int32_t marked = 0;
  copy_runs_lose_map(d, marked);
  // Every entry of the block, not only the channels counted: a build that
  // failed halfway leaves subfield descriptors in the entry it was filling.
  // Entries never filled are zero and hold none.
  for (int32_t slot = 1; slot <= frame_word(d, fd_words::kMapCapacity); ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    int32_t subfield = entry + fm_words::kFirstSubfield;
    for (int32_t s = 1; s <= frame_word(entry, fm_words::kSubfieldCount) && subfield != 0; ++s) {
      const int32_t next = frame_word(subfield, sf_words::kNext);
      SSFDEC(subfield, s == 1 ? 1 : 0, status);
      if (is_failure(status)) return;
      subfield = next;
    }
  }
  free_frame_record(handle, status);
  if (is_failure(status)) return;
  descriptor_state<fd_words::kMapHandle>(d) = 0;
  descriptor_state<fd_words::kMap>(d) = 0;
  // Pending element-range changes name channel variables that went with
  // the map.
  if (!free_frame_chain(frame_word(d, fd_words::kPendingModifications), mod_words::kNext,
                        mod_words::kHandle, "SFEDEC", texts::kWildLoop200, status)) {
    return;
  }
  // The channel variables went with the map: nothing is bound now, and the
  // transfer lists that named them are built again when variables are.
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kVariablesBound;
  frame_word(d, fd_words::kTransferListA) = -1;
  frame_word(d, fd_words::kTransferListACount) = 0;
  descriptor_state<fd_words::kTransferListB>(d) = 0;
  descriptor_state<fd_words::kTransferListBCount>(d) = 0;
  descriptor_state<fd_words::kLastBoundEntry>(d) = 0;
}

void SFDDEC(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  // No copy record may reach this descriptor once it is gone: its pool
  // index can name another descriptor later.
  int32_t forgotten = 0;
  forget_copy_source(d, forgotten);
  int32_t flushed = 0;
  frame_data_routines().SFMFFT(lu_descriptor, d, flushed);
  if (frame_word(d, fd_words::kMapHandle) != 0) {
    SFEDEC(d, status);
    if (is_failure(status)) return;
  }
  if (!free_frame_chain(frame_word(d, fd_words::kChannelUpdates), cu_words::kNext,
                        cu_words::kHandle, "SFDDEC", texts::kWildLoop10, status)) {
    return;
  }
  if (frame_word(d, fd_words::kEncodedNameHandle) != 0) {
    free_frame_record(frame_word(d, fd_words::kEncodedNameHandle), status);
    if (is_failure(status)) return;
    descriptor_state<fd_words::kEncodedNameHandle>(d) = 0;
    descriptor_state<fd_words::kEncodedName>(d) = 0;
  }
  if (frame_word(d, fd_words::kContext) != 0) {
    int32_t ignored = 0;
    DEAACX(frame_word(d, fd_words::kContext), ignored);
    descriptor_state<fd_words::kContext>(d) = 0;
  }
  if (!free_frame_chain(frame_word(d, fd_words::kCopyRecords), fc_words::kNext, fc_words::kHandle,
                        "SFDDEC", texts::kWildLoop30, status)) {
    return;
  }
  free_frame_record(frame_word(d, fd_words::kHandle), status);
}

void SFMDEC(const int32_t& lu_descriptor, int32_t& status) {
  status = 0;
  int32_t& head = at(lu_descriptor, lu_words::kFrameDescriptors);
  if (head == 0) return;
  int32_t flushed = 0;
  frame_data_routines().FMFLUS(lu_descriptor, flushed);
  int32_t steps = 0;
  while (head != 0) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "SFMDEC", texts::kWildLoop100);
      return;
    }
    const int32_t d = head;
    head = frame_word(d, fd_words::kNext);
    if (head != 0) descriptor_state<fd_words::kPrevious>(head) = 0;
    SFDDEC(lu_descriptor, d, status);
    if (is_failure(status)) return;
  }
  if (!free_frame_chain(FrameWord(&at(lu_descriptor, lu_words::kPendingChannelUpdates)),
                        cu_words::kNext, cu_words::kHandle, "SFMDEC", texts::kWildLoop200,
                        status)) {
    return;
  }
  // Everything is given back; a flush that failed is still the caller's to
  // know.
  if (is_failure(flushed)) status = flushed;
}

void FMDEC(const int32_t& lu, int32_t& status) {
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  SFMDEC(lu_descriptor, status);
}

void FDDEC(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  unlink_frame_descriptor(lu_descriptor, d);
  SFDDEC(lu_descriptor, d, status);
}

void FMDEFF(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t lu = IGTLU(context, status);
  if (is_failure(status)) return;
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  int32_t fid = -1;
  GTIUFN(context, fid, status);
  if (is_failure(status)) return;
  status = 0;
  int32_t steps = 0;
  for (int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors); d != 0;) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMDEFF", texts::kWildLoop100);
      return;
    }
    const int32_t next = frame_word(d, fd_words::kNext);
    if (frame_word(d, fd_words::kFid) == fid) {
      unlink_frame_descriptor(lu_descriptor, d);
      SFDDEC(lu_descriptor, d, status);
      if (is_failure(status)) return;
    }
    d = next;
  }
  steps = 0;
  int32_t previous = 0;
  for (int32_t u = at(lu_descriptor, lu_words::kPendingChannelUpdates); u != 0;) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMDEFF", texts::kWildLoop200);
      return;
    }
    const int32_t next = frame_word(u, cu_words::kNext);
    if (frame_word(u, cu_words::kFid) == fid) {
      if (previous == 0) {
        at(lu_descriptor, lu_words::kPendingChannelUpdates) = next;
      } else {
        frame_word(previous, cu_words::kNext) = next;
      }
      free_frame_record(frame_word(u, cu_words::kHandle), status);
      if (is_failure(status)) return;
    } else {
      previous = u;
    }
    u = next;
  }
}

void FEDECO(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) {
    if (lu_descriptor != 0) {
      status = SIGNLII(GETEDT(), codes::kFrameTypeNotFound, "FEDECO", "II ", lu, ftid);
    }
    return;
  }
  SFEDEC(d, status);
}

}  // namespace wellio
