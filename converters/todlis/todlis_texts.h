/*
 * Holds the wording that the batch run, the window's traits and the view's traits draw on, as
 * compile-time constants with no logic. Some strings are finished sentences, some are printf-style
 * formats whose placeholders fix the number, type and order of the arguments, and some are
 * fragments joined to a path, so an edit to one has to fit the way it is used. The column arrays
 * are read by position. In the menu table a Ctrl key shown after the tab in an item's text must
 * also stand in that item's key list, because a test runs the command of each one shown.
 */
#pragma once
// todlis's own texts: its batch lines, help text, the LIS input checks'
// messages and its window's. The texts it shares with tolis are in
// converters/shell/shell_texts.h.

#include "converters/shell/shell_texts.h"
#include "converters/todlis/command_ids.h"
#include "converters/view/menu_item.h"

namespace todlis::texts {

// Batch run lines, printed as they stand.
inline constexpr char kNoInputLine[] = "The /lis input file is not specified";
// The one placeholder is the input path. The similar line for an output that already exists takes
// the output path instead.
inline constexpr char kInputMissingLine[] = "The /lis input file %s does not exist.";
// Has no placeholder, unlike the lines around it, so it is complete without an argument.
inline constexpr char kTapeWithoutOutputLine[] = "The /dlis output file must be specified when input is from tape.";
// An existing output is a reason to refuse here, not something to replace. The placeholder is the
// output path.
inline constexpr char kOutputExistsLine[] = "The /dlis output file %s already exists. Can't overwrite";
// Takes three strings in this order: input, output, log. All three are %s, so swapped arguments
// would still compile and print a wrong sentence.
inline constexpr char kSuccessLine[] =
    "Successful conversion of /lis input file %s to /dlis output file %s, see conversion /log file written to %s.";
// Takes input, output, an integer result code, then the log path. The %d stands third, so the log
// path moves to fourth place here, while it is third in the success line.
inline constexpr char kFailureLine[] =
    "Unsuccessful conversion of /lis input file %s to /dlis output file %s Result Code %d, see conversion /log "
    "file written to %s.";
// The run's lines where the conversion log could not be written, and why
// a failed conversion failed on an input the converter would not open.
inline constexpr char kSuccessWithoutLogLine[] =
    "Successful conversion of /lis input file %s to /dlis output file %s; no conversion /log file written.";
inline constexpr char kFailureWithoutLogLine[] =
    "Unsuccessful conversion of /lis input file %s to /dlis output file %s Result Code %d; no conversion /log file "
    "written.";
// Worded as a sentence of its own, because it adds a reason to a failure line and does not replace
// it. It names the input again.
inline constexpr char kInputNotLisLine[] = "Reason: the /lis input file %s is not a LIS file.";
// What the log's refusals call the input and the output.
inline constexpr char kInputRole[] = "/lis input file";
// Uses the same words as the batch lines, so that the log and the console call the file by one
// name. Keep them alike when either changes.
inline constexpr char kOutputRole[] = "/dlis output file";

// The help text, written line by line as it stands.
inline constexpr const char* kHelpLines[] = {
    "LIS to DLIS converter commandline syntax:\n",
    "\ntodlis /switch [parameter] /switch2 [parameter2] /switch3\n",
    "\nLIS to DLIS converter switches are:\n",
    "\n/lis   [param] - LIS input file specification (required)\n",
    "/dlis  [param] - Output file name specification\n",
    "\t  (optional unless path and name not to be based on input file)\n",
    "/clog  [param] - Log file specification\n",
    "\t  (optional unless pathname not to be based on output file)\n",
    "/mode  - Output Mode - Combined if set, Separate is default\n",
    "/help  - print this message to stdout - must be last switch\n",
    "/interactive - open the window - must be last switch\n",
    "\nOnly the first letter of each switch is required.\n",
    "Follow switches with their requisite parameter.\n",
    "  Leave at least one space between items.\n",
    "\nThe conversion will be done for the entire LIS file.\n",
};

// The status bar while a row converts.
inline constexpr char kConvertingText[] = "Converting LIS File";

// The LIS input checks.
inline constexpr char kTapeNotOpened[] = "Could not open tape device for format verification.\n";
// Names no file. The text for a refused disk file is kInvalidLis, which is joined to the path.
inline constexpr char kNotLis[] = "Not an LIS File!";

// The output name of a combined output, or of an input without a name.
inline constexpr char kDefaultOutputBase[] = "LIStoDLIS";

// ---- The window.

inline constexpr char kTitle[] = "LIS to DLIS Converter";
inline constexpr char kAboutCaption[] = "About LIS to DLIS Converter";

// Settings (section "Settings").
inline constexpr char kLastLisDirEntry[] = "LastLisDir";

// The grid's columns by id, 0 the row header.
inline constexpr const char* kColumnTitles[] = {"",
                                                "LIS Folder",
                                                "LIS Name",
                                                converters::kDateTitle,
                                                converters::kTimeTitle,
                                                converters::kFileSizeTitle,
                                                "DLIS Folder",
                                                "DLIS Name",
                                                converters::kStatusTitle};
// Parallel to kColumnTitles: entry n is the tip of the column titled by entry n, from 0 for the
// row header to 8 for the status. A column added, removed or moved in one array needs the same
// change in the other.
inline constexpr const char* kColumnTips[] = {
    converters::kRowHeaderTip,
    "Input LIS file Folder",
    "Input LIS file name",
    "LIS file modification date. (Control panel Regional Settings affects format)",
    "LIS file modification time. (Control panel Regional Settings affects format)",
    "LIS file size in bytes.",
    "Output DLIS file Folder",
    "Output DLIS file name",
    converters::kStatusTip,
};

// The status bar's output-mode pane's sample.
inline constexpr char kModePaneSample[] = "Sep  ";

// Inputs.
inline constexpr char kDiskInputTitle[] = "Select one or more LIS files";
// Pairs of label and pattern split by single bars and closed by a double bar, the form Windows
// file dialogs use. The dialog offers .tap and other files too, while a drop is stricter: of
// run.LIS, run.tap and a name without an extension, the window test gets a row for run.LIS alone.
inline constexpr char kDiskInputFilter[] = "LIS Files (*.lis)|*.lis|TAP Files (*.tap)|*.tap|All Files (*.*)|*.*||";
// Written without a dot. It serves both as the view's input extension and as the file dialog's
// default one. An output name may not end in it, whatever its case: "back.LIS" typed as an output
// becomes "back.dlis" after a warning.
inline constexpr char kLisExtension[] = "lis";
// Also without a dot. The window's traits and the view's OutputExtension both take it from here,
// so the two can't differ. It turns run.lis into run.dlis and completes a typed "plain" to
// "plain.dlis".
inline constexpr char kDlisExtension[] = "dlis";
// Shown when the tape chosen with Tape Input turns out to hold DLIS. No row is added for it.
inline constexpr char kDlisTape[] = "DLIS file type found. Cannot Process.";
// Warns about an input given without any slash, such as "run.lis". It is a warning and no refusal:
// the row is still added, with its input folder and name empty.
inline constexpr char kInvalidFilespec[] = "Invalid input filespec passed on command line";
// Begins with a space and a dash because the input's path is put in front of it, giving
// "/data/x.lis - Invalid LIS File".
inline constexpr char kInvalidLis[] = " - Invalid LIS File";
inline constexpr char kBrowseTitle[] = "Select a directory for the DLIS output file";

// Do Conversion.
inline constexpr char kDefaultLogName[] = "LtoD.log";
// Spells out the default log name instead of using kDefaultLogName, so a change to that constant
// has to be made here as well. The doubled backslash shows as one.
inline constexpr char kNoLogFile[] = "No Log File Specified in Options Dialog, trying input_device\\LtoD.log...";

// The Options dialog.
inline constexpr char kOptionsCaption[] = "LIS to DLIS Options";
inline constexpr char kOutputDeviceGroup[] = "DLIS Output Device";
// Heads the choice between separate and combined outputs, the same choice that the status bar's
// mode pane shows and that /mode makes on the command line.
inline constexpr char kOutputModeGroup[] = "DLIS Output";

// The Startup dialog.
inline constexpr char kStartupCaption[] = "LIS to DLIS Startup";
inline constexpr char kStartupWelcome[] =
    "Welcome to the LIS to DLIS Converter!\n\nThis utility allows you to Convert LIS storage sets on disk or tape  "
    "to  DLIS storage sets on disk or tape.";
// The advice exists because a conversion covers the entire LIS file, as the help text says; a
// single file has to be extracted beforehand.
inline constexpr char kStartupAdvice[] =
    "If you wish to convert a single file in a multi-file LIS storage set to DLIS, you may find it easier to use the "
    "Plexmoor to first extract just the files you need from the storage set, and then use this utility to do the "
    "conversion to DLIS.";

// The menus, keys and tool bar.
inline constexpr converters::MenuItem kMenu[] = {
    {converters::kFileMenu, ids::kDiskInput, "&LIS Disk Input\tCtrl+L", {"Ctrl+L"},
     "Select LIS Disk Input File\nSelect LIS Disk Input File"},
    {converters::kFileMenu, ids::kTapeInput, converters::kTapeInputItem, {"Ctrl+T"},
     "Select LIS Input Tape Device to Open\nSelect LIS Input Tape Device to Open"},
    {converters::kFileMenu, 0, nullptr, {}, nullptr},
    converters::kExitMenuItem,
    converters::kUndoMenuItem,
    converters::kRedoMenuItem,
    {converters::kEditMenu, 0, nullptr, {}, nullptr},
    converters::kCutMenuItem,
    converters::kCopyMenuItem,
    converters::kPasteMenuItem,
    {converters::kEditMenu, ids::kRemoveRows, converters::kRemoveRowsItem, {}, converters::kRemoveRowsPrompt},
    converters::kToolbarMenuItem,
    converters::kStatusBarMenuItem,
    {converters::kViewMenu, ids::kShowStartupDialog, converters::kShowStartupItem, {}, converters::kShowStartupPrompt},
    {converters::kViewMenu, 0, nullptr, {}, nullptr},
    {converters::kViewMenu, ids::kZoomIn, "Zoom In", {"PgUp"}, converters::kZoomInPrompt},
    {converters::kViewMenu, ids::kZoomOut, "Zoom Out", {"PgDown"}, converters::kZoomOutPrompt},
    {converters::kViewMenu, ids::kZoomNormal, converters::kZoomNormalItem, {}, converters::kZoomNormalPrompt},
    {converters::kConvertMenu, ids::kDoConversion, converters::kDoConversionItem, {},
     "Do the LIS to DLIS Conversion on the selected files\nConvert Files"},
    {converters::kConvertMenu, ids::kOptions, "Options", {"Ctrl+O"}, converters::kOptionsPrompt},
    {converters::kConvertMenu, ids::kViewLogFile, converters::kViewLogItem, {}, converters::kViewLogPrompt},
    {converters::kConvertMenu, ids::kVerify, "&Verfiy DLIS Conversion", {},
     "Verify the converted DLIS file\nVerify the converted DLIS file"},
    {converters::kConvertMenu, 0, nullptr, {}, nullptr},
    {converters::kConvertMenu, ids::kStopConverting, converters::kStopItem, {}, converters::kStopPrompt},
    {converters::kConvertMenu, ids::kAbortConversion, converters::kAbortItem, {}, converters::kAbortPrompt},
    converters::kHelpTopicsMenuItem,
    {converters::kHelpMenu, ids::kGettingStarted, converters::kGettingStartedItem, {},
     "Quick Operating Instructions\nQuick Operating Instructions"},
    {converters::kHelpMenu, ids::kTutorial, converters::kTutorialItem, {},
     "Open the Help File Tutorial\nOpen the Help File Tutorial"},
    {converters::kHelpMenu, ids::kTechnicalSupport, "&Technical Support", {},
     "Technical Support Information\nTechnical Support Information"},
    {converters::kHelpMenu, 0, nullptr, {}, nullptr},
    {converters::kHelpMenu, converters::kAboutCommand, "&About LIS to DLIS", {}, nullptr},
    converters::kHelpKeyMenuItem,
    converters::kContextHelpMenuItem,
};

// Started for the window where none can be shown.
inline constexpr char kNoDisplay[] =
    "todlis: no display to show the window on; \"todlis /help\" shows the command line.\n";

}  // namespace todlis::texts
