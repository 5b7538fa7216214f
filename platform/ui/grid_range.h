#pragma once
// Cells, ranges of cells and ranges of rows of a grid. Row 0 is the column
// header row and column 0 the row header column; data start at 1.

#include <vector>

namespace platform::ui {

struct CellPos {
  int row = 0;
  int column = 0;
  friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Inclusive on every side.
struct CellRange {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  friend bool operator==(const CellRange&, const CellRange&) = default;

  int row_count() const { return bottom - top + 1; }
  int column_count() const { return right - left + 1; }
  bool contains(CellPos cell) const {
    return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
  }
};

// First and last row, inclusive.
struct RowRange {
  int first = 0;
  int last = 0;
  friend bool operator==(const RowRange&, const RowRange&) = default;
};

// The rows a selection covers, as ranges in row order: ranges that overlap or
// touch are joined, so rows 2-4 and 7 selected in any order and any pieces
// give (2,4), (7,7).
std::vector<RowRange> rows_of(const std::vector<CellRange>& selection);

}  // namespace platform::ui
