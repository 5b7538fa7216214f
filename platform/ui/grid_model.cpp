/*
 * Keeps a grid's rows, columns and cells and carries out edits, selection, clipboard work and
 * sorting on them. A read composes the base layers with the cell's own style and lets the fetch
 * hook alter that copy; a store passes the lock, leaves an undo snapshot while undo is on and
 * reports a new value to the stored hook. The current cell, the selection and the undo lists hold
 * plain row and column numbers, so code that inserts, removes or moves rows or columns has to
 * correct them too. The listener is reached only through changed().
 */
#include "platform/ui/grid_model.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/ui/cell_text.h"
#include "platform/ui/column_resize.h"
#include "platform/ui/grid_texts.h"

namespace platform::ui {
namespace {

bool has_text_editor(CellKind kind) {
  return kind == CellKind::edit || kind == CellKind::browse_edit || kind == CellKind::combo ||
         kind == CellKind::date_time || kind == CellKind::spin_edit;
}

CellRange normalised(const CellRange& range) {
  return {std::min(range.top, range.bottom), std::min(range.left, range.right),
          std::max(range.top, range.bottom), std::max(range.left, range.right)};
}

// The % operator keeps the sign of the dividend, so a cell above or left of a fill source would
// get a negative offset. With a divisor of 3, -1 gives 2 and -3 gives 0. The divisor must be
// positive.
int floor_mod(int value, int divisor) {
  int rest = value % divisor;
  return rest < 0 ? rest + divisor : rest;
}

// A whole-text number, for sorting numbers by value.
std::optional<double> as_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double number = std::strtod(text.c_str(), &end);
  // strtod stops at the first character it cannot use, so "12" is a number, but "12a" and "12 "
  // are not and are compared as text.
  if (end != text.c_str() + text.size()) return std::nullopt;
  return number;
}

// Keeps empty parts so that pasted columns stay in line: "a,,b" split at "," gives "a", "" and
// "b". An empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

// The header row and header column exist from the start and are never removed, so row_count() and
// column_count(), which subtract one, do not fall below 0.
GridModel::GridModel() {
  rows_.resize(1);
  columns_.resize(1);
  rows_[0].cells.resize(1);
}

GridModel::~GridModel() = default;

void GridModel::set_change_listener(std::function<void(bool)> listener) {
  listener_ = std::move(listener);
}

void GridModel::set_warning_sink(std::function<void(const std::string&)> sink) {
  warning_sink_ = std::move(sink);
}

// ---- size

void GridModel::set_row_count(int rows) {
  rows = std::max(rows, 0);
  if (rows < row_count()) {
    remove_rows(rows + 1, row_count());
    return;
  }
  std::size_t old_size = rows_.size();
  rows_.resize(rows + 1);
  // A fresh Row has no cells, and cell() indexes without a check, so every new row needs one cell
  // per column, header included.
  for (std::size_t r = old_size; r < rows_.size(); ++r) rows_[r].cells.resize(columns_.size());
  changed(true);
}

void GridModel::set_column_count(int columns) {
  columns = std::max(columns, 0);
  columns_.resize(columns + 1);
  for (Row& row : rows_) row.cells.resize(columns_.size());
  // Entries for cut columns must go: if the grid grew again later, an undo would write an old
  // value into a new, unrelated column.
  std::erase_if(undo_, [&](const UndoEntry& entry) { return entry.column > columns; });
  std::erase_if(redo_, [&](const UndoEntry& entry) { return entry.column > columns; });
  for (CellRange& range : selection_) range.right = std::min(range.right, columns);
  if (current_ && current_->column > columns) clear_current();
  changed(true);
}

void GridModel::insert_rows(int at, int count) {
  if (count <= 0) return;
  at = std::clamp(at, 1, row_count() + 1);
  std::vector<Row> fresh(count);
  for (Row& row : fresh) row.cells.resize(columns_.size());
  rows_.insert(rows_.begin() + at, std::make_move_iterator(fresh.begin()),
               std::make_move_iterator(fresh.end()));
  // A range at or below the insertion shifts, and one that spans it grows. With 2 rows inserted at
  // 3, rows 4..5 become 6..7 and rows 2..4 become 2..6.
  for (CellRange& range : selection_) {
    if (range.top >= at) range.top += count;
    if (range.bottom >= at) range.bottom += count;
  }
  if (current_ && current_->row >= at) current_->row += count;
  shift_undo(at, count);
  changed(true);
}

bool GridModel::move_column(int from, int to) {
  const int count = column_count();
  if (from < 1 || from > count || to < 1 || to > count || !commit_edit()) return false;
  if (from == to) return true;
  // Where a column before the move stands after it.
  auto moved = [from, to](int column) {
    // For a move from 2 to 4, column 2 becomes 4, 3 becomes 2 and 4 becomes 3; from 4 to 2, column
    // 4 becomes 2, 2 becomes 3 and 3 becomes 4. This must agree with rotate below, which shifts
    // the data itself.
    if (column == from) return to;
    if (from < to && column > from && column <= to) return column - 1;
    if (to < from && column >= to && column < from) return column + 1;
    return column;
  };
  auto rotate = [from, to](auto& items) {
    // Only the stretch between the two positions turns, by one place: for 2 to 4, items b c d
    // become c d b. The header at index 0 stays put.
    if (from < to) {
      std::rotate(items.begin() + from, items.begin() + from + 1, items.begin() + to + 1);
    } else {
      std::rotate(items.begin() + to, items.begin() + from, items.begin() + from + 1);
    }
  };
  rotate(columns_);
  for (Row& row : rows_) rotate(row.cells);
  for (auto* list : {&undo_, &redo_}) {
    for (UndoEntry& entry : *list) entry.column = moved(entry.column);
  }
  if (current_) current_->column = moved(current_->column);
  std::vector<CellRange> kept;
  for (CellRange range : selection_) {
    // Whole rows stay whole in any column order, and a single column follows its data. A range of
    // several columns can be torn apart, as 2..3 is when 3 moves to 5, so it is dropped.
    if (range.left <= 1 && range.right >= count) {
      kept.push_back(range);
    } else if (range.left == range.right) {
      range.left = range.right = moved(range.left);
      kept.push_back(range);
    }
  }
  const bool selection_lost = kept.size() != selection_.size();
  selection_ = std::move(kept);
  changed(true);
  if (selection_lost && hooks_.selection_changed) hooks_.selection_changed();
  return true;
}

void GridModel::remove_rows(int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, row_count());
  if (first > last) return;
  int count = last - first + 1;
  // An edit in a removed row is discarded without being checked or stored; a current cell further
  // down moves up with its row.
  if (current_ && current_->row >= first) {
    if (current_->row <= last) {
      editing_ = false;
      current_.reset();
    } else {
      current_->row -= count;
    }
  }
  rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
  std::vector<CellRange> kept;
  for (CellRange range : selection_) {
    // A range that touches the removed rows at all is dropped whole, not trimmed. Removing 3..4
    // keeps 1..2, turns 5..6 into 3..4 and drops 2..5.
    if (range.bottom < first) {
      kept.push_back(range);
    } else if (range.top > last) {
      range.top -= count;
      range.bottom -= count;
      kept.push_back(range);
    }
  }
  bool selection_lost = kept.size() != selection_.size();
  selection_ = std::move(kept);
  drop_undo_rows(first, last);
  changed(true);
  if (selection_lost && hooks_.selection_changed) hooks_.selection_changed();
}

void GridModel::set_column_width(int column, int pixels) {
  if (column < 0 || column > column_count()) return;
  columns_[column].width = std::max(pixels, 0);
  changed(true);
}

int GridModel::column_width(int column) const {
  if (column < 0 || column > column_count()) return 0;
  return columns_[column].width;
}

void GridModel::resize_column(int column, int pixels) {
  if (column < 0 || column > column_count()) return;
  int width = std::max(pixels, kMinimumColumnWidth);
  set_column_width(column, width);
  if (hooks_.column_resized) hooks_.column_resized(column, width);
}

void GridModel::set_row_height(int pixels) {
  row_height_ = std::max(pixels, 1);
  changed(true);
}

// ---- base styles

const CellStyle& GridModel::column_base(int column) const {
  static const CellStyle none;
  return column >= 0 && column <= column_count() ? columns_[column].base : none;
}

const CellStyle& GridModel::row_base(int row) const {
  static const CellStyle none;
  return row >= 0 && row <= row_count() ? rows_[row].base : none;
}

void GridModel::update_standard(const CellStyle& over) {
  standard_.overlay(over);
  changed(false);
}

void GridModel::update_column_base(int column, const CellStyle& over) {
  if (column < 0 || column > column_count()) return;
  columns_[column].base.overlay(over);
  changed(false);
}

void GridModel::update_row_base(int row, const CellStyle& over) {
  if (row < 0 || row > row_count()) return;
  rows_[row].base.overlay(over);
  changed(false);
}

void GridModel::update_column_header_base(const CellStyle& over) {
  column_header_.overlay(over);
  changed(false);
}

void GridModel::update_row_header_base(const CellStyle& over) {
  row_header_.overlay(over);
  changed(false);
}

void GridModel::set_column_item(int column, std::any item) {
  // Assigned, not overlaid, so that an empty std::any replaces the old item. The listener is not
  // called.
  if (column >= 0 && column <= column_count()) columns_[column].base.item_data = std::move(item);
}

void GridModel::set_row_item(int row, std::any item) {
  if (row >= 0 && row <= row_count()) rows_[row].base.item_data = std::move(item);
}

// ---- cells

bool GridModel::valid_cell(int row, int column) const {
  return row >= 0 && row <= row_count() && column >= 0 && column <= column_count();
}

CellStyle GridModel::composed_style(int row, int column) const {
  CellStyle style = standard_;
  if (!valid_cell(row, column)) return style;
  // Later layers win: the row over the column, the header styles over both, and in the corner cell
  // the row header style over the column header style. is_read_only walks the same layers
  // backwards, so a change of order here must be made there too.
  style.overlay(columns_[column].base);
  style.overlay(rows_[row].base);
  if (row == 0) style.overlay(column_header_);
  if (column == 0) style.overlay(row_header_);
  const Cell& own = cell(row, column);
  if (own.attributes) style.overlay(*own.attributes);
  if (own.value) style.value = own.value;
  return style;
}

// The fetch hook is not asked, so a read_only that it sets in a style has no effect on the lock.
bool GridModel::is_read_only(int row, int column) const {
  if (!valid_cell(row, column)) return false;
  // The layers of composed_style, the last that says it wins; every store
  // asks, so no style is copied.
  const Cell& own = cell(row, column);
  if (own.attributes && own.attributes->read_only) return *own.attributes->read_only;
  for (const CellStyle* layer : {column == 0 ? &row_header_ : nullptr, row == 0 ? &column_header_ : nullptr,
                                 &rows_[row].base, &columns_[column].base, &standard_}) {
    if (layer && layer->read_only) return *layer->read_only;
  }
  return false;
}

CellStyle GridModel::style(int row, int column) const {
  CellStyle style = composed_style(row, column);
  if (hooks_.fetch_style && valid_cell(row, column)) hooks_.fetch_style(row, column, style);
  return style;
}

std::string GridModel::value(int row, int column) const {
  // Runs the fetch hook, so a hook that needs the text of the cell it is styling must take
  // stored_value; calling value there would enter the hook again.
  return style(row, column).value_or_empty();
}

std::string GridModel::stored_value(int row, int column) const {
  return composed_style(row, column).value_or_empty();
}

bool GridModel::set_value(int row, int column, const std::string& value) {
  CellStyle over;
  over.value = value;
  return store(row, column, over);
}

bool GridModel::set_cell_style(int row, int column, const CellStyle& over) {
  return store(row, column, over);
}

bool GridModel::store(int row, int column, const CellStyle& over) {
  if (!valid_cell(row, column)) return false;
  if (lock_ && is_read_only(row, column)) return false;
  if (undo_enabled_) {
    // The snapshot must come before the write. A new store also ends the redo history, whose
    // entries belong to the state that was undone.
    undo_.push_back(snapshot(row, column));
    redo_.clear();
  }
  Cell& target = cell(row, column);
  if (over.value) target.value = over.value;
  CellStyle attributes = over;
  attributes.value.reset();
  // Keeps a plain value store from allocating attributes for the cell. A field added to CellStyle
  // must be listed here too, or a store that sets only that field is lost.
  bool has_attributes = attributes.kind || attributes.read_only || attributes.interior ||
                        attributes.text_colour || attributes.weight || attributes.alignment ||
                        attributes.tooltip || attributes.date_format || attributes.progress_low ||
                        attributes.progress_high || attributes.caption || attributes.choices ||
                        attributes.item_data.has_value();
  if (has_attributes) {
    if (!target.attributes) target.attributes = std::make_unique<CellStyle>();
    target.attributes->overlay(attributes);
  }
  changed(false);
  if (over.value && hooks_.stored) hooks_.stored(row, column, *over.value);
  return true;
}

// Copies the attributes, so later stores into the cell cannot alter the recorded state. A missing
// value stays missing, which lets undo bring back the base style's value.
GridModel::UndoEntry GridModel::snapshot(int row, int column) const {
  const Cell& own = cell(row, column);
  return {row, column, own.value,
          own.attributes ? std::make_unique<CellStyle>(*own.attributes) : nullptr};
}

// Undo and redo are this one step with the lists swapped. It writes the cell directly, since
// store() would record a new undo entry and clear the redo list in the middle of the step.
bool GridModel::restore(std::vector<UndoEntry>& from, std::vector<UndoEntry>& to) {
  if (from.empty()) return false;
  UndoEntry entry = std::move(from.back());
  from.pop_back();
  if (!valid_cell(entry.row, entry.column) || (lock_ && is_read_only(entry.row, entry.column))) {
    from.push_back(std::move(entry));
    return false;
  }
  to.push_back(snapshot(entry.row, entry.column));
  Cell& target = cell(entry.row, entry.column);
  target.value = entry.value;
  // Replaced, not overlaid: fields that the undone store added have to vanish again.
  target.attributes = std::move(entry.attributes);
  changed(false);
  if (hooks_.stored) hooks_.stored(entry.row, entry.column, target.value.value_or(std::string()));
  return true;
}

bool GridModel::undo() { return restore(undo_, redo_); }

bool GridModel::redo() { return restore(redo_, undo_); }

void GridModel::clear_undo() {
  undo_.clear();
  redo_.clear();
}

void GridModel::shift_undo(int at, int count) {
  for (auto* list : {&undo_, &redo_}) {
    for (UndoEntry& entry : *list) {
      if (entry.row >= at) entry.row += count;
    }
  }
}

void GridModel::drop_undo_rows(int first, int last) {
  int count = last - first + 1;
  for (auto* list : {&undo_, &redo_}) {
    // Removing 3..4 first drops the entries for those rows and then lowers the later ones, so row
    // 5 becomes 3. In the reverse order that lowered entry would be dropped as well.
    std::erase_if(*list, [&](const UndoEntry& entry) {
      return entry.row >= first && entry.row <= last;
    });
    for (UndoEntry& entry : *list) {
      if (entry.row > last) entry.row -= count;
    }
  }
}

// ---- redraws, zoom, hidden rows

void GridModel::changed(bool layout) {
  if (redraw_holds_ == 0 && listener_) listener_(layout);
}

void GridModel::hold_redraw() { ++redraw_holds_; }

void GridModel::release_redraw() {
  if (redraw_holds_ == 0) return;
  // Holds nest, and only the last release notifies. What changed in the meantime is not
  // remembered, so a layout change is reported in any case.
  if (--redraw_holds_ == 0) changed(true);
}

void GridModel::set_zoom(int percent) {
  zoom_ = std::max(percent, 1);
  changed(true);
}

void GridModel::set_rows_hidden(int first, int last, bool hidden) {
  first = std::max(first, 0);
  last = std::min(last, row_count());
  for (int row = first; row <= last; ++row) rows_[row].hidden = hidden;
  changed(true);
}

bool GridModel::is_row_hidden(int row) const {
  return row >= 0 && row <= row_count() && rows_[row].hidden;
}

// ---- selection and current cell

void GridModel::select(const CellRange& range, bool add) {
  if (!add) selection_.clear();
  selection_.push_back(normalised(range));
  changed(false);
  if (hooks_.selection_changed) hooks_.selection_changed();
}

void GridModel::select_rows(int first, int last, bool add) {
  // Reaching from column 0 to the last column makes the range count as whole rows, which is how
  // move_column recognises and keeps it.
  select({first, 0, last, column_count()}, add);
}

void GridModel::extend_selection(const CellRange& range) {
  // Mouse moves within one cell give the same range again; returning here spares the redraw and
  // the selection hook.
  if (!selection_.empty() && selection_.back() == normalised(range)) return;
  if (!selection_.empty()) selection_.pop_back();
  select(range, true);
}

void GridModel::clear_selection() {
  if (selection_.empty()) return;
  selection_.clear();
  changed(false);
  if (hooks_.selection_changed) hooks_.selection_changed();
}

bool GridModel::has_single_selected_row() const {
  std::vector<RowRange> rows = selected_rows();
  return rows.size() == 1 && rows[0].first == rows[0].last && rows[0].first >= 1;
}

bool GridModel::set_current(int row, int column) {
  if (!valid_cell(row, column)) return false;
  // An open edit on the same cell is left running. browse, spin and choose_value depend on this
  // when used on the cell being edited.
  if (current_ && *current_ == CellPos{row, column}) return true;
  if (editing_ && !end_edit()) return false;
  editing_ = false;
  current_ = CellPos{row, column};
  changed(false);
  return true;
}

void GridModel::clear_current() {
  editing_ = false;
  edit_modified_ = false;
  current_.reset();
  changed(false);
}

// ---- editing

bool GridModel::begin_edit() {
  if (!current_ || current_->row < 1 || current_->column < 1) return false;
  if (editing_) return true;
  CellStyle cell_style = style(current_->row, current_->column);
  if (!has_text_editor(cell_style.kind_or_edit())) return false;
  editing_ = true;
  edit_modified_ = false;
  edit_text_ = cell_style.value_or_empty();
  changed(false);
  return true;
}

void GridModel::set_edit_text(const std::string& text) {
  if (!editing_ || text == edit_text_) return;
  // current_ can be read here because editing_ is set only while there is a current cell; whatever
  // resets current_ clears editing_ too.
  if (lock_ && is_read_only(current_->row, current_->column)) return;
  edit_text_ = text;
  edit_modified_ = true;
}

bool GridModel::end_edit() {
  if (!editing_) return true;
  int row = current_->row;
  int column = current_->column;
  if (!edit_modified_) {
    editing_ = false;
    changed(false);
    return true;
  }
  std::string text = edit_text_;
  std::string warning;
  bool accepted = true;
  if (composed_style(row, column).kind_or_edit() == CellKind::browse_edit && text.empty()) {
    accepted = false;
    warning = kCellCannotBeBlank;
  } else if (hooks_.validate) {
    accepted = hooks_.validate(row, column, text, warning);
  }
  if (!accepted) {
    // The edit stays open but counts as unmodified: with "abc" stored and "xyz" refused, the
    // editor holds "abc", and the next end_edit closes it without asking the hook.
    edit_text_ = stored_value(row, column);
    edit_modified_ = false;
    warn(warning);
    changed(false);
    return false;
  }
  // Closed before the store, so the listener and the stored hook already see a grid that is not in
  // edit.
  editing_ = false;
  edit_modified_ = false;
  return set_value(row, column, text);
}

void GridModel::cancel_edit() {
  editing_ = false;
  edit_modified_ = false;
  changed(false);
}

void GridModel::warn(const std::string& text) {
  // Kept until the next refusal; an accepted edit does not clear it.
  warning_ = text;
  if (!text.empty() && warning_sink_) warning_sink_(text);
}

// ---- user actions

bool GridModel::toggle_check(int row, int column) {
  if (!set_current(row, column)) return false;
  CellStyle cell_style = style(row, column);
  if (cell_style.kind_or_edit() != CellKind::check_box) return false;
  // Any value other than "1", an empty one included, turns into "1". The flip does not pass the
  // validation hook.
  return set_value(row, column, cell_style.value_or_empty() == "1" ? "0" : "1");
}

bool GridModel::browse(int row, int column) {
  if (!set_current(row, column)) return false;
  if (is_read_only(row, column) || !hooks_.choose_folder) return false;
  std::string folder = hooks_.choose_folder(row, column);
  if (folder.empty()) return false;
  if (folder.back() != '/') folder += '/';
  // The folder only becomes the edit's text here. It is checked and stored when the edit ends, so
  // it can still be cancelled.
  if (!begin_edit()) return false;
  set_edit_text(folder);
  changed(false);
  return true;
}

bool GridModel::spin(int row, int column, bool up) {
  if (!set_current(row, column)) return false;
  if (hooks_.spin) hooks_.spin(row, column, up);
  changed(false);
  return true;
}

bool GridModel::choose_value(int row, int column, const std::string& value) {
  if (!set_current(row, column) || (lock_ && is_read_only(row, column)) || !begin_edit()) {
    return false;
  }
  // Choosing the value already in the editor changes nothing: an unmodified edit is then closed
  // with true and without a store.
  set_edit_text(value);
  return end_edit();
}

void GridModel::end_click(int row, int column) {
  if (hooks_.click_ended) hooks_.click_ended(row, column);
}

// ---- clipboard, fill, sort

std::optional<CellRange> GridModel::edit_command_range() const {
  if (!selection_.empty()) return selection_.front();
  if (current_) return CellRange{current_->row, current_->column, current_->row, current_->column};
  return std::nullopt;
}

std::string GridModel::copy_text() const {
  std::optional<CellRange> chosen = edit_command_range();
  if (!chosen) return std::string();
  CellRange range = *chosen;
  range.bottom = std::min(range.bottom, row_count());
  range.right = std::min(range.right, column_count());
  std::string text;
  for (int row = range.top; row <= range.bottom; ++row) {
    for (int column = range.left; column <= range.right; ++column) {
      if (column > range.left) text += '\t';
      text += value(row, column);
    }
    text += '\n';
  }
  return text;
}

bool GridModel::paste_text(const std::string& text) {
  if (!current_ || !commit_edit()) return false;
  std::vector<std::string> lines = split(text, '\n');
  // copy_text ends its last line with a newline, which split turns into an extra empty line; left
  // in, it would blank a cell below the pasted block.
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> values = split(line, '\t');
    for (std::size_t j = 0; j < values.size(); ++j) {
      int row = current_->row + static_cast<int>(i);
      int column = current_->column + static_cast<int>(j);
      // What falls outside the grid is dropped; the grid does not grow. Cells are stored one by
      // one, so undoing a paste of four cells takes four steps.
      if (row <= row_count() && column <= column_count()) set_value(row, column, values[j]);
    }
  }
  return true;
}

std::string GridModel::cut() {
  // The text has to be taken before the loop empties the cells. Selected headers are copied too
  // but keep their values, as the loops start at 1.
  std::string text = copy_text();
  std::optional<CellRange> chosen = edit_command_range();
  if (!chosen) return text;
  const CellRange& range = *chosen;
  for (int row = std::max(range.top, 1); row <= std::min(range.bottom, row_count()); ++row) {
    for (int column = std::max(range.left, 1); column <= std::min(range.right, column_count());
         ++column) {
      set_value(row, column, std::string());
    }
  }
  return text;
}

bool GridModel::fill(const CellRange& source_range, const CellRange& target_range) {
  CellRange source = normalised(source_range);
  CellRange target = normalised(target_range);
  if (hooks_.may_fill && !hooks_.may_fill(source, target)) return false;
  for (int row = std::max(target.top, 1); row <= std::min(target.bottom, row_count()); ++row) {
    for (int column = std::max(target.left, 1); column <= std::min(target.right, column_count());
         ++column) {
      // Source cells keep their values, since later target cells still read from them.
      if (source.contains({row, column})) continue;
      // The pattern repeats in both directions. With source rows 3..4, row 5 takes from 3 and row
      // 6 from 4; row 2 gives -1, which becomes 1, and takes from 4.
      int from_row = source.top + floor_mod(row - source.top, source.row_count());
      int from_column = source.left + floor_mod(column - source.left, source.column_count());
      set_value(row, column, value(from_row, from_column));
    }
  }
  return true;
}

void GridModel::sort_rows(int column, bool ascending) {
  if (column < 0 || column > column_count() || row_count() < 2) return;
  struct Key {
    std::optional<double> number;
    std::string text;
    int row;
  };
  std::vector<Key> keys;
  // Values are read once up front, while the row numbers passed to the fetch hook still fit the
  // rows.
  for (int row = 1; row <= row_count(); ++row) {
    std::string text = value(row, column);
    keys.push_back({as_number(text), text, row});
  }
  std::stable_sort(keys.begin(), keys.end(), [ascending](const Key& a, const Key& b) {
    bool less = a.number && b.number ? *a.number < *b.number : a.text < b.text;
    bool greater = a.number && b.number ? *b.number < *a.number : b.text < a.text;
    // Descending uses greater, not the negation of less: equal keys then compare false both ways,
    // and the stable sort leaves them in their order.
    return ascending ? less : greater;
  });
  std::vector<Row> sorted_rows;
  sorted_rows.reserve(rows_.size());
  sorted_rows.push_back(std::move(rows_[0]));
  for (const Key& key : keys) sorted_rows.push_back(std::move(rows_[key.row]));
  rows_ = std::move(sorted_rows);
  // Recorded stores name rows that have moved.
  clear_undo();
  changed(true);
  if (hooks_.sorted) hooks_.sorted();
}

std::string GridModel::display_text(int row, int column) const {
  CellStyle cell_style = style(row, column);
  switch (cell_style.kind_or_edit()) {
    case CellKind::check_box:
      return std::string();
    case CellKind::date_time:
      return format_date_time(cell_style.value_or_empty(),
                              cell_style.date_format.value_or(kDateFormatDate));
    case CellKind::progress: {
      if (hooks_.progress_text) {
        std::string text = hooks_.progress_text(row, column, cell_style);
        if (!text.empty()) return text;
      }
      // strtol reads the leading number and gives 0 when there is none, so an empty cell counts as
      // 0.
      return format_progress_caption(cell_style.caption.value_or(std::string()),
                                     std::strtol(cell_style.value_or_empty().c_str(), nullptr, 10));
    }
    default:
      return cell_style.value_or_empty();
  }
}

}  // namespace platform::ui
