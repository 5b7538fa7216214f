#include "platform/formsrt/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <string>

namespace platform::formsrt {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_skipped(char c) { return c == ' ' || c == '\t'; }

// Characters of the text from `at` on with the skipped ones passed over.
class Cursor {
 public:
  Cursor(std::string_view text) : text_(text) {}
  char peek() {
    while (at_ < text_.size() && is_skipped(text_[at_])) ++at_;
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void take() { ++at_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// The C locale's strtod, for the numbers from_chars calls out of range: it
// tells a number too large (infinity) from one too small (0 or subnormal).
double strtod_c(const std::string& number) {
  static locale_t c_locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return strtod_l(number.c_str(), nullptr, c_locale);
}

}  // namespace

std::optional<double> Val(std::string_view text) {
  Cursor cursor(text);
  std::string number;
  if (cursor.peek() == '-' || cursor.peek() == '+') {
    if (cursor.peek() == '-') number += '-';
    cursor.take();
  }
  bool digits = false;
  bool point = false;
  for (char c = cursor.peek(); is_digit(c) || (c == '.' && !point); c = cursor.peek()) {
    point = point || c == '.';
    digits = digits || is_digit(c);
    number += c;
    cursor.take();
  }
  if (!digits) return 0.0;
  if (cursor.peek() == 'E' || cursor.peek() == 'e') {
    std::string exponent = "e";
    cursor.take();
    if (cursor.peek() == '-' || cursor.peek() == '+') {
      exponent += cursor.peek();
      cursor.take();
    }
    bool exponent_digits = false;
    for (char c = cursor.peek(); is_digit(c); c = cursor.peek()) {
      exponent += c;
      exponent_digits = true;
      cursor.take();
    }
    if (exponent_digits) number += exponent;
  }
  double value = 0;
  const char* first = number.data();
  // from_chars takes no leading "+" and reads "-.5" and "5." as we want.
  auto [end, error] = std::from_chars(first, first + number.size(), value);
  if (error == std::errc::result_out_of_range) value = strtod_c(number);
  if (std::isinf(value)) return std::nullopt;
  // -0 reads as 0, as the runtime shows it.
  return value == 0 ? 0.0 : value;
}

std::optional<int16_t> round_to_int16(double value) {
  if (!(value >= -32768.5 && value < 32767.5)) return std::nullopt;
  double below = std::floor(value);
  double fraction = value - below;
  double rounded = below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0)) rounded = below + 1;
  return static_cast<int16_t>(rounded);
}

}  // namespace platform::formsrt
