#pragma once
// The viewer's commands: their ids, menus, keys, prompts and the tool bar,
// and the help contexts the help commands ask for.

#include "platform/ui/command_table.h"
#include "tailpane/viewer_build.h"

namespace tailpane {

namespace ids {
inline constexpr int kUpdateAll = 32775;
inline constexpr int kCloseAll = 32776;
inline constexpr int kSearch = 32777;
inline constexpr int kSetFont = 32778;
inline constexpr int kOptions = 32779;
inline constexpr int kSearchSelection = 32782;
inline constexpr int kTechnicalSupport = 32788;
inline constexpr int kGettingStarted = 32792;
inline constexpr int kTutorial = 32793;
inline constexpr int kOpen = 57601;
inline constexpr int kClose = 57602;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kUpdate = 57610;
inline constexpr int kSend = 57612;
inline constexpr int kRecentFile = 57616;
inline constexpr int kCopy = 57634;
inline constexpr int kFind = 57636;
inline constexpr int kPaste = 57637;
inline constexpr int kSelectAll = 57642;
inline constexpr int kArrangeIcons = 57649;
inline constexpr int kCascade = 57650;
inline constexpr int kTileHorizontal = 57651;
inline constexpr int kTileVertical = 57652;
inline constexpr int kAbout = 57664;
inline constexpr int kExit = 57665;
inline constexpr int kHelpTopics = 57666;
inline constexpr int kContextHelp = 57669;
inline constexpr int kHelp = 57670;
inline constexpr int kToolbar = 59392;
inline constexpr int kStatusBar = 59393;
// The status panes.
inline constexpr int kTimePane = 59142;
inline constexpr int kLineColumnPane = 59143;
// The search combo's place in the tool bar.
inline constexpr int kSearchComboSeparator = 102;
}  // namespace ids

// The position of the tool bar's separator that the search combo replaces.
inline constexpr int kSearchComboIndex = 8;

// Fills the table: the menus of a file window, the keys, the tool bar.
void add_viewer_commands(platform::ui::CommandTable& table, Build build);

// Whether a menu entry is offered while no file window is open (the menu of
// the main window alone).
bool shown_without_file_window(int id);

// The help contexts: the help commands' own, and the remapping of the
// contexts the window parts ask for.
inline constexpr unsigned long kTechnicalSupportContext = 0x18014;
inline constexpr unsigned long kGettingStartedContext = 0x18018;
inline constexpr unsigned long kTutorialContext = 0x18019;
inline constexpr unsigned long kMainWindowContext = 0x20080;
inline constexpr unsigned long kFileWindowContext = 0x20081;
// F1 in a dialog asks for 0x20000 plus its template: the About box (100),
// the options sheet's Update (134) and Search (159) pages, and the Find
// dialog (the system's find template, 1540).
inline constexpr unsigned long kAboutDialogContext = 0x20064;
inline constexpr unsigned long kUpdatePageContext = 0x20086;
inline constexpr unsigned long kSearchPageContext = 0x2009F;
inline constexpr unsigned long kFindDialogContext = 0x20604;
unsigned long help_context_for(unsigned long asked);

}  // namespace tailpane
