#pragma once
// A DLIS frame type's moves planned once: for each binding of list A
// whether it has values in a frame, where they start and how they move
// (a raw block, a block of byte-reversed values, or move_binding_directly's
// other ways decided at the frame), made from the bindings' words and kept
// with a copy of exactly the words it was made from. At every frame the
// copy is compared with the words as they are, five 64-bit pairs a binding;
// the plan holds while all compare equal, whichever routine wrote them,
// and is made again otherwise. A binding's storage is still found at every
// frame (known_channel_variable_bytes).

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
    if (!list_.holds_for(d)) return false;
    // A binding's words are compared only after the previous binding's
    // next compared equal: no word is read at a place the words no longer
    // name.
    const int32_t* pool = library_pool();
    for (const SeenWords& seen : seen_) {
      if (planned_words::differ(pool + seen.binding, kBindingPairs, seen.pairs)) return false;
    }
    return true;
  }
  // Plans the moves of `d`'s list A from its words as they are now.
  void make(int32_t d);
  std::span<const PlannedDlisMove> moves() const { return moves_; }

 private:
  // The words a binding's move is decided from, two at a time (the first
  // word of each pair given): its flags, element size, values a frame,
  // block bytes, first position and next binding. The other words of the
  // pairs make the plan again when they change, which costs a plan, never
  // a value; the storage's word is read by the storage's look-up.
  static constexpr std::array<int32_t, 5> kBindingPairs = {
      cv_words::kFlags, cv_words::kElementSize, cv_words::kPerFrame, cv_words::kBlockBytes,
      cv_words::kSubfield};
  struct SeenWords {
    int32_t binding = 0;
    std::array<uint64_t, kBindingPairs.size()> pairs{};
  };

  planned_words::ListA list_;
  std::vector<SeenWords> seen_;
  std::vector<PlannedDlisMove> moves_;
};

// By descriptor, a few frame types at once.
extern std::array<DlisMovePlan, 16> dlis_move_plans;

// `d`'s plan, made again when the words it was made from changed.
inline const DlisMovePlan& dlis_move_plan(int32_t d) {
  return planned_words::current_plan(dlis_move_plans, d);
}

}  // namespace wellio
