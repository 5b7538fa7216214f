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

// True when the text is a number pattern that Format takes: digit places
// ("0" shows a digit always, "#" only one that counts), at most one "."
// among them, at least one place, and optionally an exponent, "E+", "E-",
// "e+" or "e-" followed by digit places ("0.00000", "#.##", ".00",
// "0.00E+00"). Nothing else may stand in it.
bool is_number_pattern(std::string_view pattern);

// The number through a number pattern.
//
// Without an exponent: as many decimals as the pattern has places after the
// point, the number taken to the 15 significant digits it is shown with and
// then rounded half away from zero (0.015625 through "0.00000" "0.01563",
// 2.5 through "0" "3"); before the point at least as many digits as the
// places from the first "0" on ("00" gives 5 as "05", ".00" gives 0.5 as
// ".50"); a "#" at the end of the decimals drops a trailing zero ("0.0#"
// gives 1.5 as "1.5"); the point stays whenever the pattern has one.
//
// With an exponent: the mantissa has as many digits before the point as
// the pattern has places there (none: it is below 1) and is rounded to its
// places after it; the exponent has at least as many digits as its places
// from the first "0" on, and "E+" always a sign, "E-" only a minus (12
// through "0.00E+00" gives "1.20E+01", 0.5 through "0.0e-0" "5.0e-1").
//
// A result of zero has no sign. A value that is not finite is an overflow
// (FormsError 6); a text that is no number pattern is a programming error
// (std::invalid_argument): callers that take patterns from outside ask
// is_number_pattern first.
std::string Format(double value, std::string_view pattern);

}  // namespace platform::formsrt
