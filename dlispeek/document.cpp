/*
 * Takes one input from opening to a saved or displayed listing. Opening makes temporary paths and
 * posts an HTML job (flag 1) to the lister; OnStaticScan, OnFrameScan and OnListingDone then carry
 * the state, the title and the views along. SaveListing copies the finished HTML, or posts a
 * further job (flag 0) that writes a QVF. In a batch, OnListingDone saves by itself, reports the
 * outcome and moves on to the next list line once no job is left.
 */
#include "dlispeek/document.h"

#include <strings.h>

#include <cstdio>
#include <filesystem>

#include "converters/shell/cut_short_input.h"
#include "dlispeek/application.h"
#include "dlispeek/batch_output.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/first_logical_record.h"
#include "dlispeek/lister_thread.h"
#include "platform/files/file.h"

namespace texts = dlispeek_texts;

namespace {

// The part of a path after its last "\" or "/".
std::string name_of(const std::string& path) {
  // "C:\data\run.dlis" gives "run.dlis"; a path that ends in a separator gives an empty name.
  const size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

CDluDoc::CDluDoc(CDlispeekApp& app) : app_(app) {}

CDluDoc::~CDluDoc() {
  // The lister first (it closes the input); the private folder with every
  // temporary file of the document then goes with the members.
  lister_.reset();
}

bool CDluDoc::OnOpenDocument(const std::string& path) {
  input_path_ = path;
  input_name_ = name_of(path);
  SetTitleSuffix(texts::kWaitingToScan);
  // A failure here or at the temporary file returns before a lister exists or a job is posted.
  if (!temp_folder_.create("dlispeek").ok()) return false;
  platform::File temp_file;
  if (!platform::make_temp_file(temp_folder_.path(), "dlu", temp_file).ok()) return false;
  // The temporary file reserves a name; the listing and the error list add ".html" and ".log" to
  // it.
  temp_path_ = temp_file.path();
  (void)temp_file.close();
  listing_path_ = temp_path_ + ".html";
  error_list_path_ = temp_path_ + ".log";
  html_writer_.SetFileName(listing_path_);
  lister_ = std::make_unique<DluSekLister>(input_path_.c_str());
  lister_->SetErrorListPath(error_list_path_.c_str());
  lister_->SetDocument(this);
  PostListingJob(1);
  return true;
}

// Must come before OnOpenDocument: the first job posted there already reads batch_ and the output
// type to decide whether it releases the input.
void CDluDoc::SetBatchTarget(const std::string& output_path, const std::string& output_type,
                             const std::string& place) {
  batch_output_path_ = output_path;
  batch_output_type_ = output_type;
  batch_place_ = place;
  batch_ = 1;
}

void CDluDoc::PostListingJob(int8_t job_flag) {
  // Only an idle document becomes waiting; a job posted during a scan leaves the scanning state as
  // it is.
  if (state_ == kDocumentIdle) state_ = kDocumentWaiting;
  // Counts jobs posted but not yet begun: OnStaticScan takes one off when a job starts, not when
  // it ends.
  ++queued_jobs_;
  ListingRequest request;
  request.lister = lister_.get();
  // A QVF job takes the newest writer, so SaveListing must add its writer before it posts the job.
  request.writer = job_flag == 1 || qvf_writers_.empty()
                       ? static_cast<CListingWriter*>(&html_writer_)
                       : static_cast<CListingWriter*>(qvf_writers_.back().get());
  app_.GetListingLevels(request.channels, request.parameters);
  request.job_flag = job_flag;
  // A batch document's input is read once: its last job closes it (the
  // HTML job unless a QVF job follows on the kept model).
  request.release_input = batch_ != 0 && (job_flag == 0 || strcasecmp(batch_output_type_.c_str(), "qvf") != 0);
  app_.Lister().PostJob(request);
}

void CDluDoc::OnStaticScan(int32_t job_flag) {
  --queued_jobs_;
  state_ = kDocumentScanningStatic;
  SetTitleSuffix(texts::kScanningStaticData);
  // A QVF job (flag 0) does not change the HTML listing on view, so only the HTML job refreshes
  // the views.
  if (batch_ == 0 && app_.IsEditViewMode() == 0 && job_flag == 1) RefreshViews();
}

void CDluDoc::OnFrameScan(int32_t job_flag) {
  state_ = kDocumentScanningFrames;
  SetTitleSuffix(texts::kScanningFrames);
  if (batch_ == 0 && app_.IsEditViewMode() == 0 && job_flag == 1) RefreshViews();
}

void CDluDoc::OnListingDone(int32_t job_flag) {
  listing_complete_ = 1;
  SetTitleSuffix("");
  // Set before any save below, because SaveListing drops old QVF writers only when the document is
  // idle, and posting its job turns idle into waiting.
  state_ = queued_jobs_ > 0 ? kDocumentWaiting : kDocumentIdle;
  // A QVF job has its own writer, in the order the saves were asked.
  const DluQvfFile* qvf =
      job_flag == 0 && qvf_jobs_done_ < qvf_writers_.size() ? qvf_writers_[qvf_jobs_done_++].get() : nullptr;
  if (batch_ != 0) {
    // The second pass of a QVF batch document: the HTML job's end asked for the save, and this
    // job's end shows whether it worked.
    if (job_flag == 0 && batch_qvf_pending_ != 0) CheckBatchQvf(qvf);
    if (batch_saved_ == 0) {
      // Set before the attempt and kept even if it fails, so the end of the QVF job does not save
      // again.
      batch_saved_ = 1;
      if (SaveListing(batch_output_path_, batch_output_type_) == 0) {
        // An input that gave no listing is the input's fault: it is named.
        if (save_failure_ == texts::kInputNotListed) {
          app_.ReportBatchFailure(batch_place_, input_path_, UnlistedReason());
        } else {
          app_.ReportBatchFailure(batch_place_, batch_output_path_, save_failure_);
        }
      } else if (strcasecmp(batch_output_type_.c_str(), "qvf") == 0) {
        // SaveListing has only queued the QVF job, so success is not reported until CheckBatchQvf
        // has seen the result.
        batch_qvf_pending_ = 1;
      } else {
        app_.ReportBatchSaved(input_path_, batch_output_path_);
        ReportInputFaults();
      }
    }
    // After a QVF save was queued the state is waiting, which holds the next list line back until
    // that job has ended.
    if (state_ == kDocumentIdle && app_.IsBatchRunning() != 0) {
      if (app_.ListNextBatchLine() == 0) app_.EndBatch();
    }
    return;
  }
  if (job_flag == 1) {
    std::error_code ignored;
    // Worked out before the refresh, so the views are updated with the current value. The
    // error_code form does not throw; a failed query counts as no listing.
    nothing_listed_ = !std::filesystem::exists(html_writer_.GetFileName(), ignored);
    RefreshViews();
    // Told once per document, and only when there is a listing for the warning to refer to.
    if (!nothing_listed_ && incomplete_ && !incomplete_told_) {
      incomplete_told_ = true;
      app_.Boxes().warn(input_path_ + ": " + incomplete_->Listed());
    }
  } else if (qvf != nullptr && !qvf->Written()) {
    app_.Boxes().warn(qvf->GetFileName() + ": " + QvfFailure(*qvf));
  }
}

void CDluDoc::CheckBatchQvf(const DluQvfFile* writer) {
  batch_qvf_pending_ = 0;
  if (writer == nullptr || !writer->Written()) {
    std::error_code ignored;
    // Without an HTML listing the input is at fault and is named; with one, the QVF output is.
    const bool listed = std::filesystem::exists(listing_path_, ignored);
    app_.ReportBatchFailure(batch_place_, listed ? qvf_path_ : input_path_,
                            !listed             ? UnlistedReason()
                            : writer != nullptr ? QvfFailure(*writer)
                                                : std::string(texts::kQvfNotWritten));
  } else {
    app_.ReportBatchSaved(input_path_, qvf_path_);
    ReportInputFaults();
  }
}

void CDluDoc::ReportInputFaults() {
  // The listing holds what could be read: the batch does not end as a
  // clean run.
  if (incomplete_) {
    // Comes after the pair was reported as saved, so one pair can give both reports. A cut or
    // damaged input takes precedence over read errors, and only one of the two is told.
    app_.ReportBatchFailure(batch_place_, input_path_, incomplete_->Listed());
  } else if (lister_ != nullptr && lister_->ReadErrorsMet()) {
    app_.ReportBatchFailure(batch_place_, input_path_, texts::kInputReadWithErrors);
  }
}

namespace {

// What the reader told of an input that gave no listing.
const char* nothing_listed_reason(const std::string& input, NothingListed why) {
  switch (why) {
    case NothingListed::unit_not_opened:
      return texts::kInputNotOpened;
    case NothingListed::neither_dlis_nor_lis:
      return texts::kInputNeitherDlisNorLis;
    case NothingListed::no_dlis_file_opened:
      // The reader gives one reason for two cases, so the input is looked at again: no first
      // logical record means there is no logical file, otherwise one exists but did not open.
      return FirstLogicalRecordOf(converters::FindFirstDlisRecord(input)) == FirstLogicalRecord::none
                 ? texts::kDlisWithoutLogicalFile
                 : texts::kNoDlisFileOpened;
    case NothingListed::no_lis_file_opened:
      return texts::kNoLisFileOpened;
    case NothingListed::static_data_not_read:
      return texts::kStaticDataNotRead;
    case NothingListed::no:
      break;
  }
  return texts::kInputNotListed;
}

}  // namespace

std::string CDluDoc::UnlistedReason() const {
  // What is known of a cut or damaged input goes before the reader's general reason.
  if (incomplete_) return incomplete_->Unlisted();
  return nothing_listed_reason(input_path_, lister_ != nullptr ? lister_->WhyNothingListed() : NothingListed::no);
}

std::string CDluDoc::QvfFailure(const DluQvfFile& writer) {
  const std::string& reason = writer.FailureText();
  return reason.empty() ? std::string(texts::kQvfNotWritten) : std::string(texts::kQvfNotWritten) + ": " + reason;
}

// Returns 1 on success, 0 with save_failure_ set. For a QVF, 1 means only that the job is queued;
// OnListingDone learns the outcome.
int CDluDoc::SaveListing(const std::string& path, const std::string& type) {
  save_failure_.clear();
  if (strcasecmp(type.c_str(), "qvf") == 0) {
    qvf_path_ = path;
    auto writer = std::make_unique<DluQvfFile>();
    writer->SetFileName(path);
    // Writers of finished jobs go; the one a queued job holds stays.
    if (state_ == kDocumentIdle) {
      // When idle, no queued job still points to a writer. The index must go back to 0 with the
      // list, or the next finished job would not find its writer.
      qvf_writers_.clear();
      qvf_jobs_done_ = 0;
    }
    qvf_writers_.push_back(std::move(writer));
    PostListingJob(0);
    return 1;
  }
  // Compares three letters in any case, so "htm", "html" and "HTML" all match.
  if (strncasecmp(type.c_str(), "htm", 3) == 0) {
    // Tested before the file's existence, since a listing that was cut while being written may
    // still exist and must not be copied as complete.
    if (html_writer_.Failed()) {
      save_failure_ = texts::kListingCut + html_writer_.FailureText();
      return 0;
    }
    std::error_code ignored;
    if (!std::filesystem::exists(listing_path_, ignored)) {
      save_failure_ = texts::kInputNotListed;
      return 0;
    }
    if (std::optional<std::string> failure = CopyListing(listing_path_, path)) {
      save_failure_ = texts::kOutputNotWritten + *failure;
      return 0;
    }
    return 1;
  }
  save_failure_ = texts::kOutputTypeUnknown;
  return 0;
}

void CDluDoc::SetTitleSuffix(const char* suffix) {
  // "run.dlis" becomes "run.dlis -- Scanning Frames"; an empty suffix leaves the bare name.
  title_ = input_name_ + suffix;
  if (app_.Views() != nullptr) app_.Views()->TitleChanged(*this);
}

void CDluDoc::RefreshViews() {
  // Takes the path from the writer again, so the views and a later SaveListing use the file it
  // names now.
  listing_path_ = html_writer_.GetFileName();
  if (app_.Views() != nullptr) app_.Views()->UpdateViews(*this);
}
