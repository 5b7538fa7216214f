#include "wellio/foundation/text_length.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace wellio {
namespace {

bool blank_or_nul(char c) { return c == ' ' || c == '\0'; }

// Position (1-based) of the last character at or before `from` that is
// neither blank nor NUL; 0 when there is none. Blank tails are passed over
// eight characters at a time (a byte is blank or NUL when it has no bit but
// 0x20): texts are often long buffers holding a few characters.
int32_t trim_from(std::string_view text, int32_t from) {
  constexpr uint64_t kNotBlank = ~0x2020202020202020ULL;
  while (from >= 8) {
    uint64_t eight = 0;
    std::memcpy(&eight, text.data() + from - 8, sizeof eight);
    if ((eight & kNotBlank) != 0) break;
    from -= 8;
  }
  while (from > 0 && blank_or_nul(text[static_cast<std::size_t>(from) - 1])) --from;
  return from;
}

int32_t length_of(std::string_view text) { return static_cast<int32_t>(text.size()); }

}  // namespace

int32_t LENSTR(std::string_view text) { return trim_from(text, length_of(text)); }

int32_t LENSTN(std::string_view text, const int32_t& n) {
  return trim_from(text, n < 0 ? length_of(text) : std::min(n, length_of(text)));
}

int32_t LENID(std::string_view text) {
  const int32_t length = length_of(text);
  if (length == 0) return 0;
  const int32_t k = std::min(length, 5);
  if (blank_or_nul(text[static_cast<std::size_t>(k) - 1])) return trim_from(text, k);
  int32_t r = length;
  int32_t p = length;
  while (p > 1 && text[static_cast<std::size_t>(p) - 1] == ' ') {
    r = p;
    p -= p / 2;
  }
  return trim_from(text, r);
}

int32_t IFNBLK(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && static_cast<signed char>(text[i]) <= 32) ++i;
  return i == text.size() ? 1 : static_cast<int32_t>(i) + 1;
}

// The window never reaches past the text nor past its first n characters:
// with leading blanks it is shortened rather than shifted beyond them.
HashWindow hash_window(std::string_view text, int32_t n) {
  const int32_t limit = std::clamp(n, 0, length_of(text));
  HashWindow window;
  while (window.first < limit && text[static_cast<std::size_t>(window.first)] == ' ')
    ++window.first;
  window.count = std::min(8, limit - window.first);
  return window;
}

uint32_t hash_text(std::string_view text, int32_t n, HashWindow window) {
  uint64_t characters = 0;
  std::memcpy(&characters, text.data() + window.first, static_cast<std::size_t>(window.count));
  return hash_word(characters, window.count, n);
}

int32_t HSHSTR(std::string_view text, const int32_t& n, const int32_t& buckets) {
  int32_t count = n <= 1 ? LENSTR(text) : n;
  if (count == 0) return 0;
  return hash_bucket(hash_text(text, count, hash_window(text, count)), buckets);
}

}  // namespace wellio
