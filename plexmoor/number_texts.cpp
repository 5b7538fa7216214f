#include "plexmoor/number_texts.h"

#include <cmath>
#include <cstdio>

#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

std::string FormatDecimal(double value, int digits) {
  if (!std::isfinite(value)) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
  }
  std::string text = std::signbit(value) && value != 0.0 ? "-" : "";
  const double magnitude = std::fabs(value);
  double whole = std::trunc(magnitude);
  char integer[400];
  std::snprintf(integer, sizeof integer, "%.0f", whole);
  text += integer;
  text += '.';
  double rest = magnitude - whole;
  for (int i = 0; i < digits; ++i) {
    rest *= 10.0;
    const double digit = std::trunc(rest);
    text += static_cast<char>('0' + static_cast<int>(digit));
    rest -= digit;
  }
  return text;
}

std::string FormatKilobytes(int64_t bytes) {
  // The count in thousandths of a kilobyte, so that dropping the last three
  // digits leaves the whole kilobytes. (The first design added 1000 here,
  // which showed 2048 bytes as 3 KB.)
  const int64_t shown = bytes > 1024 ? bytes / 1024 * 1000 + bytes % 1024 * 1000 / 1024 : bytes;
  std::string text = std::to_string(shown);
  if (text.size() <= 3) return text;
  text.resize(text.size() - 3);
  if (text.size() > 3) text.insert(text.size() - 3, 1, ',');
  return text + texts::kKilobytes;
}

}  // namespace plexmoor
