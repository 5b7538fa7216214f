#include "wellio/frames/lis_frame_decoding.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/dlis_frame_decoding.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_in_extent.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/frame_value_moves.h"
#include "wellio/frames/lis_frame_extents.h"
#include "wellio/frames/lis_move_plans.h"
#include "wellio/record_io/lis_extents.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kDataRecord = 0;
// Record types 128 to 133: file, tape and reel headers and trailers.
constexpr int32_t kFirstHeaderType = 128;
constexpr int32_t kLastHeaderType = 133;

// Appends a data record to a frame type's queue. The queues of all frame
// types hold suffixes of the same run of records, so the link written here
// is the same for every queue that holds the tail.
void queue_lis_record(int32_t d, int32_t record) {
  const int32_t tail = frame_word(d, fd_words::kBufferedRecordsTail);
  if (tail != 0) {
    at(tail, lr_words::kLink) = record;
  } else {
    descriptor_state<fd_words::kBufferedRecords>(d) = record;
  }
  descriptor_state<fd_words::kBufferedRecordsTail>(d) = record;
  at(record, lr_words::kShareCount) += 1;
}

// Takes the head of the queue as the frame type's current record. Its link
// stays: other queues may run through it.
int32_t attach_head_record(int32_t d) {
  const int32_t record = frame_word(d, fd_words::kBufferedRecords);
  if (record == 0) return 0;
  const int32_t tail = frame_word(d, fd_words::kBufferedRecordsTail);
  const int32_t next = record == tail ? 0 : at(record, lr_words::kLink);
  descriptor_state<fd_words::kBufferedRecords>(d) = next;
  if (next == 0) descriptor_state<fd_words::kBufferedRecordsTail>(d) = 0;
  descriptor_state<fd_words::kCurrentRecord>(d) = record;
  return record;
}

// The record's length with every extent read (a record read while the LU
// was not buffered arrives in pieces).
int32_t whole_record_length(int32_t ld, int32_t record, int32_t& status) {
  for (int32_t steps = 0; !has(record, lr_words::kFlags, lr_flags::kComplete); ++steps) {
    if (steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMNEXT", texts::kWildLoop100);
      return 0;
    }
    const int32_t extent = at(record, lr_words::kCursorExtent);
    LRNLX(ld, record, status);
    if (is_failure(status)) return 0;
    if (at(record, lr_words::kCursorExtent) == extent) break;
  }
  status = 0;
  return at(record, lr_words::kLength);
}

// Moves a descriptor to the end of the LU's list.
void move_to_end(int32_t ld, int32_t d, int32_t& status) {
  if (frame_word(d, fd_words::kNext) == 0) return;
  unlink_frame_descriptor(ld, d);
  int32_t last = at(ld, lu_words::kFrameDescriptors);
  for (int32_t steps = 0; frame_word(last, fd_words::kNext) != 0; ++steps) {
    if (steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMNEXT", texts::kWildLoop400);
      link_frame_descriptor(ld, d);
      return;
    }
    last = frame_word(last, fd_words::kNext);
  }
  descriptor_state<fd_words::kNext>(last) = d;
  descriptor_state<fd_words::kPrevious>(d) = last;
  descriptor_state<fd_words::kNext>(d) = 0;
}

// The index value read, in the index code's internal precision.
double in_index_precision(int32_t d, double value) {
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  if (internal == kInternalInteger) return static_cast<double>(std::lround(value));
  if (internal == kInternalReal) return static_cast<double>(static_cast<float>(value));
  return value;
}

// read_lis_index the record's way: the cursor positioned, the value read
// through the value cell.
[[gnu::noinline]] bool read_lis_index_from_record(CursorExtent& extent, int32_t d,
                                                  int64_t position, double& value,
                                                  int32_t& status) {
  const int32_t ld = extent.lu_descriptor();
  const int32_t record = extent.record();
  if (position > std::numeric_limits<int32_t>::max()) {
    status = codes::kUnexpectedFrameError;
    return false;
  }
  const int32_t code = frame_word(d, fd_words::kIndexCode);
  int32_t at_position = 0;
  LRCPOS(ld, record, static_cast<int32_t>(position), at_position, status);
  if (is_failure(status)) return false;
  int32_t bytes = 0;
  RPGVL(ld, record, code, 0, bytes, status);
  if (is_failure(status)) return false;
  status = 0;
  RPCNVD(kInternalDouble, status);
  if (is_failure(status)) return false;
  status = 0;
  value = in_index_precision(d, value_cell().double_value());
  return true;
}

// Reads the index value at a 1-based position of the record, in the index
// code's internal precision: where the cursor's extent holds it when it
// can (frame_index_in_extent.h), else the record's way.
[[gnu::always_inline]] inline bool read_lis_index(CursorExtent& extent, int32_t d,
                                                  int64_t position, double& value,
                                                  int32_t& status) {
  if (position <= std::numeric_limits<int32_t>::max() &&
      read_index_in_extent(extent, frame_word(d, fd_words::kIndexCode), position, value)) {
    status = 0;
    value = in_index_precision(d, value);
    return true;
  }
  return read_lis_index_from_record(extent, d, position, value, status);
}

// The first sample of a multi-sample frame lies (s - 1) spacings before the
// value read, in the index code's arithmetic.
double first_sample_index(int32_t d, double value, int32_t samples) {
  const double spacing = frame_double(d, fd_words::kSpacing);
  const int32_t before = samples - 1;
  switch (frame_word(d, fd_words::kIndexInternalCode)) {
    case kInternalInteger:
      return value - before * std::round(spacing);
    case kInternalReal:
      return static_cast<float>(value) - static_cast<float>(before) * static_cast<float>(spacing);
    default:
      return value - before * spacing;
  }
}

// The index of delivery n (physical frame q, sample k): read where the
// record or frame carries it, else one spacing on. False after a failure.
bool index_of_delivery(CursorExtent& extent, int32_t d, int32_t n, int64_t q, int32_t k,
                       int32_t samples, int32_t& status) {
  const int32_t ld = extent.lu_descriptor();
  const bool usable_spacing = !descriptor_flagged(d, fd_flags::kNoSpacing);
  bool read = false;
  bool check = false;
  double value = 0.0;
  int32_t advanced = 0;
  if (descriptor_flagged(d, fd_flags::kExternalIndex)) {
    if (n == 1) {
      if (!read_lis_index(extent, d, 1, value, status)) return false;
      read = true;
      check = true;
    }
    SFMNPI(d, 1, advanced);
  } else if (k == 1) {
    const int64_t position = q * frame_word(d, fd_words::kFrameSize) + 1;
    if (!read_lis_index(extent, d, position, value, status)) return false;
    read = true;
    if (samples > 1 || usable_spacing) {
      SFMNPI(d, 1, advanced);
      check = true;
    }
  } else {
    SFMNPI(d, 1, advanced);
  }
  if (is_failure(advanced)) {
    status = advanced;
    return false;
  }
  if (!read) return true;
  if (samples > 1 && usable_spacing) value = first_sample_index(d, value, samples);
  if (check && usable_spacing && descriptor_flagged(d, fd_flags::kFirstIndexKnown)) {
    status = irregular_index(ld, d, value, frame_double(d, fd_words::kIndex));
  }
  set_current_index_value(d, frame_word(d, fd_words::kIndexInternalCode), value);
  set_frame_double(d, fd_words::kIndex, value);
  if (!descriptor_flagged(d, fd_flags::kFirstIndexKnown)) {
    set_frame_double(d, fd_words::kFirstIndex, value);
  }
  return true;
}

// The external-index pseudo-channel's binding: the frame's index into its
// first element.
void store_frame_index(int32_t d, int32_t binding, int32_t& status) {
  load_frame_index(d);
  store_value_cell(binding, channel_variable_storage(binding), 0, status);
}

// store_frame_index where the index goes into its binding's storage with
// no conversion that may signal: its values neither converted nor
// unpacked, its internal code the index's or a wider one (INTEGER into
// REAL or DOUBLE, REAL into DOUBLE), its storage found without a call. The
// value cell is left as the store leaves it (the index widened as the cell's
// conversion widens it, in the binding's code); the same bytes are stored.
// False, nothing done, otherwise.
bool store_frame_index_directly(int32_t d, int32_t binding) {
  const int32_t index_code = frame_word(d, fd_words::kIndexInternalCode);
  const int32_t internal = frame_word(binding, cv_words::kInternalCode);
  const int32_t size = frame_word(binding, cv_words::kElementSize);
  if (index_code < kInternalInteger || index_code > kInternalDouble || internal < index_code ||
      internal > kInternalDouble ||
      (frame_word(binding, cv_words::kFlags) & (cv_flags::kConverted | cv_flags::kUnpacked)) != 0 ||
      size < 1) {
    return false;
  }
  uint8_t* to = known_channel_variable_bytes(binding, size).bytes;
  if (to == nullptr) return false;
  load_frame_index(d);
  ValueCell& cell = value_cell();
  const auto stored = [to, size](const auto value) {
    std::memcpy(to, &value, std::min<std::size_t>(sizeof value, static_cast<std::size_t>(size)));
  };
  if (internal == kInternalInteger) {
    stored(cell.integer());
    return true;
  }
  if (internal == kInternalReal) {
    if (index_code == kInternalInteger) cell.set_real(static_cast<float>(cell.integer()));
    cell.code = kInternalReal;
    stored(cell.real());
    return true;
  }
  if (index_code == kInternalInteger) cell.set_double(cell.integer());
  if (index_code == kInternalReal) cell.set_double(cell.real());
  cell.code = kInternalDouble;
  stored(cell.double_value());
  return true;
}

// Decodes the run of single LIS 68 values that starts at move `first`
// (PlannedLisMove::singles_in_run) from the frame's bytes at `position` and
// stores them, in list order, as the moves one by one store them (into the
// planned storage while it holds, else the storage found). Each value is
// decoded straight into its storage: decoding eight at once into a buffer
// and reading them back one by one stalls on the buffer's wide store and
// costs more time than the loop it saves. Gives how many were stored: all
// of them, or as many as came before a value the frame's bytes in the
// cursor's extent do not hold or a binding whose storage was not found.
int32_t move_single_lis68_run(const LisMovePlan& plan, std::size_t first, int64_t position,
                              FrameBytes& frame, float& last) {
  const std::span<const PlannedLisMove> moves = plan.moves();
  const int32_t count = moves[first].singles_in_run;
  const uint8_t* run = frame.at(position, int64_t{count} * 4);
  const bool storage_holds = plan.storage_holds();
  if (run != nullptr && storage_holds && moves[first].run_storage_planned) {
    // The commonest case: the run's bytes in the extent, every value's
    // storage the plan's.
    for (int32_t j = 0; j < count; ++j) {
      const float value = decode_lis68(run + 4 * j);
      std::memcpy(moves[first + static_cast<std::size_t>(j)].storage, &value, sizeof(float));
      last = value;
    }
    return count;
  }
  if (run != nullptr && storage_holds) {
    // The run's bytes in the extent, the plan's storage kept.
    for (int32_t j = 0; j < count; ++j) {
      const PlannedLisMove& single = moves[first + static_cast<std::size_t>(j)];
      uint8_t* to = single.planned_storage();
      if (to == nullptr) to = known_channel_variable_bytes(single.binding, 4).bytes;
      if (to == nullptr) return j;
      const float value = decode_lis68(run + 4 * j);
      std::memcpy(to, &value, sizeof(float));
      last = value;
    }
    return count;
  }
  for (int32_t j = 0; j < count; ++j) {
    const uint8_t* from = run != nullptr ? run + 4 * j : frame.at(position + 4 * j, 4);
    if (from == nullptr) return j;
    const PlannedLisMove& single = moves[first + static_cast<std::size_t>(j)];
    uint8_t* to = storage_holds ? single.planned_storage() : nullptr;
    if (to == nullptr) to = known_channel_variable_bytes(single.binding, 4).bytes;
    if (to == nullptr) return j;
    const float value = decode_lis68(from);
    std::memcpy(to, &value, sizeof(float));
    last = value;
  }
  return count;
}

// A binding's LIS 68 values decoded from `from` into the storage the plan
// found while it holds, as move_lis68_values stores them, `last` the last
// value (the value cell's). False, nothing done, when the plan's storage
// does not hold. Out of line: the frame's loop over its moves stays small.
[[gnu::noinline]] bool move_planned_lis68_values(const LisMovePlan& plan,
                                                 const PlannedLisMove& move, const uint8_t* from,
                                                 float& last) {
  uint8_t* to = plan.storage_holds() ? move.planned_storage() : nullptr;
  if (to == nullptr) return false;
  last = store_lis68_values(from, move.per_frame, move.skip, to);
  return true;
}

// Moves the values of list A for physical frame q, sample k, from binding
// `binding`, the m-th of the list, on, reading each binding's words as it
// comes. False when a move failed in a way that ends the frame (kept,
// signalled); FMGVAL's own failures are kept in `kept` and the list goes
// on.
bool move_lis_bindings_from(CursorExtent& extent, int32_t d, int64_t q, int32_t k,
                            FrameBytes& frame, int64_t& direct_end, int32_t binding, int32_t m,
                            int32_t& kept, int32_t& status) {
  const int32_t ld = extent.lu_descriptor();
  const int32_t record = extent.record();
  const int64_t frame_size = frame_word(d, fd_words::kFrameSize);
  for (; binding != 0 && m < frame_word(d, fd_words::kTransferListACount); ++m) {
    const int32_t next = frame_word(binding, cv_words::kNextInList);
    if (frame_word(binding, cv_words::kPerFrame) > 0) {
      const int32_t subfield = frame_word(binding, cv_words::kSubfield);
      const int32_t entry = frame_word(subfield, sf_words::kEntry);
      int32_t st = 0;
      if ((frame_word(entry, fm_words::kFlags) & fm_flags::kArtificial) != 0) {
        store_frame_index(d, binding, st);
        if (is_failure(st)) {
          keep_failed_move(d, ld, entry, subfield, binding, 0, st);
          status = st;
          return false;
        }
      } else {
        const int64_t position = frame_word(subfield, sf_words::kPosition) + q * frame_size +
                                 int64_t{k - 1} * frame_word(entry, fm_words::kChannelSize) +
                                 frame_word(binding, cv_words::kChannelOffset);
        if (move_binding_directly(binding, position, frame, direct_end)) {
          binding = next;
          continue;
        }
        direct_end = 0;
        frame.forget();
        int32_t at_position = 0;
        if (position > std::numeric_limits<int32_t>::max()) {
          st = codes::kUnexpectedFrameError;
        } else {
          LRCPOS(ld, record, static_cast<int32_t>(position), at_position, st);
        }
        if (is_failure(st)) {
          keep_failed_move(d, ld, entry, subfield, binding, 0, st);
          status = st;
          return false;
        }
        if (!move_binding_values(ld, d, record, binding, st)) {
          status = st;
          return false;
        }
      }
      if (st != 0 && (kept == 0 || is_failure(st))) kept = st;
    }
    binding = next;
  }
  if (direct_end != 0) leave_lis_cursor_in_extent(record, static_cast<int32_t>(direct_end));
  return true;
}

// Moves the values of list A for physical frame q, sample k, as
// move_lis_bindings_from does from the list's head. The frame type's plan
// (lis_move_plans.h) stores the frame's index and moves the bindings it
// can straight from the frame's bytes; after a store that signalled, and
// from the first binding that takes the record's way or whose move cannot
// be made as planned, the rest of the list goes binding by binding with
// its words read anew (that way may write words the plan was made from).
bool move_lis_bindings(CursorExtent& extent, int32_t d, int64_t q, int32_t k, int32_t& kept,
                       int32_t& status) {
  const int64_t frame_size = frame_word(d, fd_words::kFrameSize);
  FrameBytes frame(extent, frame_word(d, fd_words::kHeaderBytes) + q * frame_size + 1, frame_size);
  int64_t direct_end = 0;
  const LisMovePlan& plan = lis_move_plan(d);
  int32_t binding = frame_word(d, fd_words::kTransferListA);
  int32_t m = 0;
  // A single LIS 68 value leaves the value cell holding it: the cell is set
  // once, before any other move and at the end, to the last such value.
  bool cell_due = false;
  float cell_real = 0;
  const auto leave_cell = [&cell_due, &cell_real] {
    if (!cell_due) return;
    ValueCell& cell = value_cell();
    cell.code = kInternalReal;
    cell.set_real(cell_real);
    cell_due = false;
  };
  const std::span<const PlannedLisMove> moves = plan.moves();
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const PlannedLisMove& move = moves[i];
    if (move.has_values && move.artificial) {
      leave_cell();
      int32_t st = 0;
      if (!store_frame_index_directly(d, move.binding)) store_frame_index(d, move.binding, st);
      if (st != 0) {
        // Something was signalled on the way: the rest reads its words
        // anew.
        if (is_failure(st)) {
          keep_failed_move(d, extent.lu_descriptor(), move.entry, move.subfield, move.binding, 0,
                           st);
          status = st;
          return false;
        }
        if (kept == 0) kept = st;
        binding = move.next;
        ++m;
        break;
      }
    } else if (move.has_values) {
      const int64_t position = move.offset + q * frame_size + int64_t{k - 1} * move.channel_size;
      if (move.singles_in_run > 0) {
        float last = 0;
        const int32_t stored = move_single_lis68_run(plan, i, position, frame, last);
        if (stored > 0) {
          cell_real = last;
          cell_due = true;
          direct_end = position + int64_t{stored} * 4;
        }
        m += stored;
        if (stored < move.singles_in_run) {
          // The rest goes binding by binding from the value that could not
          // be moved straight.
          binding = moves[i + static_cast<std::size_t>(stored)].binding;
          break;
        }
        i += static_cast<std::size_t>(stored) - 1;
        binding = moves[i].next;
        continue;
      }
      if (move.lis68) {
        const int64_t bytes = int64_t{move.per_frame} * 4;
        const uint8_t* from = frame.at(position, bytes);
        if (from == nullptr) break;
        if (move_planned_lis68_values(plan, move, from, cell_real)) {
          cell_due = true;
        } else {
          leave_cell();
          if (!move_lis68_values(move.binding, move.per_frame, from)) break;
        }
        direct_end = position + bytes;
      } else {
        leave_cell();
        if (!move_binding_directly(move.binding, position, frame, direct_end)) break;
      }
    }
    binding = move.next;
    ++m;
  }
  leave_cell();
  return move_lis_bindings_from(extent, d, q, k, frame, direct_end, binding, m, kept, status);
}

// Attaches the next queued record when the current one is spent; false
// with 397379 when none is queued.
bool next_lis_record(int32_t ld, int32_t d, int32_t lu, int32_t ftid, int32_t& status) {
  const int32_t spent = frame_word(d, fd_words::kCurrentRecord);
  if (spent != 0 &&
      frame_word(d, fd_words::kFrameInRecord) < frame_word(d, fd_words::kFramesPerRecord)) {
    return true;
  }
  if (frame_word(d, fd_words::kBufferedRecords) == 0) {
    status = SIGNLII(GETEDT(), codes::kFrameNotFound, "FMNEXT", "II ", lu, ftid);
    return false;
  }
  if (spent != 0) {
    descriptor_state<fd_words::kCurrentRecord>(d) = 0;
    give_back_frame_record(ld, spent);
  }
  return true;
}

// SFMLNX on a unit already known to be a LIS unit.
void deliver_lis_frame(int32_t ld, int32_t d, int32_t& frame_number, int32_t& status) {
  // The descriptor's words through one pointer (the pool never moves): each
  // word's place is then a constant offset. They are written uncounted:
  // only the descriptor's state words (descriptor_state), which no plan is
  // made from.
  int32_t* const fd = library_pool() + d;
  status = 0;
  if (fd[fd_words::kMapHandle] == 0) {
    SFECRE(ld, d, status);
    if (is_failure(status)) {
      // Its records could never be delivered: let go of them, so that the
      // frame types sharing them go on.
      int32_t flushed = 0;
      SFMFFT(ld, d, flushed);
      return;
    }
    status = 0;
  }
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = fd[fd_words::kFtid];
  if (!next_lis_record(ld, d, lu, ftid, status)) return;
  fd[fd_words::kFlags] &= ~fd_flags::kCurrentFrame;
  // Samples below 1 are one sample: a file's count never divides by zero.
  const int32_t samples = std::max(fd[fd_words::kSamples], 1);
  int32_t record = fd[fd_words::kCurrentRecord];
  int32_t n = 0;
  if (record == 0) {
    record = attach_head_record(d);
    n = 1;
    fd[fd_words::kFrameInRecord] = 1;
    fd[fd_words::kFramesPerRecord] = 0;
    const int32_t length = whole_record_length(ld, record, status);
    if (is_failure(status)) {
      SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
      return;
    }
    const int64_t header = fd[fd_words::kHeaderBytes];
    const int64_t frame_size = fd[fd_words::kFrameSize];
    // A record too short for its index value and one frame delivers none.
    if (frame_size < 1 || length < header + frame_size) {
      status = SIGNLII(GETEDT(), codes::kFrameSizeError, "FMNEXT", "II ", lu, ftid);
      return;
    }
    const int64_t physical = (length - header) / frame_size;
    fd[fd_words::kFramesPerRecord] = static_cast<int32_t>(
        std::min<int64_t>(physical * samples, std::numeric_limits<int32_t>::max()));
    if (physical * frame_size + header != length) {
      SIGNLII(GETEDT(), codes::kFrameSizeError, "FMNEXT", "II ", lu, ftid);
    }
  } else {
    n = ++fd[fd_words::kFrameInRecord];
  }
  const int64_t q = (n - 1) / samples;
  const auto k = static_cast<int32_t>(n - samples * q);

  const int32_t internal = fd[fd_words::kIndexInternalCode];
  if (internal < kInternalInteger || internal > kInternalDouble) {
    // The index code comes from the file: an ordinary failure, never the
    // report that stops the process.
    SIGTXTIII(status, codes::kReportError, "FMNEXT", texts::kBadIndexInternalCode, lu, ftid,
              internal);
    SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
    return;
  }
  // The frame's index and values are read in one extent, mostly: the one
  // the frame before was read in, while it serves.
  CursorExtent extent = lis_frame_extent(ld, record);
  if (!index_of_delivery(extent, d, n, q, k, samples, status)) {
    const int32_t failure = status;
    SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
    status = failure;
    return;
  }
  fd[fd_words::kFrameCount] += 1;
  fd[fd_words::kLastFrameNumber] = fd[fd_words::kFrameCount];
  fd[fd_words::kFlags] |= fd_flags::kCurrentFrame | fd_flags::kFirstIndexKnown;

  if ((fd[fd_words::kFlags] & fd_flags::kNoTransfer) == 0) {
    if (fd[fd_words::kTransferListA] == -1) {
      int32_t built = 0;
      SFMCVL(d, built);
    }
    int32_t kept = 0;
    int32_t failed = 0;
    if (!move_lis_bindings(extent, d, q, k, kept, failed)) {
      SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
      status = failed;
      return;
    }
    if (kept != 0 && (status == 0 || is_failure(kept))) status = kept;
  }
  keep_lis_frame_extent(extent);
  if (is_failure(status)) return;
  if (n % samples == 0) {
    int32_t moved = 0;
    move_to_end(ld, d, moved);
  }
  frame_number = fd[fd_words::kLastFrameNumber];
}

// SFMLRE on a unit already known to be a LIS unit.
void queue_next_lis_record(int32_t ld, int32_t& descriptor, int32_t& status) {
  descriptor = 0;
  status = 0;
  const int32_t lu = frame_lu_number(ld);
  if (!has(ld, lu_words::kFlags, lu_flags::kBuffered)) {
    const int32_t none = 0;
    SIGNLII(GETEDT(), codes::kMustBeBuffered, "FMREAD", "II ", lu, none);
    at(ld, lu_words::kFlags) |= lu_flags::kBuffered;
  }
  for (int32_t rounds = 1;; ++rounds) {
    if (rounds > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMREAD", texts::kWildLoop200);
      return;
    }
    const int32_t record = next_record_for_frames(ld, true, status);
    if (record == 0) return;
    const int32_t type = at(record, lr_words::kType);
    if (type == kDataRecord) {
      const int32_t first = at(ld, lu_words::kFrameDescriptors);
      if (first == 0) {
        const int32_t none = 0;
        status = SIGNLII(GETEDT(), codes::kFrameTypeNotFound, "FMREAD", "II ", lu, none);
        return;
      }
      at(record, lr_words::kShareCount) = 0;
      at(record, lr_words::kLink) = 0;
      int32_t steps = 0;
      for (int32_t d = first; d != 0; d = frame_word(d, fd_words::kNext)) {
        if (++steps > kFrameWalkLimit) {
          SIGTXT0(status, codes::kReportFault, "FMREAD", texts::kWildLoop100);
          return;
        }
        if (descriptor_flagged(d, fd_flags::kFilteredOut)) continue;
        queue_lis_record(d, record);
        if (descriptor == 0) descriptor = d;
      }
      if (descriptor == 0) continue;  // every frame type off: the next read releases it
      at(ld, lu_words::kCurrentRecord) = 0;
      return;
    }
    if (type >= kFirstHeaderType && type <= kLastHeaderType) {
      int32_t pushed = 0;
      SLURET(ld, pushed);
      status = SIGNLI(GETEDT(), codes::kEndOfFile, "FMREAD", "I  ", lu);
      return;
    }
    status = SIGNLII(GETEDT(), codes::kEflrMet, "FMREAD", "II ", lu, type);
    return;
  }
}

}  // namespace

bool give_back_frame_record(int32_t lu_descriptor, int32_t record) {
  if (is_lis_lu(lu_descriptor) && at(record, lr_words::kShareCount) > 1) {
    at(record, lr_words::kShareCount) -= 1;
    return false;
  }
  at(record, lr_words::kShareCount) = 0;
  at(record, lr_words::kLink) = 0;
  int32_t released = 0;
  LRDECO(lu_descriptor, record, released);
  return true;
}

void SFMLRE(const int32_t& lu_descriptor, int32_t& descriptor, int32_t& status) {
  descriptor = 0;
  status = 0;
  if (refuse_dlis_frame_lu(lu_descriptor, "SFMLRE", status)) return;
  queue_next_lis_record(lu_descriptor, descriptor, status);
}

void SFMLNX(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& frame_number,
            int32_t& status) {
  status = 0;
  if (refuse_dlis_frame_lu(lu_descriptor, "SFMLNX", status)) return;
  deliver_lis_frame(lu_descriptor, descriptor, frame_number, status);
}

void NXTLFR(const int32_t& lu, int32_t& ftid, int32_t& frame_number, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0 || (!is_lis_lu(ld) && refuse_dlis_frame_lu(ld, "NXTLFR", status))) return;
  if (is_output_lu(ld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnOutput, "NXTLFR", "I ", lu);
    return;
  }
  int32_t steps = 0;
  for (int32_t d = at(ld, lu_words::kFrameDescriptors); d != 0;) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "NXTLFR", texts::kWildLoop100);
      return;
    }
    const int32_t next = frame_word(d, fd_words::kNext);
    // Nothing attached, nothing queued: nothing to deliver.
    if (frame_word(d, fd_words::kCurrentRecord) == 0 &&
        frame_word(d, fd_words::kBufferedRecords) == 0) {
      d = next;
      continue;
    }
    deliver_lis_frame(ld, d, frame_number, status);
    if (status != codes::kFrameNotFound) {
      ftid = frame_word(d, fd_words::kFtid);
      return;
    }
    d = next;
  }
  int32_t d = 0;
  queue_next_lis_record(ld, d, status);
  if (d == 0) {
    if (const int32_t record = at(ld, lu_words::kCurrentRecord); record != 0) {
      ftid = at(record, lr_words::kType);
    }
    return;
  }
  deliver_lis_frame(ld, d, frame_number, status);
  ftid = frame_word(d, fd_words::kFtid);
}

}  // namespace wellio
