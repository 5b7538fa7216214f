// The views' listing of inputs: every logical file of a DLIS or LIS input
// becomes a row; DLIS files are scanned on the worker (with the Scan
// option, or later by the Scan command) for their index range, frame count
// and size.

#include <algorithm>
#include <cmath>
#include <memory>

#include "framesrv/objects/r66_texts.h"
#include "platform/com/date_conversion.h"
#include "platform/files/file.h"
#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"
#include "plexmoor/base_view.h"
#include "plexmoor/channel_filter.h"
#include "plexmoor/index_interval.h"
#include "plexmoor/job_files.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/number_texts.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using framesrv::e66_Exception;
using framesrv::Rp66File;
using framesrv::Rp66Frame;

// The scan steps its bar once per so many frames.
constexpr int64_t kFramesPerStep = 1000;

// For text of blanks only, or none, the search gives npos, and npos + 1 wraps to 0, so everything
// is erased. "AB  " finds 1 and is cut from 2.
std::string without_trailing_blanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A path's folder with its last "/", and the rest.
void split_path(const std::string& path, std::string& folder, std::string& name) {
  // The folder keeps its slash, so folder and name joined give the path again; OnScanDlisFile
  // rebuilds it from the two cells that way. "/logs/a.dlis" gives "/logs/" and "a.dlis".
  const std::size_t slash = path.rfind('/');
  folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether a frame type's spacing (two decimals, as text) in its units is
// one the scan prefers for the index range: the depth and time spacings of
// the logging tools' main frames.
bool is_primary_spacing(const std::string& indexType, const std::string& spacing,
                        const std::string& units) {
  if (indexType == texts::kBoreholeDepth || indexType == texts::kVerticalDepth) {
    // Only a depth spacing loses its sign, so a log running up matches as well: "-60.00" in tenths
    // of an inch is six inches, the same step as "0.50" ft. The spacing text must not be empty.
    const std::string magnitude = spacing.front() == '-' ? spacing.substr(1) : spacing;
    return (magnitude == "60.00" && units == texts::kTenthInchUnits) ||
           (magnitude == "0.50" && units == texts::kFeetUnits) ||
           (magnitude == "1.00" && (units == texts::kFeetUnits || units == texts::kMeterUnits));
  }
  if (indexType == texts::kTimeIndex) {
    return (spacing == "1.00" && units == texts::kSecondUnits) ||
           (spacing == "1000.00" && units == texts::kMillisecondUnits) ||
           (spacing == "600.00" && units == texts::kHalfMillisecondUnits);
  }
  return false;
}

// The first value of an ORIGIN attribute as text, "" when it has none.
std::string origin_text(Rp66File& file, const std::string& origin, const char* label) {
  framesrv::Rp66Repcode code = framesrv::Rp66String;
  std::string units;
  std::vector<platform::Variant> values;
  std::string text;
  if (file.GetAttribute(texts::kOriginSet, origin.c_str(), label, code, units, values) == 1 &&
      !values.empty()) {
    framesrv::Rp66OleVarToCString(text, values.front());
  }
  return text;
}

// Moves the set to the record's logical file (its id and number): false
// when the set does not hold it.
bool FindLogicalFile(Rp66File& file, const LogicalFileRow& record) {
  // The search runs forward only, from where the file stands, so it needs a freshly opened set.
  // The id is trimmed before comparing because rows store it trimmed, and an input that fails on
  // the way counts as not holding the file.
  try {
    for (;;) {
      std::string id;
      file.GetFileId(id);
      if (without_trailing_blanks(id) == record.fileId && file.GetFileNumber() == record.fileNumber)
        return true;
      if (file.NextLogicalFile() != 1) return false;
    }
  } catch (const e66_Exception&) {
    return false;
  }
}

// The ScanBar shown for the scope of a scan.
class ScanBarShown {
 public:
  // Tied to the object's life so that an abort, a normal end and an exception from the reader all
  // take the bar away.
  explicit ScanBarShown(ViewWindow& window) : window_(window) {
    window_.ScanBar(ScanBarEvent::shown);
  }
  ~ScanBarShown() { window_.ScanBar(ScanBarEvent::removed); }
  ScanBarShown(const ScanBarShown&) = delete;
  ScanBarShown& operator=(const ScanBarShown&) = delete;

 private:
  ViewWindow& window_;
};

}  // namespace

// The input type comes from the program's option, not from the file's content. The abort mark of
// an earlier listing is cleared first, so that after this call it speaks of this input alone.
int CBaseView::AddInputFile(const std::string& path, const std::string& outputPath) {
  listingAborted_ = false;
  return app_.m_bDlisInput ? ListDlisInput(path, outputPath) : ListLisInput(path, outputPath);
}

// Walks the logical files of the input in one pass: each is read, scanned if the option asks for
// it, and added as a row before the next is sought. Returns 0 only when the input cannot be
// opened; a file that fails later still gets its row, and the result is 1.
int CBaseView::ListDlisInput(const std::string& path, const std::string& outputPath) {
  // Shared because a scan's worker may be left behind after an abort: RunScan gives it its own
  // hold on the file, which then outlives this method.
  const auto file = std::make_shared<Rp66File>();
  if (const DlisOpening opening = OpenDlisInput(*file, path); opening != DlisOpening::opened) {
    window_.SetWaitCursor(false);
    window_.SetStatusText(combine_ ? texts::kInputNotOpenedText : texts::kInputNotOpenedBox);
    window_.Boxes().warn(std::string(texts::kInputNotOpenedMessage) +
                         InputNotOpenedLine(path, opening) + "\n" + texts::kCheckInputType);
    return 0;
  }
  window_.SetStatusText(texts::kOpeningDlisText);
  window_.SetWaitCursor(true);
  // The closing null ends the list.
  static const char* const kListedSets[] = {texts::kOriginSet, texts::kToolSet, texts::kFrameSet,
                                            texts::kChannelSet, nullptr};
  int files = 0;
  bool goOn = true;
  do {
    std::string id;
    file->GetFileId(id);
    // Blanks, or the logical file that only marks an RP66 V2 set's end.
    if (id.compare(0, 4, "    ") == 0 || without_trailing_blanks(id) == framesrv::kEndOfStorageSet)
      break;
    auto record = std::make_shared<LogicalFileRow>();
    record->fileId = without_trailing_blanks(id);
    record->fileNumber = file->GetFileNumber();
    // Counted so that the combine can tell a second logical file from the first.
    ++files;
    // The frame buffers of a scan, as long as its frames live.
    auto buffers = std::make_shared<std::vector<FrameBuffer>>();
    try {
      file->FilterForSets(kListedSets);
      file->ReadSets();
      std::vector<std::string> origins;
      file->GetObjectNames(texts::kOriginSet, origins);
      // Only the first ORIGIN object describes the row; without one the fields stay as a new row
      // has them.
      if (!origins.empty()) {
        const std::string& origin = origins.front();
        record->wellName = origin_text(*file, origin, texts::kWellNameAttribute);
        record->producerName = origin_text(*file, origin, texts::kProducerNameAttribute);
        record->version = origin_text(*file, origin, texts::kVersionAttribute);
        record->product = origin_text(*file, origin, texts::kProductAttribute);
        record->company = origin_text(*file, origin, texts::kCompanyAttribute);
        record->fieldName = origin_text(*file, origin, texts::kFieldNameAttribute);
        framesrv::Rp66Repcode code = framesrv::Rp66String;
        std::string units;
        std::vector<platform::Variant> values;
        if (file->GetAttribute(texts::kOriginSet, origin.c_str(), texts::kCreationTimeAttribute,
                               code, units, values) == 1 &&
            !values.empty()) {
          record->creationDate = platform::to_date(values.front());
        }
      }
      std::vector<std::string> tools;
      file->GetObjectNames(texts::kToolSet, tools);
      for (const std::string& tool : tools) record->toolString += tool + " ";
      file->ReadSets();
      file->ReadChannelObjects();
      Rp66File::FrameList& frames = *file->ReadFrameObjects();
      record->frameCount = static_cast<int32_t>(frames.size());
      // The file is still listed, with a status that says why it has no data, and the test of the
      // count below keeps it from being scanned.
      if (record->frameCount == 0) {
        window_.Boxes().tell(record->fileId + texts::kContainsNoFrameData);
        record->status = kNoFrameSetsRow;
      }
      // With false for `apply`, the row gets only names, units and counts. It takes no pointers to
      // channels, which matters because the channels are cleared once the row is added.
      if (app_.m_nFilterKind != kProducerFilter) ApplyChannelFilterToRow(frames, *record, false);
      if (app_.m_bScan && record->frameCount > 0) {
        window_.SetStatusText(texts::kScanningDlisText);
        window_.SetWaitCursor(true);
        app_.SetScanRunning(1);
        // Cleared before the worker starts; done later, it could wipe out an abort the user had
        // just asked for.
        app_.SetAbortRequested(0);
        const WorkerEnd end = RunScan(file, frames, record, buffers);
        // A worker left after an abort owns the file now.
        if (end == WorkerEnd::abandoned) {
          // Leaves without adding the row and without clearing or closing the file, since the
          // worker may still be reading from it.
          listingAborted_ = true;
          return 1;
        }
        // This mark makes AddFileRow open the start and stop cells for editing.
        if (end == WorkerEnd::finished) record->scanned = 1;
        app_.SetScanRunning(0);
        window_.SetWaitCursor(false);
      }
    } catch (const e66_Exception&) {
      // A logical file the input cannot give is listed as unreadable and
      // ends the listing.
      record->status = kReadErrorRow;
      goOn = false;
    }
    // The first file's row keeps its own status; the mark goes on the second and later ones, and
    // replaces whatever status they had.
    if (combine_ && files > 1) record->status = kMultipleFilesRow;
    AddFileRow(path, outputPath, record);
    // The sets of this logical file must go before the next one is read, or its frames and
    // channels would be mixed with those that follow.
    file->ClearChannels();
    file->ClearFrames();
    if (!goOn) break;
    try {
      // Any result but 1 means there is no further logical file, and a failure to move on ends the
      // listing with the rows already made.
      goOn = file->NextLogicalFile() == 1;
    } catch (const e66_Exception&) {
      goOn = false;
    }
  } while (goOn && app_.IsAbortRequested() == 0);
  try {
    // The rows are complete by now, so a failing close changes nothing for the user and is passed
    // over.
    file->Close();
  } catch (const e66_Exception&) {
  }
  // An abort ends with the listing it stopped.
  listingAborted_ = app_.IsAbortRequested() != 0;
  app_.SetAbortRequested(0);
  window_.SetWaitCursor(false);
  window_.SetStatusText(texts::kReadyText);
  return 1;
}

// Reads one summary per logical file and turns it into a row; no frames are scanned here. An index
// range, where there is one, comes from the summary itself.
int CBaseView::ListLisInput(const std::string& path, const std::string& outputPath) {
  CLisStorageSet layer(app_, app_.Wellio());
  std::string comment;
  std::string origin;
  std::string serviceName;
  // On failure `comment` carries the reason, shown in the box below; on success it is the set's
  // comment and goes into each row.
  if (layer.OpenInputSet(path, kLisInputLu, kOpenSetAsIs, comment, origin, serviceName) == 0) {
    window_.Boxes().warn(comment);
    window_.SetWaitCursor(false);
    window_.SetStatusText(texts::kInputNotOpenedText);
    window_.Boxes().warn(texts::kInputNotOpenedBox);
    return 0;
  }
  int moreFiles = 1;
  // Empty until the first file is listed, so that file is never taken for a repeat, whatever its
  // number.
  std::optional<int32_t> previousNumber;
  std::string previousMessage;
  // ReadFileSummary sets `moreFiles` with each file, and a repeated file number sets it to 0
  // further down.
  while (moreFiles != 0) {
    LisFileSummary summary;
    std::string message;
    if (layer.ReadFileSummary(summary, kLisInputLu, message, moreFiles) == 0) {
      // The end of the files of a set whose last file held no frames is
      // no problem worth a box.
      const bool quiet =
          summary.statusIndex == kInputNotOpenedRow && previousMessage == texts::kNoFrameRecords;
      if (!quiet && summary.statusIndex != kFileNotFoundRow) window_.Boxes().warn(message);
      break;
    }
    previousMessage = message;
    auto record = std::make_shared<LogicalFileRow>();
    record->status = summary.statusIndex;
    if (summary.frameDataIndicator != 0) {
      // -1 stands for frames that are present but not counted. OnScanDlisFile takes anything below
      // 1 as nothing to scan.
      record->frameCount = -1;
    } else {
      record->frameCount = 0;
      record->status = kNoFrameSetsRow;
    }
    record->maxRecordLength = summary.maxRecordLength;
    if (summary.creationDate) {
      record->creationDate =
          platform::ole_date(summary.creationDate->year, summary.creationDate->month,
                             summary.creationDate->day, 0, 0, 0);
    }
    record->fileNumber = summary.fileSequenceNumber;
    record->fileId = summary.fileName;
    record->product =
        origin == texts::kOldProducer ? texts::kOldProducerProduct : texts::kNoProduct;
    record->producerName = origin;
    record->comment = comment;
    record->version = summary.version;
    record->headerDateText = summary.dateText;
    record->wellName = summary.wellName;
    record->fieldName = summary.fieldName;
    record->company = summary.companyName;
    record->toolString = summary.toolString;
    record->indexType = summary.fileType;
    record->inputPath = path;
    record->serviceName = serviceName;
    // Without a service name, sets of this producer take it from the first six characters of the
    // file name, less trailing blanks: "ABC   .001" gives "ABC".
    if ((serviceName.empty() || serviceName == texts::kServiceNameField) &&
        origin == texts::kOldProducer) {
      record->serviceName = without_trailing_blanks(summary.fileName.substr(0, 6));
    }
    if (!summary.indexUnits.empty()) {
      record->indexUnits = summary.indexUnits;
      // Must come before the divisions below, which use the scale it sets. With "0.1 in" shown in
      // meters, a first index of 39370.078 becomes about 100.
      SetIndexScale(*record, summary.indexUnits);
      if (summary.firstIndex != kUnknownIndex)
        record->start = summary.firstIndex / record->indexScale;
      if (summary.lastIndex != kUnknownIndex) record->stop = summary.lastIndex / record->indexScale;
      // Equal ends count as decreasing, since only a larger stop is increasing.
      record->direction =
          record->stop > record->start ? texts::kLisIncreasing : texts::kLisDecreasing;
    }
    // File numbers rise through a set; a repeated one ends the listing.
    const bool repeated = previousNumber && record->fileNumber <= *previousNumber;
    // Not only an equal number counts but a lower one too: after file 3, both 3 and 2 end the
    // listing.
    if (repeated) {
      window_.Boxes().warn(std::string(texts::kDuplicateFileName) + texts::kFileSearchIncomplete);
      record->status = kRdfileErrorRow;
      moreFiles = 0;
    } else {
      previousNumber = record->fileNumber;
    }
    // The combine shows the repeated file as a row with its error status, while the extract leaves
    // it out and has only the box to tell of it.
    if (!repeated || combine_) AddFileRow(path, outputPath, record);
  }
  layer.CloseInputSet(kLisInputLu);
  return 1;
}

// Appends one row and fills its cells from the record, which the grid row keeps for later
// commands. The size cell depends on the mode: the combine shows the size of the disk file, a
// scanned DLIS file its estimate, and others the no-scan text or a blank.
int CBaseView::AddFileRow(const std::string& path, const std::string& outputPath,
                          RowRecord record) {
  // After an abort the estimate may not have been worked out, so the row falls through to the
  // no-scan text.
  const bool scanSize = app_.m_bScan && app_.m_bDlisInput && app_.IsAbortRequested() == 0;
  std::string size;
  // The whole input is what the combine copies, so its size on disk is shown, scan or no scan. A
  // file that cannot be opened or measured leaves the cell blank.
  if (combine_ && app_.m_bInputOnDisk) {
    platform::File input;
    int64_t bytes = 0;
    if (input.open(path, platform::OpenMode::read).ok() && input.size(bytes).ok())
      size = FormatKilobytes(bytes);
  } else if (scanSize) {
    size = FormatKilobytes(record->estimatedSize);
  } else if (app_.m_bScan || !combine_) {
    size = texts::kNoScan;
  }
  std::string inputFolder;
  std::string inputName;
  if (app_.m_bInputOnDisk) {
    split_path(path, inputFolder, inputName);
  } else {
    // For a tape the folder cell holds the device's whole name, which is how OnScanDlisFile
    // recognises it, and the name cell holds the logical file's id.
    inputFolder = path;
    inputName = record->fileId;
  }
  std::string outputFolder = app_.m_strOutputTape;
  std::string outputName = record->fileId;
  if (app_.m_bOutputOnDisk)
    DefaultDiskOutput(path, outputPath, *record, inputFolder, outputFolder, outputName);

  // Grid rows count from 1, so the new row goes just after the last one.
  const int row = grid_.row_count() + 1;
  grid_.insert_rows(row, 1);
  SetRowRecord(row, record);
  const std::string when = DateTimeCellValue(record->creationDate);
  SetCellValue(row, ViewColumn::inputFolder, inputFolder);
  SetCellValue(row, ViewColumn::inputName, inputName);
  SetCellValue(row, ViewColumn::date, when);
  SetCellValue(row, ViewColumn::time, when);
  SetCellValue(row, ViewColumn::start, FormatDecimal(record->start, 1));
  SetCellValue(row, ViewColumn::stop, FormatDecimal(record->stop, 1));
  SetCellValue(row, ViewColumn::unit, record->unit);
  SetCellValue(row, ViewColumn::estSize, size);
  SetCellValue(row, ViewColumn::outputFolder, outputFolder);
  SetCellValue(row, ViewColumn::outputName, outputName);
  // Without a scan the range is not confirmed by any frame read, so its cells stay closed to
  // editing.
  if (record->scanned != 0) MakeIntervalEditable(row);
  grid_.set_current(row, kDataColumnCount);
  Redraw();
  return 1;
}

// Gives the start and stop cells a white, writable style; both listing and Scan command call it
// once a row is marked as scanned.
void CBaseView::MakeIntervalEditable(int row) {
  platform::ui::CellStyle editable;
  editable.read_only = false;
  editable.interior = platform::ui::Rgb{255, 255, 255};
  SetCellStyle(row, ViewColumn::start, editable);
  SetCellStyle(row, ViewColumn::stop, editable);
}

// Scans the selected rows one after another, opening each input anew from the text of its cells.
// An input that cannot be opened, or no longer holds the row's logical file, is passed over; a
// refused tape rewind or a row without frames ends the whole command.
void CBaseView::OnScanDlisFile() {
  // One abort flag for the whole command: an abort during any row's scan
  // ends it.
  app_.SetAbortRequested(0);
  for (const JobRow& job : SelectedRecords()) {
    const RowRecord& record = job.record;
    std::string path = CellText(job.row, ViewColumn::inputFolder);
    if (platform::is_tape_name(path)) {
      if (window_.Boxes().ask(texts::kRewindInputTape) != platform::ui::BoxAnswer::yes) return;
    } else {
      // The folder cell ends in a slash, so adding the name gives the full path.
      path += CellText(job.row, ViewColumn::inputName);
    }
    const auto file = std::make_shared<Rp66File>();
    if (const DlisOpening opening = OpenDlisInput(*file, path); opening != DlisOpening::opened) {
      // An input gone since it was listed is said so, not passed over
      // without a word.
      WarnInputNotOpened(texts::kInputNotOpenedBox, path, opening);
      continue;
    }
    // A row of a storage set is its own logical file, not the set's first.
    if (!FindLogicalFile(*file, *record)) {
      record->status = kLogicalFileNotFoundRow;
      Redraw();
      continue;
    }
    if (record->frameCount < 1) {
      window_.Boxes().tell(texts::kNoFramesToScan);
      window_.SetStatusText(texts::kReadyText);
      return;
    }
    window_.SetStatusText(texts::kScanningDlisText);
    window_.SetWaitCursor(true);
    app_.SetScanRunning(1);
    auto buffers = std::make_shared<std::vector<FrameBuffer>>();
    // These starting values cover a failure before the worker runs: `end` then neither leaves the
    // command nor stops the loop, and `read` alone keeps the result cells as they were.
    WorkerEnd end = WorkerEnd::finished;
    bool read = true;
    try {
      file->ReadSets();
      file->ReadChannelObjects();
      Rp66File::FrameList& frames = *file->ReadFrameObjects();
      // Counted again from the file as it is now, which may have changed since it was listed.
      record->frameCount = static_cast<int32_t>(frames.size());
      if (app_.m_nFilterKind != kProducerFilter) ApplyChannelFilterToRow(frames, *record, false);
      end = RunScan(file, frames, record, buffers);
    } catch (const e66_Exception&) {
      record->status = kReadErrorRow;
      read = false;
    }
    // Leaves before the running flag, the record or the cells are touched, because the abandoned
    // worker still holds this file and record. The abort request also stays set, as the clearing
    // at the end is skipped.
    if (end == WorkerEnd::abandoned) return;
    app_.SetScanRunning(0);
    window_.SetWaitCursor(false);
    if (read) {
      record->scanned = 1;
      SetCellValue(job.row, ViewColumn::start, FormatDecimal(record->start, 2));
      SetCellValue(job.row, ViewColumn::stop, FormatDecimal(record->stop, 2));
      MakeIntervalEditable(job.row);
      SetCellValue(job.row, ViewColumn::unit, record->unit);
      SetCellValue(job.row, ViewColumn::estSize, FormatKilobytes(record->estimatedSize));
    }
    window_.SetStatusText(texts::kReadyText);
    Redraw();
    // An abort ends the command, not only the scan of its row (also one
    // that came after the scan had finished).
    if (end == WorkerEnd::aborted || app_.IsAbortRequested() != 0) break;
  }
  // Cleared so that the request does not reach the next listing, which also looks at this flag.
  app_.SetAbortRequested(0);
}

// Runs ScanDlisFrames on the worker and puts its outcome into the record's status. The caller must
// look at the returned end: after `abandoned` the worker may still be using the file, record and
// buffers.
CBaseView::WorkerEnd CBaseView::RunScan(
    const std::shared_ptr<Rp66File>& file, Rp66File::FrameList& frames, const RowRecord& record,
    const std::shared_ptr<std::vector<FrameBuffer>>& buffers) {
  // Emptied first, or the message of an earlier scan would be shown again.
  scanMessage_.clear();
  const WorkerEnd end = RunWorker(
      [this, file, frames = &frames, record, buffers] {
        // Stands if the reader throws: the status is then that the frames could not be read.
        int32_t status = kFramesNotReadRow;
        try {
          status = ScanDlisFrames(*frames, *record, *buffers);
        } catch (const e66_Exception&) {
        }
        // An aborted scan leaves the Combine row without a state, and the
        // row it stopped on.
        const bool stopped = status == kAbortedRow;
        // SettleWorkerEnd comes first in the test so that it is called at every end, not only for
        // the combine or an aborted scan.
        if (SettleWorkerEnd(stopped) && (combine_ || stopped)) status = kNoStatusRow;
        record->status = status;
      },
      WorkerKind::scan);
  // The worker only leaves its text behind, and the box is shown from here once it has ended. An
  // abandoned worker's text is not looked at, as it could still be writing it.
  if (end != WorkerEnd::abandoned && !scanMessage_.empty()) window_.Boxes().warn(scanMessage_);
  return end;
}

// Works in two stages: the loop over frame types binds each to a buffer and picks the main one,
// then every frame is read to count, add up sizes and follow the main type's index. Only a read to
// the end fills in the totals.
int CBaseView::ScanDlisFrames(Rp66File::FrameList& frames, LogicalFileRow& record,
                              std::vector<FrameBuffer>& buffers) {
  app_.SetScanRunning(1);
  record.intervalEdited = 0;
  if (frames.empty()) {
    record.estimatedSize = 0;
    return kNoFrameSetsRow;
  }
  std::string indexType = texts::kUnknownAttribute;
  std::size_t largest = 0;
  float largestMagnitude = -1.0f;
  std::optional<std::size_t> primary;
  buffers.clear();
  buffers.resize(frames.size());
  record.channelCounts.clear();
  for (std::size_t i = 0; i < frames.size(); ++i) {
    Rp66Frame& frame = *frames[i];
    float spacing = 0.0f;
    std::string units;
    frame.GetSpacing(spacing, units);
    if (i == 0) {
      if (frame.GetIndexType(indexType) != 1) indexType = texts::kUnknownAttribute;
      std::string direction;
      if (frame.GetDirection(direction) != 1) direction = texts::kUnknownAttribute;
      // An empty direction is settled by the sign of the spacing: -0.5 means decreasing, so start
      // takes the maximum index and stop the minimum.
      if (direction.empty()) direction = spacing >= 0 ? texts::kIncreasing : texts::kDecreasing;
      const bool decreasing = direction == texts::kDecreasing;
      record.direction = decreasing ? texts::kDecreasing : texts::kIncreasing;
      float minimum = 0.0f;
      float maximum = 0.0f;
      frame.GetIndexMin(minimum);
      frame.GetIndexMax(maximum);
      // These stated limits are provisional; index values read from the main frame type replace
      // them further down.
      record.start = decreasing ? maximum : minimum;
      record.stop = decreasing ? minimum : maximum;
      record.intervalFound = 1;
      record.indexType = indexType;
    }
    record.indexUnits = units;
    // Only the first frame type's zero spacing ends the scan, with the text left for RunScan to
    // show. A later type with zero spacing is scanned with the rest.
    if (spacing == 0.0f && i == 0) {
      std::string name;
      std::string description;
      frame.GetName(name);
      frame.GetDescription(description);
      scanMessage_ = texts::kZeroSpacing + name + " " + description + texts::kScanAborted;
      return kNoStatusRow;
    }
    const std::string spacingText =
        spacing == 0.0f ? texts::kZeroSpacingText : FormatDecimal(spacing, 2);
    // The start value of -1 lets even a zero spacing be chosen, and the strict comparison keeps
    // the earliest of equals: 0.5, -2, 2 picks the second type.
    if (std::fabs(spacing) > largestMagnitude) {
      largestMagnitude = std::fabs(spacing);
      largest = i;
    }
    const Rp66Frame::ChannelList& channels = *frame.GetChannels();
    record.channelCounts.push_back(static_cast<uint32_t>(channels.size()));
    // If several types have a preferred spacing, the last of them wins, as each one replaces the
    // one before.
    if (is_primary_spacing(indexType, spacingText, units)) primary = i;
    // Only the index channel is read.
    Rp66Frame::ChannelList index(channels.begin(), channels.begin() + (channels.empty() ? 0 : 1));
    int32_t size = 0;
    frame.SetupReadChannels(size, &index, 1);
    buffers[i] = FrameBuffer(static_cast<std::size_t>(std::max(size, 0)));
    // Every type needs its buffer, not just the main one, because the read loop takes whatever
    // type comes next.
    frame.SetUserBuffer(buffers[i].data());
  }
  // Two zeros are taken as limits not stated, and the row shows them as unknown unless the frames
  // give an index.
  if (record.start == 0.0f && record.stop == 0.0f) {
    record.intervalFound = 0;
    record.start = kUnknownIndex;
    record.stop = kUnknownIndex;
  }
  // A preferred spacing wins over size; without one, the type with the largest step serves.
  const std::size_t main = primary.value_or(largest);
  Rp66Frame* mainFrame = frames[main];
  std::size_t indexOffset = 0;
  framesrv::Rp66Repcode indexCode = framesrv::kRp66NoType;
  std::string indexUnits;
  if (!mainFrame->GetChannels()->empty()) {
    const framesrv::Rp66Channel& channel = *mainFrame->GetChannels()->front();
    indexOffset = static_cast<std::size_t>(channel.GetOffsetInBuffer());
    indexCode = channel.GetRepcode();
    channel.GetUnits(indexUnits);
  }
  // Sets the divisor the read loop uses, from the units of the main type's index channel, so it
  // has to come before that loop.
  SetIndexScale(record, indexUnits);

  const ScanBarShown bar(window_);
  int64_t count = 0;
  int64_t bytes = 0;
  bool first = true;
  int32_t number = 0;
  while (Rp66Frame* frame = frames.front()->ReadWhateverNextFrame(number)) {
    // Tested once per frame, so an abort takes effect at the next frame read. The start and stop
    // found so far stay in the record, but the totals are not written.
    if (app_.IsAbortRequested() != 0) return kAbortedRow;
    ++count;
    // Frames of all types add to the size, though only the main type gives the range.
    bytes += frame->GetLogicalRecordSize();
    // The index range is the main frame type's own; frames of other types
    // (even of the same spacing) have other indexes.
    if (frame == mainFrame) {
      const std::optional<float> index =
          IndexValue(buffers[main].bytes(), indexOffset, indexCode, record.indexScale);
      if (index) {
        // Start is set once and stop by each value, so indexes 100, 99.5, 99 leave 100 and 99. A
        // log running up thus keeps its larger value as start.
        if (first) record.start = *index;
        first = false;
        record.stop = *index;
      }
    }
    // 2500 frames move the bar twice, at 1000 and at 2000.
    if (count % kFramesPerStep == 0) window_.ScanBar(ScanBarEvent::stepped);
  }
  record.totalRecords = count;
  record.estimatedSize = bytes;
  return kScannedRow;
}

// Rebuilds the row's record of kept channels from the current filter. The lists are emptied first,
// so that applying the filter again does not add to the earlier result.
void CBaseView::ApplyChannelFilterToRow(Rp66File::FrameList& frames, LogicalFileRow& record,
                                        bool apply) {
  record.keptNames.clear();
  record.keptUnits.clear();
  record.keptLists.clear();
  if (apply) record.channelListsMade = 1;
  int invalidAnswers = 0;
  const ChannelSelection selection =
      SelectChannels(app_.m_nFilterKind, app_.m_filterNames, frames, apply, invalidAnswers);
  // One box covers the whole file, however many invalid answers were counted.
  if (invalidAnswers > 0) window_.Boxes().warn(texts::kInvalidFilterKindBox);
  // A scanned row keeps the counts the scan took from its frame types.
  if (record.scanned == 0) {
    record.channelCounts.clear();
    for (const ChannelSelection::FrameChannels& frame : selection.frames)
      record.channelCounts.push_back(static_cast<uint32_t>(frame.total));
  }
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Rp66Frame::ChannelList& channels = *frames[i]->GetChannels();
    for (framesrv::Rp66Channel* kept : selection.frames[i].kept) {
      const auto position = std::find(channels.begin(), channels.end(), kept) - channels.begin();
      // The position is that in the frame type's own channel list, not among the kept ones. If
      // channels 0, 1 and 4 are kept, only channel 4's name and units are recorded.
      if (position < 2) continue;
      std::string name;
      std::string units;
      kept->GetName(name);
      kept->GetUnits(units);
      record.keptNames.push_back(std::move(name));
      record.keptUnits.push_back(std::move(units));
    }
    // These are pointers to the file's own channels, so they hold only while that file keeps them.
    // Unlike the names, they include the first two channels.
    if (apply) record.keptLists.push_back(selection.frames[i].kept);
  }
}

}  // namespace plexmoor
