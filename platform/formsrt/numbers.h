#pragma once
// The forms runtime's rules for numbers in text.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::formsrt {

// The number at the start of a text, read as the runtime's Val reads it: an
// optional sign, digits with at most one ".", and an exponent "E" or "e"
// with an optional sign and digits; blanks and TABs are skipped wherever
// they stand inside it, and the first other character ends it. A text with
// no digits reads as 0 ("abc" 0, "1 000.5xyz" 1000.5, "1E" 1). The decimal
// point is always "." whatever the locale. None when the number does not
// fit a double (the runtime's overflow).
std::optional<double> Val(std::string_view text);

// A 16-bit whole number, rounded to the nearest with a half going to the
// even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2). None outside
// -32768 to 32767 after rounding (32767.5 is 32768) and for NaN.
std::optional<int16_t> round_to_int16(double value);

// True when the whole text is one number, blanks around it allowed: an
// optional sign, digits with at most one "." (at least one digit), and an
// optional exponent "E" or "e" with an optional sign and digits. Nothing
// else may stand in it ("1 000", "1,5", "12abc" are no numbers), and a
// number beyond a double is none.
bool IsNumeric(std::string_view text);

// The whole text as a number; a text that IsNumeric refuses is the
// runtime's "type mismatch" (FormsError 13).
double CDbl(std::string_view text);

// A number as the runtime writes it in messages: up to 15 significant
// digits, no trailing zeros, an exponent for very large and very small
// numbers (1000 "1000", 1000.00001 "1000.00001", 0.00001 "1E-05").
std::string general_text(double value);

// A single-precision number as the runtime writes it: up to 7 significant
// digits (1.2f "1.2", 2.0f "2").
std::string version_text(float value);

// The number through a pattern of zeros with an optional point ("0.00000",
// "00", "0.0"): at least as many digits before the point as the pattern has
// zeros there, exactly as many after it. The number is taken to the 15
// significant digits it is shown with and then rounded half away from zero
// (0.015625 "0.01563", 2.5 through "0" "3"); a result of zero has no sign.
// A value that is not finite is an overflow (FormsError 6); any other
// pattern is a programming error (std::invalid_argument).
std::string Format(double value, std::string_view pattern);

}  // namespace platform::formsrt
