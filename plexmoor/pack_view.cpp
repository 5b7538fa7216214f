// CPackView: the Combine tab. Its default outputs, the combine command, and
// the DLIS and LIS combines: one output storage set, one logical file per
// selected row in selection order, each copied on the worker.

#include "plexmoor/pack_view.h"

#include <algorithm>
#include <memory>

#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"
#include "plexmoor/job_files.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using framesrv::e66_Exception;
using framesrv::Rp66File;

// Loads the tape of a tape input, as a check that the drive can be used:
// false when it cannot be opened.
bool load_input_tape(const std::string& device) {
  platform::TapeResult result;
  const std::unique_ptr<platform::TapeDevice> drive =
      platform::open_tape_device(device, platform::TapeMode::read, result);
  if (!drive) return false;
  (void)drive->prepare(platform::TapePreparation::load);
  return true;
}

}  // namespace

CPackView::CPackView(CPlexmoorApp& app, ViewWindow& window) : CBaseView(app, window, true) {}

void CPackView::DefaultDiskOutput(const std::string& path, const std::string& outputPath,
                                  const LogicalFileRow&, const std::string& inputFolder,
                                  std::string& folder, std::string& name) const {
  if (!outputPath.empty()) {
    const std::size_t slash = outputPath.rfind('/');
    folder = slash == std::string::npos ? std::string() : outputPath.substr(0, slash + 1);
    name = outputPath.substr(folder.size());
    return;
  }
  const bool tapeInput = platform::is_tape_name(inputFolder);
  folder = tapeInput ? HomeOutputFolder() : inputFolder;
  name = CombinedOutputName(path, tapeInput, app_.m_bDlisInput != 0);
}

std::string CPackView::DiskOutputName(const LogicalFileRow&) const {
  return std::string(texts::kCombinedFileName) + "." +
         (app_.m_bDlisInput ? texts::kDlisExtension : texts::kLisExtension);
}

int32_t CPackView::StatusAfterOutputEdit(const LogicalFileRow& record) const {
  const int32_t status = record.status;
  if (record.scanned != 0 && status != kMultipleFilesRow) return kScannedRow;
  return status == kStatusOkRow ? kNoStatusRow : status;
}

void CPackView::OnCombine() {
  BeginJob();
  if (CollectJobSelection(true)) {
    if (app_.m_bDlisInput) {
      CombineDlis();
    } else {
      CombineLis();
    }
  }
  EndJob();
}

bool CPackView::MayCombine(const char* tooFewInputs) {
  if (jobRows_.empty()) return false;
  currentJob_ = 0;
  const JobRow& first = jobRows_.front();
  std::vector<std::string> inputs;
  for (const JobRow& job : jobRows_) inputs.push_back(job.record->inputPath);
  if (RefuseOutputOverInput(first.record->outputPath, inputs)) return false;
  // The batch run refuses a combine with an input cut short as a whole.
  bool cut = false;
  for (std::size_t k = 0; k < inputs.size(); ++k) {
    const bool seen = std::find(inputs.begin(), inputs.begin() + k, inputs[k]) != inputs.begin() + k;
    if (!seen) cut = RefuseCutShortInput(inputs[k]) || cut;
  }
  if (cut) return false;
  if (jobRows_.size() < 2) {
    window_.Boxes().warn(tooFewInputs);
    return false;
  }
  if (CheckOutputDestination(first.row, *first.record) == 0) {
    Grid().clear_selection();
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kOutputDeviceFailedText);
    return false;
  }
  return true;
}

void CPackView::ShowRowsOfSetNotKept(bool aborted, const std::string& output) {
  // A tape keeps what it got (the output says so).
  if (platform::is_tape_name(output)) return;
  for (std::size_t k = 0; k < currentJob_ && k < jobRows_.size(); ++k) {
    LogicalFileRow& record = *jobRows_[k].record;
    if (record.status == kStatusOkRow || record.status == kRenumberedRow)
      record.status = aborted ? kAbortedRow : kNoStatusRow;
  }
}

void CPackView::CombineDlis() {
  if (!MayCombine(texts::kTooFewInputs)) return;
  const JobRow first = jobRows_.front();
  const std::string output = first.record->outputPath;

  const auto set = std::make_shared<DlisJobOutput>();
  const std::shared_ptr<Rp66File> out(set, &set->file);
  {
    // The output takes the first input's storage-unit label and set
    // identifier.
    Rp66File firstInput;
    if (const DlisOpening opening = OpenDlisInput(firstInput, first.record->inputPath);
        opening != DlisOpening::opened) {
      WarnInputNotOpened(texts::kFirstInputNotOpened, first.record->inputPath, opening);
      return;
    }
    bool made = set->output.Open(output);
    if (made) {
      try {
        made = out->OpenStorageSet(set->output.WritePath().c_str(), Rp66File::Write,
                                   &firstInput) == 1;
      } catch (const e66_Exception&) {
        made = false;
      }
    }
    if (!made) {
      first.record->status = kOutputNotOpenedRow;
      Redraw();
      window_.SetStatusText(texts::kOutputDeviceFailedText);
      set->output.Finish(false);
      WarnOutputSaid(set->output);
      return;
    }
    set->output.MarkWriting();
  }

  window_.SetStatusText(texts::kWritingOutputText);
  window_.SetWaitCursor(true);
  const bool tapeOutput = platform::is_tape_name(output);
  bool aborted = false;
  bool failed = false;
  // A row whose input could not be read is passed over: the set is
  // complete without it, but not what was asked for.
  bool missed = false;
  int32_t sequence = 1;
  // An abort that came after a row had finished starts no other.
  for (; currentJob_ < jobRows_.size() && !aborted && !failed && !AbortSeen();
       ++currentJob_) {
    const JobRow job = jobRows_[currentJob_];
    LogicalFileRow& record = *job.record;
    if (record.status == kMultipleFilesRow) {
      window_.Boxes().tell(texts::kMustExtractFirst);
      break;
    }
    if (!platform::is_tape_name(record.inputPath) && !tapeOutput &&
        app_.CheckOutputDiskSpace(record.inputPath, output, &window_.Boxes()) < 1)
      break;
    MarkRowActive(job);
    if (!app_.m_bInputOnDisk && !load_input_tape(record.inputPath)) {
      window_.Boxes().warn(texts::kTapeNotVerified);
      break;
    }
    const auto input = std::make_shared<Rp66File>();
    if (!OpenForReading(*input, record.inputPath)) {
      record.status = kLogicalFileNotFoundRow;
      missed = true;
      Redraw();
      continue;
    }
    CopyPlan plan;
    try {
      plan = PlanDlisCopy(*input, record);
    } catch (const e66_Exception&) {
      // Nothing of this input reached the output: the next row follows.
      record.status = kReadErrorRow;
      missed = true;
      Redraw();
      continue;
    }
    CopyEnd end = CopyEnd::failed;
    try {
      if (out->OpenFile(record.fileId.c_str(), sequence, input.get()) != 1) {
        record.status = kOutputNotOpenedRow;
      } else {
        end = CopyDlisRow(job, input, out, plan, sequence);
      }
    } catch (const e66_Exception&) {
      record.status = kStaticDataNotWrittenRow;
    }
    // A worker left after an abort owns the set now.
    if (end == CopyEnd::abandoned) return;
    if (end == CopyEnd::aborted) aborted = true;
    if (end == CopyEnd::failed) {
      failed = true;
      window_.SetWaitCursor(false);
      window_.SetStatusText(plan.frameByFrame ? texts::kFrameCopyErrorCombineText
                                              : texts::kCopyFailed);
    }
    try {
      out->CloseFile();
      input->Close();
    } catch (const e66_Exception&) {
      failed = true;
    }
    record.keptLists.clear();
    Redraw();
    ++sequence;
  }
  try {
    out->CloseStorageSet();
  } catch (const e66_Exception&) {
    failed = true;
  }
  if (tapeOutput) window_.Boxes().warn(aborted ? texts::kTapeCopyAborted : texts::kTapeCopyDone);
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
  const bool whole = !aborted && !failed && !missed;
  // A set written whole that cannot take its name is no output either.
  const bool named = set->output.Finish(whole);
  if (!named && whole) first.record->status = kOutputNotOpenedRow;
  if (!whole || !named) ShowRowsOfSetNotKept(aborted, output);
  WarnOutputSaid(set->output);
  Redraw();
}

void CPackView::CombineLis() {
  if (!MayCombine(texts::kTooFewLisInputs)) return;
  const JobRow first = jobRows_.front();
  const std::string output = first.record->outputPath;
  const auto sets = std::make_shared<LisJobSets>(app_);
  const std::shared_ptr<CLisStorageSet> layer(sets, &sets->layer);
  const bool tapeOutput = platform::is_tape_name(output);
  std::string message;
  if (!sets->output.Open(output) ||
      layer->OpenOutputSet(sets->output.WritePath(), kLisOutputLu, texts::kCombineServiceName,
                           texts::kCombineOrigin, texts::kWindowCombineComment,
                           first.record->headerDateText, message) == 0) {
    sets->output.Finish(false);
    if (!message.empty()) window_.Boxes().warn(message);
    WarnOutputSaid(sets->output);
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kOutputNotOpenedText);
    first.record->status = kOutputNotOpenedRow;
    Redraw();
    return;
  }
  sets->outputOpen = true;
  sets->output.MarkWriting();

  window_.SetStatusText(texts::kWritingLisText);
  window_.SetWaitCursor(true);
  bool aborted = false;
  bool failed = false;
  bool missed = false;
  int32_t expected = 1;
  // An abort that came after a row had finished starts no other.
  for (; currentJob_ < jobRows_.size() && !aborted && !failed && !AbortSeen();
       ++currentJob_) {
    const JobRow job = jobRows_[currentJob_];
    LogicalFileRow& record = *job.record;
    if (!platform::is_tape_name(record.inputPath) && !tapeOutput &&
        app_.CheckOutputDiskSpace(record.inputPath, output, &window_.Boxes()) < 1)
      break;
    MarkRowActive(job);
    std::string comment;
    std::string origin;
    std::string serviceName;
    if (layer->OpenInputSet(record.inputPath, kLisInputLu, LisOpenFlag(record), comment, origin,
                            serviceName) == 0) {
      record.status = kLogicalFileNotFoundRow;
      missed = true;
      Redraw();
      continue;
    }
    sets->inputOpen = true;
    message = texts::kOpenedInputSet;
    std::string name = layer->OpenNextFile(kLisInputLu, message);
    bool found = true;
    while (name != record.fileId) {
      if (name.empty() || layer->SkipFile(kLisInputLu, message) == 0) {
        window_.Boxes().warn(message);
        found = false;
        break;
      }
      name = layer->OpenNextFile(kLisInputLu, message);
    }
    if (!found) {
      record.status = kLogicalFileNotFoundRow;
      missed = true;
      sets->CloseInput();
      Redraw();
      break;
    }
    // Files keep their numbers while they rise; one numbered at or below a
    // file before it takes the next number.
    const int32_t number = LisFileNumber(name);
    int32_t newNumber = kKeepFileNumber;
    if (number < expected) {
      newNumber = expected;
    } else {
      expected = number;
    }
    // Each file is copied as its own kind says (a picture file ends without
    // a trailer).
    const WorkerEnd end = CopyLisRow(job, layer, newNumber, record.indexType);
    if (end == WorkerEnd::abandoned) return;
    if (end == WorkerEnd::aborted) aborted = true;
    const int32_t status = record.status;
    if (!aborted && status != kStatusOkRow && status != kRenumberedRow && status != kAbortedRow) {
      failed = true;
      window_.SetWaitCursor(false);
      window_.SetStatusText(texts::kCopyFailed);
    }
    ++expected;
    sets->CloseInput();
  }
  std::string error;
  if (!sets->CloseOutput(error)) {
    window_.Boxes().warn(error);
    failed = true;
  }
  if (tapeOutput) window_.Boxes().warn(texts::kLisTapeCopyDone);
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
  const bool whole = !aborted && !failed && !missed;
  // A set written whole that cannot take its name is no output either.
  const bool named = sets->output.Finish(whole);
  if (!named && whole) first.record->status = kOutputNotOpenedRow;
  if (!whole || !named) ShowRowsOfSetNotKept(aborted, output);
  WarnOutputSaid(sets->output);
  Redraw();
}

}  // namespace plexmoor
