#include "wellio/frames/frame_writing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_creation.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_put_plans.h"
#include "wellio/frames/frame_putting.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/single_segment_writes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Where a put failed: the channel's slot and the subfield's number.
struct FailedChannel {
  int32_t slot = 1;
  int32_t subfield = 1;
};

FailedChannel channel_of_binding(int32_t binding) {
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  return {frame_word(frame_word(subfield, sf_words::kEntry), fm_words::kSlot),
          frame_word(subfield, sf_words::kNumber)};
}

// "ERROR PROCESSING CHANNEL ..." under the routine's name (its own code
// dropped), then the frame dropped by a flush of its frame type, which
// finds it open. The caller's status keeps the failure.
void drop_failed_frame(int32_t ld, int32_t d, std::string_view routine,
                       const FailedChannel* channel) {
  if (channel != nullptr) {
    SIGNLIIII(GETEDT(), codes::kErrorInChannel, routine, "IIII", frame_lu_number(ld),
              frame_word(d, fd_words::kFtid), channel->slot, channel->subfield);
  }
  int32_t ignored = 0;
  SFMFFT(ld, d, ignored);
}

// Where a binding's values start, as the record's cursor position counts
// (LIS positions count from 1, the cursor from 0).
int32_t binding_position(int32_t binding, bool lis, int32_t frame_start) {
  if (!lis) return frame_word(binding, cv_words::kFirstPosition);
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  return frame_start + frame_word(subfield, sf_words::kPosition) +
         frame_word(binding, cv_words::kChannelOffset) - 1;
}

// Moves the record's cursor to the binding's first value when it stands
// elsewhere.
void place_cursor(int32_t ld, int32_t record, int32_t position, bool lis, int32_t& status) {
  if (position == at(record, lr_words::kCursorPosition)) return;
  int32_t at_position = 0;
  if (lis) {
    LRCPOS(ld, record, position + 1, at_position, status);
  } else {
    LR2POS(ld, record, position, at_position, status);
  }
}

// Bindings put straight into the record one after another: the room for
// all of them is taken at once, as their puts one by one would take it.
struct DirectRun {
  static constexpr int32_t kMost = kMostPutsInRun;
  std::array<DirectPut, kMost> puts;
  std::array<int32_t, kMost> bindings;
  int32_t count = 0;
  int64_t start = 0;
  int64_t bytes = 0;

  bool continued_by(int64_t position, const DirectPut& put) const {
    return count > 0 && count < kMost && position == start + bytes &&
           bytes + put.bytes <= INT32_MAX;
  }
  void add(int32_t binding, const DirectPut& put) {
    puts[count] = put;
    bindings[count] = binding;
    ++count;
    bytes += put.bytes;
  }
  void begin(int64_t position, int32_t binding, const DirectPut& put) {
    count = 0;
    bytes = 0;
    start = position;
    add(binding, put);
  }
};

// Puts one binding at its position (`placed`: the cursor was put there
// already): straight in, else by its flags' rule.
void put_one_binding(int32_t ld, int32_t d, int32_t record, bool lis, int32_t frame_start,
                     int32_t binding, bool placed, int32_t& status) {
  status = 0;
  if (!placed) place_cursor(ld, record, binding_position(binding, lis, frame_start), lis, status);
  if (!is_failure(status) && !put_binding_directly(ld, record, binding, lis)) {
    put_channel_variable(ld, record, d, binding, lis, status);
  }
}

// The puts of list A into one open frame. `lis` selects the LIS positions
// (frame in record) and rules. `plan` is the frame type's plan
// (frame_put_plans.h) while nothing that may run a handler has happened in
// the frame (a put that did not go straight in, a positioning that
// signalled, a run the extent could not hold) and no pointer value changed
// since it held (`changes`); empty after.
struct FramePuts {
  int32_t ld = 0;
  int32_t d = 0;
  int32_t record = 0;
  bool lis = false;
  int32_t frame_start = 0;
  std::span<const PlannedPut> plan;
  uint64_t changes = 0;
  DirectRun run;
  int32_t failed_binding = 0;

  // Puts the run, the cursor at its start (where the first binding's
  // positioning left it); when the extent has no room for all of it,
  // binding by binding, which ends the plan's use. False after a failure,
  // with the binding.
  bool put_run(int32_t& status) {
    const int32_t count = run.count;
    run.count = 0;
    if (count == 0) return true;
    if (run.bytes > 0) {
      if (uint8_t* to = room_at_cursor(ld, record, static_cast<int32_t>(run.bytes))) {
        for (int32_t k = 0; k < count; ++k) {
          fill_direct_put(run.puts[k], to);
          to += run.puts[k].bytes;
        }
        return true;
      }
    }
    plan = {};
    for (int32_t k = 0; k < count; ++k) {
      int32_t st = 0;
      put_one_binding(ld, d, record, lis, frame_start, run.bindings[k], k == 0, st);
      if (is_failure(st)) {
        status = st;
        failed_binding = run.bindings[k];
        return false;
      }
    }
    return true;
  }

  // Puts list A from its k-th binding (`binding`), after the bindings
  // gathered in `run` (the cursor at its start): each binding as its plan
  // has it (the frame type's, else its own, made again when its words
  // changed). False after a failure, with the binding.
  bool put_from(int32_t k, int32_t binding, int32_t& status) {
    for (; binding != 0 && k < frame_word(d, fd_words::kTransferListACount); ++k) {
      const bool from_plan = static_cast<std::size_t>(k) < plan.size();
      const PlannedPut& planned = from_plan ? plan[k] : planned_put(binding, lis);
      const int32_t next = planned.next;
      if (!planned.has_values) {
        binding = next;
        continue;
      }
      const int32_t position = lis ? frame_start + planned.position : planned.position;
      DirectPut put{};
      bool direct = planned_direct_put(planned, put);
      if (direct && run.continued_by(position, put)) {
        run.add(binding, put);
        binding = next;
        continue;
      }
      if (run.count > 0) {
        if (!put_run(status)) return false;
        // The run's puts may have taken new extents: the storage is looked
        // at again, unless the plan still holds.
        if (!from_plan || plan.empty() || pointer_value_change_count != changes) {
          plan = {};
          direct = plan_direct_put(binding, lis, put);
        }
      }
      int32_t st = 0;
      place_cursor(ld, record, position, lis, st);
      if (st != 0) plan = {};
      if (!is_failure(st)) {
        if (direct) {
          if (put.bytes > 0) run.begin(at(record, lr_words::kCursorPosition), binding, put);
        } else {
          plan = {};
          put_channel_variable(ld, record, d, binding, lis, st);
        }
      }
      if (is_failure(st)) {
        status = st;
        failed_binding = binding;
        return false;
      }
      binding = next;
    }
    return put_run(status);
  }

  // Puts the plan's runs, each with one positioning, one look at the values
  // that must fit their code and one room taken, then the rest of list A as
  // put_from puts it. Where the plan's way parts from the binding-by-binding
  // one (values that do not fit, the cursor placed elsewhere or with a
  // signal, no room in the extent, a pointer value changed), put_from goes
  // on from there as it would have.
  bool put_planned(const FramePutPlan& planned, int32_t& status) {
    const std::span<const PlannedPut> puts = planned.puts();
    for (const PlannedRun& r : planned.runs()) {
      if (r.check_lis68) {
        DirectPut put{};
        for (int32_t e = r.first; e < r.end; ++e) {
          if (puts[e].has_values && !planned_direct_put(puts[e], put)) {
            return put_from(r.first, planned.binding_at(r.first), status);
          }
        }
      }
      const int32_t position = lis ? frame_start + r.position : r.position;
      // The first binding's put as it stands before the positioning, which
      // may signal.
      const int32_t first = planned.binding_at(r.first);
      const DirectPut first_put = puts[r.first].put;
      const int32_t second = puts[r.first].next;
      int32_t st = 0;
      place_cursor(ld, record, position, lis, st);
      if (is_failure(st)) {
        status = st;
        failed_binding = first;
        return false;
      }
      if (st != 0 || at(record, lr_words::kCursorPosition) != position) {
        if (st != 0) plan = {};
        run.begin(at(record, lr_words::kCursorPosition), first, first_put);
        return put_from(r.first + 1, second, status);
      }
      uint8_t* to = room_at_cursor(ld, record, r.bytes);
      if (to == nullptr) {
        // Taken before the puts, which may run a handler that makes plans.
        const int32_t after = planned.binding_at(r.end);
        for (int32_t e = r.first; e < r.end; ++e) {
          if (puts[e].has_values) run.add(planned.binding_at(e), puts[e].put);
        }
        if (!put_run(status)) return false;
        return put_from(r.end, after, status);
      }
      planned.fill_run(r, to);
      if (pointer_value_change_count != changes) {
        plan = {};
        return put_from(r.end, planned.binding_at(r.end), status);
      }
    }
    const int32_t rest = planned.binding_at(planned.runs_end());
    return rest == 0 || put_from(planned.runs_end(), rest, status);
  }
};

// Puts the values of list A into the open frame: by the frame type's plan,
// except on a DLIS frame type with variable-size items, whose bindings'
// positions move from frame to frame (each binding planned by itself).
// False after a failure, with the channel that failed.
bool put_fixed_bindings(int32_t ld, int32_t d, int32_t record, bool lis, int32_t& status,
                        FailedChannel& failed) {
  FramePuts puts;
  puts.ld = ld;
  puts.d = d;
  puts.record = record;
  puts.lis = lis;
  puts.frame_start =
      lis ? frame_word(d, fd_words::kFrameSize) * (frame_word(d, fd_words::kFrameInRecord) - 1) : 0;
  bool done = false;
  if (lis || !descriptor_flagged(d, fd_flags::kVariableSize)) {
    const FramePutPlan& plan = frame_put_plan(d, lis);
    puts.plan = plan.puts();
    puts.changes = pointer_value_change_count;
    done = puts.put_planned(plan, status);
  } else {
    done = puts.put_from(0, frame_word(d, fd_words::kTransferListA), status);
  }
  if (!done) failed = channel_of_binding(puts.failed_binding);
  return done;
}

// What FMWRIT and SFMLWR do in the open frame: the copy runs of a copy
// destination, then the values of the bound variables (DLIS: list B
// first). False after a failure: the frame is dropped, except when the
// transfer lists could not be built (the frame stays open).
bool fill_open_frame(int32_t ld, int32_t d, int32_t record, bool lis, std::string_view routine,
                     int32_t& status) {
  if (descriptor_flagged(d, fd_flags::kCopyDestination)) {
    const FrameDataRoutines& routines = frame_data_routines();
    (lis ? routines.SFMLCP : routines.SFMCPY)(ld, d, status);
    if (is_failure(status)) {
      drop_failed_frame(ld, d, routine, nullptr);
      return false;
    }
  }
  status = 0;
  if (descriptor_flagged(d, fd_flags::kNoTransfer)) return true;
  if (frame_word(d, fd_words::kTransferListA) < 0) {
    SFMCVL(d, status);
    if (is_failure(status)) return false;
  }
  FailedChannel failed;
  int32_t st = 0;
  if (!lis && descriptor_flagged(d, fd_flags::kVariableSize)) {
    SFMWRV(ld, d, record, st);
    if (is_failure(st)) {
      // Any slot of the frame type will do: the loading cursor's.
      failed = {frame_word(d, fd_words::kLoadingSlot), frame_word(d, fd_words::kLoadingSubfield)};
    }
  }
  if (is_failure(st) || !put_fixed_bindings(ld, d, record, lis, st, failed)) {
    status = st;
    drop_failed_frame(ld, d, routine, &failed);
    return false;
  }
  return true;
}

}  // namespace

void FMWRIT(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  status = 0;
  if (!is_output_lu(ld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMWRIT", "I ", lu);
    return;
  }
  int32_t d = 0;
  FMFDP(ld, ftid, d, status);
  if (d == 0) return;
  if (is_lis_lu(ld)) {
    SFMLWR(ld, d, status);
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFECRE(ld, d, status);
    if (is_failure(status)) return;
  }
  bool values_put = false;
  if (!descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    create_dlis_frame_with_values(ld, d, values_put, status);
    if (is_failure(status)) return;
  }
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  if (!values_put && !fill_open_frame(ld, d, record, false, "FMWRIT", status)) return;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kCurrentFrame;
  descriptor_state<fd_words::kCurrentRecord>(d) = 0;
  descriptor_state<fd_words::kFrameCount>(d) += 1;
  // A frame record of one segment in the visible record being filled is
  // written in place; LR2WRT takes the rest.
  if (write_single_segment_record(ld, record)) {
    status = 0;
  } else {
    LR2WRT(ld, record, status);
  }
  if (!descriptor_flagged(d, fd_flags::kNoUpdateApplied)) {
    const int32_t applied = SIGNLIII(GETEDT(), codes::kUpdatesApplied, "FMWRIT", "III ", lu, ftid,
                                     frame_word(d, fd_words::kLastFrameNumber));
    if (severity_of(applied) >= severity_of(status)) status = applied;
  }
}

void SFMLWR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  if (!is_lis_lu(ld)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, "SFMLWR", "CC ", "SFMLWR",
                     texts::kLis);
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFELCR(ld, d, status);
    if (is_failure(status)) return;
  }
  if (!descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    SFMLCR(ld, d, status);
    if (is_failure(status)) return;
  }
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  if (!fill_open_frame(ld, d, record, true, "SFMLWR", status)) return;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kCurrentFrame;
  if (frame_word(d, fd_words::kFrameInRecord) >= frame_word(d, fd_words::kFramesPerRecord)) {
    descriptor_state<fd_words::kCurrentRecord>(d) = 0;
    descriptor_state<fd_words::kFrameInRecord>(d) = 0;
    LRWRIT(ld, record, status);
  }
  descriptor_state<fd_words::kFrameCount>(d) += 1;
}

void SFMWRV(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& record,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  int32_t binding = frame_word(d, fd_words::kTransferListB);
  for (int32_t k = 0; binding != 0 && k < frame_word(d, fd_words::kTransferListBCount); ++k) {
    const int32_t next = frame_word(binding, cv_words::kNextInList);
    const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
    if (per_frame < 1) {
      binding = next;
      continue;
    }
    const int32_t subfield = frame_word(binding, cv_words::kSubfield);
    const int32_t entry = frame_word(subfield, sf_words::kEntry);
    const int32_t first = frame_word(binding, cv_words::kFirstElement);
    if (!FMVRES(d, entry, subfield, first)) {
      status = SIGNLIIIII(GETEDT(), codes::kInvalidLoadingSequence, "SFMWRV", "IIIII ", lu, ftid,
                          frame_word(entry, fm_words::kSlot),
                          frame_word(subfield, sf_words::kNumber), first);
      return;
    }
    int32_t at_position = 0;
    if (frame_word(binding, cv_words::kFirstPosition) != at(record, lr_words::kCursorPosition)) {
      LR2POS(ld, record, frame_word(binding, cv_words::kFirstPosition), at_position, status);
      if (is_failure(status)) return;
    }
    const bool variable =
        (frame_word(binding, cv_words::kFlags) & cv_flags::kVariableSubfield) != 0;
    for (int32_t n = 1; n <= per_frame; ++n) {
      const int32_t element = first + n - 1;
      const int32_t before = at(record, lr_words::kCursorPosition);
      status = 0;
      SFMPVE(ld, record, subfield, binding, n, status);
      if (is_failure(status)) return;
      if (variable) {
        FMSHFV(d, entry, subfield, element, at(record, lr_words::kCursorPosition) - before, status);
        if (is_failure(status)) return;
      }
      if (n < per_frame) {
        FMSVCP(ld, record, d, entry, subfield, element + 1, 1, status);
        if (is_failure(status)) return;
      }
    }
    binding = next;
  }
  status = 0;
  if (!descriptor_flagged(d, fd_flags::kItemsLocated)) {
    status =
        SIGNLIIIII(GETEDT(), codes::kVaryingNotLoaded, "SFMWRV", "IIIII ", lu, ftid,
                   frame_word(d, fd_words::kLoadingSlot), frame_word(d, fd_words::kLoadingSubfield),
                   frame_word(d, fd_words::kLoadingElement));
  }
}

}  // namespace wellio
