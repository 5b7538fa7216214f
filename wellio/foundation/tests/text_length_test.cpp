#include "wellio/foundation/text_length.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace wellio {
namespace {

using namespace std::string_view_literals;

TEST(TextLength, Lenstr) {
  const std::pair<std::string_view, int32_t> cases[] = {
      {"    ", 0}, {"", 0}, {"AB  ", 2}, {"AB\0\0"sv, 2}, {"A B \0 "sv, 3}, {" A", 2}};
  for (const auto& [text, length] : cases) EXPECT_EQ(LENSTR(text), length) << text;
}

TEST(TextLength, LenstnLooksAtTheFirstNCharacters) {
  EXPECT_EQ(LENSTN("ABC  DEF", 4), 3);
  EXPECT_EQ(LENSTN("ABC  DEF", -1), 8);
  EXPECT_EQ(LENSTN("AB  ", 0), 0);
  EXPECT_EQ(LENSTN("AB  ", 50), 2);  // never beyond the text
}

TEST(TextLength, LenidFindsTheIdentifierByHalving) {
  const std::pair<std::string, int32_t> cases[] = {
      {"ABCDEFGH" + std::string(12, ' '), 8},
      {"AB" + std::string(18, ' '), 2},
      {"", 0},
      {"ABCDE", 5},
      {"ABCDEFGHIJ" + std::string(6, ' '), 10},
      {std::string("ABCD\0XYZ", 8), 4},
  };
  for (const auto& [text, length] : cases) EXPECT_EQ(LENID(text), length) << text;
}

TEST(TextLength, Ifnblk) {
  const std::pair<std::string_view, int32_t> cases[] = {{"    ", 1},
                                                        {"  X", 3},
                                                        {"", 1},
                                                        {"\x80\xff"
                                                         "Z",
                                                         3},
                                                        {"\t\n!", 3}};
  for (const auto& [text, position] : cases) EXPECT_EQ(IFNBLK(text), position) << text;
}

TEST(TextLength, HshstrBuckets) {
  const std::tuple<std::string_view, int32_t, int32_t> cases[] = {
      {"AB", 0, 1966},
      {"AB   ", 0, 1966},
      {"ABCDEFGHIJKL", 0, 623},
      {"\xe9T", 0, 2022},
      {"DEPTH", 1, 1364},
      {"    ", 0, 0},
      // With leading blanks the hashed characters stay inside the text.
      {"  AB", 4, 802},
      {"  AB", 10, 1258},
  };
  for (const auto& [text, n, bucket] : cases) EXPECT_EQ(HSHSTR(text, n, 2038), bucket) << text;
  EXPECT_EQ(HSHSTR("AB", 0, 0), 0);
}

// The hash as stored buckets have always been made: n x 1,000,000,009, then
// the characters from the last to the first, each a signed byte added after
// a rotation by 3.
namespace text_length_test {
uint32_t hash_character_by_character(std::string_view characters, int32_t n) {
  uint32_t h = static_cast<uint32_t>(n) * 1000000009u;
  for (std::size_t k = characters.size(); k >= 1; --k) {
    const auto c = static_cast<signed char>(characters[k - 1]);
    h = ((h << 3) | (h >> 29)) + static_cast<uint32_t>(static_cast<int32_t>(c));
  }
  return h;
}
}  // namespace text_length_test

// Every count of characters hashes as the character-by-character hash,
// bytes above 127 included, and HSHSTR's buckets of texts of every length,
// leading blanks or not, are that hash's.
TEST(TextLength, HashOfEveryCountIsTheCharacterByCharacterHash) {
  using text_length_test::hash_character_by_character;
  const std::string characters = "Az\x80\xff 9\xe9~Q";
  for (int32_t count = 0; count <= 8; ++count) {
    for (std::size_t first = 0; first + static_cast<std::size_t>(count) <= characters.size();
         ++first) {
      const std::string_view window = std::string_view(characters).substr(first, count);
      uint64_t word = 0;
      std::memcpy(&word, window.data(), window.size());
      for (const int32_t n : {1, 8, 255}) {
        EXPECT_EQ(hash_word(word, count, n), hash_character_by_character(window, n))
            << count << " from " << first;
      }
    }
  }
  for (std::size_t length = 1; length <= 20; ++length) {
    for (const std::size_t blanks : {0, 1, 7}) {
      std::string text(blanks, ' ');
      for (std::size_t k = 0; k < length; ++k) text += static_cast<char>("AQ\xe9z7"[k % 5] + k);
      const auto n = static_cast<int32_t>(text.size());
      const std::string_view hashed = std::string_view(text).substr(blanks, 8);
      EXPECT_EQ(HSHSTR(text, n, 2038),
                static_cast<int32_t>(hash_character_by_character(hashed, n) % 2038u))
          << text;
    }
  }
}

}  // namespace
}  // namespace wellio
