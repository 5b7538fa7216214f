/*
 * Holds the wording of the batch run, the input probe and the window as compile-time constants.
 * Some strings are templates whose %s and %d are filled in order, some are fragments joined to a
 * file name, and some are tables read by position, so an edit has to keep placeholders, blanks at
 * the ends and the order of entries. The window's captions, menu and startup texts reach the
 * shared frame through TolisWindowTraits, while the view shows others itself. A few strings are
 * settings keys or file names and not mere wording.
 */
#pragma once
// tolis's own texts: its batch lines, help text, the input probe's answers
// and its window's. The texts it shares with todlis are in
// converters/shell/shell_texts.h.

#include "converters/shell/shell_texts.h"
#include "converters/tolis/command_ids.h"
#include "converters/view/menu_item.h"

namespace tolis::texts {

// Batch run lines, printed as they stand.
inline constexpr char kSuccessLine[] =
    "Successful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s, \n see "
    "conversion /log file written to %s.";
// The words /alias, /dlis, /lis and /log in these lines point the user at the switches, so they
// have to agree with kHelpLines when a switch changes its name.
inline constexpr char kNoAliasLine[] = "The /alias Channel mapping File is not specified";
inline constexpr char kAliasMissingLine[] = "The /alias Channel mapping file %s does not exist.";
// An alias file that exists but holds nothing has its own line, apart from the missing one above.
inline constexpr char kAliasEmptyLine[] = "Input Alias file %s is empty.";
inline constexpr char kInputMissingLine[] = "The /dlis input file %s does not exist.";
inline constexpr char kOutputExistsLine[] = "The /lis output file %s already exists. Can't overwrite";
// An output name is otherwise optional because it can be based on the input file's name; a tape
// has no such name to start from.
inline constexpr char kTapeWithoutOutputLine[] = "The /lis output file must be specified if input is from tape.";
// Filled in the order input, output, alias file, result code, log file. The code is the only %d
// and comes fourth; kSuccessLine has no code, so the two cannot share one argument list.
inline constexpr char kFailureLine[] =
    "Unsuccessful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s Result Code "
    "%d, \nsee conversion /log file written to %s.";
// Ends in a full stop without a line feed, so that kVersion2InputReason, which opens with a blank,
// can follow on the same line: "... input file a.dlis. It is an RP66 version 2 storage unit (label
// V2.00), ...".
inline constexpr char kNotStartedLine[] = "Unable to start conversion for /dlis input file %s.";
inline constexpr char kNoInputLine[] = "The /dlis input file is not specified";
// The run's lines where the conversion log could not be written, and why
// a failed conversion failed on an input the converter would not open.
inline constexpr char kSuccessWithoutLogLine[] =
    "Successful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s; no conversion "
    "/log file written.";
// Takes the first four arguments of kFailureLine in the same order and leaves out the fifth, the
// log's path.
inline constexpr char kFailureWithoutLogLine[] =
    "Unsuccessful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s Result Code "
    "%d; no conversion /log file written.";
inline constexpr char kInputNotDlisLine[] = "Reason: the /dlis input file %s could not be read as DLIS.";
// Said after the line that the conversion could not start, of an input
// whose label names RP66 version 2 (the label's version text).
inline constexpr char kVersion2InputReason[] =
    " It is an RP66 version 2 storage unit (label %s), which tolis does not read: it converts "
    "RP66 version 1 DLIS.";
// What the log's refusals call the input and the output.
inline constexpr char kInputRole[] = "/dlis input file";
inline constexpr char kOutputRole[] = "/lis output file";
inline constexpr char kUnmappedHeading[] = "Following DLIS channels not mapped by alias file:\n";
// Brings its own line feed, as the heading above does, unlike the batch lines, which end without
// one.
inline constexpr char kAllMappedLine[] = "All long DLIS channels mapped by alias file\n";

// The help text, a line each (the line feeds are the program's).
inline constexpr const char* kHelpLines[] = {
    "DLIS to LIS converter commandline syntax:",
    "\ntolis /switch [parameter] /switch2 [parameter2] /switch3",
    "\nDLIS to LIS converter switches are:",
    "\n/dlis  [param] - DLIS input file specification (required)",
    "/alias [param] - Alias (Channel Mapping) file specification (required)",
    "/lis   [param] - Output file name specification",
    "\t  (optional unless path and name not to be based on input file)",
    "/clog  [param] - Log file specification",
    "\t  (optional unless pathname not to be based on output file)",
    "/tif   - Output format will be TIF if set, LIS otherwise",
    "/smblk - Output block size will be 1024 if set, 8192 otherwise",
    "/mode  - Output Mode - Combined if set, Separate is default",
    "/help  - print this message to stdout - must be last switch",
    "/interactive - open the window - must be last switch",
    "\nOnly the first letter of each switch is required.",
    "Follow switches with their requisite parameter.",
    "  Leave at least one space between items.",
    "Example: tolis /d ~/data/run1.dlis /a ~/lib/default.alias /t >run.log",
    "\nThe conversion will be done for the entire DLIS file.",
};

// The status bar while a row converts.
inline constexpr char kConvertingText[] = "Converting DLIS File";

// The input probe's result texts.
inline constexpr char kProbeSuccess[] = "success";
inline constexpr char kTapeInUse[] = "Tape drive already in use!";
inline constexpr char kLibraryNotStarted[] = "Wellio could not be initialized!";
inline constexpr char kNoLogicalUnit[] = "Error assigning logical unit number!";
inline constexpr char kStorageSetNotRead[] = "Error attempting to read Storage Set!";
inline constexpr char kStorageSetNotOpened[] = "Open storage set error!";
// A file recognised as LIS gets an answer of its own, so the user can tell a wrong kind of file
// from one that is not recognised at all.
inline constexpr char kLisFound[] = "LIS - not DLIS, file found!";
inline constexpr char kUnknownFileType[] = "Unknown file type encountered!";

// ---- The window.

inline constexpr char kTitle[] = "DLIS to LIS Converter";
// Only a caption, whereas kTitle above also names the settings profile in the TolisWindow
// constructor: another wording there would make the program look for its settings under another
// name.
inline constexpr char kAboutCaption[] = "About DLIS to LIS Converter";

// Settings (section "Settings").
inline constexpr char kAliasFilePathEntry[] = "AliasFilePath";
// The alias file is kept as two entries, folder and name. These are keys and not shown texts:
// after a renaming, values already saved under the old key would no longer be found.
inline constexpr char kAliasFileNameEntry[] = "AliasFileName";
inline constexpr char kLastDlisDirEntry[] = "LastDlisDir";

// The grid's columns by id, 0 the row header.
inline constexpr const char* kColumnTitles[] = {"",
                                                "DLIS Folder",
                                                "DLIS Name",
                                                converters::kDateTitle,
                                                converters::kTimeTitle,
                                                converters::kFileSizeTitle,
                                                "LIS Folder",
                                                "LIS Name",
                                                converters::kStatusTitle};
// Runs parallel to kColumnTitles, nine entries each, both indexed by column id. Id 7, for example,
// has the title "LIS Name" and the tip "Output LIS file name"; an entry added or moved in one
// table needs the same change in the other.
inline constexpr const char* kColumnTips[] = {
    converters::kRowHeaderTip,
    "Input DLIS file Folder",
    "Input DLIS file name",
    "DLIS file modification date. (Control panel Regional Settings affects format)",
    "DLIS file modification time. (Control panel Regional Settings affects format)",
    "DLIS file size in bytes.",
    "Output LIS file Folder",
    "Output LIS file name",
    converters::kStatusTip,
};

// The status bar's option panes and their samples.
inline constexpr char kLargeBlocksPane[] = "8192";
// Both block sizes are also the labels of the choices in the Options dialog, through the traits,
// so a new text here changes the pane and the dialog together.
inline constexpr char kSmallBlocksPane[] = "1024";
// Used for the pane only; the Options dialog calls this format by kTifChoice, "LIS/TIF". The plain
// format has kLisPane in both places.
inline constexpr char kTifPane[] = "TIF";
inline constexpr char kLisPane[] = "LIS";
// The blank at the end makes four characters, as many as in the "Comb" that this pane shows for a
// combined output.
inline constexpr char kModePaneSample[] = "SEP ";

// Inputs.
inline constexpr char kDiskInputTitle[] = "Select one or more DLIS files";
// Pairs of a label and a pattern, each part closed by a bar and the whole list by one more. There
// are three pairs here; a bar lost in the middle would make patterns pass for labels.
inline constexpr char kDiskInputFilter[] = "DLIS Files (*.dlis)|*.dlis|FDLIS Files (*.fdlis)|*.fdlis|All Files (*.*)|*.*||";
// Written without the dot, like the output extension in the traits.
inline constexpr char kDlisExtension[] = "dlis";
// Stands in the first status pane while an input is being added; "Ready" replaces it afterwards,
// whether or not the input became a row.
inline constexpr char kScanningDlis[] = "Scanning DLIS File";
// Goes straight after the input's path, hence the blank and hyphen in front: "/data/notes.dlis -
// Invalid DLIS File".
inline constexpr char kInvalidDlis[] = " - Invalid DLIS File";
inline constexpr char kNoCreationDate[] = " - Problem reading Creation Date or Frame Data";
inline constexpr char kLisTape[] = "LIS file type found. Cannot Process.";
// Start puts the input's name between this and kNotAddedAfter. The blanks at the inner ends keep
// the words apart: "File run1.dlis could not be added."
inline constexpr char kNotAddedBefore[] = "File ";
inline constexpr char kNotAddedAfter[] = " could not be added.";
inline constexpr char kBrowseTitle[] = "Select a directory for the LIS output file";
// The output of a combined run, or of a tape without a file name.
inline constexpr char kDefaultOutputBase[] = "DLIStoLIS";

// Do Conversion.
inline constexpr char kDefaultAliasSearch[] = "etc\\default.alias";
// The same name ends kDefaultAliasSearch and is quoted in kAliasChooserTitle, so all three have to
// change together.
inline constexpr char kDefaultAliasName[] = "default.alias";
// Begins with a blank because it follows the missing file's name, and ends as a question because
// the user may go on without the alias file.
inline constexpr char kAliasMissingQuestion[] =
    " does not exist. DLIS channel names over 4 characters will be xnamed, Continue?";
inline constexpr char kSetAliasLocation[] = "Set the Alias File location in the Conversion Options.";
// Also spelled out inside kNoLogFile below; a new name has to be put into both, or the message
// would name a file that is not written.
inline constexpr char kDefaultLogName[] = "DtoL.log";
inline constexpr char kNoLogFile[] = "No Log File Specified in Options Dialog, DtoL.log created";

// View Alias Info and its dialog.
inline constexpr char kOutdatedServer[] = "Outdated version of asciicore.";
// One sentence split over two entries: read one after the other they say that all channels have a
// valid DLIS to LIS name alias.
inline constexpr const char* kAllChannelsMapped[] = {"All Channels have a valid", "DLIS to LIS name alias."};
inline constexpr char kAliasInfoCaption[] = "Alias File information";
// This label and the two after it fill the creation, channels and advice fields of the traits'
// alias_info, so the shared dialog takes its wording from here.
inline constexpr char kAliasCreationLabel[] = "Alias file creation information";
inline constexpr char kUnmappedChannelsLabel[] = "DLIS Channels with no LIS name Alias";
inline constexpr char kAliasHelpAdvice[] = "Push Help for instructions to update Alias file.";

// The Options dialog.
inline constexpr char kOptionsCaption[] = "DLIS to LIS Options";
// The group titles from here to kAliasNameLabel go into the options part of the traits. The
// chooser's title, filter and extension after them do not pass through the traits.
inline constexpr char kOutputDeviceGroup[] = "LIS Output Device";
inline constexpr char kOutputModeGroup[] = "LIS Output";
inline constexpr char kBlockSizeGroup[] = "Output Block Size";
inline constexpr char kFormatGroup[] = "Output Format";
inline constexpr char kTifChoice[] = "LIS/TIF";
inline constexpr char kAliasGroup[] = "Alias File";
inline constexpr char kSelectAliasButton[] = "Select Alias File";
inline constexpr char kAliasNameLabel[] = "Alias File Name";
inline constexpr char kAliasChooserTitle[] = "Select Conversion Alias File, custom or [default.alias]";
// Has the same form as kDiskInputFilter, here with two pairs of label and pattern.
inline constexpr char kAliasChooserFilter[] = "ALIAS Files (*.ALIAS)|*.ALIAS|All Files (*.*)|*.*||";
inline constexpr char kAliasExtension[] = "alias";
// The alias folder the dialog shows while the default alias file is used.
inline constexpr char kDefaultAliasFolder[] = "default path";

// The Startup dialog.
inline constexpr char kStartupCaption[] = "DLIS to LIS Startup";
// The pieces of the literal are joined with nothing between them, so the blanks before a closing
// quote are what separates "tape" from "to". The two line feeds set the greeting off as a
// paragraph.
inline constexpr char kStartupWelcome[] =
    "Welcome to the DLIS to LIS Converter!\n\nThis utility allows you to Convert DLIS storage sets on disk or tape  "
    "to  LIS storage sets on disk or tape.";
// Shown in the Startup dialog as its advice, apart from the welcome text. Here too each piece but
// the last must end in a blank, or words would run together where the pieces meet.
inline constexpr char kStartupAdvice[] =
    "If you wish to convert a single file in a multi-file DLIS storage set to LIS, you may find it easier to use the "
    "Plexmoor to first extract just the files you need from the storage set, and then use this utility to do the "
    "conversion to LIS.";

// The menus, keys and tool bar.
inline constexpr converters::MenuItem kMenu[] = {
    {converters::kFileMenu, ids::kDiskInput, "&DLIS Disk Input\tCtrl+D", {"Ctrl+D"},
     "Select DLIS Disk Input File\nSelect DLIS Disk Input File"},
    {converters::kFileMenu, ids::kTapeInput, converters::kTapeInputItem, {"Ctrl+T"},
     "Select LIS Input Tape Device to Open\nSelect DLIS Input Tape Device to Open"},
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
    {converters::kViewMenu, ids::kZoomIn, "Zoom In\tPg Up", {"PgUp"}, converters::kZoomInPrompt},
    {converters::kViewMenu, ids::kZoomOut, "Zoom Out\tPg Dn", {"PgDown"}, converters::kZoomOutPrompt},
    {converters::kViewMenu, ids::kZoomNormal, converters::kZoomNormalItem, {}, converters::kZoomNormalPrompt},
    {converters::kConvertMenu, ids::kDoConversion, converters::kDoConversionItem, {},
     "Do the DLIS to LIS Conversion on the selected files\nConvert Files"},
    {converters::kConvertMenu, ids::kOptions, "Options\tCtrl+O", {"Ctrl+O"}, converters::kOptionsPrompt},
    {converters::kConvertMenu, ids::kViewLogFile, converters::kViewLogItem, {}, converters::kViewLogPrompt},
    {converters::kConvertMenu, ids::kVerify, "&Verfiy LIS Conversion", {},
     "Verify the converted LIS file\nVerify the converted LIS file"},
    {converters::kConvertMenu, ids::kViewAliasInfo, "View &Alias Info", {},
     "View Information about the current Aliasfile\nAlias File Info"},
    {converters::kConvertMenu, 0, nullptr, {}, nullptr},
    {converters::kConvertMenu, ids::kStopConverting, converters::kStopItem, {}, converters::kStopPrompt},
    {converters::kConvertMenu, ids::kAbortConversion, converters::kAbortItem, {}, converters::kAbortPrompt},
    converters::kHelpTopicsMenuItem,
    {converters::kHelpMenu, ids::kGettingStarted, converters::kGettingStartedItem, {}, nullptr},
    {converters::kHelpMenu, ids::kTutorial, converters::kTutorialItem, {}, nullptr},
    {converters::kHelpMenu, ids::kTechnicalSupport, "Technical Support", {}, nullptr},
    {converters::kHelpMenu, 0, nullptr, {}, nullptr},
    {converters::kHelpMenu, converters::kAboutCommand, "&About DLIS to LIS", {}, nullptr},
    converters::kHelpKeyMenuItem,
    converters::kContextHelpMenuItem,
};

// Started for the window where none can be shown.
inline constexpr char kNoDisplay[] =
    "tolis: no display to show the window on; \"tolis /help\" shows the command line.\n";

}  // namespace tolis::texts
