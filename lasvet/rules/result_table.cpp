/*
 * Keeps a three-way table in one flat vector, with both cell accessors going through the same
 * range check.
 */
#include "lasvet/rules/result_table.h"

#include <stdexcept>

namespace lasvet {

// The limits are inclusive, hence each + 1: last group 9 gives 16 * 4 * 10 = 640 cells.
ResultTable::ResultTable(int lastGroup)
    : lastGroup_(lastGroup), cells_(static_cast<size_t>((kLastCheck + 1) * (kLastColumn + 1) * (lastGroup + 1))) {}

size_t ResultTable::offset(int check, int column, int group) const {
  if (check < 0 || check > kLastCheck || column < 0 || column > kLastColumn || group < 0 || group > lastGroup_) {
    throw std::out_of_range("result table cell outside the table");
  }
  // Checks vary fastest, then columns: cell (1, 2, 1) is at (4 + 2) * 16 + 1 = 97.
  return static_cast<size_t>((group * (kLastColumn + 1) + column) * (kLastCheck + 1) + check);
}

std::string& ResultTable::cell(int check, int column, int group) { return cells_[offset(check, column, group)]; }

const std::string& ResultTable::cell(int check, int column, int group) const {
  return cells_[offset(check, column, group)];
}

void ResultTable::clear() {
  for (std::string& text : cells_) text.clear();
}

}  // namespace lasvet
