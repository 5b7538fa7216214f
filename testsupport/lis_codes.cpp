/*
 * Appends numbers in LIS form. Integers are cast to unsigned to keep their bit pattern, while the
 * two float codes scale the magnitude first and bring in the sign last. A value that is refused
 * throws before a byte is appended, so the output stays unchanged.
 */
#include "testsupport/lis_codes.h"

#include <cmath>
#include <stdexcept>

namespace testsupport::lis {

void put_lis56(Bytes& out, int8_t value) { put_u8(out, static_cast<uint8_t>(value)); }
void put_lis66(Bytes& out, uint8_t value) { put_u8(out, value); }
void put_lis79(Bytes& out, int16_t value) { put_be16(out, static_cast<uint16_t>(value)); }
void put_lis73(Bytes& out, int32_t value) { put_be32(out, static_cast<uint32_t>(value)); }

void put_lis68(Bytes& out, float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("LIS 68 of a NaN or infinity");
  if (value == 0.0f) {
    put_be32(out, 0);
    return;
  }
  int exponent = 0;
  double mantissa = std::frexp(std::fabs(static_cast<double>(value)), &exponent);
  auto fraction = static_cast<uint32_t>(std::llround(std::ldexp(mantissa, 23)));
  if (fraction == 0x800000u) {  // rounded up to 1.0: renormalise
    fraction >>= 1;
    ++exponent;
  }
  int biased = exponent + 128;
  // A magnitude of 2^127 has exponent 128 and gives 256, which is refused, as is 2^-149 with -20.
  if (biased < 0 || biased > 255) throw std::invalid_argument("LIS 68 exponent out of range");
  uint32_t word = 0;
  // 1.0 splits into 0.5 * 2^1, so the fraction is 0x400000, the exponent 129 and the word
  // 0x40C00000; -1.0 becomes 0xBF400000.
  if (value > 0) {
    word = static_cast<uint32_t>(biased) << 23 | fraction;
  } else {
    word = 0x80000000u | static_cast<uint32_t>(~biased & 0xFF) << 23 |
           ((0x800000u - fraction) & 0x7FFFFFu);
  }
  put_be32(out, word);
}

void put_lis49(Bytes& out, float value) {
  if (!std::isfinite(value)) throw std::invalid_argument("LIS 49 of a NaN or infinity");
  double magnitude = std::fabs(static_cast<double>(value));
  for (int exponent = 0; exponent <= 15; ++exponent) {
    // For 100.0, exponent 6 gives 3200, which is too large, and 7 gives 1600, so the word is
    // 0x6407.
    long long mantissa = std::llround(std::ldexp(magnitude, 11 - exponent));
    if (mantissa > 2047) continue;
    if (value < 0) mantissa = -mantissa;
    put_be16(out, static_cast<uint16_t>((mantissa & 0xFFF) << 4 | exponent));
    return;
  }
  // Rounding puts the limit just under 2^15: 32760 / 16 = 2047.5 rounds to 2048 and ends here.
  throw std::invalid_argument("LIS 49 value out of range");
}

}  // namespace testsupport::lis
