#pragma once
// What the frame types' plans (LIS and DLIS moves, puts) share: the frame
// type and list A a plan was made for, and the plan of a frame type kept in
// a table of a few. Whether the words a plan was made from changed since is
// frame_word_change_count's to tell (frame_layout.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wellio/frames/frame_layout.h"

namespace wellio::planned_words {

inline uint64_t pair_at(const int32_t* words) {
  uint64_t pair = 0;
  std::memcpy(&pair, words, sizeof pair);
  return pair;
}

// The frame type a plan was made for, with its list A's head and count as
// they were then.
struct ListA {
  int32_t descriptor = 0;
  int32_t head = 0;
  int32_t count = 0;

  static ListA of(int32_t d) {
    return {d, frame_word(d, fd_words::kTransferListA),
            frame_word(d, fd_words::kTransferListACount)};
  }
  // Whether `d` is that frame type, its list A's head and count unchanged.
  bool holds_for(int32_t d) const {
    return d == descriptor && frame_word(d, fd_words::kTransferListA) == head &&
           frame_word(d, fd_words::kTransferListACount) == count;
  }
};

// The slot of descriptor `d`'s plan in a table of 16.
inline std::size_t plan_slot(int32_t d) { return (static_cast<uint32_t>(d) * 2654435761u) >> 28; }

// `d`'s plan in `plans`, made again (`make(d, rules...)`) unless it holds
// for the words as they are now (`holds_for(d, rules...)`).
template <typename Plan, typename... Rules>
[[gnu::always_inline]] inline const Plan& current_plan(std::array<Plan, 16>& plans, int32_t d,
                                                       Rules... rules) {
  Plan& plan = plans[plan_slot(d)];
  if (!plan.holds_for(d, rules...)) plan.make(d, rules...);
  return plan;
}

}  // namespace wellio::planned_words
