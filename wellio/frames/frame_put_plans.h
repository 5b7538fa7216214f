#pragma once
// A frame type's puts planned once: for each binding of list A what its put
// takes at every frame (put_plan_from_words: the next binding, whether it
// has values, where they start, the storage, how many bytes and how they are
// encoded), made from the words of the bindings and their subfields. The
// plan holds while no frame word changed since it was made
// (frame_word_change_count, which every write through frame_word that
// changes a word moves, whichever routine wrote it), no pointer value was
// registered, moved or released and each indirect binding's integer holds
// the storage it held, and is made again otherwise.
//
// The plan ends at the first binding with values that is not put straight
// into the record: its put may signal, and a handler may change any word,
// so from there on each binding is planned by itself (frame_putting.h), as
// it is after any put of a frame that did not go straight in.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_putting.h"
#include "wellio/frames/planned_words.h"

namespace wellio {

// Bindings put straight into the record one after another, their room taken
// at once: at most this many a run.
inline constexpr int32_t kMostPutsInRun = 64;

// A run's puts of one kind one after another: entries first to end - 1 of
// the plan's run_puts(), making `bytes` record bytes.
struct PlannedKindSpan {
  int32_t first = 0;
  int32_t end = 0;
  int32_t bytes = 0;
};

// A run of planned puts: entries first to end - 1 of the plan (those
// without values put nothing), their values following one another from
// `position` (DLIS: in the record; LIS: in the frame, from 0), encoded as
// the plan's kind spans kinds_first to kinds_end - 1 say.
struct PlannedRun {
  int32_t first = 0;
  int32_t end = 0;
  int32_t position = 0;
  int32_t bytes = 0;
  bool check_lis68 = false;  // a binding's values are looked at first
  int32_t kinds_first = 0;
  int32_t kinds_end = 0;
};

class FramePutPlan {
 public:
  // Whether the plan was made from the words of descriptor `d` (by the LIS
  // rules or not) as they are now.
  bool holds_for(int32_t d, bool lis) const {
    const int32_t* pool = library_pool();
    if (d != descriptor_ || lis != lis_ || words_seen_ != frame_word_change_count ||
        changes_ != pointer_value_change_count ||
        planned_words::pair_at(pool + d + fd_words::kTransferListA) != list_a_) {
      return false;
    }
    return storage_words_hold();
  }
  // Plans the puts of `d`'s list A from its words as they are now.
  void make(int32_t d, bool lis);
  // The planned puts of list A from its first binding, in list order.
  std::span<const PlannedPut> puts() const { return puts_; }
  // The runs the puts make, in list order, as the frame's puts one by one
  // would gather them, up to the first binding with values that is not put
  // straight in or puts nothing (runs_end(), an entry of the plan or its
  // end).
  std::span<const PlannedRun> runs() const { return runs_; }
  int32_t runs_end() const { return runs_end_; }
  // The puts of the runs' bindings with values, in list order.
  std::span<const DirectPut> run_puts() const { return run_puts_; }
  // Run r's puts grouped by kind, in list order.
  std::span<const PlannedKindSpan> kind_spans(const PlannedRun& r) const {
    return std::span(kind_spans_)
        .subspan(static_cast<std::size_t>(r.kinds_first),
                 static_cast<std::size_t>(r.kinds_end - r.kinds_first));
  }
  // The binding of entry e (from 0) of the plan or, at its end, the one
  // after its last.
  int32_t binding_at(int32_t e) const {
    if (e == 0) return head_;
    return puts_[e - 1].next;
  }
  // Encodes run r's puts into `to`, which has room for r.bytes, each group
  // of one kind in one pass.
  void fill_run(const PlannedRun& r, uint8_t* to) const;
  // The run that puts every value of list A when the plan is that one run
  // and its values need no look before they are put: the frame's puts are
  // then its fill and nothing else. Nullptr otherwise.
  const PlannedRun* whole_list_run() const { return whole_list_run_ ? &runs_.front() : nullptr; }

 private:
  void make_runs();
  // Whether each indirect binding with values still has in its integer the
  // word it held when the plan was made.
  bool storage_words_hold() const;

  // An indirect binding's integer and the word it held.
  struct StorageWord {
    const std::byte* holder = nullptr;
    int32_t word = 0;
  };

  int32_t descriptor_ = 0;
  bool lis_ = false;
  uint64_t changes_ = ~uint64_t{0};
  uint64_t words_seen_ = ~uint64_t{0};  // frame_word_change_count when made
  uint64_t list_a_ = 0;                 // head and count
  int32_t head_ = 0;
  std::vector<StorageWord> storage_words_;
  std::vector<PlannedPut> puts_;
  std::vector<PlannedRun> runs_;
  std::vector<DirectPut> run_puts_;
  std::vector<PlannedKindSpan> kind_spans_;
  int32_t runs_end_ = 0;
  bool whole_list_run_ = false;
};

// By descriptor, a few frame types at once.
extern std::array<FramePutPlan, 16> frame_put_plans;

// `d`'s plan, made again when the words it was made from changed.
inline const FramePutPlan& frame_put_plan(int32_t d, bool lis) {
  return planned_words::current_plan(frame_put_plans, d, lis);
}
// `d`'s plan while it holds, nullptr when it would be made again: nothing
// is read but words (a plan's making finds storage, which may signal).
inline const FramePutPlan* held_frame_put_plan(int32_t d, bool lis) {
  const FramePutPlan& plan = frame_put_plans[planned_words::plan_slot(d)];
  return plan.holds_for(d, lis) ? &plan : nullptr;
}

}  // namespace wellio
