/*
 * Shows parameters as grid rows, with a record behind each row as the source of what its cells
 * display. The grid calls back into FetchStyle to draw a cell from the record, into Validate to
 * check typed text and into Stored to write an accepted value to the record and report a change
 * through modified_. AddParameter fills rows from parameter objects, and GetParamRows turns the
 * records back into new objects that carry the user's edits. The row filter only hides rows, so a
 * hidden row keeps its record and its include flag.
 */
#include "asciiout/par_view.h"

#include <any>
#include <utility>

#include "asciicore/asciicore.h"
#include "asciiout/grid_rows.h"
#include "asciiout/selection_rules.h"
#include "asciiout/window_texts.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using platform::ComPtr;
using platform::ui::CellKind;
using platform::ui::CellStyle;

struct ColumnSpec {
  const char* title;
  const char* tooltip;
  int width;  // characters
};

// Indexed by column id, so the order must follow ParColumn; entry 0 is the row header column.
// Widths are in characters and are multiplied by kCharacterWidth, so Long Name gets 58 * 8 = 464.
constexpr ColumnSpec kColumns[kParColumnCount + 1] = {
    {"", "Click to toggle selection of entire table", 3},
    {"Include", "Checked means include this parameter in the ASCII output file and in saved ODF file", 4},
    {"DLIS Name", "Parameter Name", 15},
    {"Unit",
     "Unit. Dropdown contains unit-family alternatives. Blue = user-entered, Black = DLIS units. Grey box = DLIS "
     "file has no units for this parameter",
     10},
    {"Long Name", "The Long name is editable", 58},
    {"Tool", "Associated tool if applicable", 8},
    {"Display Name", "Name for parameter in output file if different from DLIS name", 15},
};
constexpr int kCharacterWidth = 8;

// Only a to z change; other bytes, accented letters among them, pass through as they are.
std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Strips spaces only, not tabs; text made of nothing but spaces becomes empty.
std::string trim(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool has_no_unit(const asciicore::Parameter& record) {
  return record.RequiredUnit.empty() && record.LISUnit.empty();
}

}  // namespace

CParView::CParView(ServerObjectMaker objects, SelectionPane& pane, std::function<void()> modified,
                   const UnitsAndZones& units, WindowServices& window)
    : objects_(std::move(objects)), pane_(pane), modified_(std::move(modified)), units_(units), window_(window) {
  SetUp();
}

// Undo is off while the layout is built, so the user cannot undo the set-up itself. The hooks
// capture this, so the view must stay at one address for as long as its grid is in use.
void CParView::SetUp() {
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  grid_.set_column_count(kParColumnCount);
  CellStyle header;
  header.interior = kHeaderBlue;
  grid_.update_column_header_base(header);
  grid_.update_row_header_base(header);
  for (int id = 1; id <= kParColumnCount; ++id) {
    // The title goes first: a read-only base would refuse it.
    CellStyle title;
    title.value = kColumns[id].title;
    title.kind = CellKind::static_text;
    title.tooltip = kColumns[id].tooltip;
    grid_.set_cell_style(0, id, title);
    CellStyle base;
    base.kind = CellKind::edit;
    if (id == kParInclude) {
      base.kind = CellKind::check_box;
      base.alignment = platform::ui::Alignment::centre;
    } else if (id == kParUnit) {
      base.kind = CellKind::combo;
    } else if (id == kParTool) {
      base.read_only = true;
      base.interior = kGrey;
    }
    grid_.update_column_base(id, base);
    // The column carries its id as its item; FindColumn and IdOf translate through it, so the
    // other methods work with ids and not with fixed positions.
    grid_.set_column_item(id, id);
    grid_.set_column_width(id, kColumns[id].width * kCharacterWidth);
  }
  grid_.set_column_width(0, kColumns[0].width * kCharacterWidth);
  grid_.hooks().fetch_style = [this](int row, int column, CellStyle& style) { FetchStyle(row, column, style); };
  grid_.hooks().stored = [this](int row, int column, const std::string& value) { Stored(row, column, value); };
  grid_.hooks().validate = [this](int, int column, std::string& text, std::string& warning) {
    return Validate(column, text, warning);
  };
  grid_.hooks().may_fill = [this](const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
    return MayFill(source, target);
  };
  // highlighted_ remembers whether some row headers are dark, which spares the repaint of all
  // headers when none were.
  grid_.hooks().selection_changed = [this] { HighlightSelectedRowHeaders(grid_, highlighted_); };
  grid_.release_redraw();
  grid_.set_undo_enabled(true);
}

int CParView::FindColumn(int id) const { return FindColumnNumbered(grid_, id, kParColumnCount + 1); }

int CParView::IdOf(int column) const { return ColumnNumber(grid_, column); }

ParamRow* CParView::GetParamRow(int row) const { return RowRecord<ParamRow>(grid_, row); }

void CParView::SetParamRow(int row, std::shared_ptr<ParamRow> record) {
  SetRowRecordItem(grid_, row, std::move(record));
}

// The comparison is case-sensitive, while Stored puts typed DLIS names in upper case; a lower-case
// name is found only where a record holds it in that spelling.
int CParView::FindParamRow(const std::string& name) const {
  if (name.empty()) return 0;
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ParamRow* record = GetParamRow(row);
    if (record && record->record.OtherName[0] == name) return row;
  }
  return 0;
}

// Uses the bottom of the last range in the selection list, held between 1 and one past the last
// row. With 5 rows, a selection ending at row 3 gives row 4, and no selection gives row 6.
int CParView::InsertRowAfterSelection() {
  int at = grid_.row_count() + 1;
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  if (!selection.empty()) at = std::min(selection.back().bottom + 1, grid_.row_count() + 1);
  if (at < 1) at = 1;
  grid_.insert_rows(at, 1);
  return at;
}

// With merge set and the name found, the existing row is updated in place and its number returned;
// otherwise a new row goes in after the selection. What a merge may change depends on the row's
// include flag: an included row keeps the user's data, an excluded one takes the whole new record.
int CParView::AddParameter(ComPtr<asciicore::IasciioutParam> param, int lookup, int merge, int include,
                           int fromDlis) {
  // A failure to make the object returns 0 before the grid is touched.
  if (!param && platform::failed(MakeServerObject(objects_, asciicore::CLSID_Param, param))) return 0;
  asciicore::Parameter record;
  param->GetParam(&record);
  int row = 0;
  if (lookup || merge) row = FindParamRow(record.OtherName[0]);
  const ProgramEdit edit(grid_);
  if (merge && row != 0) {
    ParamRow* existing = GetParamRow(row);
    if (existing->include) {
      // The user's data stay: only an empty unit is filled.
      if (existing->record.RequiredUnit.empty()) {
        // Only RequiredUnit decides whether the unit counts as empty. If the new record has "M" as
        // RequiredUnit, the row takes it; if it has none, the row takes the new LISUnit, replacing
        // the one it had.
        if (!record.RequiredUnit.empty()) {
          existing->record.RequiredUnit = record.RequiredUnit;
        } else {
          existing->record.LISUnit = record.LISUnit;
        }
      }
    } else {
      platform::HRESULT hr = platform::S_OK;
      // The new record goes into the row's own object and is read back from it, so object and
      // record agree. Clearing the record first keeps old field values from surviving the read.
      // The include flag stays 0.
      existing->param->SetParam(&record, &hr);
      existing->record = asciicore::Parameter();
      existing->param->GetParam(&existing->record);
      existing->fromDlis = 1;
      if (has_no_unit(record)) SetCellLocked(grid_, row, FindColumn(kParUnit), true);
      SetCellLocked(grid_, row, FindColumn(kParDlisName), true);
    }
    return row;
  }
  grid_.hold_redraw();
  row = InsertRowAfterSelection();
  if (row != 0) {
    auto made = std::make_shared<ParamRow>();
    made->param = param;
    made->record = record;
    made->include = include;
    made->fromDlis = fromDlis;
    // A name that came from a DLIS file is locked because FindParamRow matches later merges by it;
    // a row the user added keeps its name open for typing.
    SetCellLocked(grid_, row, FindColumn(kParDlisName), fromDlis != 0);
    // A file parameter with neither unit gets a locked unit cell. A row not from a file keeps the
    // cell open, since there the user has to supply the unit.
    if (fromDlis && has_no_unit(record)) SetCellLocked(grid_, row, FindColumn(kParUnit), true);
    SetParamRow(row, std::move(made));
    if (modified_) modified_();
  }
  grid_.release_redraw();
  return row;
}

// Header cells and rows without a record are left with their base style.
void CParView::FetchStyle(int row, int column, CellStyle& style) const {
  if (row < 1 || column < 1) return;
  const ParamRow* record = GetParamRow(row);
  if (!record) return;
  const asciicore::Parameter& p = record->record;
  switch (IdOf(column)) {
    case kParInclude:
      style.value = record->include ? "1" : "0";
      break;
    case kParDlisName:
      style.value = p.OtherName[0];
      break;
    case kParUnit:
      StyleUnitCell(style, p.RequiredUnit, p.LISUnit, grid_, row, column, units_);
      break;
    case kParLongName:
      style.value = p.Description;
      break;
    case kParTool:
      style.value = p.Tool;
      break;
    case kParDisplayName:
      if (!p.Name.empty()) style.value = p.Name;
      break;
    default:
      break;
  }
}

// Writes to the row's record only; the row's param object is not updated, and GetParamRows builds
// its objects from the record. The document is marked modified only if the stored value differs
// from the old one, so retyping the same text does not count.
void CParView::Stored(int row, int column, const std::string& value) {
  if (row < 1) return;
  ParamRow* record = GetParamRow(row);
  if (!record) return;
  asciicore::Parameter& p = record->record;
  bool changed = false;
  switch (IdOf(column)) {
    case kParInclude: {
      const int include = value == "1" ? 1 : 0;
      changed = include != record->include;
      record->include = include;
      break;
    }
    case kParDlisName:
      // An emptied DLIS name is ignored and the record keeps its old one. Otherwise " gr " is
      // stored as "GR".
      if (!value.empty()) {
        const std::string name = trim(upper(value));
        changed = name != p.OtherName[0];
        if (changed) p.OtherName[0] = name;
      }
      break;
    case kParUnit: {
      // Clearing the cell empties RequiredUnit, after which StyleUnitCell shows the file's LISUnit
      // again.
      const std::string unit = upper(value);
      changed = unit != p.RequiredUnit;
      if (changed) p.RequiredUnit = unit;
      break;
    }
    case kParLongName:
      changed = value != p.Description;
      if (changed) p.Description = value;
      break;
    case kParDisplayName: {
      // Unlike the DLIS name, the display name keeps its case and may be cleared.
      const std::string name = trim(value);
      changed = name != p.Name;
      if (changed) p.Name = name;
      break;
    }
    default:
      break;
  }
  if (changed && modified_) modified_();
}

// Empty text passes for all columns, which is how a unit or display name can be cleared. Columns
// without a check leave warning untouched, so it must come in empty for them to be accepted.
bool CParView::Validate(int column, std::string& text, std::string& warning) const {
  if (text.empty()) return true;
  switch (IdOf(column)) {
    case kParDlisName:
    case kParDisplayName: {
      // Checked on a copy, so the trimming done by CheckTypedName does not alter the cell's text;
      // Stored trims the value itself. The unit check below works on text directly and leaves it
      // in upper case.
      std::string name = text;
      warning = CheckTypedName(name);
      break;
    }
    case kParUnit:
      warning = CheckTypedUnit(text, units_);
      break;
    default:
      break;
  }
  return warning.empty();
}

bool CParView::MayFill(const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
  const int id = IdOf(source.left);
  if (id == kParTool) return false;
  // Takes away the refusal of an earlier drag before this one is judged.
  window_.SetStatusText("");
  // A fill may extend over rows but not into further columns, whose values mean something else.
  if (target.column_count() > source.column_count()) return false;
  const int row = DraggedEndRow(source, target);
  // The dragged end still lies inside the source, so no new row would be overwritten.
  if (source.contains({row, source.left})) return true;
  if (grid_.is_read_only(row, source.left)) return false;
  if (id == kParUnit) {
    std::string refusal;
    // The unit now in the row at the dragged end must belong to the family of the unit at the
    // fixed end. Dragging rows 2 to 5 down to row 8 compares row 8 with row 2.
    if (!UnitFillAllowed(grid_.value(row, source.left), grid_.value(OtherEndRow(source, target), source.left),
                         units_, refusal)) {
      window_.SetStatusText(refusal);
      return false;
    }
  }
  return true;
}

void CParView::RemoveSelectedRows() {
  RemoveShownSelectedRows(grid_, [this](int row) { SetParamRow(row, nullptr); });
}

void CParView::PreparePrint() {
  // The strip's pending edit is ended before its tool filter is read for the header; printing goes
  // on even if the edit is refused.
  pane_.CommitEdit();
  SetSelectionPrintHeader(grid_, texts::kParametersHeader, pane_.GetToolFilter());
}

// Hidden rows keep their include flag even when they lie inside the selection, so the command
// affects only what the user can see. The earlier undo state is put back, not simply switched on.
void CParView::SetIncludeOfSelected(const std::string& value) {
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  const int column = FindColumn(kParInclude);
  for (int row : SelectedRowsDownward(grid_)) {
    if (!grid_.is_row_hidden(row)) grid_.set_value(row, column, value);
  }
  grid_.release_redraw();
  grid_.set_undo_enabled(undo);
}

std::vector<ParamRow> CParView::GetParamRows(int includedOnly) {
  std::vector<ParamRow> rows;
  // A refused edit gives an empty list, which callers cannot tell from a grid with no matching
  // rows.
  if (!grid_.commit_edit()) return rows;
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ParamRow* record = GetParamRow(row);
    if (!record || (includedOnly && !record->include)) continue;
    ParamRow copy;
    // A row whose object cannot be made is left out, so the result may be shorter than the number
    // of matching rows.
    if (platform::failed(MakeServerObject(objects_, asciicore::CLSID_Param, copy.param))) continue;
    platform::HRESULT hr = platform::S_OK;
    // The copy's record is read back from the new object, and changing either does not touch the
    // grid's row.
    copy.param->SetParam(&record->record, &hr);
    copy.param->GetParam(&copy.record);
    copy.include = record->include;
    copy.fromDlis = record->fromDlis;
    rows.push_back(std::move(copy));
  }
  return rows;
}

int16_t CParView::GetIncludedParams(platform::UnknownList& params) {
  params.clear();
  for (const ParamRow& row : GetParamRows(1)) {
    ComPtr<platform::IUnknown> object;
    if (!platform::failed(row.param.query(object))) params.push_back(object);
  }
  return static_cast<int16_t>(params.size());
}

// The Include cell is locked too, so the user cannot take a row out of the set while it is locked.
// The Tool column is read-only by its base style, and the DLIS name has its own lock from
// AddParameter.
void CParView::LockIncludedRows(int lock) {
  const ProgramEdit edit(grid_);
  grid_.hold_redraw();
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ParamRow* record = GetParamRow(row);
    if (!record || !record->include) continue;
    for (int id : {kParUnit, kParInclude, kParLongName, kParDisplayName}) {
      SetCellLocked(grid_, row, FindColumn(id), lock != 0);
    }
  }
  grid_.release_redraw();
}

void CParView::ToggleIncludedOnly() {
  includedOnly_ = includedOnly_ ? 0 : 1;
  pane_.SetIncludedOnly(includedOnly_);
  ApplyRowFilter();
}

// The strip's tool filter still applies afterwards: if one is chosen, rows of other tools stay
// hidden.
void CParView::ResetRowFilter() {
  pane_.SetIncludedOnly(0);
  includedOnly_ = 0;
  ApplyRowFilter();
}

// A row must pass both tests to show: with included-only on and tool "GR" chosen, an excluded "GR"
// row is hidden, and so is an included row of another tool. Rows without a record stay visible.
// Stored does not call this itself when an Include box changes.
void CParView::ApplyRowFilter() {
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  const std::string tool = pane_.GetToolFilter();
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const ParamRow* record = GetParamRow(row);
    const bool hidden = record && ((includedOnly_ && !record->include) || (!tool.empty() && record->record.Tool != tool));
    grid_.set_rows_hidden(row, row, hidden);
  }
  grid_.release_redraw();
  grid_.set_undo_enabled(undo);
}

void CParView::RemoveAllRows() {
  // The selection and the undo list refer to rows by position, so neither may outlive the rows.
  grid_.clear_selection();
  if (grid_.row_count() > 0) grid_.remove_rows(1, grid_.row_count());
  grid_.clear_undo();
  includedOnly_ = 0;
}

}  // namespace asciiout
