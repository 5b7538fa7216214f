#pragma once
// The viewer's own texts: window and menu texts, messages, settings names.
// Each appears here once; the code and the tests use these names.

namespace tailpane::texts {

// Titles of the two builds; the settings live under the title.
inline constexpr char kTitle98[] = "ASCII Glimmet98";
inline constexpr char kTitle[] = "ASCII Glimmet";
inline constexpr char kAboutCaption98[] = "About ASCII Glimmet98";
inline constexpr char kAboutCaption[] = "About ASCII Glimmet";
inline constexpr char kAboutMenu98[] = "&About ASCII Glimmet98";
inline constexpr char kAboutMenu[] = "&About ASCII Glimmet";

// About box.
inline constexpr char kProductName[] = "Quarrix";
inline constexpr char kProductVersion[] = "2.1";
inline constexpr char kBuildPrefix[] = "[Build: ";
inline constexpr char kBuildName[] = "10C0-121";
inline constexpr char kBuildSuffix[] = "]";
inline constexpr char kOk[] = "OK";

// The Open dialog.
inline constexpr char kLogFilter[] = "Log Files (*.log)|*.log";
inline constexpr char kLasFilter[] = "Las Files (*.las)|*.las";
inline constexpr char kTextFilter[] = "Text Files (*.txt)|*.txt";
inline constexpr char kAllFilter[] = "All Files (*.*)|*.*|";
inline constexpr char kPromotedFilterMiddle[] = " Files (*.";
inline constexpr char kPromotedFilterPattern[] = ")|*.";
inline constexpr char kOpenTitle[] = "Select one or more ASCII files";
inline constexpr char kOpenDefaultExtension[] = "txt";
// Save As: the document names no file type.
inline constexpr char kSaveAsFilter[] = "All Files (*.*)|*.*||";

// Status bar.
inline constexpr char kIdleMessage[] = "Ready";
inline constexpr char kReadingPrefix[] = "Reading ";
inline constexpr char kFormattingMessage[] = "Formatting .... Please Wait";
inline constexpr char kLineColumnFormat[] = "Ln %lld, Col %lld";
inline constexpr char kLineColumnPaneSample[] = "Ln 0000, Col 000";
inline constexpr char kTimePaneSample[] = "Doc creation     time";
inline constexpr char kTimeFormat[] = "%c";

// Search.
inline constexpr char kPassedEnd[] = "Passed end of file";
inline constexpr char kPassedBeginning[] = "Passed beginning of file";
inline constexpr char kCannotFind[] = "Cannot find ";
// Our own: what stands for the rest of a search text too long to quote
// whole in the not-found box.
inline constexpr char kQuoteCut[] = "...";
inline constexpr char kBadPattern[] = "Error in regular expression: ";
// Our own: the reason given for a pattern too costly to compile.
inline constexpr char kPatternTooCostly[] =
    "The pattern repeats too much to be searched for (too many nested repetitions)";
inline constexpr char kComboFontFace[] = "MS Sans Serif";

// Syntax presets, in the order they are looked up and offered.
inline constexpr char kSyntaxEmacs[] = "emacs";
inline constexpr char kSyntaxAwk[] = "awk";
inline constexpr char kSyntaxPosixAwk[] = "POSIX awk";
inline constexpr char kSyntaxGrep[] = "grep";
inline constexpr char kSyntaxEgrep[] = "egrep";
inline constexpr char kSyntaxPosixEgrep[] = "POSIX egrep";
inline constexpr char kSyntaxPosixBasic[] = "POSIX basic";
inline constexpr char kSyntaxPosixExtended[] = "POSIX extended";

// Settings: sections and values.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kAutoScrollValue[] = "AutoScroll";
inline constexpr char kCaseSensitiveValue[] = "CaseSensitive";
inline constexpr char kRegexSearchValue[] = "RegexSearch";
inline constexpr char kRegexSyntaxValue[] = "RegexSyntax";
inline constexpr char kUpdateIntervalValue[] = "UpdateInterval";
inline constexpr char kSearchSection[] = "Search";
inline constexpr char kHistoryValueFormat[] = "Find%1d";
inline constexpr char kFontSection[] = "Font";
inline constexpr char kFontHeight[] = "Height";
inline constexpr char kFontWeight[] = "Weight";
inline constexpr char kFontItalic[] = "Italic";
inline constexpr char kFontUnderline[] = "Underline";
inline constexpr char kFontPitchAndFamily[] = "PitchAndFamily";
inline constexpr char kFontFaceName[] = "FaceName";
inline constexpr char kDefaultFaceName[] = "Courier New";

// Options.
inline constexpr char kOptionsCaption[] = "ASCII Glimmet Options";
inline constexpr char kUpdatePageCaption[] = "Update";
inline constexpr char kUpdateIntervalLabel[] = "Update Interval:";
inline constexpr char kSecondsLabel[] = "seconds";
inline constexpr char kScrollToEndLabel[] = "Scroll to end on update:";
inline constexpr char kSearchPageCaption[] = "Search";
inline constexpr char kCaseSensitiveLabel[] = "Case Sensitive";
inline constexpr char kRegularExpressionLabel[] = "Regular Expression";
inline constexpr char kCancel[] = "Cancel";
// Our own wording: the interval that the Update page refuses.
inline constexpr char kIntervalOutOfRange[] = "Enter a whole number of seconds from 0 to 900.";

// Failure reports (our own wording): a file that cannot be opened or read.
inline constexpr char kCannotOpenPrefix[] = "Cannot open ";
inline constexpr char kCannotSavePrefix[] = "Cannot save ";
// Our own: why Save As does not write over a file a window shows.
inline constexpr char kSaveOverAShownFile[] = "it is a file a window shows, which is left as it is";
inline constexpr char kFailedToOpen[] = "Failed to open document.";
// Our own: why a pipe, a socket or a device is not opened.
inline constexpr char kIsAPipe[] = "It is a pipe, not a file.";
inline constexpr char kIsASocket[] = "It is a socket, not a file.";
inline constexpr char kIsADevice[] = "It is a device, not a file.";

// Menus.
inline constexpr char kFileMenu[] = "&File";
inline constexpr char kEditMenu[] = "&Edit";
inline constexpr char kViewMenu[] = "&View";
inline constexpr char kWindowMenu[] = "&Window";
inline constexpr char kHelpMenu[] = "&Help";
inline constexpr char kPopupMenu[] = "Popup";

inline constexpr char kOpenItem[] = "&Open...\tCtrl+O";
inline constexpr char kUpdateItem[] = "&Update";
inline constexpr char kUpdateAllItem[] = "Update &All\tCtrl+U";
inline constexpr char kCloseItem[] = "&Close";
inline constexpr char kCloseAllItem[] = "C&lose All";
inline constexpr char kSaveAsItem[] = "&Save As...\tCtrl+S";
inline constexpr char kSendItem[] = "Send...";
inline constexpr char kPrintItem[] = "&Print...\tCtrl+P";
inline constexpr char kPrintPreviewItem[] = "Print Pre&view";
inline constexpr char kPrintSetupItem[] = "P&rint Setup...";
inline constexpr char kRecentFileItem[] = "Recent File";
inline constexpr char kExitItem[] = "E&xit";
inline constexpr char kCopyItem[] = "&Copy\tCtrl+C";
inline constexpr char kSelectAllItem[] = "Select &All\tCtrl+A";
inline constexpr char kFindItem[] = "&Find...\tCtrl+F";
inline constexpr char kToolbarItem[] = "&Toolbar";
inline constexpr char kStatusBarItem[] = "&Status Bar";
inline constexpr char kOptionsItem[] = "Options...";
inline constexpr char kSetFontItem[] = "Set &Font...";
inline constexpr char kCascadeItem[] = "&Cascade";
inline constexpr char kTileHorizontalItem[] = "Tile &Horizontal\tCtrl+H";
inline constexpr char kTileVerticalItem[] = "Tile &Vertical";
inline constexpr char kArrangeIconsItem[] = "&Arrange Icons";
inline constexpr char kHelpTopicsItem[] = "&Help Topics";
inline constexpr char kGettingStartedItem[] = "Getting Started";
inline constexpr char kTutorialItem[] = "Tutorial";
inline constexpr char kTechnicalSupportItem[] = "&Technical Support";
// Commands reached by keys and the tool bar only.
inline constexpr char kSearchCommand[] = "Search";
inline constexpr char kSearchSelectionCommand[] = "Search for the selection";
inline constexpr char kHelpCommand[] = "Help";
inline constexpr char kContextHelpCommand[] = "Help on a window part";
inline constexpr char kPasteCommand[] = "Paste";

// Prompts: status-bar text, then the tool tip after a line break.
inline constexpr char kUpdateAllPrompt[] = "Update all documents\nUpdate All";
inline constexpr char kCloseAllPrompt[] = "Close all documents\nClose All";
inline constexpr char kSearchPrompt[] = "Search\nSearch";
inline constexpr char kSetFontPrompt[] = "Select font to use for document";
inline constexpr char kOptionsPrompt98[] =
    "Change ASCII Glimmet Options\nChange ASCII Glimmet Options";
inline constexpr char kOptionsPrompt[] = "Change ASCII Glimmet Options";
inline constexpr char kTechnicalSupportPrompt[] =
    "How to contact Technical Support for this product.\nTech Support";
inline constexpr char kGettingStartedPrompt[] =
    "Quick Operating Instructions\nQuick Operating Instructions";
inline constexpr char kTutorialPrompt[] =
    "Open the Help File Tutorial\nOpen the Help File Tutorial";
// Prompts of the standard commands (our own wording).
inline constexpr char kOpenPrompt[] = "Open one or more files\nOpen";
inline constexpr char kUpdatePrompt[] = "Read what was added to the active file\nUpdate";
inline constexpr char kClosePrompt[] = "Close the active file\nClose";
inline constexpr char kSaveAsPrompt[] = "Save a copy of the active file's text\nSave As";
inline constexpr char kSendPrompt[] = "Send the active file by mail\nSend";
inline constexpr char kPrintPrompt[] = "Print the active file\nPrint";
inline constexpr char kPrintPreviewPrompt[] = "Show the pages as they will print\nPrint Preview";
inline constexpr char kPrintSetupPrompt[] = "Choose the printer and the paper\nPrint Setup";
inline constexpr char kRecentFilePrompt[] = "Open a file opened before";
inline constexpr char kExitPrompt[] = "Quit the program\nExit";
inline constexpr char kCopyPrompt[] = "Copy the selection to the clipboard\nCopy";
inline constexpr char kSelectAllPrompt[] = "Select the whole text\nSelect All";
inline constexpr char kFindPrompt[] = "Find a text\nFind";
inline constexpr char kToolbarPrompt[] = "Show or hide the tool bar\nToggle Toolbar";
inline constexpr char kStatusBarPrompt[] = "Show or hide the status bar\nToggle Status Bar";
inline constexpr char kCascadePrompt[] = "Arrange the windows so they overlap\nCascade Windows";
inline constexpr char kTileHorizontalPrompt[] =
    "Arrange the windows one above the other\nTile Horizontally";
inline constexpr char kTileVerticalPrompt[] = "Arrange the windows side by side\nTile Vertically";
inline constexpr char kArrangeIconsPrompt[] = "Arrange the minimised windows\nArrange Icons";
inline constexpr char kHelpTopicsPrompt[] = "List the help topics\nHelp Topics";
inline constexpr char kAboutPrompt[] = "Show the program's version\nAbout";
inline constexpr char kContextHelpPrompt[] = "Help on a part of the window\nHelp";
inline constexpr char kPastePrompt[] = "Paste the clipboard into the search field\nPaste";

// The find dialog.
inline constexpr char kFindCaption[] = "Find";
inline constexpr char kFindWhatLabel[] = "Fi&nd what:";
inline constexpr char kMatchCaseLabel[] = "Match &case";
inline constexpr char kDirectionLabel[] = "Direction";
inline constexpr char kDirectionUp[] = "&Up";
inline constexpr char kDirectionDown[] = "&Down";
inline constexpr char kFindNextButton[] = "&Find Next";

// Automation: the bus name and object path that both builds serve, and the
// service file that lets the bus start the viewer.
inline constexpr char kBusName[] = "org.veltrane.Tailpane";
inline constexpr char kObjectPath[] = "/org/veltrane/Tailpane";
inline constexpr char kInterfaceName[] = "org.veltrane.Tailpane";
inline constexpr char kAutomationSwitch[] = "Automation";
inline constexpr char kEmbeddingSwitch[] = "Embedding";
inline constexpr char kNotYourViewer[] = "Only the user who runs the viewer may call it.";
inline constexpr char kNoSessionBus[] =
    "no session bus: the viewer runs without serving automation clients";
inline constexpr char kNameNotTaken[] = "cannot serve automation clients: ";

// The command line, printed by --help (-h, /?) after "usage: " and the
// program's name, a line each.
inline constexpr const char* kUsageLines[] = {
    " [FILES[,FILES...] ...]   view the files as they grow",
    " -Automation              serve automation clients on the session bus",
    " --help                   print this text",
};
inline constexpr char kUsageNote[] = "* and ? in a file name match the names of its folder.\n";
// A switch the viewer does not know: after the program's name and the switch
// in double quotes.
inline constexpr char kUnknownSwitch[] = "\" is not a switch of this program; \"--help\" shows the command line.\n";
// Started where no window can be shown: after the program's name.
inline constexpr char kNoDisplay[] = ": no display to show the window on; \"--help\" shows the command line.\n";

}  // namespace tailpane::texts
