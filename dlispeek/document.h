#pragma once
// CDluDoc: one input of dlispeek (a DLIS or LIS disk file, a LIS/TIF image
// or a tape drive). Opening it reads nothing on the window thread: it names
// its temporary files, makes the HTML writer and the lister, and posts the
// first listing job to the lister thread. Then it follows the job's
// reports (title, state, view refreshes), refuses to close while a job of
// it is queued or running, saves the finished listing (an HTML copy, or a
// second job into a QVF file) and, in a batch, saves to its batch target
// and hands on to the next line of the list.
//
// Its temporary files (the "dlu" file, the listing beside it with ".html"
// and the error listing with ".log") are made in a private folder of its
// own, removed with the document.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dlispeek/incomplete_input.h"
#include "dlispeek/listing/html_file.h"
#include "dlispeek/listing/listing_job.h"
#include "dlispeek/listing/qvf_file.h"
#include "platform/files/temp_files.h"

class CDlispeekApp;

// The document's states.
inline constexpr int kDocumentIdle = 0;
inline constexpr int kDocumentWaiting = 1;
inline constexpr int kDocumentScanningStatic = 2;
inline constexpr int kDocumentScanningFrames = 3;

class CDluDoc {
 public:
  explicit CDluDoc(CDlispeekApp& app);
  // Deletes the lister (which closes the input) and the temporary files.
  ~CDluDoc();
  CDluDoc(const CDluDoc&) = delete;
  CDluDoc& operator=(const CDluDoc&) = delete;

  // Names the temporary files, makes the writer and the lister and posts
  // the first job; false (nothing posted) when the private folder or the
  // "dlu" file cannot be made.
  bool OnOpenDocument(const std::string& path);
  // Whether the document may close now: not while a job is queued or
  // running.
  bool CanClose() const { return state_ == kDocumentIdle; }

  const std::string& GetTitle() const { return title_; }
  const std::string& GetListingPath() const { return listing_path_; }
  const std::string& GetInputPath() const { return input_path_; }
  const std::string& GetErrorListPath() const { return error_list_path_; }
  // The "dlu" file the listing's and error listing's names come from.
  const std::string& GetTempPath() const { return temp_path_; }
  int IsListingComplete() const { return listing_complete_; }
  int GetState() const { return state_; }
  int QueuedJobs() const { return queued_jobs_; }

  // The batch output and its type text; `place` names the list line in
  // the batch's reports.
  void SetBatchTarget(const std::string& output_path, const std::string& output_type,
                      const std::string& place);
  // Posts another job: 1 the document's HTML listing, 0 a QVF save.
  void PostListingJob(int8_t job_flag);
  // A batch document whose output is saved (or failed) and that has no
  // job left: it may be closed, which frees its input and files.
  // A window's document whose first listing job wrote no listing: the
  // input cannot be listed.
  bool NothingListed() const { return nothing_listed_; }
  bool BatchFinished() const {
    return batch_ != 0 && batch_saved_ != 0 && batch_qvf_pending_ == 0 && state_ == kDocumentIdle;
  }

  // The job reports, on the window thread.
  void OnStaticScan(int32_t job_flag);
  void OnFrameScan(int32_t job_flag);
  void OnListingDone(int32_t job_flag);

  // 1 when the save was made ("htm..." in any case: a copy of the listing,
  // written beside `path` and renamed into place) or started ("qvf" in any
  // case: a QVF job into `path`); 0 for another type, a listing that could
  // not be written in full, or a copy that failed (the reason then in
  // SaveFailure()).
  int SaveListing(const std::string& path, const std::string& type);
  const std::string& SaveFailure() const { return save_failure_; }

  // What the record walk found wrong with the input (none: nothing), said
  // beside its first listing, or in the reason it gave none.
  void SetIncompleteInput(std::optional<IncompleteInput> incomplete) { incomplete_ = std::move(incomplete); }
  // Why the input gave no listing.
  std::string UnlistedReason() const;

 private:
  void SetTitleSuffix(const char* suffix);
  void RefreshViews();
  // A batch document whose save is over: did `writer` (none: the save's
  // job ended without one) write its output?
  void CheckBatchQvf(const DluQvfFile* writer);
  // A batch pair saved from an input found cut short or damaged, or whose
  // readers reported errors (DluSekLister::ReadErrorsMet), is named as
  // failed too; the errors are not said again of an input cut short or
  // damaged (its frames then fail to read).
  void ReportInputFaults();
  // Why the QVF writer left no listing.
  static std::string QvfFailure(const DluQvfFile& writer);

  CDlispeekApp& app_;
  std::string error_list_path_;
  std::string input_name_;
  int batch_saved_ = 0;
  int listing_complete_ = 0;
  int state_ = kDocumentIdle;
  int queued_jobs_ = 0;
  std::string qvf_path_;
  // Every QVF writer stays until the document goes: a job may still hold
  // an earlier one.
  std::vector<std::unique_ptr<DluQvfFile>> qvf_writers_;
  // The QVF jobs finished: the writers before this index are done with.
  size_t qvf_jobs_done_ = 0;
  std::string listing_path_;
  DluHtmlFile html_writer_;
  std::string input_path_;
  std::string batch_output_path_;
  std::string batch_output_type_;
  std::string batch_place_;
  std::string save_failure_;
  int batch_ = 0;
  int batch_qvf_pending_ = 0;
  bool nothing_listed_ = false;
  std::optional<IncompleteInput> incomplete_;
  // The window has said what incomplete_ holds.
  bool incomplete_told_ = false;
  std::string title_;
  std::string temp_path_;
  // The private folder with the "dlu" file, its listing and error listing:
  // an interrupted run removes it with everything in it.
  platform::PrivateTempDir temp_folder_;
  // Last: deleted first, before the writers and files it uses.
  std::unique_ptr<DluSekLister> lister_;
};
