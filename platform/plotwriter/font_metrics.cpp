/*
 * Maps style names to font flags and measures texts as a picture draws them. Measuring replaces
 * bytes that cannot be shown in the same way as picture_text, so a width fits the characters that
 * appear.
 */
#include "platform/plotwriter/font_metrics.h"

#include <cstdint>

#include "platform/plotwriter/font_widths.h"

namespace platform {

namespace {

constexpr std::string_view kFamily = "HEL";
constexpr std::string_view kNormal = "N";
constexpr std::string_view kBold = "B";
constexpr std::string_view kNarrow = "C";

}  // namespace

bool picture_font_style(std::string_view family, std::string_view style, PictureFont& font) {
  // Names must match exactly; on false the font is left untouched.
  if (family != kFamily) return false;
  if (style == kNormal) {
    font.bold = false;
    font.narrow = false;
  } else if (style == kBold) {
    font.bold = true;
    font.narrow = false;
  } else if (style == kNarrow) {
    font.bold = false;
    font.narrow = true;
  } else {
    return false;
  }
  return true;
}

char picture_character(char byte) {
  // Unsigned, so that bytes from 0x80 up compare as 128 to 255 and not as negative numbers.
  const auto code = static_cast<uint8_t>(byte);
  const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
  return control ? '?' : byte;
}

std::string picture_text(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) c = picture_character(c);
  return shown;
}

double text_width(std::string_view text, const PictureFont& font) {
  const auto& widths = font.bold ? font_widths::kBold : font_widths::kRegular;
  // Summed as whole thousandths of the font size, so long texts gather no rounding error: 1500 at
  // size 10 is 15 units, or 12.3 in the narrow cut.
  int64_t thousandths = 0;
  for (const char c : text) thousandths += widths[static_cast<uint8_t>(picture_character(c))];
  const double width = static_cast<double>(thousandths) * font.size / 1000.0;
  return font.narrow ? width * kNarrowScale : width;
}

}  // namespace platform
