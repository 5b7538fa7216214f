#include "wellio/foundation/number_codecs.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

constexpr int32_t kUvariMax = 0x3FFFFFFF;
constexpr std::string_view kUvariName = "KUVARI";

uint32_t byte_at(const int32_t* bytes, int i) { return static_cast<uint32_t>(bytes[i]) & 0xFFu; }

uint32_t big_endian_word(const int32_t* bytes) {
  return byte_at(bytes, 0) << 24 | byte_at(bytes, 1) << 16 | byte_at(bytes, 2) << 8 |
         byte_at(bytes, 3);
}

int32_t* put_big_endian_word(uint32_t word, int32_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<int32_t>((word >> (24 - 8 * i)) & 0xFFu);
  return bytes + 4;
}

void put_packed_word(uint32_t word, uint8_t* bytes) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

// A VAX F-floating value sits in memory as two little-endian 16-bit words,
// the word with sign and exponent first: memory b0 b1 b2 b3 holds the 32-bit
// word b1 b0 b3 b2.
uint32_t vax_word(const int32_t* bytes) {
  return byte_at(bytes, 1) << 24 | byte_at(bytes, 0) << 16 | byte_at(bytes, 3) << 8 |
         byte_at(bytes, 2);
}

int32_t* put_vax_word(uint32_t word, int32_t* bytes) {
  bytes[0] = static_cast<int32_t>((word >> 16) & 0xFFu);
  bytes[1] = static_cast<int32_t>((word >> 24) & 0xFFu);
  bytes[2] = static_cast<int32_t>(word & 0xFFu);
  bytes[3] = static_cast<int32_t>((word >> 8) & 0xFFu);
  return bytes + 4;
}

constexpr uint32_t kSignBit = 0x80000000u;
constexpr uint32_t kLargestVaxMagnitude = 0x7FFFFFFFu;

// The VAX exponent is the IEEE one plus 2 (excess 128 of 0.1f against excess
// 127 of 1.f); the two smallest VAX exponents land among the IEEE subnormals,
// rounded half up.
float ieee_from_vax(uint32_t word) {
  const uint32_t sign = word & kSignBit;
  const uint32_t exponent = (word >> 23) & 0xFFu;
  const uint32_t fraction = word & 0x7FFFFFu;
  uint32_t bits;
  if (exponent >= 3) {
    bits = sign | (exponent - 2) << 23 | fraction;
  } else if (exponent == 2) {
    bits = sign | (0x800000u + fraction + 1) >> 1;  // all ones carries into 2^-126
  } else if (exponent == 1) {
    bits = sign | (0x800000u + fraction + 2) >> 2;
  } else {
    bits = 0;
  }
  return std::bit_cast<float>(bits);
}

// IEEE single to the VAX word: values from 2^127 up, infinities and NaNs
// become the largest VAX value of their sign; subnormals keep what the two
// smallest VAX exponents can hold and the rest become an unsigned zero.
uint32_t vax_from_ieee(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t sign = bits & kSignBit;
  const uint32_t exponent = (bits >> 23) & 0xFFu;
  const uint32_t fraction = bits & 0x7FFFFFu;
  if (bits == 0) return 0;
  if (exponent >= 254) return sign | kLargestVaxMagnitude;
  if (exponent >= 1) return sign | (exponent + 2) << 23 | fraction;
  if (fraction & 0x400000u) return sign | 2u << 23 | ((fraction << 1) & 0x7FFFFFu);
  if (fraction & 0x200000u) return sign | 1u << 23 | ((fraction << 2) & 0x7FFFFFu);
  return 0;
}

int32_t signal_not_a_number(std::string_view routine, int32_t code, float value) {
  return SIGNLIRR(GETEDT(), kStatusNotANumber, routine, "IRR ", code, 0.0f, value);
}

// The message shows only the code; the value and the first byte written go
// along for handlers. No front has this argument list, so the words are
// built here.
int32_t signal_output_out_of_range(std::string_view routine, int32_t code, float value,
                                   int32_t first_byte) {
  return signal_detail::signal_with(GETEDT(), kStatusOutputOutOfRange, routine, "IRI ", code, value,
                                    first_byte);
}

}  // namespace

int32_t* RPE18(const int32_t& value, int32_t* bytes, int32_t& length, int32_t& status) {
  if (value < 0 || value > kUvariMax) {
    status = SIGNLIC(GETEDT(), kStatusIntegerNotOutput, "RPE18", "IC ", value, kUvariName);
    return bytes;
  }
  const auto v = static_cast<uint32_t>(value);
  if (v <= 0x7F) {
    bytes[0] = static_cast<int32_t>(v);
    length = 1;
  } else if (v <= 0x3FFF) {
    bytes[0] = static_cast<int32_t>(0x80 + (v >> 8));
    bytes[1] = static_cast<int32_t>(v & 0xFF);
    length = 2;
  } else {
    put_big_endian_word(0xC0000000u | v, bytes);
    length = 4;
  }
  return bytes + length;
}

const int32_t* RPD18(const int32_t* bytes, int32_t& value, int32_t& length, int32_t& status) {
  status = 0;
  const uint32_t b0 = byte_at(bytes, 0);
  if (b0 < 0x80) {
    value = static_cast<int32_t>(b0);
    length = 1;
  } else if (b0 < 0xC0) {
    value = static_cast<int32_t>((b0 - 0x80) << 8 | byte_at(bytes, 1));
    length = 2;
  } else {
    value = static_cast<int32_t>(big_endian_word(bytes) & 0x3FFFFFFFu);
    length = 4;
  }
  return bytes + length;
}

int32_t* RPE56(const int32_t& value, int32_t* byte, int32_t& status) {
  if (value < -128) {
    byte[0] = 0x80;
    status = SIGNLII(GETEDT(), kStatusIntegerOverflow, "RPE56", "II ", 56, -128);
  } else if (value > 127) {
    byte[0] = 0x7F;
    status = SIGNLII(GETEDT(), kStatusIntegerOverflow, "RPE56", "II ", 56, 127);
  } else {
    byte[0] = value & 0xFF;
  }
  return byte + 1;
}

int32_t* RPE79(const int32_t& value, int32_t* bytes, int32_t& status) {
  int32_t used = value;
  if (value < -32768) {
    used = -32768;
    status = SIGNLII(GETEDT(), kStatusIntegerOverflow, "RPE79", "II ", 79, used);
  } else if (value > 32767) {
    used = 32767;
    status = SIGNLII(GETEDT(), kStatusIntegerOverflow, "RPE79", "II ", 79, used);
  }
  bytes[0] = (used >> 8) & 0xFF;
  bytes[1] = used & 0xFF;
  return bytes + 2;
}

const int32_t* decode_lis56(const int32_t* byte, int32_t& value) {
  value = static_cast<int8_t>(byte_at(byte, 0));
  return byte + 1;
}

const int32_t* decode_lis79(const int32_t* bytes, int32_t& value) {
  value = static_cast<int16_t>(byte_at(bytes, 0) << 8 | byte_at(bytes, 1));
  return bytes + 2;
}

uint8_t* RPE49(const float* values, const int32_t& count, uint8_t* bytes, int32_t& done,
               int32_t& status) {
  status = 0;
  done = 0;
  for (int32_t i = 0; i < count; ++i, ++done) {
    const float x = values[i];
    uint8_t* out = bytes + 2 * i;
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const bool negative = (bits & kSignBit) != 0;
    const uint32_t biased = (bits >> 23) & 0xFFu;
    out[0] = out[1] = 0;
    if ((bits & 0x7FFFFFFFu) == 0) continue;
    if (std::isnan(x)) {
      status = signal_not_a_number("RPE49", 49, x);
      continue;
    }
    // Below 2^-11 nothing is left of a 12-bit mantissa at exponent 0.
    if (biased <= 115) continue;
    int32_t exponent = static_cast<int32_t>(biased) - 126;
    if (std::isinf(x) || exponent > 15) {
      out[0] = negative ? 0x80 : 0x7F;
      out[1] = negative ? 0x0F : 0xFF;
      status = signal_output_out_of_range("RPE49", 49, x, out[0]);
      continue;
    }
    uint32_t m = (bits & 0x7FFFFFu) | 0x800000u;
    if (exponent < 0) {
      m >>= -exponent;
      exponent = 0;
    }
    if (negative) m = 0u - m;
    // Mantissa bits 23..13 of m below the sign: truncated toward minus infinity.
    out[0] = static_cast<uint8_t>((negative ? 0x80u : 0u) | ((m >> 17) & 0x7Fu));
    out[1] = static_cast<uint8_t>(((m >> 13) & 0xFu) << 4 | static_cast<uint32_t>(exponent));
  }
  return bytes + 2 * (count > 0 ? count : 0);
}

const int32_t* decode_lis49(const int32_t* bytes, float& value) {
  int32_t mantissa = static_cast<int32_t>(byte_at(bytes, 0) << 4 | byte_at(bytes, 1) >> 4);
  if (mantissa >= 2048) mantissa -= 4096;
  const int32_t exponent = static_cast<int32_t>(byte_at(bytes, 1) & 0xFu);
  value = static_cast<float>(std::ldexp(mantissa, exponent - 11));
  return bytes + 2;
}

const int32_t* RPI50(const int32_t* bytes, float& value, int32_t& status) {
  status = 0;
  const int32_t exponent = static_cast<int16_t>(byte_at(bytes, 0) << 8 | byte_at(bytes, 1));
  const int32_t mantissa = static_cast<int16_t>(byte_at(bytes, 2) << 8 | byte_at(bytes, 3));
  if (exponent >= -113 && exponent <= 127) {
    value = static_cast<float>(std::ldexp(mantissa, exponent - 15));
  } else {
    value = kLis50OutOfRangeValue;
    const float fraction = static_cast<float>(mantissa) / 32768.0f;
    status = SIGNLIIRR(GETEDT(), kStatusInputOutOfRange, "RPI50", "IIRR ", 50, exponent, fraction,
                       kLis50OutOfRangeValue);
  }
  return bytes + 4;
}

int32_t* RPE50(const float& value, int32_t* bytes, int32_t& status) {
  status = 0;
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const bool negative = (bits & kSignBit) != 0;
  if ((bits & 0x7FFFFFFFu) == 0) return put_big_endian_word(0, bytes);
  if (std::isnan(value)) {
    status = signal_not_a_number("RPE50", 50, value);
    return put_big_endian_word(0, bytes);
  }
  if (std::isinf(value)) {
    put_big_endian_word(negative ? 0x7FFF8001u : 0x7FFF7FFFu, bytes);
    status = signal_output_out_of_range("RPE50", 50, value, bytes[0]);
    return bytes + 4;
  }
  // |value| = m / 2^24 * 2^exponent with bit 23 of m set.
  const uint32_t biased = (bits >> 23) & 0xFFu;
  uint32_t m = bits & 0x7FFFFFu;
  int32_t exponent;
  if (biased == 0) {
    exponent = -125;
    while ((m & 0x800000u) == 0) {
      m <<= 1;
      --exponent;
    }
  } else {
    m |= 0x800000u;
    exponent = static_cast<int32_t>(biased) - 126;
  }
  if (negative) m = 0u - m;
  // The 16-bit mantissa is m / 2^9, truncated toward minus infinity.
  const uint32_t word = (static_cast<uint32_t>(exponent) & 0xFFFFu) << 16 | ((m >> 9) & 0xFFFFu);
  return put_big_endian_word(word, bytes);
}

uint8_t* RPE68(const float* values, const int32_t& count, uint8_t* bytes, int32_t& status) {
  status = 0;
  for (int32_t i = 0; i < count; ++i) {
    const float x = values[i];
    uint8_t* out = bytes + 4 * i;
    const uint32_t bits = std::bit_cast<uint32_t>(x);
    const bool negative = (bits & kSignBit) != 0;
    const uint32_t biased = (bits >> 23) & 0xFFu;
    uint32_t word = 0;
    if ((bits & 0x7FFFFFFFu) == 0) {
      word = 0;
    } else if (std::isnan(x)) {
      status = signal_not_a_number("RPE68", 68, x);
    } else if (biased >= 254) {
      word = negative ? 0x80000001u : 0x7FFFFFFFu;
      status = signal_output_out_of_range("RPE68", 68, x, static_cast<int32_t>(word >> 24));
    } else {
      word = lis68_word_in_range(bits);
    }
    put_packed_word(word, out);
  }
  return bytes + 4 * (count > 0 ? count : 0);
}

namespace {

// decode_lis68_block's wide steps. A fraction (below 2^23) is exact in a
// float, and so is its product with 2^(exponent - 151) while that power and
// the product are normal floats (exponent 25 and above): then the float
// product is the rounded double of decode_lis68, which takes the groups
// holding a smaller exponent. The power's bits are the exponent's own bits
// (in place, complemented in a negative word) less 24 in the exponent
// field, and the signed fraction (the sign bit spread over the exponent's
// bits) times the power carries the sign; a fraction of zero bits is +0
// whatever the sign. Checked against decode_lis68 on every 32-bit word.
#if defined(__x86_64__)
struct DecodedEight {
  __m256 values;
  __m256i small;  // lanes decode_lis68 must take
};

struct Lis68Constants {
  __m256i reverse;
  __m256i fraction_bits;
  __m256i exponent_bits;
  __m256i least_exponent;
  __m256i float_bias;
  __m256i zero;
};

[[gnu::target("avx2"), gnu::always_inline]] inline DecodedEight decode_lis68_eight(
    const Lis68Constants& c, const uint8_t* bytes) {
  const __m256i word =
      _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes)), c.reverse);
  const __m256i flip = _mm256_srai_epi32(word, 31);
  const __m256i exponent = _mm256_and_si256(_mm256_xor_si256(word, flip), c.exponent_bits);
  const __m256i fraction = _mm256_and_si256(word, c.fraction_bits);
  const __m256i zero_fraction = _mm256_cmpeq_epi32(fraction, c.zero);
  const __m256i small =
      _mm256_andnot_si256(zero_fraction, _mm256_cmpgt_epi32(c.least_exponent, exponent));
  const __m256i signed_fraction =
      _mm256_or_si256(fraction, _mm256_andnot_si256(c.fraction_bits, flip));
  const __m256 scale = _mm256_castsi256_ps(_mm256_add_epi32(exponent, c.float_bias));
  const __m256 eight = _mm256_mul_ps(_mm256_cvtepi32_ps(signed_fraction), scale);
  return {_mm256_andnot_ps(_mm256_castsi256_ps(zero_fraction), eight), small};
}

// One group stored, its lanes for decode_lis68 (if any) decoded one by one.
[[gnu::target("avx2")]] void store_lis68_eight(const DecodedEight& eight, const uint8_t* bytes,
                                               uint8_t* values) {
  if (_mm256_testz_si256(eight.small, eight.small) != 0) {
    _mm256_storeu_ps(reinterpret_cast<float*>(values), eight.values);
    return;
  }
  for (int32_t k = 0; k < 8; ++k) {
    const float value = decode_lis68(bytes + 4 * k);
    std::memcpy(values + 4 * k, &value, sizeof value);
  }
}

// Two groups a step, their lanes for decode_lis68 looked for at once.
[[gnu::target("avx2")]] void decode_lis68_eights(const uint8_t* bytes, int32_t eights,
                                                 uint8_t* values) {
  const Lis68Constants c = {_mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12,
                                             3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12),
                            _mm256_set1_epi32(0x7FFFFF),
                            _mm256_set1_epi32(0x7F800000),
                            _mm256_set1_epi32(25 << 23),
                            _mm256_set1_epi32((127 - 151) * (1 << 23)),
                            _mm256_setzero_si256()};
  int32_t e = 0;
  for (; e + 2 <= eights; e += 2, bytes += 64, values += 64) {
    const DecodedEight low = decode_lis68_eight(c, bytes);
    const DecodedEight high = decode_lis68_eight(c, bytes + 32);
    const __m256i small = _mm256_or_si256(low.small, high.small);
    if (_mm256_testz_si256(small, small) == 0) [[unlikely]] {
      store_lis68_eight(low, bytes, values);
      store_lis68_eight(high, bytes + 32, values + 32);
      continue;
    }
    _mm256_storeu_ps(reinterpret_cast<float*>(values), low.values);
    _mm256_storeu_ps(reinterpret_cast<float*>(values + 32), high.values);
  }
  if (e < eights) store_lis68_eight(decode_lis68_eight(c, bytes), bytes, values);
}
#endif

}  // namespace

void decode_lis68_block(const uint8_t* bytes, int32_t count, uint8_t* values) {
  int32_t i = 0;
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    decode_lis68_eights(bytes, count / 8, values);
    i = count / 8 * 8;
  }
#endif
  for (; i < count; ++i) {
    const float value = decode_lis68(bytes + 4 * i);
    std::memcpy(values + 4 * i, &value, sizeof value);
  }
}

const uint8_t* RPD68(const uint8_t* bytes, const int32_t& count, float* values, int32_t& status) {
  status = 0;
  if (count > 0) decode_lis68_block(bytes, count, reinterpret_cast<uint8_t*>(values));
  return bytes + 4 * (count > 0 ? count : 0);
}

int32_t* RPE70(const double& value, int32_t* bytes, int32_t& status) {
  status = 0;
  uint32_t word = 0;
  if (value == 0.0) {
    word = 0;
  } else if (std::isnan(value)) {
    status = SIGNLI(GETEDT(), kStatusNotANumber, "RPE70", "I ", 70);
  } else if (std::fabs(value) >= 32768.0) {
    word = value < 0 ? 0x80000001u : 0x7FFFFFFFu;
    status = SIGNLI(GETEDT(), kStatusOutputOutOfRange, "RPE70", "I ", 70);
  } else if (std::fabs(value) >= 0x1p-16) {
    word = static_cast<uint32_t>(static_cast<int32_t>(std::floor(value * 65536.0)));
  }
  return put_big_endian_word(word, bytes);
}

const int32_t* decode_lis70(const int32_t* bytes, double& value) {
  value = static_cast<int32_t>(big_endian_word(bytes)) / 65536.0;
  return bytes + 4;
}

const int32_t* RPD02(const int32_t* bytes, float& value, int32_t& status) {
  const uint32_t bits = big_endian_word(bytes);
  value = std::bit_cast<float>(bits);
  status = 0;
  if ((bits & 0x7F800000u) == 0x7F800000u) {
    if ((bits & 0x7FFFFFu) != 0) {
      status = kStatusNotANumber;
    } else {
      status = (bits & kSignBit) ? kStatusMinusInfinity : kStatusPlusInfinity;
    }
  }
  return bytes + 4;
}

int32_t* RPE02(const float& value, int32_t* bytes, int32_t& status) {
  status = 0;
  return put_big_endian_word(std::bit_cast<uint32_t>(value), bytes);
}

const int32_t* RPD07(const int32_t* bytes, double& value, int32_t& status) {
  const uint64_t bits = uint64_t{big_endian_word(bytes)} << 32 | big_endian_word(bytes + 4);
  value = std::bit_cast<double>(bits);
  status = 0;
  constexpr uint64_t kExponent = 0x7FF0000000000000u;
  if ((bits & kExponent) == kExponent) {
    if ((bits & 0x000FFFFFFFFFFFFFu) != 0) {
      status = kStatusNotANumber;
    } else {
      status = (bits >> 63) ? kStatusMinusInfinity : kStatusPlusInfinity;
    }
  }
  return bytes + 8;
}

int32_t* RPE07(const double& value, int32_t* bytes, int32_t& status) {
  status = 0;
  const auto bits = std::bit_cast<uint64_t>(value);
  put_big_endian_word(static_cast<uint32_t>(bits >> 32), bytes);
  return put_big_endian_word(static_cast<uint32_t>(bits), bytes + 4);
}

const int32_t* RPD05(const int32_t* bytes, float& value, int32_t& status) {
  status = 0;
  const uint32_t word = big_endian_word(bytes);
  uint32_t fraction = word & 0xFFFFFFu;
  if (fraction == 0) {
    value = 0.0f;
    return bytes + 4;
  }
  // |value| = fraction / 2^24 * 2^exponent, a power of 16 turned into one of 2.
  int32_t exponent = static_cast<int32_t>((word >> 24) & 0x7Fu) * 4 - 256;
  while ((fraction & 0x800000u) == 0) {
    fraction <<= 1;
    --exponent;
  }
  const int32_t vax_exponent = exponent + 128;
  const uint32_t sign = word & kSignBit;
  if (vax_exponent > 255) {
    // The hexadecimal exponent reaches far beyond the VAX range; an unchecked
    // exponent would run into the sign bit. Saturate and say so.
    value = ieee_from_vax(sign | kLargestVaxMagnitude);
    const float shown = (sign ? -1.0f : 1.0f) * static_cast<float>(fraction) / 0x1p24f;
    status =
        SIGNLIIRR(GETEDT(), kStatusInputOutOfRange, "RPD05", "IIRR ", 5, exponent, shown, value);
  } else if (vax_exponent < 1) {
    value = 0.0f;  // below the smallest VAX value, as the encoder drops it
  } else {
    value =
        ieee_from_vax(sign | static_cast<uint32_t>(vax_exponent) << 23 | (fraction & 0x7FFFFFu));
  }
  return bytes + 4;
}

int32_t* RPE05(const float& value, int32_t* bytes, int32_t& status) {
  status = 0;
  const uint32_t vax = vax_from_ieee(value);
  const uint32_t vax_exponent = (vax >> 23) & 0xFFu;
  if (vax_exponent == 0) return put_big_endian_word(0, bytes);
  uint32_t fraction = (vax & 0x7FFFFFu) | 0x800000u;
  int32_t exponent = static_cast<int32_t>(vax_exponent) - 128;
  while (exponent % 4 != 0) {  // the fraction is truncated, not rounded
    fraction >>= 1;
    ++exponent;
  }
  const uint32_t word =
      (vax & kSignBit) | static_cast<uint32_t>(exponent / 4 + 64) << 24 | fraction;
  return put_big_endian_word(word, bytes);
}

const int32_t* RPD06(const int32_t* bytes, float& value, int32_t& status) {
  status = 0;
  const uint32_t word = vax_word(bytes);
  value = ieee_from_vax(word);
  // Exponent 0 with the sign set is the VAX reserved operand, which traps on
  // that machine: read as zero with the not-a-number warning. Exponent 0
  // without the sign is zero whatever the fraction.
  if ((word & 0x7F800000u) == 0 && (word & kSignBit)) {
    status = SIGNLI(GETEDT(), kStatusNotANumber, "RPD06", "I ", 6);
  }
  return bytes + 4;
}

int32_t* RPE06(const float& value, int32_t* bytes, int32_t& status) {
  status = 0;
  return put_vax_word(vax_from_ieee(value), bytes);
}

void put_vsingl(float value, uint8_t* bytes) {
  const uint32_t word = vax_from_ieee(value);
  bytes[0] = static_cast<uint8_t>(word >> 16);
  bytes[1] = static_cast<uint8_t>(word >> 24);
  bytes[2] = static_cast<uint8_t>(word);
  bytes[3] = static_cast<uint8_t>(word >> 8);
}

void RPMXSG(float& value) { value = std::bit_cast<float>(0x7F7FFFFFu); }
void RPMNSG(float& value) { value = std::bit_cast<float>(0x00800000u); }
void RPMXDB(double& value) { value = std::bit_cast<double>(uint64_t{0x7FEFFFFFFFFFFFFF}); }
void RPMNDB(double& value) { value = std::bit_cast<double>(uint64_t{0x0010000000000000}); }

int32_t RPUNSZ(const int32_t& code, int32_t& status) {
  status = 0;
  switch (code) {
    case -1:
    case -2:
      return 1;
    case -3:
    case -4:
      return 2;
    case -5:
      return 4;
    default:
      status = kStatusInvalidDatatype;
      return -1;
  }
}

}  // namespace wellio
