/*
 * Walks, looks up and locks rows and columns for the grids that share it; a column is found by the
 * number it carries, so callers need not know its position.
 */
#include "asciiout/grid_rows.h"

namespace asciiout {

std::vector<int> SelectedRowsDownward(const platform::ui::GridModel& grid) {
  std::vector<int> rows;
  for (const platform::ui::RowRange& range : grid.selected_rows()) {
    // Bottom up, so removing a row leaves the numbers still to come in this range valid; a range 0
    // to 3 gives 3, 2, 1.
    for (int row = range.last; row >= range.first && row > 0; --row) {
      if (row <= grid.row_count()) rows.push_back(row);
    }
  }
  return rows;
}

int ColumnNumber(const platform::ui::GridModel& grid, int column) {
  const int* number = std::any_cast<int>(&grid.column_item(column));
  return number ? *number : 0;
}

int FindColumnNumbered(const platform::ui::GridModel& grid, int number, int missing) {
  for (int column = 1; column <= grid.column_count(); ++column) {
    if (ColumnNumber(grid, column) == number) return column;
  }
  return missing;
}

void SetCellLocked(platform::ui::GridModel& grid, int row, int column, bool locked) {
  platform::ui::CellStyle style;
  style.read_only = locked;
  style.interior = locked ? kGrey : kWhite;
  grid.set_cell_style(row, column, style);
}

void RemoveShownSelectedRows(platform::ui::GridModel& grid,
                             const std::function<void(int row)>& forget_row) {
  const bool undo = grid.undo_enabled();
  grid.set_undo_enabled(false);
  grid.commit_edit();
  grid.hold_redraw();
  const std::vector<int> rows = SelectedRowsDownward(grid);
  grid.clear_selection();
  for (int row : rows) {
    if (grid.is_row_hidden(row)) continue;
    // Called before the removal, while `row` still names this row and not the one below it.
    forget_row(row);
    grid.remove_rows(row, row);
  }
  grid.release_redraw();
  grid.clear_undo();
  grid.set_undo_enabled(undo);
}

}  // namespace asciiout
