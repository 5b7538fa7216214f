/*
 * Gives the program's wording and its lookup names one shared definition each: inline constexpr
 * lets many sources include them without a copy per source. The views hand these texts to message
 * boxes and the status bar, or join them with paths and with each other, so a leading blank, a
 * trailing blank or a line end belongs to the text. A text with placeholders needs its arguments
 * in the same number, type and order, and swapping two strings still compiles. Some names are
 * pointers to an earlier constant; they must stay below it and change with it. Other constants are
 * names looked up in settings, headers and record sets, where a new spelling finds nothing.
 */
#pragma once
// The texts of plexmoor that users, settings files and output files see:
// the one table of the program's own texts. Texts with placeholders are
// printf formats; the lines its batch runs print keep their line ends (or
// their lack of one) exactly.

namespace plexmoor::texts {

// ---- Settings: [Settings] of the user's Plexmoor.ini ----
inline constexpr char kProgramTitle[] = "Plexmoor";
// This section name and the entry names below are keys, not captions. A value saved under one
// spelling is not found under another, so a respelling would drop the choices users have already
// stored.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kShowStartupDlgEntry[] = "Show Startup Dlg";
inline constexpr char kDisplayOptionsEntry[] = "Display Options";
inline constexpr char kStartupModeEntry[] = "Startup Mode";
inline constexpr char kDepthUnitsEntry[] = "Depth Units";
// Written without blanks, unlike the entries above; the spelling has to stay as it is for stored
// values to be found.
inline constexpr char kFileFilterSpecEntry[] = "FileFilterSpec";

// ---- Status-pane texts ----
inline constexpr char kFormatDlisPane[] = "DLIS";
inline constexpr char kFormatLisPane[] = "LIS";
// The four scan and output panes here differ in case and spacing from kScanPaneStart and
// kOutputPaneStart, so a comparison with a pane's present text would not match both forms.
inline constexpr char kScanOnPane[] = "Scan: On";
inline constexpr char kScanOffPane[] = "Scan: Off";
inline constexpr char kOutputDiskPane[] = "Output: Disk";
inline constexpr char kOutputTapePane[] = "Output: Tape";
// By filter kind 0 to 3; any other kind shows kFilterUnknownPane.
inline constexpr const char* kFilterPanes[] = {"Filter: Producer", "Filter: Basic",
                                               "Filter: Customer", "Filter: File List"};
// kFilterPanes has four entries, so a kind has to be checked against 0 to 3 before it is used as
// an index: kind 4 or -1 would read outside the array, and this text takes its place.
inline constexpr char kFilterUnknownPane[] = "Filter: Unknown";

// ---- Channel classes and the channel filter ----
inline constexpr char kBasicClass[] = "372-BASIC";
inline constexpr char kCustomerClass[] = "372-CUSTOMER";
inline constexpr char kNoDeliveryClass[] = "Non-HVOR";
// A single character, not a string: it has no terminating zero and cannot be given to a %s or to a
// function that expects text.
inline constexpr char kFilterCommentMark = '!';
inline constexpr char kFilterIncludeLead[] = "include chan id";
// Takes an int: 12 prints " 12 channels in filter file." and ends the line. The leading blank is
// part of the output.
inline constexpr char kFilterNamesRead[] = " %i channels in filter file.\n";
// Carries a line end for printed output; kInvalidFilterKindBox holds the same words without one.
inline constexpr char kInvalidFilterKind[] = "submit bug - invalid m_Channel_Filter.\n";
// Takes its count as a string, where kFilterNamesRead takes an int. The number has to be turned
// into text first, since an int passed to %s is undefined behaviour.
inline constexpr char kChannelsMatched[] = " %s channels matched filter selection.\n";
inline constexpr char kNoChannelFiltering[] = "DLIS file does not support channel filtering!\n";
inline constexpr char kAllChannelsWritten[] = "All channels will be written to output file.\n";
inline constexpr char kNoFilterMatches[] = "No matching channels found in filter file!\n";

// ---- Index units and the channels a frame copy leaves out ----
inline constexpr char kTenthInchUnits[] = "0.1 in";
// One foot is 120 counts of the tenth-inch unit above, so an index of 300000 in that unit is 2500
// in this one.
inline constexpr char kFeetUnits[] = "ft";
// One count of the tenth-inch unit is 0.00254 m, so 10000 counts there are 25.4 here.
inline constexpr char kMeterUnits[] = "m";
inline constexpr char kMillisecondUnits[] = "ms";
// Two counts make a millisecond: an index of 2000 in this unit and one of 1000 in "ms" are both
// one second.
inline constexpr char kHalfMillisecondUnits[] = "0.5 ms";
inline constexpr char kDepthChannel[] = "TDEP";
// kTimeIndex points to this same text, so changing it here also changes the index type the views
// use for time.
inline constexpr char kTimeChannel[] = "TIME";

// ---- The DLIS extract ----
inline constexpr char kTapeInputExtension[] = ".DLIS";
// A whole line that names no file. The lines below that do name the input follow it, so it has to
// be printed first for the output to read in order.
inline constexpr char kInputNotOpened[] = "error - failed to open input device.\n";
// Why, after it and after the combine's line for its first input: the
// input, and the version text of its version 2 label.
// Else why framesrv did not open it: no storage set (its own text, when
// it had one, came before), no logical file in the storage set, or a first
// logical file it could not read (its text came before).
inline constexpr char kInputNoLogicalFile[] =
    "The input file %s holds no logical file: no FILE-HEADER record was found before its end.\n";
// Differs from kInputNoLogicalFile in what was found: here the storage set opened and has a first
// logical file, but that file could not be read.
inline constexpr char kInputFirstFileUnreadable[] =
    "The input file %s opens as a storage set, but its first logical file could not be read.\n";
// Takes the input's path first and the label's version text second. Both are strings, so the
// compiler does not notice if they are exchanged.
inline constexpr char kVersion2InputNotRead[] =
    "The input file %s is an RP66 version 2 storage unit (label %s) whose first logical "
    "file cannot be read as version 2 data.\n";
inline constexpr char kOutputExists[] =
    "The output file %s already exists and will not be overwritten.\n";
inline constexpr char kNoFrameData[] = "No Frame data to process.\n";
inline constexpr char kNoDataInInterval[] = "Abort - no data in interval.\n";
inline constexpr char kCopyStaticData[] = "Copy static data.\n";
// Has no line end: whatever is printed next goes on the same line unless the caller ends it.
inline constexpr char kFileNotWritten[] = "%s will not be written.";
inline constexpr char kOutputNotOpened[] = "The output file %s could not be opened.\n";
// Names no file, so it makes sense only after a line that does, such as kOutputNotOpened.
inline constexpr char kCheckOutputConflicts[] =
    "Check for dir/file conflicts or protection problems.\n";
// Ends without a line break, while kOutputSetTapeNotRewound for the combine ends its own line;
// exchanging the two would change the printed layout.
inline constexpr char kOutputTapeNotRewound[] = "Could not rewind output tape!";
// Input path first, then the output, the same order as in kExtracted and kNotExtracted.
inline constexpr char kFileExtracted[] = "The input file %s extracted to %s.\n";
inline constexpr char kFrameWritingError[] = "Frame writing error.\n";
inline constexpr char kNoFramesInInterval[] = "No frames found within specified index interval.\n";
// A named logical file that the input does not hold.
inline constexpr char kFileNotOnStorageUnit[] = "Requested logical file not on Storage Unit!";
// A whole-file copy whose records did not all reach the output.
inline constexpr char kCopyFailed[] = "Error Copying Input to Output!";
// Where a whole copy stopped: the input, the logical file, the record's
// place after the file's header.
inline constexpr char kCopyStoppedAtRecord[] =
    "%s: logical file %s could not be copied at its record %d after the file header.\n";
// An output that would overwrite an input.
inline constexpr char kOutputIsInput[] = "Input name can't be same as Output!\n";

// ---- The DLIS combine ----
inline constexpr char kNoPatternMatches[] =
    "No filenames could be retrieved from wildcard string supplied!\n";
// CombineDlis gives this to MayCombine, which warns with it when fewer than two rows were
// collected. With one row, 1 < 2 refuses the combine; with none, MayCombine has already returned
// false without this text.
inline constexpr char kTooFewInputs[] =
    "Must have at least 2 input files to create a output storage set!\n";
// CombineDlis hands this to WarnInputNotOpened with the input's path and the reason. The first
// input is opened before the output because the new set takes its label and set identifier from
// it, so at this point no output has been started.
inline constexpr char kFirstInputNotOpened[] =
    "First input file could not be opened to retreive DLIS info, quitting.";
inline constexpr char kOutputSetNotOpened[] = "Unable to open output file!\n";
// The count comes first and the path second: 3 and a.dlis print "3 Files in input storage set
// a.dlis."
inline constexpr char kFilesInInputSet[] = "%d Files in input storage set %s.\n";
inline constexpr char kSingleFileInputs[] = "Input DLIS files may only contain a single file.\n";
// Tells the user what to do about kSingleFileInputs; each of the two ends its own line, so they
// read as a pair in this order.
inline constexpr char kExtractBeforeCombining[] =
    "Extract the files in the input storage set before combining!\n";
inline constexpr char kInputFileNotOpened[] = "Couldn't open input logical file.";
// A combine without /output writes CombinedFile.dlis into the input folder, so a pattern such as
// *.dlis can match the result of an earlier run. Taking that file as an input would make the
// output one of its own sources.
inline constexpr char kDefaultOutputLeftOut[] =
    "%s is left out: it is where a combine of these files writes by default.\n";
inline constexpr char kOutputSetTapeNotRewound[] = "Could not rewind output tape.\n";

// ---- Outputs written beside their names ----
inline constexpr char kOutputFolderMissing[] = "The folder %s of the output %s does not exist.\n";
// Takes the output's path, then the reason. The line end is in the format, so a reason that brings
// its own would leave an empty line.
inline constexpr char kOutputNotMade[] = "The output %s cannot be written: %s\n";
// Belongs to the last step of an output, after its data is written. In the window's combines
// Finish can return false for a set written whole; the first row then gets kOutputNotOpenedRow and
// the copied rows lose their finished state.
inline constexpr char kOutputNotCompleted[] = "The output %s could not be given its name: %s\n";
// A tape cannot be dropped like an unfinished file on disk. For the same reason
// ShowRowsOfSetNotKept returns at once for a tape output and leaves the rows' states as they are.
inline constexpr char kTapeKeepsFailedOutput[] =
    "The tape %s keeps what was written of the output before the failure.\n";

// ---- The LIS storage-set layer ----
inline constexpr char kTapeInUse[] = "Tape drive already in use!";
// This group has no line ends, which suits a message box; a caller that prints one of these to a
// log has to end the line itself.
inline constexpr char kWellioNotStarted[] = "Wellio could not be initialized!";
inline constexpr char kNoLogicalUnit[] = "Error assigning logical unit number!";
inline constexpr char kInputSetNotRead[] = "Error attempting to read Storage Set!";
inline constexpr char kDlisNotLis[] = "DLIS - not LIS, file found!";
inline constexpr char kUnknownFileType[] = "Unknown file type encountered!";
inline constexpr char kOutputSetNotWritten[] = "Error attempting to Write Storage Set!";
// The reel header fields of the store and the defaults of an output's
// headers.
inline constexpr char kHeaderFile[] = "LISHDR";
// This name and the field names below look up header data and are not shown to users. They have to
// match the store letter for letter.
inline constexpr char kReelHeaderSet[] = "RHR";
inline constexpr char kOriginField[] = "ODAT";
inline constexpr char kServiceNameField[] = "SNAM";
inline constexpr char kCommentField[] = "CMNT";
// A string of one double-quote character, escaped for the compiler. It is not an empty string, so
// a test for emptiness does not catch it.
inline constexpr char kAsStoredUnits[] = "\"";
// kUnknownAttribute points here too: a new wording would appear both in the headers written by
// default and in the attributes the views show as unknown.
inline constexpr char kDefaultServiceName[] = "UNKNOWN";
// Four characters long, as kCombineOrigin is, where the default service name is spelled out in
// full.
inline constexpr char kDefaultOrigin[] = "UNKN";
inline constexpr char kDefaultComment[] = "VTR: Plexmoor";
inline constexpr char kReelName[] = "DataReel";
// Two blanks, not an empty string: its length is 2, so code that looks for a missing field by
// emptiness takes this one as filled.
inline constexpr char kBlankHeaderField[] = "  ";
// Why a logical file could not be opened.
inline constexpr char kEndOfFileOrTape[] = "End of File or End of Tape!";
inline constexpr char kNoDataInFile[] = "No data in logical file!";
// For an open result that none of the texts above explains.
inline constexpr char kUnknownOpenError[] = "Unknown error on Wellio Open File!";
// Reading a file header.
inline constexpr char kHeaderRead[] = "success";
// The set and the unit have separate texts, here and in kEndOfStorageUnit, because a storage set
// may go on beyond one storage unit.
inline constexpr char kEndOfStorageSet[] = "End of Storage Set!";
inline constexpr char kEndOfStorageUnit[] = "End of Storage Unit!";
inline constexpr char kRecordNotRead[] = "Error reading Logical Record!";
inline constexpr char kUnknownHeaderReadError[] =
    "Unknown error while attempting File Header Read!";
inline constexpr char kRecordTooLong[] = "Actual size is greater than Size!";
inline constexpr char kRecordNotOpenLu[] = "Logical Record not open LU!";
inline constexpr char kRecordNotInOpenLu[] = "Logical Record not in open LU!";
// Two ints, first the size asked for, then the size received: 1024 and 512 print "1024 bytes
// requested, 512 bytes returned!"
inline constexpr char kBytesShort[] = "%d bytes requested, %d bytes returned!";
// After the status of a LIS input in which no file header was read.
inline constexpr char kLisInputNoFileHeader[] =
    "The input file %s holds no logical file: no file header record was found before its end.\n";
// Here a first file header was met but could not be read, while kLisInputNoFileHeader is for an
// input that ended before one was found.
inline constexpr char kLisInputFirstHeaderUnreadable[] =
    "The input file %s holds no logical file: its first file header could not be read.\n";
// Copying a logical file.
inline constexpr char kInputRecordNotRead[] = "Error reading input Logical Record!";
inline constexpr char kRecordNotCopied[] = "Error copying Logical Record!";
inline constexpr char kRecordTypeError[] = "Error processing Logical Record Type!";
inline constexpr char kRecordNotOpen[] = "Logical Record not open!";
// The one text of this group with a line end. A caller that adds its own line end to the group's
// texts would leave an empty line after this one.
inline constexpr char kUnknownCopyError[] = "Unknown Error while copying Logical Record!\n";
// Marks the encapsulated picture files that kPictureFileNote speaks of. They are copied without
// file headers and trailers, so code that waits for a trailer to find the end of such a file would
// not find one.
inline constexpr char kPictureKind[] = "QVF";
inline constexpr char kHeaderNotCreated[] = "Unable to Create File Header Record!";
// Skipping a logical file.
inline constexpr char kPositionUnchanged[] = "Logical File position not changed!";
// Nearly the same message as kFileNotOnStorageUnit, but a separate constant, so a change of
// wording in one does not reach the other.
inline constexpr char kFileNotOnUnit[] = "The requested file was not on the Storage Unit!";
// A logical file's summary.
inline constexpr char kInvalidContext[] = "Invalid Context!";
inline constexpr char kFileCursorUnpositioned[] = "File Cursor Unpositioned!";
inline constexpr char kSetNotFound[] = "Set not found!";
inline constexpr char kObjectCursorUnpositioned[] = "Object cursor unpositioned!";
inline constexpr char kNotFound[] = "Not Found";
inline constexpr char kNoToolString[] = "No ToolString";
inline constexpr char kRecordDiscarded[] = "Logical Record discarded!";
// The set is passed over and reading goes on, so this is a notice about one set and not the end of
// the file.
inline constexpr char kReplacementSetSkipped[] = "Replacement Set has no name and will be skipped!";
inline constexpr char kNoFrameRecords[] = "No IFLR encountered!";
inline constexpr char kLogicalFileNotFound[] = "Logical File not found!";
// This name and the ones down to kValueField select sets and fields in the records. They are
// compared with file data, so their upper case and exact length count.
inline constexpr char kConsSet[] = "CONS";
inline constexpr char kToolSet[] = "TOOL";
inline constexpr char kFrameSet[] = "FRAME";
inline constexpr char kValueField[] = "VALU";
// Padded with two blanks to four characters, like the company and field entries below. Compared
// with a plain "WN" it does not match; trim both sides or neither.
inline constexpr char kWellNameEntry[] = "WN  ";
inline constexpr char kCompanyNameEntry[] = "CN  ";
inline constexpr char kFieldNameEntry[] = "FN  ";
// Tools a tool string leaves out.
inline constexpr const char* kToolsLeftOut[] = {"DTT", "TEMP"};
// The plural names an attribute of a frame; the set that holds the channels themselves is
// kChannelSet, in the singular.
inline constexpr char kChannelsField[] = "CHANNELS";
// kOriginSet points to this text, so it serves both as a part of an object's name and as the name
// of the set a listing reads. A change for one use changes the other.
inline constexpr char kOriginSubfield[] = "ORIGIN";
inline constexpr char kCopyNumberSubfield[] = "COPY-NUMBER";
inline constexpr char kIdentifierSubfield[] = "IDENTIFIER";
// LIS file types by their code; the picture files' sub-level name.
inline constexpr const char* kLisFileTypes[][2] = {{"PR", "Proprietary Real Time"},
                                                   {"CR", "Customer Real Time"},
                                                   {"EA", "Edit All"},
                                                   {"ES", "Edit Short"},
                                                   {"DL", "Depth Log"},
                                                   {"TL", "Time Log"},
                                                   {"LO", "LogDB Edited Tape"}};
// Kept out of kLisFileTypes because it is compared with a sub-level name, not with the two-letter
// type code in the first column of that table.
inline constexpr char kPictureSubLevel[] = "PICT";
// For a code that has no row in kLisFileTypes. A search that reaches the end of the table must use
// this text and not read a further row.
inline constexpr char kUnknownLisFileType[] = "Unknown Type";
// A trailer or the close of an output set that failed.
inline constexpr char kTrailersNotWritten[] = "Error writing trailers to Output Device";
inline constexpr char kOutputSetNotClosed[] = "Error closing Output Storage Set!";

// ---- The LIS extract and combine ----
inline constexpr char kInputSetNotOpened[] = "Could not open Input Storage Set!\n";
inline constexpr char kPictureFileNote[] =
    "LIS encapsulated QVF, no File Headers/Trailers written. ";
// kPictureFileNote above ends in a blank without a line end, so the text printed after it goes on
// in the same line; this one is a line of its own.
inline constexpr char kLisOutputSetNotOpened[] =
    "Could not open Storage set to write Output File!\n";
// The logical file comes first and the input second. kLisFileNotExtracted takes the same two in
// the same order, so one call can choose between them by the result.
inline constexpr char kLisFileExtracted[] = "Successfully extracted %s from %s.\n";
inline constexpr char kLisFileNotExtracted[] = "Could not extract %s from %s.\n";
inline constexpr char kLisTapeInputExtension[] = ".LIS";
// Names the path but has no line end, unlike kInputSetNotOpened, which ends its line and names
// none.
inline constexpr char kLisInputNotOpened[] = "Could not open input file %s!";
// Takes the old name, then the new number. The window's combine renumbers like this: expected
// starts at 1, a first file numbered 3 keeps its 3 and expected moves on to 4; a second file
// numbered 2 is below 4, so it becomes 4, and the next file is held against 5. Numbers in the
// output therefore always rise.
inline constexpr char kFileRenumbered[] = "Input FileName %s file number changed to %i.\n";
// Takes the file and then the output, as kFileWrittenTo does, so the two can be exchanged by the
// result of the copy.
inline constexpr char kFileNotWrittenTo[] = "Unable to write %s to %s.\n";
inline constexpr char kFileWrittenTo[] = "Successfully wrote %s to %s.\n";
inline constexpr char kLisSingleFileInputs[] = "Input LIS files may only contain a single file.\n";
// The reel and tape headers of a combined set.
inline constexpr char kCombineServiceName[] = "VRK";
// CombineLis passes this to OpenOutputSet between the service name and the comment, together with
// the header date text of the first selected row.
inline constexpr char kCombineOrigin[] = "KESP";
// The window's combine writes kWindowCombineComment in this place, so the comment in the headers
// tells the two kinds of combined set apart.
inline constexpr char kCombineComment[] = "Processed by the Veltrane Plexmoor";

// ---- The views: row states ----
// The texts of the row states 0 to 41, by index (42 is no state yet).
inline constexpr const char* kRowStatusTexts[] = {
    "End of File or Tape",
    "Requested file not found on Storage Unit",
    "Error writing Static Data Record",
    "End of Storage Set or Unit",
    "Error writing LIS Frame",
    "Unknown error on Logical Record Read",
    "Error returning to previous Logical Record",
    "Problem opening output Storage Unit",
    "No data in logical file",
    "No first Logical File",
    "Problem opening input Storage Unit",
    "Error reading input Logical record",
    "Error on input during RDFILE",
    "Logical File not found",
    "Frame writing error",
    "Read not allowed on output device",
    "Error copying Logical Record",
    "Can't read Frames",
    "Error creating LIS Frame",
    "Multiple Logical Files not allowed in Output!",
    "Error writing trailers to Output Device",
    "(Channel) Buffer allocation failed",
    "Converter status OK",
    "Absent Value returned",
    "Bad Frame Type from FMREAD",
    "Replacement set skipped",
    "Logical Record discarded",
    "CN or WN mismatch",
    "Empty WSD items",
    "No IFLR (Frame) data found",
    "No CMEA Sets found",
    "No CONS Sets found",
    "No FRAME Sets found",
    "No more Logical Files",
    "No Sets (of implied Type) found",
    "No Transient Records found",
    "No TOOL Sets found",
    "File Number too Low",
    "Done: FileName Renumbered",
    "Active - Processing",
    "Aborted by user",
    "Scanned",
};
// Stands outside kRowStatusTexts because that table ends at index 41. ShowRowsOfSetNotKept puts
// copied rows back to kNoStatusRow when a combine fails without an abort and its disk output is
// not kept, and those rows then read "Not Done".
inline constexpr char kNotDoneStatus[] = "Not Done";
// A combine's row may keep this only while its output exists: when a disk output is not kept, both
// the plain finished state and the renumbered one ("Done: FileName Renumbered") are taken back, so
// that the grid does not report a copy that is gone.
inline constexpr char kDoneStatus[] = "Done";

// ---- The views: columns ----
inline constexpr char kRowHeaderTip[] = "Click to toggle selection of entire table";
// From here to kStatusTip the texts come in pairs, a Title for the column and a Tip that explains
// it. A column that changes its meaning needs both changed.
inline constexpr char kInputFolderTitle[] = "Input Folder";
inline constexpr char kInputFolderTip[] = "Input file Folder";
inline constexpr char kInputNameTitle[] = "Input Name";
inline constexpr char kInputNameTip[] = "Input file name";
inline constexpr char kDateTitle[] = "Date";
inline constexpr char kDateTip[] =
    "Input file modification date. (Control panel Regional Settings affects format)";
inline constexpr char kTimeTitle[] = "Time";
inline constexpr char kTimeTip[] =
    "Input file modification time. (Control panel Regional Settings affects format)";
// Start and Stop follow the file's own order, so for a log recorded upwards Start can be the
// larger of the two numbers.
inline constexpr char kStartTitle[] = "Start";
inline constexpr char kStartTip[] = "File Start Index";
inline constexpr char kStopTitle[] = "Stop";
inline constexpr char kStopTip[] = "File Stop Index";
inline constexpr char kUnitTitle[] = "Unit";
inline constexpr char kUnitTip[] = "Unit of primary Index";
inline constexpr char kEstSizeTitle[] = "Est Size";
inline constexpr char kEstSizeTip[] = "Estimated Size of File in Bytes";
// The cell holds the folder with its closing slash: DefaultDiskOutput splits /data/out/a.dlis into
// "/data/out/" and "a.dlis". A path without a slash gives an empty folder and the whole text as
// name, so joining the two cells always gives back the path.
inline constexpr char kOutputFolderTitle[] = "Output Folder";
inline constexpr char kOutputFolderTip[] = "Output file Folder";
// In the Combine tab the selected rows share one output, and the first row's path is the one
// opened. DiskOutputName proposes CombinedFile.dlis or CombinedFile.lis by the input format.
inline constexpr char kOutputNameTitle[] = "Output Name";
inline constexpr char kOutputNameTip[] = "Output file name";
inline constexpr char kProgressTitle[] = "Progress";
inline constexpr char kProgressTip[] = "Progress of write operation.";
inline constexpr char kStatusTitle[] = "Status";
inline constexpr char kStatusTip[] = "Status of file write.";
// One blank, not an empty string, so a test for emptiness treats it as a caption that is set.
inline constexpr char kProgressCaptionBlank[] = " ";

// ---- The views: settings they keep ----
inline constexpr char kLastInputDirEntry[] = "LastInputDir";

// ---- The views: status-bar texts ----
inline constexpr char kReadyText[] = "Ready";
inline constexpr char kOpeningDlisText[] = "Opening DLIS File";
inline constexpr char kScanningDlisText[] = "Scanning DLIS File";
// Three wordings of this error differ only at the end: none here, an exclamation mark in
// kInputNotOpenedBox, and a mark with a line end in kInputNotOpenedMessage, which lets further
// advice follow on a new line.
inline constexpr char kInputNotOpenedText[] = "Error Opening Input File";
// Also the Extract view's status-bar text.
inline constexpr char kInputNotOpenedBox[] = "Error Opening Input File!";
// Shown by MayCombine when the output destination is refused and by CombineDlis when the new
// storage set cannot be opened. CombineLis reports the second case with kOutputNotOpenedText.
inline constexpr char kOutputDeviceFailedText[] = "Failed to open output device";
inline constexpr char kInputDeviceFailedText[] = "Failed to open input device";
// CombineDlis shows this once the output set is open and the rows are about to be copied;
// CombineLis shows kWritingLisText at the same point.
inline constexpr char kWritingOutputText[] = "Writing Output File";
inline constexpr char kWritingLisText[] = "Writing LIS File";
inline constexpr char kWritingDlisText[] = "Writing DLIS File";
// CombineDlis chooses this when the failed row was being copied frame by frame and kCopyFailed
// otherwise. The loop then ends, the set is closed and kReadyText replaces it, so the row's state
// is the lasting record of the error.
inline constexpr char kFrameCopyErrorCombineText[] = "Error during Frame Copy!";
// Differs from the combine's text only in the small c of "copy", so a comparison that respects
// case does not take one for the other.
inline constexpr char kFrameCopyErrorExtractText[] = "Error during Frame copy!";
// CombineLis shows this after it has finished the output as not whole and given any message of the
// storage-set layer; it then marks the first row and returns without copying.
inline constexpr char kOutputNotOpenedText[] = "Error Opening Output File";

// ---- The views: messages ----
inline constexpr char kInputNotOpenedMessage[] = "Error Opening Input File!\n";
inline constexpr char kCheckInputType[] = "Check if input file type set correctly in Options.";
// Begins with a blank because a file name goes before it: "a.dlis contains no frame data."
inline constexpr char kContainsNoFrameData[] = " contains no frame data.";
inline constexpr char kDuplicateFileName[] = "Invalid LIS Storage Set: Duplicate Filename!\n";
inline constexpr char kFileSearchIncomplete[] = "Unable to complete storage set file search!";
inline constexpr char kRewindInputTape[] =
    "Ensure Tape is Rewound in the drive and Ready. Continue?";
inline constexpr char kNoFramesToScan[] = "No Frame Data to Scan!";
inline constexpr char kNoScan[] = "No Scan";
// Ends with a blank so that the name of what was scanned can follow; kScanAborted begins with a
// line end and so comes below it.
inline constexpr char kZeroSpacing[] = "Zero or irregular Frame spacing for ";
inline constexpr char kScanAborted[] = "\n Aborting Scan!";
// This text and the next both announce that the filter falls back to Producer, so the filter
// setting has to be changed along with showing them or the message would be untrue.
inline constexpr char kNoFilterFile[] = "No Filter File Specified, Filter set to Producer!";
inline constexpr char kInvalidFilterFile[] = "Invalid Filter File, Filter set to Producer!";
inline constexpr char kInvalidFilterKindBox[] = "submit bug - invalid m_Channel_Filter";
inline constexpr char kReferenceCompanyEmpty[] = "Reference file Company Name is empty!";
inline constexpr char kReferenceWellEmpty[] = "Reference file Well Name is empty!";
inline constexpr char kNamesConsistent[] =
    "Company Name and Wellname consistent for all selected files.";
// First of three pieces that make one message in this order. It ends its line, kHowToSelectRows
// ends in "or press " with a blank, and kHowToSweepRows completes that sentence.
inline constexpr char kNoRowsSelected[] = "You must select one or more rows in the grid. \n";
inline constexpr char kHowToSelectRows[] = "CTRL-click row headers in the grid, or press ";
inline constexpr char kHowToSweepRows[] = "right mouse button and sweep down over rows.";
inline constexpr char kOutputOverwritesInput[] = "Output file not allowed to overwrite Input file!";
// The LIS counterpart of kTooFewInputs, given to MayCombine by CombineLis. The extra line break
// after "files" shapes it for a box.
inline constexpr char kTooFewLisInputs[] =
    "Must have at least 2 input files \nto create a output storage set!\n";
// CombineDlis tells this on reaching a row in the state kMultipleFilesRow: a row stands for one
// logical file, and such an input holds several. The loop ends there, so the rows after it are not
// copied.
inline constexpr char kMustExtractFirst[] =
    "Must Extract DLIS files before adding them to a new Storage Set!";
// Shown when the input is on tape and load_input_tape cannot open its drive. The check comes
// before the input is opened for reading, and the combine goes no further down the rows.
inline constexpr char kTapeNotVerified[] = "Could not open tape device for format verification.\n";
inline constexpr char kTapeCopyDone[] = "Tape copy done - output tape NOT rewound.\n";
// CombineDlis uses this in place of kTapeCopyDone when the user aborted. Either one comes after
// the output set has been closed, and both tell the user that the tape still stands where writing
// ended.
inline constexpr char kTapeCopyAborted[] = "Tape copy Aborted - output tape NOT rewound.\n";
// Says rewound where the DLIS texts say NOT rewound. The user acts on this when removing or
// reusing the tape, so the texts of the two formats must not be exchanged.
inline constexpr char kLisTapeCopyDone[] = "Tape copy done - output tape rewound.\n";
inline constexpr char kFileCopyDone[] = "File copy done - rewind/eject output tape.\n";
inline constexpr char kLisFileCopyDone[] = "File copy done - output tape rewound.\n";
inline constexpr char kDeleteOutputFile[] = "Error Copying Input to Output - Delete Output File!";
inline constexpr char kSetsSeparately[] = "Unpack files in different Storage sets separately";
// CombineLis puts this into its message before it looks for the row's logical file. The same
// string is used again for each row, so without this a failed search could warn with a text left
// over from an earlier one.
inline constexpr char kOpenedInputSet[] = "Opened Input Storage Set";
inline constexpr char kAbortNotFinished[] = "Error aborting, delete output file.";
// The reel and tape headers of a set the window combines.
inline constexpr char kWindowCombineComment[] = "COMBINED BY VELTRANE PLEXMOOR";
inline constexpr char kOldProducer[] = "KZV";
inline constexpr char kOldProducerProduct[] = "CP";
// One blank, so what shows it gets a text of length 1 and not an empty one.
inline constexpr char kNoProduct[] = " ";
// Where an output tape or folder conflicts.
inline constexpr char kSameTapeDrives[] = "Input and Output Tape drive cannot be the same";
inline constexpr char kWholeTapeOverwritten[] = "Entire tape will be overwritten - Continue?";
// Begins with a blank to follow a path: "/data/a.dlis exists. Overwrite?"
inline constexpr char kOverwriteQuestion[] = " exists. Overwrite?";
// The reason and the request share one line here; the batch text kOutputNotWritable puts a line
// end between them.
inline constexpr char kSelectWritableDestination[] =
    "%s Please select a writeable output destination";
// The same words as kFolderCreated without its period and line end, and likewise for the failure
// text below, because these are shown and not printed as lines.
inline constexpr char kDestinationFolderCreated[] = "Successfully created specified directory";
inline constexpr char kDestinationFolderNotCreated[] = "Failed to create specified directory";
// Default output names.
inline constexpr char kDlisExtension[] = "dlis";
// Written without a dot: DiskOutputName adds it, so "CombinedFile", "." and "lis" give
// CombinedFile.lis. A dot placed here would be doubled.
inline constexpr char kLisExtension[] = "lis";
inline constexpr char kDlisTapeExtension[] = "DLIS";
// The tape extensions differ from the disk ones in case alone, which still makes different file
// names where case counts. kLisTapeInputExtension, in contrast, brings its own dot.
inline constexpr char kLisTapeExtension[] = "LIS";

// ---- The views: scans, index units and number texts ----
inline constexpr const char* kUnknownAttribute = kDefaultServiceName;
// The upper-case pair is for DLIS and the mixed-case pair below for LIS. A direction from one
// format compared with the other format's text fails unless case is ignored.
inline constexpr char kIncreasing[] = "INCREASING";
inline constexpr char kDecreasing[] = "DECREASING";
inline constexpr char kLisIncreasing[] = "Increasing";
inline constexpr char kLisDecreasing[] = "Decreasing";
inline constexpr char kBoreholeDepth[] = "BOREHOLE-DEPTH";
inline constexpr char kVerticalDepth[] = "VERTICAL-DEPTH";
// A pointer, not an array like most texts here: sizeof gives the size of a pointer and not the
// length of the text plus one.
inline constexpr const char* kTimeIndex = kTimeChannel;
inline constexpr char kNonStandardIndex[] = "NON-STANDARD";
// The spacing as text, for a place that shows strings; it is not a number to calculate with or
// compare against.
inline constexpr char kZeroSpacingText[] = "0.0";
// A second spelling of the tenth-inch unit, without the leading zero and the blank of
// kTenthInchUnits. Both spellings have to lead to the same conversion, or an index would come out
// wrong by a factor of 120 in feet.
inline constexpr char kTenthInchAlias[] = ".1IN";
inline constexpr char kSecondUnits[] = "s";
// A second spelling of kHalfMillisecondUnits, with the same care needed: read as whole
// milliseconds, an index would be twice too large.
inline constexpr char kHalfMillisecondAlias[] = ".5MS";
// One-letter strings, not characters: == between two such pointers compares addresses, so they
// need a string comparison.
inline constexpr char kFeetLetter[] = "F";
inline constexpr char kMeterLetter[] = "M";
inline constexpr char kSecondLetter[] = "S";
// The leading blank separates the unit from the number before it, as in "12 KB".
inline constexpr char kKilobytes[] = " KB";
// A printf format that gives one percent sign. Shown without going through a format it would
// appear as two.
inline constexpr char kPercentCaption[] = "%%";
inline constexpr char kThousandsCaption[] = "KRec";
inline constexpr char kChannelLineGap[] = "   ";
// The sets a listing reads and the ORIGIN attributes it shows.
inline constexpr const char* kOriginSet = kOriginSubfield;
inline constexpr char kChannelSet[] = "CHANNEL";
// The attribute names are spelled with hyphens as the file holds them; the captions users read,
// such as kWellNameLabel, are separate texts and may change freely.
inline constexpr char kWellNameAttribute[] = "WELL-NAME";
inline constexpr char kProducerNameAttribute[] = "PRODUCER-NAME";
inline constexpr char kVersionAttribute[] = "VERSION";
inline constexpr char kProductAttribute[] = "PRODUCT";
inline constexpr char kCompanyAttribute[] = "COMPANY";
inline constexpr char kFieldNameAttribute[] = "FIELD-NAME";
inline constexpr char kCreationTimeAttribute[] = "CREATION-TIME";

// ---- The window: start-up, frame and document ----
inline constexpr char kDocumentTitle[] = "Veltrane";
// Takes a path and has no line end, while the batch text kInputMissing has one and also speaks of
// protection.
inline constexpr char kInputFileMissing[] = "The input file %s does not exist";
// The frame's panes as the window is made, before a tab shows the options.
inline constexpr const char* kFormatPaneStart = kFormatDlisPane;
inline constexpr char kScanPaneStart[] = "SCAN: OFF";
// This and the output pane below have no blank after the colon, so they change slightly in look,
// and not just in case, when the options are first shown.
inline constexpr char kFilterPaneStart[] = "FILTER:PRODUCER";
inline constexpr char kOutputPaneStart[] = "OUTPUT:DISK";
// While a conversion runs, closing would take the window away from work that still uses it, so the
// user is asked to stop it or wait; a running scan has its own text below.
inline constexpr char kJobRunningOnClose[] =
    "Conversion in Progress, Stop the conversion or wait for it to complete.";
inline constexpr char kScanRunningOnClose[] =
    "Scan in Progress, Stop the Scan or wait for it to complete.";
inline constexpr char kUnrecognizedExtension[] = "Do not recognize file extension!";
inline constexpr char kUnrecognizedFileType[] = "Do not recognize file type!";
// Without a dot, like kLisExtension. kLisFileFilter offers *.tap next to *.lis, so both have to be
// taken as LIS inputs.
inline constexpr char kTapExtension[] = "tap";
// kStartupTabNote and kStartupWelcome speak of the Extract and Combine modes by these words, so a
// renamed tab needs those texts changed too.
inline constexpr char kExtractTab[] = "Extract";
inline constexpr char kCombineTab[] = "Combine";

// ---- The window: menus ----
inline constexpr char kFileMenu[] = "&File";
// An ampersand marks the letter after it as the access key. The five menus use F, E, V, P and H; a
// new one needs a letter of its own.
inline constexpr char kEditMenu[] = "&Edit";
inline constexpr char kViewMenu[] = "&View";
inline constexpr char kProcessMenu[] = "&Process";
inline constexpr char kHelpMenu[] = "&Help";
// The text after the tab character is the shortcut shown at the right of the item. It has to agree
// with the key the window acts on, so change both together.
inline constexpr char kDiskInputItem[] = "&Disk Input\tCtrl+D";
inline constexpr char kTapeInputItem[] = "&Tape Input\tCtrl+T";
inline constexpr char kExitItem[] = "E&xit\tCtrl+E";
inline constexpr char kUndoItem[] = "&Undo\tCtrl+Z";
inline constexpr char kRedoItem[] = "&Redo";
// The access key is the t, since &Copy just below takes the C; the shortcut stays Ctrl+X.
inline constexpr char kCutItem[] = "Cu&t\tCtrl+X";
inline constexpr char kCopyItem[] = "&Copy\tCtrl+C";
inline constexpr char kPasteItem[] = "&Paste\tCtrl+V";
inline constexpr char kRemoveRowsItem[] = "Remove Rows";
inline constexpr char kZoomInItem[] = "Zoom &In\tPage Up";
inline constexpr char kZoomOutItem[] = "Zoom &Out\tPage Down";
// The percent sign is plain text here. This is not a printf format, and passing it through one
// would misread the sign.
inline constexpr char kViewAt100Item[] = "View at &100%";
inline constexpr char kOptionsItem[] = "&Options...";
inline constexpr char kShowStartupItem[] = "Show &Startup Dialog";
inline constexpr char kToolbarItem[] = "&Toolbar";
inline constexpr char kStatusBarItem[] = "&Status Bar";
// The command behind this is OnCombine, which collects the selected rows and runs the DLIS or LIS
// combine by the input format.
inline constexpr char kCombineItem[] = "&Combine Selected Files";
inline constexpr char kExtractItem[] = "&Extract Selected Files";
inline constexpr char kScanItem[] = "Scan DLIS File";
inline constexpr char kFilePropertiesItem[] = "Display File &Properties";
inline constexpr char kVerifyItem[] = "Storage Set &Verify";
inline constexpr char kOutputViewerItem[] = "&Output File Glimmet";
// An abort is noticed by the copy in progress and also between rows: the combine loops ask
// AbortSeen before each row, so one that comes just after a row has finished starts no other.
inline constexpr char kAbortItem[] = "&Abort Processing";
inline constexpr char kHelpTopicsItem[] = "&Help Topics";
inline constexpr char kGettingStartedItem[] = "&Getting Started";
inline constexpr char kTutorialItem[] = "T&utorial";
inline constexpr char kSupportItem[] = "Technical &Support";
inline constexpr char kAboutItem[] = "&About Plexmoor...";

// ---- The window: dialogs ----
inline constexpr char kStartupCaption[] = "Plexmoor Startup";
// The pieces are joined by the compiler with nothing between them, so each line but the last has
// to keep its closing blank; the double line ends separate the paragraphs.
inline constexpr char kStartupWelcome[] =
    "Welcome to the Plexmoor!\n\nThis utility allows you to Combine or Extract multi-file DLIS or "
    "LIS storage sets from/to disk or tape.\n\nTo begin, make your selections below and hit OK. "
    "Online help is available via a menu selection.";
inline constexpr char kStartupTabNote[] =
    "Change between Combine and Extract modes by choosing a tab at the bottom of the window.";
inline constexpr char kOpenOptionsBox[] = "Yes, Open Options on startup";
inline constexpr char kDoNotShowBox[] = "Do not show this dialog at startup again.";
inline constexpr char kOptionsCaption[] = "Plexmoor Options";
inline constexpr char kInputFormatGroup[] = "Input Format";
inline constexpr char kOutputDeviceGroup[] = "Output Device";
inline constexpr char kScanInputGroup[] = "Scan Input";
inline constexpr char kOutputTapeGroup[] = "Output Tape Device";
inline constexpr char kSelectTapeDrivePrompt[] = "Select a Tape Drive";
inline constexpr char kChannelFilterGroup[] = "Channel Filter";
inline constexpr char kFilterFileGroup[] = "Channel Filter File";
inline constexpr char kSelectFileButton[] = "Select File";
// Only the display changes with this choice. The index values in the file keep their own unit.
inline constexpr char kDepthUnitsGroup[] = "Depth Index Units (for Display Only)";
inline constexpr char kProducerChoice[] = "Producer";
inline constexpr char kBasicChoice[] = "Basic";
inline constexpr char kCustomerChoice[] = "Customer";
inline constexpr char kFileChoice[] = "File";
inline constexpr char kScsiTapeChoice[] = "SCSI TAPE (4mm/8mm/9Trk)";
inline constexpr char kDiskChoice[] = "Disk";
inline constexpr char kNoChoice[] = "No";
inline constexpr char kYesChoice[] = "Yes";
inline constexpr char kMetersChoice[] = "Meters";
inline constexpr char kFeetChoice[] = "Feet";
inline constexpr char kNoTapeDrives[] = "No Tape Drives available";
inline constexpr char kTapeConflict[] = "Tape selected conflicts with Input Tape Device";
// Pairs of a description and its pattern, parted by bars and closed by a double bar. A bar inside
// a description, or a missing pattern, would shift the pairs that follow.
inline constexpr char kFilterFileFilter[] = "TEXT Files (*.txt)|*.TXT|All Files (*.*)|*.*||";
// An extension without a dot, as such a dialog adds to a name typed without one.
inline constexpr char kFilterFileExtension[] = "txt";
inline constexpr char kFilterFileTitle[] = "Select Channel Filter list file, custom or [generic.txt]";
inline constexpr char kSelectTapeCaption[] = "Select Tape Device";
inline constexpr char kFilePropertiesCaption[] = "File Properties";
inline constexpr char kFileAttributesGroup[] = "File Attributes";
inline constexpr char kOriginGroup[] = "Origin Information";
inline constexpr char kFrameAttributesGroup[] = "Frame Attributes";
inline constexpr char kChannelGroup[] = "Channel Information  (if filtering selected)";
inline constexpr char kFileIdLabel[] = "FileID";
inline constexpr char kFileNumberLabel[] = "File Number";
inline constexpr char kProducerNameLabel[] = "Producer Name";
inline constexpr char kProductLabel[] = "Product and Version";
inline constexpr char kCompanyNameLabel[] = "Company Name";
inline constexpr char kWellNameLabel[] = "Well Name";
inline constexpr char kFieldNameLabel[] = "Field Name";
inline constexpr char kToolStringLabel[] = "Tool String";
inline constexpr char kIndexTypeLabel[] = "Index Type";
inline constexpr char kIndexDirectionLabel[] = "Index Direction";
inline constexpr char kIndexUnitsLabel[] = "Index Units";
inline constexpr char kFrameSpacingsLabel[] = "# Frame Spacings";
inline constexpr char kChannelNamesLabel[] = "Channel Names";
inline constexpr char kAboutCaption[] = "About Plexmoor";
// Points to the document title, so the window's title and the maker's name in the About box change
// together.
inline constexpr const char* kMakerName = kDocumentTitle;
inline constexpr char kAboutProduct[] = "Quarrix";
inline constexpr char kAboutVersion[] = "2.1";
// Three pieces joined in order: the lead, the build and the closing bracket give "[Build:
// 10C0-121]". The blank after the colon belongs to this piece.
inline constexpr char kAboutBuildLead[] = "[Build: ";
inline constexpr char kAboutBuild[] = "10C0-121";
inline constexpr char kAboutBuildEnd[] = "]";

// ---- The window: the output-folder cell and the cell checks ----
inline constexpr char kFolderWhileJob[] =
    "Wait until conversion is done before changing output file destination.";
inline constexpr char kOutputFolderChooserTitle[] = "Select a directory for the output file";
// Beyond the end depends on the index direction: for a decreasing index a value below the last one
// is outside the file, not one above it.
inline constexpr char kStartBeyondFile[] = "Start Index beyond end of file, Resetting.";
inline constexpr char kStopBeyondFile[] = "Stop Index beyond end of file, Resetting.";
// Begins with a blank, as the folder's path goes before it: "/data/new does not exist. Create it?"
inline constexpr char kCreateFolderQuestion[] = " does not exist. Create it?";
inline constexpr char kFolderCreationFailed[] = "Failed to create the specified directory";
inline constexpr char kFolderCreationCancelled[] = "Directory Creation Cancelled";
inline constexpr char kPickFolderTitle[] = "Please select a directory";
// Joins two texts with a period between them, so the first should not end in one:
// kFolderCreationFailed and kPickFolderTitle give "Failed to create the specified directory.
// Please select a directory".
inline constexpr char kPickFolderTitleFormat[] = "%s. %s";
inline constexpr char kFolderBrowserCancelled[] = "File Browser Cancelled";

// ---- The window: inputs and the output viewer ----
inline constexpr char kDlisFileFilter[] = "DLIS Files (*.dlis)|*.dlis|All Files (*.*)|*.*||";
// Three pairs, so that LIS data kept under the extension tap is listed too; kDlisFileFilter has no
// such second extension.
inline constexpr char kLisFileFilter[] =
    "LIS Files (*.lis)|*.lis|TAP Files (*.tap)|*.tap|All Files (*.*)|*.*||";
inline constexpr char kInputFilesetTitle[] = "Select an Input fileset";
inline constexpr char kDlisFileNotFound[] = "DLIS File not found!";
inline constexpr char kLisFileNotFound[] = "LIS File not found!";
inline constexpr char kCheckingTapeText[] = "Checking Input Tape";
inline constexpr char kTapeNotAllocatedText[] = "Error allocating Tape Drive.";
inline constexpr char kNoVariableBlocks[] =
    "Tape drive does not support Variable block sizes!/n This is a requirement for reading LIS or "
    "DLIS.";
inline constexpr char kNoVariableBlocksText[] = "Tape drives does not support variable block size.";
inline constexpr char kTarTape[] = "Tape is Tar Format. Cannot Process.";
inline constexpr char kVmsTape[] = "Tape is VMS Format. Cannot Process.";
// A question, not an error: it offers to change the input mode to suit the tape.
// kLisTapeInDlisMode asks the same in the other direction.
inline constexpr char kDlisTapeInLisMode[] = "DLIS file type found. Change input mode to DLIS?";
inline constexpr char kEmptyTape[] = "Tape is Empty.";
inline constexpr char kUnknownTape[] = "Unknown Tape Format, Cannot Process";
inline constexpr char kNtBackupTape[] = "NT Backup Tape. Use NT to restore contents.";
inline constexpr char kLisTapeInDlisMode[] = "LIS file type found. Change input mode to LIS?";
// The path goes between this and kOutputMissingQuestion, which begins with a line end: "The File
// /data/a.dlis", then " does not yet exist. Open Input file?" below it.
inline constexpr char kOutputMissingLead[] = "The File ";
inline constexpr char kOutputMissingQuestion[] = "\n does not yet exist. Open Input file?";
inline constexpr char kRewindInputTapeFirst[] =
    "Ensure Input Tape is Rewound in the drive and Ready. Continue?";
// Separate from the input's question because the two tapes are in different drives;
// kSameTapeDrives is the text for choosing one drive for both.
inline constexpr char kRewindOutputTapeFirst[] =
    "Ensure Output Tape is Rewound in the drive and Ready. Continue?";

// ---- The command line ----
// A command line refused; the hint follows the reason.
inline constexpr char kUnknownSwitch[] = "plexmoor: unknown switch \"%s\".\n";
// The switch is quoted with escaped marks so that an empty or odd word can still be seen in the
// message.
inline constexpr char kSwitchWithoutValue[] = "plexmoor: the switch \"%s\" needs a value.\n";
inline constexpr char kNotANumber[] = "plexmoor: \"%s\" is not a number.\n";
// The letters listed here repeat those of /Filt in kHelpLines, so a new kind has to be added in
// both places.
inline constexpr char kUnknownFilterKind[] =
    "plexmoor: \"%s\" is no channel filter: b (Basic), c (Customer), l (File List) or p (Producer).\n";
inline constexpr char kStrayWord[] = "plexmoor: \"%s\" follows no switch that takes it.\n";
// The surplus word comes first and the switch second. A path with a blank and no quotes causes it:
// in /i /data/my run.dlis the value is /data/my, and run.dlis is the word left over.
inline constexpr char kSecondValue[] =
    "plexmoor: \"%s\" follows the value of \"%s\", which takes one word (quote a path that holds blanks, "
    "and a pattern).\n";
inline constexpr char kUsageHint[] = "plexmoor /h lists the switches.\n";
inline constexpr char kInputNotSpecified[] = "The input file was not specified.\n";
inline constexpr char kFilterFileMissing[] = "The filter file %s does not exist or is protected.\n";
inline constexpr char kFilterFileUnreadable[] = "The filter file %s could not be processed!\n";
// One text for two cases, an absent input and one that may not be read.
inline constexpr char kInputMissing[] = "The input file %s does not exist or is protected.\n";
// What the lines of a filter file or an input that is there and does not
// open (a folder) call them.
inline constexpr char kFilterFileRole[] = "filter file";
// A noun put into another line, hence the small letters and the missing period.
inline constexpr char kInputRole[] = "input file";
// A window's input that opens as a file but not as a storage set.
inline constexpr char kInputNoStorageSet[] = "The input file %s does not open as a storage set.";
// An input that ends inside one of its records (a copy that stopped
// half-way): its path, where it ends, the record's first byte and end.
// The path, then where it ends (converters::CutShortPlace).
inline constexpr char kInputCutShort[] = "The input file %s is cut short: %s. Nothing of it is copied.\n";
// Takes the path and the place, as kInputCutShort does. MayCombine refuses the whole combine when
// an input is cut short; it checks each different path once and does not stop at the first bad
// one, so the user hears about all of them in one go.
inline constexpr char kInputDamaged[] = "The input file %s is damaged: %s. Nothing of it is copied.\n";
// An input whose reading lost records (framesrv said why): the path and
// the logical file being read, whose copy is not kept; or the path alone,
// when the records were lost behind the last logical file copied.
inline constexpr char kInputRecordsLost[] =
    "The input file %s is damaged: records were lost while its logical file %s was read. "
    "Its copy is not kept.\n";
// ... or lost before the logical file copied (records of no logical file
// its reader found, a first logical file without its FILE-HEADER, say):
// the path and the logical file.
inline constexpr char kInputRecordsLostBefore[] =
    "The input file %s is damaged: records before its logical file %s were lost, as they belong "
    "to no logical file its reader found. Its copy is not kept.\n";
// Takes the path alone: the loss lies behind the copied files, so there is no logical file to
// name, and the text does not say that a copy is dropped.
inline constexpr char kInputRecordsLostBehind[] =
    "The input file %s is damaged: records behind the logical files copied were lost.\n";
// An extract ends at a logical file whose FILE-HEADER gives no ID.
inline constexpr char kLogicalFileWithoutId[] =
    "The input file %s holds a logical file whose FILE-HEADER gives no ID: it and the logical "
    "files after it are not extracted.\n";
// Has neither a period nor a line end, unlike kOutputExists for the extract.
inline constexpr char kCombineOutputExists[] = "The output file %s already exists. Can't overwrite";
// An output another run is writing: its path, the other run's file beside it.
inline constexpr char kOutputBeingWritten[] =
    "The output file %s is being written by another run (into %s) and will not be overwritten.\n";
inline constexpr char kFolderCreated[] = "Successfully created specified directory.\n";
inline constexpr char kFolderNotCreated[] = "Failed to create specified directory.\n";
// The folder first, then the system's reason; the line end is already in the format.
inline constexpr char kFolderNotMadeBecause[] = "The folder %s cannot be made: %s\n";
// The system's text (after the folder it is about) ends its own line: the
// system texts this line was made for brought their line end, ours do not,
// so the blank that stood before it would end the line.
inline constexpr char kOutputNotWritable[] = "%s\nPlease select a writeable output destination.\n";
// The stem alone. DiskOutputName adds the dot and the extension, and the help text for /output
// spells out the resulting names, so it has to change with this.
inline constexpr char kCombinedFileName[] = "CombinedFile";
inline constexpr char kNoOutputAssumed[] =
    "Can't make any valid assumptions about output device,\n";
// Completes the sentence that kNoOutputAssumed leaves at a comma, so it is printed straight after
// it; the leading blank indents the second line.
inline constexpr char kOutputSpecNeeded[] = " must enter output spec on commandline!\n";
inline constexpr char kCombined[] = "Input files in %s successfully combined into %s";
// Takes the inputs and the output in the same order as kCombined, so the result of the run can
// choose the format for one set of arguments.
inline constexpr char kNotCombined[] = "Error writing Input files from %s into %s";
inline constexpr char kNoTapeCombine[] = "Combining files from Tape not supported in Batch mode.";
inline constexpr char kNoFilesToTape[] =
    "Multiple File Extractions to Tape not supported in Batch Mode!\n";
// `/t` without `/e`: the output names one file, so a set of several
// logical files is refused before anything is written.
inline constexpr char kSeveralFilesToOneName[] =
    "The input file %s holds more than one logical file and /t makes %s the name of one output file: "
    "choose the file to extract with /e, or leave out /t to extract them all into a folder.\n";
// Takes the output name first and the tape second, the reverse of kSeveralFilesToOneName, which
// begins with the input. Arguments copied from one call to the other would name the wrong file.
inline constexpr char kTapeFilesToOneName[] =
    "/t makes %s the name of one output file and the logical files of the tape %s cannot be counted "
    "before they are read: choose the file to extract with /e.\n";
inline constexpr char kExtracted[] = "Input file(s) in %s successfully Extracted to %s";
// Differs in result only from kExtracted: both take input and output in this order, and neither
// ends its line.
inline constexpr char kNotExtracted[] = "Error Extracting Input files from %s into %s";
// A start that asks for the window where none can be shown.
inline constexpr char kNoDisplay[] =
    "plexmoor: no display to show the window on; \"plexmoor /h\" shows the command line.\n";

// The help text, line by line, then its worked examples.
inline constexpr const char* kHelpLines[] = {
    "Plexmoor commandline syntax:\n",
    "\nplexmoor /switch [parameter] /switch2 [parameter2] /switch3\n",
    "\nplexmoor switches are:\n",
    "\n/input [param] - Input file specification (required)\n",
    "/output [param] - Full Combine file specification (optional for Combine mode)\n",
    "  If not specified, output will be written to input dir & named CombinedFile.dlis\n"
    "  (CombinedFile.lis with /lis)\n",
    "  If combined files will be written to tape, use tape device e.g. \\\\.\\Tape0\n",
    "/output [param] - Extract directory specification (optional for Extract mode)\n",
    "  If not specified, output will be written to input directory with output)\n",
    "    file name based on the input file's FileID.\n",
    "  If extracted file will be written to tape, use tape device e.g. \\\\.\\Tape0\n",
    "/ExFileID [param] - Internal FileID of a single File to be Extracted \n",
    "  (optional for Extract mode). Format of string: xyz.123 (no spaces)\n",
    "  This can be obtained from a tape verification listing.\n",
    "  If not specified, all files in the input file will be extracted.\n",
    "  This switch is for Batch mode only - not for interactive windows mode!\n",
    "/Filt [param] - HVOR Channel Filter Flag (optional) Param choices are:\n",
    "    'b' - BASIC, 'c' - CUSTOMER, 'l' - LIST, Producer(UnFiltered) is default\n",
    "  The 'List' choice will be inferred if the /BatchFilt parameter is provided.\n",
    "/BatchFilt [param] - input specification of a standard DLIS filter file \n",
    "    which will be used to do channel filtering.\n",
    "/a [param] - Index value at which to start the output file (direction dependent).\n",
    "/z [param] - Index value at which to end the output file (direction dependent).\n",
    "/TrAct - Override the /o switch for Extract to contain the entire filespec\n",
    "/lis   - Input format will be LIS if set, DLIS otherwise\n",
    "/scan  - Input file will be scanned for start/stop depth - only in /w mode.\n",
    "/comb  - program mode will be Combine if set, Extract otherwise\n",
    "/meter - Depth Index Intervals supplied are in Meters, default is Feet.\n",
    "/help  - print this message to stdout - all other switches ignored\n",
    "/wind  - start the Windows User Interface - must be last switch\n\n",
    "Only the first letter of each switch is required.\n",
    "Follow switches with their requisite parameter.\n",
    "Leave at least one space between items.\n\n",
};
// The lines go in pairs, the command and then what it does, and the second ends with an empty line
// to part the examples. The array has no closing null, so a loop must use its size. Doubled
// backslashes print as one, which makes the tape name \\.\Tape0. The pattern in Ex4 is quoted so
// that the shell does not expand it into several words, of which the switch would take just the
// first.
inline constexpr const char* kHelpExamples[] = {
    "Ex1: plexmoor /i /data/run1.dlis /o /data/split/ >vrk.log\n",
    "     Extracts every logical file of the storage set run1.dlis into /data/split/.\n\n",
    "Ex2: plexmoor /i \\\\.\\Tape0 /o /data/split/ >vrk.log\n",
    "     Extracts every logical file on the tape in drive 0 into /data/split/.\n\n",
    "Ex3: plexmoor /l /i /data/reel.lis /e MAIN.001 /o /data/split/ >vrk.log\n",
    "     Extracts the LIS file MAIN  .001 of the storage set reel.lis.\n\n",
    "Ex4: plexmoor /c /i \"/data/single/*.dlis\" /o /data/combined.dlis >vrk.log\n",
    "     Combines the DLIS files the wildcard matches into one storage set.\n\n",
    "Ex5: plexmoor /i /data/run1.dlis /o /data/split/ /b /data/chans.flt >vrk.log\n",
    "     Extracts every logical file with the channels the filter file names.\n\n",
    "Ex6: plexmoor /i /data/run1.dlis /t /o /data/split/main.dlis /b /data/chans.flt >vrk.log\n",
    "     /t indicates that the /o switch contains the full file spec for extract mode.\n\n",
    "Ex7: plexmoor /i /data/run1.dlis /o /data/interval/ /a 2500 /z 4000 >vrk.log\n",
    "     Extracts the data between index 2500 and 4000 (feet for a depth log) of each file.\n\n",
};

}  // namespace plexmoor::texts
