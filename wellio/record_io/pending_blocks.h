#pragma once
// The chain of pool blocks an LU holds until its unit is closed or the LU is
// released: LU descriptor word 31 holds the handle of the first, word 1 of
// each block the handle of the next, 0 ends the chain.

#include <cstdint>

namespace wellio {

// Frees the LU's chain, unless an end-of-unit exchange is running (LU flag
// 0x800).
void LUFRBK(const int32_t& lu, int32_t& status);

}  // namespace wellio
