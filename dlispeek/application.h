#pragma once
// CDlispeekApp: the program's state without a window. The per-user
// settings ("Options" and "Settings" of the user's "DLIS Glimmet.ini"),
// the listing levels and the last save and input folders, the choice of
// view (the HTML view, or the edit view when the HTML control is missing
// or too old), the open-dialog filter list, the open documents in the
// order they were opened, and the batch: the list file read line by line,
// each input opened as a document and its listing saved to its output, and
// the exit code (0 only when every pair of the list was saved).
//
// The documents' windows are the window side's (DocumentViews); batch
// runs and tests have none.

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dlispeek/command_line.h"
#include "platform/registry/profile.h"
#include "platform/ui/message_boxes.h"

class CDluDoc;
class ListerThread;

// What the window side does for the documents.
class DocumentViews {
 public:
  virtual ~DocumentViews() = default;
  // A document was opened: it gets its child window and view.
  virtual void DocumentOpened(CDluDoc& document) = 0;
  virtual void TitleChanged(CDluDoc& document) = 0;
  // The views show the document's listing again.
  virtual void UpdateViews(CDluDoc& document) = 0;
  // The document is about to be deleted.
  virtual void DocumentClosing(CDluDoc& document) = 0;
  // The recent-file list changed: the File menu shows it again.
  virtual void RecentFilesChanged() {}
};

// The HTML control's version as the view choice asks it: an HRESULT (below
// 0: no control) with the major and minor version.
using HtmlControlVersionQuery = std::function<long(int* major, int* minor)>;

// The HTML view is the program's own text browser: version 6.0.
long GetHtmlControlVersion(int* major, int* minor);

class CDlispeekApp {
 public:
  // The settings' application title and the window's.
  static constexpr const char* kSettingsTitle = "DLIS Glimmet";
  static constexpr size_t kRecentFileCapacity = 8;

  explicit CDlispeekApp(platform::ui::MessageBoxes& boxes);
  ~CDlispeekApp();
  CDlispeekApp(const CDlispeekApp&) = delete;
  CDlispeekApp& operator=(const CDlispeekApp&) = delete;

  // The start-up's settings: the levels, the last save folder ("WorkDir",
  // which stays the Save As start folder and never becomes the process's
  // current folder), the last input folder when it still exists, the NT
  // flag, the view choice and the open-dialog filter list.
  void InitSettings();
  void SetHtmlControlVersionQuery(HtmlControlVersionQuery query) { versionQuery_ = std::move(query); }

  void SetLister(ListerThread* lister) { lister_ = lister; }
  ListerThread& Lister() { return *lister_; }
  void SetViews(DocumentViews* views) { views_ = views; }
  DocumentViews* Views() { return views_; }
  platform::ui::MessageBoxes& Boxes() { return boxes_; }
  const platform::registry::Profile& Settings() const { return settings_; }

  // A new document of the input, or null when it cannot be opened (neither
  // an existing file nor a tape drive; the temporary files cannot be made),
  // which is said in a box unless a batch runs.
  CDluDoc* OpenDocumentFile(const std::string& path);
  // A document whose first listing job wrote nothing (an input of neither
  // format, or unreadable): it is closed and the reason said in a box.
  void DropUnlistedDocument(CDluDoc* document);
  // The last inputs opened, newest first, kept in the profile between runs.
  const std::vector<std::string>& RecentFiles() const { return recentFiles_.files(); }
  // Opens the entry; an entry whose file cannot be opened any more ("Failed
  // to open document." and the reason) goes off the list.
  CDluDoc* OpenRecentFile(size_t index);
  // Closes and deletes the document unless a job of it is queued or
  // running ("Cannot close while listing in progress."); false then.
  bool CloseDocument(CDluDoc* document);
  // Whether every document may close; says so when one may not.
  bool CanCloseAll();
  const std::vector<std::unique_ptr<CDluDoc>>& Documents() const { return documents_; }
  bool IsRegistered(const CDluDoc* document) const;
  // A new HTML listing job for every document, in the order opened.
  void RefreshAll();

  // 1 when the batch flag is set (the batch then runs: the window stays
  // hidden), else 0.
  int StartBatch(const CDlispeekCommandLineInfo& info);
  // Opens the next pair's input as a document with its batch target: 1;
  // 0 at the end of the list or when the input cannot be opened.
  int ListNextBatchLine();
  // Closes the list and posts WM_DLU_QUIT to the lister.
  void EndBatch();
  int IsBatchRunning() const { return batchList_ != nullptr ? 1 : 0; }
  // A pair could not be listed or saved: the program will end with 1. The
  // report names the place (the list and its line), the path and the
  // reason; it goes to the batch's error sink (standard error).
  void ReportBatchFailure(const std::string& place, const std::string& path, const std::string& reason);
  void SetBatchErrorSink(std::function<void(const std::string&)> sink) { batchErrors_ = std::move(sink); }
  // A pair was saved: one line on standard output as soon as it is.
  void ReportBatchSaved(const std::string& input, const std::string& output);
  int ExitCode() const { return batchFailed_ ? 1 : 0; }

  int IsEditViewMode() const { return editViewMode_; }
  int IsNtPlatform() const { return 1; }

  void SetListingLevels(int32_t channels, int32_t parameters);
  void GetListingLevels(int32_t& channels, int32_t& parameters) const;
  void SetLastSaveFolder(const std::string& folder) { lastSaveFolder_ = folder; }
  const std::string& GetLastSaveFolder() const { return lastSaveFolder_; }
  void SetLastInputFolder(const std::string& folder) { lastInputFolder_ = folder; }
  const std::string& GetLastInputFolder() const { return lastInputFolder_; }
  std::string& LastOpenExtension() { return lastOpenExtension_; }
  std::vector<std::string>& FilterList() { return filterList_; }

 private:
  platform::ui::MessageBoxes& boxes_;
  platform::registry::Profile settings_{kSettingsTitle};
  platform::registry::RecentFileList recentFiles_{settings_, kRecentFileCapacity};
  HtmlControlVersionQuery versionQuery_ = GetHtmlControlVersion;
  ListerThread* lister_ = nullptr;
  DocumentViews* views_ = nullptr;
  std::vector<std::unique_ptr<CDluDoc>> documents_;
  // OpenDocumentFile, with the batch target given before the first job.
  CDluDoc* OpenDocument(const std::string& path, const BatchPair* batch_target);

  int editViewMode_ = 0;
  std::unique_ptr<std::ifstream> batchList_;
  std::string batchListPath_;
  int batchOutputType_ = kBatchOutputFromExtension;
  bool batchFailed_ = false;
  int batchLineNumber_ = 0;
  std::function<void(const std::string&)> batchErrors_;
  std::string lastInputFolder_;
  std::string lastOpenExtension_;
  std::vector<std::string> filterList_;
  int32_t channelsLevel_ = 1;
  int32_t parametersLevel_ = 1;
  std::string lastSaveFolder_;
};

// "Failed to open document." and, with a reason, a line of the path and
// the reason.
std::string FailedToOpenText(const std::string& path, const std::string& reason);

// Whether a path names a tape drive or image as the tape layer knows them
// ("\\.\TapeN" in any case, /dev/nstN, /dev/stN, sim:/path), also inside
// double quotes.
bool IsTapeDevicePath(const std::string& path);

// A tape name without the double quotes around it, if it has them.
std::string_view UnquotedTapeName(std::string_view path);
