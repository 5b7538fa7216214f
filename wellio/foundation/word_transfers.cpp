/*
 * Moves raw bits between 32-bit words and numbers and changes flag bits in place; WRDTOD and
 * DTOWRD are exact inverses.
 */
#include "wellio/foundation/word_transfers.h"

#include <bit>
#include <cstring>

namespace wellio {

int32_t WRDTOI(const int32_t& word) { return word; }

float WRDTOR(const int32_t& word) { return std::bit_cast<float>(word); }

double WRDTOD(const int32_t* words) {
  // Going through uint32_t stops sign extension: a low word of -1 must become 0xFFFFFFFF, or its
  // upper ones would overwrite the high word in the OR below.
  uint64_t low = static_cast<uint32_t>(words[0]);
  uint64_t high = static_cast<uint32_t>(words[1]);
  return std::bit_cast<double>(high << 32 | low);
}

void DTOWRD(const double& value, int32_t* words) {
  uint64_t bits = std::bit_cast<uint64_t>(value);
  words[0] = static_cast<int32_t>(static_cast<uint32_t>(bits));
  words[1] = static_cast<int32_t>(static_cast<uint32_t>(bits >> 32));
}

void BITCLR(int32_t& flags, const int32_t& mask) { flags &= ~mask; }

void BITSET(int32_t& flags, const int32_t& mask) { flags |= mask; }

bool BITTST(const int32_t& flags, const int32_t& mask) { return (flags & mask) != 0; }

void BITPUT(int32_t& flags, const int32_t& mask, const int32_t& on) {
  if (on != 0) {
    BITSET(flags, mask);
  } else {
    BITCLR(flags, mask);
  }
}

}  // namespace wellio
