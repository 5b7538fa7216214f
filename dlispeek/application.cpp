#include "dlispeek/application.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/lister_thread.h"

namespace texts = dlispeek_texts;

long GetHtmlControlVersion(int* major, int* minor) {
  if (major == nullptr || minor == nullptr) return -1;
  *major = 6;
  *minor = 0;
  return 0;
}

bool IsTapeDevicePath(const std::string& path) {
  constexpr const char* kTape = "\\\\.\\tape";
  return strncasecmp(path.c_str(), kTape, 8) == 0 ||
         (path.size() > 1 && path[0] == '"' && strncasecmp(path.c_str() + 1, kTape, 8) == 0);
}

CDlispeekApp::CDlispeekApp(platform::ui::MessageBoxes& boxes) : boxes_(boxes) {}

CDlispeekApp::~CDlispeekApp() = default;

void CDlispeekApp::InitSettings() {
  channelsLevel_ = settings_.get_int(texts::kOptionsSection, texts::kChannelsEntry, 1);
  parametersLevel_ = settings_.get_int(texts::kOptionsSection, texts::kParametersEntry, 1);
  lastSaveFolder_ = settings_.get_string(texts::kOptionsSection, texts::kWorkDirEntry, "");
  const std::string lastInput =
      settings_.get_string(texts::kSettingsSection, texts::kLastInputDirEntry, "");
  std::error_code ignored;
  lastInputFolder_ = !lastInput.empty() && std::filesystem::exists(lastInput, ignored) ? lastInput : "";
  int major = 0;
  int minor = 0;
  const long found = versionQuery_ ? versionQuery_(&major, &minor) : -1;
  editViewMode_ = found < 0 || major < 4 || (major == 4 && minor < 71) ? 1 : 0;
  filterList_ = {texts::kDlisFilter, texts::kLisFilter, texts::kTapFilter, texts::kAllFilter};
}

CDluDoc* CDlispeekApp::OpenDocumentFile(const std::string& path) {
  std::error_code ignored;
  auto document = std::make_unique<CDluDoc>(*this);
  if ((!IsTapeDevicePath(path) && !std::filesystem::is_regular_file(path, ignored)) ||
      !document->OnOpenDocument(path)) {
    if (!IsBatchRunning()) boxes_.warn(texts::kFailedToOpen);
    return nullptr;
  }
  documents_.push_back(std::move(document));
  CDluDoc* opened = documents_.back().get();
  if (views_ != nullptr) views_->DocumentOpened(*opened);
  return opened;
}

bool CDlispeekApp::CloseDocument(CDluDoc* document) {
  if (!document->CanClose()) {
    boxes_.show(texts::kCannotClose, std::string(), platform::ui::BoxButtons::ok,
                platform::ui::BoxIcon::warning);
    return false;
  }
  if (views_ != nullptr) views_->DocumentClosing(*document);
  std::erase_if(documents_, [document](const auto& kept) { return kept.get() == document; });
  return true;
}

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

int CDlispeekApp::StartBatch(const CDlispeekCommandLineInfo& info) {
  if (info.m_bBatch == 0) return 0;
  batchListPath_ = info.m_strListFile;
  batchOutputType_ = info.m_nOutputType;
  auto list = std::make_unique<std::ifstream>(batchListPath_);
  std::error_code ignored;
  if (batchListPath_.empty() || !list->is_open() || std::filesystem::is_directory(batchListPath_, ignored)) {
    // The list cannot be read: nothing is listed and the program ends
    // with 1, after the lister's answer.
    batchFailed_ = true;
    batchList_ = std::move(list);
    EndBatch();
    return 1;
  }
  batchList_ = std::move(list);
  if (ListNextBatchLine() == 0) EndBatch();
  return 1;
}

int CDlispeekApp::ListNextBatchLine() {
  if (batchList_ == nullptr) return 0;
  std::string line;
  while (std::getline(*batchList_, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    const std::optional<BatchPair> pair = ParseBatchLine(line);
    if (!pair) continue;
    CDluDoc* document = OpenDocumentFile(pair->input);
    if (document == nullptr) {
      batchFailed_ = true;
      return 0;
    }
    document->SetBatchTarget(pair->output, BatchOutputType(batchOutputType_, pair->output));
    return 1;
  }
  return 0;
}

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
