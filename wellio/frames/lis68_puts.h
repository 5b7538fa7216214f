#pragma once
// LIS 68 words of the REAL values a LIS frame's put encodes. The put looked
// at them first (its plan's check): none is a NaN, an infinity or beyond
// the code's exponent, so the word is made without RPE68's call and checks,
// bit for bit as RPE68 makes it; a value that is not so (none, where the
// put's check holds) still goes through RPE68.

#include <bit>
#include <cstdint>
#include <cstring>

#include "wellio/foundation/number_codecs.h"

namespace wellio {

// `count` REAL values from `from` as LIS 68 words at `to`, as RPE68 puts
// them.
inline void put_lis68_values(const uint8_t* from, int32_t count, uint8_t* to) {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t bits = 0;
    std::memcpy(&bits, from + 4 * i, sizeof bits);
    if (((bits >> 23) & 0xFFu) >= 254) {
      int32_t ignored = 0;
      RPE68(reinterpret_cast<const float*>(from + 4 * i), 1, to + 4 * i, ignored);
      continue;
    }
    uint32_t word = lis68_word_in_range(bits);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    std::memcpy(to + 4 * i, &word, sizeof word);
  }
}

}  // namespace wellio
