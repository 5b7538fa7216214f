#include "wellio/foundation/text_length.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wellio
