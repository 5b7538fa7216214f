#include "asciicore/print_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace asciicore {
namespace {

// Width and decimals of a print format have at most this many digits.
constexpr size_t kMostDigits = 3;

// Reads up to kMostDigits digits at `at`; none when there are more.
std::optional<int32_t> digits_at(std::string_view text, size_t& at, bool& any) {
  int32_t number = 0;
  size_t count = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
    if (++count > kMostDigits) return std::nullopt;
    number = number * 10 + (text[at] - '0');
    ++at;
  }
  any = count > 0;
  return number;
}

void pad_left(std::string& out, size_t start, int32_t width) {
  const size_t length = out.size() - start;
  if (width > 0 && length < static_cast<size_t>(width)) {
    out.insert(start, static_cast<size_t>(width) - length, ' ');
  }
}

// Appends a finite value in fixed notation with `precision` decimals, as
// printf prints it (the exact binary value rounded to nearest, ties to
// even), by integer arithmetic: false, with nothing appended, for values
// and precisions outside its reach (which to_chars prints instead).
bool append_fixed(double value, int32_t precision, std::string& out) {
  constexpr int32_t kMostDecimals = 9;
  if (!std::isfinite(value) || precision > kMostDecimals) return false;
  uint64_t scale = 1;
  for (int32_t n = 0; n < precision; ++n) scale *= 10;
  // value = mantissa × 2^exponent exactly, the mantissa of 53 bits.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * scale;
  unsigned __int128 units;
  if (exponent >= 0) {
    if (exponent > 40) return false;
    units = scaled << exponent;
  } else if (exponent <= -100) {
    units = 0;  // far below half a unit of the last decimal
  } else {
    const int shift = -exponent;
    units = scaled >> shift;
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  if (units >> 64 != 0) return false;
  const uint64_t whole = static_cast<uint64_t>(units) / scale;
  const uint64_t decimals = static_cast<uint64_t>(units) % scale;
  if (std::signbit(value)) out += '-';
  char digits[24];
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, whole);
  out.append(digits, written.ptr);
  if (precision > 0) {
    out += '.';
    const size_t at = out.size();
    out.append(static_cast<size_t>(precision), '0');
    uint64_t rest = decimals;
    for (size_t digit = out.size(); digit > at && rest != 0; rest /= 10) {
      out[--digit] = static_cast<char>('0' + rest % 10);
    }
  }
  return true;
}

int32_t saturated_integer(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<PrintFormat> parse_print_format(std::string_view format) {
  if (format.size() < 2 || format.front() != '%') return std::nullopt;
  PrintFormat parsed;
  const char conversion = format.back();
  if (conversion == 'i') {
    parsed.integer = true;
  } else if (conversion != 'f') {
    return std::nullopt;
  }
  const std::string_view body = format.substr(1, format.size() - 2);
  size_t at = 0;
  bool any = false;
  const std::optional<int32_t> width = digits_at(body, at, any);
  if (!width) return std::nullopt;
  parsed.width = *width;
  if (at < body.size() && body[at] == '.') {
    ++at;
    const std::optional<int32_t> precision = digits_at(body, at, any);
    if (!precision) return std::nullopt;
    parsed.precision = *precision;  // "%10.f" is 0 decimals, as printf reads it
  }
  if (at != body.size()) return std::nullopt;
  return parsed;
}

std::string FormatSpecToPrintf(std::string_view spec) {
  if (spec.size() < 3) return kDefaultPrintFormat;
  std::string format;
  if (spec.front() == 'F') {
    format = "%" + std::string(spec.substr(1)) + "f";
  } else if (spec.front() == 'I') {
    std::string_view rest = spec.substr(1);
    const size_t point = rest.find('.');
    if (point != std::string_view::npos && point != 0) rest = rest.substr(0, point);
    format = "%" + std::string(rest) + "i";
  } else {
    return kDefaultPrintFormat;
  }
  // A spec read from a description file never becomes a print format of
  // another shape.
  return parse_print_format(format) ? format : kDefaultPrintFormat;
}

void print_value(const PrintFormat& format, double value, std::string& out) {
  const size_t start = out.size();
  if (format.integer) {
    const int32_t integer = saturated_integer(value);
    char digits[16];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits,
                      integer < 0 ? -static_cast<int64_t>(integer) : static_cast<int64_t>(integer));
    const size_t count = static_cast<size_t>(written.ptr - digits);
    if (integer < 0) out += '-';
    if (format.precision >= 0) {
      // printf's precision of an integer: at least that many digits, and
      // none at all for 0 with precision 0.
      if (format.precision == 0 && integer == 0) {
        pad_left(out, start, format.width);
        return;
      }
      if (count < static_cast<size_t>(format.precision)) {
        out.append(static_cast<size_t>(format.precision) - count, '0');
      }
    }
    out.append(digits, count);
    pad_left(out, start, format.width);
    return;
  }
  const int32_t precision = format.precision < 0 ? 6 : format.precision;
  if (append_fixed(value, precision, out)) {
    pad_left(out, start, format.width);
    return;
  }
  char text[400];
  const std::to_chars_result written =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision);
  if (written.ec == std::errc()) {
    out.append(text, static_cast<size_t>(written.ptr - text));
  } else {
    // Longer than the buffer (a huge value with many decimals).
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    const size_t at = out.size();
    out.resize(at + static_cast<size_t>(length) + 1);
    std::snprintf(out.data() + at, static_cast<size_t>(length) + 1, "%.*f", precision, value);
    out.resize(at + static_cast<size_t>(length));
  }
  pad_left(out, start, format.width);
}

}  // namespace asciicore
