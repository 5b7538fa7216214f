/*
 * Checks text widths, the replacement of control codes and the lookup of font styles against
 * tables of expected values.
 */
#include "platform/plotwriter/font_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace plotwriter_test {
namespace {

using platform::PictureFont;

TEST(FontMetricsTest, WidthsAreTheMetricsOfHelveticaAtTheSize) {
  struct Case {
    std::string text;
    PictureFont font;
    double width;
  };
  // Widths are thousandths of the font size, so size 1000 shows the metric itself and size 25
  // multiplies by 0.025: "File:" adds up to 1889 and gives 47.225. The narrow style takes 0.82 of
  // the regular width.
  const Case cases[] = {
      {"A", {1000, false, false}, 667},
      {"A", {1000, true, false}, 722},
      {"A", {1000, false, true}, 667 * 0.82},
      {"File:", {25, false, false}, (611 + 222 + 222 + 556 + 278) * 0.025},
      {"Sequence:", {25, true, false}, (667 + 556 + 611 + 611 + 556 + 611 + 556 + 556 + 333) * 0.025},
      {"'`", {1000, false, false}, 191 + 333},            // WinAnsi's quote and grave
      {"\xE9\xA0\xFF", {1000, false, false}, 556 + 278 + 500},  // Latin-1: e acute, no-break space, y diaeresis
      {"\x01\x7F\x9F", {1000, false, false}, 3 * 556},   // drawn as "?"
      {"", {21, false, true}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(platform::text_width(c.text, c.font), c.width, 1e-9) << c.text;
  }
}

TEST(FontMetricsTest, OnlyPrintableLatin1IsDrawnAsItIs) {
  // Runs through every byte value; the no-break space 0xA0 is the first one above the upper
  // control range.
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
    EXPECT_EQ(platform::picture_character(byte), control ? '?' : byte) << code;
  }
  // The length of 6 is given because the string would otherwise end at its zero byte.
  EXPECT_EQ(platform::picture_text(std::string("a\0b\tc\xA0", 6)), "a?b?c\xA0");
}

TEST(FontMetricsTest, TheFamilyHasThreeStyles) {
  struct Case {
    const char* family;
    const char* style;
    bool known;
    bool bold;
    bool narrow;
  };
  const Case cases[] = {
      {"HEL", "N", true, false, false}, {"HEL", "B", true, true, false},
      {"HEL", "C", true, false, true},  {"HEL", "BC", false, false, false},
      {"HEL", "n", false, false, false}, {"COU", "N", false, false, false},
  };
  for (const Case& c : cases) {
    // Both flags start as true, so a style that leaves one unset shows up as a wrong value.
    PictureFont font{21, true, true};
    EXPECT_EQ(platform::picture_font_style(c.family, c.style, font), c.known) << c.family << c.style;
    if (!c.known) continue;
    EXPECT_EQ(font.bold, c.bold) << c.style;
    EXPECT_EQ(font.narrow, c.narrow) << c.style;
    EXPECT_EQ(font.size, 21) << "the size is the caller's";
  }
}

}  // namespace
}  // namespace plotwriter_test
