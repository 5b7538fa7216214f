#pragma once
// asciiout's own texts, each once: the batch run's lines and help text, the
// command line's words, the output styles' codes and display names.

#include <string_view>

namespace asciiout::texts {

// ---- Batch run lines ----
//
// Each fault's line goes to standard error as "asciiout: error <code>: "
// and the text, with a line end; the success line to standard output.

inline constexpr char kErrorLead[] = "asciiout: error %d: ";
inline constexpr char kWarningLine[] = "asciiout: warning: %s\n";
inline constexpr char kUsageLine[] = "asciiout: %s; \"asciiout /help\" shows the command line.\n";

inline constexpr char kNoDlisLine[] = "The /dlis input file is not specified";
inline constexpr char kDlisMissingLine[] = "The /dlis input file %s does not exist.";
inline constexpr char kDlisNotOpenedLine[] = "Failed to open DLIS file";
// What follows it: the file and why it did not open (the reader's own
// lines on the file, when it has any, come before the whole line).
inline constexpr char kDlisNotOpenedReason[] = ". The /dlis input file %s: %s.";
inline constexpr char kDlisClassNotMade[] = "the DLIS file server could not be made";
inline constexpr char kDlisNotReadable[] = "it does not open as a DLIS storage set that holds a logical file";
inline constexpr char kNoAsciiLine[] = "The /ascii output file is not specified";
inline constexpr char kAsciiExistsLine[] = "The /ascii output file %s already exists. Can't overwrite";
inline constexpr char kAsciiBeingWrittenLine[] =
    "The /ascii output file %s is being written by another run, into %s. Can't overwrite";
inline constexpr char kNoOdfLine[] = "The /odf Output Data File is not specified";
inline constexpr char kOdfMissingLine[] = "The /odf input file %s does not exist.";
inline constexpr char kOdfNotReadLine[] = "Unable to read the ODF file.";
// What follows it: the file and why it could not be read.
inline constexpr char kOdfNotReadReason[] = " The /odf input file %s: %s.";
inline constexpr char kOdfClassNotMade[] = "the output description server could not be made";
inline constexpr char kOdfErrorsCounted[] = "%d errors in its lines";
inline constexpr char kOdfStepNotRead[] = "its step rate could not be read";
inline constexpr char kOdfContentsNotRead[] = "its parameters and channels could not be read";
inline constexpr char kNoIndexDirectionLine[] = "Error getting index direction from DLIS file";
inline constexpr char kFlipNotCreatedLine[] =
    "Temporary flip file %s could not be opened for writing because:\n\n%s";
inline constexpr char kIndexFormatErrorLine[] =
    "Error in Index Format argument. Must look like 'F11.4', and be >= F10.0 and <= F17.9";
inline constexpr char kStepErrorLine[] =
    "Error in Step argument. Check for non-numeric characters and valid unit of feet, meters, or seconds";
inline constexpr char kStepDecimalsLine[] =
    "The step rate contains %d digits to the right of the decimal point, which is greater than the 9 digits "
    "allowed";
inline constexpr char kZoneDecimalsLine[] =
    "One of the step rates in the zones list contains %d digits to the right of the decimal point, which is "
    "greater than the 9 digits allowed";
inline constexpr char kLasExtensionLine[] = "LAS files must have .las as extension";
// With the value as typed.
inline constexpr char kStartErrorLine[] =
    "Error in /start argument \"%s\". Check for non-numeric characters or Start > Stop";
inline constexpr char kStopErrorLine[] =
    "Error in /stop argument \"%s\". Check for non-numeric characters or Start > Stop";
inline constexpr char kStartAboveStopLine[] =
    "Error in /start argument \"%s\": it is greater than the /stop argument \"%s\". Check for non-numeric "
    "characters or Start > Stop";
inline constexpr char kNotStartedLine[] = "Unable to start conversion for /dlis input file %s.";
// What the lines of a DLIS input cut short, or of an input that is there
// and does not open, call the inputs.
inline constexpr char kDlisInputRole[] = "/dlis input file";
inline constexpr char kOdfInputRole[] = "/odf input file";
// The reasons a conversion cannot start or would write nothing, told after
// the line of 2218 or 2219.
inline constexpr char kIndexUnitsReason[] =
    " The file's index is %s (%s) and the step is in %s (%s): give the step in units of the file's index "
    "(seconds for time, feet or meters for depth).";
inline constexpr char kFolderMissingReason[] = " The output folder %s does not exist.";
inline constexpr char kNoRowsReason[] = " No row of the file lies in the interval %s to %s %s%s.";
inline constexpr char kIndexRuns[] = "; the file's index runs from %s to %s %s";
inline constexpr char kIndexStarts[] = "; the file's index starts at %s %s";
inline constexpr char kIndexDepth[] = "depth";
inline constexpr char kIndexTime[] = "time";
inline constexpr char kIndexOther[] = "neither depth nor time";
// What StepUnitsRefusal calls a unit left blank.
inline constexpr char kNoUnit[] = "a blank unit";
inline constexpr char kOutputNotPlaced[] = "File %s could not be written: %s";
inline constexpr char kFlipNotReadLine[] = "Temporary flip file %s could not be opened for reading because:\n\n%s";
inline constexpr char kAsciiNotWrittenLine[] = "File %s could not be written.";
// Told after the line of 2219 when the system refused the output's bytes.
inline constexpr char kAsciiRefusedReason[] = " The /ascii output file %s could not be written: %s.";
// What the server's reading passed over or lost in a damaged input (the place in
// converters' kDamagedLine): one such record, or their count.
inline constexpr char kOneUndescribedFrameRecord[] =
    "one of its frame data records names a frame type that no FRAME object of it describes; its "
    "frames cannot be read";
inline constexpr char kUndescribedFrameRecords[] =
    "%llu of its frame data records name a frame type that no FRAME object of it describes; their "
    "frames cannot be read";
inline constexpr char kOneUnreadFrame[] = "one of its frames could not be read";
inline constexpr char kUnreadFrames[] = "%llu of its frames could not be read";
// The server's reading lost records of the storage set (a visible record
// given up as damaged or longer than its label allows).
inline constexpr char kRecordsLost[] = "records of it were lost while it was read";
// A frame data record held more than its one frame: the bytes after it were
// not read.
inline constexpr char kFrameBytesUnread[] =
    "a frame data record of it holds bytes after its one frame, which were not read";
// A conversion that read no frame: the file describes none, only frames
// whose index is no number (their names), or holds no frame data of those
// it describes (their names).
inline constexpr char kNoFrameLine[] =
    "The %s %s describes no frame (it holds no FRAME object), so it holds no frame data to "
    "convert. Nothing was converted.";
inline constexpr char kNoNumericIndexLine[] =
    "The %s %s has no frame whose first channel, the index, is a number (%s), so none of its "
    "frames can be converted. Nothing was converted.";
inline constexpr char kNoFrameDataLine[] =
    "The %s %s holds no frame data: no frame of %s is in it. Nothing was converted.";
// Frames the conversion passed over because their index is damaged; the
// rows were made without them (the place in kPassedOverLine).
inline constexpr char kPassedOverLine[] =
    "In the %s %s, %s; the rows at their places were made from the frames around them";
// The same frames passed over by a conversion that failed for want of
// rows.
inline constexpr char kPassedOverNoRowsLine[] = "In the %s %s, %s; the frames left gave no row.";
inline constexpr char kOnePassedOverFrame[] =
    "one frame whose index is damaged (no number, or out of the index's order) was passed over";
inline constexpr char kPassedOverFrames[] =
    "%llu frames whose index is damaged (no number, or out of the index's order) were passed over";
// The result of a conversion that passed frames over (said in a warning
// before it).
inline constexpr char kConvertedPassingOverLine[] =
    "Converted /dlis input file %s to /ascii output file %s using /odf file %s, passing over frames whose "
    "index is damaged (see the warning).";
inline constexpr char kSuccessLine[] =
    "Successful conversion of /dlis input file %s to /ascii output file %s using /odf file %s.";
inline constexpr char kFailureLine[] =
    "Unsuccessful conversion of /dlis input file %s to /ascii output file %s using /odf file %s.";
// Warnings: channels of the output description the file lacks, logical
// files left out, the stop the server puts at 50,000 ft.
inline constexpr char kChannelsMissing[] =
    "the output description %s names channels that %s lacks, left out of the output: %s";
inline constexpr char kFilesLeftOut[] =
    "%s holds %d logical files; only the first, %s, is converted: %s left out (split the set with plexmoor "
    "first to convert them)";
inline constexpr char kFramesRefused[] =
    "%s: frames whose first channel, the index, is not a number are not converted: %s";
inline constexpr char kDepthLimitReached[] =
    "the conversion of %s stopped at 50,000 ft, where a file indexed in tenths of an inch stops without /stop; "
    "give /stop to convert further";

// ---- Faults of the command line (the usage status) ----

inline constexpr char kUnknownSwitchError[] = "the switch \"%s\" is unknown";
inline constexpr char kNoValueError[] = "the switch \"%s\" needs a value";
inline constexpr char kNoStepUnitsError[] = "the switch \"%s\" needs the units of its number: feet, meters or seconds";
inline constexpr char kBadValueError[] = "\"%s\" is not a value of \"%s\"";
inline constexpr char kStrayWordError[] = "\"%s\" follows the value of \"%s\", which takes no further word";
inline constexpr char kNoSwitchError[] = "\"%s\" follows no switch";

// The help text, a line each (the line ends are the program's).
inline constexpr const char* kHelpLines[] = {
    "DLIS to ASCII converter required arguments:",
    "--------------------------------------------",
    "/ascii <ASCII output file name>",
    "/dlis <DLIS input file name>",
    "/odf <odf (Output Data File) file name>",
    "",
    "Optional overrides of ODF file settings:",
    "--------------------------------------------",
    "/direction DLIS | increasing | decreasing (default: DLIS)",
    "/indexformat <F10.0 (min) to F17.5 (max)> (default: F10.1)",
    "/step <number> feet | meters | seconds",
    "/style las3.0 | las3.0 canadian | las2.0 | las2.0 canadian | las1.2 | las1.2 canadian | tab | space | comma",
    "/wrap yes | no (default: yes), or on | off",
    "/showabsents yes | no (default: no), or on | off",
    "",
    "Other optional settings not specified in the ODF file:",
    "-------------------------------------------------------",
    "/interactive (indicates to start the program's screen interface)",
    "/start <number> (Same units as /step)",
    "/stop <number> (Same units as /step)",
    "",
    "/help <print this message to stdout>",
    "(-h, --help and /? do the same)",
    "",
    "",
    "If /start and /stop are not provided, processing will occur between the DLIS file's start and stop "
    "indexes.",
    "A file indexed in tenths of an inch stops at 50,000 ft unless /stop is given.",
    "Only the first logical file of a storage set is converted.",
    "",
    "Exit statuses (the error messages give the full numbers in brackets):",
};

// A start that asks for the window where none can be shown.
inline constexpr char kNoWindow[] =
    "asciiout: no display to show the window on; \"asciiout /help\" shows the command line.\n";

// ---- Command-line words ----

// A switch whose word holds this is /indexformat, not /interactive.
inline constexpr std::string_view kIndexSwitchWord = "index";
// Values of /wrap and /showabsents that switch them on.
inline constexpr std::string_view kYesPrefix = "ye";
inline constexpr std::string_view kOnPrefix = "on";
// Values that switch them off.
inline constexpr std::string_view kNoPrefix = "n";
inline constexpr std::string_view kOffPrefix = "of";
// Version marks of a /style word beginning "l".
inline constexpr std::string_view kVersion12Mark = "1.2";
inline constexpr std::string_view kVersion30Mark = "3.0";
// The step units /step takes: feet, meters, seconds.
inline constexpr std::string_view kFeetUnits = "F";
inline constexpr std::string_view kMetersUnits = "M";
inline constexpr std::string_view kSecondsUnits = "S";

// ---- Output styles ----

inline constexpr std::string_view kStyleLas12 = "LAS12";
inline constexpr std::string_view kStyleLas20 = "LAS20";
inline constexpr std::string_view kStyleLas30 = "LAS30";
inline constexpr std::string_view kStyleTab = "SSTAB";
inline constexpr std::string_view kStyleComma = "SSCOM";
inline constexpr std::string_view kStyleSpace = "SSSPACE";
// What a LAS style's code contains, and the marks of its version.
inline constexpr std::string_view kLasMark = "LAS";
inline constexpr std::string_view kLas30Mark = "30";
inline constexpr std::string_view kLas20Mark = "20";
// Display names: "LAS" + version + " Canadian" when set, or a delimited
// style's name.
inline constexpr std::string_view kLasVersion30Name = " v3.0";
inline constexpr std::string_view kLasVersion20Name = " v2.0";
inline constexpr std::string_view kLasVersion12Name = " v1.2";
inline constexpr std::string_view kCanadianName = " Canadian";
inline constexpr std::string_view kTabName = "Tab-delimited";
inline constexpr std::string_view kCommaName = "Comma-delimited";
inline constexpr std::string_view kSpaceName = "Space-delimited";
// The extension a LAS output must have (any letter case).
inline constexpr std::string_view kLasExtension = "las";

// ---- Directions and the flip ----

// A direction text that means decreasing (any letter case): the DLIS
// file's and the output description's.
inline constexpr std::string_view kDecreasing = "decreasing";
// The LAS rewriter's directions.
inline constexpr char kFixIncreasing[] = "INCREASING";
inline constexpr char kFixDecreasing[] = "DECREASING";
// The flip file is named as the ASCII file with this appended.
inline constexpr std::string_view kFlipSuffix = "Temp";

// ---- Units ----

// The units whose families are the depth and the time units.
inline constexpr char kDepthKeyUnit[] = ".1IN";
inline constexpr char kTimeKeyUnit[] = ".5MS";

}  // namespace asciiout::texts
