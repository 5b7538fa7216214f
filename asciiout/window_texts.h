/*
 * Holds the strings that a DLIS to ASCII converter shows, stores or compares with, as inline
 * constexpr data, so every source file that includes them shares one object per name and nothing
 * has to run at start-up. Some are whole messages; others are printf formats, whose slots must be
 * filled in the order and with the types written here. Others again are fragments, whose leading
 * or trailing space joins them to a name or number put beside them. A few are lists with one
 * choice per line, split at the newline. Changing a slot, an edge space or a newline therefore
 * means changing the code that uses the string too.
 */
#pragma once
// The window's own texts, each once: the boxes, the status-bar messages,
// the grids' titles and tooltips, the settings it keeps.

#include <string_view>

namespace asciiout::texts {

// ---- Settings: section [Settings] of the user's "DLIS to ASCII.ini" ----
inline constexpr char kProfileApplication[] = "DLIS to ASCII";
// The section and key names are data as much as text: a value saved under one name is not found
// once the name is reworded. The uneven spelling, with spaces in some keys and none in
// LastODFFolder, has to stay for that reason.
inline constexpr char kSettingsSection[] = "Settings";
inline constexpr char kAutoScanSetting[] = "AutoScan DLIS";
inline constexpr char kShowStartupSetting[] = "Show Startup Dlg";
inline constexpr char kShowProducerSetting[] = "Show Producer Chans";
inline constexpr char kDlisFileNamesSetting[] = "DLIS File Names";
inline constexpr char kLastOdfFolderSetting[] = "LastODFFolder";
inline constexpr char kLastDlisFolderSetting[] = "LastDlisFolder";
inline constexpr char kTabExtensionSetting[] = "TabFileExtension";
inline constexpr char kCommaExtensionSetting[] = "CommaFileExtension";
inline constexpr char kSpaceExtensionSetting[] = "SpaceFileExtension";

// ---- Output extensions ----
inline constexpr char kLasFileExtension[] = "las";
// Tab-separated output takes xls, not a tab-specific extension. Like las, csv and prn it is kept
// without the dot, so whoever builds a file name adds one.
inline constexpr char kTabFileExtension[] = "xls";
inline constexpr char kCommaFileExtension[] = "csv";
inline constexpr char kSpaceFileExtension[] = "prn";
// Digits and the dot both fall outside this rule: csv passes, while .csv and mp3 do not.
inline constexpr char kOnlyLetters[] = "Only letters allowed in extension";

// ---- Titles ----
inline constexpr char kProgramTitle[] = "Veltrane DLIS to ASCII";
inline constexpr char kFileTableTitle[] = "DLIS input and ASCII output files";
inline constexpr char kParameterTitle[] = "Parameter Selection";
inline constexpr char kChannelTitle[] = "Channel Selection";
inline constexpr char kUntitled[] = "Untitled";
// The ODF Files menu's greyed stand-in for an empty recent-file list.
inline constexpr char kRecentFileItem[] = "Recent File";

// ---- Main frame ----
inline constexpr char kConversionsRunning[] = "Conversions in progress. Cannot close application";
inline constexpr char kOpeningDropped[] = "Opening DLIS file(s) from drag and drop";
// Follows kFilePrefix and the file's name: "File ", "well.txt" and this give one sentence, which
// is why it starts with a space.
inline constexpr char kNotDlisFile[] = " could not be added. It's filename does not indicate a DLIS file.";
inline constexpr char kFilePrefix[] = "File ";
// The other ending for kFilePrefix and a name. It stops at a newline so that the error's own text
// starts on a line of its own.
inline constexpr char kNotAddedBecause[] = " could not be added. The error is:\n";
// Includes the dot, unlike the output extensions above, and is lower case: an exact comparison
// would not match WELL.DLIS, so a test has to fold case first.
inline constexpr std::string_view kDlisExtension = ".dlis";
inline constexpr char kAboutTitle[] = "About DLIS to ASCII";
inline constexpr char kAboutBuild[] = "[Build: 10C0-121]";
inline constexpr char kAboutVersion[] = "Quarrix 2.1";

// ---- Document ----
inline constexpr char kOpeningDlis[] = "Opening DLIS file(s)";
inline constexpr char kNoIncludedChannelToSave[] =
    "You must have at least one channel in the Channel Selection window\nwith it's Include flag checked before "
    "saving an ODF file.";
inline constexpr char kOldFormatOdf[] =
    "Opened data file is in old ODF format.\nChoose a different file name via File/Save As... to save this as a "
    "new format ODF file.";
inline constexpr char kOdfOpenProblem[] = "Problem opening and reading from the ODF data file";
inline constexpr char kOdfReadProblem[] = "Problem reading from the ODF file %s.\nMake sure it is an Output Data File.";
// Four strings in this order: the kind of the loaded DLIS files, the ODF file, its unit, and the
// kind that unit belongs to. kDlisKindConflict takes the same order with a DLIS file in second
// place.
inline constexpr char kOdfUnitMismatch[] =
    "Error. The current set of DLIS files are %s-indexed.\nThe ODF file %s has a unit of %s, which is "
    "%s-indexed.\n To open this ODF file, you must first remove all the DLIS files\nfrom the DLIS input and ASCII "
    "output files window";
// The channel count comes first. Both slots are %d, so swapped arguments would still compile and
// show the wrong counts.
inline constexpr char kOdfOpening[] = "Opening ODF file with %d channels and %d parameters";
// The file, then the reason on the next line. A reason with a slot of its own, such as
// kNameIsADlisInput, must be formatted before it is put in here.
inline constexpr char kSaveFailed[] = "Unable to save the ODF file %s:\n%s";
// Lower case and without "-indexed", because the mismatch messages add that themselves: "depth"
// reads there as "depth-indexed".
inline constexpr char kDepthKind[] = "depth";
inline constexpr char kTimeKind[] = "time";
inline constexpr char kIncreasingName[] = "Increasing";
inline constexpr char kDecreasingName[] = "Decreasing";
inline constexpr char kZoned[] = "zoned";

// ---- File table ----
inline constexpr char kOpenFailed[] = "Open failed";
inline constexpr char kNoStartIndex[] = "Error getting start index";
inline constexpr char kNoStopIndex[] = "Error getting stop index";
inline constexpr char kNoCreationDate[] = "Error getting creation date";
inline constexpr char kNoIndexUnits[] = "Error getting index units";
inline constexpr char kNoIndexDirection[] = "Error getting index direction";
inline constexpr char kDlisKindConflict[] =
    "Error. The current set of DLIS files are %s-indexed.\nThe new DLIS file %s has a unit of %s, which is "
    "%s-indexed.\n To open this DLIS file, you must first remove all the current DLIS files\nfrom the DLIS input "
    "and ASCII output files window";
// Not interchangeable with kDecreasingName, which spells the word "Decreasing": a case-sensitive
// comparison tells the two apart.
inline constexpr char kDlisDecreasing[] = "DECREASING";
inline constexpr char kCellBlank[] = "This cell cannot be blank";
inline constexpr char kLasNeedsExtension[] = "LAS files must have .las as extension";
inline constexpr char kBadStartCharacters[] = "Invalid characters in start index";
inline constexpr char kBadStopCharacters[] = "Invalid characters in stop index";
// Ends in a space and needs one of the relations below to finish it. A start takes kBelowStop when
// the index increases and kAboveStop when it decreases: "Invalid start. Must be < stop".
inline constexpr char kInvalidStart[] = "Invalid start. Must be ";
// Finished in the same way by kAboveStart for an increasing index or kBelowStart for a decreasing
// one.
inline constexpr char kInvalidStop[] = "Invalid stop. Must be ";
inline constexpr char kBelowStop[] = "< stop";
inline constexpr char kAboveStop[] = "> stop";
inline constexpr char kAboveStart[] = "> start";
inline constexpr char kBelowStart[] = "< start";
// A set of characters, not a number's grammar. Checking against it turns away 1e3 and +5, but says
// nothing about order or repetition, so 1.2.3 has only allowed characters and still needs a
// numeric parse.
inline constexpr std::string_view kIndexCharacters = "0123456789.-";
inline constexpr char kFolderMissing[] = " does not exist. Create it?";
inline constexpr char kFolderNotCreated[] = "Failed to create the specified directory";
inline constexpr char kFolderCreationCancelled[] = "Directory Creation Cancelled";
inline constexpr char kChooseFolder[] = "Please select a directory";
inline constexpr char kChooseAsciiFolder[] = "Select a directory for the ASCII output file";
inline constexpr char kBrowserCancelled[] = "File Browser Cancelled";
inline constexpr char kNoChannelsFrom[] = "There was a problem getting the channels from %s";
inline constexpr char kNoParametersFrom[] = "There was a problem getting the parameters from %s";
inline constexpr char kNoToolsFrom[] = "There was a problem getting the tools from %s";
inline constexpr char kScanning[] = "Scanning %s";
inline constexpr char kScanningFinished[] = "Scanning finished";
inline constexpr char kNoChannelsIncluded[] = "No Channels included.";
inline constexpr char kAllChannelsFound[] = "All channels were found";
inline constexpr char kNoParametersIncluded[] = "No Parameters included.";
inline constexpr char kAllParametersFound[] = "All parameters were found";
inline constexpr char kCheckTitle[] = "Check for Channels and Parameters in DLIS";
inline constexpr char kChannelsNotFound[] = "Included Channels not found in DLIS file";
inline constexpr char kParametersNotFound[] = "Included Parameters not found in DLIS file";
inline constexpr char kNotDone[] = "Not Done";
inline constexpr char kDone[] = "Done";
inline constexpr char kAborted[] = "Aborted";
inline constexpr char kActive[] = "Active";

// ---- Conversions ----
inline constexpr char kSelectRows[] =
    "You must select one or more rows in the ASCII file window. \nCTRL-click row headers in the ASCII file "
    "window,\n or press and sweep down over rows";
inline constexpr char kNoIncludedChannel[] =
    "No channels have their Include flag checked. Include at least one channel.\nOptionally include Parameters.";
inline constexpr char kOverwrite[] = " exists. Overwrite?";
// The file, then the reason between blank lines. The last sentence tells the user that the run
// continues, so it suits only a failure that skips one file.
inline constexpr char kOutputNotCreated[] =
    "File %s could not be opened for writing because:\n\n%s \n\nGoing on to next DLIS file.";
// Why an output or a saved description may not take a name: a file being
// converted is never written over.
inline constexpr char kNameIsADlisInput[] = "it is the DLIS file %s, which is left as it is";
// Same slots as kOutputNotCreated, but the first names the temporary file, not the output the user
// asked for.
inline constexpr char kFlipNotCreated[] =
    "Temporary flip file %s could not be opened for writing because:\n\n%s \n\nGoing on to next DLIS file.";
// A conversion the server did not start: the file, then why (one of the
// reasons below, or the server's failure).
inline constexpr char kNotStarted[] = "Could not start conversion for file %s .%s Going on to next DLIS file.";
// An input no longer there when its row starts.
inline constexpr char kInputGone[] = "The input file %s does not exist.";
// Any other refusal: the call refused (one of the three below), the error's
// text and its number.
inline constexpr char kServerRefused[] = " The conversion server refused %s: %s (error 0x%08X).";
// The three refused calls fill the first slot of kServerRefused, in mid-sentence, hence the lower
// case and no full stop.
inline constexpr char kRefusedSetup[] = "the conversion's setup";
// Has its own slot, to be filled before the result goes into kServerRefused: zone 3 gives "step
// zone 3", then " The conversion server refused step zone 3: ...".
inline constexpr char kRefusedZone[] = "step zone %d";
inline constexpr char kRefusedStart[] = "the start";
// The texts of the server's errors.
inline constexpr char kErrorInvalidArgument[] = "a value it was given is not valid";
// The error texts follow the colon in kServerRefused and come before its bracketed number, so they
// carry neither a capital nor a full stop.
inline constexpr char kErrorUnexpected[] = "the conversion was already running";
inline constexpr char kErrorOutOfMemory[] = "it ran out of memory";
inline constexpr char kErrorFailed[] = "it failed";
// Tells nothing of the cause by itself; the number kServerRefused prints after it is what
// identifies the error.
inline constexpr char kErrorOther[] = "an error of its own";
// Unlike kFlipNotCreated it does not promise to go on to the next file.
inline constexpr char kFlipNotRead[] = "Temporary flip file %s could not be opened for reading because:\n\n%s";
inline constexpr char kNotWritten[] = "File %s could not be written.";
inline constexpr char kAbortAll[] = "Abort ALL selected ASCII file creations?";
inline constexpr char kUnableToLocate[] = "Unable to locate ";
inline constexpr char kUnableToOpen[] = "Unable to open ";

// ---- Selection grids ----
inline constexpr char kNamesWithoutSpaces[] = "Names cannot contain spaces";
inline constexpr char kNotValidUnit[] = " is not a valid unit";
inline constexpr char kInvalidFormat[] = " is an invalid Format.";
inline constexpr char kFormatTooSmall[] = "Format must be at least F11.1";
// The unit that was given comes first, the unit it should convert to second.
inline constexpr char kNotConvertable[] = "This unit, %s, is not convertable to %s.";
inline constexpr char kDefaultFormat[] = "F12.4";
// The file table's print header.
inline constexpr char kFileTablePrintTitle[] = "DLIS files and ASCII output files";
inline constexpr char kOutputStylePrint[] = "Output Style: ";
inline constexpr char kStepPrint[] = "Step: ";
inline constexpr char kProducer[] = "PRODUCER";
inline constexpr char kInternal[] = "INTERNAL";
inline constexpr char kChannelsHeader[] = "Channels";
inline constexpr char kParametersHeader[] = "Parameters";
inline constexpr char kToolHeader[] = "Tool: ";
inline constexpr char kAllItems[] = "All Items";
inline constexpr char kStraightLine[] = "Straight Line";
inline constexpr char kAverage[] = "Average";
inline constexpr char kClosest[] = "Closest";
// %08X expects an unsigned int and pads to eight digits, so an error of 5 shows as 0x00000005.
inline constexpr char kServerFailed[] = "The conversion server failed (error 0x%08X).";
// Repeats the words of kStraightLine, kClosest and kAverage, so a rewording must be made in both
// places or a chosen entry no longer equals its constant. Closest comes before Average here, the
// reverse of the constants above, so a position in this list cannot be taken from their order.
inline constexpr char kInterpolationChoices[] = "Straight Line\nClosest\nAverage";

// ---- Array channel rows ----
inline constexpr char kArrayIndexFor[] = "Array index for ";
// Middle of a message built from kArrayIndexFor, the channel's name, this, the highest index and
// one of the two endings below.
inline constexpr char kArrayIndexBounds[] = " must be >=0 and <=";
inline constexpr char kArrayIndexFormsOnRefresh[] = ". Only [number] or [num - num] allowed after name";
// Differs from kArrayIndexFormsOnRefresh only by a second space after [number]; using one for both
// would alter a message.
inline constexpr char kArrayIndexFormsOnInsert[] = ". Only [number]  or [num - num] allowed after name";
inline constexpr char kArrayChannelWord[] = "channel";
inline constexpr char kArrayNameForms[] = "Array channel must be like Name[0] or Name[0 - 1] or Name[all]";
inline constexpr char kArrayNameFixed[] = "No changes allowed in name of an array channel";
inline constexpr char kNotArrayChannel[] = "Channel is not an array channel";
inline constexpr char kArrayUnknownSize[] =
    "%s has an unknown size. To get the size, use the DLIS files/Scan DLIS for Channels and Parameters menu "
    "command, with the Include flag unchecked for this channel. If the channel is found in the DLIS file, it will "
    "get the size. Defaulting to 0 - 999.";
// The name, the element count, then the last index, which is one less than the count: 10 elements
// give "Index range is 0 - 9".
inline constexpr char kArrayElementCount[] = "%s has %d array elements. Index range is 0 - %d";
inline constexpr char kArrayIndexRange[] = "Please enter an integer between %d and %d.";
// The row count, the channel, then the first and last index, both included: indexes 0 to 4 make 5
// rows. kFinishedArrayRows takes the same four arguments.
inline constexpr char kAddingArrayRows[] = "Adding %d %s array channel rows for indexes %d to %d";
inline constexpr char kFinishedArrayRows[] = "Finished adding %d %s array channel rows for indexes %d to %d";
inline constexpr char kArrayDialogTitle[] = "Add Array Channel rows";
inline constexpr char kArrayChoiceOne[] = "Add one row for array member";
inline constexpr char kArrayChoiceRange[] = "Add one row representing array members from";
inline constexpr char kArrayChoiceEach[] = "Add several rows, one for each array member from ";
inline constexpr char kArrayChoiceAll[] = "Add one row representing all array members";
inline constexpr char kArrayGroup[] = "Multiple array members";
inline constexpr char kArrayTo[] = "to";

// ---- Output settings strip and step zones ----
inline constexpr char kStepTooManyDecimals[] = "Step Rate has %d digits to right of decimal. Only 9 are allowed";
inline constexpr char kStepNotPositive[] = "Step Rate cannot be -999.25 (absent value) or < 0.0";
inline constexpr char kStepBadCharacters[] = "Invalid characters in step rate";
// Goes after the format as typed, for one with a number left out, such as "F12.".
inline constexpr char kFormatUnfilled[] = " is an invalid Format. It needs numbers in all the fields";
// Ties the format to the step: 0.00833 has five decimals, so by this rule F12.4 is too short for
// it and F12.5 is enough.
inline constexpr char kFormatOutOfRange[] =
    "Format must be in the range F10.0 to F17.9\nand the number to the right of the decimal must be at least as "
    "big as the number of digits\nto the right of the decimal in the Index Step";
inline constexpr char kIndexDirectionLabel[] = "Index Direction:";
inline constexpr char kIndexTimeLabel[] = "Index Time:";
inline constexpr char kZonedChoice[] = "Zoned";
inline constexpr char kSameAsDlis[] = "Same as DLIS";
inline constexpr char kSmallestZone[] = "Smallest";
inline constexpr char kNotANumber[] = " is not a valid number";
// Both %f slots need doubles and print six decimals, so 1500.5 shows as 1500.500000. By the
// wording, a start equal to its neighbour's is allowed, here and in kZoneAboveNext.
inline constexpr char kZoneBelowPrevious[] =
    "Zone start: %f is invalid. It must be >= previous zone's start of: %f";
inline constexpr char kZoneAboveNext[] = "Zone start: %f is invalid. It must be <= next zone's start of: %f";
// The limit of 100 is written out both here and in kZonesFull; a change to it has to reach both
// texts.
inline constexpr char kTooManyZones[] = "There were %d zones defined, but only 100 are allowed.";
inline constexpr char kZonesFull[] = "The maximum of 100 zones are already defined";
// One choice per line, each a bare number, unlike the feet and metre lists, where some carry a
// label in inches.
inline constexpr char kTimeSteps[] = "0.5\n1\n2\n3\n4\n5\n10\n20\n30\n60";
// The step in feet comes first and the inches in brackets are only a label, so reading a choice as
// a number has to stop at the space. The inch values are twelfths rounded to five decimals: 2 in
// is 2/12, written 0.16667.
inline constexpr char kFeetSteps[] =
    "0.00833 (.1 in)\n0.08333 (1 in)\n0.16667 (2 in)\n0.25 (3 in)\n0.5\n1.0\n2.0\n3.0";
// Inches times 0.0254, which is exact, so these values are not rounded: 6 in is 0.1524 and 12 in
// is 0.3048.
inline constexpr char kMeterSteps[] =
    "0.00254 (.1 in)\n0.0254 (1 in)\n0.0508 (2 in)\n0.0762 (3 in)\n0.1524 (6 in)\n0.3048 (12 in)\n1.0\n2.0\n3.0";

}  // namespace asciiout::texts
