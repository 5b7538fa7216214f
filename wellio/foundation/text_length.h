#pragma once
// Lengths, first non-blank and hash of the library's blank-padded texts. A
// NUL at the end of a text counts as a trailing blank where trailing blanks
// are trimmed.

#include <bit>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"

namespace wellio {

// Length without trailing blanks and NULs; 0 for an all-blank text.
WELLIO_API int32_t LENSTR(std::string_view text);

// As LENSTR over the first n characters (the whole text when n < 0).
int32_t LENSTN(std::string_view text, const int32_t& n);

// Length of an identifier (a text without embedded blanks), found by halving
// from the end when the fifth character is not blank.
int32_t LENID(std::string_view text);

// 1-based position of the first character above 32 taken as a signed byte
// (bytes 128 to 255 count as blanks); 1 when there is none.
int32_t IFNBLK(std::string_view text);

// Hash bucket of the first n characters (n <= 1: the trimmed length): up to
// eight characters after the leading blanks are rotated into the product of
// n and 1,000,000,009, modulo the number of buckets.
int32_t HSHSTR(std::string_view text, const int32_t& n, const int32_t& buckets);

// The characters HSHSTR and HSHPAT hash: up to eight, starting after the
// leading blanks, inside the first n characters of the text.
struct HashWindow {
  int32_t first = 0;
  int32_t count = 0;
};
HashWindow hash_window(std::string_view text, int32_t n);

// n * 1,000,000,009 with the window's characters rotated in, last first.
uint32_t hash_text(std::string_view text, int32_t n, HashWindow window);

// The same over `count` (at most 8) characters held in a word, the first
// character in its lowest byte: for a caller that has read them already.
static_assert(std::endian::native == std::endian::little, "hash_word takes the first character lowest");
// Unrolled by the count: a new string item hashes its text here.
inline uint32_t hash_word(uint64_t characters, int32_t count, int32_t n) {
  uint32_t h = static_cast<uint32_t>(n) * 1000000009u;
  const auto rotate_in = [&h, characters](int shift) {
    const auto c = static_cast<signed char>(characters >> shift);
    h = std::rotl(h, 3) + static_cast<uint32_t>(static_cast<int32_t>(c));
  };
  switch (count) {
    case 8:
      rotate_in(56);
      [[fallthrough]];
    case 7:
      rotate_in(48);
      [[fallthrough]];
    case 6:
      rotate_in(40);
      [[fallthrough]];
    case 5:
      rotate_in(32);
      [[fallthrough]];
    case 4:
      rotate_in(24);
      [[fallthrough]];
    case 3:
      rotate_in(16);
      [[fallthrough]];
    case 2:
      rotate_in(8);
      [[fallthrough]];
    case 1:
      rotate_in(0);
      [[fallthrough]];
    default:
      return h;
  }
}

// h modulo the number of buckets (0 when there are none).
inline int32_t hash_bucket(uint32_t h, int32_t buckets) {
  return buckets > 0 ? static_cast<int32_t>(h % static_cast<uint32_t>(buckets)) : 0;
}

}  // namespace wellio
