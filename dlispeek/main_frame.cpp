/*
 * Turns the user's commands into calls on the application, the active document and the window, and
 * works out the file names, filters and pane texts they need. The constructor fills the command
 * table and binds its handlers; OnCreate later adds the callbacks that decide which commands are
 * enabled. Folders, listing levels, the filter list and the recent files live in the application,
 * so the handlers here read them, let the user choose and write them back. A save runs from the
 * proposed name through the chooser, the path and type, the refusal check and the question about
 * replacing to the document itself.
 */
#include "dlispeek/main_frame.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "converters/shell/file_manager.h"
#include "dlispeek/application.h"
#include "dlispeek/batch_output.h"
#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/frame_commands.h"

namespace texts = dlispeek_texts;
namespace ids = dlispeek_commands;
using platform::ui::BoxAnswer;
using platform::ui::BoxButtons;
using platform::ui::BoxIcon;
using platform::ui::Command;
using platform::ui::CommandState;

namespace {

std::string lower(std::string text) {
  // tolower is defined for unsigned char values and EOF alone, so each byte is taken as unsigned
  // first; a byte above 127 in a file name would otherwise arrive as a negative number.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The part of a path after its last "/".
std::string file_name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The listing's name in the output folder with the given extension.
std::string ListingOutputProposal(const std::string& input_path, const std::string& last_save_folder,
                                  const std::string& extension) {
  const std::string folder = ListingOutputFolder(input_path, last_save_folder);
  // A drive's path has no file name to build on, so this test comes before the name is cut out and
  // a fixed stem is used instead.
  if (IsTapeDevicePath(input_path)) return folder + texts::kTapeListingStem + "." + extension;
  // Both kinds of slash end a folder here. Without one, find_last_of gives npos, and npos + 1
  // wraps to 0, so the whole path is taken as the name.
  std::string name = input_path.substr(input_path.find_last_of("\\/") + 1);
  const size_t dot = name.rfind('.');
  // The substring keeps the dot itself: "run.v2.dlis" is cut to "run.v2." and becomes
  // "run.v2.html", while "run" first gets its dot and becomes "run.html".
  return folder + (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + extension;
}

}  // namespace

std::string ParametersPaneText(int32_t level) {
  // The level is the index into a table of texts, so the range test has to come before the lookup;
  // -1 or 3 gives an empty text.
  return level >= 0 && level <= 2 ? texts::kParametersPaneTexts[level] : "";
}

std::string ChannelsPaneText(int32_t level) {
  return level >= 0 && level <= 2 ? texts::kChannelsPaneTexts[level] : "";
}

// The extension is compared as it is written. "lis" gives four entries, its own and then dlis, tap
// and all files; "LIS" matches no known type, so it gets an entry built from its own letters and
// all three standard ones follow.
std::vector<std::string> ReorderedFilterList(const std::string& e) {
  std::string first;
  if (e == "dlis") {
    first = "DLIS Files (*." + e + ")|*." + e;
  } else if (e == "lis") {
    first = "LIS Files (*." + e + ")|*." + e;
  } else if (e == "tap") {
    first = "LIS/TIF Files (*." + e + ")|*." + e;
  } else {
    first = e + " Files (*." + e + ")|*." + e;
  }
  std::vector<std::string> list = {first};
  if (e != "dlis") list.push_back(texts::kDlisFilter);
  if (e != "lis") list.push_back(texts::kLisFilter);
  if (e != "tap") list.push_back(texts::kTapFilter);
  list.push_back(texts::kAllFilter);
  return list;
}

std::string ListingOutputFolder(const std::string& input_path, const std::string& last_save_folder) {
  // The file system calls below take this error code so that they report failure through it
  // instead of throwing. A folder that cannot be examined then simply counts as no folder, and the
  // next choice is tried.
  std::error_code ignored;
  std::filesystem::path folder;
  const auto is_folder = [&ignored](const std::filesystem::path& candidate) {
    return !candidate.empty() && std::filesystem::is_directory(candidate, ignored);
  };
  if (is_folder(last_save_folder)) {
    // The order of the tests is the order of preference. An input given as plain "run.dlis" has an
    // empty parent path, which is_folder rejects, so such a name ends up with the current folder.
    folder = last_save_folder;
  } else if (!IsTapeDevicePath(input_path) && is_folder(std::filesystem::path(input_path).parent_path())) {
    folder = std::filesystem::path(input_path).parent_path();
  }
  folder = folder.empty() ? std::filesystem::current_path(ignored) : std::filesystem::absolute(folder, ignored);
  // Normalizing works on the text alone and folds "." and "..": "/data/x/../out" becomes
  // "/data/out". The slash is then added only where it is absent, so callers can append a file
  // name directly.
  std::string text = folder.lexically_normal().string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string SaveAsProposedName(const std::string& input_path, const std::string& last_save_folder) {
  return ListingOutputProposal(input_path, last_save_folder, "html");
}

std::string PrintFileProposal(const std::string& input_path, const std::string& last_save_folder) {
  return ListingOutputProposal(input_path, last_save_folder, "pdf");
}

std::string NameForFileType(const std::string& name, const std::string& type_text, std::string& extension) {
  if (name.empty()) return name;
  // For "HTML Files" the part before the blank gives "html", and "run.dlis" then becomes
  // "run.html". A type text without a blank is taken whole, since find returns npos.
  const std::string type = lower(type_text.substr(0, type_text.find(' ')));
  if (type == "all") return name;
  extension = type;
  const size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name + "." : name.substr(0, dot + 1)) + type;
}

void SaveAsPathAndType(const SaveAsAnswer& answer, std::string& path, std::string& type) {
  path = answer.path;
  // The dot is looked for in the file name alone, so that one in a folder name, as in
  // "/data.old/run", is not mistaken for the start of an extension.
  const std::string name = file_name_of(path);
  const size_t dot = name.rfind('.');
  type = dot == std::string::npos ? "" : name.substr(dot + 1);
  // An extension in the path wins over the chosen file type. A name ending in a dot has an empty
  // type too, but needs no second dot: both "run" and "run." become "run.html" when no type was
  // chosen.
  if (type.empty()) {
    type = answer.chosen_extension.empty() ? "html" : answer.chosen_extension;
    if (dot == std::string::npos) path += ".";
    path += type;
  }
}

std::string AboutProductText() { return std::string(texts::kProductName) + " " + texts::kProductVersion; }

std::string AboutBuildText() { return std::string("[Build: ") + texts::kBuildText + "]"; }

std::string DeviceOfTapeLine(std::span<const converters::TapeDriveEntry> drives, const std::string& line) {
  for (const converters::TapeDriveEntry& drive : drives) {
    const std::string device = drive.device;
    // OnOpenTape builds each line with the device in front, so the device is found again by
    // comparing the beginning of the line. A line shorter than the device compares as unequal.
    if (line.compare(0, device.size(), device) == 0) return device;
  }
  return texts::kDefaultTapeDevice;
}

// The lister is held as a function so that SetTapeDriveLister can put another in its place; by
// default it asks for the local drives. The application and the window are kept as references and
// must outlive this object. No window method is called during construction, because the handlers
// only use the window when they run.
CMainFrame::CMainFrame(CDlispeekApp& app, FrameWindow& window)
    : app_(app),
      window_(window),
      tapeDrives_([](std::span<converters::TapeDriveEntry> entries, int& count,
                     platform::ui::MessageBoxes& boxes) {
        return converters::EnumLocalTapeDrives(entries, count, boxes);
      }) {
  MakeCommands();
}

std::vector<std::string> CMainFrame::PaneSamples() {
  // The position in this list is the pane number: 0 is the message pane, which has no sample, and
  // the other two must stay in step with kParametersPane and kChannelsPane.
  return {"", texts::kParametersPaneSample, texts::kChannelsPaneSample};
}

// Declares the commands first and binds their handlers afterwards. Print, Exit, the two bar
// toggles and the Window menu's commands are declared without a handler in this function; the
// table can be reached through Commands().
void CMainFrame::MakeCommands() {
  commands_.add(Command{ids::kOpen, "&File", "&Open...\tCtrl+O", {"Ctrl+O"}, "Open an existing input\nOpen"});
  commands_.add(Command{ids::kOpenTape, "&File", "Open Tape...", {}, "Open Tape device for listing\nOpen Tape"});
  commands_.add(Command{ids::kClose, "&File", "&Close", {}, "Close the active listing\nClose"});
  commands_.add(Command{ids::kSaveAs, "&File", "Save &As...", {"Ctrl+S"}, "Save the active listing with a new name\nSave As"});
  commands_.add(Command{ids::kPrint, "&File", "&Print...\tCtrl+P", {"Ctrl+P"}, "Print the active listing\nPrint"});
  commands_.add_separator("&File");
  // The recent-file ids run on from kRecentFile1 without a gap, and the loops below and in
  // OnCreate count on that. The entries start with a number and an empty path.
  for (int k = 0; k < ids::kRecentFileCount; ++k) {
    commands_.add(Command{ids::kRecentFile1 + k, "&File", RecentFileMenuText(k, ""), {}, "Open this document"});
  }
  commands_.add_separator("&File");
  commands_.add(Command{ids::kExit, "&File", "E&xit", {}, "Quit the application\nExit"});
  commands_.add(Command{ids::kToolBar, "&View", "&Toolbar", {}, "Show or hide the toolbar\nToggle ToolBar"});
  commands_.add(Command{ids::kStatusBar, "&View", "&Status Bar", {}, "Show or hide the status bar\nToggle StatusBar"});
  commands_.add(Command{ids::kOptions, "&View", "&Options...", {}, "Set the listing options.\nOptions"});
  commands_.add(Command{ids::kRefreshCurrent, "&View", "Refresh Current", {}, "Refresh the currently active window.\nRefresh Current"});
  commands_.add(Command{ids::kRefreshAll, "&View", "Refresh All", {}, "Refresh all windows.\nRefresh All"});
  commands_.add(Command{ids::kNewWindow, "&Window", "&New Window", {}, "Open another window for the active listing\nNew Window"});
  commands_.add(Command{ids::kCascade, "&Window", "&Cascade", {}, "Arrange windows so they overlap\nCascade Windows"});
  commands_.add(Command{ids::kTile, "&Window", "&Tile", {}, "Arrange windows as non-overlapping tiles\nTile Windows"});
  commands_.add(Command{ids::kArrangeIcons, "&Window", "&Arrange Icons", {}, "Arrange icons at the bottom of the window\nArrange Icons"});
  commands_.add(Command{ids::kHelpTopics, "&Help", "&Help Topics", {"F1"}, "List Help topics\nHelp Topics"});
  // With no menu and no menu text, this command is reached by its key and by its place in the tool
  // bar list.
  commands_.add(Command{ids::kContextHelp, "", "", {"Shift+F1"}, "Display help for clicked on buttons, menus and windows\nHelp"});
  commands_.add(Command{ids::kGettingStarted, "&Help", "Getting Started", {}, "Quick Operating Instructions"});
  commands_.add(Command{ids::kTutorial, "&Help", "Tutorial", {}, "Open the Help file Tutorial"});
  commands_.add(Command{ids::kSupport, "&Help", "Technical Support", {}, "How to contact Technical Support for this product."});
  commands_.add(Command{ids::kAbout, "&Help", "&About DLIS Glimmet...", {}, "Display program information, version number and copyright\nAbout"});
  // The zeros part the groups of buttons; the other numbers are ids of commands declared above.
  commands_.set_tool_bar({ids::kOpen, ids::kOpenTape, ids::kSaveAs, 0, ids::kOptions, ids::kRefreshCurrent,
                          ids::kRefreshAll, 0, ids::kPrint, 0, ids::kAbout, ids::kContextHelp});

  commands_.on_command(ids::kOpen, [this] { OnFileOpen(); });
  commands_.on_command(ids::kOpenTape, [this] { OnOpenTape(); });
  commands_.on_command(ids::kSaveAs, [this] { OnFileSaveAs(); });
  // The handler asks for the document again and does nothing without one, so it does not depend on
  // the enabled state, which is bound only in OnCreate.
  commands_.on_command(ids::kClose, [this] {
    if (CDluDoc* document = window_.ActiveDocument()) app_.CloseDocument(document);
  });
  commands_.on_command(ids::kOptions, [this] { OnOptions(); });
  commands_.on_command(ids::kRefreshCurrent, [this] {
    if (CDluDoc* document = window_.ActiveDocument()) document->PostListingJob(1);
  });
  commands_.on_command(ids::kRefreshAll, [this] { app_.RefreshAll(); });
  for (int k = 0; k < ids::kRecentFileCount; ++k) {
    // The index is captured by value because the handler runs long after the loop variable is
    // gone.
    commands_.on_command(ids::kRecentFile1 + k, [this, k] { app_.OpenRecentFile(static_cast<size_t>(k)); });
  }
  commands_.on_command(ids::kAbout, [this] { window_.ShowAbout(); });
  for (const int id : {ids::kHelpTopics, ids::kContextHelp}) {
    commands_.on_command(id, [this] { window_.Help().show_contents(); });
  }
  for (const int id : {ids::kGettingStarted, ids::kTutorial, ids::kSupport}) {
    // The help context is the base plus the command id, so renumbering one of these commands also
    // changes the help page it asks for.
    commands_.on_command(id, [this, id] { window_.Help().show_context(ids::kHelpContextBase + id); });
  }
}

void CMainFrame::OnCreate() {
  commands_.on_update(ids::kOpenTape, [this](CommandState& state) { state.enabled = app_.IsNtPlatform() == 1; });
  // A document alone is not enough: its listing must be complete, so the command stays grey while
  // a listing is still being made.
  commands_.on_update(ids::kSaveAs, [this](CommandState& state) {
    CDluDoc* document = window_.ActiveDocument();
    state.enabled = document != nullptr && document->IsListingComplete() == 1;
  });
  commands_.on_update(ids::kClose, [this](CommandState& state) { state.enabled = window_.ActiveDocument() != nullptr; });
  commands_.on_update(ids::kPrint, [this](CommandState& state) {
    state.enabled = window_.ActiveDocument() != nullptr && app_.IsEditViewMode() == 0;
  });
  // Both refreshes serve the listings shown; with none they are greyed.
  commands_.on_update(ids::kRefreshCurrent, [this](CommandState& state) { state.enabled = window_.ActiveDocument() != nullptr; });
  commands_.on_update(ids::kRefreshAll, [this](CommandState& state) {
    state.enabled = window_.ActiveDocument() != nullptr;
  });
  for (int k = 0; k < ids::kRecentFileCount; ++k) {
    commands_.on_update(ids::kRecentFile1 + k, [this, k](CommandState& state) {
      // The index counts from 0, so with two recent files the entries for k = 0 and k = 1 are
      // enabled and the rest are grey.
      state.enabled = static_cast<size_t>(k) < app_.RecentFiles().size();
    });
  }
}

std::string RecentFileMenuText(int index, const std::string& path) {
  // The number shown is one above the index, and the ampersand makes its first digit the menu key:
  // index 0 with "/data/a.dlis" gives "&1 /data/a.dlis".
  return "&" + std::to_string(index + 1) + " " + path;
}

// Channels come first here, as in the application's and the dialog's calls, although the
// parameters pane has the lower number. Both arguments have the same type, so the compiler does
// not notice a swap.
void CMainFrame::ShowListingLevels(int32_t channels, int32_t parameters) {
  const std::string parametersText = ParametersPaneText(parameters);
  const std::string channelsText = ChannelsPaneText(channels);
  if (!parametersText.empty()) window_.SetPaneText(kParametersPane, parametersText);
  if (!channelsText.empty()) window_.SetPaneText(kChannelsPane, channelsText);
}

void CMainFrame::OnOptions() {
  int32_t channels = 0;
  int32_t parameters = 0;
  app_.GetListingLevels(channels, parameters);
  // The dialog works on local copies, so cancelling leaves the application, the settings and the
  // panes as they were. The results of the two settings writes are dropped: the levels hold for
  // this run even if they could not be stored.
  if (!window_.RunListingOptions(channels, parameters)) return;
  app_.SetListingLevels(channels, parameters);
  (void)app_.Settings().write_int(texts::kOptionsSection, texts::kChannelsEntry, channels);
  (void)app_.Settings().write_int(texts::kOptionsSection, texts::kParametersEntry, parameters);
  ShowListingLevels(channels, parameters);
}

void CMainFrame::OnFileOpen() {
  platform::ui::FileRequest request;
  request.title = texts::kOpenTitle;
  // Each filter item already holds its label and pattern with a bar between them; the added bar
  // ends the item, as in "DLIS Files (*.dlis)|*.dlis|".
  for (const std::string& item : app_.FilterList()) request.filter += item + "|";
  request.default_extension = "dlis";
  request.folder = !app_.GetLastInputFolder().empty() ? app_.GetLastInputFolder()
                                                      : converters::FileManagerStartFolder();
  request.multiple = true;
  request.must_exist = true;
  const std::vector<std::string> paths = window_.Choosers().open_files(request);
  // An empty answer means there is nothing to open. Returning here keeps the remembered folder and
  // also makes the call of front() below valid.
  if (paths.empty()) return;
  const std::string& first = paths.front();
  const size_t slash = first.rfind('/');
  // The first file stands for the whole selection. "/data/run.dlis" leaves "/data", without the
  // closing slash that the save folder keeps; an empty result makes the next Open start in the
  // file manager's folder.
  app_.SetLastInputFolder(slash == std::string::npos ? std::string() : first.substr(0, slash));
  (void)app_.Settings().write_string(texts::kSettingsSection, texts::kLastInputDirEntry,
                                     app_.GetLastInputFolder());
  const std::string name = file_name_of(first);
  const size_t dot = name.rfind('.');
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  // The filter list is rebuilt only when the extension changes. LastOpenExtension and FilterList
  // return references, so the assignments alter the application's own values, and the next Open
  // puts this type first.
  if (extension != app_.LastOpenExtension()) {
    app_.LastOpenExtension() = extension;
    app_.FilterList() = ReorderedFilterList(extension);
  }
  for (const std::string& path : paths) app_.OpenDocumentFile(path);
}

void CMainFrame::OnOpenTape() {
  // The lister writes into the span it is given, so the vector has its full size before the call
  // and is cut to the reported count afterwards.
  std::vector<converters::TapeDriveEntry> drives(converters::kTapeDriveListCapacity);
  int count = 0;
  if (!tapeDrives_(drives, count, app_.Boxes()) || count <= 0) {
    app_.Boxes().show(texts::kNoTapeDrives, std::string(), BoxButtons::ok, BoxIcon::warning);
    return;
  }
  // The count is limited to the entries there are, so a larger one cannot make resize add blank
  // drives to the dialog.
  drives.resize(static_cast<size_t>(std::min<int>(count, static_cast<int>(drives.size()))));
  std::vector<std::string> lines;
  for (const converters::TapeDriveEntry& drive : drives) {
    lines.push_back(std::string(drive.device) + texts::kTapeLineSeparator + drive.description);
  }
  std::string selected;
  if (!window_.RunSelectTape(lines, selected)) return;
  app_.OpenDocumentFile(DeviceOfTapeLine(drives, selected));
}

void CMainFrame::OnFileSaveAs() {
  CDluDoc* document = window_.ActiveDocument();
  if (document == nullptr) return;
  SaveAsAnswer answer;
  if (!window_.RunSaveAs(SaveAsProposedName(document->GetInputPath(), app_.GetLastSaveFolder()), answer)) return;
  std::string path;
  std::string type;
  SaveAsPathAndType(answer, path, type);
  const size_t slash = path.rfind('/');
  if (slash != std::string::npos) {
    // The folder is remembered before the checks below, so the next proposal starts there even if
    // this save is refused or the user keeps the earlier file. The closing slash stays:
    // "/out/run.html" gives "/out/".
    app_.SetLastSaveFolder(path.substr(0, slash + 1));
    (void)app_.Settings().write_string(texts::kOptionsSection, texts::kWorkDirEntry, app_.GetLastSaveFolder());
  }
  // The input, a file of the user's or a folder under the chosen name is
  // left as it is, as in a batch.
  if (const std::optional<std::string> refusal = ListingOutputRefusal(document->GetInputPath(), path, type)) {
    app_.Boxes().warn(path + ": " + *refusal);
    return;
  }
  // What is left under the name is an earlier listing: replaced only when
  // the user agrees (Enter keeps it).
  std::error_code ignored;
  // symlink_status looks at the name itself and does not follow a link, so a link whose target is
  // gone also counts as something to be replaced.
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ignored)) &&
      app_.Boxes().show_preferring(path + texts::kReplaceListingQuestion, std::string(), BoxButtons::yes_no,
                                   BoxIcon::warning, BoxAnswer::no) != BoxAnswer::yes) {
    return;
  }
  // A save that writes nothing says why.
  if (document->SaveListing(path, type) == 0) app_.Boxes().warn(path + ": " + document->SaveFailure());
}

void CMainFrame::OnDropFiles(const std::vector<std::string>& files) {
  // Each file is judged by itself: one that is turned down gets its message and the loop goes on
  // with the next. Unlike Open, a drop leaves the remembered folder and the filter list alone.
  for (const std::string& file : files) {
    const std::string name = file_name_of(file);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
      app_.Boxes().show(texts::kUnknownFileType, std::string(), BoxButtons::ok, BoxIcon::warning);
      continue;
    }
    // The extension is lower-cased before it is compared, so "RUN.LIS" is accepted like "run.lis";
    // the path is passed on with its own letters.
    const std::string extension = lower(name.substr(dot + 1));
    if (extension != "dlis" && extension != "lis" && extension != "tap") {
      app_.Boxes().show(texts::kUnknownExtension, std::string(), BoxButtons::ok, BoxIcon::warning);
      continue;
    }
    app_.OpenDocumentFile(file);
  }
}

bool CMainFrame::CanClose() { return app_.CanCloseAll(); }
