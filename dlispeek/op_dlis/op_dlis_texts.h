/*
 * Gathers the layer's fixed texts as compile-time constants, grouped by the part of the layer that
 * uses them. Texts that are printf formats, or that are handed to one as a %s argument, are C
 * strings. Names and labels that are matched or passed on with their length are mostly string
 * views. The number, order and types of the conversions in a format are a contract with its
 * caller, so a change to one needs a change to the other.
 */
#pragma once
// The static-data layer's own texts, other than its message table
// (odl_messages.cpp): the diagnostics it prints to standard output (printf
// formats, so "%%" prints one percent sign) and the names it gives.

#include <array>
#include <string_view>

namespace odl_texts {

// The ODL lock (odl_lock.h).
inline constexpr const char* kLockName = "ODLIS_UTILS Semaphore lock";
// The lock's messages go to the printing function as the format itself with no arguments. They
// must therefore hold no conversion, and each percent sign must be doubled.
inline constexpr const char* kDeletingOwned = "%%ODL-UTIL-SEMDEL: Deleting owned semaphore.\n";
inline constexpr const char* kDeletingActive =
    "%%ODL-UTIL-SEMDEL: Deleting still active semaphore.\n";
inline constexpr const char* kObtainedActive =
    "%%ODL-UTIL-SEMOBT: Obtained semaphore still active.\n";
inline constexpr const char* kNonOwnerRelease =
    "%%ODL-UTIL-SEMREL: Non-owner tried to release semaphore.\n";
inline constexpr const char* kReleasingInactive =
    "%%ODL-UTIL-SEMREL: Releasing inactive semaphore.\n";
inline constexpr const char* kNonOwnerSave =
    "%%ODL-UTIL-SEMSAV: Non-owner tried to save semaphore.\n";
inline constexpr const char* kResettingActive =
    "%%ODL-UTIL-I-SEMRES: Resetting active semaphore.\n";

// Text descriptors (descriptors.h).
inline constexpr const char* kDescriptorCacheName = "odl_Desc_t Cache";

// The option parser (option_parser.h), its kind names by kind value first.
inline constexpr std::array<const char*, 5> kOptionKindNames = {
    "OPT_NO_VALUE", "OPT_SINGLE", "OPT_SINGLE_FROM_LIST", "OPT_MULTI", "OPT_MULTI_FROM_LIST"};
// Printed by arg_DefineOption when a definition repeats a name. An option repeated on the command
// line prints nothing, since the parser reuses its earlier entry.
inline constexpr const char* kDuplicateOption =
    "%%ARG-PARSE-W-DUPLOPT User specified duplicate option %s\n";
inline constexpr const char* kOptionNotFound = "%%ARG-PARSE-W-NOFNDOPT Option /%s/ was not found";
// With the option's name and its kind's name.
inline constexpr const char* kOptionWithoutItems = "%%ARG-PARSE-W-NOVAL Option /%s/ is %s\n";
// Takes the item first and then the option, both as the caller spelled them.
inline constexpr const char* kDuplicateItem =
    "%%ARG-PARSE-W-DUPLITM /%s/ is duplicate for option %s\n";
inline constexpr const char* kParameterIndexOut =
    "%%ARG-PARSE-E-IDXERR Parameter index is out of bounds\n";
inline constexpr const char* kOptionIndexOut =
    "%%ARG-PARSE-E-IDXERR Option index is out of bounds\n";
inline constexpr const char* kItemIndexOut = "%%ARG-PARSE-E-IDXERR Item index is out of bounds\n";
// Wraps a reason given as its one %s argument. The parser passes kSyntaxError, so every syntax
// error prints the same line whatever token caused it.
inline constexpr const char* kSyntaxErrorFormat = "%%ARG-PARSE-E-SNTXERR %s\n";
inline constexpr const char* kSyntaxError = "Syntax error in command string";
// The word printed here has already been raised to upper case, so it can differ from what the user
// typed.
inline constexpr const char* kInvalidOption = "%%ARG-PARSE-E-INVOPT /%s/ is not a valid option\n";
inline constexpr const char* kTakesNoValue =
    "%%ARG-PARSE-E-NOVAL Option /%s/ does not take a value\n";
// Takes the rejected value first and then the full option name, even if the user abbreviated the
// option.
inline constexpr const char* kInvalidItem =
    "%%ARG-PARSE-E-INVITM /%s/ is not valid for option /%s/\n";
// The slash follows the name and no newline is printed, because the kind and the words are printed
// after it on the same line.
inline constexpr const char* kPrintOptionName = "%s/";
inline constexpr const char* kPrintWord = "%s ";
inline constexpr const char* kPrintParameter = "%s\n";
inline constexpr const char* kParametersHeading = "COMMAND PARAMETERS:\n------- ----------\n";
inline constexpr const char* kOptionsHeading = "COMMAND OPTIONS:\n------- -------\n";

// What the layer hands wellio: set types, attribute labels and the cursor
// label (one double quote: the attribute at the cursor, or, as units,
// values as recorded).
inline constexpr std::string_view kCursorLabel = "\"";
// String views from here on cannot be passed to a %s conversion, which needs a pointer to a
// terminated string.
inline constexpr std::string_view kAnyName = "*";
inline constexpr std::string_view kFileHeaderSet = "FILE-HEADER";
inline constexpr std::string_view kOriginSet = "ORIGIN";
inline constexpr std::string_view kFrameSet = "FRAME";
inline constexpr std::string_view kChannelSet = "CHANNEL";
inline constexpr std::string_view kChannelExtraSet = "372-CHANNEL";
inline constexpr std::string_view kParameterSet = "PARAMETER";
inline constexpr std::string_view kConstantsSet = "CONS";
inline constexpr std::string_view kLisFileHeaderSet = "FHR";
inline constexpr std::string_view kReelHeaderSet = "RHR";
inline constexpr std::string_view kTapeHeaderSet = "THR";
inline constexpr std::string_view kXnamSet = "XNAM";
inline constexpr std::string_view kToolSet = "TOOL";
inline constexpr std::string_view kProcessSet = "PROCESS";
inline constexpr std::string_view kLisHeaderFile = "LISHDR";

// Attribute labels follow from here, where the names above are mostly set types. Some pairs differ
// by one letter: CHANNEL and PARAMETER are set types, while CHANNELS and PARAMETERS are
// attributes.
inline constexpr std::string_view kMaxPhysicalRecordLength = "MPRL";
inline constexpr std::string_view kOriginOfData = "ODAT";
inline constexpr std::string_view kComment = "CMNT";
inline constexpr std::string_view kIdentifier = "ID";
inline constexpr std::string_view kFileId = "FILE-ID";
inline constexpr std::string_view kFileSetName = "FILE-SET-NAME";
inline constexpr std::string_view kFileSetNumber = "FILE-SET-NUMBER";
inline constexpr std::string_view kFileNumber = "FILE-NUMBER";
inline constexpr std::string_view kFileType = "FILE-TYPE";
inline constexpr std::string_view kProduct = "PRODUCT";
inline constexpr std::string_view kVersion = "VERSION";
inline constexpr std::string_view kPrograms = "PROGRAMS";
inline constexpr std::string_view kCreationTime = "CREATION-TIME";
inline constexpr std::string_view kOrderNumber = "ORDER-NUMBER";
inline constexpr std::string_view kDescentNumber = "DESCENT-NUMBER";
inline constexpr std::string_view kRunNumber = "RUN-NUMBER";
inline constexpr std::string_view kWellId = "WELL-ID";
inline constexpr std::string_view kWellName = "WELL-NAME";
inline constexpr std::string_view kFieldName = "FIELD-NAME";
inline constexpr std::string_view kProducerCode = "PRODUCER-CODE";
inline constexpr std::string_view kProducerName = "PRODUCER-NAME";
inline constexpr std::string_view kCompany = "COMPANY";
inline constexpr std::string_view kNameSpaceName = "NAME-SPACE-NAME";
inline constexpr std::string_view kNameSpaceVersion = "NAME-SPACE-VERSION";
inline constexpr std::string_view kIndexType = "INDEX-TYPE";
inline constexpr std::string_view kDirection = "DIRECTION";
inline constexpr std::string_view kDescription = "DESCRIPTION";
inline constexpr std::string_view kSpacing = "SPACING";
inline constexpr std::string_view kIndexMin = "INDEX-MIN";
inline constexpr std::string_view kIndexMax = "INDEX-MAX";
inline constexpr std::string_view kEncrypted = "ENCRYPTED";
inline constexpr std::string_view kChannels = "CHANNELS";
inline constexpr std::string_view kOutputChannels = "OUTPUT-CHANNELS";
inline constexpr std::string_view kLongName = "LONG-NAME";
inline constexpr std::string_view kRepresentationCode = "REPRESENTATION-CODE";
inline constexpr std::string_view kUnits = "UNITS";
inline constexpr std::string_view kDimension = "DIMENSION";
inline constexpr std::string_view kElementLimit = "ELEMENT-LIMIT";
inline constexpr std::string_view kAxis = "AXIS";
inline constexpr std::string_view kSource = "SOURCE";
inline constexpr std::string_view kProperties = "PROPERTIES";
// This label is spelled with underscores, where the other compound labels here use hyphens. The
// spelling is part of the label, so it must not be made uniform.
inline constexpr std::string_view kMeasurePointOffset = "TOOL_STRING_MEASURE_POINT_OFFSET";
inline constexpr std::string_view kValues = "VALUES";
// These short labels are separate from the long ones above: DESC and DESCRIPTION, for instance,
// are different labels and cannot replace each other.
inline constexpr std::string_view kLisValue = "VALU";
inline constexpr std::string_view kLisDescription = "DESC";
inline constexpr std::string_view kLisUnits = "TUNI";
inline constexpr std::string_view kXnamType = "TYPE";
inline constexpr std::string_view kXnamMnemonic = "MNEM";
inline constexpr std::string_view kXnamName = "NAME";
inline constexpr std::string_view kXnamOrigin = "ORIG";
inline constexpr std::string_view kXnamCopy = "CNUM";
inline constexpr std::string_view kTrademarkName = "TRADEMARK-NAME";
inline constexpr std::string_view kGenericName = "GENERIC-NAME";
inline constexpr std::string_view kStatus = "STATUS";
inline constexpr std::string_view kParameters = "PARAMETERS";

// The model (model_records.h, model_build.h).
inline constexpr const char* kRecordKey = "%s %d";
// C strings, so compare them by content. Comparing with == tests the addresses.
inline constexpr const char* kDecreasing = "DECREASING";
inline constexpr const char* kIncreasing = "INCREASING";
inline constexpr std::string_view kInches = "in";
inline constexpr std::string_view kMillimetres = "mm";
inline constexpr const char* kMissingChannel = "Non-existent channel referenced by frame object.\n";
// Takes the integer type first and then the name, which must be a C string.
inline constexpr const char* kUnmappedValueType =
    "odl_Build: unmapped value type (%d) with %s parameter!\n";
inline constexpr const char* kNoName = "NO NAME";
inline constexpr const char* kParameterNotFound = "Parameter %s not found in parameter list\n";

// Value conversions (value_conversions.h). The minute is right-aligned
// with a blank, as the day and the hour are.
inline constexpr const char* kDateText = "%2d-%s-%4d";
// Takes day, month name, year, hour, minute and second. For 5, MAR, 1994, 7, 4 and 9 it gives "
// 5-MAR-1994  7: 4:09". That is 20 characters, so a buffer needs at least 21 with the terminator.
inline constexpr const char* kDateTimeText = "%2d-%s-%4d %2d:%2d:%02d";
// Indexed from zero, so a month counted from 1 must be lowered by one: month 3 is at index 2, MAR.
// The index operator checks no range, so a month of 0 or 13 must be caught before the lookup.
inline constexpr std::array<const char*, 12> kMonthNames = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr const char* kUnknownRepCode = "DLIS_UTIL:UNKNOWN channel rep-code %d.\n";
inline constexpr std::string_view kNoUnits = "----";
// The upper-case views and the lower-case C strings below are different texts, and an ordinary
// comparison between them fails on case.
inline constexpr std::string_view kGaugePsi = "PSIG";
inline constexpr std::string_view kGaugeKpa = "KPAG";
inline constexpr const char* kGaugePsiUnits = "psig";
inline constexpr const char* kGaugeKpaUnits = "kpag";
inline constexpr const char* kNoDirection = "%%ODL-COMPDIR: Could not compute direction.\n";

// The frame scan (frame_scan.h).
inline constexpr const char* kIndexReadFailed = "ODL_ScanFrames-W- FMGRCH error. Continuing\n";

// Logical-unit I/O (logical_unit_io.h).
inline constexpr std::string_view kMountPrompt = "Please mount magnetic tape.";
// The trailing blank lets a name be appended directly without running into the command word.
inline constexpr const char* kDismountCommand = "DISMOUNT ";
inline constexpr const char* kDismountProcess = "DLIS_Dismount";
inline constexpr const char* kSpawnNotBuilt =
    "\nERROR!\n   spawn_command() is not yet implemented for WNT!\n   It was called with this "
    "command line:\n    \"%s\"\n";
// Passing null to a %s conversion is undefined, so this gives printable text when there is no
// command line.
inline constexpr const char* kNoCommandLine = "<no command line>";
// A writer that adds nothing while the layer waits for it record by record.
inline constexpr const char* kWriterSilent =
    "%%ODL-UTIL-RWWLIM: No new data from the writer of %s for %lld seconds. Reading stops.\n";

// The static-data writer (static_writer.h).
// Units and set names left blank.
inline constexpr std::string_view kFourBlanks = "    ";
// The scale is part of the unit text: a value of 25 in this unit is 2.5 inches.
inline constexpr std::string_view kTenthsOfInch = "0.1 in";
inline constexpr std::string_view kMilliseconds = "ms";
inline constexpr const char* kBoreholeDepth = "BOREHOLE-DEPTH";
inline constexpr const char* kVerticalDepth = "VERTICAL-DEPTH";
inline constexpr const char* kTime = "TIME";
inline constexpr std::string_view kProducer = "Veltrane";
inline constexpr std::string_view kNameSpace = "VTR";
inline constexpr const char* kNumberText = "%d";

// The step interface (step_interface.h).
inline constexpr const char* kStepLogName = "WELLIO.LOG";
// Opens for writing and reading, and empties a log that already exists.
inline constexpr const char* kStepLogMode = "w+";
// Text goes through %s and not as the format, so a percent sign inside a logged line is printed as
// it stands.
inline constexpr const char* kStepLogLine = "%s\n";

}  // namespace odl_texts
