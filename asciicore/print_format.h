#pragma once
// The output formats of a conversion: a column's format as the caller
// writes it ("F10.3", "I8"), the C print format the server keeps for it
// ("%10.3f", "%8i"), and the printing of values with such a format.
//
// Print formats are texts, because the header writers read and rewrite
// them; but a print format never reaches printf: FormatSpecToPrintf makes
// only formats of the shape "%" [width] ["." [decimals]] ("f" | "i"), width
// and decimals of at most three digits each, and `print_value` prints by
// the parsed form, exactly as printf would.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "asciicore/fixed_digits.h"

namespace asciicore {

// The print format of a spec that is none: 14 characters, 3 decimals.
inline constexpr const char* kDefaultPrintFormat = "%14.3f";

// "F" + width "." decimals gives "%" width "." decimals "f"; "I" + width
// (decimals after a point are dropped) gives "%" width "i"; anything else,
// and a spec whose width or decimals are not digits (at most three), gives
// kDefaultPrintFormat. The letters are case-sensitive.
std::string FormatSpecToPrintf(std::string_view spec);

struct PrintFormat {
  bool integer = false;
  int32_t width = 0;       // 0: none
  int32_t precision = -1;  // -1: none (6 decimals for "f", 1 digit for "i")
};

// The parsed form of a print format of the shape above; none for any other
// text.
std::optional<PrintFormat> parse_print_format(std::string_view format);

// Appends the value as printf prints it with the format: as a double for
// "f", for "i" as an integer (the value truncated toward zero, saturated to
// 32 bits, NaN as 0).
void print_value(const PrintFormat& format, double value, std::string& out);

}  // namespace asciicore
