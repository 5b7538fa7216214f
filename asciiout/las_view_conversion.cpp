// The file table's conversions: starting one convert object per selected
// row, the timer's polls, finishing a row (with the flip of its rows into
// the wanted direction), stopping, and opening the outputs.

#include <errno.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "asciicore/asciicore.h"
#include "asciicore/unit_table.h"
#include "asciiout/asciiout_texts.h"
#include "asciiout/d2l_doc.h"
#include "asciiout/grid_rows.h"
#include "asciiout/las_view.h"
#include "asciiout/no_frame_data.h"
#include "asciiout/output_failure.h"
#include "asciiout/par_view.h"
#include "asciiout/damaged_frames.h"
#include "asciiout/units_and_zones.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "converters/shell/batch_report.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "converters/shell/unopened_file.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/formsrt/append_probe.h"

namespace asciiout {

using converters::format_text;
using platform::ComPtr;
using platform::failed;
using platform::HRESULT;
using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;
using platform::ui::CellStyle;

namespace {

constexpr platform::ui::Rgb kBarText{120, 120, 120};
// How far a progress bar's range reaches beyond its start, and moves on.
constexpr long kProgressStretch = 1000;

bool exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The box of a conversion the server did not start: the DLIS file and why.
std::string not_started(const std::string& dlisPath, const std::string& reason) {
  return format_text(texts::kNotStarted, dlisPath.c_str(), reason.c_str());
}

// The text of an error the conversion server answers with.
const char* server_error_text(HRESULT error) {
  switch (error) {
    case platform::E_INVALIDARG:
      return texts::kErrorInvalidArgument;
    case platform::E_UNEXPECTED:
      return texts::kErrorUnexpected;
    case platform::E_OUTOFMEMORY:
      return texts::kErrorOutOfMemory;
    case platform::E_FAIL:
      return texts::kErrorFailed;
    default:
      return texts::kErrorOther;
  }
}

// Why the server refused the call `refused` (the setup, a step zone, the
// start): a value not valid in a call that took the step's units is those
// units when they cannot be converted into the file's index units (the
// server's rule); any other refusal is named with its error.
std::string refusal_reason(const std::string& refused, bool unitsTaken, HRESULT refusal, const UnitsAndZones& units,
                           const std::string& stepUnits, const std::string& fileUnits) {
  if (refusal == platform::E_INVALIDARG && unitsTaken && !units.Convertible(stepUnits, fileUnits)) {
    // The table judged the file's kind by these units as they stand.
    return StepUnitsRefusal(&units, fileUnits, fileUnits, stepUnits);
  }
  return format_text(texts::kServerRefused, refused.c_str(), server_error_text(refusal),
                     static_cast<unsigned>(refusal));
}

// A call's answer: its own failure, else what it reported in `hr` (read
// after the call).
HRESULT refusal_of(HRESULT call, HRESULT hr) { return failed(call) ? call : hr; }

}  // namespace

// What the rows of one Do Conversion share.
struct ConversionShare {
  platform::UnknownList channels;
  platform::UnknownList parameters;
  std::string style;
  int canadian = 0;
  int wrap = 0;
  int direction = 0;
  std::string precision;
  std::string units;
  double step = 0.0;
  std::vector<std::string> comments;
  std::vector<std::string> other;
  int showAbsents = 0;
  std::vector<StepZone> zones;
};

void CLasView::OnDoConversion() {
  WindowServices& window = doc_.Window();
  ChannelSelection* chan = doc_.GetChanView();
  SelectionPane* chanPane = doc_.GetChanControlView();
  CParView* par = doc_.GetParView();
  LasSettingsPane* pane = doc_.GetLasControlView();
  if (!chan || !par || !pane) return;
  chan->CommitEdit();
  if (chanPane) chanPane->CommitEdit();
  par->Grid().commit_edit();
  pane->CommitEdit();

  const std::vector<int> rows = SelectedRowsDownward(grid_);
  if (rows.empty()) {
    window.Boxes().warn(texts::kSelectRows);
    return;
  }
  ConversionShare share;
  if (chan->GetIncludedChannels(share.channels) == 0) {
    window.Boxes().warn(texts::kNoIncludedChannel);
    return;
  }
  par->GetIncludedParams(share.parameters);
  share.style = pane->GetStyle(share.canadian);
  share.wrap = pane->GetWrap();
  share.direction = pane->GetIndexDirection();
  share.precision = DigitsToIndexFormat(pane->GetIndexFormatDigits());
  share.units = pane->GetIndexUnits();
  share.step = std::atof(pane->GetStepText().c_str());
  if (ComPtr<asciicore::IasciioutLDF> ldf = doc_.GetLdfObject()) {
    int16_t count = 0;
    HRESULT hr = platform::S_OK;
    ldf->GetComments(&count, &share.comments, &hr);
    ldf->GetOther(&count, &share.other, &hr);
  }
  share.showAbsents = chanPane && chanPane->GetShowAbsents() ? 1 : 0;
  if (pane->GetZonesOn() && doc_.Units().GetZones().size() > 1) share.zones = doc_.Units().GetZones();

  RenameOutputExtensions();
  const Busy busy(busy_);
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  // A row whose conversion still runs is left alone.
  std::vector<int> starting;
  for (int row : rows) {
    const LasFileRow* record = GetRowItemPtr(row);
    HRESULT status = platform::S_OK;
    if (!record || (record->converter && !failed(record->converter->get_Status(&status)) && status == platform::S_FALSE)) {
      continue;
    }
    SetRowState(row, kActive);
    starting.push_back(row);
  }
  bool started = false;
  for (int row : starting) started = StartRow(row, share) || started;
  if (started) {
    LockViews(1);
    if (timer_ == 0) {
      timer_ = kProgressTimer;
      window.StartTimer(kProgressTimer, kProgressPeriod);
    }
  }
  grid_.set_undo_enabled(undo);
}

bool CLasView::StartRow(int row, const ConversionShare& share) {
  LasFileRow& record = *GetRowItemPtr(row);
  platform::ui::MessageBoxes& boxes = doc_.Window().Boxes();
  const std::string dlisPath = Cell(row, kDlisFolder) + Cell(row, kDlisName);
  // An input taken away (or made unreadable) since it was added: the
  // server's failure to open it would abort the row without a word.
  if (const std::optional<std::string> unopened =
          converters::UnopenedFileLine(dlisPath, texts::kInputGone, converters::kWindowInputRole)) {
    boxes.warn(not_started(dlisPath, " " + *unopened));
    SetRowState(row, kAborted);
    return false;
  }
  // The server would take the end of a file cut short for the end of its
  // data, or pass damage over, and the row would say "Done": the row is not
  // converted, as in the batch run, and its output is not touched.
  if (const std::optional<std::string> incomplete =
          converters::IncompleteInputText(dlisPath, converters::kWindowInputRole)) {
    boxes.warn(*incomplete);
    SetRowState(row, kAborted);
    return false;
  }
  const std::string output = Cell(row, kAsciiFolder) + Cell(row, kAsciiName);
  // The output is only tried here, never emptied: the conversion writes
  // beside it, and its file takes the output's name when the row ends well.
  bool replacing = false;
  if (const std::optional<std::string> input = DlisInputAt(output)) {
    boxes.warn(format_text(texts::kOutputNotCreated, output.c_str(),
                           format_text(texts::kNameIsADlisInput, input->c_str()).c_str()));
    SetRowState(row, kNotDone);
    return false;
  }
  if (exists(output)) {
    if (boxes.show(output + texts::kOverwrite, "", BoxButtons::ok_cancel, BoxIcon::question) != BoxAnswer::ok) {
      SetRowState(row, kNotDone);
      return false;
    }
    const platform::FileStatus writable = platform::formsrt::probe_append_access(output);
    if (!writable.ok()) {
      boxes.warn(format_text(texts::kOutputNotCreated, output.c_str(), writable.text.c_str()));
      SetRowState(row, kNotDone);
      return false;
    }
    replacing = true;
  }
  const bool flipping = share.direction != 0 && share.direction != record.direction;
  auto written = std::make_unique<FlipFile>();
  const platform::FileStatus made = written->Create(output, std::to_string(row));
  if (!made.ok()) {
    boxes.warn(format_text(flipping ? texts::kFlipNotCreated : texts::kOutputNotCreated,
                           (flipping ? written->path() : output).c_str(), made.text.c_str()));
    SetRowState(row, flipping ? kAborted : kNotDone);
    return false;
  }
  const auto abort_row = [&](const std::string& message) {
    boxes.warn(message);
    record.converter.reset();
    record.written.reset();
    record.flipDirection = 0;
    record.finalPath.clear();
    record.replacesOutput = false;
    SetRowState(row, kAborted);
    return false;
  };
  record.written = std::move(written);
  record.finalPath = output;
  record.replacesOutput = replacing;
  record.flipDirection = flipping ? share.direction : 0;
  if (const HRESULT made = MakeServerObject(doc_.Objects(), asciicore::CLSID_convert, record.converter);
      failed(made)) {
    record.converter.reset();
    return abort_row(
        not_started(dlisPath, std::string(" ") + format_text(texts::kServerFailed, static_cast<unsigned>(made))));
  }
  const double start = NumberIn(row, kStartColumn);
  double stop = NumberIn(row, kStopColumn);
  const std::string target = record.written->path();
  HRESULT hr = platform::E_FAIL;
  HRESULT refusal = record.converter->Initialize(
      dlisPath, share.style, share.canadian, target, share.precision, start, stop, share.units, share.step,
      share.units, static_cast<int16_t>(share.parameters.size()), share.parameters,
      static_cast<int16_t>(share.channels.size()), share.channels, static_cast<int16_t>(share.comments.size()),
      share.comments, static_cast<int16_t>(share.other.size()), share.other, share.wrap, asciicore::kAbsentValue,
      &hr);
  refusal = refusal_of(refusal, hr);
  std::string refused = texts::kRefusedSetup;
  if (!failed(refusal)) record.converter->put_ShowAbsentValues(share.showAbsents);
  for (size_t k = 0; !failed(refusal) && k < share.zones.size(); ++k) {
    refusal = record.converter->SetStepRate(share.zones[k].spacing, share.units, static_cast<int16_t>(k), 0,
                                            share.zones[k].start, 0.0, &hr);
    refusal = refusal_of(refusal, hr);
    refused = format_text(texts::kRefusedZone, static_cast<int>(k) + 1);
  }
  bool unitsTaken = true;
  if (!failed(refusal)) {
    refusal = record.converter->Start(&hr);
    refusal = refusal_of(refusal, hr);
    refused = texts::kRefusedStart;
    unitsTaken = false;
  }
  if (failed(refusal)) {
    return abort_row(
        not_started(dlisPath, refusal_reason(refused, unitsTaken, refusal, doc_.Units(), share.units,
                                                    record.fileIndexUnits)));
  }

  const ProgramEdit edit(grid_);
  const ProgramStore store(*this);
  for (int id : {kAsciiFolder, kAsciiName, kStartColumn, kStopColumn}) SetCellLocked(grid_, row, FindColumn(id), true);
  if (stop == asciicore::kAbsentValue) stop = start + kProgressStretch * record.direction;
  const double low = record.direction > 0 ? start : -start;
  const double high = record.direction > 0 ? stop : -stop;
  CellStyle bar;
  bar.progress_low = static_cast<long>(low);
  bar.progress_high = static_cast<long>(high);
  bar.value = format_text("%.13g", low);
  bar.caption = "%ld " + share.units;
  bar.text_colour = kBarText;
  grid_.set_cell_style(row, FindColumn(kCompletionColumn), bar);
  return true;
}

void CLasView::UpdateProgress() {
  if (busy_) return;
  const Busy busy(busy_);
  const bool undo = grid_.undo_enabled();
  grid_.set_undo_enabled(false);
  const int column = FindColumn(kCompletionColumn);
  for (int row = 1; row <= grid_.row_count(); ++row) {
    LasFileRow* record = GetRowItemPtr(row);
    if (!record || !record->converter) continue;
    const long high = grid_.style(row, column).progress_high.value_or(0);
    double index = 0.0;
    record->converter->get_CurrentIndex(&index);
    const double position = record->direction * index;
    const ProgramEdit edit(grid_);
    if (position > high) {
      CellStyle moved;
      moved.progress_low = high;
      moved.progress_high = high + kProgressStretch;
      moved.value = format_text("%ld", high);
      grid_.set_cell_style(row, column, moved);
    }
    grid_.set_value(row, column, format_text("%.13g", position));
    HRESULT status = platform::E_FAIL;
    if (failed(record->converter->get_Status(&status)) || status != platform::S_FALSE) {
      FinishRow(row, record->direction * position);
    }
  }
  grid_.set_undo_enabled(undo);
}

void CLasView::FinishRow(int row, double lastIndex) {
  LasFileRow* record = GetRowItemPtr(row);
  if (!record || !record->converter) return;
  platform::ui::MessageBoxes& boxes = doc_.Window().Boxes();
  HRESULT status = platform::E_FAIL;
  {
    const ProgramEdit edit(grid_);
    const ProgramStore store(*this);
    for (int id : {kAsciiFolder, kAsciiName, kStartColumn, kStopColumn}) {
      SetCellLocked(grid_, row, FindColumn(id), false);
    }
    CellStyle full;
    const double end = record->direction * lastIndex;
    full.value = format_text("%.13g", end);
    full.progress_high = static_cast<long>(end);
    grid_.set_cell_style(row, FindColumn(kCompletionColumn), full);

    if (failed(record->converter->get_Status(&status))) status = platform::E_FAIL;
    if (status == platform::E_FAIL || status == platform::E_ABORT) {
      record->state = kAborted;
    } else {
      record->state = kDone;
      if (Cell(row, kStopColumn) == "-999.25" && lastIndex != asciicore::kAbsentValue) {
        SetNumber(row, kStopColumn, lastIndex);
      }
    }
  }
  record->converter->Close();
  if (status == platform::E_FAIL) {
    // The input's damage the reading passed over, or its lack of frame
    // data, else the system's reason when it refused the output's bytes.
    const std::string input = Cell(row, kDlisFolder) + Cell(row, kDlisName);
    if (const std::optional<std::string> damaged =
            DamagedFramesLine(*record->converter.get(), input, converters::kWindowInputRole)) {
      boxes.warn(*damaged);
    } else if (const std::optional<std::string> empty =
                   NoFrameDataLine(*record->converter.get(), input, converters::kWindowInputRole)) {
      boxes.warn(*empty);
    } else if (const std::string refused = OutputFailureReason(*record->converter.get());
               !refused.empty()) {
      boxes.warn(format_text(texts::kOutputNotPlaced, record->finalPath.c_str(), refused.c_str()));
    } else if (const std::optional<std::string> passedOver = PassedOverNoRowsLine(
                   *record->converter.get(), input, converters::kWindowInputRole)) {
      boxes.warn(*passedOver);
    }
  }
  // The rows of a conversion that did not succeed are neither turned around
  // nor named: the earlier output stays as it was.
  if (record->state == kDone) {
    if (record->flipDirection != 0) {
      if (!TurnRowsAround(*record)) record->state = kAborted;
    } else {
      const platform::FileStatus named = record->written->PutInPlace(
          record->finalPath, record->replacesOutput ? ExistingOutput::replaced : ExistingOutput::kept);
      if (!named.ok()) {
        boxes.warn(format_text(texts::kOutputNotPlaced, record->finalPath.c_str(), named.text.c_str()));
        record->state = kAborted;
      }
    }
  }
  // A row that ends well may still have passed frames over: its output is
  // kept, and the user is told what it lacks.
  if (record->state == kDone) {
    if (const std::optional<std::string> passedOver = PassedOverFramesLine(
            *record->converter.get(), Cell(row, kDlisFolder) + Cell(row, kDlisName),
            converters::kWindowInputRole)) {
      boxes.warn(*passedOver + ".");
    }
  }
  record->written.reset();
  record->finalPath.clear();
  record->flipDirection = 0;
  record->replacesOutput = false;
  record->converter.reset();
  grid_.restyled();
  if (!IsAnyConversionRunning()) {
    LockViews(0);
    if (timer_ != 0) doc_.Window().KillTimer(kProgressTimer);
    timer_ = 0;
  }
}

bool CLasView::TurnRowsAround(const LasFileRow& record) {
  platform::ui::MessageBoxes& boxes = doc_.Window().Boxes();
  const std::string& flip = record.written->path();
  platform::File flipFile;
  const platform::FileStatus opened = flipFile.open(flip, platform::OpenMode::read);
  if (!opened.ok()) {
    boxes.warn(format_text(texts::kFlipNotRead, flip.c_str(), opened.text.c_str()));
    return false;
  }
  (void)flipFile.close();
  ComPtr<asciicore::IasciioutLAS> las;
  HRESULT hr = platform::E_FAIL;
  HRESULT fixed = platform::E_FAIL;
  if (!failed(MakeServerObject(doc_.Objects(), asciicore::CLSID_asciioutLAS, las))) {
    las->Open(flip, &hr);
    if (failed(las->Fix(record.finalPath, record.flipDirection > 0 ? texts::kFixIncreasing : texts::kFixDecreasing,
                        &fixed))) {
      fixed = platform::E_FAIL;
    }
    las->Close(&hr);
  }
  if (failed(fixed)) {
    boxes.warn(format_text(texts::kNotWritten, flip.c_str()));
    return false;
  }
  return true;
}

void CLasView::LockViews(int lock) {
  if (LasSettingsPane* pane = doc_.GetLasControlView()) pane->LockSettings(lock);
  if (SelectionPane* pane = doc_.GetChanControlView()) pane->LockSettings(lock);
  if (SelectionPane* pane = doc_.GetParControlView()) pane->LockSettings(lock);
  if (ChannelSelection* chan = doc_.GetChanView()) chan->LockIncludedRows(lock);
  if (CParView* par = doc_.GetParView()) par->LockIncludedRows(lock);
}

HRESULT CLasView::AbortRow(int row) {
  const LasFileRow* record = GetRowItemPtr(row);
  if (!record || !record->converter) return platform::S_OK;
  HRESULT status = platform::E_FAIL;
  if (failed(record->converter->get_Status(&status))) return status;
  if (status != platform::S_FALSE) return status;
  HRESULT hr = platform::S_OK;
  record->converter->Abort(&hr);
  return hr;
}

void CLasView::StopSelectedConversions() {
  for (int row : SelectedRowsDownward(grid_)) AbortRow(row);
  grid_.clear_selection();
}

bool CLasView::IsAnyConversionRunning() const {
  for (int row = 1; row <= grid_.row_count(); ++row) {
    const LasFileRow* record = GetRowItemPtr(row);
    HRESULT status = platform::E_FAIL;
    if (record && record->converter && !failed(record->converter->get_Status(&status)) &&
        status == platform::S_FALSE) {
      return true;
    }
  }
  return false;
}

bool CLasView::IsSelectionConverting() const {
  for (int row : SelectedRowsDownward(grid_)) {
    const LasFileRow* record = GetRowItemPtr(row);
    HRESULT status = platform::E_FAIL;
    if (record && record->converter && !failed(record->converter->get_Status(&status)) &&
        status == platform::S_FALSE) {
      return true;
    }
  }
  return false;
}

void CLasView::OnViewAsciiFiles() {
  if (!grid_.commit_edit()) return;
  for (int row : SelectedRowsDownward(grid_)) ViewAsciiFile(Cell(row, kAsciiFolder) + Cell(row, kAsciiName));
}

void CLasView::ViewAsciiFile(const std::string& path) {
  platform::ui::MessageBoxes& boxes = doc_.Window().Boxes();
  if (!platform::file_exists(path)) {
    boxes.warn(texts::kUnableToLocate + path);
    return;
  }
  // Where no program takes the file's type (or the desktop has no opener),
  // the box says so rather than only that it could not be opened.
  const platform::DesktopOpen opened = doc_.Window().OpenWithDesktop(path);
  if (opened == platform::DesktopOpen::no_program) {
    boxes.warn(converters::kNoProgramAssociated + path);
  } else if (opened != platform::DesktopOpen::opened) {
    boxes.warn(texts::kUnableToOpen + path);
  }
}

}  // namespace asciiout
