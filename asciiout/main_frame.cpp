/*
 * Runs the main window's commands on one document and the views tied to it. New, Open, recent
 * files and the preload all reach OpenDocument, which asks about unsaved changes, closes the old
 * document, then loads the new one and scans its files. The window's services supply choosers,
 * boxes and the start-up dialog. Folders and display choices pass between sessions through the
 * profile: StartWindow and OdfStartFolder read what OnClose wrote.
 */
#include "asciiout/main_frame.h"

#include <filesystem>
#include <system_error>

#include "asciiout/asciiout_texts.h"
#include "asciiout/view_helpers.h"
#include "asciiout/window_texts.h"
#include "converters/shell/file_manager.h"
#include "converters/shell/text_format.h"
#include "platform/formsrt/text_rules.h"
#include "platform/registry/profile.h"

namespace asciiout {

namespace {

constexpr char kOdfFilter[] = "Output Data Files (*.odf)|*.odf|All Files (*.*)|*.*||";
constexpr char kOdfTitle[] = "Select an Output Data File";
constexpr char kSaveAsTitle[] = "Save As";
constexpr char kSaveChanges[] = "Save changes to %s?";
constexpr char kDefaultAreaValue[] = "Default Area";
constexpr char kConvertFolder[] = "/Convert/";

platform::registry::Profile profile() { return platform::registry::Profile(texts::kProfileApplication); }

}  // namespace

// Members are built in the header's order: doc_ must stand before the strip and views that take
// it, since lasPane_ already uses it while being built. The panes' callbacks name par_, chan_ and
// doc_, which come later, so they may run only after construction.
CMainFrame::CMainFrame(WindowServices& window, ServerObjectMaker objects)
    : window_(window),
      parPane_(false, {.refilter = [this] { par_.ApplyRowFilter(); },
                       .toggleIncluded = [this] { par_.ToggleIncludedOnly(); },
                       .modified = [this] { doc_.SetModifiedFlag(true); }}),
      chanPane_(true, {.refilter = [this] { chan_.ApplyRowFilter(); },
                       .toggleIncluded = [this] { chan_.ToggleIncludedOnly(); },
                       .modified = [this] { doc_.SetModifiedFlag(true); }}),
      doc_(window, std::move(objects)),
      lasPane_(doc_),
      las_(doc_),
      par_(doc_.Objects(), parPane_, [this] { doc_.SetModifiedFlag(true); }, doc_.Units(), window),
      chan_(doc_, chanPane_),
      recentFiles_(profile(), kRecentFileCount) {
  doc_.SetViews({&las_, &lasPane_, &par_, &parPane_, &chan_, &chanPane_});
  recentFiles_.load();
}

void CMainFrame::CloseDocument() {
  chan_.RemoveAllRows();
  par_.RemoveAllRows();
  doc_.DeleteContents();
}

bool CMainFrame::OpenDocumentFile(const std::string& path) { return OpenDocument(path) == OpenOutcome::opened; }

CMainFrame::OpenOutcome CMainFrame::OpenDocument(const std::string& path) {
  // Asked before anything is closed, so a refusal leaves the document and its views untouched.
  if (!SaveModified()) return OpenOutcome::kept;
  CloseDocument();
  if (path.empty()) {
    doc_.OnNewDocument();
    return OpenOutcome::opened;
  }
  // The old document is already closed here, so a path that does not open leaves a new, empty one
  // in its place.
  if (!doc_.OnOpenDocument(path)) {
    doc_.OnNewDocument();
    return OpenOutcome::notOpened;
  }
  // Listed before it is read: a file that opens but whose description cannot be read stays in the
  // list and still counts as opened.
  AddRecentFile(path);
  if (doc_.ReadODF()) {
    // The scan adds what the files hold; the description read is unchanged.
    las_.AutoScanAllFiles();
    // Has to follow the scan, so that no mark left by it makes SaveModified ask about a document
    // the user has not touched.
    doc_.SetModifiedFlag(false);
  } else {
    CloseDocument();
    doc_.OnNewDocument();
  }
  return OpenOutcome::opened;
}

bool CMainFrame::OpenRecentFile(size_t index) {
  if (index >= recentFiles_.files().size()) return false;
  // A copy, because OpenDocument reorders the list through AddRecentFile while the path is still
  // needed.
  const std::string path = recentFiles_.files()[index];
  const OpenOutcome outcome = OpenDocument(path);
  // Only a failed open drops the entry; a user who cancels the save question gets `kept`, and the
  // list stays.
  if (outcome == OpenOutcome::notOpened) {
    recentFiles_.remove(path);
    (void)recentFiles_.save();
    window_.RecentFilesChanged();
  }
  return outcome == OpenOutcome::opened;
}

void CMainFrame::AddRecentFile(const std::string& path) {
  std::error_code ignored;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
  // With /w as the working folder, "a/../b.odf" is listed as "/w/b.odf", so the entry still works
  // when the program starts elsewhere. If no absolute path can be made, the path goes in as given.
  recentFiles_.add(absolute.empty() ? path : absolute.lexically_normal().string());
  (void)recentFiles_.save();
  window_.RecentFilesChanged();
}

std::string CMainFrame::Caption() const {
  const std::string& path = doc_.GetPathName();
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path serves as the name.
  const std::string name = path.empty() ? texts::kUntitled : path.substr(path.rfind('/') + 1);
  return name + " - " + texts::kProgramTitle;
}

std::string CMainFrame::OdfStartFolder() const {
  if (!doc_.LastOdfFolder().empty()) return doc_.LastOdfFolder();
  // LastOdfFolder is this session's folder; the setting is the one OnClose stored in an earlier
  // session.
  const std::string remembered = profile().get_string(texts::kSettingsSection, texts::kLastOdfFolderSetting, "");
  if (!remembered.empty()) return remembered;
  const std::string area = converters::ReadFileManagerValue(kDefaultAreaValue);
  if (!area.empty()) return area + kConvertFolder;
  return HomeFolder();
}

void CMainFrame::OnFileOpen() {
  platform::ui::FileRequest request;
  request.title = kOdfTitle;
  request.filter = kOdfFilter;
  request.default_extension = "odf";
  request.folder = OdfStartFolder();
  const std::vector<std::string> paths = window_.Choosers().open_files(request);
  if (paths.empty()) return;
  doc_.SetLastOdfFolder(FolderOf(paths.front()));
  OpenDocumentFile(paths.front());
}

bool CMainFrame::OnFileSave() {
  if (doc_.GetPathName().empty()) return OnFileSaveAs();
  return doc_.OnSaveDocument(doc_.GetPathName());
}

bool CMainFrame::OnFileSaveAs() {
  platform::ui::FileRequest request;
  request.title = kSaveAsTitle;
  request.filter = kOdfFilter;
  request.default_extension = "odf";
  request.folder = OdfStartFolder();
  request.must_exist = false;
  const std::string path = window_.Choosers().save_as(request);
  // A cancelled chooser and a failed save both give false, which SaveModified passes on so that
  // the document is kept.
  if (path.empty() || !doc_.OnSaveDocument(path)) return false;
  AddRecentFile(path);
  return true;
}

void CMainFrame::StartWindow(const CAsciiOutCommandLineInfo& commandLine) {
  if (commandLine.hasParameters && commandLine.interactive) {
    Preload(commandLine);
    return;
  }
  OnFileNew();
  const platform::registry::Profile settings = profile();
  chan_.SetShowProducerChannels(settings.get_int(texts::kSettingsSection, texts::kShowProducerSetting, 0));
  if (settings.get_int(texts::kSettingsSection, texts::kShowStartupSetting, 1) == 0) return;
  StartupChoices choices;
  // A dismissed dialog returns before the setting is written, so its "do not show again" choice is
  // not stored.
  if (!window_.RunStartupDialog(choices)) return;
  settings.write_int(texts::kSettingsSection, texts::kShowStartupSetting, choices.doNotShowAgain ? 0 : 1);
  if (choices.dlisFiles) doc_.OnOpenDlisFiles();
  if (choices.odfFile) OnFileOpen();
}

void CMainFrame::Preload(const CAsciiOutCommandLineInfo& line) {
  // Comes first because opening replaces the document; the command line's values are then laid
  // over what the ODF set.
  OpenDocumentFile(line.odfFile);
  if (!line.dlisFile.empty()) {
    const std::string error = las_.AddDlisFile(line.dlisFile, line.asciiFile);
    if (!error.empty()) window_.Boxes().warn(texts::kFilePrefix + line.dlisFile + texts::kNotAddedBecause + error);
  }
  if (line.directionGiven) lasPane_.SetIndexDirection(line.direction);
  if (line.indexFormatGiven && !line.indexFormatError) lasPane_.SetIndexFormatDigits(IndexFormatToDigits(line.indexFormat));
  if (line.stepGiven && !line.stepError) lasPane_.SetStepRate(line.step, line.stepUnits);
  if (line.styleGiven) lasPane_.SetStyle(line.canadian, line.style);
  // Only LAS 1.2 and 2.0 wrap; for other styles the cell is set to 0 and locked. This follows
  // SetStyle, which sets the wrap itself when the style changes and would overwrite the value
  // given here.
  const bool wraps = line.style.find(texts::kStyleLas12) != std::string::npos ||
                     line.style.find(texts::kStyleLas20) != std::string::npos;
  lasPane_.SetWrap(wraps ? (line.wrap ? 1 : 0) : 0, !wraps);
  if (line.showAbsentsGiven) chanPane_.SetShowAbsents(line.showAbsents ? 1 : 0);
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  window_.SetStatusText(texts::kOpeningDropped);
  window_.SetWaitCursor(true);
  for (const std::string& path : paths) {
    const size_t point = path.rfind('.');
    // A slash after the last point means the point belongs to a folder: "/set.dlis/log" has no
    // extension and is refused.
    const bool dlis = point != std::string::npos && path.find('/', point) == std::string::npos &&
                      platform::formsrt::equals_nocase(std::string_view(path).substr(point), texts::kDlisExtension);
    if (!dlis) {
      window_.Boxes().warn(texts::kFilePrefix + path + texts::kNotDlisFile);
      continue;
    }
    const std::string error = las_.AddDlisFile(path, "");
    if (!error.empty()) window_.Boxes().warn(texts::kFilePrefix + path + texts::kNotAddedBecause + error);
  }
  window_.SetWaitCursor(false);
}

bool CMainFrame::OnClose() {
  bool stay = false;
  if (las_.IsAnyConversionRunning()) {
    window_.Boxes().warn(texts::kConversionsRunning);
    stay = true;
  }
  // The settings are written even when running conversions keep the window open; the save question
  // comes only once nothing else prevents closing.
  const platform::registry::Profile settings = profile();
  settings.write_string(texts::kSettingsSection, texts::kDlisFileNamesSetting, las_.GetDlisFileList());
  if (!doc_.LastOdfFolder().empty()) {
    settings.write_string(texts::kSettingsSection, texts::kLastOdfFolderSetting, doc_.LastOdfFolder());
  }
  if (!doc_.LastDlisFolder().empty()) {
    settings.write_string(texts::kSettingsSection, texts::kLastDlisFolderSetting, doc_.LastDlisFolder());
  }
  settings.write_int(texts::kSettingsSection, texts::kShowProducerSetting, chan_.GetShowProducerChannels());
  if (stay) return false;
  return SaveModified();
}

bool CMainFrame::SaveModified() {
  if (!doc_.IsModified()) return true;
  const std::string name = doc_.GetPathName().empty() ? texts::kUntitled : doc_.GetPathName();
  switch (window_.Boxes().show(converters::format_text(kSaveChanges, name.c_str()), std::string(),
                               platform::ui::BoxButtons::yes_no_cancel,
                               platform::ui::BoxIcon::question)) {
    case platform::ui::BoxAnswer::yes:
      return OnFileSave();
    case platform::ui::BoxAnswer::no:
      return true;
    default:
      return false;
  }
}

}  // namespace asciiout
