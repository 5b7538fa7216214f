#pragma once
// Number codecs: one element of a record encoding turned into a native value
// and back. Each codec is a small free function that takes the element's
// bytes and returns the position after the element (or after the block).
//
// Bytes travel in one of two forms:
//  - one byte a word: int32_t arrays with one byte value in each, in record
//    order (most significant byte first). Decoders look only at the low eight
//    bits of each word; encoders store 0 to 255.
//  - packed: uint8_t arrays in record order (the LIS 49 and LIS 68 block
//    codecs, which move up to 256 bytes per record-layer call).
//
// Element layouts (b0 first in the record):
//  UVARI       1, 2 or 4 bytes: b0 < 0x80 one byte; 0x80..0xBF two bytes,
//              14 bits; from 0xC0 four bytes, 30 bits.
//  LIS 56/79   8/16-bit two's complement.
//  LIS 49      bits 15..4 mantissa M (12-bit two's complement), bits 3..0
//              exponent E: M / 2048 * 2^E.
//  LIS 50      b0 b1 exponent E, b2 b3 mantissa M, both 16-bit two's
//              complement: M * 2^(E-15).
//  LIS 68      sign S, 8-bit exponent X, 23-bit fraction F:
//              F / 2^23 * 2^(X-128); negative values hold the two's
//              complement of F and the one's complement of X.
//  LIS 70      32-bit two's complement fixed point, value * 65536.
//  IBM single  sign, 7-bit excess-64 exponent of 16, 24-bit fraction.
//  VAX single  two little-endian 16-bit words, the one with sign, 8-bit
//              excess-128 exponent and top fraction bits first:
//              0.1f * 2^(exponent-128) with a hidden leading bit.

#include <bit>
#include <cstdint>

#include "wellio/foundation/exception_code.h"

namespace wellio {

// Status words of the codecs.
inline constexpr int32_t kStatusNotANumber = make_code(5, 183, 2);        // 0x50B72
inline constexpr int32_t kStatusPlusInfinity = make_code(5, 184, 2);      // 0x50B82
inline constexpr int32_t kStatusMinusInfinity = make_code(5, 185, 2);     // 0x50B92
inline constexpr int32_t kStatusInputOutOfRange = make_code(5, 188, 2);   // 0x50BC2
inline constexpr int32_t kStatusOutputOutOfRange = make_code(5, 189, 2);  // 0x50BD2
inline constexpr int32_t kStatusIntegerOverflow = make_code(5, 190, 2);   // 0x50BE2
inline constexpr int32_t kStatusIntegerNotOutput = make_code(5, 227, 3);  // 0x50E33
inline constexpr int32_t kStatusInvalidDatatype = make_code(6, 294, 3);   // 0x61263

// The value LIS 50 elements with an unreadable exponent decode to.
inline constexpr float kLis50OutOfRangeValue = -999.25f;

// UVARI. The encoder refuses values outside 0 to 2^30 - 1 (message 227;
// nothing written, `length` untouched) and otherwise leaves the status as it
// was. Both give the position after the 1, 2 or 4 bytes.
int32_t* RPE18(const int32_t& value, int32_t* bytes, int32_t& length, int32_t& status);
const int32_t* RPD18(const int32_t* bytes, int32_t& value, int32_t& length, int32_t& status);
// A packed UVARI where it lies: its size (1, 2 or 4) told by its first
// byte, and its value from its `size` bytes, as RPD18 decodes it.
inline int32_t packed_uvari_size(uint8_t first) { return first < 0x80 ? 1 : first < 0xC0 ? 2 : 4; }
inline int32_t decode_packed_uvari(const uint8_t* bytes, int32_t size) {
  if (size == 1) return bytes[0];
  if (size == 2) return (bytes[0] & 0x3F) << 8 | bytes[1];
  return (bytes[0] & 0x3F) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// LIS 56 and 79 (SSHORT and SNORM share the layouts). Out-of-range values
// are clipped with message 190; in range the status stays as it was.
int32_t* RPE56(const int32_t& value, int32_t* byte, int32_t& status);
int32_t* RPE79(const int32_t& value, int32_t* bytes, int32_t& status);
const int32_t* decode_lis56(const int32_t* byte, int32_t& value);
const int32_t* decode_lis79(const int32_t* bytes, int32_t& value);

// LIS 49 (and FSHORT). The encoder packs `count` values, two bytes each, and
// counts them in `done`; the decoder reads one element.
uint8_t* RPE49(const float* values, const int32_t& count, uint8_t* bytes, int32_t& done,
               int32_t& status);
const int32_t* decode_lis49(const int32_t* bytes, float& value);

// LIS 50.
const int32_t* RPI50(const int32_t* bytes, float& value, int32_t& status);
int32_t* RPE50(const float& value, int32_t* bytes, int32_t& status);

// LIS 68, whole blocks of packed elements.
uint8_t* RPE68(const float* values, const int32_t& count, uint8_t* bytes, int32_t& status);
// RPE68's word of an IEEE single whose exponent field is below 254 (zero
// or finite within the code's range): zero for either zero; else the
// fraction with its leading bit (a subnormal's doubled) and the exponent
// two more (2 for a subnormal), a positive value rounded half up unless the
// carry would leave 24 bits, a negative one as the complement of the
// exponent and the negated half fraction.
inline uint32_t lis68_word_in_range(uint32_t bits) {
  const uint32_t biased = (bits >> 23) & 0xFFu;
  const uint32_t fraction = bits & 0x7FFFFFu;
  if ((bits & 0x7FFFFFFFu) == 0) return 0;
  const uint32_t m = biased == 0 ? fraction << 1 : fraction | 0x800000u;
  const uint32_t exponent = biased == 0 ? 2 : biased + 2;
  if ((bits >> 31) == 0) return exponent << 23 | (m + (((m + 1) >> 23) & 1u)) >> 1;
  return 0x80000000u | (~exponent & 0xFFu) << 23 | ((0u - (m >> 1)) & 0x7FFFFFu);
}
const uint8_t* RPD68(const uint8_t* bytes, const int32_t& count, float* values, int32_t& status);
// One LIS 68 element as RPD68 decodes it: a sign, an 8-bit exponent
// (complemented in a negative value) and a 23-bit fraction (negated),
// fraction x 2^(exponent - 151) rounded once to float. The power of two is
// made as a double's bits and the product is exact in a double, so this is
// the value's ldexp without a call or a branch on the sign.
inline float decode_lis68(const uint8_t* bytes) {
  const uint32_t word = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                        uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
  const uint32_t negative = word >> 31;
  const uint32_t flip = 0u - negative;
  const uint32_t exponent = ((word >> 23) ^ flip) & 0xFFu;
  const uint32_t fraction = (((word & 0x7FFFFFu) ^ flip) + negative) & 0x7FFFFFu;
  const double scale = std::bit_cast<double>(uint64_t{exponent + 1023u - 151u} << 52);
  const double magnitude = static_cast<double>(fraction) * scale;
  const auto value = static_cast<float>(negative != 0 ? -magnitude : magnitude);
  return fraction == 0 ? 0.0f : value;
}
// `count` LIS 68 elements decoded as decode_lis68 decodes each, their floats
// stored one after another from `values` (any alignment).
void decode_lis68_block(const uint8_t* bytes, int32_t count, uint8_t* values);

// LIS 70, held as a 64-bit real.
int32_t* RPE70(const double& value, int32_t* bytes, int32_t& status);
const int32_t* decode_lis70(const int32_t* bytes, double& value);

// IEEE single and double: the bit pattern as it stands. The decoders mark
// NaN and infinities in the status (set, not signalled); callers replace them.
const int32_t* RPD02(const int32_t* bytes, float& value, int32_t& status);
int32_t* RPE02(const float& value, int32_t* bytes, int32_t& status);
const int32_t* RPD07(const int32_t* bytes, double& value, int32_t& status);
int32_t* RPE07(const double& value, int32_t* bytes, int32_t& status);

// IBM single, converted through the VAX form. Values beyond the VAX range
// saturate (message 188) and values below it become +0.0.
const int32_t* RPD05(const int32_t* bytes, float& value, int32_t& status);
int32_t* RPE05(const float& value, int32_t* bytes, int32_t& status);

// VAX single, bytes in VAX memory order.
const int32_t* RPD06(const int32_t* bytes, float& value, int32_t& status);
int32_t* RPE06(const float& value, int32_t* bytes, int32_t& status);
// The same four bytes as RPE06 gives them, into a record buffer.
void put_vsingl(float value, uint8_t* bytes);

// Limits of IEEE single and double, used to replace infinities.
void RPMXSG(float& value);   // largest finite single, 0x7F7FFFFF
void RPMNSG(float& value);   // smallest positive normal single, 0x00800000
void RPMXDB(double& value);  // largest finite double, 0x7FEFFFFFFFFFFFFF
void RPMNDB(double& value);  // smallest positive normal double, 0x0010000000000000

// Bytes of an unpacked-integer variable code: -1 unsigned and -2 signed byte,
// -3 unsigned and -4 signed 16-bit, -5 unsigned 32-bit; -1 (status 294) for
// any other code.
int32_t RPUNSZ(const int32_t& code, int32_t& status);

}  // namespace wellio
