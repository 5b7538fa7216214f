#pragma once
// Encoders for the LIS 79 representation codes the fixtures need. Each
// appends one element, most significant byte first.

#include <cstdint>

#include "testsupport/bytes.h"

namespace testsupport::lis {

// Representation code numbers.
enum LisCode : uint8_t {
  LIS49 = 49,  // 16-bit float: 12-bit two's-complement mantissa M, 4-bit exponent E: M/2048 * 2^E
  LIS56 = 56,  // 8-bit two's complement
  LIS65 = 65,  // ASCII text
  LIS66 = 66,  // unsigned byte
  LIS68 = 68,  // 32-bit float (below)
  LIS73 = 73,  // 32-bit two's complement
  LIS79 = 79,  // 16-bit two's complement
};

void put_lis56(Bytes& out, int8_t value);
void put_lis66(Bytes& out, uint8_t value);
void put_lis79(Bytes& out, int16_t value);
void put_lis73(Bytes& out, int32_t value);

// LIS 68: sign bit, 8-bit exponent X (excess 128), 23-bit fraction F with the
// value F / 2^23 * 2^(X - 128), F normalised to [0.5, 1). A negative value
// stores the two's complement of F in 23 bits and the one's complement of X.
// The magnitude is rounded to 23 bits, half away from zero; 0 is four zero
// bytes; a value whose exponent does not fit, or a NaN or infinity, throws.
void put_lis68(Bytes& out, float value);

// LIS 49: the smallest exponent E (0..15) whose mantissa still fits; the
// magnitude is rounded half away from zero. Values of 2^15 or more throw.
void put_lis49(Bytes& out, float value);

}  // namespace testsupport::lis
