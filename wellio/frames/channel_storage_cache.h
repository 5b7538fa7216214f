#pragma once
// What channel_variable_bytes found for each binding: a frame type's
// bindings are moved at every frame, and a binding's storage stays where it
// was found until a pointer value is registered, moved or released. The
// moves ask known_channel_variable_bytes, which answers from here without a
// call and leaves every other case to channel_variable_bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_layout.h"

namespace wellio {

struct SeenChannelStorage {
  int32_t variable = 0;  // the binding's word 3
  bool indirect = false;
  uint64_t changes = ~uint64_t{0};
  const std::byte* holder = nullptr;  // an indirect binding's integer
  bool looked_up = false;
  int32_t word = 0;  // the storage's word
  std::span<std::byte> storage;
};

// By binding, the binding's index modulo the size.
extern std::array<SeenChannelStorage, 512> seen_channel_storage;

inline SeenChannelStorage& seen_storage_of(int32_t record) {
  return seen_channel_storage[static_cast<uint32_t>(record) % seen_channel_storage.size()];
}

// channel_variable_bytes, its common case without a call: the binding as
// it was seen, and an indirect binding's integer still holding the word.
inline ChannelStorage known_channel_variable_bytes(int32_t record, int64_t bytes) {
  const SeenChannelStorage& seen = seen_storage_of(record);
  const bool indirect = (frame_word(record, cv_words::kFlags) & cv_flags::kIndirect) != 0;
  if (seen.looked_up && seen.indirect == indirect && seen.changes == pointer_value_change_count &&
      seen.variable == frame_word(record, cv_words::kVariable)) {
    int32_t word = seen.variable;
    if (indirect) {
      word = 0;
      if (seen.holder != nullptr) std::memcpy(&word, seen.holder, sizeof word);
    }
    if (word == seen.word) {
      if (bytes > static_cast<int64_t>(seen.storage.size())) return {word, nullptr};
      return {word, reinterpret_cast<uint8_t*>(seen.storage.data())};
    }
  }
  return channel_variable_bytes(record, bytes);
}

}  // namespace wellio
