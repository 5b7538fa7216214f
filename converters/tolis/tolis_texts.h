#pragma once
// tolis's own texts: its batch lines, help text and the input probe's
// answers. The texts it shares with todlis are in converters/shell/shell_texts.h.

namespace tolis::texts {

// Batch run lines, printed as they stand.
inline constexpr char kSuccessLine[] =
    "Successful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s, \n see "
    "conversion /log file written to %s.";
inline constexpr char kNoAliasLine[] = "The /alias Channel mapping File is not specified";
inline constexpr char kAliasMissingLine[] = "The /alias Channel mapping file %s does not exist.";
inline constexpr char kAliasEmptyLine[] = "Input Alias file %s is empty.";
inline constexpr char kInputMissingLine[] = "The /dlis input file %s does not exist.";
inline constexpr char kOutputExistsLine[] = "The /lis output file %s already exists. Can't overwrite";
inline constexpr char kTapeWithoutOutputLine[] = "The /lis output file must be specified if input is from tape.";
inline constexpr char kFailureLine[] =
    "Unsuccessful conversion of /dlis input file %s \n to /lis output file %s \n using /alias file %s Result Code "
    "%d, \nsee conversion /log file written to %s.";
inline constexpr char kNotStartedLine[] = "Unable to start conversion for /dlis input file %s.";
inline constexpr char kNoInputLine[] = "The /dlis input file is not specified";
inline constexpr char kUnmappedHeading[] = "Following DLIS channels not mapped by alias file:\n";
inline constexpr char kAllMappedLine[] = "All long DLIS channels mapped by alias file\n";

// The help text, a line each (the line feeds are the program's).
inline constexpr const char* kHelpLines[] = {
    "DLIS to LIS converter commandline syntax:",
    "\ntolis /switch [parameter] /switch2 [parameter2] /switch3",
    "\nDLIS to LIS converter switches are:",
    "\n/dlis  [param] - DLIS input file specification (required)",
    "/alias [param] - Alias (Channel Mapping) file specification (required)",
    "/lis   [param] - Output file name specification",
    "\t  (optional unless path and name not to be based on input file)>",
    "/clog  [param] - Log file specification",
    "\t  (optional unless pathname not to be based on output file)>",
    "/tif   - Output format will be TIF if set, LIS otherwise",
    "/smblk - Output block size will be 1024 if set, 8192 otherwise",
    "/mode  - Output Mode - Combined if set, Separate is default",
    "/help  - print this message to stdout - must be last switch",
    "/interactive - start the Windows User Interface - must be last switch",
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
inline constexpr char kLisFound[] = "LIS - not DLIS, file found!";
inline constexpr char kUnknownFileType[] = "Unknown file type encountered!";

// A start that asks for the window, which this build does not have.
inline constexpr char kNoWindow[] =
    "tolis: the window is not available yet; \"tolis /help\" shows the command line.\n";

}  // namespace tolis::texts
