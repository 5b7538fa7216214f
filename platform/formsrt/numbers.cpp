#include "platform/formsrt/numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/text_rules.h"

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

locale_t c_locale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

// The C locale's strtod, for the numbers from_chars calls out of range: it
// tells a number too large (infinity) from one too small (0 or subnormal).
double strtod_c(const std::string& number) { return strtod_l(number.c_str(), nullptr, c_locale()); }

// printf of one number under the C locale, for this thread only, so a
// program's decimal comma never reaches a number text.
std::string print_c(const char* format, double value) {
  locale_t previous = uselocale(c_locale());
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  uselocale(previous);
  return text;
}

// Digits of a whole number plus one in the last place.
void increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
}

// |value| * 10^decimals as whole decimal digits, rounded half away from zero
// from the value's 15 significant digits.
std::string scaled_digits(double value, int decimals) {
  // "d.dddddddddddddde+XX": 15 significant digits and the exponent.
  std::string scientific = print_c("%.14e", std::fabs(value));
  std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, 14);
  int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  long keep = static_cast<long>(exponent) + 1 + decimals;  // mantissa digits before the cut
  if (keep < 0) return "0";
  if (keep == 0) return mantissa[0] >= '5' ? "1" : "0";
  if (keep >= static_cast<long>(mantissa.size()))
    return mantissa + std::string(keep - mantissa.size(), '0');
  std::string digits = mantissa.substr(0, static_cast<size_t>(keep));
  if (mantissa[static_cast<size_t>(keep)] >= '5') increment(digits);
  return digits;
}


bool is_place(char c) { return c == '0' || c == '#'; }

// A number pattern taken apart: the places before and after the point and
// those of the exponent.
struct NumberPattern {
  std::string_view whole;
  bool point = false;
  std::string_view fraction;
  char exponent_letter = 0;  // 'E' or 'e'; 0 without an exponent
  bool exponent_plus = false;  // "E+": a sign always
  std::string_view exponent;
};

std::optional<NumberPattern> parse_number_pattern(std::string_view pattern) {
  NumberPattern parsed;
  size_t at = 0;
  auto places = [&]() {
    const size_t start = at;
    while (at < pattern.size() && is_place(pattern[at])) ++at;
    return pattern.substr(start, at - start);
  };
  parsed.whole = places();
  if (at < pattern.size() && pattern[at] == '.') {
    parsed.point = true;
    ++at;
    parsed.fraction = places();
  }
  if (parsed.whole.empty() && parsed.fraction.empty()) return std::nullopt;
  if (at + 1 < pattern.size() && (pattern[at] == 'E' || pattern[at] == 'e') &&
      (pattern[at + 1] == '+' || pattern[at + 1] == '-')) {
    parsed.exponent_letter = pattern[at];
    parsed.exponent_plus = pattern[at + 1] == '+';
    at += 2;
    parsed.exponent = places();
    if (parsed.exponent.empty()) return std::nullopt;
  }
  if (at != pattern.size()) return std::nullopt;
  return parsed;
}

// The fewest digits places ask for: those from the first "0" on.
size_t fewest_digits(std::string_view places) {
  const size_t zero = places.find('0');
  return zero == std::string_view::npos ? 0 : places.size() - zero;
}

// Whole-number digits without their leading zeros, padded to `fewest`.
std::string padded(std::string digits, size_t fewest) {
  const size_t first = digits.find_first_not_of('0');
  digits.erase(0, first == std::string::npos ? digits.size() : first);
  if (digits.size() < fewest) digits.insert(0, fewest - digits.size(), '0');
  return digits;
}

// Decimals without the trailing zeros that stand under a "#".
std::string decimals_shown(std::string decimals, std::string_view places) {
  while (!decimals.empty() && decimals.back() == '0' && places[decimals.size() - 1] == '#') decimals.pop_back();
  return decimals;
}

std::string number_text(bool negative, const std::string& whole, const NumberPattern& pattern,
                        const std::string& decimals) {
  std::string text = negative ? "-" : "";
  text += whole;
  if (pattern.point) text += '.' + decimals_shown(decimals, pattern.fraction);
  return text;
}

std::string fixed_text(double value, const NumberPattern& pattern) {
  const size_t decimals = pattern.fraction.size();
  std::string digits = scaled_digits(value, static_cast<int>(decimals));
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  if (digits.size() < decimals + 1) digits.insert(0, decimals + 1 - digits.size(), '0');
  return number_text(negative, padded(digits.substr(0, digits.size() - decimals), fewest_digits(pattern.whole)),
                     pattern, digits.substr(digits.size() - decimals));
}

std::string exponent_text(double value, const NumberPattern& pattern) {
  const size_t whole = pattern.whole.size();
  const size_t shown = whole + pattern.fraction.size();
  std::string digits(shown, '0');
  long exponent = 0;
  if (value != 0) {
    // "d.dddddddddddddde+XX": 15 significant digits and the exponent.
    const std::string scientific = print_c("%.14e", std::fabs(value));
    const std::string mantissa = scientific.substr(0, 1) + scientific.substr(2, 14);
    exponent = std::stol(scientific.substr(scientific.find('e') + 1));
    if (shown >= mantissa.size()) {
      digits = mantissa + std::string(shown - mantissa.size(), '0');
    } else {
      digits = mantissa.substr(0, shown);
      if (mantissa[shown] >= '5') increment(digits);
      if (digits.size() > shown) {  // 9.99 rounded up to 10.0
        digits.pop_back();
        ++exponent;
      }
    }
    // The mantissa's first digit stands at the last place before the point,
    // or right after the point when there is none before it.
    exponent -= static_cast<long>(whole) - 1;
  }
  const bool negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  std::string text = number_text(negative, padded(digits.substr(0, whole), fewest_digits(pattern.whole)), pattern,
                                 digits.substr(whole));
  text += pattern.exponent_letter;
  if (exponent < 0) {
    text += '-';
  } else if (pattern.exponent_plus) {
    text += '+';
  }
  text += padded(std::to_string(exponent < 0 ? -exponent : exponent), fewest_digits(pattern.exponent));
  return text;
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

bool IsNumeric(std::string_view text) {
  std::string_view number = trim(text);
  size_t at = 0;
  auto digits_at = [&]() {
    size_t start = at;
    while (at < number.size() && is_digit(number[at])) ++at;
    return at - start;
  };
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
  size_t digits = digits_at();
  if (at < number.size() && number[at] == '.') {
    ++at;
    digits += digits_at();
  }
  if (digits == 0) return false;
  if (at < number.size() && (number[at] == 'E' || number[at] == 'e')) {
    ++at;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) ++at;
    if (digits_at() == 0) return false;
  }
  return at == number.size() && Val(number).has_value();
}

double CDbl(std::string_view text) {
  if (!IsNumeric(text)) throw FormsError(kTypeMismatch);
  return *Val(text);
}

std::string general_text(double value) { return print_c("%.15G", value == 0 ? 0.0 : value); }

std::string version_text(float value) {
  return print_c("%.7G", value == 0 ? 0.0 : static_cast<double>(value));
}

bool is_number_pattern(std::string_view pattern) { return parse_number_pattern(pattern).has_value(); }

std::string Format(double value, std::string_view pattern) {
  const std::optional<NumberPattern> parsed = parse_number_pattern(pattern);
  if (!parsed) throw std::invalid_argument("not a number pattern: " + std::string(pattern));
  if (!std::isfinite(value)) throw FormsError(kOverflow);
  return parsed->exponent_letter == 0 ? fixed_text(value, *parsed) : exponent_text(value, *parsed);
}

}  // namespace platform::formsrt
