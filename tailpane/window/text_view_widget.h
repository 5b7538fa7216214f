#pragma once
// The widget of a file window's view: it draws the view's lines (without
// wrapping), its selection and caret, and forwards keys, clicks, the wheel
// and the scroll bars to the view. Bytes are shown as Latin-1; control
// bytes other than the tab show as the replacement mark U+FFFD (which the
// common fonts draw), so no byte, a NUL neither, hides what follows it.

#include <QtWidgets/QAbstractScrollArea>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "tailpane/line_pieces.h"
#include "tailpane/viewer_settings.h"

class QMenu;

namespace tailpane {

class FileWindow;

// The text a line (or a piece of one, from `first_column` on) shows, and
// where each of its bytes begins in that text (one more entry for the
// line's end): a tab runs to the next multiple of 8 columns.
struct ShownLine {
  QString text;
  std::vector<int> columns;
};
ShownLine shown_line(std::string_view bytes, int64_t first_column = 0);
// The text a piece of a line shows.
QString shown_text(std::string_view line, const PlacedPiece& piece);

class TextViewWidget : public QAbstractScrollArea {
 public:
  // `popup` gives the right button's menu; `changed` is told of every change
  // the user makes (the status panes follow it).
  TextViewWidget(FileWindow& window, std::function<QMenu*()> popup, QWidget* parent = nullptr);

  // The file window is going: nothing is drawn or forwarded after this.
  void detach() { window_ = nullptr; }
  FileWindow* window() const { return window_; }
  // Takes the view's state: scroll bars, the page size, a redraw.
  void sync();
  // The view's font, or the default font when it has none.
  void apply_font(const std::optional<LogicalFont>& font);

  // The byte position under a point of the viewport.
  int64_t position_at(QPoint point) const;
  int line_height() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void update_page();
  void ensure_caret_column_visible();
  // The x of a position from the line's left edge, and from the text's.
  int64_t x_in_line(int64_t line, int64_t position) const;
  int64_t x_of(int64_t position) const;
  // The width of as many columns as a piece of a long line has bytes.
  int64_t piece_width() const;
  void start_drag();

  FileWindow* window_;
  int64_t piece_width_ = 1;
  std::function<QMenu*()> popup_;
  bool selecting_ = false;
  // A press on a selection waits: a move past the drag distance drags the
  // selected text; a release is a plain click.
  std::optional<QPoint> drag_press_;
  Qt::KeyboardModifiers drag_modifiers_;
};

}  // namespace tailpane
