/*
 * Checks fixed-length texts that write into a caller's buffer, padding with blanks and cutting
 * what does not fit, and the TextBuffer that brings its own storage. Trimming only shortens the
 * view handed out; the text keeps its length.
 */
#include "wellio/foundation/fixed_text.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

TEST(FixedText, AssignCutsOrPads) {
  char buf[5];
  FixedText text(buf);
  text.assign("AB");
  EXPECT_EQ(text.view(), "AB   ");
  EXPECT_EQ(text.trimmed(), "AB");
  text.assign("ABCDEFG");
  EXPECT_EQ(text.view(), "ABCDE");
}

TEST(FixedText, BlankTextTrimsToEmpty) {
  std::string s = "    ";
  EXPECT_TRUE(FixedText(s).trimmed().empty());
  std::string empty;
  EXPECT_TRUE(FixedText(empty).trimmed().empty());
}

TEST(FixedText, TrimmingStopsAtTheLastNonBlankWhereverThePaddingEnds) {
  // Padding shorter and longer than eight characters, blanks inside the
  // text, a NUL (not a blank) and a character just before an 8-aligned run.
  const struct {
    std::string text;
    std::string_view trimmed;
  } cases[] = {
      {"A", "A"},
      {"A       ", "A"},
      {"A        ", "A"},
      {"AB CD" + std::string(250, ' '), "AB CD"},
      {std::string(16, ' ') + "X" + std::string(16, ' '), "                X"},
      {std::string("A\0", 2) + std::string(9, ' '), std::string_view("A\0", 2)},
      {std::string(7, 'Z') + std::string(8, ' '), "ZZZZZZZ"},
      {std::string(17, ' '), ""},
  };
  for (const auto& c : cases) {
    // The cases are const and FixedText works on text it may write to, hence the copy.
    std::string text = c.text;
    EXPECT_EQ(FixedText(text).trimmed(), c.trimmed) << "[" << c.text << "]";
  }
}

TEST(FixedText, SubStaysInsideTheText) {
  std::string s = "ABCDEF";
  FixedText text(s);
  // Offsets count from 0. A length past the end is cut, a start past the end gives an empty text,
  // and a negative start moves to 0 with the length kept, so (-3, 2) gives AB.
  EXPECT_EQ(text.sub(2, 3).view(), "CDE");
  EXPECT_EQ(text.sub(4, 10).view(), "EF");
  EXPECT_EQ(text.sub(9, 2).length(), 0);
  EXPECT_EQ(text.sub(-3, 2).view(), "AB");
}

TEST(TextBuffer, StartsBlankAndHoldsText) {
  TextBuffer<6> buf("XY");
  EXPECT_EQ(buf.view(), "XY    ");
  EXPECT_EQ(buf.trimmed(), "XY");
}

}  // namespace
}  // namespace wellio
