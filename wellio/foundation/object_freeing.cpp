#include "wellio/foundation/object_freeing.h"

#include <algorithm>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"

namespace wellio {

using namespace pool_layout;

void ObjectFreeing::free(int32_t oh) {
  if (oh < 1 || oh > handed_out_handles(pool_)) return;
  const int64_t entry = entry_index(pool_[kOhTable], 2, oh);
  if ((pool_[entry] & kOhFree) != 0) return;
  if (pool_[kCachedOh] == oh) pool_[kCachedOh] = 0;
  if ((pool_[entry] & kOhOneWord) == 0) {
    const int32_t data = pool_[entry + 1];
    const int32_t size = pool_[entry] & kOhSizeBits;
    if (joined_) {
      hold(data, up3(size));
    } else {
      MMRLSB(pool_, data, size);
    }
  }
  pool_[entry] |= kOhFree;
  pool_[entry + 1] = pool_[kFreeOh];
  pool_[kFreeOh] = oh;
}

void ObjectFreeing::hold(int64_t start, int64_t words) {
  // A block that MMRLSB would refuse is not held either.
  if (words < 1 || !inside_pool(pool_, start, words)) return;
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

void ObjectFreeing::give_back(Run& run) {
  if (!run.empty()) {
    MMRLSB(pool_, static_cast<int32_t>(run.start), static_cast<int32_t>(run.end - run.start));
  }
  run = {};
}

void ObjectFreeing::give_back() {
  give_back(runs_[0]);
  give_back(runs_[1]);
}

}  // namespace wellio
