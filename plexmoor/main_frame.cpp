/*
 * Drives the main window's logic by routing each request to one of two tab views. Everything
 * depends on mode_, which OnTabActivated sets and ActiveView reads, so menu commands, dropped
 * files and start-up input reach the tab in front at that moment. The constructor pairs the views
 * and fills the command table; OnCreate must follow before the window is asked for its state, and
 * StartWindow then lists the command line's input or runs the start-up dialog. Settings pass
 * through the application's profile, and running jobs or scans block drops and closing.
 */
#include "plexmoor/main_frame.h"

#include <algorithm>

#include "converters/shell/startup_switch.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/tape/tape_names.h"
#include "platform/ui/grid_zoom.h"
#include "plexmoor/application.h"
#include "plexmoor/command_line.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// The help contexts the frame's own help commands ask for: the main
// window's, and the topics of the Help menu.
constexpr uint32_t kMainWindowHelp = 0x20000 + 128;
// These values are passed to WinHelp, which has MapHelpContext translate them before the help
// viewer sees them.
constexpr uint32_t kGettingStartedHelp = 98325;
constexpr uint32_t kTutorialHelp = 98326;
constexpr uint32_t kSupportHelp = 98327;

}  // namespace

// Each view gets the other as partner only in the body, when both exist. The command handlers made
// last capture this, so the frame must stay at one address for as long as the table is used.
CMainFrame::CMainFrame(CPlexmoorApp& app, FrameWindow& window)
    : app_(app), window_(window), extract_(app, window), combine_(app, window) {
  extract_.SetPartner(&combine_);
  combine_.SetPartner(&extract_);
  MakeCommands();
}

// The cast gives both branches of the conditional the common base type; the two view classes are
// otherwise unrelated operands.
CBaseView& CMainFrame::ActiveView() {
  return mode_ == 1 ? static_cast<CBaseView&>(combine_) : extract_;
}

std::vector<std::string> CMainFrame::PaneSamples() {
  // Each option pane as wide as the longest of its texts.
  return {"", texts::kFormatDlisPane, texts::kScanPaneStart, texts::kFilterPanes[kFileListFilter],
          texts::kOutputPaneStart, "CAP", "NUM"};
}

// Combines the shell's default or saved rectangle with the grid's width. A saved placement is
// returned unchanged; otherwise a narrow rectangle is widened and centred, while top and bottom
// stay. With a screen of 1920, a grid of 1200 and a rectangle 1000 wide, left becomes 360 and
// right 1560.
converters::WindowRect CMainFrame::InitialRect(int screenWidth, int screenHeight,
                                               int gridWidth) const {
  converters::WindowRect rect =
      converters::InitialFrameRect(app_.GetProfile(), screenWidth, screenHeight);
  // The size the user left the window at stands.
  converters::WindowPlacement saved;
  if (converters::LoadWindowPlacement(app_.GetProfile(), saved)) return rect;
  // A grid wider than the screen is cut to the screen's width, so left never becomes negative
  // here.
  const int width = std::min(gridWidth, screenWidth);
  if (rect.right - rect.left >= width) return rect;
  rect.left = (screenWidth - width) / 2;
  rect.right = rect.left + width;
  return rect;
}

void CMainFrame::OnCreate() {
  // The update handlers of the bar commands test this flag before they ask the window whether a
  // bar is shown.
  created_ = true;
  window_.SetOptionPanes(texts::kFormatPaneStart, texts::kScanPaneStart, texts::kFilterPaneStart,
                         texts::kOutputPaneStart);
  // A folder already set in this run wins over the one in the settings.
  if (app_.m_strLastInputDir.empty()) {
    app_.m_strLastInputDir =
        app_.GetProfile().get_string(texts::kSettingsSection, texts::kLastInputDirEntry, "");
  }
}

void CMainFrame::SetActiveTab(int tab) {
  window_.ShowTab(tab);
  OnTabActivated(tab);
}

void CMainFrame::OnTabActivated(int tab) {
  // mode_ must change before ActiveView is called, or the tab being left would be activated again.
  mode_ = tab == kCombineTab ? 1 : 0;
  ActiveView().OnActivateView();
}

// ---- Start-up ----

void CMainFrame::StartWindow(const CPlexmoorCommandLineInfo& commandLine) {
  // The frame is made with the Extract tab in front.
  OnTabActivated(kExtractTab);
  if (commandLine.m_bParametersSeen != 0) {
    StartWithCommandLine(commandLine);
  } else {
    StartWithDialog();
  }
}

// Selects the tab, sorts input and output into disk or tape, and hands both names to the view. The
// tab is switched even when no input was given.
void CMainFrame::StartWithCommandLine(const CPlexmoorCommandLineInfo& commandLine) {
  CBaseView* view = &extract_;
  if (app_.m_bCombineMode != 0) {
    SetActiveTab(kCombineTab);
    view = &combine_;
  }
  const std::string& input = commandLine.m_strInput;
  if (input.empty()) return;
  std::string output = commandLine.m_strOutput;
  const bool tapeInput = platform::is_tape_name(input);
  if (tapeInput) {
    app_.m_bInputOnDisk = 0;
    app_.m_strInputTape = input;
  } else {
    // Opening is only a probe: a failure warns the user, yet the name still goes to AddInputFile
    // below.
    platform::File file;
    // The view says what it finds when it opens the file.
    if (!file.open(input, platform::OpenMode::read).ok())
      window_.Boxes().warn(converters::format_text(texts::kInputFileMissing, input.c_str()));
    app_.m_bInputOnDisk = 1;
  }
  // This test comes before the tape test, so an output equal to the input is dropped without
  // touching the output settings, even when both name a tape.
  if (!output.empty() && output == input) {
    window_.Boxes().warn(texts::kOutputIsInput);
    output.clear();
  } else if (platform::is_tape_name(output)) {
    // With disk input the tape's name is still passed on as the row's output; only tape input
    // clears it.
    app_.m_bOutputOnDisk = 0;
    app_.m_strOutputTape = output;
    // A tape's rows name the output tape themselves.
    if (tapeInput) output.clear();
  } else if (!output.empty()) {
    app_.m_bOutputOnDisk = 1;
  }
  view->AddInputFile(input, output);
}

void CMainFrame::StartWithDialog() {
  const StartupSettings settings = app_.ReadStartupSettings();
  // Without the dialog, the stored settings alone decide the tab and whether Options opens.
  if (settings.showStartupDialog == 0) {
    if (app_.m_bCombineMode != 0) SetActiveTab(kCombineTab);
    if (settings.displayOptions != 0) ActiveView().OnOptions();
    return;
  }
  StartupValues values;
  values.mode = app_.m_bCombineMode;
  values.openOptions = settings.displayOptions;
  // A dismissed dialog leaves the settings, the tab and Options as they were.
  if (!window_.RunStartupDialog(values)) return;
  const platform::registry::Profile profile = app_.GetProfile();
  // The setting says whether to show the dialog, the reverse of the dialog's box: doNotShow 1 is
  // stored as 0.
  profile.write_int(texts::kSettingsSection, texts::kShowStartupDlgEntry,
                    values.doNotShow != 0 ? 0 : 1);
  profile.write_int(texts::kSettingsSection, texts::kDisplayOptionsEntry, values.openOptions);
  profile.write_int(texts::kSettingsSection, texts::kStartupModeEntry, values.mode);
  // StartWindow has already activated Extract, so only Combine needs a switch. It comes before
  // Options, which opens on whichever tab is active.
  if (values.mode == 1) SetActiveTab(kCombineTab);
  if (values.openOptions != 0) ActiveView().OnOptions();
}

// ---- Drops, closing, help, idle ----

void CMainFrame::OnDropFiles(const std::vector<std::string>& paths) {
  // A listing may scan on the tab's worker, which a job or a scan holds.
  if (app_.IsJobRunning() != 0 || app_.IsScanRunning() != 0) {
    // When a job and a scan both run, the message is about the job.
    window_.Boxes().warn(app_.IsJobRunning() != 0 ? texts::kJobRunningOnClose
                                                  : texts::kScanRunningOnClose);
    return;
  }
  CBaseView& view = ActiveView();
  // If the grid refuses to end its edit, the whole drop is ignored and the input settings keep
  // their values.
  if (!view.Grid().commit_edit()) return;
  app_.m_bInputOnDisk = 1;
  app_.m_strInputTape.clear();
  for (const std::string& path : paths) {
    // The extension of the file's own name: a "." in a folder is none.
    const std::string name = platform::file_name(path);
    // The last dot counts, so "run.1.dlis" has the extension "dlis". A name without a dot is
    // warned about and skipped, and the remaining files are still handled.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
      window_.Boxes().warn(texts::kUnrecognizedFileType);
      continue;
    }
    // Both sides are put in upper case, so the comparison ignores the case of ASCII letters.
    const std::string extension = AsciiUpper(name.substr(dot + 1));
    if (extension == AsciiUpper(texts::kDlisExtension) ||
        extension == AsciiUpper(texts::kLisExtension) ||
        extension == AsciiUpper(texts::kTapExtension)) {
      view.AddInputFile(path, "");
      // An aborted listing ends the whole drop; the paths after it are not added.
      if (view.ListingAborted()) break;
    } else {
      window_.Boxes().warn(texts::kUnrecognizedExtension);
    }
  }
}

// Refuses while work runs, and saves the placement only once closing is allowed, so a refused
// attempt leaves the stored one alone.
bool CMainFrame::OnClose(const converters::WindowPlacement& placement, bool maximized) {
  if (app_.IsJobRunning() != 0) {
    window_.Boxes().warn(texts::kJobRunningOnClose);
    return false;
  }
  if (app_.IsScanRunning() != 0) {
    window_.Boxes().warn(texts::kScanRunningOnClose);
    return false;
  }
  converters::SaveWindowPlacement(app_.GetProfile(), placement, maximized);
  return true;
}

void CMainFrame::WinHelp(uint32_t context) {
  window_.Help().show_context(CPlexmoorApp::MapHelpContext(context).context);
}

// Both views get idle time, including the one whose tab is hidden.
void CMainFrame::OnIdle() {
  extract_.OnIdle();
  combine_.OnIdle();
}

// ---- Commands ----

void CMainFrame::RunOnView(void (CBaseView::*action)()) {
  // An edit that cannot be ended cancels the command, so actions run this way never start with a
  // cell half typed.
  CBaseView& view = ActiveView();
  if (view.Grid().commit_edit()) (view.*action)();
}

// The member pointer is bound to a view only when the command runs, so one table entry serves both
// tabs. The enabled state is likewise asked of the active view at each update.
void CMainFrame::AddViewCommand(const std::string& menu, int id, const std::string& text,
                                std::vector<std::string> keys, void (CBaseView::*action)()) {
  commands_.add({id, menu, text, std::move(keys), ""});
  commands_.on_command(id, [this, action] { RunOnView(action); });
  commands_.on_update(id, [this, id](platform::ui::CommandState& state) {
    state.enabled = ActiveView().IsCommandEnabled(id);
  });
}

void CMainFrame::MakeCommands() {
  using platform::ui::CommandState;
  // Unlike AddViewCommand, this helper ends no pending edit; an action that needs that calls
  // commit_edit itself. An empty update function registers no state handler.
  auto add = [this](const char* menu, int id, const char* text, std::vector<std::string> keys,
                    std::function<void()> action, std::function<void(CommandState&)> update) {
    commands_.add({id, menu, text, std::move(keys), ""});
    commands_.on_command(id, std::move(action));
    if (update) commands_.on_update(id, std::move(update));
  };
  // Looks the grid up on every call. Keeping the pointer instead would tie the edit and zoom
  // commands to the tab that was active during construction.
  auto grid = [this] { return &ActiveView().Grid(); };
  auto enabled_by_view = [this](int id) {
    return [this, id](CommandState& state) { state.enabled = ActiveView().IsCommandEnabled(id); };
  };

  AddViewCommand(texts::kFileMenu, kDiskInputCommand, texts::kDiskInputItem, {"Ctrl+D"},
                 &CBaseView::OnDiskInput);
  AddViewCommand(texts::kFileMenu, kTapeInputCommand, texts::kTapeInputItem, {"Ctrl+T"},
                 &CBaseView::OnTapeInput);
  commands_.add_separator(texts::kFileMenu);
  // Only a job disables Exit; a running scan is refused later, in OnClose.
  add(texts::kFileMenu, kExitCommand, texts::kExitItem, {"Ctrl+E"}, [this] { window_.CloseWindow(); },
      [this](CommandState& state) { state.enabled = app_.IsJobRunning() == 0; });

  // Undo and redo go straight to the grid without ending an edit first, unlike cut, copy and paste
  // below.
  add(texts::kEditMenu, kUndoCommand, texts::kUndoItem, {"Ctrl+Z", "Alt+Backspace"},
      [grid] { grid()->undo(); }, enabled_by_view(kUndoCommand));
  add(texts::kEditMenu, kRedoCommand, texts::kRedoItem, {}, [grid] { grid()->redo(); },
      enabled_by_view(kRedoCommand));
  commands_.add_separator(texts::kEditMenu);
  add(texts::kEditMenu, kCutCommand, texts::kCutItem, {"Ctrl+X", "Shift+Del"},
      [this, grid] {
        // When the edit cannot be ended, nothing is cut and the clipboard keeps its content.
        if (grid()->commit_edit()) window_.SetClipboardText(grid()->cut());
      },
      enabled_by_view(kCutCommand));
  add(texts::kEditMenu, kCopyCommand, texts::kCopyItem, {"Ctrl+C", "Ctrl+Ins"},
      [this, grid] {
        if (grid()->commit_edit()) window_.SetClipboardText(grid()->copy_text());
      },
      enabled_by_view(kCopyCommand));
  add(texts::kEditMenu, kPasteCommand, texts::kPasteItem, {"Ctrl+V", "Shift+Ins"},
      [this, grid] {
        if (grid()->commit_edit()) grid()->paste_text(window_.ClipboardText());
      },
      enabled_by_view(kPasteCommand));
  commands_.add_separator(texts::kEditMenu);
  AddViewCommand(texts::kEditMenu, kRemoveRowsCommand, texts::kRemoveRowsItem, {},
                 &CBaseView::OnRemoveRows);

  add(texts::kViewMenu, kZoomInCommand, texts::kZoomInItem, {"PgUp"},
      [grid] { grid()->set_zoom(platform::ui::zoomed_in(grid()->zoom())); },
      enabled_by_view(kZoomInCommand));
  add(texts::kViewMenu, kZoomOutCommand, texts::kZoomOutItem, {"PgDown"},
      [grid] { grid()->set_zoom(platform::ui::zoomed_out(grid()->zoom())); },
      enabled_by_view(kZoomOutCommand));
  add(texts::kViewMenu, kViewAt100Command, texts::kViewAt100Item, {},
      [grid] { grid()->set_zoom(platform::ui::kZoomNormal); }, enabled_by_view(kViewAt100Command));
  commands_.add_separator(texts::kViewMenu);
  AddViewCommand(texts::kViewMenu, kOptionsCommand, texts::kOptionsItem, {},
                 &CBaseView::OnOptions);
  add(texts::kViewMenu, kShowStartupCommand, texts::kShowStartupItem, {},
      [this] { converters::ToggleStartupDialog(app_.GetProfile(), 0); },
      [this](CommandState& state) {
        // Read from the profile at each update, so the check mark follows the stored setting
        // rather than a copy held here.
        state.checked = converters::IsStartupDialogShown(app_.GetProfile());
      });
  commands_.add_separator(texts::kViewMenu);
  for (const auto& [id, text] : {std::pair{kToolBarCommand, texts::kToolbarItem},
                                 std::pair{kStatusBarCommand, texts::kStatusBarItem}}) {
    // The handlers outlive the loop, so each takes its own copy of id. The initialised capture is
    // also needed because C++17 lambdas cannot capture a structured binding directly.
    add(texts::kViewMenu, id, text, {},
        [this, id = id] { window_.ShowBar(id, !window_.IsBarShown(id)); },
        [this, id = id](CommandState& state) {
          // created_ is tested first, so an update before OnCreate shows the entry unchecked
          // without asking the window.
          state.checked = created_ && window_.IsBarShown(id);
        });
  }

  // Each tab's own job command, disabled in the other tab.
  add(texts::kProcessMenu, kCombineCommand, texts::kCombineItem, {},
      [this] {
        // The action checks the tab itself as well as the update handler, so a call that arrives
        // in the other tab does nothing. Then the edit is ended before the job reads the grid.
        if (mode_ == 1 && combine_.Grid().commit_edit()) combine_.OnCombine();
      },
      [this](CommandState& state) {
        state.enabled = mode_ == 1 && combine_.IsCommandEnabled(kCombineCommand);
      });
  add(texts::kProcessMenu, kExtractCommand, texts::kExtractItem, {},
      [this] {
        if (mode_ == 0 && extract_.Grid().commit_edit()) extract_.OnExtract();
      },
      [this](CommandState& state) {
        state.enabled = mode_ == 0 && extract_.IsCommandEnabled(kExtractCommand);
      });
  commands_.add_separator(texts::kProcessMenu);
  AddViewCommand(texts::kProcessMenu, kScanCommand, texts::kScanItem, {},
                 &CBaseView::OnScanDlisFile);
  AddViewCommand(texts::kProcessMenu, kFilePropertiesCommand, texts::kFilePropertiesItem, {},
                 &CBaseView::OnDisplayFileProperties);
  AddViewCommand(texts::kProcessMenu, kVerifyCommand, texts::kVerifyItem, {},
                 &CBaseView::OnStorageSetVerify);
  AddViewCommand(texts::kProcessMenu, kOutputViewerCommand, texts::kOutputViewerItem, {},
                 &CBaseView::OnOutputFileView);
  commands_.add_separator(texts::kProcessMenu);
  // Abort runs while a job waits in its local loop: no edit is ended first.
  add(texts::kProcessMenu, kAbortCommand, texts::kAbortItem, {},
      [this] { ActiveView().OnAbortProcessing(); }, enabled_by_view(kAbortCommand));

  add(texts::kHelpMenu, kHelpTopicsCommand, texts::kHelpTopicsItem, {},
      [this] { window_.Help().show_contents(); }, {});
  add(texts::kHelpMenu, kGettingStartedCommand, texts::kGettingStartedItem, {},
      [this] { WinHelp(kGettingStartedHelp); }, {});
  add(texts::kHelpMenu, kTutorialCommand, texts::kTutorialItem, {},
      [this] { WinHelp(kTutorialHelp); }, {});
  add(texts::kHelpMenu, kSupportCommand, texts::kSupportItem, {},
      [this] { WinHelp(kSupportHelp); }, {});
  commands_.add_separator(texts::kHelpMenu);
  add(texts::kHelpMenu, kAboutCommand, texts::kAboutItem, {}, [this] { window_.ShowAboutBox(); },
      {});
  // Keys without a menu entry: the main window's help.
  for (const auto& [id, key] :
       {std::pair{kHelpCommand, "F1"}, std::pair{kContextHelpCommand, "Shift+F1"}}) {
    // An empty menu name and text register the key alone, and both keys open the same topic.
    add("", id, "", {key}, [this] { WinHelp(kMainWindowHelp); }, {});
  }

  // The nonzero ids all belong to commands added above; a new button needs its command in the
  // table too.
  commands_.set_tool_bar({kDiskInputCommand, kTapeInputCommand, 0, kCutCommand, kCopyCommand,
                          kPasteCommand, 0, kCombineCommand, kExtractCommand, kScanCommand,
                          kAbortCommand, 0, kOptionsCommand, kFilePropertiesCommand, 0,
                          kAboutCommand});
}

}  // namespace plexmoor
