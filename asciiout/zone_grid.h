#pragma once
// ZoneGrid: the logic of the "Index Step Zones" dialog's grid. One row per
// step zone (Start, Step Rate, Unit), at most 100; row 1 is the "Smallest"
// zone whose start cannot be edited. The dialog's widgets draw it and hand
// it the user's stores, selections and the Insert and Delete commands.

#include <set>
#include <string>
#include <vector>

#include "asciiout/view_helpers.h"
#include "platform/ui/message_boxes.h"

namespace asciiout {

class ZoneGrid {
 public:
  static constexpr int kMaxZones = 100;
  static constexpr double kAbsent = -999.25;
  enum Column { kStartColumn = 1, kRateColumn = 2, kUnitColumn = 3 };

  explicit ZoneGrid(platform::ui::MessageBoxes& boxes) : boxes_(boxes) {}

  void SetUnits(const std::string& units) { units_ = units; }
  const std::string& Units() const { return units_; }
  // The zones the grid loads from when the dialog starts.
  void SetZones(const std::vector<StepZone>& zones) { source_ = zones; }
  // Empties the grid and loads the first 100 zones; more are announced.
  void LoadZones();

  // A row after the last selected one (after the last row when none is
  // selected); an absent rate takes row 1's. 0 when the grid is full.
  int InsertZone(double start, double rate);
  // Deletes the selected rows from the last up; row 1 only with `firstRow`.
  void DeleteSelectedZones(bool firstRow);

  void SelectRows(const std::set<int>& rows) { selected_ = rows; }
  const std::set<int>& SelectedRows() const { return selected_; }
  int CurrentRow() const { return current_; }

  int RowCount() const { return static_cast<int>(rows_.size()); }
  const StepZone& Zone(int row) const { return rows_.at(row - 1); }
  std::string CellText(int row, int column) const;
  bool IsReadOnly(int row, int column) const { return column == kUnitColumn || (column == kStartColumn && row == 1); }
  // The Step Rate cell's choices, by the units' family; "" for none.
  std::string RateChoices() const;

  // The check a store passes first: "" when `text` may be stored in the
  // cell, else the warning the grid shows.
  std::string Validate(int row, int column, const std::string& text) const;
  // Validates and stores; a refused text leaves the cell as it was.
  bool StoreCell(int row, int column, const std::string& text);

  // Copies of the zones: row 1 always, the other rows when they have a
  // start.
  std::vector<StepZone> GetZones() const;

 private:
  platform::ui::MessageBoxes& boxes_;
  std::string units_;
  std::vector<StepZone> source_;
  std::vector<StepZone> rows_;
  std::set<int> selected_;
  int current_ = 0;
};

// The leading run of digits and points of a text ("0.1524 (6 in)" gives
// "0.1524", "-5" nothing).
std::string LeadingNumber(const std::string& text);
// The step choices of a unit's family, found by the first of "S", "F" and
// "M" it holds; "" for none.
std::string StepChoicesFor(const std::string& units);

}  // namespace asciiout
