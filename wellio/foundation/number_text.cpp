#include "wellio/foundation/number_text.h"

#include <locale.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

constexpr int32_t kDecimalTooLong = 132339;
constexpr int32_t kHexTooLong = 132355;
constexpr int32_t kOctalTooLong = 132371;
constexpr int32_t kRealNotFitting = 132307;

// Only the first 29 characters of a text are read.
constexpr std::size_t kReadWidth = 29;
// A formatted real of 30 characters or more never fits.
constexpr std::size_t kMaxRealText = 30;

locale_t c_locale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// The first 29 characters, NUL-terminated; false when the text is blank
// (its first character a blank and the rest blank or NUL).
struct ReadBuffer {
  char chars[kReadWidth + 1];
  bool blank;
  explicit ReadBuffer(std::string_view text) {
    std::size_t n = std::min(text.size(), kReadWidth);
    std::memcpy(chars, text.data(), n);
    chars[n] = '\0';
    blank = n > 0 && chars[0] == ' ' &&
            std::all_of(chars + 1, chars + n, [](char c) { return c == ' ' || c == '\0'; });
  }
};

template <class Number, class Parse>
Number read_number(std::string_view text, int32_t& status, Parse parse) {
  status = 0;
  ReadBuffer buffer(text);
  if (buffer.blank) {
    status = kStatusTextNotNumber;
    return 0;
  }
  char* end = nullptr;
  errno = 0;
  Number value{};
  bool ok = parse(buffer.chars, &end, value);
  if (!ok || end == buffer.chars) {
    status = kStatusTextNotNumber;
    return 0;
  }
  return value;
}

void put_digits(FixedText text, std::string_view digits, int32_t too_long, int32_t& status) {
  status = 0;
  if (static_cast<int32_t>(digits.size()) > text.length()) {
    text.fill('*');
    status = too_long;
    return;
  }
  text.assign(digits);
}

template <class Value>
void integer_to_text(FixedText text, Value value, int base, int32_t too_long, int32_t& status) {
  char digits[16];
  auto result = std::to_chars(digits, digits + sizeof digits, value, base);
  for (char* c = digits; c != result.ptr; ++c)
    if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 32);
  put_digits(text, std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)),
             too_long, status);
}

// Significant decimal digits for a number of significant bits.
int32_t significant_digits(int32_t bits) {
  return static_cast<int32_t>((bits + 1.6609641) / 3.3219281 + 0.5);
}

// Decimals of the fixed form: the significant digits less the integer
// digits, or plus the zeros right after the point.
int32_t fixed_decimals(double d, int32_t a) {
  if (d == 0) return 1;
  int32_t e = a;
  for (int f = 0; std::pow(10.0, f) <= d && e >= -(a + 2); ++f) --e;
  for (int f = -1; std::pow(10.0, f) > d; --f) ++e;
  return e;
}

struct FixedScan {
  bool overflow = false;
  bool failed = false;
  std::size_t end = 0;
};

// Walks the fixed form and finds where the significant digits end. A digit
// beyond the precision before the point, or more than two zeros beyond it,
// means the value needs the exponent form.
FixedScan scan_fixed(std::string_view text, double v, int32_t a, int32_t length) {
  FixedScan scan;
  int32_t sig = 0, zeros = 0;
  bool point = false;
  std::size_t cut = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto position = static_cast<int32_t>(i) + 1;
    if (position > length) {
      if (point) {
        cut = static_cast<std::size_t>(length);
      } else {
        scan.overflow = true;
      }
      break;
    }
    const char c = text[i];
    if (c == '-') continue;
    if (c == '.') {
      point = true;
      if (sig + zeros < a) {
        if (v == 0) {
          cut = i + 1;
          break;
        }
        sig += zeros;
        zeros = 0;
        continue;
      }
      cut = sig + zeros > a ? i : i + 1;
      zeros = 0;
      break;
    }
    if (c == '0') {
      if (!point && sig == 0) continue;
      ++zeros;
      if (sig > 0 && sig + zeros >= a) {
        if (point) {
          cut = i + 1;
          break;
        }
        if (i + 1 == text.size()) {
          zeros = 0;
          break;
        }
        if (zeros > 2) {
          scan.overflow = true;
          break;
        }
      }
      continue;
    }
    if (c >= '1' && c <= '9') {
      if (sig > 0 && sig + zeros + 1 > a) {
        if (point) {
          cut = i;
        } else {
          scan.overflow = true;
        }
        break;
      }
      if (sig > 0) sig += zeros;
      ++sig;
      zeros = 0;
      continue;
    }
    scan.failed = true;
    return scan;
  }
  scan.end = cut - static_cast<std::size_t>(zeros);
  return scan;
}

void real_to_text(FixedText text, double v, int32_t bits, int32_t& status) {
  status = 0;
  const int32_t length = text.length();
  auto fail = [&] {
    text.fill('*');
    status = kRealNotFitting;
  };
  if (length < 7) return fail();
  // NaN has no digits for the fixed form to read; an infinity takes the
  // exponent form, which the standard library writes as a word.
  if (std::isnan(v)) return fail();
  if (std::isinf(v)) return text.assign(v < 0 ? "-INF" : "INF");
  const int32_t a = std::clamp(significant_digits(bits), 1, std::min(15, length - 1));
  const double d = std::fabs(v);
  const int32_t e = fixed_decimals(d, a);
  char formatted[512];
  if (d == 0 || (e >= -2 && e <= a + 3)) {
    auto result = std::to_chars(formatted, formatted + sizeof formatted, v,
                                std::chars_format::fixed, std::max(e, 0));
    std::string_view fixed(formatted, static_cast<std::size_t>(result.ptr - formatted));
    if (result.ec != std::errc() || fixed.size() >= kMaxRealText) return fail();
    FixedScan scan = scan_fixed(fixed, v, a, length);
    if (scan.failed) return fail();
    if (!scan.overflow) return text.assign(fixed.substr(0, scan.end));
  }
  const int32_t sign = std::signbit(v) ? 1 : 0;
  const int32_t width = (d >= 1e100 || d < 1e-99) ? 7 : 6;
  int32_t decimals = a - 1;
  if (sign + decimals + width > length) decimals = length - width - sign;
  if (sign + decimals + width >= static_cast<int32_t>(kMaxRealText))
    decimals = static_cast<int32_t>(kMaxRealText) - 1 - width - sign;
  if (decimals < 0) return fail();
  auto result = std::to_chars(formatted, formatted + sizeof formatted, v,
                              std::chars_format::scientific, decimals);
  std::string_view exponent_form(formatted, static_cast<std::size_t>(result.ptr - formatted));
  if (result.ec != std::errc() || static_cast<int32_t>(exponent_form.size()) > length ||
      exponent_form.size() >= kMaxRealText)
    return fail();
  // Trailing zeros of the decimals go, one decimal digit stays; the
  // exponent part closes the gap.
  const std::size_t e_at = exponent_form.find('e');
  if (e_at == std::string_view::npos) return fail();
  const std::size_t point = exponent_form.find('.');
  std::size_t keep = e_at;
  if (point != std::string_view::npos)
    while (keep > point + 2 && formatted[keep - 1] == '0') --keep;
  formatted[e_at] = 'E';
  const std::size_t tail = exponent_form.size() - e_at;
  std::memmove(formatted + keep, formatted + e_at, tail);
  text.assign(std::string_view(formatted, keep + tail));
}

}  // namespace

int32_t CTOI(std::string_view text, int32_t& status) {
  // Read into 64 bits and refused beyond 32: an out-of-range text is a
  // failed conversion, never a wrapped value.
  return read_number<int32_t>(text, status, [](const char* s, char** end, int32_t& value) {
    long long wide = strtoll_l(s, end, 10, c_locale());
    if (errno == ERANGE || wide < INT32_MIN || wide > INT32_MAX) return false;
    value = static_cast<int32_t>(wide);
    return true;
  });
}

float CTOR(std::string_view text, int32_t& status) {
  return read_number<float>(text, status, [](const char* s, char** end, float& value) {
    value = strtof_l(s, end, c_locale());
    return true;
  });
}

float CTORF(std::string_view text, int32_t& status) { return CTOR(text, status); }

double CTOD(std::string_view text, int32_t& status) {
  return read_number<double>(text, status, [](const char* s, char** end, double& value) {
    value = strtod_l(s, end, c_locale());
    return true;
  });
}

void ITOC(FixedText text, const int32_t& value, int32_t& status) {
  integer_to_text(text, value, 10, kDecimalTooLong, status);
}
void ITOCS(FixedText text, const int32_t& value, int32_t& status) { ITOC(text, value, status); }

void OTOC(FixedText text, const int32_t& value, int32_t& status) {
  integer_to_text(text, static_cast<uint32_t>(value), 8, kOctalTooLong, status);
}
void OTOCS(FixedText text, const int32_t& value, int32_t& status) { OTOC(text, value, status); }

void HTOC(FixedText text, const int32_t& value, int32_t& status) {
  integer_to_text(text, static_cast<uint32_t>(value), 16, kHexTooLong, status);
}

void RTOC(FixedText text, const float& value, int32_t& status) {
  real_to_text(text, value, 23, status);
}
void RTOCS(FixedText text, const float& value, int32_t& status) { RTOC(text, value, status); }

void DTOC(FixedText text, const double& value, int32_t& status) {
  real_to_text(text, value, 52, status);
}
void DTOCS(FixedText text, const double& value, int32_t& status) { DTOC(text, value, status); }

void DTOCP(FixedText text, const double& value, const int32_t& bits, int32_t& status) {
  real_to_text(text, value, bits, status);
}
void DTOCPS(FixedText text, const double& value, const int32_t& bits, int32_t& status) {
  DTOCP(text, value, bits, status);
}

int32_t DMAG(const double& x, const int32_t& n) {
  // Zero and the non-finite values have no magnitude: their loops would never
  // end and the guard would stop the process.
  double g = std::fabs(x);
  if (g == 0 || !std::isfinite(g)) return 0;
  // 10^n as a 32-bit integer power: 0 for negative n, wrapping beyond 10^9
  // (and 0 from 10^32 on).
  uint32_t power = n < 0 ? 0u : 1u;
  for (int32_t i = 0; i < std::min(n, 32); ++i) power *= 10u;
  const double h = power == 0 ? HUGE_VAL : 0.5 / static_cast<int32_t>(power);
  constexpr double kSingleTenth = 0.10000000149011612;
  constexpr int32_t kMaxSteps = 257;
  int32_t k = 0;
  int32_t guard = 0;
  if (g <= 1) {
    for (int32_t steps = 0; (1 + h) * g < kSingleTenth; ++steps) {
      if (steps == kMaxSteps) {
        SIGTXT0(guard, 5, "DMAG", report_texts::kWildLoop100);
        return k;
      }
      g *= 10;
      --k;
    }
    return k;
  }
  for (int32_t steps = 0; (1 - h) * g > 1; ++steps) {
    if (steps == kMaxSteps) {
      SIGTXT0(guard, 5, "DMAG", report_texts::kWildLoop200);
      return k;
    }
    g /= 10;
    ++k;
  }
  return k;
}

}  // namespace wellio
