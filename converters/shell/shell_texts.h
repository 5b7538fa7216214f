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

}  // namespace converters
