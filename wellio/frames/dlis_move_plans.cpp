/*
 * Condenses the words of a descriptor's list A into a flat row of moves, so that flags and sizes
 * are sorted out once and not at every frame. make() also notes the change count it planned under,
 * which holds_for() later compares.
 */
#include "wellio/frames/dlis_move_plans.h"

namespace wellio {

std::array<DlisMovePlan, 16> dlis_move_plans;

void DlisMovePlan::make(int32_t d) {
  words_seen_ = frame_word_change_count;
  list_ = planned_words::ListA::of(d);
  moves_.clear();
  int32_t binding = list_.head;
  // The list's own count bounds the walk besides the zero link, so a chain that loops back still
  // ends.
  for (int32_t m = 0; binding != 0 && m < list_.count; ++m) {
    // The decisions of move_binding_directly, taken from the same words.
    PlannedDlisMove move;
    move.binding = binding;
    move.position = frame_word(binding, cv_words::kFirstPosition);
    const int32_t flags = frame_word(binding, cv_words::kFlags);
    const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
    const int32_t size = frame_word(binding, cv_words::kElementSize);
    const bool contiguous = (flags & cv_flags::kContiguous) != 0;
    if (per_frame == 0) {
      move.way = PlannedDlisMove::Way::kNone;
    } else if (contiguous && (flags & cv_flags::kOneByteSame) != 0) {
      move.way = PlannedDlisMove::Way::kRaw;
      move.bytes = frame_word(binding, cv_words::kBlockBytes);
    } else if (contiguous && (flags & cv_flags::kMultiByteSame) != 0 && (size == 2 || size == 4)) {
      move.way = PlannedDlisMove::Way::kReversed;
      move.size = size;
      move.count = per_frame;
      // Three values of 4 bytes give 12; the product is formed in 64 bits.
      move.bytes = int64_t{per_frame} * size;
    } else {
      move.way = PlannedDlisMove::Way::kDecided;
    }
    moves_.push_back(move);
    binding = frame_word(binding, cv_words::kNextInList);
  }
}

}  // namespace wellio
