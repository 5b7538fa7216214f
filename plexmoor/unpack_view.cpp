// CUnpackView: the Extract tab. Its default outputs, the extract command
// with its passes, and the DLIS and LIS extracts: the input set read once
// from its first logical file, each selected row's file written as a
// storage set of its own on the worker.

#include "plexmoor/unpack_view.h"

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

// For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
// text is erased.
std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

CUnpackView::CUnpackView(CPlexmoorApp& app, ViewWindow& window) : CBaseView(app, window, false) {}

// An output path given by the caller wins over the defaults and gets a closing slash if it lacks
// one. Without it, a disk input is extracted into its own folder, while a tape input, which has no
// folder, uses the home output folder.
void CUnpackView::DefaultDiskOutput(const std::string& path, const std::string& outputPath,
                                    const LogicalFileRow& record, const std::string& inputFolder,
                                    std::string& folder, std::string& name) const {
  const bool tapeInput = platform::is_tape_name(inputFolder);
  name = ExtractOutputName(record.fileId, path, tapeInput, app_.m_bDlisInput != 0);
  if (!outputPath.empty()) {
    folder = outputPath;
    if (folder.back() != '/') folder += '/';
  } else {
    folder = tapeInput ? HomeOutputFolder() : inputFolder;
  }
}

std::string CUnpackView::DiskOutputName(const LogicalFileRow& record) const {
  return OutputNamePart(WithoutBlanks(record.fileId)) + "." +
         (app_.m_bDlisInput ? texts::kDlisExtension : texts::kLisExtension);
}

// A scanned row goes back to scanned whatever its status was. Otherwise a done row becomes not
// done, since its file no longer matches the edited output, and other states such as 13 stay.
int32_t CUnpackView::StatusAfterOutputEdit(const LogicalFileRow& record) const {
  if (record.scanned != 0) return kScannedRow;
  // The status is atomic and is read once, so that the value compared is also the value returned.
  const int32_t status = record.status;
  return status == kStatusOkRow ? kNoStatusRow : status;
}

// Runs passes until no selected row is left to collect. For DLIS, with two rows from one set
// followed by one from another, the first pass takes the two and the next starts at the third. LIS
// input gets a single pass.
void CUnpackView::OnExtract() {
  BeginJob();
  app_.SetExtractPass(0);
  for (;;) {
    if (!CollectJobSelection(app_.GetExtractPass() == 0)) break;
    // A pass works on the set of its first row; the rows of a set cut
    // short leave the selection for the next set's pass.
    if (RefuseCutShortInput(jobRows_.front().record->inputPath)) {
      app_.SetExtractPass(1);
      continue;
    }
    if (!app_.m_bDlisInput) {
      ExtractLis();
      break;
    }
    const int taken = ExtractDlis();
    // This has to be asked before the count is looked at: a worker that was left behind may still
    // use the input, so no further pass is started.
    if (WorkerLeft()) break;
    if (taken == 0) {
      // The pass met none of its rows in the set: its first row is
      // reported, and no other pass would do better.
      const JobRow& missed = jobRows_.front();
      missed.record->status = kLogicalFileNotFoundRow;
      UnselectRow(missed.row);
      Redraw();
      break;
    }
    app_.SetExtractPass(1);
  }
  app_.SetExtractPass(0);
  EndJob();
}

// Walks the input set forward once, matching its files against the rows from currentJob_ on, so
// rows are met only if they stand in the set's order. The result counts the rows taken up, refused
// ones included; it is 0 when the set could not be opened or no row matched.
int CUnpackView::ExtractDlis() {
  if (jobRows_.empty()) return 0;
  currentJob_ = 0;
  const std::string source = jobRows_.front().record->inputPath;
  // The input is shared because a worker abandoned after an abort goes on using it once this
  // method has returned.
  const auto input = std::make_shared<Rp66File>();
  if (const DlisOpening opening = OpenDlisInput(*input, source); opening != DlisOpening::opened) {
    WarnInputNotOpened(texts::kInputNotOpenedBox, source, opening);
    Grid().clear_selection();
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kInputDeviceFailedText);
    return 0;
  }
  window_.SetWaitCursor(true);
  int taken = 0;
  bool goOn = true;
  try {
    do {
      std::string id;
      input->GetFileId(id);
      const LogicalFileRow& record = *jobRows_[currentJob_].record;
      // Both the identifier and the file number must match, so files with equal identifiers are
      // told apart. In a do-while loop, continue jumps to the condition, which moves on to the
      // next logical file while the same row keeps waiting.
      if (without_trailing_blanks(id) != record.fileId ||
          input->GetFileNumber() != record.fileNumber)
        continue;
      ++taken;
      const RowOutcome outcome = ExtractDlisRow(jobRows_[currentJob_], input, source);
      // A worker left after an abort owns the input now.
      if (outcome == RowOutcome::workerLeft) return taken;
      input->ClearChannels();
      input->ClearFrames();
      // Rows of another storage set, and rows of files the set has passed,
      // stay selected for the next pass.
      // An abort that came after the row had finished starts no other.
      goOn = outcome == RowOutcome::goOn && !AbortSeen() &&
             ++currentJob_ < jobRows_.size() && jobRows_[currentJob_].record->inputPath == source;
    } while (goOn && input->NextLogicalFile() == 1);
  } catch (const e66_Exception&) {
    // The input cannot find its next logical file.
  }
  try {
    input->Close();
  } catch (const e66_Exception&) {
  }
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
  return taken;
}

// Makes the checks that can refuse the row, plans the copy, and only then opens the output. The
// outcome tells ExtractDlis whether to go on with the next row, end the pass, or leave everything
// to the worker.
CUnpackView::RowOutcome CUnpackView::ExtractDlisRow(const JobRow& job,
                                                    const std::shared_ptr<Rp66File>& input,
                                                    const std::string& source) {
  LogicalFileRow& record = *job.record;
  MarkRowActive(job);
  const std::string output = record.outputPath;
  const bool tapeOutput = platform::is_tape_name(output);
  // For use before the output is opened: it sets the status and redraws but closes nothing.
  auto refuse = [&](RowStatus status, RowOutcome outcome) {
    record.status = status;
    Redraw();
    return outcome;
  };
  if (RefuseOutputOverInput(output, {source})) return refuse(kOutputNotOpenedRow, RowOutcome::goOn);
  // A refused tape ends the pass, while a refused disk file costs only its own row.
  if (CheckOutputDestination(job.row, record) == 0)
    return refuse(kOutputNotOpenedRow, tapeOutput ? RowOutcome::endPass : RowOutcome::goOn);
  // The destination may have been chosen anew.
  const std::string& destination = record.outputPath;
  // Space is compared only from disk to disk. A shortage ends the pass and puts the row back to
  // not done.
  if (!platform::is_tape_name(source) && !tapeOutput &&
      app_.CheckOutputDiskSpace(source, destination, &window_.Boxes()) < 1)
    return refuse(kNoStatusRow, RowOutcome::endPass);
  window_.SetStatusText(texts::kWritingDlisText);
  // The plan is made before the output is opened, so a read error here leaves no output begun.
  CopyPlan plan;
  try {
    plan = PlanDlisCopy(*input, record);
  } catch (const e66_Exception&) {
    return refuse(kReadErrorRow, RowOutcome::goOn);
  }

  const auto target = std::make_shared<DlisJobOutput>();
  // This pointer leads to the file but shares ownership of the whole target. A worker holding it
  // therefore keeps the output object alive together with the file.
  const std::shared_ptr<Rp66File> out(target, &target->file);
  // Starting from failed lets a refused opening and an exception take the same path below as a
  // copy that failed.
  CopyEnd end = CopyEnd::failed;
  try {
    // A new storage set with the input set's label, holding this file as
    // its first.
    if (!target->output.Open(destination) ||
        out->Open(target->output.WritePath().c_str(), Rp66File::Write, record.fileId.c_str(), 1,
                  input.get()) != 1) {
      record.status = kOutputNotOpenedRow;
    } else {
      target->output.MarkWriting();
      end = CopyDlisRow(job, input, out, plan, std::nullopt);
    }
  } catch (const e66_Exception&) {
    record.status = kStaticDataNotWrittenRow;
  }
  // The worker still holds the input and the output, so neither may be closed or finished here.
  if (end == CopyEnd::abandoned) return RowOutcome::workerLeft;
  if (end == CopyEnd::failed) {
    window_.SetWaitCursor(false);
    window_.SetStatusText(plan.frameByFrame ? texts::kFrameCopyErrorExtractText
                                            : texts::kCopyFailed);
  }
  try {
    out->Close();
  } catch (const e66_Exception&) {
    // A close that throws turns a completed copy into a failed one, so Finish is told that the
    // output is not complete.
    end = CopyEnd::failed;
  }
  // Finish stands first in the condition because it must run for a failed or aborted copy too. The
  // status changes only when the copy itself had completed, which keeps an earlier error.
  if (!target->output.Finish(end == CopyEnd::completed) && end == CopyEnd::completed)
    record.status = kOutputNotOpenedRow;
  WarnOutputSaid(target->output);
  record.keptLists.clear();
  Redraw();
  if (tapeOutput) window_.Boxes().warn(texts::kFileCopyDone);
  return end == CopyEnd::aborted ? RowOutcome::endPass : RowOutcome::goOn;
}

// Reads the input set forward once and gives each matching file an output set of its own. Rows are
// expected in the order of the set, and the first row from another set ends the job with a
// warning.
void CUnpackView::ExtractLis() {
  if (jobRows_.empty()) return;
  currentJob_ = 0;
  const JobRow first = jobRows_.front();
  const std::string source = first.record->inputPath;
  const auto sets = std::make_shared<LisJobSets>(app_);
  // As in the DLIS extract, the layer pointer keeps the whole job object alive for a worker that
  // outlasts this method.
  const std::shared_ptr<CLisStorageSet> layer(sets, &sets->layer);
  std::string message;
  std::string origin;
  std::string serviceName;
  if (layer->OpenInputSet(source, kLisInputLu, LisOpenFlag(*first.record), message, origin,
                          serviceName) == 0) {
    window_.Boxes().warn(message);
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kInputNotOpenedText);
    window_.Boxes().warn(texts::kInputNotOpenedBox);
    return;
  }
  sets->inputOpen = true;
  message = " ";
  window_.SetWaitCursor(true);
  for (;;) {
    const JobRow job = jobRows_[currentJob_];
    LogicalFileRow& record = *job.record;
    const std::string name = layer->OpenNextFile(kLisInputLu, message);
    // The match is by name alone. A file that is not wanted is skipped and the same row is tried
    // against the next one. An empty name or a failed skip means the row cannot be reached, so it
    // is marked not found and the loop ends.
    if (name != record.fileId) {
      if (name.empty() || layer->SkipFile(kLisInputLu, message) == 0) {
        window_.Boxes().warn(message);
        record.status = kLogicalFileNotFoundRow;
        Redraw();
        break;
      }
      continue;
    }
    window_.SetStatusText(texts::kWritingLisText);
    MarkRowActive(job);
    const std::string output = record.outputPath;
    const bool tapeOutput = platform::is_tape_name(output);
    bool goOn = true;
    if (RefuseOutputOverInput(output, {source})) {
      record.status = kOutputNotOpenedRow;
    } else if (CheckOutputDestination(job.row, record) == 0) {
      record.status = kOutputNotOpenedRow;
      goOn = !tapeOutput;
    } else if (!platform::is_tape_name(source) && !tapeOutput &&
               app_.CheckOutputDiskSpace(source, record.outputPath, &window_.Boxes()) < 1) {
      record.status = kNoStatusRow;
      Redraw();
      break;
    } else {
      std::string error;
      bool done = false;
      // The output set is opened only if the output itself could be. When that first step fails,
      // error is still empty, hence the test before the warning.
      if (!sets->output.Open(record.outputPath) ||
          layer->OpenOutputSet(sets->output.WritePath(), kLisOutputLu, record.serviceName,
                               record.producerName, record.comment, record.headerDateText,
                               error) == 0) {
        if (!error.empty()) window_.Boxes().warn(error);
        record.status = kOutputNotOpenedRow;
      } else {
        sets->outputOpen = true;
        sets->output.MarkWriting();
        const WorkerEnd end = CopyLisRow(job, layer, kKeepFileNumber, record.indexType);
        // An abandoned worker still uses both sets, so the closing steps below are passed over.
        if (end == WorkerEnd::abandoned) return;
        if (end == WorkerEnd::aborted) goOn = false;
        done = record.status == kStatusOkRow;
        if (record.status != kStatusOkRow && record.status != kAbortedRow) {
          window_.Boxes().warn(texts::kDeleteOutputFile);
          window_.SetWaitCursor(false);
          window_.SetStatusText(texts::kDeleteOutputFile);
        }
        // The output is closed with its trailers whatever the copy came to.
        if (!sets->CloseOutput(error)) {
          window_.Boxes().warn(error);
          // A copy that had already failed keeps its own status. Clearing done makes Finish treat
          // the output as incomplete.
          if (done) record.status = kTrailersNotWrittenRow;
          done = false;
        }
        if (tapeOutput) window_.Boxes().warn(texts::kLisFileCopyDone);
      }
      // Finish is called first so that it runs whether or not the row succeeded, also when the
      // output could not be opened.
      if (!sets->output.Finish(done) && done) record.status = kOutputNotOpenedRow;
      WarnOutputSaid(sets->output);
    }
    Redraw();
    // The row index moves on only if the job continues, and it is checked against the end before
    // the next row's path is read below.
    if (!goOn || AbortSeen() || ++currentJob_ == jobRows_.size()) break;
    if (jobRows_[currentJob_].record->inputPath != source) {
      window_.Boxes().warn(texts::kSetsSeparately);
      break;
    }
  }
  sets->CloseInput();
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
}

}  // namespace plexmoor
