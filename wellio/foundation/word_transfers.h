#pragma once
// Word transfers and flag bits: bits copied between 32-bit words and numbers
// without conversion. A 64-bit real spans two consecutive words, the first
// holding the low half; the words need no alignment.

#include <cstdint>

namespace wellio {

int32_t WRDTOI(const int32_t& word);
float WRDTOR(const int32_t& word);
double WRDTOD(const int32_t* words);
void DTOWRD(const double& value, int32_t* words);

void BITCLR(int32_t& flags, const int32_t& mask);
void BITSET(int32_t& flags, const int32_t& mask);
// True when any of the mask's bits is set.
bool BITTST(const int32_t& flags, const int32_t& mask);
// Sets the mask's bits when `on` is true (non-zero), else clears them.
void BITPUT(int32_t& flags, const int32_t& mask, const int32_t& on);

}  // namespace wellio
