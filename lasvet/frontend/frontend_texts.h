#pragma once
// The texts of lasvet's front end that users, reports, LAS files and
// command.log see: the one table of this folder's own texts. Texts the
// rules already hold (the error-record pieces, section and mnemonic names)
// are taken from lasvet/rules/rules_texts.h.

#include <string_view>

namespace lasvet::frontend_texts {

// The program, as the report names it.
inline constexpr std::string_view kProgramTitle = "Lasvet";
inline constexpr std::string_view kProgramVersion = "2.1.0";

// The command line. The first letter of a switch decides: W turns the WRAP
// checks on, 3 converts to version 3.0, T and C delimit its data by TABs
// or commas, L titles its sections "~Log_..."; these three ask for the
// usage.
inline constexpr char kWrapSwitchLetter = 'W';
inline constexpr char kConvertSwitchLetter = '3';
inline constexpr char kTabSwitchLetter = 'T';
inline constexpr char kCommaSwitchLetter = 'C';
inline constexpr char kLogTitlesSwitchLetter = 'L';
inline constexpr std::string_view kHelpSwitches[] = {"--help", "-h", "/?"};
// Our own: lasvet without arguments where no window can be shown, before
// the usage.
inline constexpr std::string_view kNoDisplay = "lasvet: no display to show the window on\n";
inline constexpr std::string_view kUsage =
    "Usage: lasvet WELL.las REPORT.log [/W]\n"
    "       lasvet /3 WELL.las [OUT.las] [/TAB | /COMMA] [/LOG] [/W]\n"
    "\n"
    "Certifies the LAS file WELL.las against the LAS standard (versions 1.2, 2.0\n"
    "and 3.0) and writes the certification report into REPORT.log.\n"
    "\n"
    "With /3 a LAS 1.2 or 2.0 file WELL.las that passes its certification is\n"
    "converted into the LAS 3.0 file OUT.las (without OUT.las: WELL_ver3.las\n"
    "beside it), which is certified in turn; the report of OUT.las, or that of\n"
    "WELL.las when it fails, goes into OUT.log.\n"
    "\n"
    "  /W               also run the WRAP checks of LAS 1.2 and 2.0 files\n"
    "                   (so does any switch whose first letter is W: -w, --wrap)\n"
    "  /3               convert to LAS 3.0\n"
    "  /TAB, /COMMA     delimit the 3.0 data by TABs or by commas (default: blanks)\n"
    "  /LOG             title the 3.0 sections ~Log_Parameter, ~Log_Definition and\n"
    "                   ~Log_Data (default: ~Parameter, ~Curve and ~ASCII)\n"
    "  --help, -h, /?   show this text\n"
    "\n"
    "Without arguments, in a desktop session, lasvet opens its window.\n"
    "\n"
    "Exit status: 0 the report says PASSED, 1 it says FAILS, 2 no report was\n"
    "written or the conversion failed (the reason is shown on standard error and\n"
    "kept in command.log, under $XDG_STATE_HOME/veltrane/lasvet).\n";
// On standard error: before the message of each command.log record of a
// run; after a run that ends with status 2, before the path of command.log;
// and before the path of a report that went beside the LAS file. On
// standard output: before a verdict.
inline constexpr std::string_view kMessageLead = "lasvet: ";
inline constexpr std::string_view kNoReportLead =
    "lasvet: the certification did not complete; the reason is recorded in ";
inline constexpr std::string_view kReportBesideLead = "lasvet: the report was written beside the LAS file: ";
// Our own: before the reason the named report could not be written there;
// and before the named report's path when the one beside failed too.
inline constexpr std::string_view kReportBesideReasonLead = ", because ";
inline constexpr std::string_view kNamedReportRefusedLead = "lasvet: the report could not be written to ";
// Our own, of a conversion: after a run that ends with status 2, before the
// path of command.log; the version 3.0 file written and its report.
inline constexpr std::string_view kNoConversionLead =
    "lasvet: the conversion did not complete; the reason is recorded in ";
// Our own, in place of either lead when command.log could not be written:
// then the path of command.log, kReportBesideReasonLead and the reason.
inline constexpr std::string_view kNoReportUnrecordedLead =
    "lasvet: the certification did not complete; the reason above could not be recorded in ";
inline constexpr std::string_view kNoConversionUnrecordedLead =
    "lasvet: the conversion did not complete; the reason above could not be recorded in ";
// Our own, after a run that wrote its report while command.log could not be
// written: then the path of command.log, kReportBesideReasonLead and the
// reason.
inline constexpr std::string_view kRunUnrecordedLead = "lasvet: this run could not be recorded in ";
inline constexpr std::string_view kConvertedLead = "lasvet: the version 3.0 file is ";
inline constexpr std::string_view kConvertedReportLead = "; its report: ";
// Our own, on standard output after a run that wrote its report: "lasvet: ",
// the file certified last, one of these, kConvertedReportLead, the report.
inline constexpr std::string_view kVerdictPassed = " PASSED";
inline constexpr std::string_view kVerdictFails = " FAILS";

// command.log records of the start routine.
inline constexpr std::string_view kCommandLineRecord = "Command line :";
inline constexpr std::string_view kErrorMark = "Error:";
inline constexpr std::string_view kLasNotFoundLead = "LAS file name, ";
inline constexpr std::string_view kLasNotFoundTail = ", is not a valid file name or file is not accessible.";
inline constexpr std::string_view kNotLasExtensionLead = "Supplied LAS file name, ";
inline constexpr std::string_view kNotLasExtensionTail = ", must have a .las extension.";
inline constexpr std::string_view kSameLogFile =
    "Error: LAS file name and Log file are the same. Log file must be different. No processing is possible";
inline constexpr std::string_view kBadLogPathLead = "Log file name, ";
inline constexpr std::string_view kBadLogPathTail =
    " is not a valid file name or could not be opened where indicated. Log file was written as LAS filename "
    "with .log extension to LAS file path.";
// Our own: the replacement log path could not be made either, and a switch
// the program does not know.
inline constexpr std::string_view kNoLogPathLead = "Error: Log file name, ";
inline constexpr std::string_view kNoLogPathTail =
    ", beside the LAS file could not be created either. No processing is possible";
inline constexpr std::string_view kUnknownSwitchRecord = "Error: Unknown switch on the command line: ";
// Our own: a command line without the report's path, or with a word after
// it, or with no file at all after /3.
inline constexpr std::string_view kNoReportNamedRecord =
    "Error: no report file named (lasvet WELL.las REPORT.log)";
inline constexpr std::string_view kExtraFieldRecord =
    "Error: A certification takes two file names, the LAS file and the report: ";
inline constexpr std::string_view kNoLasNamedRecord = "Error: no LAS file named (lasvet /3 WELL.las [OUT.las])";
// Our own: why a path cannot take a file, after the path.
inline constexpr std::string_view kFolderMissingLead = "the folder ";
inline constexpr std::string_view kFolderMissingTail = " does not exist";
inline constexpr std::string_view kNotWritableTail = " cannot be written";
inline constexpr std::string_view kIsFolder = "it is a folder";
inline constexpr std::string_view kEmptyReportName = "the report's name is empty";
// Our own: a word of the command line that is empty (or only blanks and
// quotes), where a name is shown.
inline constexpr std::string_view kEmptyName = "an empty name";
inline constexpr std::string_view kIsNoFile = "it is no file but a device, a pipe or a socket";
inline constexpr std::string_view kLinkToNothingLead = "it is a link to ";
inline constexpr std::string_view kLinkToNothingTail = ", which does not exist, so it is left as it is";
// Our own, of a conversion's command line: an option without /3, two
// delimiters, a third file name, a version 3.0 LAS file, a version 3.0 file
// that is the LAS file, and a report that cannot go beside it.
inline constexpr std::string_view kSwitchNeedsConversionRecord =
    "Error: This switch belongs to a conversion to version 3.0 (/3): ";
inline constexpr std::string_view kTwoDelimitersRecord =
    "Error: Only one of /TAB and /COMMA may be given: ";
inline constexpr std::string_view kTooManyFieldsRecord =
    "Error: A conversion takes two file names at most: ";
inline constexpr std::string_view kAlreadyVersion3Lead = "Error: LAS file, ";
inline constexpr std::string_view kAlreadyVersion3Tail =
    ", is of version 3.0 already; only versions 1.2 and 2.0 are converted.";
inline constexpr std::string_view kSameVersion3File =
    "Error: LAS file name and version 3.0 file are the same. The version 3.0 file must be "
    "different. No processing is possible";
// Our own: the version 3.0 file's folder does not exist or cannot be
// written ("Error: The version 3.0 file, PATH, cannot be written: " and the
// reason).
inline constexpr std::string_view kVersion3FolderLead = "Error: The version 3.0 file, ";
inline constexpr std::string_view kVersion3FolderTail = ", cannot be written: ";
// Our own: an existing file named as the version 3.0 file that no earlier
// conversion wrote.
inline constexpr std::string_view kVersion3ExistsLead = "Error: The version 3.0 file, ";
inline constexpr std::string_view kVersion3ExistsTail =
    ", exists and is no version 3.0 file that lasvet wrote and certified into the report beside it. No "
    "processing is possible";
inline constexpr std::string_view kNoConversionReportLead = "Error: Log file name, ";
inline constexpr std::string_view kNoConversionReportTail =
    ", beside the version 3.0 file cannot be written, or is a file that is no lasvet report. No "
    "processing is possible";
// The version 3.0 file a conversion names itself: the LAS file's path up to
// the last "." of its file name, and this.
inline constexpr std::string_view kVersion3TargetTail = "_ver3.las";
// The names in the "Error: VB Error in " records, and the tail of the batch
// routine's record (lasFile stands in the record's first line).
inline constexpr std::string_view kMainName = "main";
inline constexpr std::string_view kBatchName = "doBatchMode";
inline constexpr std::string_view kBatchErrorTail = ". LAS file was: ";

// command.log records of the batch run.
inline constexpr std::string_view kVersionUnreadLead = "LAS Version was not read from the file correctly. (";
inline constexpr std::string_view kVersionUnreadTail =
    "). It is either absent, not a numerical value or the file does not have basic LAS properties. No further "
    "processing is possible.";
inline constexpr std::string_view kVersionUnsupportedLead = "The LAS Version was not 1.2, 2.0 or 3.0. It was : ";
inline constexpr std::string_view kVersionUnsupportedTail = ". No further processing will be done.";
inline constexpr std::string_view kProcessingError = "A processing error occured within the program.";
// Our own: the report could not be written ("Error: Log file, PATH, could
// not be written: " and the system's text).
inline constexpr std::string_view kLogWriteFailedLead = "Error: Log file, ";
inline constexpr std::string_view kLogWriteFailedTail = ", could not be written: ";
// Our own: why a file beside the LAS file that is no report is not replaced
// (the tail of the record above).
inline constexpr std::string_view kNotAReport = "it exists and is no lasvet report, so it is left as it is";

// What the log path test writes into a new file, and the extensions of the
// LAS file and of the log file beside it.
inline constexpr std::string_view kLogPathTestLine = "Test for good file spec";
inline constexpr std::string_view kLasExtension = "las";
inline constexpr std::string_view kLogExtension = "log";

// The report. Line 2 is the title, " Ver: ", the version, " Date: " and the
// moment through kReportMomentPattern.
inline constexpr std::string_view kReportLead = "LAS Certification Result for: ";
inline constexpr std::string_view kReportVersionLabel = " Ver: ";
inline constexpr std::string_view kReportDateLabel = " Date: ";
inline constexpr std::string_view kReportMomentPattern = "dd-mmm-yyyy hh:mm:ss";
inline constexpr std::string_view kResultLabel = "Result: ";
inline constexpr std::string_view kFailsVersionLead = "LAS file FAILS Ver ";
inline constexpr std::string_view kPassedVersionLead = "LAS file PASSED Ver ";
inline constexpr std::string_view kVerdictTail = " Certification";
inline constexpr std::string_view kFailsWithoutVersion = "LAS file FAILS Certification";
inline constexpr std::string_view kGroupNumberPattern = "00";
inline constexpr std::string_view kGroupTitleSeparator = ": ";
inline constexpr std::string_view kPassedCheckIndent = "        ";
inline constexpr std::string_view kCheckLetterSeparator = ". ";
inline constexpr std::string_view kFailedCheckLead = "Failed: ";
inline constexpr std::string_view kErrorsLead = "Errors: ";

// Work files: the repair's working copy, the unwrapped copy and the file an
// unwrap in place writes first.
inline constexpr std::string_view kRepairCopyName = "templas.~#~";
inline constexpr std::string_view kUnwrappedCopyName = "un_wrapped_temp~.las";
inline constexpr std::string_view kInPlaceUnwrapName = "~~wrapno~~.las";

// Header repair. The title lines that begin the sets of insertMissingLines.
inline constexpr std::string_view kVersionTitleStart = "~V";
inline constexpr std::string_view kWellTitleMark = "~W";
// What repairLineSyntax writes: in front of a line that begins with its
// dot, in place of each character before the dot, in place of a blank in a
// mnemonic, and in front of a line that is no parameter line.
inline constexpr std::string_view kMissingMnemonicFill = "XXXX";
inline constexpr char kMnemonicFillCharacter = 'X';
inline constexpr char kMnemonicBlankReplacement = '_';
inline constexpr char kCommentMark = '#';

struct RequiredLine {
  std::string_view mnemonic;
  std::string_view description;
};
inline constexpr RequiredLine kVersionLines[] = {
    {"VERS", "Kolvane LAS Version 2.0"},
    {"WRAP", "WRAP MODE Single Line per depth step"},
};
inline constexpr RequiredLine kWellIndexLines[] = {
    {"STRT", "START Depth"},
    {"STOP", "STOP Depth"},
    {"STEP", "STEP Value"},
    {"NULL", "Null Value"},
};
inline constexpr RequiredLine kWellSiteLines[] = {
    {"COMP", "Company Name"},  {"WELL", "Well Name"},     {"FLD", "Field"},
    {"LOC", "Location"},       {"DATE", "Logging Date"},  {"SRVC", "Service Company"},
    {"PROV", "Province"},      {"UWI", "Unique Well Identifier"},
};
// The WRAP value a new line gets, by the data's shape.
inline constexpr std::string_view kWrappedValue = "Yes";
inline constexpr std::string_view kUnwrappedValue = "No";

// The version fix: the phrase each ~Well mnemonic's text holds in a 2.0
// description or a 1.2 value, and what counts for either wherever it
// stands.
struct MnemonicPhrase {
  std::string_view mnemonic;
  std::string_view phrase;
};
inline constexpr MnemonicPhrase kWellPhrases[] = {
    {"COMP", "Company Name"}, {"WELL", "Well Name"}, {"LOC", "Location"},       {"FLD", "Field Name"},
    {"API", "API"},           {"UWI", "Unique"},     {"SRVC", "Service Company"},
};
inline constexpr std::string_view kProvinceMnemonic = "PROV";
inline constexpr std::string_view kDatePhrase = "Date";
inline constexpr std::string_view kVersion20 = "2.0";
inline constexpr std::string_view kVersion12 = "1.2";

// The WRAP fix: value and description for records on one line and wrapped.
inline constexpr std::string_view kOneLineDescription = "One Line per Depth Step";
inline constexpr std::string_view kWrappedDescription = "Multiple Lines per Depth Step";

// The index values fix writes NULL as this value.
inline constexpr double kNullValue = -999.25;

// The units fix: the index mnemonics of depth and time, which must have a
// unit (where no unit is given at all, one is supplied: "F" in an
// unattended run, else what the user answers to the question).
inline constexpr std::string_view kDepthOrTimeIndexMnemonics[] = {"VDEP", "TDEP", "TVD", "DEPT", "DEPTH", "TIME"};
inline constexpr std::string_view kDefaultIndexUnit = "F";
inline constexpr std::string_view kIndexUnitsPrompt = "Please enter the index units (FT, M, S etc) ";
inline constexpr std::string_view kIndexUnitsTitle = "Supply Index Units";

// The version 3.0 file the conversion writes. Its ~Version lines (VERS,
// WRAP, DLM) and the ~Well lines it adds when the source lacks them, with
// empty values: CTRY, and LATI, LONG and GDAT (see version3_file.h).
inline constexpr std::string_view kVersion3Value = "3.0";
inline constexpr std::string_view kVersion3Description = "CWLS LOG ASCII STANDARD - VERSION 3.0";
inline constexpr std::string_view kOneLineDescription3 = "ONE LINE PER DEPTH STEP";
inline constexpr std::string_view kDlmDescription = "DELIMITING CHARACTER BETWEEN DATA COLUMNS";
inline constexpr RequiredLine kCountryLine = {"CTRY", "COUNTRY"};
inline constexpr RequiredLine kLatLongLines[] = {
    {"LATI", "LATITUDE"},
    {"LONG", "LONGITUDE"},
    {"GDAT", "GEODETIC DATUM"},
};
// The titles of the parameter, curve-definition and data sections, by the
// option "~Parameter ~Curve ~ASCII" or "~Log_Parameter ~Log_Definition
// ~Log_Data".
struct Version3Titles {
  std::string_view parameter;
  std::string_view curve;
  std::string_view data;
};
inline constexpr Version3Titles kPlainTitles = {"~Parameter", "~Curve", "~ASCII"};
inline constexpr Version3Titles kLogTitles = {"~Log_Parameter", "~Log_Definition",
                                              "~Log_Data | Log_Definition"};
inline constexpr std::string_view kVersion3VersionTitle = "~Version";
inline constexpr std::string_view kVersion3WellTitle = "~Well";
// What stands before each line of a section the version 3.0 rules have no
// place for (a comment).
inline constexpr std::string_view kCommentLead = "# ";
// The formats of the curve definitions: plain numbers, numbers with an
// exponent (the letter, then a number pattern such as "0.00E+00"), text.
inline constexpr std::string_view kPlainNumberFormat = "F";
inline constexpr char kExponentFormatLetter = 'E';
inline constexpr std::string_view kTextFormat = "S";

// command.log records of the conversion: "Error: Version 3.0 file, PATH,
// was not written: " and the reason, the system's text for a failed read or
// write.
inline constexpr std::string_view kConversionFailedLead = "Error: Version 3.0 file, ";
inline constexpr std::string_view kConversionFailedTail = ", was not written: ";
inline constexpr std::string_view kNotConvertibleVersion =
    "the LAS file is not of version 1.2 or 2.0";
inline constexpr std::string_view kTargetIsLasFile = "it is the LAS file itself";
inline constexpr std::string_view kNoWorkFolder = "no folder for the unwrapped copy could be made";
inline constexpr std::string_view kUnwrapCancelled = "the unwrap of the wrapped data was cancelled";
inline constexpr std::string_view kUnwrapFailed = "the wrapped data could not be unwrapped";
inline constexpr std::string_view kValueHoldsDelimiterLead = "the data value ";
inline constexpr std::string_view kValueHoldsDelimiterTail =
    " holds the delimiter, so it would not read back as one value; choose another delimiter";
inline constexpr std::string_view kValueHoldsQuoteTail =
    " holds a double quote, which a version 3.0 file reads as the start of a quoted text";

// The version 3.0 conversion: where a record's first line is padded to,
// and the box of a failed unwrap (the lead, two line ends, the error's text
// and a line end).
inline constexpr size_t kIndexColumnWidth = 13;
inline constexpr std::string_view kUnwrapFailedLead =
    "An unknown error has occured while converting the file. The file conversion is likely incomplete. The "
    "system error message was: ";
inline constexpr std::string_view kUnwrapFailedTitle = "Un-expected Error";

// ---- The main window.

// The caption: the title at load, then "Lasvet 123 (" + lasFile + ")".
inline constexpr std::string_view kRunCaptionLead = "Lasvet 123 ";
inline constexpr std::string_view kRunCaptionOpen = "(";
inline constexpr std::string_view kRunCaptionClose = ")";

// Menus, their items ("&" before the access letter), the pop-up menu and
// the tool tips of the tool bar buttons.
inline constexpr std::string_view kFileMenu = "&File";
inline constexpr std::string_view kOpenItem = "&Open LAS for Certification";
inline constexpr std::string_view kRepeatItem = "&Repeat Certification";
inline constexpr std::string_view kEditItem = "&Edit LAS";
inline constexpr std::string_view kPrintItem = "&Print Certification Result";
inline constexpr std::string_view kDocumentsItem = "&View LAS Standards Document";
inline constexpr std::string_view kJustCertifiedItem = "For Just Certified LAS Version";
inline constexpr std::string_view kVersion3DocumentItem = "Ver &3.0 (pdf)";
inline constexpr std::string_view kVersion20DocumentItem = "Ver &2.0";
inline constexpr std::string_view kVersion12DocumentItem = "Ver &1.2";
inline constexpr std::string_view kExitItem = "E&xit";
inline constexpr std::string_view kOptionsMenu = "&Options";
inline constexpr std::string_view kDoWrapItem = "Do &WRAP Checks (Ver 1.2/2 only)";
inline constexpr std::string_view kShowDetailsItem = "Show D&etails";
inline constexpr std::string_view kWriteLogItem = "&Write Log File";
inline constexpr std::string_view kRepairItem = "Attempt LAS &Error Repair (1.2/2 only)";
inline constexpr std::string_view kHelpMenu = "&Help";
inline constexpr std::string_view kContentsItem = "&Contents";
inline constexpr std::string_view kSupportItem = "&Technical Support";
inline constexpr std::string_view kWebItem = "LAS on the &WWW";
inline constexpr std::string_view kAboutItem = "&About Lasvet";
inline constexpr std::string_view kExpandAllItem = "Expand All";
inline constexpr std::string_view kCollapseAllItem = "Colllapse All";
inline constexpr std::string_view kOpenTip = "Open LAS for Certification";
inline constexpr std::string_view kRepeatTip = "Redo Certification";
inline constexpr std::string_view kRepairTip = "Attempt Repair";
inline constexpr std::string_view kEditTip = "Edit LAS";
inline constexpr std::string_view kPrintTip = "Print result";
inline constexpr std::string_view kHelpTip = "Help Contents";

// The tab pages; only the first can be reached.
inline constexpr std::string_view kTabCaptions[] = {"Structure", "Content (not available)", "Conversions"};

// The status panes of the two options, and the tool tip of the second.
inline constexpr std::string_view kDoWrapPane = "Do Wrap";
inline constexpr std::string_view kNoWrapPane = "No Wrap";
inline constexpr std::string_view kLogFilePane = "Log File";
inline constexpr std::string_view kNoLogPane = "No Log";
inline constexpr std::string_view kLogPaneTip = "Write Log File";

// A run: the banner while it runs, the progress strip after it, the boxes
// of a version not found and of a run that failed.
inline constexpr std::string_view kCheckingBanner = "Checking in Progress...";
inline constexpr std::string_view kReadyProgress = "Ready";
inline constexpr std::string_view kNoVersionTitle = "LAS Version Not Found!";
inline constexpr std::string_view kNoVersionText = "LAS Version was not determined. Proceeding as if Ver 2.0. ";
inline constexpr std::string_view kRunErrorTitle = "Error!";
inline constexpr std::string_view kRunErrorText =
    "Error occured while processing the LAS file. No certification possible";

// The File menu's item of the version just certified: "Just Certified
// Version: " + " (Ver " + the version through the pattern + ")".
inline constexpr std::string_view kJustCertifiedLead = "Just Certified Version: ";
inline constexpr std::string_view kJustCertifiedVersion = " (Ver ";
inline constexpr std::string_view kJustCertifiedClose = ")";
inline constexpr std::string_view kJustCertifiedPattern = "0.0";

// The LAS standards documents, found along the suite's search path, and the
// box of a missing one (the lead, two line ends, the path, two line ends,
// the tail).
inline constexpr std::string_view kVersion12Document = "las12_standards.txt";
inline constexpr std::string_view kVersion20Document = "las20_standards.txt";
inline constexpr std::string_view kVersion3Document = "LAS3_FileStructure.pdf";
inline constexpr std::string_view kNoDocumentTitle = "File Not Found";
inline constexpr std::string_view kNoDocumentLead = "The LAS standards document you requested, ";
inline constexpr std::string_view kNoDocumentTail = ", could not be found. Re-install Lasvet to restore.";

// Help: the topic of technical support, and the LAS standard's web page.
inline constexpr unsigned long kSupportHelpContext = 1039;
inline constexpr std::string_view kLasWebPage = "https://www.cwls.org/products/#products-las";

// Our own: where the desktop has no program for a file.
inline constexpr std::string_view kNoProgramLead = "No program is associated with this file: ";

// The results: the banner's verdict (the report's leads and tail), the
// title row, the detail box of a check that passed or was not performed.
inline constexpr std::string_view kTitleRowLead = "Certification Result for ";
inline constexpr std::string_view kCheckOkDetail = ":  Check OK";
inline constexpr std::string_view kNotPerformedDetail = ":  Check Not Performed";
inline constexpr std::string_view kFindingDetail = ": ";
inline constexpr std::string_view kCheckDataSeparator = "^";

// The fonts: the window's (so the results grid's, which the printed report
// takes too) and the detail box's.
inline constexpr std::string_view kGridFontName = "Arial";
inline constexpr std::string_view kDetailFontName = "Courier New";

// The About window: the title, the line below it, the sponsor label and
// the version label (" Ver " + version + " ").
// The About window's name as the window system lists it (no title bar is drawn).
inline constexpr std::string_view kAboutWindowTitle = "About Lasvet";
inline constexpr std::string_view kAboutLine = "Log ASCII Standard Certification System for Version 1.2, 2.0 and 3.0";
inline constexpr std::string_view kSponsorLabel = "Sponsored by:";
inline constexpr std::string_view kAboutVersionLead = " Ver ";
inline constexpr std::string_view kAboutVersionTail = " ";
inline constexpr std::string_view kAboutTitleFont = "Times New Roman";

// The header repair: its failure, the save dialog and the question before
// the LAS file itself is replaced.
inline constexpr std::string_view kRepairFailedText = "An unexpected error happened during attempted repair.";
inline constexpr std::string_view kRepairFailedTitle = "Error Attempting Repair";
inline constexpr std::string_view kSaveRepairTitle = "Save Repaired File As";
inline constexpr std::string_view kOverwriteQuestion =
    "Are you sure you want to overwrite the original LAS file with this attempted repair? Not all repairs are "
    "successful!";
inline constexpr std::string_view kOverwriteTitle = "Caution! Please Think Carefully!";
// Our own: the question before a repair replaces another existing file
// (after its path).
inline constexpr std::string_view kReplaceOtherTail = " already exists. Do you want to replace it?";

// The file dialog: the filter list of LAS files and their kin, the title
// words of opening and saving, and the extensions that pick a filter (from
// 1) and the rest of the title.
inline constexpr std::string_view kLasFamilyFilter =
    "Log Ascii Standard (*.las)|*.las|Log Display Template File (*.grd)|*.grd|Rep Files (*.rep)|*.rep|Zone "
    "Average File (*.zon)|*.zon|TXT Files (*.txt)|*.txt|EXE Files (*.exe)|*.exe|All Files (*.*)|*.*";
inline constexpr std::string_view kOpenWord = "Open ";
inline constexpr std::string_view kSaveWord = "Save ";
struct ExtensionChoice {
  std::string_view extension;
  int filterIndex;
  std::string_view title;
};
inline constexpr ExtensionChoice kLasFamilyChoices[] = {
    {"las", 1, "Log Ascii Standard Files"}, {"grd", 2, "Log Display Template Files"},
    {"rep", 3, "Printer Document"},         {"zon", 4, "Zone Files"},
    {"txt", 5, "TXT File"},                 {"exe", 6, "EXE File"},
    {"*", 7, "All File"},
};
// The default extension of an empty one: none.
inline constexpr std::string_view kAnyExtension = "*";

// ---- The content specification editor: the headers of its grid (columns
// 1 to 12), the choice lists of its rule columns, the format templates of
// its format types, and the defaults a new row's rules take.
inline constexpr std::string_view kSpecHeaders[] = {"MNEM",   "Options", "UNIT", "Options", "VALUE",  "Options",
                                                    "FORMAT", "Options", "DESC", "Options", "ASSOC", "Options"};
inline constexpr std::string_view kFieldRuleChoices = "Exact|Filled|Optional";
inline constexpr std::string_view kEmptyUnitRuleChoices = "Exact|Optional";
inline constexpr std::string_view kValueRuleChoices =
    "Must be filled/Use Format|Must be filled/Any Format|Must NOT be filled|Optionally Fill/Use Format|Optionally "
    "Fill/Any Format";
inline constexpr std::string_view kFormatTypeChoices = "|<None>|Floating Point|String|Integer|Exponential|Date a/o Time";
inline constexpr std::string_view kAssociationRuleChoices = "Must|Optional";
// What a unit rule's choice leaves in the list.
inline constexpr std::string_view kUnitRuleChosenChoices = "Must be filled/Use Format|";
struct FormatTemplate {
  std::string_view formatType;
  std::string_view formatTemplate;
};
inline constexpr FormatTemplate kFormatTemplates[] = {
    {"Floating Point", "F13.5"}, {"Integer", "I10"},         {"String", "S32"},
    {"Exponential", "0.00E+00"}, {"Date a/o Time", "DD/MMM/YYYY"},
};
inline constexpr std::string_view kNoFormat = "<None>";
inline constexpr std::string_view kAnyFormatValueRule = "Must be filled/Any Format";
inline constexpr std::string_view kTemplateEmptyingValueRules[] = {
    "Must NOT be filled", "Optionally Fill/Use Format", "Optionally Fill/Any Format"};
inline constexpr std::string_view kExactRule = "Exact";
inline constexpr std::string_view kFilledRule = "Filled";
inline constexpr std::string_view kDefaultValueRule = "Must be filled/Use Format";
inline constexpr std::string_view kDefaultAssociationRule = "Optional";
inline constexpr std::string_view kDefaultFormatType = "Floating Point";
inline constexpr std::string_view kDefaultFormatTemplate = "F13.5";

}  // namespace lasvet::frontend_texts
