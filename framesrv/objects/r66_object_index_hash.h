#pragma once
// The tables that find objects by identifier (a set's objects, a logical
// file's IFLR objects): an identifier's hash, and the gap a slot leaves in
// an open-addressed table probed linearly closed.
//
// The hash takes eight characters at a
// time, and the last eight (or, for a shorter one, its characters) read at
// once, overlapping what went before: a few dozen instructions for a name
// of a dozen characters, where the library's string hash took some ninety.
// The length is hashed too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace framesrv {
namespace identifier_hash {

// The two halves of the 128-bit product folded together: every bit of
// either factor reaches the low bits a table's slots are chosen by.
inline uint64_t folded_product(uint64_t a, uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<uint64_t>(product) ^ static_cast<uint64_t>(product >> 64);
}

inline uint64_t word_at(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

inline uint32_t half_word_at(const char* at) {
  uint32_t half;
  std::memcpy(&half, at, sizeof half);
  return half;
}

}  // namespace identifier_hash

inline uint64_t r66_IdentifierHash(std::string_view identifier) {
  using namespace identifier_hash;
  constexpr uint64_t kWordFactor = 0x9E3779B97F4A7C15u;
  constexpr uint64_t kEndFactor = 0xD6E8FEB86659FD93u;
  const char* at = identifier.data();
  const std::size_t length = identifier.size();
  uint64_t hash = length;
  uint64_t last = 0;
  if (length >= sizeof(uint64_t)) {
    for (std::size_t done = sizeof(uint64_t); done < length; done += sizeof(uint64_t)) {
      hash = folded_product(hash ^ word_at(at + done - sizeof(uint64_t)), kWordFactor);
    }
    last = word_at(at + length - sizeof(uint64_t));
  } else if (length >= sizeof(uint32_t)) {
    last = uint64_t{half_word_at(at + length - sizeof(uint32_t))} << 32 | half_word_at(at);
  } else if (length > 0) {
    last = uint64_t{static_cast<unsigned char>(at[0])} << 16 |
           uint64_t{static_cast<unsigned char>(at[length / 2])} << 8 |
           static_cast<unsigned char>(at[length - 1]);
  }
  return folded_product(hash ^ last, kEndFactor);
}

// Empties slot `free` of a table of `mask` + 1 slots (a power of two)
// probed linearly and moves the slots probed after it back, so that no
// probe meets a gap before its entry. `home(slot)` is where a slot's probe
// begins, `used(slot)` whether it holds an entry.
template <typename Slot, typename Home, typename Used>
void r66_CloseProbeGap(Slot* slots, std::size_t mask, std::size_t free, Home&& home, Used&& used) {
  slots[free] = {};
  for (std::size_t at = (free + 1) & mask; used(slots[at]); at = (at + 1) & mask) {
    // A slot may move back into the gap when its probe begins at or before
    // the gap (cyclically), not between the gap and itself.
    const std::size_t begins = home(slots[at]);
    const bool begins_between =
        free <= at ? (free < begins && begins <= at) : (free < begins || begins <= at);
    if (begins_between) continue;
    slots[free] = slots[at];
    slots[at] = {};
    free = at;
  }
}

}  // namespace framesrv
