#include "asciiout/grid_rows.h"

namespace asciiout {

std::vector<int> SelectedRowsDownward(const platform::ui::GridModel& grid) {
  std::vector<int> rows;
  for (const platform::ui::RowRange& range : grid.selected_rows()) {
    for (int row = range.last; row >= range.first && row > 0; --row) {
      if (row <= grid.row_count()) rows.push_back(row);
    }
  }
  return rows;
}

void SetCellLocked(platform::ui::GridModel& grid, int row, int column, bool locked) {
  platform::ui::CellStyle style;
  style.read_only = locked;
  style.interior = locked ? kGrey : kWhite;
  grid.set_cell_style(row, column, style);
}

}  // namespace asciiout
