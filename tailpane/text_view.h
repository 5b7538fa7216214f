#pragma once
// What a file window's view holds besides its pixels: the text, the
// selection and which end of it holds the caret, and which line is at the
// top. The view is read-only and does not wrap; the document replaces its
// text at a full read and appends what the file grew by. The widget only
// draws this state and forwards the user's keys and clicks to it.

#include <cstdint>
#include <string>
#include <string_view>

#include "tailpane/text_buffer.h"
#include "tailpane/viewer_build.h"

namespace tailpane {

struct LineColumn {
  int64_t line = 1;    // 1-based
  int64_t column = 1;  // 1-based, in bytes from the line's start
};

class CScrivletView {
 public:
  explicit CScrivletView(Build build) : build_(build) {}

  Build build() const { return build_; }
  const TextBuffer& text() const { return text_; }

  // The full read: the whole text replaced, the caret at the start, the
  // first line at the top.
  void set_text(std::string bytes);
  // Appends a block the document read, keeping the reader's place or the end
  // of the file in view as `auto_scroll` says (each build as its control
  // behaved).
  void append(std::string_view block, bool auto_scroll);

  // The selection as the controls report it, start <= end.
  int64_t selection_start() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int64_t selection_end() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool has_selection() const { return anchor_ != caret_; }
  int64_t caret() const { return caret_; }
  int64_t anchor() const { return anchor_; }
  std::string_view selected_text() const;
  // Selects start to end with the caret at the end (positions are clamped);
  // the view does not scroll.
  void select(int64_t start, int64_t end);
  // Moves the caret; with `extend` the anchor stays, so the selection grows.
  void place_caret(int64_t position, bool extend);
  void select_all();
  void select_word_at(int64_t position);

  enum class Move {
    left,
    right,
    up,
    down,
    line_start,
    line_end,
    page_up,
    page_down,
    text_start,
    text_end,
    word_left,
    word_right
  };
  // A key's move of the caret, which is then scrolled into view.
  void move(Move move, bool extend);

  // The caret's line and column, for the status bar.
  LineColumn caret_line_column() const;

  // Scrolling by whole lines. The widget says how many lines fit.
  void set_page_lines(int64_t lines);
  int64_t page_lines() const { return page_lines_; }
  int64_t first_visible_line() const { return first_visible_line_; }
  // The largest first line: the last line at the bottom of the page.
  int64_t last_first_line() const;
  void set_first_visible_line(int64_t line);
  void scroll_lines(int64_t delta) { set_first_visible_line(first_visible_line_ + delta); }
  void scroll_caret_into_view();

  // Grows with every change the widget must draw.
  uint64_t revision() const { return revision_; }

 private:
  int64_t clamp_position(int64_t position) const;
  int64_t step_right(int64_t position) const;
  int64_t step_left(int64_t position) const;
  int64_t position_in_line(int64_t line, int64_t column) const;
  void changed() { ++revision_; }

  Build build_;
  TextBuffer text_;
  int64_t anchor_ = 0;
  int64_t caret_ = 0;
  // The column that up and down keep while they cross shorter lines.
  int64_t wanted_column_ = -1;
  int64_t first_visible_line_ = 0;
  int64_t page_lines_ = 1;
  uint64_t revision_ = 0;
};

}  // namespace tailpane
