#pragma once
// The texts of the program-shell pieces and the tape module: settings and
// registry names, messages and prompts, as the programs show them.

namespace converters {

// The maker's name: the document title, before the application's in the
// window caption.
inline constexpr char kDocumentTitle[] = "Veltrane";

// Per-user settings (platform/registry/profile.h).
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kWindowPosEntry[] = "WindowPos";
inline constexpr char kWindowPosFormat[] = "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d";
inline constexpr char kShowStartupDialogEntry[] = "Show Startup Dlg";

// The machine-wide File Manager values, read only.
inline constexpr char kFileManagerKey[] = "SOFTWARE\\Veltrane\\Orbel\\File Manager";
inline constexpr char kDefaultAreaValue[] = "Default Area";
inline constexpr char kFocusClientValue[] = "Focus Client";

// The free-space check. Sizes are printed whole (64 bits).
inline constexpr char kErrorCaption[] = "Error";
inline constexpr char kInputNotOpenedLine[] = "Could not open input file %s \n";
inline constexpr char kInputNotOpenedPrompt[] = "Input file could not be opened - Abort?";
inline constexpr char kNoFreeSpaceLine[] = "Could not get the free disk space from the O/S.\n";
inline constexpr char kNoFreeSpacePrompt[] = "Could not determine free disk space - Abort?";
inline constexpr char kEnoughSpaceLine[] = "Have enough disk space to write output file.\n";
inline constexpr char kInputSizeLine[] = "Input file size: %lld, ";
inline constexpr char kFreeSpaceLine[] = "Free Disk Space: %lld .\n";
inline constexpr char kNotEnoughSpaceLine[] = "Not enough disk space to write output file!\n";
inline constexpr char kInputSizePrompt[] = "Input File Size: %lld\n";
inline constexpr char kFreeSpacePrompt[] = "Free space on disk: %lld\n";
inline constexpr char kNotEnoughSpacePrompt[] = "Not enough free space to write output file - Abort?";

// The listing viewer the programs start on a file they wrote.
inline constexpr char kViewerProgram[] = "dlispeek";
inline constexpr char kViewerNotStartedLine[] = "CreateProcess failed: GetLastError returned %u\n";

// The device registry library the tape module loads.
inline constexpr char kDeviceLibraryFile[] = "libDvxSysInfo.so";
inline constexpr char kDeviceEnumerator[] = "DvxEnumDeviceInfo";
inline constexpr char kDeviceLibraryMissing[] = "Could not locate DvxSysInfo.dll, must be on the system path";
inline constexpr char kDeviceLibraryMissingCaption[] = "ERROR";

// The converter status table of tolis and todlis: converter status s (-22 to
// 16) shows the text at position s + 22; positions 39 to 42 are the
// programs' own row states.
inline constexpr const char* kConverterStatusTexts[] = {
    "Error opening alias file",
    "Error processing alias file",
    "Error writing Static Data Record",
    "End of Storage Set",
    "Error writing LIS Frame",
    "Unknown error",
    "Error returning to previous Logical Record",
    "Problem opening output Storage Unit",
    "Object not found that should have been",
    "No first Logical File",
    "Problem opening input Storage Unit",
    "Incompatible DLIS to LIS Representation Code",
    "Error on input during RDFILE",
    "Error while opening input Logical File",
    "Frame writing error",
    "Excess Frame Types",
    "Excess Channels",
    "Can't read Frames",
    "Error creating LIS Frame",
    "Bad skip count",
    "Error reading Frame from Frame queue",
    "(Channel) Buffer allocation failed",
    "Converter status OK",
    "Absent Value returned",
    "Bad Frame Type from FMREAD",
    "CMEA mnemonic overflow",
    "ELEM mnemonic overflow",
    "Frame processing done",
    "No candidate Frame Types",
    "No CHANNEL Sets found",
    "No CMEA Sets found",
    "No CONS Sets found",
    "No FRAME Sets found",
    "No more Logical Files",
    "No Sets (of implied Type) found",
    "No Transient Records found",
    "No TOOL Sets found",
    "Repeat pass aborted by caller",
    "XNAM mnemonic overflow",
    "Active - Processing",
    "Aborted by user",
    "Scanned",
    "Status is Not Done",
};

// What the batch runs of both programs print.
inline constexpr char kSameNameLine[] = "Input name can't be same as Output!\n";

// The conversion loop of the windows.
inline constexpr char kOverwriteQuestion[] = " exists. Overwrite?";
inline constexpr char kFolderCreated[] = "Successfully created specified directory";
inline constexpr char kFolderNotCreated[] = "Failed to create specified directory";
inline constexpr char kTapeOverwriteQuestion[] = "Entire tape will be overwritten - Continue?";
inline constexpr char kTapeNotAllocated[] = "Error allocating Tape Drive.";
inline constexpr char kDiskFullWarning[] = "Error writing output - check disk space.\n";
inline constexpr char kDiskFullClosing[] = "Delete output file.\nApplication will exit immediately after selecting OK!";
inline constexpr const char* kEmptyFramesWarning[] = {
    "Empty Frames encountered - processing stopped.\n",
    "Incomplete output file deleted.\n",
    "Use Plexmoor Customer Filter to remove empty frames,\n",
    " then reprocess.\n",
    "If further conversions generate errors, restart application.\n",
};
inline constexpr char kAbortNotEnded[] = "Error aborting, delete output file.";
inline constexpr char kReadyText[] = "Ready";

}  // namespace converters
