#pragma once
// The forms runtime's rules for numbers in text.

#include <cstdint>
#include <optional>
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

}  // namespace platform::formsrt
