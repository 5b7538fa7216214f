#pragma once
// The fonts a picture draws with and the width of its texts.
//
// Pictures have one family, "HEL" (Helvetica, metric-compatible), in three
// styles: "N" normal, "B" bold and "C" the narrow cut (the normal font at
// 82 % of its width). Texts are single bytes in the WinAnsi code; a byte a
// picture cannot show (below 0x20, 0x7F to 0x9F: control codes) is drawn as
// "?", so a text from a data file never carries anything but printable
// Latin-1. The widths come from a table generated at build time from the
// installed font metrics.

#include <string>
#include <string_view>

namespace platform {

struct PictureFont {
  double size = 0;  // in picture units
  bool bold = false;
  bool narrow = false;
  friend bool operator==(const PictureFont&, const PictureFont&) = default;
};

// How much of its normal width the narrow cut takes.
inline constexpr double kNarrowScale = 0.82;

// The font of a family and style name, or false when the picture has no
// such font (the size is set by the caller).
bool picture_font_style(std::string_view family, std::string_view style, PictureFont& font);

// The byte as a picture draws it: itself when it is printable Latin-1,
// else '?'.
char picture_character(char byte);

// The text as a picture draws it (picture_character of each byte).
std::string picture_text(std::string_view text);

// The width of the text drawn in the font, in picture units.
double text_width(std::string_view text, const PictureFont& font);

}  // namespace platform
