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

// The batch's reports on standard error: "dlispeek: ", where (the list,
// or the list and its line), the path, and one of these reasons.
inline constexpr const char* kProgramPrefix = "dlispeek: ";
// A pair saved (standard output): the input, this, the output.
inline constexpr const char* kListedTo = " listed to ";
inline constexpr const char* kListLine = ", line ";
inline constexpr const char* kNoListNamed = "-os names no list file";
inline constexpr const char* kListIsFolder = "the list is a folder";
// A pipe, a device or a socket: reading it could wait for ever.
inline constexpr const char* kListIsNoFile = "the list is no file (a pipe, a device or a socket)";
inline constexpr const char* kListDoesNotOpen = "the list does not open: ";
// The system reads a name up to its first NUL: a list line's name that
// holds one would name another file than the one printed.
inline constexpr const char* kNameHoldsNul =
    "the name holds a NUL byte, which no file's name can hold";
inline constexpr const char* kInputMissing = "the input does not exist";
inline constexpr const char* kInputIsFolder = "the input is a folder";
inline constexpr const char* kInputNotAFile = "the input is neither a file nor a tape drive";
// A tape image ("sim:PATH", or a drive the environment points at one) is
// a file; its path (%s) is the image's.
inline constexpr const char* kTapeImageMissing = "the tape image %s does not exist";
inline constexpr const char* kTapeImageIsFolder = "the tape image %s is a folder";
inline constexpr const char* kTapeImageNotRead = "the tape image %s cannot be read: %s";
// An input that gave no listing, for a reason its reader did not tell.
inline constexpr const char* kInputNotListed = "the input gives no listing: it could not be read";
// ... and for the reasons it told (the lister's NothingListed).
inline constexpr const char* kInputNotOpened = "the input could not be opened as a storage unit; it gives no listing";
inline constexpr const char* kInputNeitherDlisNorLis = "the input is not a DLIS or LIS file or storage set";
inline constexpr const char* kNoDlisFileOpened =
    "the input is DLIS, but no logical file of it could be opened for reading; it gives no listing";
inline constexpr const char* kDlisWithoutLogicalFile =
    "the input is DLIS, but holds no logical file after its storage unit label; it gives no listing";
inline constexpr const char* kNoLisFileOpened =
    "the input is LIS, but no logical file of it could be opened for reading; it gives no listing";
inline constexpr const char* kStaticDataNotRead =
    "the static data of the input's first logical file could not be read; it gives no listing";
// A DLIS input whose first logical file has no FILE-HEADER: its reader
// starts at the next file's.
inline constexpr const char* kFirstFileHeadless = "the input is DLIS, but its first logical file has no FILE-HEADER";
inline constexpr const char* kHeadlessListingShows = "its listing begins at the next logical file";
// Its reader would take the label for a version 1 one (the label's
// version text).
inline constexpr const char* kInputVersion2 =
    "the input is an RP66 version 2 storage unit (label %s), which dlispeek does not list: "
    "it lists RP66 version 1 DLIS and LIS";
// Each listing is made in a temporary folder under TMPDIR (or /tmp).
inline constexpr const char* kTempFolderNotMade = "no temporary folder can be made for the listings";
// An input that ends inside one of its records, or without the trailer of
// its last logical file: where it ends (converters::CutShortPlace). It is
// listed as far as it goes.
inline constexpr const char* kInputCutShort = "the input is cut short: %s";
inline constexpr const char* kCutListingShows = "its listing shows what comes before";
inline constexpr const char* kInputDamaged = "the input is damaged: %s";
inline constexpr const char* kDamagedListingShows = "its listing shows what could be read";
// Instead of what its listing shows, when the input gave none.
inline constexpr const char* kNoListingOfIt = "it gives no listing";
inline constexpr const char* kInputReadWithErrors =
    "the input was read with errors (see its listing's Error Summary); its listing shows what could be read";
inline constexpr const char* kTabIsNoSeparator =
    "the line names no output: a TAB is no separator between the input and the output (put blanks between "
    "them); the line is passed over";
inline constexpr const char* kQuoteNotClosed =
    "the line names no output: a quote (\") is not closed, so the rest of the line is one path; the line is "
    "passed over";
inline constexpr const char* kOutputTypeUnknown =
    "the output is neither HTML (.html, .htm) nor QVF (.qvf), so nothing would be written";
inline constexpr const char* kOutputFolderMissing = "the output's folder does not exist";
inline constexpr const char* kOutputIsInput = "the output is the input; the input is left as it is";
inline constexpr const char* kOutputIsFolder = "the output is a folder";
inline constexpr const char* kOutputNotListing =
    "the output exists and is no listing of dlispeek; it is left as it is";
inline constexpr const char* kListingMissing = "the listing cannot be read: ";
inline constexpr const char* kListingCut = "the listing could not be written in full: ";
inline constexpr const char* kQvfNotWritten = "the QVF listing was not written";
inline constexpr const char* kOutputNotWritten = "the output cannot be written: ";

// The usage ("--help", "-h", "/?") and the refusal of other switches.
inline constexpr const char* kUsage =
    "usage: dlispeek -os LIST [-h|-p]   list every input of LIST to its output\n"
    "       dlispeek [FILE]             the window, with FILE listed\n"
    "Each line of LIST holds an input and an output (\"...\" around a path with blanks).\n"
    "-h: every output an HTML listing; -p: every output a QVF listing (a PDF);\n"
    "neither: .html/.htm outputs get HTML, .qvf outputs QVF.\n";
inline constexpr const char* kRefusedWord = "dlispeek: unknown switch or extra word: ";
inline constexpr const char* kSeeUsage = "dlispeek: see dlispeek --help\n";

// Document titles: the input name and one of these.
inline constexpr const char* kWaitingToScan = " -- Waiting to Scan...";
inline constexpr const char* kScanningStaticData = " -- Scanning Static Data";
inline constexpr const char* kScanningFrames = " -- Scanning Frames";

inline constexpr const char* kCannotClose = "Cannot close while listing in progress.";
inline constexpr const char* kFailedToOpen = "Failed to open document.";
// The File menu's greyed stand-in for an empty recent-file list.
inline constexpr const char* kRecentFileItem = "Recent File";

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
// 1 (the default): listings open maximized in the window's area, as the
// user last left a listing's window; 0: at their own size.
inline constexpr const char* kChildMaximizedEntry = "ChildMaximized";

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
inline constexpr const char* kTapeListingStem = "tape";
inline constexpr const char* kSaveAsFilter = "Html files |*.html;*.htm|Qvf files |*.qvf||";
// Save As asks this itself about an earlier listing under the chosen name,
// after its own checks (the chooser's question would come before them).
inline constexpr const char* kReplaceListingQuestion = " already exists.\nDo you want to replace it?";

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
