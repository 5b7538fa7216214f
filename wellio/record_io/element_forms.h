#pragma once
// The stored form of one element of the fixed-size codes that the value
// routines decode and encode themselves, and the conversions between the
// classes a value is held in that those routines share.
//
// Bytes travel one a word, in record order (b0 first), as the record layer's
// byte blocks hold them. Integers are big-endian. Two codes keep their
// 16-bit halves swapped:
//   80          a 32-bit real whose bit pattern is b2 b3 b0 b1
//   21, 69      two such words: b2 b3 b0 b1, then b6 b7 b4 b5 (DTIME parts,
//               or a 64-bit real whose low word is the first)

#include <cstdint>
#include <string_view>

namespace wellio {

int32_t read_signed8(const int32_t* bytes);
int32_t read_signed16(const int32_t* bytes);
int32_t read_unsigned16(const int32_t* bytes);
// The 32-bit word; values from 2^31 up come out negative.
int32_t read_word32(const int32_t* bytes);
void write_16(int32_t value, int32_t* bytes);  // the low 16 bits
void write_32(int32_t value, int32_t* bytes);

// Code 80 and the words of codes 21 and 69.
int32_t read_swapped_word(const int32_t* bytes);
void write_swapped_word(int32_t word, int32_t* bytes);
float read_lis80(const int32_t* bytes);
void write_lis80(float value, int32_t* bytes);
// Code 69 as a 64-bit real (word 1 the low half, word 2 the high half).
double read_lis69(const int32_t* bytes);
void write_lis69(double value, int32_t* bytes);

// The nearest whole number, halves away from zero, as a 32-bit integer.
// Values beyond 32 bits give the nearest bound and NaN gives 0: the value
// routines take such values without failing.
int32_t nearest_integer(double value);
// The nearest 32-bit real; finite values beyond the single range give the
// largest single of their sign (never an infinity that was not there).
float nearest_single(double value);

// IEEE special values after an IEEE decoder marked them in `decoded` (its
// status): NaN becomes 0, +infinity the largest finite value and -infinity
// the most negative finite value of the target precision (we keep the sign;
// it used to become the smallest positive normal value). Each is signalled
// under `routine` with the code (messages 183, 184, 185); the signal's result
// goes into `status`, which is left alone for ordinary values.
float settle_ieee_single(float value, int32_t decoded, const int32_t& code,
                         std::string_view routine, int32_t& status);
double settle_ieee_double(double value, int32_t decoded, const int32_t& code,
                          std::string_view routine, int32_t& status);
// A decoded 64-bit value going into a 32-bit real: NaN and infinities get the
// single limits, ordinary values are rounded (nearest_single).
float settle_ieee_double_as_single(double value, int32_t decoded, const int32_t& code,
                                   std::string_view routine, int32_t& status);

}  // namespace wellio
