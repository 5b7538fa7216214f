/*
 * Works out once how the values of a transfer list go into a frame, so that later frames need only
 * the copying and encoding. make walks the bindings and keeps each planned put with the words it
 * rested on; make_runs then joins puts that follow one another into runs, and puts of one kind
 * within a run into spans, by which fill_run encodes. The plan keeps raw storage addresses, so
 * holds_for has to be asked before each use.
 */
#include "wellio/frames/frame_put_plans.h"

#include <climits>

namespace wellio {

std::array<FramePutPlan, 16> frame_put_plans;

void FramePutPlan::make(int32_t d, bool lis) {
  // Taken first: a change while the plan is made (finding storage may
  // signal, and a handler may write any word) makes it again at the next
  // frame.
  words_seen_ = frame_word_change_count;
  descriptor_ = d;
  lis_ = lis;
  list_a_ = planned_words::pair_at(library_pool() + d + fd_words::kTransferListA);
  storage_words_.clear();
  puts_.clear();
  head_ = frame_word(d, fd_words::kTransferListA);
  int32_t binding = head_;
  const int32_t count = frame_word(d, fd_words::kTransferListACount);
  for (int32_t m = 0; binding != 0 && m < count; ++m) {
    const PlannedPut put = put_plan_from_words(binding, lis);
    // Only a binding with values has its storage read.
    if (put.has_values && (frame_word(binding, cv_words::kFlags) & cv_flags::kIndirect) != 0) {
      StorageWord storage;
      storage.holder =
          pointer_value_bytes(frame_word(binding, cv_words::kVariable), 0, sizeof(int32_t));
      if (storage.holder != nullptr) {
        std::memcpy(&storage.word, storage.holder, sizeof storage.word);
        storage_words_.push_back(storage);
      }
    }
    puts_.push_back(put);
    if (put.has_values && !put.direct) break;
    binding = put.next;
  }
  // Taken after every binding's storage was found.
  changes_ = pointer_value_change_count;
  make_runs();
  // One run, and after it only bindings without values up to the list's
  // end (its last binding, or its count reached).
  whole_list_run_ = runs_.size() == 1 && !runs_.front().check_lis68 &&
                    (static_cast<int32_t>(puts_.size()) >= count || puts_.back().next == 0);
  for (std::size_t e = static_cast<std::size_t>(runs_end_); whole_list_run_ && e < puts_.size();
       ++e) {
    whole_list_run_ = !puts_[e].has_values;
  }
}

void FramePutPlan::fill_run(const PlannedRun& r, uint8_t* to) const {
  const std::span<const DirectPut> puts = run_puts();
  for (const PlannedKindSpan& kind : kind_spans(r)) {
    if (kind.end - kind.first == 1) {
      fill_direct_put(puts[static_cast<std::size_t>(kind.first)], to);
    } else {
      fill_direct_puts(puts.subspan(static_cast<std::size_t>(kind.first),
                                    static_cast<std::size_t>(kind.end - kind.first)),
                       to);
    }
    to += kind.bytes;
  }
}

// Reads through addresses kept since make. holds_for compares the pointer value count first, so
// they are not followed once a pointer value has moved or been released.
bool FramePutPlan::storage_words_hold() const {
  for (const StorageWord& storage : storage_words_) {
    int32_t word = 0;
    std::memcpy(&word, storage.holder, sizeof word);
    if (word != storage.word) return false;
  }
  return true;
}

void FramePutPlan::make_runs() {
  runs_.clear();
  run_puts_.clear();
  kind_spans_.clear();
  runs_end_ = 0;
  int32_t in_run = 0;
  for (int32_t e = 0; e < static_cast<int32_t>(puts_.size()); ++e) {
    const PlannedPut& put = puts_[e];
    if (!put.has_values) continue;
    if (!put.direct || put.put.bytes == 0) break;
    PlannedRun* run = runs_.empty() ? nullptr : &runs_.back();
    // A put joins only where the run ends: a run at position 10 with 8 bytes takes a put at 18,
    // while one at 20 opens a new run. The sums are made in 64 bits so that the tests themselves
    // cannot wrap.
    if (run != nullptr && in_run < kMostPutsInRun &&
        int64_t{put.position} == int64_t{run->position} + run->bytes &&
        int64_t{run->bytes} + put.put.bytes <= INT32_MAX) {
      run->end = e + 1;
      run->bytes += put.put.bytes;
      ++in_run;
    } else {
      const auto kinds = static_cast<int32_t>(kind_spans_.size());
      runs_.push_back({e, e + 1, put.position, put.put.bytes, false, kinds, kinds});
      run = &runs_.back();
      in_run = 1;
    }
    run->check_lis68 = run->check_lis68 || put.check_lis68;
    const auto at = static_cast<int32_t>(run_puts_.size());
    // The last run put belongs to this run only if the run already has a span; without that test a
    // span could reach back into the run before whenever the kinds match.
    if (run->kinds_end > run->kinds_first && run_puts_.back().kind == put.put.kind) {
      PlannedKindSpan& span = kind_spans_.back();
      span.end = at + 1;
      span.bytes += put.put.bytes;
    } else {
      kind_spans_.push_back({at, at + 1, put.put.bytes});
      run->kinds_end = static_cast<int32_t>(kind_spans_.size());
    }
    run_puts_.push_back(put.put);
    runs_end_ = e + 1;
  }
}

}  // namespace wellio
