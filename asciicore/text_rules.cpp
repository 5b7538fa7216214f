/*
 * Trims, upper-cases and compares texts by ASCII rules, and reads numbers from their start. Both
 * number readers first pass the text through number_part, which turns what C's readers accept into
 * what from_chars accepts. The trims return views into the caller's text.
 */
#include "asciicore/text_rules.h"

#include <charconv>

namespace asciicore {
namespace {

// What C's number readers pass over before a number.
bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text from its first character that is no space, past a "+" sign
// (from_chars takes none); none when a second sign follows the "+".
std::optional<std::string_view> number_part(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  if (at < text.size() && text[at] == '+') {
    ++at;
    // Without this check "+-5" would be read as -5.
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) return std::nullopt;
  }
  // A text of spaces alone leaves an empty part, which from_chars reports as an error.
  return text.substr(at);
}

}  // namespace

std::string_view trim_left(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && is_blank(text[at])) ++at;
  return text.substr(at);
}

std::string_view trim_right(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && is_blank(text[end - 1])) --end;
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) { return trim_left(trim_right(text)); }

std::string upper_ascii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

bool starts_with_upper(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  // A prefix holding a lower-case letter can never match.
  return upper_ascii(text.substr(0, prefix.size())) == prefix;
}

std::optional<double> leading_number(std::string_view text) {
  const std::optional<std::string_view> part = number_part(text);
  if (!part) return std::nullopt;
  double value = 0;
  const std::from_chars_result result =
      std::from_chars(part->data(), part->data() + part->size(), value);
  // Text after the number is ignored, so "12.5 m" gives 12.5, while "1e999" is out of range and
  // gives none.
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

int32_t leading_integer(std::string_view text) {
  const std::optional<std::string_view> part = number_part(text);
  if (!part) return 0;
  int32_t value = 0;
  const std::from_chars_result result =
      std::from_chars(part->data(), part->data() + part->size(), value);
  // "12.7" gives 12 and "3000000000" gives 0, as it exceeds 32 bits.
  return result.ec == std::errc() ? value : 0;
}

}  // namespace asciicore
