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
inline constexpr char kInputNotOpenedLine[] = "Could not open input file %s\n";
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
inline constexpr char kStrayWordLine[] =
    "\"%s\" is neither a switch nor the value of the switch before it (a switch takes one word: quote a path "
    "that holds blanks).";
inline constexpr char kUnknownSwitchLine[] = "\"%s\" is not a switch of this program (see /help).";
inline constexpr char kSwitchWithoutValueLine[] = "The switch \"%s\" takes a value: the word after it (see /help).";
// A switch of a name given an empty word: the switch and what it names.
inline constexpr char kEmptyNameLine[] =
    "The switch %s is followed by an empty name: name the %s after it, or leave the switch out for its default "
    "name.";
// The conversion log of a batch run, and the first lines a log of the
// converters begins with (the output's open, or its failure, or the alias
// file's), each after the blank every log line starts with.
inline constexpr char kLogIsRunFileLine[] =
    "The conversion log file %s would overwrite the %s %s: name another log with /clog.";
inline constexpr char kLogNotOursLine[] =
    "The conversion log file %s exists and is no conversion log. Can't overwrite: name another log with /clog.";
inline constexpr char kOutputBeingWrittenLine[] =
    "The %s %s is being written by another run, into %s. Can't overwrite";
inline constexpr char kPathTooLongLine[] =
    "The %s %s cannot be written: its path is longer than the 4095 bytes a path may have.";
inline constexpr char kNameEndsInBlankLine[] =
    "The %s \"%s\" ends in a blank, which the converter drops: it would take another file. Rename it.";
// An output or log name that ends in "/": the role and the path.
inline constexpr char kNameOfAFolderLine[] =
    "The %s %s cannot be written: its name ends in \"/\", which names a folder, not a file.";
inline constexpr char kOutputFolderUnknownLine[] =
    "The %s %s cannot be written: the free space of its folder could not be learnt.";
inline constexpr char kLogNotWrittenLine[] = "The conversion log file %s could not be written.";
inline constexpr char kLogNotWrittenReasonLine[] =
    "The conversion log file %s could not be written: %s.";
// A log named with /clog that no file can be made for: the log, its
// folder, the system's reason.
inline constexpr char kLogCannotBeWrittenLine[] =
    "The conversion log file %s cannot be written in its folder %s: %s. "
    "Name another log with /clog.";
inline constexpr const char* kConversionLogLeads[] = {" Opened output Storage Unit ", " %CVOPEN-", " %RALIAS-"};
// What the run files are called in those lines.
inline constexpr char kAliasFileRole[] = "/alias file";
inline constexpr char kLogFileRole[] = "conversion log file";
// A file a batch run reads that is there but does not open: its role and
// path, and for the second the system's reason.
inline constexpr char kReadFileIsFolderLine[] = "The %s %s is a folder, not a file.";
// A name that holds a pipe, a device or a socket: reading it could wait
// for ever (a pipe nobody writes) or never end (/dev/zero).
inline constexpr char kReadFileNotRegularLine[] = "The %s %s is %s, not a file.";
inline constexpr char kReadFileNotOpenedLine[] = "The %s %s cannot be opened: %s.";
// Why a batch conversion failed.
inline constexpr char kFailureReasonLine[] = "Reason: %s.";
inline constexpr char kOutputFolderMissingLine[] = "Reason: the output's folder %s does not exist.";
// The output's role and path, its folder, the system's reason.
inline constexpr char kOutputFolderRefusedLine[] =
    "Reason: the %s %s cannot be written in its folder %s: %s.";
// A conversion whose finished output could not take its name: the
// output's role and path, the reason.
inline constexpr char kOutputNotPlacedLine[] =
    "The %s %s was not kept: the finished file could not be given its name (%s).";
inline constexpr char kRenameRefused[] = "the system refused the rename";
// A conversion whose output the converter could not close: the output's
// role and path, the close's status word.
inline constexpr char kOutputNotFinishedLine[] =
    "The %s %s was not finished: the converter could not close it (status %d, see the conversion log).";

// What a window calls a row's input in kCutShortLine and its output in
// kOutputNotPlacedLine.
inline constexpr char kWindowInputRole[] = "input file";
inline constexpr char kWindowOutputRole[] = "output file";
// The role and the path, then where it ends (CutShortPlace).
inline constexpr char kCutShortLine[] = "The %s %s is cut short: %s. Nothing was converted.";
// Where an input cut short ends (CutShortPlace).
inline constexpr char kEndsInsideRecord[] = "it ends at byte %lld, inside a record from byte %lld to %lld";
inline constexpr char kEndsInsideRecordWithoutRest[] =
    "it ends at byte %lld, inside a record from byte %lld whose rest is missing";
inline constexpr char kEndsWithoutFileTrailer[] =
    "it ends at byte %lld without the trailer of its last logical file, which begins at byte %lld";
inline constexpr char kEndsBeforeAnyLogicalFile[] =
    "it ends at byte %lld with no logical file after the reel or tape header at byte %lld";
// The role and the path, then what its readers would pass over
// (DamagedPlaceText).
inline constexpr char kDamagedLine[] = "The %s %s is damaged: %s. Nothing was converted.";
// What a DLIS input whose first logical record is no FILE-HEADER lacks
// (said in kDamagedLine): its readers open a logical file at a FILE-HEADER.
inline constexpr char kFirstFileHeadless[] =
    "its first logical file has no FILE-HEADER, so its readers would pass that file over";
// The role and the path of a window's input that is an RP66 version 2
// storage unit, then its label's version text.
inline constexpr char kVersion2InputLine[] =
    "The %s %s is an RP66 version 2 storage unit (label %s), which this converter does not "
    "read. Nothing was converted.";
// What the readers of a damaged input pass over (DamagedPlaceText).
inline constexpr char kBytesHoldNoSegment[] =
    "the %lld bytes from byte %lld, inside the visible record from byte %lld, are no segment";
inline constexpr char kZerosBetweenRecords[] =
    "the zeros from byte %lld stand between two records, where a record's header belongs";
inline constexpr char kEncryptedFrameRecords[] =
    "%lld of its frame data records, the first at byte %lld, are encrypted and cannot be read";
inline constexpr char kUnmarkedVisibleRecord[] =
    "the header of the visible record from byte %lld does not hold the mark 0xFF and the version %lld";
// A LIS input's data record outside any logical file (said in
// kDamagedLine).
inline constexpr char kDataOutsideLogicalFile[] =
    "its data record at byte %lld belongs to no logical file (no file header opens one before it), so "
    "its readers would make up a logical file for it and lose its data";
inline constexpr char kBytesHoldNoRecordInTif[] =
    "the %lld bytes from byte %lld, inside the TIF record from byte %lld, are no whole record";

// The conversion loop of the windows.
inline constexpr char kOverwriteQuestion[] = " exists. Overwrite?";
// An output name no file can have: "FOLDER" + the name's start + this.
inline constexpr char kFileNameTooLong[] = "...: File name too long (a file name takes at most %d bytes)";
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


// ---- The windows of tolis and todlis.

// What a row's Status cell shows for a row not converted and one done.
inline constexpr char kNotDoneText[] = "Not Done";
inline constexpr char kDoneText[] = "Done";

// Settings (section "Settings").
inline constexpr char kDisplayOptionsEntry[] = "Display Options";
inline constexpr char kLogFilePathEntry[] = "LogFilePath";
inline constexpr char kLogFileNameEntry[] = "LogFileName";

// Column titles and tips both programs share.
inline constexpr char kRowHeaderTip[] = "Click to toggle selection of entire table";
inline constexpr char kDateTitle[] = "Date";
inline constexpr char kTimeTitle[] = "Time";
inline constexpr char kFileSizeTitle[] = "File Size";
inline constexpr char kStatusTitle[] = "Status";
inline constexpr char kStatusTip[] = "Status of file write.";

// The frame.
inline constexpr char kConversionInProgress[] =
    "Conversion in Progress, Stop the conversion or wait for it to complete.";
inline constexpr char kCapsPane[] = "CAP";
inline constexpr char kNumPane[] = "NUM";
inline constexpr char kScrollPane[] = "SCRL";
inline constexpr char kCombinedPane[] = "Comb";
inline constexpr char kSeparatePane[] = "Sep";

// Inputs.
inline constexpr char kCheckingInputTape[] = "Checking Input Tape";
inline constexpr char kTapeNotOpened[] = "Could not open tape device.\n";
inline constexpr char kTapeNotReady[] = "No tape in drive or tape not ready!\n";
inline constexpr char kNoVariableBlocks[] =
    "Tape drive does not support Variable block sizes!/n This is a requirement for reading LIS or DLIS.";
inline constexpr char kNoVariableBlocksPane[] = "Tape drives does not support variable block size.";
inline constexpr char kTarTape[] = "Tape is Tar Format. Cannot Process.";
inline constexpr char kVmsTape[] = "Tape is VMS Format. Cannot Process.";
inline constexpr char kEmptyTape[] = "Tape is Empty.";
inline constexpr char kUnknownTape[] = "Unknown Tape Format, Cannot Process";
inline constexpr char kNtBackupTape[] = "NT Backup Tape. Use NT to restore contents.";

// Output cells.
inline constexpr char kSameExtension[] = "Output file extension can't be same as input";
inline constexpr char kCreateFolderQuestion[] = " does not exist. Create it?";
inline constexpr char kFolderCreationFailed[] = "Failed to create the specified directory";
inline constexpr char kFolderCreationCancelled[] = "Directory Creation Cancelled";
inline constexpr char kSelectFolderPrompt[] = "Please select a directory";
inline constexpr char kFolderBrowserCancelled[] = "File Browser Cancelled";

// Commands.
inline constexpr char kSelectRows[] =
    "You must select one or more rows in the grid.\nCTRL-click row headers in the grid,\n or press and sweep "
    "down over rows";
inline constexpr char kLogNotWritable[] = "File %s could not be opened for writing because:\n\n%s\n\n";
inline constexpr char kUnableToLocate[] = "Unable to locate ";
inline constexpr char kUnableToOpen[] = "Unable to open ";
inline constexpr char kNoProgramAssociated[] = "No program is associated with this file: ";
inline constexpr char kViewerNotStartedBox[] =
    "The listing viewer dlispeek could not be started (it is looked for beside this program, then on "
    "the PATH).";
inline constexpr char kSameTapeDrive[] = "Input and Output Tape drive cannot be the same";
inline constexpr char kStopQuestion[] = "Are you sure you want to quit converting after the current file?";
inline constexpr char kAbortQuestion[] = "Are you sure you want to abort? The output file will be closed prematurely.";
inline constexpr char kTapeReadyQuestion[] = "Ensure Tape is in the drive and Ready. Continue?";

// The Options dialogs.
inline constexpr char kTapeDeviceChoice[] = "SCSI TAPE (4mm/8mm/9Trk)";
inline constexpr char kDiskChoice[] = "Disk";
inline constexpr char kSeparateFilesChoice[] = "Separate Files";
inline constexpr char kCombinedFileChoice[] = "Combined File";
inline constexpr char kOutputTapeGroup[] = "Output Tape Device";
inline constexpr char kSelectTapeDrive[] = "Select a Tape Drive";
inline constexpr char kLogFileGroup[] = "Log File";
inline constexpr char kSelectFolderButton[] = "Select Folder";
inline constexpr char kLogNameLabel[] = "LogName (*.log)";
inline constexpr char kHelpButton[] = "Help";
inline constexpr char kNoTapeDrives[] = "No Tape Drives available";
inline constexpr char kTapeConflict[] = "Tape selected conflicts with Input Tape Device";
inline constexpr char kLogFolderTitle[] = "Select a directory for the Log file";
inline constexpr char kLogExtension[] = "log";
// A tape drive in a list: its device, this, its description.
inline constexpr char kDriveLineSeparator[] = " -- ";

// The Select Input Tape Device dialog.
inline constexpr char kSelectTapeCaption[] = "Select Input Tape Device";
inline constexpr char kDefaultTapeAllocated[] = "Default Tape Device already allocated";
inline constexpr char kSelectedTapeAllocated[] = "Selected Tape Device already allocated";

// The Startup dialog.
inline constexpr char kStartupBegin[] =
    "To begin, make your selections below and hit OK. Online help is available via a menu selection.";
inline constexpr char kStartupGroup[] = "Initial Program Settings:";
inline constexpr char kOpenOptionsCheck[] = "Yes, Open Options on startup";
inline constexpr char kDoNotShowCheck[] = "Do not show this dialog at startup again.";

// The About dialog.
inline constexpr char kProductName[] = "Quarrix";
inline constexpr char kProductVersion[] = "2.1";
inline constexpr char kBuildPrefix[] = "[Build: ";
inline constexpr char kBuildName[] = "10C0-121";
inline constexpr char kBuildSuffix[] = "]";

// The menus both programs have (their keys are Qt's names, not texts).
inline constexpr char kFileMenu[] = "&File";
inline constexpr char kEditMenu[] = "&Edit";
inline constexpr char kViewMenu[] = "&View";
inline constexpr char kConvertMenu[] = "&Convert";
inline constexpr char kHelpMenu[] = "&Help";
inline constexpr char kTapeInputItem[] = "&Tape Input \tCtrl+T";
inline constexpr char kExitItem[] = "&Exit\tCtrl+E";
inline constexpr char kUndoItem[] = "&Undo\tCtrl+Z";
inline constexpr char kRedoItem[] = "&Redo\tCtrl+Y";
inline constexpr char kCutItem[] = "Cu&t\tCtrl+X";
inline constexpr char kCopyItem[] = "&Copy\tCtrl+C";
inline constexpr char kPasteItem[] = "&Paste\tCtrl+V";
inline constexpr char kRemoveRowsItem[] = "Remove Rows";
inline constexpr char kRemoveRowsPrompt[] = "Remove entire rows from the grid\nRemove entire rows from the grid";
inline constexpr char kToolbarItem[] = "&Toolbar";
inline constexpr char kStatusBarItem[] = "&Status Bar";
inline constexpr char kShowStartupItem[] = "Show Startup Dialog";
inline constexpr char kShowStartupPrompt[] = "Show the Startup Dialog Box\nShow the Startup Dialog Box";
inline constexpr char kZoomInPrompt[] = "Zoom in on the window contents\nZoom in on the window contents";
inline constexpr char kZoomOutPrompt[] = "Zoom out on the window contents\nZoom out on the window contents";
inline constexpr char kZoomNormalItem[] = "View at 100%";
inline constexpr char kZoomNormalPrompt[] = "View Window at 100%\nView Window at 100%";
inline constexpr char kDoConversionItem[] = "&Do Conversion";
inline constexpr char kOptionsPrompt[] = "Set Conversion Options\nSet Conversion Options";
inline constexpr char kViewLogItem[] = "View Conversion &LogFile";
inline constexpr char kViewLogPrompt[] = "View current converter Logfile\nView Logfile";
inline constexpr char kStopItem[] = "Stop Converting";
inline constexpr char kStopPrompt[] = "Stop Converting after the current file\nStop Converting";
inline constexpr char kAbortItem[] = "&Abort Conversion";
inline constexpr char kAbortPrompt[] = "Abort the current conversion now\nAbort the conversion";
inline constexpr char kHelpTopicsItem[] = "&Help Topics";
inline constexpr char kGettingStartedItem[] = "Getting Started";
inline constexpr char kTutorialItem[] = "Tutorial";
// Our own names of the commands with keys and a tool bar button only.
inline constexpr char kHelpKeyItem[] = "Help";
inline constexpr char kContextHelpItem[] = "Context Help";

// Buttons of our own dialogs.
inline constexpr char kOkButton[] = "OK";
inline constexpr char kCancelButton[] = "Cancel";

}  // namespace converters
