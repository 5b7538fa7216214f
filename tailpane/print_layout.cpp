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
  return (text_.line_count() + lines_per_page_ - 1) / lines_per_page_;
}

IndexRange PrintLayout::pages_chosen(int64_t from_page, int64_t to_page) const {
  if (from_page <= 0 && to_page <= 0) return {0, page_count()};
  const int64_t begin = std::clamp<int64_t>(from_page - 1, 0, page_count());
  return {begin, std::clamp<int64_t>(to_page, begin, page_count())};
}

IndexRange PrintLayout::lines_of(int64_t page) const {
  const int64_t first = std::clamp<int64_t>(page, 0, page_count() - 1) * lines_per_page_;
  return {first, std::min(text_.line_count(), first + lines_per_page_)};
}

std::vector<PlacedPiece> PrintLayout::pieces_of(int64_t line) const {
  const LinePieces pieces(static_cast<int64_t>(text_.line_text(line).size()),
                          text_.piece_columns(line), piece_width_);
  return pieces.placed_in_sight(0, page_width_);
}

int64_t PrintOrder::printed_count() const {
  return std::max<int64_t>(pages.end - pages.begin, 0) * std::max<int64_t>(copies, 1);
}

int64_t PrintOrder::page_at(int64_t printed) const {
  const int64_t chosen = std::max<int64_t>(pages.end - pages.begin, 1);
  const int64_t in_copy = collate ? printed % chosen : printed / std::max<int64_t>(copies, 1);
  return last_page_first ? pages.end - 1 - in_copy : pages.begin + in_copy;
}

}  // namespace tailpane
