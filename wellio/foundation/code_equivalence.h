#pragma once
// Whether a caller's variable takes a representation code's values as they
// are, so that the frame layer may move them without conversion.
//
// Variable codes of the channel-variable binding: 41 a 32-bit integer, 42 a
// 32-bit real, -1 to -5 the unpacked integers (-1 unsigned byte, -2 signed
// byte, -3 unsigned 16-bit, -4 signed 16-bit, -5 unsigned 32-bit).

#include <cstdint>

namespace wellio {

// Byte variables: -1 with 15, 66 or 128..255; -2 with 12, 56 or 128..255.
bool RPEQV1(const int32_t& variable_code, const int32_t& representation_code, int32_t& status);
// Wider variables: -3 with 16; -4 with 13 or 79; -5 with 17; 41 with 14 or 73;
// 42 with 2.
bool RPEQVN(const int32_t& variable_code, const int32_t& representation_code, int32_t& status);

}  // namespace wellio
