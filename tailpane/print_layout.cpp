/*
 * Divides a text's lines into pages and picks the pieces of a line that fit the page width; the
 * text is held by reference and must outlive the layout.
 */
#include "tailpane/print_layout.h"

#include <algorithm>

namespace tailpane {

PrintLayout::PrintLayout(const TextBuffer& text, int64_t lines_per_page, int64_t piece_width,
                         int64_t page_width)
    : text_(text),
      lines_per_page_(std::max<int64_t>(lines_per_page, 1)),
      piece_width_(piece_width),
      page_width_(std::max<int64_t>(page_width, 0)) {}

int64_t PrintLayout::page_count() const {
  // Rounds up: 121 lines at 60 a page make (121 + 59) / 60 = 3 pages.
  return (text_.line_count() + lines_per_page_ - 1) / lines_per_page_;
}

IndexRange PrintLayout::lines_of(int64_t page) const {
  // A page out of range becomes the nearest real one.
  const int64_t first = std::clamp<int64_t>(page, 0, page_count() - 1) * lines_per_page_;
  return {first, std::min(text_.line_count(), first + lines_per_page_)};
}

std::vector<PlacedPiece> PrintLayout::pieces_of(int64_t line) const {
  const LinePieces pieces(static_cast<int64_t>(text_.line_text(line).size()),
                          text_.piece_columns(line), piece_width_);
  return pieces.placed_in_sight(0, page_width_);
}

}  // namespace tailpane
