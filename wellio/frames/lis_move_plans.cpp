/*
 * Walks list A of a frame type and turns the words of its bindings into planned moves, so that
 * reading a frame need not look those words up again. LisMovePlan::make fills the moves in list
 * order and has plan_storage locate the REAL storage of LIS 68 values. It groups neighbouring
 * single values into runs last, because the grouping reads the offsets and storage of finished
 * moves. The two change counts it takes are what holds_for later compares.
 */
#include "wellio/frames/lis_move_plans.h"

#include <algorithm>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_value_moves.h"

namespace wellio {
namespace {

constexpr int64_t kLis68Bytes = 4;

}  // namespace

std::array<LisMovePlan, 16> lis_move_plans;

void LisMovePlan::make(int32_t d) {
  // Taken first: a change while the plan is made (finding storage may
  // signal, and a handler may write any word) makes it again at the next
  // frame.
  words_seen_ = frame_word_change_count;
  list_ = planned_words::ListA::of(d);
  moves_.clear();
  int32_t binding = list_.head;
  // The list's count bounds the walk as well as the zero link, so a chain longer than its count is
  // cut off there.
  for (int32_t m = 0; binding != 0 && m < list_.count; ++m) {
    PlannedLisMove move;
    move.binding = binding;
    move.next = frame_word(binding, cv_words::kNextInList);
    move.flags = frame_word(binding, cv_words::kFlags);
    move.per_frame = frame_word(binding, cv_words::kPerFrame);
    move.has_values = move.per_frame > 0;
    // Only a binding with values has its subfield's and entry's words read.
    if (move.has_values) {
      move.subfield = frame_word(binding, cv_words::kSubfield);
      move.entry = frame_word(move.subfield, sf_words::kEntry);
      move.artificial = (frame_word(move.entry, fm_words::kFlags) & fm_flags::kArtificial) != 0;
      move.offset = int64_t{frame_word(move.subfield, sf_words::kPosition)} +
                    frame_word(binding, cv_words::kChannelOffset);
      move.channel_size = frame_word(move.entry, fm_words::kChannelSize);
      move.lis68 = !move.artificial &&
                   (move.flags & (cv_flags::kOneByteSame | cv_flags::kMultiByteSame)) == 0 &&
                   lis68_moves_apply(binding, move.flags, move.per_frame);
      if (move.lis68) plan_storage(move);
    }
    // A binding without values is kept too, with its other fields at their defaults; it ends a run
    // of singles.
    moves_.push_back(move);
    binding = move.next;
  }
  mark_runs_of_singles();
  changes_ = pointer_value_change_count;
}

void LisMovePlan::plan_storage(PlannedLisMove& move) {
  move.skip = frame_word(move.binding, cv_words::kSkip);
  // Several values need a forward step; without one the storage stays nullptr.
  if (move.per_frame > 1 && move.skip < 1) return;
  // The storage's bytes from the first value to the last one's end; a size
  // past 64 bits is not planned.
  int64_t bytes = 0;
  // The last value starts (per_frame - 1) * skip * 4 bytes in: 3 values with skip 2 start 16 bytes
  // in and need 20 bytes in all.
  if (__builtin_mul_overflow(int64_t{move.per_frame} - 1, int64_t{move.skip} * kLis68Bytes,
                             &bytes) ||
      __builtin_add_overflow(bytes, kLis68Bytes, &bytes)) {
    return;
  }
  const ChannelStorage found = channel_variable_bytes(move.binding, bytes);
  move.storage = found.bytes;
  move.storage_word = found.word;
  if ((move.flags & cv_flags::kIndirect) != 0) {
    move.holder =
        pointer_value_bytes(frame_word(move.binding, cv_words::kVariable), 0, sizeof(int32_t));
    // Without the integer's address a later change of its word could not be noticed, so the
    // storage found through it is dropped.
    if (move.holder == nullptr) move.storage = nullptr;
  }
}

void LisMovePlan::mark_runs_of_singles() {
  const auto single = [](const PlannedLisMove& move) {
    return move.has_values && move.lis68 && move.per_frame == 1;
  };
  for (std::size_t first = 0; first < moves_.size();) {
    std::size_t end = first + 1;
    if (single(moves_[first])) {
      // Singles at offsets 0, 4, 8 and 16 with one channel size make a run of 3 and a run of 1;
      // the second and third moves keep 0.
      while (end < moves_.size() && single(moves_[end]) &&
             moves_[end].offset == moves_[end - 1].offset + 4 &&
             moves_[end].channel_size == moves_[first].channel_size) {
        ++end;
      }
      moves_[first].singles_in_run = static_cast<int32_t>(end - first);
      moves_[first].run_storage_planned =
          std::all_of(moves_.begin() + static_cast<std::ptrdiff_t>(first),
                      moves_.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const PlannedLisMove& move) {
                        return move.storage != nullptr && move.holder == nullptr;
                      });
    }
    first = end;
  }
}

}  // namespace wellio
