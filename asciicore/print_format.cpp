#include "asciicore/print_format.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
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

// Appends a value as print_fixed_before prints it, padded with blanks on
// the left to `width`: false, with nothing appended, where that prints
// nothing.
bool append_fixed(double value, int32_t precision, int32_t width, std::string& out) {
  char text[kLongestFixed];
  const char* end = text + sizeof text;
  const char* begin = print_fixed_before(value, precision, text + sizeof text);
  if (begin == nullptr) return false;
  const size_t length = static_cast<size_t>(end - begin);
  if (width > 0 && length < static_cast<size_t>(width)) {
    out.append(static_cast<size_t>(width) - length, ' ');
  }
  out.append(begin, length);
  return true;
}

int32_t saturated_integer(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

namespace fixed_digits {

char* print_exactly_before(double value, int32_t decimals, char* end) {
  if (!std::isfinite(value)) return nullptr;
  // value = ± mantissa × 2^exponent exactly.
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  unsigned __int128 units;
  // Trailing zero bits dropped, a short mantissa's product with the power
  // of ten fits in 64 bits: the same rounding, in cheaper arithmetic.
  if (mantissa != 0) {
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exponent += zeros;
  }
  if (exponent < 0 && exponent > -64 &&
      std::bit_width(mantissa) + std::bit_width(kPowersOfTen[decimals]) <= 64) {
    const uint64_t product = mantissa * kPowersOfTen[decimals];
    const int shift = -exponent;
    uint64_t whole_units = product >> shift;
    const uint64_t rest = product & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (whole_units & 1) != 0)) ++whole_units;
    units = whole_units;
  } else if (const unsigned __int128 scaled =
                 static_cast<unsigned __int128>(mantissa) * kPowersOfTen[decimals];
             exponent >= 0) {
    // 2^64 units or more.
    if (scaled >> 64 != 0 || std::bit_width(static_cast<uint64_t>(scaled)) + exponent > 64) {
      return nullptr;
    }
    units = scaled << exponent;
  } else if (exponent <= -100) {
    units = 0;  // far below half a unit of the last decimal
  } else {
    // Rounded to nearest, ties to even.
    const int shift = -exponent;
    units = scaled >> shift;
    const unsigned __int128 rest = scaled & ((static_cast<unsigned __int128>(1) << shift) - 1);
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1) != 0)) ++units;
  }
  if (units >> 64 != 0) return nullptr;
  char* at = put_units_of(decimals, static_cast<uint64_t>(units), end);
  if (std::signbit(value)) *--at = '-';
  return at;
}

}  // namespace fixed_digits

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
  if (append_fixed(value, precision, format.width, out)) return;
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
