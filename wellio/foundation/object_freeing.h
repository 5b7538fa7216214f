#pragma once
// Freeing many objects one after another, as the clearing of a file frees
// every record it made. Each object and its handle are freed as MMDEOH
// frees them (the handle goes on the free handle list at once); with
// `joined`, their blocks are held in runs of neighbouring blocks and given
// back to the pool's free list a run at a time, when a block joins neither
// run held or when the freeing ends. A file's records lie in neighbouring
// blocks (an object's made together, the next object's after them), so a
// clearing gives back a few runs where it gave back every block, and the
// compaction that follows orders a few blocks where it ordered millions.
// What the compaction leaves is the same either way: it merges neighbours.
// Without `joined` every block goes back at once, as MMDEOH gives it.

#include <algorithm>
#include <cstdint>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"

namespace wellio {

class ObjectFreeing {
 public:
  ObjectFreeing(int32_t* pool, bool joined) : pool_(pool), joined_(joined) {}
  ~ObjectFreeing() { give_back(); }
  ObjectFreeing(const ObjectFreeing&) = delete;
  ObjectFreeing& operator=(const ObjectFreeing&) = delete;

  // Frees the object of a handle and the handle; a word that names no live
  // object (0, -1, a handle already freed) is passed over. Inline, with
  // `hold`: a clearing frees every record and handle of a file.
  void free(int32_t oh);
  // Gives the runs held back to the free list.
  void give_back();

 private:
  // Pool words [start, end); empty when they are equal.
  struct Run {
    int64_t start = 0;
    int64_t end = 0;
    bool empty() const { return start == end; }
  };
  void hold(int64_t start, int64_t words);
  void give_back(Run& run);

  int32_t* pool_;
  bool joined_;
  Run runs_[2];  // the second begun after the first
};

inline void ObjectFreeing::free(int32_t oh) {
  if (oh < 1 || oh > pool_layout::handed_out_handles(pool_)) return;
  const int64_t entry = pool_layout::entry_index(pool_[pool_layout::kOhTable], 2, oh);
  if ((pool_[entry] & pool_layout::kOhFree) != 0) return;
  if (pool_[pool_layout::kCachedOh] == oh) pool_[pool_layout::kCachedOh] = 0;
  if ((pool_[entry] & pool_layout::kOhOneWord) == 0) {
    const int32_t data = pool_[entry + 1];
    const int32_t size = pool_[entry] & pool_layout::kOhSizeBits;
    if (joined_) {
      hold(data, pool_layout::up3(size));
    } else {
      MMRLSB(pool_, data, size);
    }
  }
  pool_[entry] |= pool_layout::kOhFree;
  pool_[entry + 1] = pool_[pool_layout::kFreeOh];
  pool_[pool_layout::kFreeOh] = oh;
}

inline void ObjectFreeing::hold(int64_t start, int64_t words) {
  // A block that MMRLSB would refuse is not held either.
  if (words < 1 || !pool_layout::inside_pool(pool_, start, words)) return;
  const auto joins = [start, words](Run& run) {
    if (run.empty()) return false;
    if (start == run.end) {
      run.end += words;
      return true;
    }
    if (start + words == run.start) {
      run.start = start;
      return true;
    }
    return false;
  };
  Run& first = runs_[0];
  Run& second = runs_[1];
  if (joins(first) || joins(second)) {
    // A block between the two runs makes them one.
    if (!first.empty() && !second.empty() &&
        (first.end == second.start || second.end == first.start)) {
      first = {std::min(first.start, second.start), std::max(first.end, second.end)};
      second = {};
    }
    return;
  }
  if (first.empty()) {
    first = {start, start + words};
  } else if (second.empty()) {
    second = {start, start + words};
  } else {
    give_back(first);
    first = second;
    second = {start, start + words};
  }
}

}  // namespace wellio
