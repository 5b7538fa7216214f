#pragma once
// The Qt view of a GridModel. It draws the model's cells as their styles say
// and forwards what the user does to the model: clicks select rows (row
// headers, with Ctrl to add and a sweep to extend), move the current cell,
// flip check boxes and press browse and spin buttons; typing, a double click,
// Enter or F2 open the cell's editor, whose text the model keeps; Enter ends
// the edit through the model's validation, Escape drops it. Refusals are
// shown through the message boxes given. Everything the programs decide lives
// in the model and its hooks. Dragging the fill handle at the lower right of
// the selection fills the cells it passes, as the model's fill hook allows.
// In the header row a column's right border resizes the column: the pointer
// turns to a split cursor over it, a drag sets the width, a double click fits
// the column to its widest text (column_resize.h); dragging a column's header
// onto another column's moves the column there. A key reaches an open editor
// once; one it leaves goes to the window and is dropped there (the window's
// shortcuts were asked before any widget saw it).

#include <QtWidgets/QAbstractScrollArea>

#include <optional>
#include <vector>

#include "platform/ui/grid_model.h"
#include "platform/ui/message_boxes.h"

class QPainter;
class QPrinter;

namespace platform::ui {

class GridView : public QAbstractScrollArea {
 public:
  GridView(GridModel& model, MessageBoxes& boxes, QWidget* parent = nullptr);
  ~GridView() override;

  GridModel& model() const { return model_; }

  // Where a cell is drawn now, in viewport coordinates; empty for a hidden
  // row or a cell scrolled out of view.
  QRect cell_rect(int row, int column) const;
  std::optional<CellPos> cell_at(const QPoint& point) const;
  // The grid font's average character width at 100 %, for column widths.
  int average_char_width() const;
  // The open editor of the current cell, if any.
  QWidget* editor() const { return editor_; }

  // The Edit commands on the system clipboard: the model's text of the
  // selection (copy_text, cut) and its paste from the current cell.
  void copy();
  void cut();
  bool paste();

  // Prints the model's print header lines centred at the top of each page,
  // then the header row and the rows that are not hidden.
  void print(QPrinter& printer);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab and Shift+Tab move between cells (keyPressEvent), never the focus
  // to another widget.
  bool focusNextPrevChild(bool next) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void model_changed(bool layout);
  void relayout();
  int zoomed(int pixels) const;
  QFont zoomed_font() const;
  void paint_cell(QPainter& painter, int row, int column, const QRect& rect) const;
  bool is_selected(int row, int column) const;
  void sync_editor();
  void close_editor();
  void place_editor();
  void move_current(int row_step, int column_step);
  int shown_index(int row) const;  // index in shown_rows_, -1 when hidden
  // The fill handle: a small square at the last selected range's lower
  // right corner; dragging it fills the rows (or columns) it passes.
  QRect fill_handle() const;
  // The column whose right border in the header row is under `point`.
  std::optional<int> column_border_at(const QPoint& point) const;
  // The width at 100 % that shows every text of a column's header and shown
  // rows whole.
  int fitted_width(int column) const;

  GridModel& model_;
  MessageBoxes& boxes_;
  std::vector<int> shown_rows_;    // data rows not hidden, in order
  std::vector<int> column_left_;   // zoomed left edge of each data column, unscrolled
  int header_width_ = 0;
  int row_height_ = 1;
  int data_width_ = 0;
  QWidget* editor_ = nullptr;
  CellPos editor_cell_;
  // The key press the editor saw last, until its release: when it comes
  // back up to the grid, the editor has left it.
  const QEvent* key_seen_by_editor_ = nullptr;
  std::optional<CellPos> anchor_;
  bool sweeping_rows_ = false;
  bool sweeping_cells_ = false;
  std::optional<CellRange> fill_source_;
  CellRange fill_target_;
  // A column border being dragged: where it was grabbed, the width then.
  struct ColumnDrag {
    int column;
    int grabbed_x;
    int width;
  };
  std::optional<ColumnDrag> resizing_;
  // The column whose header the mouse button went down on.
  std::optional<int> header_drag_;
};

}  // namespace platform::ui
