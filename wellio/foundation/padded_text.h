#pragma once
// Comparisons of the library's blank-padded texts: trailing blanks are no
// part of a text, leading blanks are, and texts order by byte value as if
// both were padded with blanks to the same length.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace wellio {

// The text up to its last non-blank character.
inline std::string_view without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// Negative, 0 or positive as a orders before, with or after b.
inline int compare_padded(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
    const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

inline bool equal_padded(std::string_view a, std::string_view b) {
  return without_trailing_blanks(a) == without_trailing_blanks(b);
}

// True for a text of blanks only (or no characters).
inline bool is_blank(std::string_view text) { return without_trailing_blanks(text).empty(); }

}  // namespace wellio
