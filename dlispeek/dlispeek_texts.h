#pragma once
// dlispeek's own texts (the static-data layer's are in
// op_dlis/op_dlis_texts.h and its message table).

#include <array>

namespace dlispeek_texts {

// Month names of date texts, January first.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The lister thread's own failures (standard error).
inline constexpr const char* kListerFailed = "dlispeek: the lister thread failed: ";
inline constexpr const char* kListerDidNotStart =
    "dlispeek: the lister thread did not start within 60 seconds.\n";
inline constexpr const char* kListerDidNotEnd =
    "dlispeek: the listings did not end within 120 seconds; dlispeek ends without them.\n";

// Document titles: the input name and one of these.
inline constexpr const char* kWaitingToScan = " -- Waiting to Scan...";
inline constexpr const char* kScanningStaticData = " -- Scanning Static Data";
inline constexpr const char* kScanningFrames = " -- Scanning Frames";

inline constexpr const char* kCannotClose = "Cannot close while listing in progress.";
inline constexpr const char* kFailedToOpen = "Failed to open document.";

// The open-dialog filter list as it starts.
inline constexpr const char* kDlisFilter = "DLIS Files (*.dlis)|*.dlis";
inline constexpr const char* kLisFilter = "LIS Files (*.lis)|*.lis";
inline constexpr const char* kTapFilter = "LIS/TIF Files (*.tap)|*.tap";
inline constexpr const char* kAllFilter = "All Files (*.*)|*.*|";

// Settings.
inline constexpr const char* kOptionsSection = "Options";
inline constexpr const char* kSettingsSection = "Settings";
inline constexpr const char* kChannelsEntry = "Channels";
inline constexpr const char* kParametersEntry = "Parameters";
inline constexpr const char* kWorkDirEntry = "WorkDir";
inline constexpr const char* kLastInputDirEntry = "LastInputDir";

// The main frame.
inline constexpr const char* kFrameTitle = "Veltrane DLIS Glimmet";
inline constexpr const char* kParametersPaneSample = "Param: Fullwin";
inline constexpr const char* kChannelsPaneSample = "Chan: Fullwin";
inline constexpr std::array<const char*, 3> kParametersPaneTexts = {"Param: None", "Param: Wsd",
                                                                    "Param: Full"};
inline constexpr std::array<const char*, 3> kChannelsPaneTexts = {"Chan: None", "Chan: Brief",
                                                                  "Chan: Full"};
inline constexpr const char* kUnknownFileType = "Do not recognize file type!";
inline constexpr const char* kUnknownExtension = "Do not recognize file extension!";
inline constexpr const char* kNoTapeDrives = "No Tape Drives available.";
inline constexpr const char* kOpenTitle = "Select one or more DLIS files";
inline constexpr const char* kDefaultTapeDevice = "\\\\.\\Tape0";
inline constexpr const char* kTapeLineSeparator = " -- ";
inline constexpr const char* kTapeListingName = "tape.html";
inline constexpr const char* kSaveAsFilter = "Html files |*.html;*.htm|Qvf files |*.qvf||";

// The About box.
inline constexpr const char* kAboutCaption = "About DLIS Glimmet";
inline constexpr const char* kProductName = "Quarrix";
inline constexpr const char* kProductVersion = "2.1";
inline constexpr const char* kBuildText = "10C0-121";

// The edit view and its opening of a listing.
inline constexpr const char* kListingOf = "Listing of\r\n ";
inline constexpr const char* kInBrowser = "\r\nis in the default HTML browser window.\r\n";
inline constexpr const char* kUnableToOpen = "Unable to open ";

}  // namespace dlispeek_texts
