#pragma once
// A grid's cells, styles, selection and editing, without a display.
//
// The window programs keep their grid logic against this class; the Qt view
// (grid_view.h) only draws it and forwards the user's clicks and keys to it.
// Row 0 holds the column headers and column 0 the row headers; data rows and
// columns count from 1.
//
// A cell's effective style is composed from base styles (cell_style.h) and
// then handed to the fetch hook, which may compute values and colours (a
// status cell). Stores go through one path whoever makes them (the program,
// an edit, a check-box click, paste, fill, undo): refused for a read-only cell
// while the read-only lock is set, recorded for undo while undo is on, then
// reported to the store hook, except while rows are being inserted.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/cell_style.h"
#include "platform/ui/grid_range.h"
#include "platform/ui/grid_zoom.h"

namespace platform::ui {

// What the program hooks into the grid. Every hook may be left empty.
struct GridHooks {
  // Every fetch of a cell's effective style.
  std::function<void(int row, int column, CellStyle& style)> fetch_style;
  // After a value was stored into a cell.
  std::function<void(int row, int column, const std::string& value)> stored;
  // When the user ends an edit that changed the text: may rewrite the text;
  // false refuses it with `warning` shown to the user.
  std::function<bool(int row, int column, std::string& text, std::string& warning)> validate;
  std::function<void()> selection_changed;
  // When a click (or a drag) on the grid ends, with the cell under it.
  std::function<void(int row, int column)> click_ended;
  // Whether the values of `source` may be filled into `target`.
  std::function<bool(const CellRange& source, const CellRange& target)> may_fill;
  // After sort_rows.
  std::function<void()> sorted;
  // The browse button of a cell: a chosen folder, or "" when none was.
  std::function<std::string(int row, int column)> choose_folder;
  // A spin button of the current cell, up or down: the program steps the
  // edit's text (the cell is current, its edit may be open).
  std::function<void(int row, int column, bool up)> spin;
  // The text drawn on a progress cell; empty: the caption with the value.
  std::function<std::string(int row, int column, const CellStyle& style)> progress_text;
  // After the user resized a column (a drag of its border ended, or a fit),
  // with its new width at 100 % zoom: where a program saves it.
  std::function<void(int column, int width)> column_resized;
};

class GridModel {
 public:
  GridModel();
  ~GridModel();
  GridModel(const GridModel&) = delete;
  GridModel& operator=(const GridModel&) = delete;

  GridHooks& hooks() { return hooks_; }

  // The view's notification: something changed; `layout` when rows, columns,
  // sizes, hidden rows or the zoom did. Not called while redraws are held;
  // releasing the last hold sends one layout change.
  void set_change_listener(std::function<void(bool layout)> listener);
  // Where refusals are shown to the user (the view's message box).
  void set_warning_sink(std::function<void(const std::string&)> sink);

  // ---- size
  int row_count() const { return static_cast<int>(rows_.size()) - 1; }
  int column_count() const { return static_cast<int>(columns_.size()) - 1; }
  void set_row_count(int rows);
  void set_column_count(int columns);
  // Inserts `count` empty rows before row `at` (1 .. row_count + 1). The
  // store hook is not called while they are inserted.
  void insert_rows(int at, int count);
  // Removes rows first..last; row 0 is never removed.
  void remove_rows(int first, int last);
  // Moves data column `from` to display position `to` (both 1 ..
  // column_count), with its base style (its item data too), its width and
  // every row's cell, header included; the columns between move up by one.
  // A pending edit ends first (false when it is refused). The current
  // cell, the undo lists and whole-row or whole-column selections follow;
  // other selected ranges are dropped.
  bool move_column(int from, int to);

  // Widths are at 100 % zoom; the view scales them.
  void set_column_width(int column, int pixels);
  int column_width(int column) const;
  // The user's resize of a column (column_resize.h): sets the width, never
  // below kMinimumColumnWidth, and tells the column_resized hook. It edits
  // no cell, so the read-only lock does not refuse it.
  void resize_column(int column, int pixels);
  void set_row_height(int pixels);
  int row_height() const { return row_height_; }

  // ---- base styles
  const CellStyle& standard_style() const { return standard_; }
  const CellStyle& column_base(int column) const;
  const CellStyle& row_base(int row) const;
  const CellStyle& column_header_base() const { return column_header_; }
  const CellStyle& row_header_base() const { return row_header_; }
  void update_standard(const CellStyle& over);
  void update_column_base(int column, const CellStyle& over);
  void update_row_base(int row, const CellStyle& over);
  void update_column_header_base(const CellStyle& over);
  void update_row_header_base(const CellStyle& over);
  // The item data of a base style (a column id, a row record); set_*
  // replaces it, an empty std::any clears it.
  const std::any& column_item(int column) const { return column_base(column).item_data; }
  const std::any& row_item(int row) const { return row_base(row).item_data; }
  void set_column_item(int column, std::any item);
  void set_row_item(int row, std::any item);

  // ---- cells
  // The effective style, after the fetch hook.
  CellStyle style(int row, int column) const;
  // The effective style without the fetch hook.
  CellStyle composed_style(int row, int column) const;
  // The value as the fetch hook shows it, and as it is stored.
  std::string value(int row, int column) const;
  std::string stored_value(int row, int column) const;
  bool is_read_only(int row, int column) const;

  // A program store of a value; false when refused by the read-only lock.
  bool set_value(int row, int column, const std::string& value);
  // A program store of the fields `over` sets (a value among them, perhaps).
  bool set_cell_style(int row, int column, const CellStyle& over);

  // ---- read-only lock, undo, redraws, zoom, hidden rows
  void set_read_only_lock(bool locked) { lock_ = locked; }
  bool read_only_lock() const { return lock_; }
  void set_undo_enabled(bool enabled) { undo_enabled_ = enabled; }
  bool undo_enabled() const { return undo_enabled_; }
  bool can_undo() const { return !undo_.empty(); }
  bool can_redo() const { return !redo_.empty(); }
  std::size_t undo_depth() const { return undo_.size(); }
  // Undoes (redoes) the last recorded store; false when there is none or
  // the lock refuses it.
  bool undo();
  bool redo();
  void clear_undo();

  void hold_redraw();
  void release_redraw();
  // The fetch hook now gives other looks than the cells were drawn with
  // (a state kept outside the grid changed): the view draws them again.
  void restyled() { changed(false); }
  bool redraws_held() const { return redraw_holds_ > 0; }

  int zoom() const { return zoom_; }
  void set_zoom(int percent);

  void set_rows_hidden(int first, int last, bool hidden);
  bool is_row_hidden(int row) const;

  // ---- selection and current cell
  const std::vector<CellRange>& selection() const { return selection_; }
  // Adds a range to the selection, or makes it the only one.
  void select(const CellRange& range, bool add);
  void select_rows(int first, int last, bool add);
  // Replaces the last range (the one a sweep of the mouse is making), or
  // adds it when nothing is selected.
  void extend_selection(const CellRange& range);
  void clear_selection();
  // The selected rows in row order (grid_range.h).
  std::vector<RowRange> selected_rows() const { return rows_of(selection_); }
  bool has_selected_rows() const { return !selection_.empty(); }
  // Exactly one range of one data row.
  bool has_single_selected_row() const;
  const std::optional<CellPos>& current() const { return current_; }
  // Moves the current cell, ending an edit there first; false (and the cell
  // stays current) when that edit is refused.
  bool set_current(int row, int column);
  void clear_current();

  // ---- editing the current cell
  // Starts an edit of the current cell; false when there is none, it is a
  // header, its kind has no text editor, or it is read-only under the lock.
  bool begin_edit();
  bool editing() const { return editing_; }
  bool edit_modified() const { return edit_modified_; }
  const std::string& edit_text() const { return edit_text_; }
  void set_edit_text(const std::string& text);
  // Ends the edit: an unchanged text is dropped; a changed one is checked (a
  // browse-button cell refuses an empty text, then the validation hook) and
  // stored. A refusal shows the warning, reloads the stored value into the
  // edit and keeps the cell current and in edit: false.
  bool end_edit();
  void cancel_edit();
  // Ends a pending edit, if any; what the views do before a command.
  bool commit_edit() { return !editing_ || end_edit(); }
  const std::string& last_warning() const { return warning_; }

  // ---- user actions the view forwards
  // A click on a check box: makes it current and flips "1" and "0".
  bool toggle_check(int row, int column);
  // The browse button: makes the cell current, asks for a folder and puts it
  // ("/" appended) into the cell's edit; false when nothing changed.
  bool browse(int row, int column);
  // A spin button: makes the cell current and hands the press to the spin
  // hook; false when the cell could not be made current.
  bool spin(int row, int column, bool up);
  // A choice from a combo's list, or a date picked, stored as a user edit.
  bool choose_value(int row, int column, const std::string& value);
  void end_click(int row, int column);

  // ---- clipboard, fill, sort
  // The first selected range (else the current cell) as tab-separated lines.
  std::string copy_text() const;
  // Stores the lines of `text` from the current cell on; read-only cells are
  // skipped. False when there is no current cell.
  bool paste_text(const std::string& text);
  // Copies and empties the cells that may be changed.
  std::string cut();
  // Repeats the values of `source` down (or across) over `target`, which
  // holds it; false when the fill hook refuses.
  bool fill(const CellRange& source, const CellRange& target);
  // Orders the data rows by the values of a column, keeping equal rows in
  // their order; rows move with their styles, item data and hidden state.
  void sort_rows(int column, bool ascending);

  // ---- printing
  void set_print_header(std::vector<std::string> lines) { print_header_ = std::move(lines); }
  const std::vector<std::string>& print_header() const { return print_header_; }

  // The text a cell shows: dates and times by the date format type in the
  // locale's short forms, progress captions, nothing for a check box.
  std::string display_text(int row, int column) const;

 private:
  struct Cell {
    std::optional<std::string> value;
    std::unique_ptr<CellStyle> attributes;  // everything but the value
  };
  struct Row {
    CellStyle base;
    bool hidden = false;
    std::vector<Cell> cells;
  };
  struct Column {
    CellStyle base;
    int width = 64;
  };
  struct UndoEntry {
    int row;
    int column;
    std::optional<std::string> value;
    std::unique_ptr<CellStyle> attributes;
  };

  bool valid_cell(int row, int column) const;
  // What copy and cut work on: the first selected range, else the current cell.
  std::optional<CellRange> edit_command_range() const;
  Cell& cell(int row, int column) { return rows_[row].cells[column]; }
  const Cell& cell(int row, int column) const { return rows_[row].cells[column]; }
  bool store(int row, int column, const CellStyle& over);
  UndoEntry snapshot(int row, int column) const;
  bool restore(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to);
  void changed(bool layout);
  void warn(const std::string& text);
  void shift_undo(int at, int count);
  void drop_undo_rows(int first, int last);

  GridHooks hooks_;
  std::function<void(bool)> listener_;
  std::function<void(const std::string&)> warning_sink_;
  std::vector<Row> rows_;
  std::vector<Column> columns_;
  CellStyle standard_;
  CellStyle column_header_;
  CellStyle row_header_;
  int row_height_ = 20;
  bool lock_ = true;
  bool undo_enabled_ = true;
  std::vector<UndoEntry> undo_;
  std::vector<UndoEntry> redo_;
  int redraw_holds_ = 0;
  int zoom_ = kZoomNormal;
  std::vector<CellRange> selection_;
  std::optional<CellPos> current_;
  bool editing_ = false;
  bool edit_modified_ = false;
  std::string edit_text_;
  std::string warning_;
  std::vector<std::string> print_header_;
};

// Holds a model's redraws for a scope.
class RedrawHold {
 public:
  explicit RedrawHold(GridModel& model) : model_(model) { model_.hold_redraw(); }
  ~RedrawHold() { model_.release_redraw(); }
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;

 private:
  GridModel& model_;
};

// Lifts the read-only lock for a scope and restores what it was.
class LockLifted {
 public:
  explicit LockLifted(GridModel& model) : model_(model), was_(model.read_only_lock()) {
    model_.set_read_only_lock(false);
  }
  ~LockLifted() { model_.set_read_only_lock(was_); }
  LockLifted(const LockLifted&) = delete;
  LockLifted& operator=(const LockLifted&) = delete;

 private:
  GridModel& model_;
  bool was_;
};

// Switches undo recording off for a scope and restores what it was.
class UndoOff {
 public:
  explicit UndoOff(GridModel& model) : model_(model), was_(model.undo_enabled()) {
    model_.set_undo_enabled(false);
  }
  ~UndoOff() { model_.set_undo_enabled(was_); }
  UndoOff(const UndoOff&) = delete;
  UndoOff& operator=(const UndoOff&) = delete;

 private:
  GridModel& model_;
  bool was_;
};

}  // namespace platform::ui
