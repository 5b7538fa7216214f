#pragma once
// A DLIS frame type's moves planned once: for each binding of list A
// whether it has values in a frame, where they start and how they move
// (a raw block, a block of byte-reversed values, or move_binding_directly's
// other ways decided at the frame), made from the bindings' words. The plan
// holds while no frame word changed since it was made
// (frame_word_change_count, which every write through frame_word that
// changes a word moves, whichever routine wrote it), and is made again
// otherwise. A binding's storage is still found at every frame
// (known_channel_variable_bytes).

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wellio/frames/frame_layout.h"
#include "wellio/frames/planned_words.h"

namespace wellio {

// One binding of list A as the plan moves it.
struct PlannedDlisMove {
  enum class Way : uint8_t {
    kNone,      // no values in a frame
    kRaw,       // `bytes` bytes as they lie
    kReversed,  // `count` values of `size` bytes, each byte-reversed
    kDecided,   // move_binding_directly decides at the frame
  };
  int32_t binding = 0;
  int32_t position = 0;  // of the first value in the record
  Way way = Way::kNone;
  int32_t size = 0;
  int32_t count = 0;
  int64_t bytes = 0;
};

class DlisMovePlan {
 public:
  // Whether the plan was made from the words of descriptor `d` as they are
  // now.
  bool holds_for(int32_t d) const {
    return words_seen_ == frame_word_change_count && list_.holds_for(d);
  }
  // Plans the moves of `d`'s list A from its words as they are now.
  void make(int32_t d);
  std::span<const PlannedDlisMove> moves() const { return moves_; }

 private:
  planned_words::ListA list_;
  uint64_t words_seen_ = ~uint64_t{0};  // frame_word_change_count when made
  std::vector<PlannedDlisMove> moves_;
};

// By descriptor, a few frame types at once.
extern std::array<DlisMovePlan, 16> dlis_move_plans;

// `d`'s plan, made again when the words it was made from changed.
inline const DlisMovePlan& dlis_move_plan(int32_t d) {
  return planned_words::current_plan(dlis_move_plans, d);
}

}  // namespace wellio
