// The views' workers: the wait for a worker in the window's local loop,
// the abort, the frame copy and the whole copy of a DLIS logical file, the
// copy of a LIS file, and the Progress cell that shows how far a copy got.

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "plexmoor/application.h"
#include "plexmoor/base_view.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using framesrv::e66_Exception;
using framesrv::Rp66File;

constexpr int kTimerMilliseconds = 1000;
// How long the window thread waits for a worker after an abort.
constexpr std::chrono::milliseconds kAbortWaitLimit{std::chrono::seconds(30)};
// The Progress cell's upper bound for a scanned row (percent), and for an
// unscanned one (thousands of records), which moves on by as much.
constexpr long kPercentBound = 100;
constexpr long kThousandsBound = 1000;
// The version from which files of the old acquisition system are read as
// they stand.
constexpr long kFirstCurrentOldProducerVersion = 22;

}  // namespace

CBaseView::WorkerEnd CBaseView::RunWorker(std::function<void()> body, WorkerKind kind) {
  // An abort asked before the worker starts is taken at once.
  words_.jobState = app_.IsAbortRequested() != 0 ? kJobAborting : kJobIdle;
  if (words_.jobState.load() == kJobAborting && kind == WorkerKind::wholeCopy) words_.copyStopFlag = 1;
  // The worker reads the interval and the output of its row; the window's
  // events run meanwhile.
  LockWorkedCells(true);
  worker_.Start([this, body = std::move(body)] {
    body();
    // A body that did not settle its end has finished.
    SettleWorkerEnd(false);
    window_.Wake();
  });
  bool abortSeen = false;
  for (;;) {
    if (!abortSeen && app_.IsAbortRequested() != 0) {
      abortSeen = true;
      abortSeen_ = true;
      // An abort that comes after the worker finished is not taken: its
      // row keeps what it came to, and the job starts no further row.
      grid_.clear_selection();
      int idle = kJobIdle;
      if (words_.jobState.compare_exchange_strong(idle, kJobAborting) || idle == kJobAborting) {
        if (kind == WorkerKind::wholeCopy) words_.copyStopFlag = 1;
        if (!worker_.WaitForEnd(kAbortWaitLimit)) {
          window_.Boxes().warn(texts::kAbortNotFinished);
          // The job's flag stays set until the worker ends, so that no
          // other job starts on the files and units it still holds.
          worker_.Abandon([this, kind] {
            app_.SetAbortRequested(0);
            if (kind == WorkerKind::scan) {
              app_.SetScanRunning(0);
            } else {
              app_.SetJobRunning(0);
            }
            window_.Wake();
          });
          workerLeft_ = true;
          return WorkerEnd::abandoned;
        }
      }
    }
    if (words_.jobState.load() != kJobIdle) break;
    window_.RunUntilWoken();
  }
  worker_.Join();
  const bool aborted = words_.jobState.load() == kJobAborting;
  words_.jobState = kJobIdle;
  LockWorkedCells(false);
  return aborted ? WorkerEnd::aborted : WorkerEnd::finished;
}

bool CBaseView::SettleWorkerEnd(bool stoppedByAbort) {
  int idle = kJobIdle;
  words_.jobState.compare_exchange_strong(idle, stoppedByAbort ? kJobAborting : kJobFinished);
  return words_.jobState.load() == kJobAborting;
}

int CBaseView::CopyFrames(FrameCopy& copy, LogicalFileRow& record) {
  std::optional<IndexInterval> interval;
  if (record.intervalEdited != 0) interval = IndexInterval{record.start, record.stop};
  const int64_t total = record.totalRecords;
  const int64_t step = std::max<int64_t>(total / 100, 1);
  const FrameCopy::End end = copy.Run(interval, [&](uint64_t read, uint64_t written) {
    if (app_.IsAbortRequested() != 0) return false;
    if (total > 0) {
      if (static_cast<int64_t>(read) % step == 0)
        words_.progressValue = static_cast<int>(static_cast<int64_t>(read) * 100 / total);
    } else if (written > 0 && written % 1000 == 0) {
      words_.progressValue = static_cast<int>(written / 1000);
    }
    return true;
  });
  switch (end) {
    case FrameCopy::End::stopped:
      return kAbortedRow;
    case FrameCopy::End::writeFailed:
      return kFrameWritingErrorRow;
    case FrameCopy::End::done:
      break;
  }
  return kStatusOkRow;
}

CBaseView::CopyPlan CBaseView::PlanDlisCopy(Rp66File& input, LogicalFileRow& record) {
  CopyPlan plan;
  const bool filterOn = app_.m_nFilterKind != kProducerFilter;
  if ((filterOn && record.frameCount >= 1) || record.intervalEdited != 0) {
    input.ReadSets();
    input.ReadChannelObjects();
    plan.frames = input.ReadFrameObjects();
    ApplyChannelFilterToRow(*plan.frames, record, true);
    // A filter that keeps no channel behind the first two of any frame type
    // says nothing of this file: it is copied whole.
    plan.subsetCopy = !plan.frames->empty() && record.keptNames.empty();
  }
  // Frames are rewritten only when they were read (a file without frame
  // types is copied whole).
  plan.frameByFrame =
      plan.frames != nullptr && ((filterOn && !plan.subsetCopy) || record.intervalEdited != 0);
  return plan;
}

CBaseView::CopyEnd CBaseView::CopyDlisRow(const JobRow& job, const std::shared_ptr<Rp66File>& input,
                                          const std::shared_ptr<Rp66File>& output,
                                          const CopyPlan& plan, std::optional<int32_t> sequence) {
  LogicalFileRow& record = *job.record;
  frameByFrameCopy_ = plan.frameByFrame;
  std::function<void()> body;
  WorkerKind kind = WorkerKind::wholeCopy;
  if (plan.frameByFrame) {
    kind = WorkerKind::frameCopy;
    Rp66File::ChannelList* channels = nullptr;
    Rp66File::FrameList* writes = nullptr;
    output->CloneStaticData(*input, channels, writes);
    ChannelSelection selection;
    for (const std::vector<framesrv::Rp66Channel*>& kept : record.keptLists)
      selection.frames.push_back({kept, kept.size()});
    const auto copy = std::make_shared<FrameCopy>(*output, *plan.frames, *writes, selection,
                                                  [this, &record](const std::string& units) {
                                                    SetIndexScale(record, units);
                                                    return record.indexScale;
                                                  });
    if (sequence) output->SetSequenceNumber(*sequence);
    output->WriteStaticData();
    body = [this, input, output, copy, row = job.record] {
      int32_t status = kFrameWritingErrorRow;
      try {
        status = CopyFrames(*copy, *row);
      } catch (const e66_Exception&) {
      }
      // A copy stopped on the abort flag takes the abort.
      row->status = SettleWorkerEnd(status == kAbortedRow) ? kAbortedRow : status;
    };
  } else {
    if (plan.subsetCopy) input->SeekToBeginning();
    output->WriteFileHeader();
    words_.copyStopFlag = 0;
    words_.recordCounter = 0;
    body = [this, input, output, row = job.record] {
      int32_t copied = 0;
      try {
        copied = input->CopyFileA(output.get(), &words_.copyStopFlag, &words_.recordCounter);
      } catch (const e66_Exception&) {
      }
      row->status = SettleWorkerEnd(false) ? kAbortedRow
                    : copied == 1            ? kStatusOkRow
                                             : kFrameWritingErrorRow;
    };
  }
  StartProgressCell(job.row, record);
  window_.StartTimer(ProgressTimerId(), kTimerMilliseconds);
  const WorkerEnd end = RunWorker(std::move(body), kind);
  if (end == WorkerEnd::abandoned) return CopyEnd::abandoned;
  window_.KillTimer(ProgressTimerId());
  words_.copyStopFlag = 0;
  Redraw();
  if (end == WorkerEnd::aborted) return CopyEnd::aborted;
  if (record.status != kStatusOkRow) return CopyEnd::failed;
  CompleteProgressCell(job.row, record);
  return CopyEnd::completed;
}

CBaseView::WorkerEnd CBaseView::CopyLisRow(const JobRow& job,
                                           const std::shared_ptr<CLisStorageSet>& layer,
                                           int32_t newNumber, const std::string& fileKind) {
  const WorkerEnd end = RunWorker(
      [this, layer, row = job.record, newNumber, fileKind] {
        std::string error;
        const int32_t copied =
            layer->CopyFileRecords(kLisInputLu, kLisOutputLu, newNumber, fileKind, error);
        // The layer stops on the abort flag before the window takes the
        // abort: a stopped copy takes it here.
        int32_t status = copied;
        if (SettleWorkerEnd(copied == kAbortedRow)) {
          status = kAbortedRow;
        } else if (combine_ && newNumber != kKeepFileNumber && copied == kStatusOkRow) {
          status = kRenumberedRow;
        }
        row->status = status;
      },
      WorkerKind::lisCopy);
  if (end != WorkerEnd::abandoned) Redraw();
  return end;
}

void CBaseView::BeginJob() {
  app_.SetJobRunning(1);
  workerLeft_ = false;
  abortSeen_ = false;
  app_.SetAbortRequested(0);
}

void CBaseView::EndJob() {
  // A folder made for outputs none of which was completed is not left
  // behind (rmdir leaves one that holds a file, the output of a worker
  // left after an abort too).
  for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder) ::rmdir(folder->c_str());
  madeFolders_.clear();
  // A worker left after an abort clears the flags when it ends.
  if (workerLeft_) return;
  app_.SetAbortRequested(0);
  words_.jobState = kJobIdle;
  app_.SetJobRunning(0);
}

bool CBaseView::CollectJobSelection(bool tellWhenNone) {
  const std::vector<platform::ui::CellRange>& selection = grid_.selection();
  if (selection.empty()) {
    if (tellWhenNone) {
      window_.Boxes().tell(std::string(texts::kNoRowsSelected) + texts::kHowToSelectRows +
                           texts::kHowToSweepRows);
    }
    return false;
  }
  if (selection.front().top == 0 && selection.front().bottom == 0) {
    grid_.clear_selection();
    return false;
  }
  CollectSelectedRows();
  return !jobRows_.empty();
}

int CBaseView::LisOpenFlag(const LogicalFileRow& record) {
  if (record.producerName != texts::kOldProducer) return 1;
  const std::size_t point = record.version.find('.');
  if (point == std::string::npos) return 1;
  const long version = std::strtol(record.version.substr(0, point).c_str(), nullptr, 10);
  return version < kFirstCurrentOldProducerVersion ? 0 : 1;
}

// ---- The Progress cell ----

void CBaseView::StartProgressCell(int row, const LogicalFileRow& record) {
  words_.progressValue = 0;
  platform::ui::CellStyle start;
  start.value = "0";
  start.progress_low = 0;
  start.progress_high = record.scanned != 0 ? kPercentBound : kThousandsBound;
  SetCellStyle(row, ViewColumn::progress, start);
}

void CBaseView::OnTimer(int id) {
  if (app_.IsJobRunning() == 0 || id != ProgressTimerId() || currentJob_ >= jobRows_.size()) return;
  const JobRow& job = jobRows_[currentJob_];
  const LogicalFileRow& record = *job.record;
  // A whole copy counts records; a frame copy sets the value itself.
  if (!frameByFrameCopy_) {
    const int64_t records = words_.recordCounter.load();
    if (record.scanned != 0) {
      // Without a total nothing can be said until the end.
      if (record.totalRecords <= 0) return;
      words_.progressValue = static_cast<int>(records * 100 / record.totalRecords);
    } else {
      words_.progressValue = static_cast<int>(records / 1000);
    }
  }
  UpdateProgressCell(job.row, record);
}

void CBaseView::UpdateProgressCell(int row, const LogicalFileRow& record) {
  const platform::ui::RedrawHold hold(grid_);
  const long value = words_.progressValue.load();
  const platform::ui::CellStyle cell = grid_.composed_style(row, ColumnOf(ViewColumn::progress));
  platform::ui::CellStyle update;
  update.caption = std::to_string(value) +
                   (record.scanned != 0 ? texts::kPercentCaption : texts::kThousandsCaption);
  const long high = cell.progress_high.value_or(kThousandsBound);
  if (value > high) {
    // An unscanned copy counts on in ranges of a thousand.
    update.progress_low = high;
    update.progress_high = high + kThousandsBound;
  }
  update.value = std::to_string(value);
  SetCellStyle(row, ViewColumn::progress, update);
}

void CBaseView::CompleteProgressCell(int row, const LogicalFileRow& record) {
  platform::ui::CellStyle done;
  if (record.scanned != 0) {
    done.value = std::to_string(kPercentBound);
    done.caption = std::to_string(kPercentBound) + texts::kPercentCaption;
  } else {
    const platform::ui::CellStyle cell = grid_.composed_style(row, ColumnOf(ViewColumn::progress));
    done.value = std::to_string(cell.progress_high.value_or(kThousandsBound));
  }
  SetCellStyle(row, ViewColumn::progress, done);
}

}  // namespace plexmoor
