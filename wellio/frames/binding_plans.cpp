/*
 * Takes the snapshot of a binding's words, subfield and storage that hold_for later compares with
 * the current state.
 */
#include "wellio/frames/binding_plans.h"

namespace wellio {

void BindingWordsSeen::see(int32_t binding) {
  const int32_t* pool = library_pool();
  const int32_t* words = pool + binding;
  binding_ = binding;
  std::memcpy(words_.data(), words, sizeof words_);
  const int32_t* subfield = pool + words[cv_words::kSubfield];
  subfield_code_ = subfield[sf_words::kCode];
  subfield_position_ = subfield[sf_words::kPosition];
  changes_ = pointer_value_change_count;
  // Stays null for a binding that is not indirect or whose storage has no address, and hold_for
  // then skips the storage comparison.
  holder_ = nullptr;
  storage_word_ = 0;
  if ((words[cv_words::kFlags] & cv_flags::kIndirect) != 0) {
    holder_ = pointer_value_bytes(words[cv_words::kVariable], 0, sizeof(int32_t));
    if (holder_ != nullptr) std::memcpy(&storage_word_, holder_, sizeof storage_word_);
  }
}

}  // namespace wellio
