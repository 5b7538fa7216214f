#pragma once
// What asciiout's grids share: their colours, the rows a command on the
// selection walks, and setting a cell's look without recording it for undo.

#include <any>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/cell_style.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

inline constexpr platform::ui::Rgb kGrey{192, 192, 192};
inline constexpr platform::ui::Rgb kWhite{255, 255, 255};
inline constexpr platform::ui::Rgb kBlue{0, 0, 255};
inline constexpr platform::ui::Rgb kHeaderBlue{156, 190, 230};
inline constexpr platform::ui::Rgb kSelectedHeaderBlue{116, 150, 190};

// The selected data rows: the ranges in order, each from its last row down
// to its first, row 0 left out.
std::vector<int> SelectedRowsDownward(const platform::ui::GridModel& grid);

// Runs the program's changes of cells with undo recording off and the
// read-only lock lifted, then puts both back.
class ProgramEdit {
 public:
  explicit ProgramEdit(platform::ui::GridModel& grid)
      : grid_(grid), undo_(grid.undo_enabled()), lock_(grid.read_only_lock()) {
    grid_.set_undo_enabled(false);
    grid_.set_read_only_lock(false);
  }
  ~ProgramEdit() {
    grid_.set_read_only_lock(lock_);
    grid_.set_undo_enabled(undo_);
  }
  ProgramEdit(const ProgramEdit&) = delete;
  ProgramEdit& operator=(const ProgramEdit&) = delete;

 private:
  platform::ui::GridModel& grid_;
  bool undo_;
  bool lock_;
};

// Removes the selected rows the filter shows (hidden ones stay), each
// after `forget_row` let go of the row's record, in one redraw and with
// undo cleared.
void RemoveShownSelectedRows(platform::ui::GridModel& grid,
                             const std::function<void(int row)>& forget_row);

// The number a column carries as its item (the view's id or kind for the
// column), 0 when it carries none.
int ColumnNumber(const platform::ui::GridModel& grid, int column);

// The first column carrying `number`, or `missing` when none does.
int FindColumnNumbered(const platform::ui::GridModel& grid, int number, int missing);

// The record a data row carries as a shared `Record`, or null for a row
// outside the grid or without one.
template <typename Record>
Record* RowRecord(const platform::ui::GridModel& grid, int row) {
  if (row < 1 || row > grid.row_count()) return nullptr;
  const auto* record = std::any_cast<std::shared_ptr<Record>>(&grid.row_item(row));
  return record ? record->get() : nullptr;
}

// Gives a row `record`, or clears the row's item when it is null.
template <typename Record>
void SetRowRecordItem(platform::ui::GridModel& grid, int row, std::shared_ptr<Record> record) {
  if (record) {
    grid.set_row_item(row, std::move(record));
  } else {
    grid.set_row_item(row, std::any());
  }
}

// A cell made read-only and grey, or editable and white.
void SetCellLocked(platform::ui::GridModel& grid, int row, int column, bool locked);

}  // namespace asciiout
