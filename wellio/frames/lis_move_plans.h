#pragma once
// A LIS frame type's moves planned once: which bindings of list A hold
// values, where a binding's values lie in a frame and which of them are
// LIS 68 values moved into REAL storage, made from the words of the
// bindings, their subfields and their entries. The plan holds while no
// frame word changed since it was made (frame_word_change_count, which
// every write through frame_word that changes a word moves, whichever
// routine wrote it) and no pointer value was registered, moved or
// released, and is made again otherwise. Single LIS 68 values that follow
// one another in the frame are decoded together, and an array of them in
// one pass, and stored where the plan found their storage (an indirect
// binding's integer read at every frame); the storage of the other
// bindings is found at every frame (known_channel_variable_bytes), and
// their values are moved by the routines the record's way would pick from
// the same words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/planned_words.h"

namespace wellio {

// One binding of list A as the plan moves it.
struct PlannedLisMove {
  int32_t binding = 0;
  int32_t next = 0;  // the next binding of list A
  int32_t subfield = 0;
  int32_t entry = 0;
  bool has_values = false;  // values in a frame
  bool artificial = false;  // the frame's index, not the frame's bytes
  bool lis68 = false;       // LIS 68 values into REAL storage
  int32_t flags = 0;
  int32_t per_frame = 0;
  int32_t skip = 0;          // the binding's skip word (its storage's step, in values)
  int64_t offset = 0;        // in a frame: subfield position + channel offset
  int32_t channel_size = 0;  // a sample's step
  // At the first of a run of single LIS 68 values into REAL storage whose
  // bytes follow one another in every sample (offsets 4 apart, one
  // channel size), a lone one a run of one: how many; 0 elsewhere.
  int32_t singles_in_run = 0;
  // At the first of such a run: whether every move of the run has its
  // storage planned and no indirect binding's integer to look at, so that
  // while the plan's storage holds each value goes where `storage` says.
  bool run_storage_planned = false;
  // LIS 68 values' storage (4 bytes a value, `skip` values apart) as
  // channel_variable_bytes found it when the plan was made, nullptr when it
  // was not found or the skip of several values is below 1; an indirect
  // binding's integer and the word it held then. It is the binding's
  // storage while no pointer value changed since
  // (LisMovePlan::storage_holds) and the integer holds that word.
  uint8_t* storage = nullptr;
  const std::byte* holder = nullptr;
  int32_t storage_word = 0;

  // The planned storage while it is the binding's, else nullptr.
  uint8_t* planned_storage() const {
    if (holder != nullptr) {
      int32_t word = 0;
      std::memcpy(&word, holder, sizeof word);
      if (word != storage_word) return nullptr;
    }
    return storage;
  }
};

class LisMovePlan {
 public:
  // Whether the plan was made from the words of descriptor `d` as they are
  // now, no pointer value changed since.
  bool holds_for(int32_t d) const {
    return words_seen_ == frame_word_change_count && list_.holds_for(d) && storage_holds();
  }
  // Plans the moves of `d`'s list A from its words as they are now.
  void make(int32_t d);
  std::span<const PlannedLisMove> moves() const { return moves_; }
  // Whether no pointer value was registered, moved or released since the
  // plan was made: its storage may be used (PlannedLisMove::storage).
  bool storage_holds() const { return changes_ == pointer_value_change_count; }

 private:
  // Sets singles_in_run at the first move of each run of single LIS 68
  // values (a lone one included).
  void mark_runs_of_singles();
  // Finds the storage of a binding's LIS 68 values.
  static void plan_storage(PlannedLisMove& move);

  planned_words::ListA list_;
  uint64_t changes_ = ~uint64_t{0};
  uint64_t words_seen_ = ~uint64_t{0};  // frame_word_change_count when made
  std::vector<PlannedLisMove> moves_;
};

// By descriptor, a few frame types at once.
extern std::array<LisMovePlan, 16> lis_move_plans;

// `d`'s plan, made again when the words it was made from changed.
inline const LisMovePlan& lis_move_plan(int32_t d) {
  return planned_words::current_plan(lis_move_plans, d);
}

}  // namespace wellio
