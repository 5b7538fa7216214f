#pragma once
// The texts of plexmoor that users, settings files and output files see:
// the one table of the program's own texts. Texts with placeholders are
// printf formats; the lines its batch runs print keep their line ends (or
// their lack of one) exactly.

namespace plexmoor::texts {

// ---- Settings: [Settings] of the user's Plexmoor.ini ----
inline constexpr char kProgramTitle[] = "Plexmoor";
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kShowStartupDlgEntry[] = "Show Startup Dlg";
inline constexpr char kDisplayOptionsEntry[] = "Display Options";
inline constexpr char kStartupModeEntry[] = "Startup Mode";
inline constexpr char kDepthUnitsEntry[] = "Depth Units";
inline constexpr char kFileFilterSpecEntry[] = "FileFilterSpec";

// ---- Status-pane texts ----
inline constexpr char kFormatDlisPane[] = "DLIS";
inline constexpr char kFormatLisPane[] = "LIS";
inline constexpr char kScanOnPane[] = "Scan: On";
inline constexpr char kScanOffPane[] = "Scan: Off";
inline constexpr char kOutputDiskPane[] = "Output: Disk";
inline constexpr char kOutputTapePane[] = "Output: Tape";
// By filter kind 0 to 3; any other kind shows kFilterUnknownPane.
inline constexpr const char* kFilterPanes[] = {"Filter: Producer", "Filter: Basic",
                                               "Filter: Customer", "Filter: File List"};
inline constexpr char kFilterUnknownPane[] = "Filter: Unknown";

// ---- Channel classes and the channel filter ----
inline constexpr char kBasicClass[] = "372-BASIC";
inline constexpr char kCustomerClass[] = "372-CUSTOMER";
inline constexpr char kNoDeliveryClass[] = "Non-HVOR";
inline constexpr char kFilterCommentMark = '!';
inline constexpr char kFilterIncludeLead[] = "include chan id";
inline constexpr char kFilterNamesRead[] = " %i channels in filter file.\n";
inline constexpr char kInvalidFilterKind[] = "submit bug - invalid m_Channel_Filter.\n";
inline constexpr char kChannelsMatched[] = " %s channels matched filter selection.\n";
inline constexpr char kNoChannelFiltering[] = "DLIS file does not support channel filtering!\n";
inline constexpr char kAllChannelsWritten[] = "All channels will be written to output file.\n";
inline constexpr char kNoFilterMatches[] = "No matching channels found in filter file!\n";

// ---- Index units and the channels a frame copy leaves out ----
inline constexpr char kTenthInchUnits[] = "0.1 in";
inline constexpr char kFeetUnits[] = "ft";
inline constexpr char kMeterUnits[] = "m";
inline constexpr char kMillisecondUnits[] = "ms";
inline constexpr char kHalfMillisecondUnits[] = "0.5 ms";
inline constexpr char kDepthChannel[] = "TDEP";
inline constexpr char kTimeChannel[] = "TIME";

// ---- The DLIS extract ----
inline constexpr char kTapeInputExtension[] = ".DLIS";
inline constexpr char kInputNotOpened[] = "error - failed to open input device.\n";
inline constexpr char kOutputExists[] =
    "The output file %s already exists and will not be overwritten.\n";
inline constexpr char kNoFrameData[] = "No Frame data to process.\n";
inline constexpr char kNoDataInInterval[] = "Abort - no data in interval.\n";
inline constexpr char kCopyStaticData[] = "Copy static data.\n";
inline constexpr char kFileNotWritten[] = "%s will not be written.";
inline constexpr char kOutputNotOpened[] = "The output file %s could not be opened.\n";
inline constexpr char kCheckOutputConflicts[] =
    "Check for dir/file conflicts or protection problems.\n";
inline constexpr char kOutputTapeNotRewound[] = "Could not rewind output tape!";
inline constexpr char kFileExtracted[] = "The input file %s extracted to %s.\n";
inline constexpr char kFrameWritingError[] = "Frame writing error.\n";
inline constexpr char kNoFramesInInterval[] = "No frames found within specified index interval.\n";
// A named logical file that the input does not hold.
inline constexpr char kFileNotOnStorageUnit[] = "Requested logical file not on Storage Unit!";
// A whole-file copy whose records did not all reach the output.
inline constexpr char kCopyFailed[] = "Error Copying Input to Output!";
// An output that would overwrite an input.
inline constexpr char kOutputIsInput[] = "Input name can't be same as Output!\n";

// ---- The DLIS combine ----
inline constexpr char kNoPatternMatches[] =
    "No filenames could be retrieved from wildcard string supplied!\n";
inline constexpr char kTooFewInputs[] =
    "Must have at least 2 input files to create a output storage set!\n";
inline constexpr char kFirstInputNotOpened[] =
    "First input file could not be opened to retreive DLIS info, quitting.";
inline constexpr char kOutputSetNotOpened[] = "Unable to open output file!\n";
inline constexpr char kFilesInInputSet[] = "%d Files in input storage set %s.\n";
inline constexpr char kSingleFileInputs[] = "Input DLIS files may only contain a single file.\n";
inline constexpr char kExtractBeforeCombining[] =
    "Extract the files in the input storage set before combining!\n";
inline constexpr char kInputFileNotOpened[] = "Couldn't open input logical file.";
inline constexpr char kOutputSetTapeNotRewound[] = "Could not rewind output tape.\n";

}  // namespace plexmoor::texts
