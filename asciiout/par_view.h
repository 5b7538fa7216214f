#pragma once
// CParView: the parameter selection grid, one row per DLIS parameter
// (constant) that may go into the output's parameter section. Rows come
// from scans of DLIS files, from an output description and from the Add
// Parameter command; each row holds its own copy of the parameter's record,
// which the cells show and the user's edits change. The included rows are
// the parameters of every conversion and of a saved output description.
//
// A plain class over the window layer's grid model: the window draws the
// grid and forwards the user's work to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asciicore/record_interfaces.h"
#include "asciiout/selection_panes.h"
#include "asciiout/server_objects.h"
#include "asciiout/units_and_zones.h"
#include "asciiout/window_services.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

// Column ids of the parameter grid.
enum ParColumn : int {
  kParInclude = 1,
  kParDlisName = 2,
  kParUnit = 3,
  kParLongName = 4,
  kParTool = 5,
  kParDisplayName = 6,
  kParColumnCount = 6,
};

// The record of one row.
struct ParamRow {
  platform::ComPtr<asciicore::IasciioutParam> param;
  asciicore::Parameter record;
  int include = 0;
  int fromDlis = 0;
};

class CParView {
 public:
  // `modified` marks the document modified; `units` checks typed units and
  // gives the unit lists; `window` shows the fill handle's refusals.
  CParView(ServerObjectMaker objects, SelectionPane& pane, std::function<void()> modified,
           const UnitsAndZones& units, WindowServices& window);
  CParView(const CParView&) = delete;
  CParView& operator=(const CParView&) = delete;

  platform::ui::GridModel& Grid() { return grid_; }
  const platform::ui::GridModel& Grid() const { return grid_; }

  // The grid column (1 to 6) of a column id; 7 when none carries it.
  int FindColumn(int id) const;

  // Adds the parameter as a row, or merges it into the row of its DLIS name
  // (see the .cpp); without an object, an empty row. The row, 0 when none.
  int AddParameter(platform::ComPtr<asciicore::IasciioutParam> param, int lookup, int merge, int include,
                   int fromDlis);
  // The first row whose DLIS name is `name` exactly; 0 for none or "".
  int FindParamRow(const std::string& name) const;
  ParamRow* GetParamRow(int row) const;
  // Replaces the row's record (null removes it).
  void SetParamRow(int row, std::shared_ptr<ParamRow> record);
  // A new row after the last selected one, or at the end.
  int InsertRowAfterSelection();

  bool HasSelection() const { return grid_.has_selected_rows(); }
  void IncludeSelected() { SetIncludeOfSelected("1"); }
  void ExcludeSelected() { SetIncludeOfSelected("0"); }

  // New parameter objects made from the rows' records (only the included
  // rows when `includedOnly`), in row order.
  std::vector<ParamRow> GetParamRows(int includedOnly);
  // One object per included row into `params`; the count (0: `params`
  // stays empty).
  int16_t GetIncludedParams(platform::UnknownList& params);
  void LockIncludedRows(int lock);

  // The included-only switch flips (the strip's check box).
  void ToggleIncludedOnly();
  int IncludedOnly() const { return includedOnly_; }
  // Shows every row again: the included-only switch goes off.
  void ResetRowFilter();
  void ApplyRowFilter();
  // Every row goes (a new or another output description).
  void RemoveAllRows();
  // The selected rows the filter shows go.
  void RemoveSelectedRows();
  // Before printing: the header names the grid and the tool filter.
  void PreparePrint();

 private:
  void SetUp();
  void FetchStyle(int row, int column, platform::ui::CellStyle& style) const;
  void Stored(int row, int column, const std::string& value);
  bool Validate(int column, std::string& text, std::string& warning) const;
  bool MayFill(const platform::ui::CellRange& source, const platform::ui::CellRange& target);
  void SetIncludeOfSelected(const std::string& value);
  int IdOf(int column) const;

  ServerObjectMaker objects_;
  SelectionPane& pane_;
  std::function<void()> modified_;
  const UnitsAndZones& units_;
  WindowServices& window_;
  platform::ui::GridModel grid_;
  int includedOnly_ = 0;
  bool highlighted_ = false;
};

}  // namespace asciiout
