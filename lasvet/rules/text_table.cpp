/*
 * Keeps a table of texts in one vector, row after row; reset sizes it, and both cell accessors go
 * through offset, which refuses addresses outside.
 */
#include "lasvet/rules/text_table.h"

#include <stdexcept>

namespace lasvet {

void TextTable::reset(int columns, int rows) {
  // A negative size would become a huge one in the cast to size_t below.
  columns_ = columns < 0 ? 0 : columns;
  rows_ = rows < 0 ? 0 : rows;
  cells_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), std::string());
}

size_t TextTable::offset(int column, int row) const {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) {
    throw std::out_of_range("text table cell outside the table");
  }
  // With 6 columns, column 2 of row 3 is element 3 * 6 + 2 = 20.
  return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
}

std::string& TextTable::cell(int column, int row) { return cells_[offset(column, row)]; }

const std::string& TextTable::cell(int column, int row) const { return cells_[offset(column, row)]; }

}  // namespace lasvet
