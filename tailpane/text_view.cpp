/*
 * Keeps a read-only text together with its selection and scroll position, and turns keys, clicks
 * and arriving blocks into new values of them. Positions are byte offsets, and the selection is
 * whatever lies between the anchor and the caret. Key moves work out a target, hand it to
 * place_caret, which clamps it, and then scroll just far enough to show it. Scrolling ends in
 * set_first_visible_line, which keeps the top line in range for the page height given by
 * set_page_lines. State changes bump the revision counter through changed(), so the widget can
 * tell that it must draw.
 */
#include "tailpane/text_view.h"

#include <algorithm>

namespace tailpane {

namespace {

// Bytes from 0xC0 up count as word bytes, those from 0x80 to 0xBF do not. The cast matters where
// char is signed: 0xE9 would be negative there and fail the last test.
bool is_word_byte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || byte == '_' || byte >= 0xC0;
}

}  // namespace

void CScrivletView::set_text(std::string bytes) {
  text_.assign(std::move(bytes));
  anchor_ = caret_ = 0;
  wanted_column_ = -1;
  first_visible_line_ = 0;
  changed();
}

void CScrivletView::append(std::string_view block, bool auto_scroll) {
  const int64_t old_anchor = anchor_;
  const int64_t old_caret = caret_;
  const bool had_selection = has_selection();
  const int64_t reader_line = first_visible_line_;
  const bool caret_at_end = !had_selection && caret_ == text_.size();

  // The block goes in at the end with the caret behind it, and the control
  // scrolls to show the caret.
  text_.append(block);
  anchor_ = caret_ = text_.size();
  scroll_caret_into_view();
  const int64_t end_line = first_visible_line_;

  if (build_ == Build::tailpane98) {
    // A selection is put back, which scrolls it into view; then the view
    // goes back to the reader's line, or to the end of the file.
    if (had_selection) {
      anchor_ = old_anchor;
      caret_ = old_caret;
      scroll_caret_into_view();
      const int64_t selection_line = first_visible_line_;
      // scroll_lines is relative, so the distance is counted from where showing the selection left
      // the view, not from end_line.
      scroll_lines(auto_scroll ? end_line - selection_line : reader_line - selection_line);
    } else if (!auto_scroll) {
      scroll_lines(reader_line - end_line);
    }
  } else {
    // The selection goes back where it was without scrolling. A caret that
    // was at the end of the text stays at the end, so it follows the file.
    if (!caret_at_end) {
      anchor_ = old_anchor;
      caret_ = old_caret;
    }
    if (!auto_scroll && end_line != reader_line) scroll_lines(reader_line - end_line);
  }
  changed();
}

// The result points into the text's own bytes, so it is good only until the text is next replaced
// or appended to.
std::string_view CScrivletView::selected_text() const {
  return std::string_view(text_.bytes())
      .substr(static_cast<size_t>(selection_start()),
              static_cast<size_t>(selection_end() - selection_start()));
}

int64_t CScrivletView::clamp_position(int64_t position) const {
  return std::clamp<int64_t>(position, 0, text_.size());
}

void CScrivletView::select(int64_t start, int64_t end) {
  anchor_ = clamp_position(start);
  caret_ = clamp_position(end);
  wanted_column_ = -1;
  changed();
}

void CScrivletView::place_caret(int64_t position, bool extend) {
  caret_ = clamp_position(position);
  if (!extend) anchor_ = caret_;
  wanted_column_ = -1;
  changed();
}

void CScrivletView::select_all() { select(0, text_.size()); }

// On a byte outside a word, or at the end of the text, both ends stay put and the selection is
// empty. In "ab cd", position 4 selects 3 to 5.
void CScrivletView::select_word_at(int64_t position) {
  const std::string& bytes = text_.bytes();
  int64_t start = clamp_position(position);
  int64_t end = start;
  if (start < text_.size() && is_word_byte(bytes[static_cast<size_t>(start)])) {
    while (start > 0 && is_word_byte(bytes[static_cast<size_t>(start - 1)])) --start;
    while (end < text_.size() && is_word_byte(bytes[static_cast<size_t>(end)])) ++end;
  }
  select(start, end);
}

// Right and left step over a line end as one place.
int64_t CScrivletView::step_right(int64_t position) const {
  const int64_t line = text_.line_from_char(position);
  if (position >= text_.line_end(line) && line + 1 < text_.line_count())
    return text_.line_index(line + 1);
  return clamp_position(position + 1);
}

int64_t CScrivletView::step_left(int64_t position) const {
  const int64_t line = text_.line_from_char(position);
  if (position <= text_.line_index(line) && line > 0) return text_.line_end(line - 1);
  return clamp_position(position - 1);
}

// A column past the line's end gives that end: column 12 in a line from 40 to 45 gives 45, not 52.
int64_t CScrivletView::position_in_line(int64_t line, int64_t column) const {
  return std::min(text_.line_index(line) + column, text_.line_end(line));
}

void CScrivletView::move(Move move, bool extend) {
  const std::string& bytes = text_.bytes();
  const int64_t line = text_.line_from_char(caret_);
  const int64_t column = wanted_column_ >= 0 ? wanted_column_ : caret_ - text_.line_index(line);
  int64_t target = caret_;
  bool vertical = false;
  switch (move) {
    case Move::left:
      target = step_left(caret_);
      break;
    case Move::right:
      target = step_right(caret_);
      break;
    case Move::up:
      target = line > 0 ? position_in_line(line - 1, column) : caret_;
      vertical = true;
      break;
    case Move::down:
      target = line + 1 < text_.line_count() ? position_in_line(line + 1, column) : caret_;
      vertical = true;
      break;
    case Move::page_up:
    case Move::page_down: {
      const int64_t delta = move == Move::page_up ? -page_lines_ : page_lines_;
      const int64_t target_line = std::clamp<int64_t>(line + delta, 0, text_.line_count() - 1);
      target = position_in_line(target_line, column);
      scroll_lines(delta);
      vertical = true;
      break;
    }
    case Move::line_start:
      target = text_.line_index(line);
      break;
    case Move::line_end:
      target = text_.line_end(line);
      break;
    case Move::text_start:
      target = 0;
      break;
    case Move::text_end:
      target = text_.size();
      break;
    case Move::word_left:
      // The first step leaves the start of the present word. In "ab  cd" with the caret at 4, the
      // steps go to 3, 2 and 1, where a word byte is met, and the last loop walks back to 0.
      target = step_left(caret_);
      while (target > 0 && !is_word_byte(bytes[static_cast<size_t>(target)]))
        target = step_left(target);
      while (target > 0 && is_word_byte(bytes[static_cast<size_t>(target - 1)])) --target;
      break;
    case Move::word_right:
      while (target < text_.size() && is_word_byte(bytes[static_cast<size_t>(target)])) ++target;
      while (target < text_.size() && !is_word_byte(bytes[static_cast<size_t>(target)]))
        target = step_right(target);
      break;
  }
  place_caret(target, extend);
  // place_caret has just forgotten the kept column, so this must come after it.
  if (vertical) wanted_column_ = column;
  scroll_caret_into_view();
}

LineColumn CScrivletView::caret_line_column() const {
  const int64_t line = text_.line_from_char(caret_);
  return {line + 1, caret_ - text_.line_index(line) + 1};
}

void CScrivletView::set_page_lines(int64_t lines) {
  page_lines_ = std::max<int64_t>(lines, 1);
  // A taller page lowers the largest first line, so the top is clamped again: with 100 lines and
  // the top at 90, going from 10 to 20 lines a page moves it to 80.
  set_first_visible_line(first_visible_line_);
}

int64_t CScrivletView::last_first_line() const {
  return std::max<int64_t>(text_.line_count() - page_lines_, 0);
}

void CScrivletView::set_first_visible_line(int64_t line) {
  const int64_t clamped = std::clamp<int64_t>(line, 0, last_first_line());
  if (clamped == first_visible_line_) return;
  first_visible_line_ = clamped;
  changed();
}

void CScrivletView::scroll_caret_into_view() {
  const int64_t line = text_.line_from_char(caret_);
  if (line < first_visible_line_) {
    set_first_visible_line(line);
  } else if (line >= first_visible_line_ + page_lines_) {
    set_first_visible_line(line - page_lines_ + 1);
  }
}

}  // namespace tailpane
