#pragma once
// Conversions between numbers and the library's blank-padded texts. They
// never signal: a failure is a status code set directly (facility TLS,
// severity 3) with 0 or a text full of "*" as the result.
//
//   132323  text to number: nothing could be read
//   132339  integer to decimal text: the digits do not fit
//   132355  integer to hexadecimal text: the digits do not fit
//   132371  integer to octal text: the digits do not fit
//   132307  real to text: the value does not fit
//
// They read and write with the C locale whatever the program's locale is,
// so a decimal point is always ".".

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Text to number: nothing could be read ("ERROR CONVERTING %C1 TO NUMERIC").
inline constexpr int32_t kStatusTextNotNumber = 132323;

// Text to number: the first 29 characters, leading white space passed over,
// as much of a number as can be read; characters after it are ignored. A
// blank text, a text without a number, and (for CTOI) a number outside 32
// bits give 0 with status 132323.
int32_t CTOI(std::string_view text, int32_t& status);
float CTOR(std::string_view text, int32_t& status);
float CTORF(std::string_view text, int32_t& status);
double CTOD(std::string_view text, int32_t& status);

// Integer to left-justified decimal, octal (of the 32-bit pattern) and
// upper-case hexadecimal digits. The S forms are the same conversions.
void ITOC(FixedText text, const int32_t& value, int32_t& status);
void ITOCS(FixedText text, const int32_t& value, int32_t& status);
void OTOC(FixedText text, const int32_t& value, int32_t& status);
void OTOCS(FixedText text, const int32_t& value, int32_t& status);
void HTOC(FixedText text, const int32_t& value, int32_t& status);

// Real to text with 23 (RTOC), 52 (DTOC) or `bits` (DTOCP) significant bits:
// fixed form with trailing zeros dropped ("1.5", "100.", "0.") while it
// shows the value to that precision, else exponent form ("1.234568E+07",
// "1.0E-05"). Texts shorter than 7 characters and NaN never fit; infinities
// are written "INF" and "-INF".
void RTOC(FixedText text, const float& value, int32_t& status);
void RTOCS(FixedText text, const float& value, int32_t& status);
void DTOC(FixedText text, const double& value, int32_t& status);
void DTOCS(FixedText text, const double& value, int32_t& status);
void DTOCP(FixedText text, const double& value, const int32_t& bits, int32_t& status);
void DTOCPS(FixedText text, const double& value, const int32_t& bits, int32_t& status);

// Decimal magnitude of x with an allowance of half a unit in the n-th
// decimal: k with 0.1 <= |x| * 10^-k < 1 for |x| <= 1, the number of
// divisions by 10 that bring |x| to at most 1 otherwise. 0 for x = 0 and for
// infinities and NaN.
int32_t DMAG(const double& x, const int32_t& n);

}  // namespace wellio
