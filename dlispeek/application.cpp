/*
 * Keeps the settings and open documents of a run and takes a batch through its list. An input
 * named by the user comes in through OpenDocumentFile and one from the list goes straight to
 * OpenDocument; both are checked, opened as a CDluDoc and kept in documents_ until CloseDocument
 * deletes them. StartBatch checks the list and opens its first usable pair, and a further
 * ListNextBatchLine call goes on where the stream stopped. A non-null batchList_ also marks the
 * batch as running, which keeps OpenDocument from showing a box. The lister has to be set before
 * EndBatch, or no quit is posted.
 */
#include "dlispeek/application.h"


#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "converters/shell/terminal_text.h"
#include "dlispeek/batch_output.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/incomplete_input.h"
#include "dlispeek/lister_thread.h"
#include "platform/files/temp_files.h"
#include "platform/tape/tape_names.h"

namespace texts = dlispeek_texts;

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// The negative result for a null pointer counts as "no control" in InitSettings, which tests for
// below 0 as with an HRESULT.
long GetHtmlControlVersion(int* major, int* minor) {
  if (major == nullptr || minor == nullptr) return -1;
  *major = 6;
  *minor = 0;
  return 0;
}

// The result points into the caller's text, so that text must outlive it. A closing quote is
// dropped only after an opening one, and a lone quote character comes back unchanged because the
// size must exceed 1.
std::string_view UnquotedTapeName(std::string_view path) {
  if (path.size() > 1 && path.front() == '"') {
    path.remove_prefix(1);
    if (path.back() == '"') path.remove_suffix(1);
  }
  return path;
}

bool IsTapeDevicePath(const std::string& path) { return platform::is_tape_name(UnquotedTapeName(path)); }

CDlispeekApp::CDlispeekApp(platform::ui::MessageBoxes& boxes)
    : boxes_(boxes), batchErrors_([](const std::string& line) { std::cerr << line << std::flush; }) {}

// Defined here because the header only forward-declares CDluDoc, and deleting the documents needs
// the complete type.
CDlispeekApp::~CDlispeekApp() = default;

void CDlispeekApp::InitSettings() {
  channelsLevel_ = settings_.get_int(texts::kOptionsSection, texts::kChannelsEntry, 1);
  parametersLevel_ = settings_.get_int(texts::kOptionsSection, texts::kParametersEntry, 1);
  lastSaveFolder_ = settings_.get_string(texts::kOptionsSection, texts::kWorkDirEntry, "");
  const std::string lastInput =
      settings_.get_string(texts::kSettingsSection, texts::kLastInputDirEntry, "");
  std::error_code ignored;
  // The folder may have gone since the last run; the error_code overload makes a failed check
  // count as missing instead of throwing.
  lastInputFolder_ = !lastInput.empty() && std::filesystem::exists(lastInput, ignored) ? lastInput : "";
  int major = 0;
  int minor = 0;
  const long found = versionQuery_ ? versionQuery_(&major, &minor) : -1;
  // Versions below 4.71 get the edit view: 4.70 gives 1, while 4.71 and the default query's 6.0
  // give 0. An empty query leaves found at -1 and also gives 1.
  editViewMode_ = found < 0 || major < 4 || (major == 4 && minor < 71) ? 1 : 0;
  filterList_ = {texts::kDlisFilter, texts::kLisFilter, texts::kTapFilter, texts::kAllFilter};
  recentFiles_.load();
}

CDluDoc* CDlispeekApp::OpenDocumentFile(const std::string& path) { return OpenDocument(path, nullptr); }

// The batch target is set before OnOpenDocument, so the document knows its output before its first
// listing job. Until the document is moved into documents_ it belongs to this function, and a
// failed opening deletes it on return.
CDluDoc* CDlispeekApp::OpenDocument(const std::string& path, const BatchPair* batch_target) {
  std::error_code ignored;
  auto document = std::make_unique<CDluDoc>(*this);
  if (batch_target != nullptr) {
    document->SetBatchTarget(batch_target->output, BatchOutputType(batchOutputType_, batch_target->output),
                             batchListPath_ + texts::kListLine + std::to_string(batchLineNumber_));
  }
  const std::optional<std::string> refusal = InputRefusal(path);
  // Said once the first listing is made (or with the failure when none is).
  if (!refusal) document->SetIncompleteInput(FindIncompleteInput(path));
  if (refusal || !document->OnOpenDocument(path)) {
    if (!IsBatchRunning()) boxes_.warn(FailedToOpenText(path, refusal.value_or("")));
    return nullptr;
  }
  documents_.push_back(std::move(document));
  CDluDoc* opened = documents_.back().get();
  if (batch_target == nullptr) {
    std::error_code ignored;
    // A relative path would mean another file when the program is next started in a different
    // folder, so the list keeps absolute ones. A tape name is no ordinary path and stays as typed.
    // If no absolute path can be made, the given one is stored.
    const std::filesystem::path absolute = IsTapeDevicePath(path) ? std::filesystem::path(path) : std::filesystem::absolute(path, ignored);
    recentFiles_.add(absolute.empty() ? path : absolute.string());
    (void)recentFiles_.save();
    if (views_ != nullptr) views_->RecentFilesChanged();
  }
  // The views hear of the document only once it is in documents_, so IsRegistered already holds
  // for it during the call.
  if (views_ != nullptr) views_->DocumentOpened(*opened);
  return opened;
}

std::string FailedToOpenText(const std::string& path, const std::string& reason) {
  std::string text = texts::kFailedToOpen;
  if (!reason.empty()) text += "\n" + path + ": " + reason;
  return text;
}

CDluDoc* CDlispeekApp::OpenRecentFile(size_t index) {
  if (index >= recentFiles_.files().size()) return nullptr;
  // A copy is needed: opening the entry changes the list through recentFiles_.add, which could
  // leave a reference into it dangling.
  const std::string path = recentFiles_.files()[index];
  CDluDoc* opened = OpenDocumentFile(path);
  if (opened == nullptr) {
    recentFiles_.remove(path);
    (void)recentFiles_.save();
    if (views_ != nullptr) views_->RecentFilesChanged();
  }
  return opened;
}

void CDlispeekApp::DropUnlistedDocument(CDluDoc* document) {
  // Both texts are fetched first, as CloseDocument deletes the document. If it refuses, its own
  // box has been shown and this one is left out.
  const std::string path = document->GetInputPath();
  const std::string reason = document->UnlistedReason();
  if (CloseDocument(document)) boxes_.warn(FailedToOpenText(path, reason));
}

bool CDlispeekApp::CloseDocument(CDluDoc* document) {
  if (!document->CanClose()) {
    boxes_.show(texts::kCannotClose, std::string(), platform::ui::BoxButtons::ok,
                platform::ui::BoxIcon::warning);
    return false;
  }
  // The views are told while the document still exists; the erase below destroys it, and the
  // caller's pointer is invalid afterwards.
  if (views_ != nullptr) views_->DocumentClosing(*document);
  std::erase_if(documents_, [document](const auto& kept) { return kept.get() == document; });
  return true;
}

// Nothing is closed here, and the search stops at the first busy document, so the user sees one
// box however many are busy.
bool CDlispeekApp::CanCloseAll() {
  for (const auto& document : documents_) {
    if (!document->CanClose()) {
      boxes_.show(texts::kCannotClose, std::string(), platform::ui::BoxButtons::ok,
                  platform::ui::BoxIcon::warning);
      return false;
    }
  }
  return true;
}

bool CDlispeekApp::IsRegistered(const CDluDoc* document) const {
  return std::any_of(documents_.begin(), documents_.end(),
                     [document](const auto& kept) { return kept.get() == document; });
}

void CDlispeekApp::RefreshAll() {
  for (const auto& document : documents_) document->PostListingJob(1);
}

// Returns 1 whenever the batch flag is set, even if the batch fails at once; success or failure is
// told by ExitCode instead.
int CDlispeekApp::StartBatch(const CDlispeekCommandLineInfo& info) {
  if (info.m_bBatch == 0) return 0;
  batchListPath_ = info.m_strListFile;
  batchOutputType_ = info.m_nOutputType;
  batchLineNumber_ = 0;
  std::error_code ignored;
  std::optional<std::string> refusal;
  auto list = std::make_unique<std::ifstream>();
  // Folders and special files are sorted out before the open, since opening a folder as a stream
  // can succeed on Linux and a FIFO could block. A missing list passes these tests and gets its
  // reason from errno below.
  if (batchListPath_.empty()) {
    refusal = texts::kNoListNamed;
  } else if (std::filesystem::is_directory(batchListPath_, ignored)) {
    refusal = texts::kListIsFolder;
  } else if (std::filesystem::exists(batchListPath_, ignored) &&
             !std::filesystem::is_regular_file(batchListPath_, ignored)) {
    refusal = texts::kListIsNoFile;
  } else {
    list->open(batchListPath_);
    if (!list->is_open()) refusal = std::string(texts::kListDoesNotOpen) + std::strerror(errno);
  }
  if (refusal) {
    // The list cannot be read: nothing is listed and the program ends
    // with 1, after the lister's answer.
    ReportBatchFailure(batchListPath_, "", *refusal);
    batchList_ = std::move(list);
    EndBatch();
    return 1;
  }
  // From here on IsBatchRunning is 1, which must hold before the first document is opened so that
  // its failures bring up no box.
  batchList_ = std::move(list);
  // Every listing is made in a temporary folder first: one that cannot be
  // made (TMPDIR naming no folder) is said as such, not as an input that
  // gives no listing.
  platform::PrivateTempDir probe;
  if (const platform::FileStatus made = probe.create("dlispeek"); !made.ok()) {
    ReportBatchFailure(platform::temp_root(), "", std::string(texts::kTempFolderNotMade) + ": " + made.text);
    EndBatch();
    return 1;
  }
  // A 0 means that no document was opened, so no listing will come along to carry the batch on and
  // it has to be ended here.
  if (ListNextBatchLine() == 0) EndBatch();
  return 1;
}

// Returns after one opened pair. The stream position and batchLineNumber_ stay in the object, so
// the next call starts with the following line.
int CDlispeekApp::ListNextBatchLine() {
  if (batchList_ == nullptr) return 0;
  std::string line;
  while (std::getline(*batchList_, line)) {
    // Skipped lines are counted too, so the reported number matches the line in the list file.
    ++batchLineNumber_;
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    // Editors that save UTF-8 may begin the file with a byte-order mark,
    // which is no part of the first input's name.
    if (batchLineNumber_ == 1 && line.starts_with(kUtf8ByteOrderMark)) line.erase(0, kUtf8ByteOrderMark.size());
    const std::string place = batchListPath_ + texts::kListLine + std::to_string(batchLineNumber_);
    const std::optional<BatchPair> pair = ParseBatchLine(line);
    if (!pair) {
      if (const std::optional<std::string> input = TabbedLineInput(line)) {
        ReportBatchFailure(place, *input, texts::kTabIsNoSeparator);
      } else if (const std::optional<std::string> quoted = UnclosedQuoteInput(line)) {
        ReportBatchFailure(place, *quoted, texts::kQuoteNotClosed);
      }
      // A line without a pair does not stop the batch, and an empty one is passed over without a
      // report.
      continue;
    }
    if (const std::optional<std::string> refusal = InputRefusal(pair->input)) {
      // An input that cannot be opened ends the batch.
      ReportBatchFailure(place, pair->input, *refusal);
      return 0;
    }
    const std::string type = BatchOutputType(batchOutputType_, pair->output);
    if (const std::optional<std::string> refusal = ListingOutputRefusal(pair->input, pair->output, type)) {
      // The pair is passed over; the next one is listed.
      ReportBatchFailure(place, pair->output, *refusal);
      continue;
    }
    if (OpenDocument(pair->input, &*pair) == nullptr) {
      // The refused document is already deleted, so the input is examined again for a more exact
      // reason than the general one.
      const std::optional<IncompleteInput> incomplete = FindIncompleteInput(pair->input);
      ReportBatchFailure(place, pair->input, incomplete ? incomplete->Unlisted() : texts::kInputNotListed);
      return 0;
    }
    return 1;
  }
  return 0;
}

void CDlispeekApp::ReportBatchSaved(const std::string& input, const std::string& output) {
  std::cout << texts::kProgramPrefix << converters::TerminalText(input) << texts::kListedTo
            << converters::TerminalText(output) << '\n' << std::flush;
}

void CDlispeekApp::ReportBatchFailure(const std::string& place, const std::string& path,
                                      const std::string& reason) {
  // Nothing sets this back, so one failed pair makes the exit code 1 even if the later ones are
  // saved.
  batchFailed_ = true;
  std::string line = texts::kProgramPrefix;
  // The place and the path come from the user's list: their control bytes
  // are shown escaped, so the line prints as one line and moves no cursor.
  for (const std::string& part : {place, path}) {
    // An empty part is left out with its colon: a list that does not open has no second path and
    // prints as prefix, list, reason.
    if (!part.empty()) line += converters::TerminalText(part) + ": ";
  }
  line += reason + "\n";
  if (batchErrors_) batchErrors_(line);
}

// Dropping the stream makes IsBatchRunning 0, and a further ListNextBatchLine call then returns 0
// at once.
void CDlispeekApp::EndBatch() {
  batchList_.reset();
  if (lister_ != nullptr) lister_->PostQuit();
}

void CDlispeekApp::SetListingLevels(int32_t channels, int32_t parameters) {
  channelsLevel_ = channels;
  parametersLevel_ = parameters;
}

void CDlispeekApp::GetListingLevels(int32_t& channels, int32_t& parameters) const {
  channels = channelsLevel_;
  parameters = parametersLevel_;
}
