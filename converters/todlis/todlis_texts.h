#pragma once
// todlis's own texts: its batch lines, help text and the LIS input checks'
// messages. The texts it shares with tolis are in converters/shell/shell_texts.h.

namespace todlis::texts {

// Batch run lines, printed as they stand.
inline constexpr char kNoInputLine[] = "The /lis input file is not specified";
inline constexpr char kInputMissingLine[] = "The /lis input file %s does not exist.";
inline constexpr char kTapeWithoutOutputLine[] = "The /dlis output file must be specified when input is from tape.";
inline constexpr char kOutputExistsLine[] = "The /dlis output file %s already exists. Can't overwrite";
inline constexpr char kSuccessLine[] =
    "Successful conversion of /lis input file %s to /dlis output file %s, see conversion /log file written to %s.";
inline constexpr char kFailureLine[] =
    "Unsuccessful conversion of /lis input file %s to /dlis output file %s Result Code %d, see conversion /log "
    "file written to %s.";

// The help text, written line by line as it stands.
inline constexpr const char* kHelpLines[] = {
    "LIS to DLIS converter commandline syntax:\n",
    "\ntodlis /switch [parameter] /switch2 [parameter2] /switch3\n",
    "\nLIS to DLIS converter switches are:\n",
    "\n/lis   [param] - LIS input file specification (required)\n",
    "/dlis  [param] - Output file name specification\n",
    "\t  (optional unless path and name not to be based on input file)>\n",
    "/clog  [param] - Log file specification\n",
    "\t  (optional unless pathname not to be based on output file)>\n",
    "/mode  - Output Mode - Combined if set, Separate is default\n",
    "/help  - print this message to stdout - must be last switch\n",
    "/interactive - start the Windows User Interface - must be last switch\n",
    "\nOnly the first letter of each switch is required.\n",
    "Follow switches with their requisite parameter.\n",
    "  Leave at least one space between items.\n",
    "\nThe conversion will be done for the entire LIS file.\n",
};

// The status bar while a row converts.
inline constexpr char kConvertingText[] = "Converting LIS File";

// The LIS input checks.
inline constexpr char kTapeNotOpened[] = "Could not open tape device for format verification.\n";
inline constexpr char kNotLis[] = "Not an LIS File!";

// The output name of a combined output, or of an input without a name.
inline constexpr char kDefaultOutputBase[] = "LIStoDLIS";

// A start that asks for the window, which this build does not have.
inline constexpr char kNoWindow[] =
    "todlis: the window is not available yet; \"todlis /help\" shows the command line.\n";

}  // namespace todlis::texts
