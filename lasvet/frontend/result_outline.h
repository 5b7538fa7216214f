#pragma once
// The results grid of the main window as an outline: a title row, a row per
// group and a row per check of a result table, with their pictures, colours
// and expansion, the row selected after a run, the detail of a check row,
// the help topic of a row and the text of all rows. The window draws it.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/result_table.h"

namespace lasvet {

// Colours as the window gives them, 0x00BBGGRR.
inline constexpr uint32_t kBlack = 0;
inline constexpr uint32_t kRed = 255;
inline constexpr uint32_t kDarkGreen = 32768;
inline constexpr uint32_t kGrey = 8421504;
inline constexpr uint32_t kPassedBanner = 65280;
inline constexpr uint32_t kFailedBanner = 8421631;

enum class CheckPicture { none, passed, failed, notPerformed };

struct OutlineRow {
  std::string text;
  int level = 1;     // 1 the title, 2 a group, 3 a check
  std::string data;  // a group's number "g", a check's "g^c"; none for the title
  CheckPicture picture = CheckPicture::none;
  uint32_t colour = kBlack;
  bool expanded = false;  // a group's checks are shown
};

class ResultOutline {
 public:
  // The rows of the table (fillResultGrid): the title "Certification Result
  // for " + the file name of `lasFile`, then each group, "gg: " + its title,
  // and each of its titled checks, letter + ". " + title, with the picture
  // of its outcome. A failed check and its group are red and the group is
  // expanded; a group whose checks passed so far is dark green; groups stop
  // after the one with a failed check, except after a failure of check 5.2
  // alone in a version 1.2/2.0 table. The last failed check of the last
  // group listed is selected; nothing after a pass.
  void fill(const ResultTable& table, float lasVersion, std::string lasFile);
  void clear();

  const std::vector<OutlineRow>& rows() const { return rows_; }
  std::optional<int> selected() const { return selected_; }
  void select(int row);

  // A row under a collapsed group is hidden.
  bool shown(int row) const;
  void setExpanded(int row, bool expanded);
  // The double click: a group row after row 0 flips between expanded and
  // collapsed.
  void toggle(int row);
  void expandAll();
  void collapseAll();

  // The group and check a row names ("g^c"); none for the title and group
  // rows.
  std::optional<std::pair<int, int>> checkOf(int row) const;

  // The text of every row, one a line (the grid's copy).
  std::string text() const;

 private:
  bool isRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }

  std::vector<OutlineRow> rows_;
  std::optional<int> selected_;
};

// The detail box's text of a check: the group number, the check letter and
// ":  Check OK", ":  Check Not Performed" or ": " and the finding.
std::string checkDetail(const ResultTable& table, int group, int check);

// The help topic of a grid row by the groups of the full table of the
// version (3.0 or 1.2/2.0); none for rows outside them.
std::optional<unsigned long> rowHelpContext(int row, bool version3);

}  // namespace lasvet
