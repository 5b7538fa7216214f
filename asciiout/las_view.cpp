/*
 * Keeps the table of DLIS files to convert: each row shows a file's folders, names, index range
 * and status, and carries a LasFileRow that holds the opened server object. AddDlisFile opens and
 * checks a file before its row exists, and ScanDlisFile passes the file's channels, parameters and
 * tools on to the other views. Validate judges what the user types, and Stored puts a changed row
 * back to not done. The first file settles whether the table is indexed by depth or by time, and
 * later files must not contradict it. After SetUp, columns are reached by the id they carry.
 */
#include "asciiout/las_view.h"

#include <errno.h>

#include <any>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "asciicore/asciicore.h"
#include "asciicore/unit_table.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/d2l_doc.h"
#include "asciiout/grid_rows.h"
#include "asciiout/par_view.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "asciiout/zone_grid.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "platform/formsrt/text_rules.h"
#include "platform/registry/profile.h"
#include "platform/ui/cell_text.h"

namespace asciiout {

namespace {

// Read from the profile at each call, so a changed setting counts from the next scan on; the
// fallback of 1 means scanning is on unless it was turned off.
bool auto_scan() {
  const platform::registry::Profile profile(texts::kProfileApplication);
  return profile.get_int(texts::kSettingsSection, texts::kAutoScanSetting, 1) != 0;
}

using converters::format_text;
using platform::ComPtr;
using platform::failed;
using platform::HRESULT;
using platform::ui::CellKind;
using platform::ui::CellStyle;
using platform::ui::Rgb;

struct ColumnSpec {
  const char* title;
  const char* tooltip;
  int width;  // characters
};

// Indexed by column id, with entry 0 for the row header, so the order here must follow the ids
// that SetUp switches on.
constexpr ColumnSpec kColumns[kLasColumnCount + 1] = {
    {"", "Click to toggle selection of entire table", 3},
    {"DLIS Folder", "Input DLIS file Folder", 10},
    {"DLIS Name", "Input DLIS file name", 13},
    {"ASCII Folder", "Output ASCII file Folder. Button gives browser.", 18},
    {"ASCII Name", "Output ASCII file name", 13},
    {"Start", "Start index. Can be changed", 8},
    {"Stop", "Stop index. Can be changed", 8},
    {"Unit", "Units of index. Changed when Index Step unit is changed", 4},
    {"Status", "Status of file write.", 7},
    {"Completion", "ASCII file write completion status", 11},
    {"Date", "DLIS file modification date. (Control panel Regional Settings affects format)", 9},
    {"Time", "DLIS file modification time. (Control panel Regional Settings affects format)", 9},
};
// Turns ColumnSpec::width into the grid's width: 18 characters give 144.
constexpr int kCharacterWidth = 8;
constexpr size_t kFileListLimit = 2000;

struct StateLook {
  const char* text;
  Rgb colour;
};
// Indexed by LasFileRow::state, so the entries must stand in the order of the state values from
// kNotDone to kActive. FetchStyle checks that range before it looks here.
constexpr StateLook kStates[] = {
    {texts::kNotDone, {178, 165, 140}},
    {texts::kDone, {75, 182, 70}},
    {texts::kAborted, {255, 0, 0}},
    {texts::kActive, {221, 152, 33}},
};

// An OLE date (days since 30 December 1899) as calendar fields.
std::tm calendar_of(double oleDate) {
  // 25569 is the number of days from 30 December 1899 to 1 January 1970, so 25569.5 becomes 43200
  // seconds, noon on that first day. Rounding matters because a time held as a fraction of a day
  // can fall just short of a whole second, which the cast would cut off. gmtime_r then adds no
  // time zone shift.
  const double seconds = std::round((oleDate - 25569.0) * 86400.0);
  const time_t when = static_cast<time_t>(seconds);
  std::tm fields{};
  gmtime_r(&when, &fields);
  return fields;
}

// Cuts at the last point only: "run.2.dlis" gives "run.2", and a name without a point comes back
// unchanged.
std::string without_extension(const std::string& name) {
  const size_t point = name.rfind('.');
  return point == std::string::npos ? name : name.substr(0, point);
}

}  // namespace

// The row's record owns the open DLIS file: when the last shared pointer to the record goes, the
// file is closed here. The result is dropped, since a destructor has nobody to report it to.
LasFileRow::~LasFileRow() {
  if (dlis) {
    HRESULT hr = platform::S_OK;
    dlis->Close(&hr);
  }
}

CLasView::CLasView(CD2lDoc& doc) : doc_(doc) { SetUp(); }

CLasView::~CLasView() {
  // A timer_ other than 0 means the progress timer is set; it is stopped here so that it does not
  // outlast the view.
  if (timer_ != 0) doc_.Window().KillTimer(kProgressTimer);
}

// Undo is off and redrawing held while the columns are built, so the set-up is no step the user
// could undo and the grid is drawn once at the end.
void CLasView::SetUp() {
  grid_.set_undo_enabled(false);
  grid_.hold_redraw();
  grid_.set_column_count(kLasColumnCount);
  CellStyle header;
  header.interior = kHeaderBlue;
  grid_.update_column_header_base(header);
  grid_.update_row_header_base(header);
  for (int id = 1; id <= kLasColumnCount; ++id) {
    CellStyle base;
    base.kind = CellKind::edit;
    switch (id) {
      case kDlisFolder:
      case kDlisName:
        base.interior = kGrey;
        break;
      case kAsciiFolder:
        base.kind = CellKind::browse_edit;
        break;
      case kUnitColumn:
        base.kind = CellKind::static_text;
        base.alignment = platform::ui::Alignment::centre;
        base.read_only = true;
        base.interior = kGrey;
        break;
      case kStatusColumn:
        base.kind = CellKind::static_text;
        base.read_only = true;
        base.interior = kGrey;
        break;
      case kCompletionColumn:
        base.kind = CellKind::progress;
        base.caption = "   ";
        base.text_colour = kBlue;
        base.interior = kGrey;
        base.read_only = true;
        break;
      case kDateColumn:
      case kTimeColumn:
        base.kind = CellKind::date_time;
        base.date_format = id == kDateColumn ? platform::ui::kDateFormatDate : platform::ui::kDateFormatTime;
        base.read_only = true;
        base.alignment = platform::ui::Alignment::centre;
        base.interior = kGrey;
        break;
      default:
        break;
    }
    // The title first: a read-only column would refuse it afterwards.
    CellStyle title;
    title.value = kColumns[id].title;
    title.kind = CellKind::static_text;
    title.tooltip = kColumns[id].tooltip;
    grid_.set_cell_style(0, id, title);
    grid_.update_column_base(id, base);
    // From here on this item identifies the column for IdOf and FindColumn. It has to be stored as
    // an int, because ColumnNumber casts to exactly that type and would read another type as 0.
    grid_.set_column_item(id, id);
    grid_.set_column_width(id, kColumns[id].width * kCharacterWidth);
  }
  grid_.set_column_width(0, kColumns[0].width * kCharacterWidth);
  grid_.hooks().fetch_style = [this](int row, int column, CellStyle& style) { FetchStyle(row, column, style); };
  grid_.hooks().stored = [this](int row, int column, const std::string& value) { Stored(row, column, value); };
  grid_.hooks().validate = [this](int row, int column, std::string& text, std::string& warning) {
    return Validate(row, column, text, warning);
  };
  // Only the four columns the user may edit can be filled, judged by the leftmost source column.
  // The target may not be wider than the source, so a Start value can be filled down its column
  // but does not spill over into Stop.
  grid_.hooks().may_fill = [this](const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
    const int id = IdOf(source.left);
    const bool fillable = id == kAsciiFolder || id == kAsciiName || id == kStartColumn || id == kStopColumn;
    return fillable && target.column_count() <= source.column_count();
  };
  // The grid's browse button (not on a read-only cell) adds the "/".
  grid_.hooks().choose_folder = [this](int row, int column) {
    return doc_.Window().Choosers().choose_folder(texts::kChooseAsciiFolder, grid_.value(row, column));
  };
  // The bar's text comes from the style's caption and the cell's value; an empty cell, as
  // AddDlisFile leaves it, counts as 0.
  grid_.hooks().progress_text = [](int, int, const CellStyle& style) {
    return ProgressText(style.caption.value_or(std::string()), std::atol(style.value_or_empty().c_str()));
  };
  grid_.release_redraw();
  grid_.set_undo_enabled(true);
}

void CLasView::PreparePrint() {
  const LasSettingsPane* pane = doc_.GetLasControlView();
  if (!pane) return;
  int canadian = 0;
  const std::string style = pane->GetStyle(canadian);
  // With zones on there is no single step to print, so the zoned wording takes the place of the
  // number.
  const std::string step = pane->GetZonesOn() ? std::string(texts::kZonedChoice) : LeadingNumber(pane->GetStepText());
  grid_.set_print_header({texts::kFileTablePrintTitle, texts::kOutputStylePrint + GetStyleDisplayName(style, canadian != 0),
                          texts::kStepPrint + step});
}

int CLasView::IdOf(int column) const { return ColumnNumber(grid_, column); }

// An id that no column carries gives a column past the last one, not 0, which would be the row
// header.
int CLasView::FindColumn(int id) const { return FindColumnNumbered(grid_, id, kLasColumnCount + 1); }

LasFileRow* CLasView::GetRowItemPtr(int row) const { return RowRecord<LasFileRow>(grid_, row); }

void CLasView::SetRowItemPtr(int row, std::shared_ptr<LasFileRow> record) {
  SetRowRecordItem(grid_, row, std::move(record));
}

std::string CLasView::Cell(int row, int id) const { return grid_.stored_value(row, FindColumn(id)); }

// atof gives 0 for an empty cell or one without a number, so a caller cannot tell those from a
// real 0.
double CLasView::NumberIn(int row, int id) const { return std::atof(Cell(row, id).c_str()); }

void CLasView::SetNumber(int row, int id, double value) {
  // Thirteen significant digits hide the noise of binary fractions and unit conversion:
  // 0.30000000000000004 is stored as "0.3".
  grid_.set_value(row, FindColumn(id), format_text("%.13g", value));
}

void CLasView::FetchStyle(int row, int column, CellStyle& style) const {
  // The Status text and colour are worked out from the record whenever a style is fetched, so the
  // record's state is the one source for them. A row without a record, or with a state outside
  // kStates, keeps its plain style.
  if (row < 1 || IdOf(column) != kStatusColumn) return;
  const LasFileRow* record = GetRowItemPtr(row);
  if (!record || record->state < kNotDone || record->state > kActive) return;
  style.value = kStates[record->state].text;
  style.interior = kStates[record->state].colour;
}

void CLasView::SetRowState(int row, int state) {
  LasFileRow* record = GetRowItemPtr(row);
  if (!record) return;
  record->state = state;
  // The Status cell shows the state through the fetch hook.
  grid_.restyled();
}

void CLasView::Stored(int row, int column, const std::string& value) {
  // Row 0 holds the titles, and while programStores_ is above 0 the values come from the program,
  // not the user; neither may reset a row's state.
  if (row < 1 || programStores_ > 0) return;
  const int id = IdOf(column);
  // "/data/out" is stored again as "/data/out/". The return relies on that second store coming
  // back through this hook, where the value now ends in "/" and the state is reset below.
  if (id == kAsciiFolder && !value.empty() && value.back() != '/') {
    grid_.set_value(row, column, value + "/");
    return;
  }
  // These values decide what is written and where, so a finished row no longer matches its output
  // once one of them changes. An emptied folder leaves the state alone.
  if ((id == kAsciiFolder && !value.empty()) || id == kAsciiName || id == kStartColumn || id == kStopColumn ||
      id == kUnitColumn) {
    SetRowState(row, kNotDone);
  }
}

// ---- adding files

std::string CLasView::AddDlisFile(const std::string& path, const std::string& asciiPath) {
  ComPtr<asciicore::IasciioutDLIS> dlis;
  HRESULT hr = platform::E_FAIL;
  // Server calls report twice, by their return value and through `hr`, and both must be good. The
  // order counts too: Open is reached only when the object was made.
  if (failed(MakeServerObject(doc_.Objects(), asciicore::CLSID_DLIS, dlis)) || failed(dlis->Open(path, &hr)) ||
      failed(hr)) {
    return texts::kOpenFailed;
  }
  // Until a LasFileRow takes the object over, nothing else closes the opened file, so each refusal
  // after Open must go through here.
  const auto refuse = [&dlis](const std::string& reason) {
    HRESULT closed = platform::S_OK;
    dlis->Close(&closed);
    return reason;
  };
  std::string message;
  int16_t errors = 0;
  if (failed(dlis->Validate(&message, &errors))) return refuse(texts::kOpenFailed);
  if (errors >= 1) return refuse(message);
  // Read now to refuse a file that lacks them; the values shown are read again further down, once
  // the index units are set.
  double start = asciicore::kAbsentValue;
  double stop = asciicore::kAbsentValue;
  platform::Variant created;
  std::string units;
  if (failed(dlis->get_StartIndex(&start))) return refuse(texts::kNoStartIndex);
  if (failed(dlis->get_StopIndex(&stop))) return refuse(texts::kNoStopIndex);
  if (failed(dlis->get_CreationDate(&created))) return refuse(texts::kNoCreationDate);
  if (failed(dlis->get_IndexUnits(&units)) || units.empty()) return refuse(texts::kNoIndexUnits);

  UnitsAndZones& kinds = doc_.Units();
  LasSettingsPane* pane = doc_.GetLasControlView();
  // The first file sets the kind of index for the whole table, and the settings pane follows it.
  // Removing all rows therefore lets the next file choose again.
  if (grid_.row_count() == 0) {
    if (!kinds.SetIndexUnitKind(units)) return refuse(texts::kNoIndexUnits);
    if (pane) pane->SetIndexKind(kinds.GetIndexUnitKind());
  } else {
    const bool depthTable = kinds.GetIndexUnitKind() != 0;
    const bool depthUnit = kinds.IsDepthUnit(units);
    // Only a unit known to be of the other kind is a conflict: a depth unit in a time table or a
    // time unit in a depth table. A unit that is neither passes.
    if ((depthUnit && !depthTable) || (kinds.IsTimeUnit(units) && depthTable)) {
      doc_.Window().Boxes().warn(format_text(texts::kDlisKindConflict, depthTable ? texts::kDepthKind : texts::kTimeKind,
                                             path.c_str(), units.c_str(),
                                             depthUnit ? texts::kDepthKind : texts::kTimeKind));
      // No reason is returned, as the box above has already told the user.
      return refuse("");
    }
  }
  std::string direction;
  if (failed(dlis->get_IndexDirection(&direction))) return refuse(texts::kNoIndexDirection);

  const std::string dlisFolder = FolderOf(path);
  // Folder and name are cut so that joining them gives the path again, which DlisInputs and
  // GetDlisFileList depend on.
  const std::string dlisName = path.substr(dlisFolder.size());
  // Without a path of its own the output goes beside the DLIS file under the same name. Either way
  // the extension is replaced by the one that fits the output style.
  const std::string source = asciiPath.empty() ? path : asciiPath;
  const std::string asciiFolder = FolderOf(source);
  const std::string asciiName = without_extension(source.substr(asciiFolder.size())) + "." + GetOutputExtension();

  const int row = grid_.row_count() + 1;
  grid_.insert_rows(row, 1);
  auto record = std::make_shared<LasFileRow>();
  record->dlis = dlis;
  // Only the exact word for decreasing gives -1; anything else counts as increasing. Validate uses
  // this sign to decide which way Start and Stop must lie.
  record->direction = direction == texts::kDlisDecreasing ? -1 : 1;
  record->fileIndexUnits = units;
  // From here the row owns the open file, and dropping the record closes it.
  SetRowItemPtr(row, record);

  const std::string paneUnits = pane ? pane->GetIndexUnits() : units;
  // The units are set before the two reads, so that Start and Stop come back in the units the Unit
  // cell will show. Swapping the order would put values in the file's own units beside the pane's
  // unit.
  dlis->put_IndexUnits(paneUnits);
  dlis->get_StartIndex(&start);
  dlis->get_StopIndex(&stop);

  {
    // The Unit, Completion, Date and Time columns are read-only, so the lock has to be lifted to
    // fill them. The block ends before the scan, which then runs with the lock and undo as they
    // were.
    const ProgramEdit edit(grid_);
    const ProgramStore store(*this);
    SetCellLocked(grid_, row, FindColumn(kDlisFolder), true);
    SetCellLocked(grid_, row, FindColumn(kDlisName), true);
    grid_.set_value(row, FindColumn(kDlisFolder), dlisFolder);
    grid_.set_value(row, FindColumn(kDlisName), dlisName);
    grid_.set_value(row, FindColumn(kAsciiFolder), asciiFolder);
    grid_.set_value(row, FindColumn(kAsciiName), asciiName);
    SetNumber(row, kStartColumn, start);
    SetNumber(row, kStopColumn, stop);
    grid_.set_value(row, FindColumn(kUnitColumn), paneUnits);
    grid_.set_value(row, FindColumn(kCompletionColumn), "");
    // Both columns get the same full value; the date format of each shows the half it needs.
    const std::string when = platform::ui::date_time_value(calendar_of(created.real()));
    grid_.set_value(row, FindColumn(kDateColumn), when);
    grid_.set_value(row, FindColumn(kTimeColumn), when);
  }
  if (auto_scan()) ScanDlisFile(row);
  grid_.select({row, 1, row, 1}, true);
  return {};
}

// The tests run in order and the first mark found in the style code wins: LAS, tab, comma, space.
// Without a pane, or with a code that has none of these marks, the LAS extension is used. The
// result has no point, so callers add it.
std::string CLasView::GetOutputExtension() const {
  int canadian = 0;
  const LasSettingsPane* pane = doc_.GetLasControlView();
  const std::string code = pane ? pane->GetStyle(canadian) : std::string();
  const platform::registry::Profile profile(texts::kProfileApplication);
  const auto setting = [&profile](const char* name, const char* fallback) {
    std::string extension = profile.get_string(texts::kSettingsSection, name, "");
    // A setting that is there but empty counts as missing, otherwise names would end in a bare
    // point.
    return extension.empty() ? std::string(fallback) : extension;
  };
  if (code.empty() || code.find(texts::kLasMark) != std::string::npos) return texts::kLasFileExtension;
  if (code.find(texts::kStyleTab) != std::string::npos) return setting(texts::kTabExtensionSetting, texts::kTabFileExtension);
  if (code.find(texts::kStyleComma) != std::string::npos) {
    return setting(texts::kCommaExtensionSetting, texts::kCommaFileExtension);
  }
  if (code.find(texts::kStyleSpace) != std::string::npos) {
    return setting(texts::kSpaceExtensionSetting, texts::kSpaceFileExtension);
  }
  return texts::kLasFileExtension;
}

void CLasView::RenameOutputExtensions() {
  const ProgramEdit edit(grid_);
  const ProgramStore store(*this);
  const std::string extension = GetOutputExtension();
  const int column = FindColumn(kAsciiName);
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const std::string old = grid_.stored_value(row, column);
    const std::string renamed = without_extension(old) + "." + extension;
    // A name that differs only in the case of its extension is left as the user wrote it.
    if (!platform::formsrt::equals_nocase(renamed, old)) grid_.set_value(row, column, renamed);
  }
}

void CLasView::OnChangeAllUnits() {
  const LasSettingsPane* pane = doc_.GetLasControlView();
  if (grid_.row_count() == 0 || !pane) return;
  const std::string units = pane->GetIndexUnits();
  UnitsAndZones& kinds = doc_.Units();
  // Units that are neither depth nor time give nothing to convert by, so the table stays as it is.
  if (units.empty() || (!kinds.IsDepthUnit(units) && !kinds.IsTimeUnit(units))) return;
  // All rows share one unit, so row 1 speaks for them. It must be read before the loop, whose
  // first pass overwrites that very cell.
  const std::string previous = Cell(1, kUnitColumn);
  const ProgramEdit edit(grid_);
  const ProgramStore store(*this);
  for (int row = 1; row <= grid_.row_count(); ++row) {
    grid_.set_value(row, FindColumn(kUnitColumn), units);
    for (int id : {kStartColumn, kStopColumn}) {
      SetNumber(row, id, kinds.ConvertIndexValue(NumberIn(row, id), previous, units));
    }
  }
}

std::string CLasView::GetDlisFileList() const {
  std::string list;
  // The limit is tested before a row is added, so the list never breaks off inside a path but can
  // run past 2000 characters by its last entry.
  for (int row = 1; row <= grid_.row_count() && list.size() < kFileListLimit; ++row) {
    list += Cell(row, kDlisFolder) + Cell(row, kDlisName) + ",";
  }
  return list;
}

std::optional<std::string> CLasView::DlisInputAt(const std::string& path) const {
  for (const std::string& input : DlisInputs()) {
    // Comparing the text first spares a look at the disk; same_file then catches another spelling
    // of the same file. The table's own spelling is returned, not the caller's.
    if (input == path || platform::same_file(input, path)) return input;
  }
  return std::nullopt;
}

std::vector<std::string> CLasView::DlisInputs() const {
  std::vector<std::string> inputs;
  for (int row = 1; row <= grid_.row_count(); ++row) inputs.push_back(Cell(row, kDlisFolder) + Cell(row, kDlisName));
  return inputs;
}

bool CLasView::HasFileSelection() const {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  // A selection whose first range is only the title row, 0 to 0, is no file; a range 0 to 3 is,
  // since it takes in data rows.
  return !selection.empty() && !(selection.front().top == 0 && selection.front().bottom == 0);
}

bool CLasView::HasSingleFileSelection() const {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  if (selection.size() != 1) return false;
  const platform::ui::CellRange& range = selection.front();
  // A range that starts at the title row counts only when it ends at row 1, as when a table of one
  // file is selected whole. ReconcileSelectedFile reads such a range as row 1.
  if (range.top == 0) return range.bottom == 1;
  return range.top == range.bottom;
}

void CLasView::RemoveSelectedRows() {
  // A running conversion still needs its rows, and an open edit that cannot be stored must stay
  // where the user can mend it; in both cases nothing is removed.
  if (IsAnyConversionRunning() || !grid_.commit_edit()) return;
  grid_.hold_redraw();
  for (int row : SelectedRowsDownward(grid_)) {
    // Dropping the record first lets go of the DLIS file while the row number still fits. The rows
    // come from the bottom up within each range, so the removals do not shift the ones that follow
    // there.
    SetRowItemPtr(row, nullptr);
    grid_.remove_rows(row, row);
  }
  grid_.clear_selection();
  grid_.release_redraw();
}

// ---- scanning

void CLasView::ScanSelectedFiles() {
  for (int row : SelectedRowsDownward(grid_)) ScanDlisFile(row);
}

void CLasView::AutoScanAllFiles() {
  if (!auto_scan()) return;
  for (int row = 1; row <= grid_.row_count(); ++row) ScanDlisFile(row);
}

void CLasView::ScanDlisFile(int row) {
  LasFileRow* record = GetRowItemPtr(row);
  if (!record) return;
  WindowServices& window = doc_.Window();
  const std::string name = Cell(row, kDlisName);
  int16_t channelCount = 0;
  int16_t parameterCount = 0;
  int16_t toolCount = 0;
  platform::UnknownList channels;
  platform::UnknownList parameters;
  std::vector<std::string> tools;
  HRESULT hr = platform::E_FAIL;
  // All three lists are fetched before the progress bar starts or a grid is touched, so a file
  // that fails on one of them adds nothing from the others.
  if (failed(record->dlis->GetChannels(&channelCount, &channels, &hr)) || failed(hr)) {
    window.Boxes().warn(format_text(texts::kNoChannelsFrom, name.c_str()));
    return;
  }
  if (failed(record->dlis->GetParameters(&parameterCount, &parameters, &hr)) || failed(hr)) {
    window.Boxes().warn(format_text(texts::kNoParametersFrom, name.c_str()));
    return;
  }
  if (failed(record->dlis->GetTools(&toolCount, true, &tools, &hr)) || failed(hr)) {
    window.Boxes().warn(format_text(texts::kNoToolsFrom, name.c_str()));
    return;
  }
  constexpr int kScanProgressStep = 10;
  window.BeginProgress(0, static_cast<int>(channels.size() + parameters.size()), kScanProgressStep);
  window.SetStatusText(format_text(texts::kScanning, name.c_str()));
  window.SetWaitCursor(true);
  // The bar steps on the items 0, 10, 20 ... of each list.
  const auto step_on = [&window](size_t item) {
    if (item % kScanProgressStep == 0) window.StepProgress();
  };
  ChannelSelection* chan = doc_.GetChanView();
  CParView* par = doc_.GetParView();
  // Both grids must take in their open edits before rows are added under them.
  if (chan && par && par->Grid().commit_edit() && chan->CommitEdit()) {
    // However many rows the file brings, each grid redraws once.
    const platform::ui::RedrawHold channelRedraws(chan->Grid());
    const platform::ui::RedrawHold parameterRedraws(par->Grid());
    for (size_t item = 0; item < channels.size(); ++item) {
      ComPtr<asciicore::IasciioutChannel> channel;
      // An object that is not a channel is passed over but still counted for the bar.
      if (!failed(channels[item].query(channel))) chan->AddChannelRow(channel, 1, 1, 1, 0, 1);
      step_on(item);
    }
    for (size_t item = 0; item < parameters.size(); ++item) {
      ComPtr<asciicore::IasciioutParam> parameter;
      if (!failed(parameters[item].query(parameter))) par->AddParameter(parameter, 1, 1, 0, 1);
      step_on(item);
    }
    for (SelectionPane* pane : {doc_.GetChanControlView(), doc_.GetParControlView()}) {
      if (pane) pane->AddTools(tools);
    }
    // Both calls come after the last row is in and while the redraw holds still stand, so what
    // they change is part of the same single redraw.
    chan->RefreshAfterScan();
    par->ResetRowFilter();
  }
  window.SetStatusText(texts::kScanningFinished);
  window.SetWaitCursor(false);
  window.EndProgress();
}

void CLasView::ReconcileSelectedFile() {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  if (selection.empty()) return;
  // A selection that begins at the title row means the first file.
  const int row = selection.front().top == 0 ? 1 : selection.front().top;
  LasFileRow* record = GetRowItemPtr(row);
  ChannelSelection* chan = doc_.GetChanView();
  CParView* par = doc_.GetParView();
  if (!record || !chan || !par) return;
  int16_t count = 0;
  platform::UnknownList channels;
  platform::UnknownList parameters;
  HRESULT hr = platform::E_FAIL;
  // `count` is filled by both calls and not used; the sizes are taken from the lists themselves.
  if (failed(record->dlis->GetChannels(&count, &channels, &hr)) || failed(hr) ||
      failed(record->dlis->GetParameters(&count, &parameters, &hr)) || failed(hr)) {
    return;
  }
  WindowServices& window = doc_.Window();
  // One step once the marks are cleared, one a file channel and parameter,
  // one after each of the two lists.
  constexpr int kReconcileExtraSteps = 4;
  window.BeginProgress(0, static_cast<int>(channels.size() + parameters.size()) + kReconcileExtraSteps, 1);
  // Only included rows are looked for, so something the file has and the table lacks is not
  // reported. The two vectors of marks run parallel to these copies, index for index.
  const std::vector<ChannelRowCopy> includedChannels = chan->GetChannelRows(1);
  const std::vector<ParamRow> includedParameters = par->GetParamRows(1);
  std::vector<bool> channelFound(includedChannels.size(), false);
  std::vector<bool> parameterFound(includedParameters.size(), false);
  window.StepProgress();
  for (const ComPtr<platform::IUnknown>& object : channels) {
    window.StepProgress();
    ComPtr<asciicore::IasciioutChannel> channel;
    if (failed(object.query(channel))) continue;
    asciicore::tChannel fileRecord;
    channel->GetChannel(&fileRecord);
    // Both sides go through StripArraySpec, so names that differ only in their array part match.
    // Parameters, further down, are compared as they stand.
    const std::string name = StripArraySpec(fileRecord.OtherName[0]);
    // The loop does not stop at the first match, because several included rows can share a name
    // and each needs its own mark.
    for (size_t k = 0; k < includedChannels.size(); ++k) {
      if (StripArraySpec(includedChannels[k].record.OtherName[0]) == name) channelFound[k] = true;
    }
  }
  for (const ComPtr<platform::IUnknown>& object : parameters) {
    window.StepProgress();
    ComPtr<asciicore::IasciioutParam> parameter;
    if (failed(object.query(parameter))) continue;
    asciicore::Parameter fileRecord;
    parameter->GetParam(&fileRecord);
    for (size_t k = 0; k < includedParameters.size(); ++k) {
      if (includedParameters[k].record.OtherName[0] == fileRecord.OtherName[0]) parameterFound[k] = true;
    }
  }
  std::vector<std::string> missingChannels;
  for (size_t k = 0; k < includedChannels.size(); ++k) {
    if (!channelFound[k]) missingChannels.push_back(includedChannels[k].record.OtherName[0]);
  }
  // Asked first, since with nothing included the missing list is empty too and would read as if
  // everything had been found.
  if (includedChannels.empty()) {
    missingChannels = {texts::kNoChannelsIncluded};
  } else if (missingChannels.empty()) {
    missingChannels = {texts::kAllChannelsFound};
  }
  window.StepProgress();
  std::vector<std::string> missingParameters;
  for (size_t k = 0; k < includedParameters.size(); ++k) {
    if (!parameterFound[k]) missingParameters.push_back(includedParameters[k].record.OtherName[0]);
  }
  if (includedParameters.empty()) {
    missingParameters = {texts::kNoParametersIncluded};
  } else if (missingParameters.empty()) {
    missingParameters = {texts::kAllParametersFound};
  }
  window.StepProgress();
  window.EndProgress();
  window.ShowCheckDialog(missingChannels, missingParameters);
}

// ---- checking the user's edits

bool CLasView::Validate(int row, int column, std::string& text, std::string& warning) {
  // A false result refuses the edit and `warning` says why. `text` may also be changed in place,
  // which is how a corrected or newly chosen folder reaches the cell.
  if (text.empty()) {
    warning = texts::kCellBlank;
    return false;
  }
  const LasFileRow* record = GetRowItemPtr(row);
  // A row without a record is treated as increasing.
  const int direction = record ? record->direction : 1;
  // Needed before atof, which would read "12x" as 12 without complaint.
  const auto only_index_characters = [](const std::string& value) {
    return value.find_first_not_of(texts::kIndexCharacters) == std::string::npos;
  };
  switch (IdOf(column)) {
    case kAsciiFolder:
      if (text.back() != '/') text += '/';
      return CheckAsciiFolder(text, warning);
    case kAsciiName: {
      int canadian = 0;
      const LasSettingsPane* pane = doc_.GetLasControlView();
      const std::string code = pane ? pane->GetStyle(canadian) : std::string();
      const size_t point = text.rfind('.');
      // Only the LAS style ties the name to an extension, upper or lower case alike, and a name
      // without a point is refused there. Other styles, or no pane at all, accept the name as
      // typed.
      if (code.find(texts::kLasMark) != std::string::npos &&
          (point == std::string::npos ||
           !platform::formsrt::equals_nocase(std::string_view(text).substr(point + 1), texts::kLasFileExtension))) {
        warning = texts::kLasNeedsExtension;
        return false;
      }
      return true;
    }
    case kStartColumn: {
      if (!only_index_characters(text)) {
        warning = texts::kBadStartCharacters;
        return false;
      }
      const double start = std::atof(text.c_str());
      const double stop = NumberIn(row, kStopColumn);
      // Start must lie strictly before Stop in the file's direction. Increasing, 500 to 500 is
      // refused; decreasing, 3000 to 100 passes because 3000 > 100. An absent Stop leaves nothing
      // to compare with.
      if (stop != asciicore::kAbsentValue && (direction > 0 ? !(start < stop) : !(start > stop))) {
        warning = std::string(texts::kInvalidStart) + (direction > 0 ? texts::kBelowStop : texts::kAboveStop);
        return false;
      }
      return true;
    }
    case kStopColumn: {
      if (!only_index_characters(text)) {
        warning = texts::kBadStopCharacters;
        return false;
      }
      const double stop = std::atof(text.c_str());
      // The absent value is accepted as Stop without a look at Start, matching the exception made
      // when Start is checked.
      if (stop == asciicore::kAbsentValue) return true;
      const double start = NumberIn(row, kStartColumn);
      if (direction > 0 ? !(stop > start) : !(stop < start)) {
        warning = std::string(texts::kInvalidStop) + (direction > 0 ? texts::kAboveStart : texts::kBelowStart);
        return false;
      }
      return true;
    }
    default:
      return true;
  }
}

// The folder must take a new file: a private temporary file is made there
// and removed at once (no fixed name that could be a user's file).
bool CLasView::CheckAsciiFolder(std::string& folder, std::string& warning) {
  platform::ui::MessageBoxes& boxes = doc_.Window().Boxes();
  // Goes round again only when the user picked another folder, which is then tried like the first.
  // Every other way through the body returns.
  for (;;) {
    platform::File probe;
    const platform::FileStatus made = platform::make_temp_file(folder, ".asciiout-", probe);
    if (made.ok()) {
      const std::string path = probe.path();
      (void)probe.close();
      (void)platform::remove_file(path);
      return true;
    }
    // Only a missing folder is offered for creation; any other failure, such as a lack of
    // permission, leads to the folder chooser below.
    if (made.code == ENOENT) {
      const platform::ui::BoxAnswer answer = boxes.show(folder + texts::kFolderMissing, "",
                                                        platform::ui::BoxButtons::ok_cancel,
                                                        platform::ui::BoxIcon::question);
      if (answer != platform::ui::BoxAnswer::ok) {
        warning = texts::kFolderCreationCancelled;
        return false;
      }
      std::error_code error;
      // Makes missing parent folders as well, and reports through `error` instead of throwing.
      std::filesystem::create_directories(folder, error);
      if (error) {
        warning = texts::kFolderNotCreated;
        return false;
      }
      return true;
    }
    // The reason the folder failed is put into the chooser's title, so the user sees why another
    // one is wanted.
    const std::string chosen =
        doc_.Window().Choosers().choose_folder(format_text("%s. %s", texts::kChooseFolder, made.text.c_str()), folder);
    if (chosen.empty()) {
      warning = texts::kBrowserCancelled;
      return false;
    }
    // Written through the reference, so the chosen folder replaces what the user typed once it
    // passes the next round.
    folder = chosen.back() == '/' ? chosen : chosen + "/";
  }
}

}  // namespace asciiout
