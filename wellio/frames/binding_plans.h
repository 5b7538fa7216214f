#pragma once
// Plans of the bindings a frame type puts at every frame: what the direct
// puts decide for a binding from its words, its subfield's and its
// storage, made once and kept with the words it was made from. A plan holds
// while those words are as they were, the storage's word is the same (an
// indirect binding's integer read anew) and no pointer value was
// registered, moved or released since (pointer_value_change_count). Any
// change of a binding's words, by whatever routine, shows in the
// comparison, so a plan never outlives what it was made from; a binding
// whose plan does not hold is planned again. The values themselves (a
// value the code cannot hold) are still looked at every frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_layout.h"

namespace wellio {

// The words a binding's plan is made from.
class BindingWordsSeen {
 public:
  // Words 0 to the next binding's of the binding: flags, storage, sizes,
  // counts, positions, internal code, subfield, the next binding of its
  // list.
  static constexpr int32_t kBindingWords = cv_words::kNextInList + 1;

  // Whether `binding`'s words are those seen.
  bool hold_for(int32_t binding) const {
    if (binding_ != binding || changes_ != pointer_value_change_count) return false;
    const int32_t* pool = library_pool();
    const int32_t* words = pool + binding;
    if (!same_words(words, words_.data())) return false;
    const int32_t* subfield = pool + words[cv_words::kSubfield];
    if (subfield[sf_words::kCode] != subfield_code_ ||
        subfield[sf_words::kPosition] != subfield_position_) {
      return false;
    }
    if (holder_ == nullptr) return true;
    int32_t word = 0;
    std::memcpy(&word, holder_, sizeof word);
    return word == storage_word_;
  }

  // Whether the kBindingWords words at `a` and `b` are equal: every pair
  // compared (no early way out), which the compiler makes a few vector
  // compares instead of a call.
  static bool same_words(const int32_t* a, const int32_t* b) {
    int32_t differ = 0;
    for (int32_t k = 0; k < kBindingWords; ++k) differ |= a[k] ^ b[k];
    return differ == 0;
  }

  // Takes `binding`'s words as they are now.
  void see(int32_t binding);

 private:
  int32_t binding_ = 0;
  std::array<int32_t, kBindingWords> words_{};
  int32_t subfield_code_ = 0;
  int32_t subfield_position_ = 0;
  uint64_t changes_ = 0;
  const std::byte* holder_ = nullptr;  // an indirect binding's integer
  int32_t storage_word_ = 0;           // the word it held
};

// A plan with the words it was made from.
template <typename Plan>
struct BindingPlan {
  BindingWordsSeen seen;
  Plan plan{};
};

// A table of plans by binding: a binding's place is a hash of its index,
// so the bindings of one frame type (a few hundred) seldom share one.
template <typename Plan>
class BindingPlans {
 public:
  static constexpr uint32_t kSlots = 1024;
  BindingPlan<Plan>& slot_of(int32_t binding) {
    return slots_[(static_cast<uint32_t>(binding) * 2654435761u) >> 22];
  }

 private:
  std::array<BindingPlan<Plan>, kSlots> slots_{};
};

}  // namespace wellio
