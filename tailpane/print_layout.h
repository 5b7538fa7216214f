#pragma once
// What a printed page holds: a page of lines, each from its first column
// on and cut at the page's right edge, as the view does not wrap (no mark
// shows the cut, as none ever did). Only the pieces of a line that reach
// onto the page are laid out, so a page costs what it shows: a line of
// many megabytes prints its first page width and no more.

#include <cstdint>
#include <vector>

#include "tailpane/line_pieces.h"
#include "tailpane/text_buffer.h"

namespace tailpane {

class PrintLayout {
 public:
  // `piece_width` is the width of as many columns as a piece has bytes,
  // `page_width` the width lines are printed in, both in the printer's
  // pixels; `lines_per_page` is at least 1.
  PrintLayout(const TextBuffer& text, int64_t lines_per_page, int64_t piece_width,
              int64_t page_width);

  // At least 1: an empty text prints one empty page.
  int64_t page_count() const;
  // The lines of a page.
  IndexRange lines_of(int64_t page) const;
  // What is drawn of a line, each piece at its x from the page's left.
  std::vector<PlacedPiece> pieces_of(int64_t line) const;

 private:
  const TextBuffer& text_;
  int64_t lines_per_page_;
  int64_t piece_width_;
  int64_t page_width_;
};

}  // namespace tailpane
