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
    "Exit status: 0 the report says PASSED, 1 it says FAILS, 2 no report was\n"
    "written or the conversion failed (the reason is shown on standard error and\n"
    "kept in command.log, under $XDG_STATE_HOME/veltrane/lasvet).\n";
// On standard error: before the message of each command.log record of a
// run; after a run that ends with status 2, before the path of command.log;
// and before the path of a report that went beside the LAS file.
inline constexpr std::string_view kMessageLead = "lasvet: ";
inline constexpr std::string_view kNoReportLead =
    "lasvet: the certification did not complete; the reason is recorded in ";
inline constexpr std::string_view kReportBesideLead = "lasvet: the report was written beside the LAS file: ";
// Our own, of a conversion: after a run that ends with status 2, before the
// path of command.log; the version 3.0 file written and its report.
inline constexpr std::string_view kNoConversionLead =
    "lasvet: the conversion did not complete; the reason is recorded in ";
inline constexpr std::string_view kConvertedLead = "lasvet: the version 3.0 file is ";
inline constexpr std::string_view kConvertedReportLead = "; its report: ";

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

}  // namespace lasvet::frontend_texts
