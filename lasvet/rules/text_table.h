#pragma once
// A two-dimensional table of texts, addressed as (column, row) from 0: the
// shape of the section tables and the wrap-structure table of the run state.

#include <string>
#include <vector>

namespace lasvet {

class TextTable {
 public:
  TextTable() = default;
  TextTable(int columns, int rows) { reset(columns, rows); }

  // A fresh table of that many columns and rows, every cell empty.
  void reset(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // std::out_of_range for an address outside the table.
  std::string& cell(int column, int row);
  const std::string& cell(int column, int row) const;

 private:
  size_t offset(int column, int row) const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::string> cells_;
};

}  // namespace lasvet
