#pragma once
// Small rules on texts that the server's readers share. Blanks are spaces
// and tabs; letter case is ASCII only (other bytes stay as they are).

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace asciicore {

// What separates words.
inline constexpr std::string_view kBlanks = " \t";
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_left(std::string_view text);
std::string_view trim_right(std::string_view text);
std::string_view trim(std::string_view text);
std::string upper_ascii(std::string_view text);
// Whether the text begins with `prefix` when its letters are upper-cased
// (`prefix` itself is upper case).
bool starts_with_upper(std::string_view text, std::string_view prefix);

// The number at the start of the text, as C reads one ("%f", atof): blanks
// passed over, an optional sign, digits with a point and an exponent, or
// inf and nan. None when no number begins there, or one too large for a
// double.
std::optional<double> leading_number(std::string_view text);

// The integer at the start of the text as atoi reads it; 0 when none
// begins there or it does not fit 32 bits.
int32_t leading_integer(std::string_view text);

// What snprintf makes of the values, however long; `layout` is always a
// text of ours, never one read from a file.
template <class... Values>
std::string printed(const char* layout, Values... values) {
  const int length = std::snprintf(nullptr, 0, layout, values...);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), layout, values...);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace asciicore
