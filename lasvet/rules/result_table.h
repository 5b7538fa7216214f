#pragma once
// A result table of a certification: text cells addressed as (check,
// column, group), checks 0 to 15 and columns 0 to 3 in every table, groups 0
// to the table's last group (9 for version 3.0, 7 for 1.2 and 2.0). Column
// 0 of a check holds its outcome, column 2 its title; cell (0, 0, g) holds
// the title of group g.
//
// An outcome is empty text when the check passed, a single blank when it
// was not performed, and the finding otherwise.

#include <string>
#include <vector>

namespace lasvet {

class ResultTable {
 public:
  static constexpr int kLastCheck = 15;
  static constexpr int kLastColumn = 3;

  explicit ResultTable(int lastGroup);

  int lastGroup() const { return lastGroup_; }

  // std::out_of_range for an address outside the table.
  std::string& cell(int check, int column, int group);
  const std::string& cell(int check, int column, int group) const;

  // Every cell empty again; the size stays.
  void clear();

 private:
  size_t offset(int check, int column, int group) const;

  int lastGroup_;
  std::vector<std::string> cells_;
};

}  // namespace lasvet
