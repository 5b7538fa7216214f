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

// The command line. A switch whose first letter is W turns the WRAP checks
// on; these three ask for the usage.
inline constexpr char kWrapSwitchLetter = 'W';
inline constexpr std::string_view kHelpSwitches[] = {"--help", "-h", "/?"};
inline constexpr std::string_view kUsage =
    "Usage: lasvet WELL.las REPORT.log [/W]\n"
    "\n"
    "Certifies the LAS file WELL.las against the LAS standard (versions 1.2, 2.0\n"
    "and 3.0) and writes the certification report into REPORT.log.\n"
    "\n"
    "  /W               also run the WRAP checks of LAS 1.2 and 2.0 files\n"
    "                   (so does any switch whose first letter is W: -w, --wrap)\n"
    "  --help, -h, /?   show this text\n"
    "\n"
    "Exit status: 0 the report says PASSED, 1 it says FAILS, 2 no report was\n"
    "written (the reason is shown on standard error and kept in command.log,\n"
    "under $XDG_STATE_HOME/veltrane/lasvet).\n";
// On standard error: before the message of each command.log record of a
// run; after a run that ends with status 2, before the path of command.log;
// and before the path of a report that went beside the LAS file.
inline constexpr std::string_view kMessageLead = "lasvet: ";
inline constexpr std::string_view kNoReportLead =
    "lasvet: the certification did not complete; the reason is recorded in ";
inline constexpr std::string_view kReportBesideLead = "lasvet: the report was written beside the LAS file: ";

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

// The version 3.0 conversion: where a record's first line is padded to,
// and the box of a failed unwrap (the lead, two line ends, the error's text
// and a line end).
inline constexpr size_t kIndexColumnWidth = 13;
inline constexpr std::string_view kUnwrapFailedLead =
    "An unknown error has occured while converting the file. The file conversion is likely incomplete. The "
    "system error message was: ";
inline constexpr std::string_view kUnwrapFailedTitle = "Un-expected Error";

}  // namespace lasvet::frontend_texts
