// CBaseView: the grid and its columns, the rows' records and the Status
// cell, the selection, the command states, and the commands that do not
// depend on the tab (Options, Abort, File Properties, Storage Set Verify,
// depth units).

#include "plexmoor/base_view.h"

#include <algorithm>
#include <any>
#include <optional>

#include "converters/shell/text_format.h"
#include "converters/shell/unopened_file.h"
#include "platform/registry/profile.h"
#include "platform/tape/tape_names.h"
#include "platform/ui/grid_zoom.h"
#include "plexmoor/application.h"
#include "plexmoor/index_interval.h"
#include "plexmoor/number_texts.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using platform::ui::CellKind;
using platform::ui::CellStyle;
using platform::ui::Rgb;

constexpr Rgb kGrey{192, 192, 192};
// The palette's header colours: rows, and selected rows.
constexpr Rgb kRowHeader{156, 190, 230};
constexpr Rgb kSelectedRowHeader{116, 150, 190};

// The columns of each tab, by id (id 1 first).
constexpr ViewColumn kCombineColumns[kDataColumnCount] = {
    ViewColumn::inputFolder,  ViewColumn::inputName,  ViewColumn::date,     ViewColumn::time,
    ViewColumn::start,        ViewColumn::stop,       ViewColumn::unit,     ViewColumn::estSize,
    ViewColumn::outputFolder, ViewColumn::outputName, ViewColumn::progress, ViewColumn::status};
// The same columns as on the combine tab in another order, so an id means different columns on the
// two tabs: the output folder is id 3 here and id 9 there. IdOf searches these arrays, so a column
// has to appear in both.
constexpr ViewColumn kExtractColumns[kDataColumnCount] = {
    ViewColumn::inputFolder, ViewColumn::inputName, ViewColumn::outputFolder,
    ViewColumn::outputName,  ViewColumn::date,      ViewColumn::time,
    ViewColumn::start,       ViewColumn::stop,      ViewColumn::unit,
    ViewColumn::estSize,     ViewColumn::progress,  ViewColumn::status};

}  // namespace

// What a column is like on either tab. Its place and id come from the two order arrays instead.
struct CBaseView::ColumnSpec {
  ViewColumn column;
  const char* title;
  const char* tip;
  CellKind kind;
  // Read-only cells are grey; Start and Stop become editable once scanned.
  bool readOnly;
  // Null for columns that show no date or time; SetUpGrid then leaves the style's date format
  // alone.
  const char* dateFormat;
  // The column's width in average characters of the grid's font.
  int widthChars;
};

const CBaseView::ColumnSpec& CBaseView::SpecOf(ViewColumn column) {
  // The table is indexed by the enumerator's value, so its rows have to stand in the order of
  // ViewColumn. A new column needs its row at the matching place, or the later columns would get
  // the wrong titles and cell kinds.
  static const ColumnSpec kSpecs[] = {
      {ViewColumn::inputFolder, texts::kInputFolderTitle, texts::kInputFolderTip,
       CellKind::static_text, true, nullptr, 20},
      {ViewColumn::inputName, texts::kInputNameTitle, texts::kInputNameTip, CellKind::static_text,
       true, nullptr, 13},
      {ViewColumn::date, texts::kDateTitle, texts::kDateTip, CellKind::date_time, true,
       platform::ui::kDateFormatDate, 8},
      {ViewColumn::time, texts::kTimeTitle, texts::kTimeTip, CellKind::date_time, true,
       platform::ui::kDateFormatTime, 10},
      {ViewColumn::start, texts::kStartTitle, texts::kStartTip, CellKind::edit, true, nullptr, 7},
      {ViewColumn::stop, texts::kStopTitle, texts::kStopTip, CellKind::edit, true, nullptr, 7},
      {ViewColumn::unit, texts::kUnitTitle, texts::kUnitTip, CellKind::static_text, true, nullptr, 4},
      {ViewColumn::estSize, texts::kEstSizeTitle, texts::kEstSizeTip, CellKind::static_text, true,
       nullptr, 9},
      {ViewColumn::outputFolder, texts::kOutputFolderTitle, texts::kOutputFolderTip,
       CellKind::browse_edit, false, nullptr, 20},
      {ViewColumn::outputName, texts::kOutputNameTitle, texts::kOutputNameTip, CellKind::edit,
       false, nullptr, 13},
      {ViewColumn::progress, texts::kProgressTitle, texts::kProgressTip, CellKind::progress, true,
       nullptr, 9},
      {ViewColumn::status, texts::kStatusTitle, texts::kStatusTip, CellKind::static_text, true,
       nullptr, 10},
  };
  return kSpecs[static_cast<int>(column)];
}

CBaseView::CBaseView(CPlexmoorApp& app, ViewWindow& window, bool combine)
    : app_(app), window_(window), combine_(combine) {
  SetUpGrid();
}

// Saves two values from the application's shared state, not from the view, so the application
// object has to outlive its views.
CBaseView::~CBaseView() {
  platform::registry::Profile profile = app_.GetProfile();
  profile.write_string(texts::kSettingsSection, texts::kLastInputDirEntry, app_.m_strLastInputDir);
  profile.write_string(texts::kSettingsSection, texts::kFileFilterSpecEntry, app_.m_strFilterFile);
}

// Gives each column its id and base style, then installs the hooks through which the grid calls
// back into this view. What varies by row, such as the Status cell, is not stored here but
// supplied by FetchStyle when the grid asks.
void CBaseView::SetUpGrid() {
  grid_.set_column_count(kDataColumnCount);
  grid_.set_row_count(0);
  for (int id = 1; id <= kDataColumnCount; ++id) {
    const ColumnSpec& spec = SpecOf((combine_ ? kCombineColumns : kExtractColumns)[id - 1]);
    // The column carries its id as its item. Lookups go by this id rather than by position, and so
    // does the choice of its ColumnSpec.
    grid_.set_column_item(id, id);
    CellStyle base;
    base.kind = spec.kind;
    base.read_only = spec.readOnly;
    if (spec.readOnly) base.interior = kGrey;
    if (spec.dateFormat != nullptr) base.date_format = spec.dateFormat;
    if (spec.kind == CellKind::progress) base.caption = texts::kProgressCaptionBlank;
    grid_.update_column_base(id, base);
  }
  // Header cells show their titles, whatever their column's cells are,
  // all on one face.
  CellStyle header;
  header.kind = CellKind::static_text;
  header.interior = kGrey;
  grid_.update_column_header_base(header);
  platform::ui::GridHooks& hooks = grid_.hooks();
  // The hooks capture this view's address, so the view must not move while its grid can call them.
  hooks.fetch_style = [this](int row, int column, CellStyle& style) {
    FetchStyle(row, column, style);
  };
  hooks.stored = [this](int row, int column, const std::string& value) {
    OnCellStored(row, column, value);
  };
  hooks.validate = [this](int row, int column, std::string& text, std::string& warning) {
    return ValidateCell(row, column, text, warning);
  };
  hooks.choose_folder = [this](int row, int column) { return OnBrowseOutputFolder(row, column); };
}

// Gives the position at which the column with this id now stands, or kNoSuchColumn. The pointer
// form of any_cast gives null for an item of another type, so a column without an id is passed
// over instead of throwing.
int CBaseView::FindColumnById(int id) const {
  for (int column = 1; column <= std::min(grid_.column_count(), kDataColumnCount); ++column) {
    const int* carried = std::any_cast<int>(&grid_.column_item(column));
    if (carried != nullptr && *carried == id) return column;
  }
  return kNoSuchColumn;
}

int CBaseView::ColumnWidthChars(int column) const {
  constexpr int kRowHeaderWidth = 3;
  if (column == 0) return kRowHeaderWidth;
  const int* id = std::any_cast<int>(&grid_.column_item(column));
  // The id is used as an array index next, so it is checked against both ends. A column without a
  // valid id gets width 0.
  if (id == nullptr || *id < 1 || *id > kDataColumnCount) return 0;
  return SpecOf((combine_ ? kCombineColumns : kExtractColumns)[*id - 1]).widthChars;
}

// The inverse of the order arrays: the position found plus 1, as ids start at 1. Progress is at
// index 10 on both tabs and so has id 11.
int CBaseView::IdOf(ViewColumn column) const {
  const ViewColumn* order = combine_ ? kCombineColumns : kExtractColumns;
  return static_cast<int>(std::find(order, order + kDataColumnCount, column) - order) + 1;
}

// Null stands for the header row, a row outside the grid and a row that carries no record, so
// callers need a single check.
RowRecord CBaseView::GetRowItemPtr(int row) const {
  if (row < 1 || row > grid_.row_count()) return nullptr;
  const RowRecord* record = std::any_cast<RowRecord>(&grid_.row_item(row));
  return record != nullptr ? *record : nullptr;
}

void CBaseView::SetRowRecord(int row, RowRecord record) {
  if (row < 1 || row > grid_.row_count()) return;
  // A null record is stored as an empty item, which GetRowItemPtr then reports as null again.
  grid_.set_row_item(row, record ? std::any(std::move(record)) : std::any());
}

// Supplies what the column base styles cannot know: header titles and tips, the colour of a row's
// header by its selection, and the look of the Status cell. The status is read from the record at
// the time of the call, so a changed state needs a redraw but no store into the cell.
void CBaseView::FetchStyle(int row, int column, CellStyle& style) const {
  if (row == 0) {
    if (column == 0) {
      style.tooltip = texts::kRowHeaderTip;
      return;
    }
    const int* id = std::any_cast<int>(&grid_.column_item(column));
    if (id == nullptr || *id < 1 || *id > kDataColumnCount) return;
    const ColumnSpec& spec = SpecOf((combine_ ? kCombineColumns : kExtractColumns)[*id - 1]);
    style.value = spec.title;
    style.tooltip = spec.tip;
    return;
  }
  if (column == 0) {
    style.interior = IsRowSelected(row) ? kSelectedRowHeader : kRowHeader;
    return;
  }
  const int* id = std::any_cast<int>(&grid_.column_item(column));
  if (id == nullptr || *id != IdOf(ViewColumn::status)) return;
  const RowRecord record = GetRowItemPtr(row);
  StatusLook look;
  // When the state has no look of its own, the cell keeps its base style.
  if (record && StatusCellLook(record->status.load(), look)) {
    style.value = look.text;
    style.interior = look.background;
    // The column is narrower than most states' texts.
    style.tooltip = look.text;
  }
}

void CBaseView::OnCellStored(int row, int column, const std::string& value) {
  // Stores made through SetCellStyle are skipped here; otherwise writing a row's cells from the
  // program would change its status as if the user had edited its output.
  if (row < 1 || storingCells_) return;
  const bool folder = column == ColumnOf(ViewColumn::outputFolder);
  if (!folder && column != ColumnOf(ViewColumn::outputName)) return;
  const RowRecord record = GetRowItemPtr(row);
  if (!record) return;
  if (folder) {
    std::string cut = value;
    // On the extract tab the folder ends before the first quotation mark. With the slash added
    // below, a stored /out"x becomes /out/.
    if (!combine_) cut = cut.substr(0, cut.find('"'));
    // A tape name is left as typed. Other folders get a closing slash, so /data/out becomes
    // /data/out/, while /data/out/ stays as it is and causes no second store.
    if (!platform::is_tape_name(cut) && (cut.empty() || cut.back() != '/')) cut += '/';
    // The store of the completed folder comes back here.
    if (cut != value && grid_.set_value(row, column, cut)) return;
  }
  // Reached for an output name, for a folder that needed no completing, and for one whose
  // completed form the grid did not take.
  record->status = StatusAfterOutputEdit(*record);
  Redraw();
}

std::string CBaseView::CellText(int row, ViewColumn column) const {
  return grid_.stored_value(row, ColumnOf(column));
}

void CBaseView::SetCellValue(int row, ViewColumn column, const std::string& value) {
  CellStyle style;
  style.value = value;
  SetCellStyle(row, column, style);
}

// The one path by which this view writes cell contents itself. For the length of the call the
// grid's lock is lifted, so that read-only columns can be filled, and undo is off, so that the
// user's undo steps hold no program stores.
void CBaseView::SetCellStyle(int row, ViewColumn column, const CellStyle& style) {
  const platform::ui::LockLifted unlocked(grid_);
  const platform::ui::UndoOff noUndo(grid_);
  // The program's own stores are no user edits of the output cells.
  storingCells_ = true;
  grid_.set_cell_style(row, ColumnOf(column), style);
  storingCells_ = false;
}

// Releasing the hold makes the grid draw again, which fetches the Status cells and row header
// colours anew.
void CBaseView::Redraw() {
  grid_.hold_redraw();
  grid_.release_redraw();
}

bool CBaseView::IsRowSelected(int row) const {
  for (const platform::ui::CellRange& range : grid_.selection()) {
    if (row >= range.top && row <= range.bottom) return true;
  }
  return false;
}

// Takes one row out of the selection by splitting the ranges that contain it. Rows 2 to 6 without
// row 4 become 2 to 3 and 5 to 6; a row at the edge leaves one piece, and a range of that single
// row leaves none.
void CBaseView::UnselectRow(int row) {
  std::vector<platform::ui::CellRange> kept;
  for (const platform::ui::CellRange& range : grid_.selection()) {
    if (row < range.top || row > range.bottom) {
      kept.push_back(range);
      continue;
    }
    if (range.top < row) kept.push_back({range.top, range.left, row - 1, range.right});
    if (row < range.bottom) kept.push_back({row + 1, range.left, range.bottom, range.right});
  }
  // The pieces are gathered beforehand because clearing empties the very selection the loop walks.
  grid_.clear_selection();
  for (const platform::ui::CellRange& range : kept) grid_.select(range, true);
}

// Gives the selected rows that carry a record, in the order of the selection's ranges rather than
// by row number. OnStorageSetVerify relies on the order: the first entry is its reference.
std::vector<CBaseView::JobRow> CBaseView::SelectedRecords() const {
  std::vector<JobRow> rows;
  for (const platform::ui::CellRange& range : grid_.selection()) {
    // A range may begin at the header row 0, which has no record, so the walk starts at row 1 at
    // the earliest.
    for (int row = std::max(range.top, 1); row <= range.bottom; ++row) {
      RowRecord record = GetRowItemPtr(row);
      if (!record) continue;
      // Ranges can overlap, and a row covered twice must still become one job.
      const bool listed = std::any_of(rows.begin(), rows.end(),
                                      [row](const JobRow& job) { return job.row == row; });
      if (!listed) rows.push_back({std::move(record), row});
    }
  }
  return rows;
}

// Takes the row out of the selection as it becomes active, so what stays selected is what has not
// been started.
void CBaseView::MarkRowActive(const JobRow& job) {
  job.record->status = kActiveRow;
  UnselectRow(job.row);
  Redraw();
}

// True means the input was refused and the caller must not go on to read it; false means nothing
// was found and nothing was changed.
bool CBaseView::RefuseCutShortInput(const std::string& input) {
  std::optional<std::string> cut = CPlexmoorApp::InputIncompleteText(input);
  if (!cut) return false;
  if (cut->ends_with('\n')) cut->pop_back();
  // Several rows can come from the same input file, so each job row with this path is marked and
  // unselected, while the user sees a single warning.
  for (const JobRow& job : jobRows_) {
    if (job.record->inputPath != input) continue;
    job.record->status = kReadErrorRow;
    UnselectRow(job.row);
  }
  // The grid is brought up to date before the box opens, so the marked rows can be seen behind it.
  Redraw();
  window_.Boxes().warn(*cut);
  return true;
}

// Prefers the general reason why the file could not be opened and falls back on the DLIS reason
// when there is none. A closing line break is cut, since the text ends up in a message box.
std::string CBaseView::InputNotOpenedLine(const std::string& input, DlisOpening opening) {
  std::string line = converters::UnopenedFileLine(input, texts::kInputMissing, texts::kInputRole)
                         .value_or(CPlexmoorApp::DlisInputNotOpenedText(input, opening));
  if (line.ends_with('\n')) line.pop_back();
  return line;
}

void CBaseView::WarnInputNotOpened(const char* lead, const std::string& input,
                                   DlisOpening opening) {
  window_.Boxes().warn(std::string(lead) + "\n" + InputNotOpenedLine(input, opening));
}

void CBaseView::RemoveAllRows() {
  const platform::ui::RedrawHold hold(grid_);
  // Records are detached before their rows go, and the redraw is held so that the grid is not
  // drawn in between.
  for (int row = grid_.row_count(); row >= 1; --row) SetRowRecord(row, nullptr);
  grid_.remove_rows(1, grid_.row_count());
}

void CBaseView::ClearAllRows() {
  RemoveAllRows();
  // Calls the partner's RemoveAllRows, not its ClearAllRows: with two views that are each other's
  // partner, the latter would recurse without end.
  if (partner_ != nullptr) partner_->RemoveAllRows();
}

// ---- Selection and command states ----

int CBaseView::IsSingleCellSelection() const {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  // No selection counts as a single cell, so that Cut can work on the current cell alone.
  if (selection.empty()) return 1;
  return selection.size() == 1 && selection.front().row_count() == 1 &&
                 selection.front().column_count() == 1 && grid_.current().has_value()
             ? 1
             : 0;
}

int CBaseView::HasSelectedRows() const { return grid_.has_selected_rows() ? 1 : 0; }

int CBaseView::IsSingleRowSelected() const { return grid_.has_single_selected_row() ? 1 : 0; }

bool CBaseView::IsCopyColumn(int column) const {
  for (const ViewColumn copied : {ViewColumn::inputFolder, ViewColumn::inputName,
                                  ViewColumn::outputFolder, ViewColumn::outputName,
                                  ViewColumn::progress}) {
    if (column == ColumnOf(copied)) return true;
  }
  return false;
}

// The states are worked out anew from the grid, the selection and the shared flags at each call.
// Nothing is cached, so a job that starts or ends shows at the next query.
bool CBaseView::IsCommandEnabled(int command) const {
  const bool running = app_.IsJobRunning() != 0;
  const bool scanning = app_.IsScanRunning() != 0;
  const std::optional<platform::ui::CellPos>& current = grid_.current();
  // One worker at a time: nothing that starts one (a listing scans) runs
  // while a job or a scan does.
  const bool busy = running || scanning;
  switch (command) {
    case kCopyCommand:
      return current && IsCopyColumn(current->column);
    case kUndoCommand:
      return grid_.can_undo();
    case kRedoCommand:
      return grid_.can_redo();
    case kCutCommand:
      // Cut asks for a single cell, while Paste below is content with a current cell that can be
      // written.
      return current && IsSingleCellSelection() &&
             !grid_.is_read_only(current->row, current->column);
    case kPasteCommand:
      return current && !grid_.is_read_only(current->row, current->column);
    case kViewAt100Command:
      return grid_.zoom() != platform::ui::kZoomNormal;
    case kZoomInCommand:
    case kZoomOutCommand:
      return true;
    case kRemoveRowsCommand:
      // Only a running job blocks this; rows can still be removed during a scan.
      return !running && HasSelectedRows();
    case kOutputViewerCommand:
      return IsSingleRowSelected();
    case kDiskInputCommand:
      return !busy;
    case kTapeInputCommand:
      return !busy && app_.IsWinNT();
    case kFilePropertiesCommand:
      return IsSingleRowSelected() && !scanning;
    case kOptionsCommand:
      return !running && !scanning;
    case kScanCommand:
      return app_.m_bDlisInput && HasSelectedRows() && !running && !scanning;
    case kAbortCommand:
      return running || scanning;
    case kVerifyCommand:
      // Verifying compares rows with the first one, so it needs more than one selected row.
      return !IsSingleRowSelected() && HasSelectedRows() && !running && !scanning;
    case kCombineCommand:
    case kExtractCommand:
      return (IsSingleRowSelected() || HasSelectedRows()) && !busy;
    default:
      return false;
  }
}

// ---- Commands ----

void CBaseView::OnAbortProcessing() {
  // Raises the shared flag and wakes the window, then returns without waiting for the worker to
  // stop.
  app_.SetAbortRequested(1);
  window_.Wake();
}

// Takes a copy of the current options. Changes to the copy have no effect until it goes through
// ApplyOptions, which compares it with the application's state.
OptionsValues CBaseView::GetOptionsValues() const {
  OptionsValues values;
  values.format = app_.m_bDlisInput;
  values.outputDevice = app_.m_bOutputOnDisk;
  values.inputTape = app_.m_strInputTape;
  values.outputTape = app_.m_strOutputTape;
  values.scan = app_.m_bScan;
  values.filterKind = app_.m_nFilterKind;
  values.filterFile = app_.m_strFilterFile;
  values.depthUnits = app_.m_bFeet;
  return values;
}

// Takes over the options in a fixed order: the input format first, as a change empties the rows,
// then the depth units, which convert the rows that are left. The panes come last so that they
// show the final values, including any filter kind that had to be replaced.
void CBaseView::ApplyOptions(const OptionsValues& values) {
  if (values.format != app_.m_bDlisInput) {
    // Rows listed from one format have no meaning under the other, so both tabs are emptied before
    // the new format is set.
    ClearAllRows();
    app_.m_bDlisInput = values.format;
  }
  if (values.depthUnits != app_.m_bFeet) {
    ApplyDepthUnits(values.depthUnits != 0);
    app_.m_bFeet = values.depthUnits;
  }
  app_.m_bScan = values.scan;
  app_.m_nFilterKind = values.filterKind;
  // The chosen kind was stored just above and is taken back to the producer filter, with a
  // warning, when no file is named or the file names no channel.
  if (values.filterKind == kFileListFilter) {
    if (values.filterFile.empty()) {
      app_.m_nFilterKind = kProducerFilter;
      window_.Boxes().warn(texts::kNoFilterFile);
    } else {
      app_.m_strFilterFile = values.filterFile;
      if (app_.ReadFilterFile(values.filterFile) == 0) {
        app_.m_nFilterKind = kProducerFilter;
        window_.Boxes().warn(texts::kInvalidFilterFile);
      }
    }
  }
  const bool toDisk = values.outputDevice != 0;
  if (toDisk || !values.outputTape.empty()) {
    // With disk output the tape name counts as empty, so the comparison below sees a change of
    // device as well as a change from one tape to another.
    const std::string tape = toDisk ? std::string() : values.outputTape;
    if (static_cast<int>(toDisk) != app_.m_bOutputOnDisk || tape != app_.m_strOutputTape) {
      ApplyOutputDevice(toDisk, tape);
      app_.m_bOutputOnDisk = toDisk ? 1 : 0;
      app_.m_strOutputTape = tape;
    }
  } else {
    app_.m_bOutputOnDisk = 1;
  }
  ShowOptionPanes();
}

void CBaseView::ShowOptionPanes() {
  window_.SetOptionPanes(app_.GetFormatPaneText(), app_.GetScanPaneText(), app_.GetFilterPaneText(),
                         app_.GetOutputPaneText());
}

std::optional<FileProperties> CBaseView::GetFileProperties() const {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  if (selection.empty()) return std::nullopt;
  // With several rows selected, the top row of the first range is the one described. If that is
  // the header or a row without a record, there are no properties.
  const RowRecord record = GetRowItemPtr(selection.front().top);
  if (!record) return std::nullopt;
  FileProperties properties;
  properties.fileId = record->fileId;
  properties.fileNumber = record->fileNumber;
  properties.producerName = record->producerName;
  properties.productAndVersion = record->product + " " + record->version;
  properties.companyName = record->company;
  properties.wellName = record->wellName;
  properties.fieldName = record->fieldName;
  properties.toolString = record->toolString;
  properties.indexType = record->indexType;
  properties.indexDirection = record->direction;
  properties.indexUnits = record->indexUnits;
  properties.frameSpacings = record->frameCount;
  // Names and units are parallel lists, but the units may be fewer; a channel without one gets an
  // empty unit instead of a read past the end.
  for (std::size_t i = 0; i < record->keptNames.size(); ++i) {
    properties.channelLines.push_back(
        record->keptNames[i] + texts::kChannelLineGap +
        (i < record->keptUnits.size() ? record->keptUnits[i] : std::string()));
  }
  return properties;
}

// Checks that the selected rows agree on company and well name. The first row is the reference,
// and an empty name there ends the check, since nothing could be compared with it.
void CBaseView::OnStorageSetVerify() {
  const std::vector<JobRow> rows = SelectedRecords();
  if (rows.empty()) return;
  const LogicalFileRow& reference = *rows.front().record;
  auto refuse = [&](const char* text) {
    rows.front().record->status = kEmptyNamesRow;
    Redraw();
    window_.Boxes().warn(text);
  };
  if (reference.company.empty()) return refuse(texts::kReferenceCompanyEmpty);
  if (reference.wellName.empty()) return refuse(texts::kReferenceWellEmpty);
  bool differed = false;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    LogicalFileRow& record = *rows[i].record;
    if (record.company == reference.company && record.wellName == reference.wellName) continue;
    differed = true;
    // A differing row is a mismatch only if it has both names; with either one empty it is marked
    // as lacking names.
    record.status =
        !record.company.empty() && !record.wellName.empty() ? kNamesMismatchRow : kEmptyNamesRow;
    Redraw();
  }
  // The box appears when nothing differed. Differences are shown by the Status cells alone.
  if (!differed) window_.Boxes().warn(texts::kNamesConsistent);
}

// Converts both tabs, since the unit setting is shared. The partner gets the plain conversion,
// which does not pass the call on again.
void CBaseView::ApplyDepthUnits(bool feet) {
  ConvertDepthUnits(feet);
  if (partner_ != nullptr) partner_->ConvertDepthUnits(feet);
}

void CBaseView::ConvertDepthUnits(bool feet) {
  constexpr float kFeetPerMeter = 3.28084f;
  constexpr float kMetersPerFoot = 0.3048f;
  for (int row = grid_.row_count(); row >= 1; --row) {
    const RowRecord record = GetRowItemPtr(row);
    // Rows not yet scanned have no depth range to convert, and time or non-standard indexes are
    // not depths.
    if (!record || record->scanned == 0 || record->indexType.empty() ||
        record->indexType == texts::kTimeIndex || record->indexType == texts::kNonStandardIndex)
      continue;
    const char* from = feet ? texts::kMeterLetter : texts::kFeetLetter;
    // A row already in the wanted unit, or in some other one, is left alone, so a repeated call
    // does not multiply its values twice.
    if (record->unit != from) continue;
    // Going to meters, a start of 1000 feet becomes 304.8. A scale of 120 raw units per foot,
    // divided by the same factor, becomes about 393.7 per meter, so a raw value of 120000 still
    // gives the same depth.
    const float factor = feet ? kFeetPerMeter : kMetersPerFoot;
    const int digits = feet ? 1 : 2;
    record->start *= factor;
    record->stop *= factor;
    // Raw index values divided by the scale give the new unit.
    record->indexScale /= factor;
    record->unit = feet ? texts::kFeetLetter : texts::kMeterLetter;
    // These stores go through SetCellStyle, so they neither mark the row as edited nor enter the
    // undo steps.
    SetCellValue(row, ViewColumn::start, FormatDecimal(record->start, digits));
    SetCellValue(row, ViewColumn::stop, FormatDecimal(record->stop, digits));
    SetCellValue(row, ViewColumn::unit, record->unit);
  }
}

// Sets unit and scale together from the file's index units and the current depth setting. The two
// must stay in step, because ConvertDepthUnits decides by the unit whether to rescale.
void CBaseView::SetIndexScale(LogicalFileRow& record, const std::string& units) const {
  IndexScale scale = IndexScaleOf(units, app_.m_bFeet != 0);
  record.unit = std::move(scale.unit);
  record.indexScale = scale.scale;
}

}  // namespace plexmoor
