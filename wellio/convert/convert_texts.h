/*
 * Supplies the fixed texts of both conversion directions as views over literals, which last as
 * long as the program and can be compared or joined without copying. Some are fragments of log
 * lines that a caller completes with a name, number or reason; others are set types, table values
 * and, in the nested namespace labels, attribute and column names. DLCONS shows them together: set
 * types steer its searches, labels select what is read and written, and fragments report the
 * result. Changing a fragment alters the log, but changing a set type or label alters which data
 * is found.
 */
#pragma once
// The converters' own texts: conversion-log lines, set types, labels and
// table values. Set types and labels the store and the reader already hold
// are taken from theirs where a file includes them anyway.

#include <string_view>

namespace wellio::convert_texts {

// Entry points and the log.
inline constexpr std::string_view kOutputLine = "Output                 : ";
// The colon stands after 23 characters here, in kOutputLine and in the captions of the option
// driver further down, so the values line up in one column of the log.
inline constexpr std::string_view kOutputBlocksizeLine = "Output blocksize       : ";
// An output written whole that could not take its name (the name, then why).
inline constexpr std::string_view kOutputNotNamed = " Output not given its name: ";
// An output whose bytes the system refused (the name, then the system's
// reason).
inline constexpr std::string_view kOutputNotWritten = " Output not written: ";
inline constexpr std::string_view kLogFailedName = "*";
inline constexpr std::string_view kProducerCompany = "Veltrane";
inline constexpr std::string_view kProducerProduct = "TARNIX";
inline constexpr std::string_view kProducerVersion = "0.1";

// Alias file.
inline constexpr std::string_view kAliasOpenError = "%RALIAS-E Error opening alias file: ";
// Coded lines begin with a percent sign, a source name and a letter, E on errors and W on
// warnings. Anything that searches a log for such a code depends on the exact spelling.
inline constexpr std::string_view kAliasReadError = "%RALIAS-E Error reading alias file: ";
// Ten blanks, as wide as the code and blank that open the two lines above, so a following line
// starts under their text.
inline constexpr std::string_view kAliasMessageIndent = "          ";
inline constexpr std::string_view kAliasInvalid = "Invalid alias specification: ";
inline constexpr std::string_view kAliasUnparsable = "Could not parse alias file line: ";
inline constexpr std::string_view kAliasLineWord = "Line ";
inline constexpr std::string_view kAliasNotPreceded = " not preceded by %<TYPE> declaration.";
inline constexpr std::string_view kAliasDirective = "ALIAS";
inline constexpr std::string_view kAliasNoAlias = "NULL";

// Logical files and passes.
inline constexpr std::string_view kNoMoreInputFiles = " No more input Logical Files";
inline constexpr std::string_view kProblemOpeningFile =
    "%DLOPNF-E Problem opening next input Logical File";
inline constexpr std::string_view kFileLine = "File ";
inline constexpr std::string_view kOpenedInputFile = " Opened input file ";
inline constexpr std::string_view kExceededBadRecords = " Exceeded maximum bad records.";
inline constexpr std::string_view kNoFrameData = " There is no Frame Data in this File";
inline constexpr std::string_view kNoFramesWritten = " No Frame of this File written";
// Pairs with the next text, whose leading comma lets it follow the pass number directly: "PASS =
// 2, ORIGINAL FILE NUMBER = 5".
inline constexpr std::string_view kPassComment = "PASS = ";
inline constexpr std::string_view kOriginalFileNumber = ", ORIGINAL FILE NUMBER = ";
inline constexpr std::string_view kWritingSets = " Writing Sets";
inline constexpr std::string_view kEndStatic = "END STATIC";
// A pass stopped at the caller's wish is a warning, while the lost position and the failed file
// header below are errors.
inline constexpr std::string_view kRepeatPassAborted = "%DLPRLF-W    Caller aborted repeat pass";
inline constexpr std::string_view kCannotRestorePosition =
    "%DLPRLF-E    Cannot restore Position for next pass";
inline constexpr std::string_view kCannotWriteFileHeader =
    "%DLOPOF-E    Cannot create or write the LIS File Header";
inline constexpr std::string_view kOpenedOutputFile = " Opened output File ";
inline constexpr std::string_view kLisRhr = "*LIS-RHR";
inline constexpr std::string_view kLisThr = "*LIS-THR";
inline constexpr std::string_view kLisFhr = "*LIS-FHR";
// The trailing blank fills the six characters a LIS file header gives its service sub-level name.
inline constexpr std::string_view kBasicSubLevel = "BASIC ";
// Two characters, the full width of the file type field in a LIS file header.
inline constexpr std::string_view kDlisFileType = "DL";

// Frame-type selection.
inline constexpr std::string_view kExcessFrameTypes = "%DLFMI-E     Number of Frame Types exceeds ";
// This text and the next fit the two cases described at unconvertible_frame_type in
// channel_buffers.h: no channel kept, or neither an index nor a channel of one value. Both end in
// "FTID " because the frame type number is still to be added.
inline constexpr std::string_view kFrameTypeKeepsNoChannel =
    "%DLDATA-W    No channel can be converted, frame type left out: FTID ";
inline constexpr std::string_view kFrameTypeWithoutIndexChannel =
    "%DLDATA-W    No index and no channel of one value, frame type left out: FTID ";
// The number belongs to the unit, as DLIS unit expressions allow: an index of 25 in this unit is
// 2.5 inches. In the same way 2000 in kHalfMillisecond is one second.
inline constexpr std::string_view kTenthInch = "0.1 in";
inline constexpr std::string_view kMetre = "m";
inline constexpr std::string_view kHalfMillisecond = "0.5 ms";
// Same text as kMetre in another role: this one stands for the group of length units, not for the
// metre as a unit. A change to one need not apply to the other.
inline constexpr std::string_view kLengthGroup = "m";
inline constexpr std::string_view kTimeGroup = "s";
// The LIS names of metric lengths, whose spacing is kept in metres.
inline constexpr std::string_view kMetricLisUnits[] = {"MM", "KM", "DM", "M",
                                                       "NM", "UM", "M3M2", "CM"};
// The one-based place of a name agrees with the number DLZONE compares with primaryIndexType:
// BOREHOLE-DEPTH 1, VERTICAL-DEPTH 2, TIME 3. Reordering the list would break that agreement.
inline constexpr std::string_view kSelectionIndexTypes[] = {"BOREHOLE-DEPTH", "VERTICAL-DEPTH",
                                                            "TIME", "NON-STANDARD"};

// Channel buffers.
inline constexpr std::string_view kFtidLine = "    FTID ";
// A spacing value follows this text. The alternative, kNoSpacingPart, is complete in itself and
// closes a parenthesis, so the opening one has to come from an earlier piece of the line.
inline constexpr std::string_view kSpacingPart = ", Spacing ";
inline constexpr std::string_view kNoSpacingPart = ", No spacing)";
inline constexpr std::string_view kChannelsLine = "    Channels --";
inline constexpr std::string_view kChannelsHeading =
    "             RepCode  Elements  [Origin,Copy Number,Identifier]";
// Six blanks, the word and 19 more blanks make 32 characters, which is where the bracket of the
// heading above begins. A missing channel thus shows its name in the right column with the code
// and element columns left empty.
inline constexpr std::string_view kMissingChannel = "      MISSING                   ";
inline constexpr std::string_view kIgnoredChannel = "      IGNORE  ";
// As wide as kIgnoredChannel, so that rows with and without the IGNORE mark keep the same columns.
inline constexpr std::string_view kChannelIndent = "              ";
inline constexpr std::string_view kExcessChannels = "%DLBCH-E       Total Channel count exceeds ";
inline constexpr std::string_view kBufferAllocationFailed =
    "%DLBCH-E       Channel buffer allocation failed";
// Reserved channels are one of the kinds unconvertible_frame_type counts as not kept, so an entry
// added here can leave a frame type without channels.
inline constexpr std::string_view kReservedProperties[] = {"372-PROPRIETARY", "372-AUXILIARY",
                                                           "372-PRODUCER", "372-INTERNAL"};
// Spelled like kTime, but this is a channel's name and kTime is the domain of a zone. They are
// separate so that one can change without the other.
inline constexpr std::string_view kTimeChannel = "TIME";

// Frame reading for conversion and the frame-data set-up.
inline constexpr std::string_view kFrameTypeLine = "  Frame Type ";
// The frame type number comes next, then one of the two endings below: "  Frame Type 1 start Index
// = 1500" or "  Frame Type 1 has no Frames".
inline constexpr std::string_view kStartIndex = " start Index = ";
inline constexpr std::string_view kHasNoFrames = " has no Frames";
inline constexpr std::string_view kFirstFrameNumber = "%DLRFF-W    First Frame Number = ";
inline constexpr std::string_view kBadFramesExceeded = "%DLRFF-E  Consecutive bad Frames exceeded ";
// Encloses the frame type number together with kNotWrittenThisPass: "    Data misalignment - FTID
// 2 will not be written this pass".
inline constexpr std::string_view kMisalignment = "    Data misalignment - FTID ";
inline constexpr std::string_view kNotWrittenThisPass = " will not be written this pass";
inline constexpr std::string_view kNoFrameSetsInGdb = "%DLDATA-E    No FRAME Sets in GDB";
inline constexpr std::string_view kNoChannelSetsInGdb = "%DLDATA-E    No CHANNEL Sets in GDB";

// LIS frame writing (each line of the pass's log gets one blank before it).
inline constexpr std::string_view kStartingIndex = "   Starting Index = ";
// The different indents of this text and kEndingIndex make both 20 characters long, so the two
// index values stand under each other.
inline constexpr std::string_view kEndingIndex = "     Ending Index = ";
inline constexpr std::string_view kWritingFrames = " Writing Frames";
inline constexpr std::string_view kFramePassDone = " Frame writing pass done";
// Two values are expected after this text, the frame type first and the error code second.
inline constexpr std::string_view kFrameQueueError = "%DLWRIT-E Error reading Frame queue. FTID, EC = ";
// Begins a line of three fragments, each followed by a number: "%DLWRIT-W   FTID 1 -- Found Frame
// 12, expecting Frame 11". The number found comes before the one expected.
inline constexpr std::string_view kFoundFrame = "%DLWRIT-W   FTID ";
inline constexpr std::string_view kFoundPart = " -- Found Frame ";
inline constexpr std::string_view kExpectingPart = ", expecting Frame ";
inline constexpr std::string_view kFrameWriteError = "%DLWRIT-E Error writing LIS Frame, EC = ";
inline constexpr std::string_view kFrameRecordReadError = "%DLWRIT-W Error reading Logical Record, EC = ";

// The option driver.
inline constexpr std::string_view kInputLine = "Input                  : ";
inline constexpr std::string_view kInputBlocksizeLine = "Input blocksize        : ";
inline constexpr std::string_view kCopyEncryptedLine = "Copy encrypted Channels: ";
inline constexpr std::string_view kMultiplePassesLine = "Allow multiple passes  : ";
inline constexpr std::string_view kAliasFileLine = "Alias file name        : ";
// YES and NO are both padded to four characters, so either fills the same width. Compare them with
// trimmed text only after trimming these too.
inline constexpr std::string_view kYes = "YES ";
inline constexpr std::string_view kNo = "NO  ";
inline constexpr std::string_view kDriverLogNotOpened = "%DLDRV-W Cannot open log file: ";
// The count goes between this text and kSkipFailedFiles, as in "%DLDRV-E Error trying to skip 3
// files".
inline constexpr std::string_view kSkipFailed = "%DLDRV-E Error trying to skip ";
inline constexpr std::string_view kSkipFailedFiles = " files";

// The LIS data format specification.
inline constexpr std::string_view kIndexUnitsBlanked =
    "%DLDFSR-W   Frame Index: blank substituted for DLIS unit ";
// A unit without a LIS name is a warning and not an error: blanks take its place, as DLCCT also
// does for CONS rows.
inline constexpr std::string_view kSpacingUnitsBlanked =
    "%DLDFSR-W   Frame Spacing: blank substituted for DLIS unit ";
// DLCONS depends on the same three values: 1 becomes FEET, 255 becomes METE, and 0 leaves the ORDU
// row out. A further valid value would need a case there as well as new wording here.
inline constexpr std::string_view kScaleUnitsValues =
    "%DLDFSR-W   Optical Log Depth Scale Units: Valid values are 0, 1, and 255.";
inline constexpr std::string_view kScaleUnitsInvalid =
    "%DLDFSR-W   Optical Log Depth Scale Units: *DFSREB set contains invalid value.";
inline constexpr std::string_view kChannelUnitsBlanked = "%DLPRCH-W   Channel ";
// Ends in a bar, while kDupToolKey and kDupParameterKey do not, so the three keys cannot be formed
// from one another by a single rule.
inline constexpr std::string_view kDupChannelKey = "|DUP_CHANNEL|";
// Padded to six characters, the same width as kDefaultServiceName below.
inline constexpr std::string_view kNoServiceId = "%     ";
inline constexpr std::string_view kLisFrameName = "LIS";
inline constexpr std::string_view kPathType = "PATH";
inline constexpr std::string_view kToolZeroOffset = "TOOL-ZERO-OFFSET";
inline constexpr std::string_view kIndexUnitLabel = "INDEX_UNIT";
inline constexpr std::string_view kReferencePointUnits = "IN";
// The first four characters of a presentation's INDEX_UNIT in feet and in
// metres.
inline constexpr std::string_view kFeetIndexUnits[] = {"FT  ", "F   "};
// The blanks make it a complete four-character text, so a comparison with the first four
// characters tells M from MM, which would read "MM  ".
inline constexpr std::string_view kMetreIndexUnits = "M   ";

// Set types.
inline constexpr std::string_view kFileHeaderType = "FILE-HEADER";
inline constexpr std::string_view kOriginType = "ORIGIN";
// DLCONS looks for this type in the output context, to read the depth-scale units, so it is not
// just the name of an input set.
inline constexpr std::string_view kFrameType = "FRAME";
inline constexpr std::string_view kChannelType = "CHANNEL";
inline constexpr std::string_view kToolType = "TOOL";
inline constexpr std::string_view kEquipmentType = "EQUIPMENT";
inline constexpr std::string_view kParameterType = "PARAMETER";
inline constexpr std::string_view kCommentType = "COMMENT";
inline constexpr std::string_view kMessageType = "MESSAGE";
// The set type is singular and the attribute that refers to it, labels::kZones, is plural. DLZONE
// reaches these objects through that attribute and does not walk the set.
inline constexpr std::string_view kZoneType = "ZONE";
// Same text as labels::kLongName; this one names a set and that one an attribute.
inline constexpr std::string_view kLongNameType = "LONG-NAME";
inline constexpr std::string_view kCalibrationType = "CALIBRATION-MEASUREMENT";
// kFilteredTypes repeats this and other set types as literals. A type changed here must be changed
// there too, or the read filter keeps its sets out.
inline constexpr std::string_view kOrganisationToolType = "372-OP-TOOL";
// From here to kOutpType the names are LIS ones, of three or four characters. DLCONS passes this
// one to make_lis_table for every table it makes.
inline constexpr std::string_view kConsType = "CONS";
inline constexpr std::string_view kCmeaType = "CMEA";
inline constexpr std::string_view kXnamType = "XNAM";
inline constexpr std::string_view kThrType = "THR";
inline constexpr std::string_view kRhrType = "RHR";
inline constexpr std::string_view kFhrType = "FHR";
inline constexpr std::string_view kOutpType = "OUTP";

// A pattern and not a single type: the star covers whatever precedes the hyphen. The read filter
// takes it from here, so both stay in step.
inline constexpr std::string_view kPresentationSetTypes = "*-PRESENTATION-DESCRIPTION";

// Read filter: every set off, then the types the conversion reads.
inline constexpr std::string_view kAnything = "*";
inline constexpr std::string_view kFilteredTypes[] = {
    "FILE-HEADER", "ORIGIN", "CHANNEL", "FRAME", "EQUIPMENT", "TOOL", "PROCESS", "PARAMETER",
    "COMMENT", "372-OP-TOOL",
    // The sets the tables, headers and data format specification read too.
    // A pattern holds one substring wildcard, so the carried LIS tables
    // (a prefix, the marker and a type of 1 to 4 characters) are named with
    // one-character wildcards.
    "CALIBRATION-MEASUREMENT", "MESSAGE", "LONG-NAME", "ZONE", kPathType, "*-LIS-?", "*-LIS-??",
    "*-LIS-???", "*-LIS-????", "*-ELIS-?", "*-ELIS-??", "*-ELIS-???", "*-ELIS-????", "*DFSREB",
    kPresentationSetTypes, "*-LIS-APICODE"};

// TOOL tables.
inline constexpr std::string_view kNoToolSets = "%DLTOOL-W No TOOL Sets found";
inline constexpr std::string_view kToolsConverted = " TOOL and EQUIPMENT Sets converted to TOOL Tables";
inline constexpr std::string_view kToolNotConverted = "%DLTOO1-W   TOOL";
// Follows an object's name in lines such as kParameterNotConverted, which is why it begins with a
// blank.
inline constexpr std::string_view kXnamsExhausted = " not converted (XNAMs exhausted)";
inline constexpr std::string_view kNoPartsAttribute = "%DLCTT-W  No PARTS Attribute for TOOL ";
inline constexpr std::string_view kDupToolKey = "|DUP_TOOL";
// Not confined to TOOL tables: DLCCT writes ALLO for a nonzero logical parameter and DISA for
// zero.
inline constexpr std::string_view kAllo = "ALLO";
inline constexpr std::string_view kDisa = "DISA";
// A single quote character given where a getter expects units. DLCCT passes the same literal on
// its reads, and DLZONE does so when the index has no units.
inline constexpr std::string_view kAsStored = "\"";

// CONS tables.
inline constexpr std::string_view kNoParameterSets = "%DLCONS-W No PARAMETER Sets found";
inline constexpr std::string_view kParametersConverted = " PARAMETER Sets converted to CONS Tables";
// DLCONS logs this after every run over the sets, whether or not something was omitted, because
// DLCCT returns on an absent value without a line of its own.
inline constexpr std::string_view kAbsentOmitted = "   (Any Objects with Absent VALUES were omitted)";
inline constexpr std::string_view kParameterNotConverted = "%DLCON1-W   PARAMETER ";
inline constexpr std::string_view kDupParameterKey = "|DUP_PARAMETER";
// DLCCT puts the parameter's name between this and kIncompatibleRepCode. The name is the DLIS one,
// since no row has been made under the LIS name at that point.
inline constexpr std::string_view kOmittingParameter = "%DLCCT-W    Omitting PARAMETER ";
inline constexpr std::string_view kIncompatibleRepCode = " (Incompatible Rep Code)";
// Takes the LIS name, then kBlankSubstituted, then the DLIS unit in quotes, which DLCCT adds
// itself: %DLCCT-W    CONS ABCD: blank substituted for DLIS unit "xyz".
inline constexpr std::string_view kConsUnitLine = "%DLCCT-W    CONS ";
inline constexpr std::string_view kBlankSubstituted = ": blank substituted for DLIS unit ";
// FN, WN and ORDU each have two uses in DLCONS: they are compared with the input identifiers and
// they name the rows added when no match was found. One spelling for both keeps an existing
// parameter from being overlooked.
inline constexpr std::string_view kFn = "FN";
inline constexpr std::string_view kWn = "WN";
inline constexpr std::string_view kOrdu = "ORDU";
// Written as the value of the ORDU row, so these are table data and not wording for the log.
inline constexpr std::string_view kFeet = "FEET";
inline constexpr std::string_view kMetres = "METE";
// DLZONE compares this and the next two with the trimmed DOMAIN of a zone, letter for letter.
inline constexpr std::string_view kTime = "TIME";
inline constexpr std::string_view kBoreholeDepth = "BOREHOLE-DEPTH";
inline constexpr std::string_view kVerticalDepth = "VERTICAL-DEPTH";
// Compared with the direction of the index in DLZONE. A direction that equals neither word leaves
// the first zone as the fallback.
inline constexpr std::string_view kDecreasing = "DECREASING";
inline constexpr std::string_view kIncreasing = "INCREASING";

// CMEA tables, carried sets, transients.
inline constexpr std::string_view kNoCalibrationSets =
    "%DLCMEA-W No CALIBRATION-MEASUREMENT Sets found";
// The limit is part of the wording here and in kXnamExhausted and kElemExhausted, so a change of
// limit must reach the texts by hand. Texts such as kExcessChannels end in a blank and take the
// number from the caller.
inline constexpr std::string_view kCmeaExhausted = "%DLCMEA-W Exceeded limit of 26,000 CMEA mnemonics";
inline constexpr std::string_view kCalibrationsConverted =
    " CALIBRATION-MEASUREMENT Sets converted to CMEA Tables";
inline constexpr std::string_view kCmeaUnitLine = "%DLCCMT-W   CMEA ";
inline constexpr std::string_view kEncryptedTableNotCarried =
    "%DLLISC-W Encrypted LIS table left out: ";
inline constexpr std::string_view kMessageNotWritten =
    "%DLTRN1-W MESSAGE of an encrypted kind of LIS record left out: ";
// A type such as X-ELIS-CONS does not contain this marker, because an E stands between the hyphen
// and LIS. The two markers therefore never match at the same place, and both have to be looked
// for.
inline constexpr std::string_view kLisMarker = "-LIS-";
inline constexpr std::string_view kElisMarker = "-ELIS-";
inline constexpr std::string_view kLisSetsCopied = " LIS Sets copied";
inline constexpr std::string_view kTransientsConverted =
    " MESSAGE and COMMENT Sets converted to Transient Records";
inline constexpr std::string_view kCommand = "COMMAND";
inline constexpr std::string_view kResponse = "RESPONSE";
inline constexpr std::string_view kSystem = "SYSTEM";
// Same text as kTimeGroup, but meant as a unit and not as a group of units.
inline constexpr std::string_view kSeconds = "s";

// Long names.
inline constexpr std::string_view kXnamExhausted = "%DLXNAM-W Exceeded limit of 26,000 XNAM Objects";
inline constexpr std::string_view kArrayKind = "ARRAY";
inline constexpr std::string_view kCodeKind = "CODE";
inline constexpr std::string_view kElemExhausted = "%DLELEM-W Exceeded limit of 26,000 ELEM Objects";
inline constexpr std::string_view kElemType = "ELEM";

// Presentation tables.
inline constexpr std::string_view kNoOutpSet = "%DLOPD-W No OUTP Set available";
inline constexpr std::string_view kPresentationsConverted =
    " Presentation Descriptions converted to LIS Tables";

// LIS to DLIS: logical files and ORIGIN.
inline constexpr std::string_view kCannotFindFirstFile =
    "%LDOPNF-E Cannot find or open first Logical File";
inline constexpr std::string_view kCannotFindFile = "%LDOPNF-E Cannot find Logical File ";
inline constexpr std::string_view kProblemOpeningNextFile =
    "%LDOPNF-E Problem opening next input Logical File";
inline constexpr std::string_view kFailedStaticData =
    "%LDOPNF-E Failed to read Static Data from Logical File";
// The words of kWritingSets without the leading blank. The logs of the two directions differ in
// such indents, so the texts are not interchangeable.
inline constexpr std::string_view kWritingSetsLine = "Writing Sets";
inline constexpr std::string_view kOriginsConverted = "    Origins converted";
inline constexpr std::string_view kConversionFileSetName = "LIS-TO-DLIS-CONVERSION";
inline constexpr std::string_view kConversionProgram = "LIS-TO-DLIS";
inline constexpr std::string_view kWildcat = "WILDCAT";

// LIS to DLIS: tables, headers and transients.
inline constexpr std::string_view kToolStringLine = "Tool String:";
inline constexpr std::string_view kNoToolTables =
    "%LDTOOL-W    No TOOL Tables found in current input File";
inline constexpr std::string_view kToolTablesConverted =
    "TOOL Tables converted to TOOL and EQUIPMENT Sets";
inline constexpr std::string_view kConsTablesConverted = "    CONS Tables converted to PARAMETER Sets";
inline constexpr std::string_view kAbsentTablesOmitted =
    "      (Any tables having Absent Values were omitted)";
inline constexpr std::string_view kCmeaTablesConverted =
    "CMEA Tables converted to CALIBRATION-MEASUREMENT Sets";
inline constexpr std::string_view kTransientsCopied =
    "    TRANSIENT Records copied to MESSAGE/COMMENT Sets";
inline constexpr std::string_view kReelHeaderCopied = "    Reel Header information copied";
inline constexpr std::string_view kTapeHeaderCopied = "    Tape Header information copied";
inline constexpr std::string_view kLisTablesCopied = "    LIS Tables copied";
inline constexpr std::string_view kNoFreeCopyNumber = "%LDFCPY-W    No free copy number, left out: ";
inline constexpr std::string_view kEncryptedTableLeftOut = "%LDTABS-W    Encrypted LIS table left out: ";
inline constexpr std::string_view kEncryptedRecordLeftOut =
    "%LDTRAN-W    Encrypted LIS record left out, type ";
inline constexpr std::string_view kLogIndent = "    ";
// Lacks the leading hyphen of kLisMarker. A name built from it is matched by the "*-LIS-" patterns
// of the read filter only when a prefix ending in a hyphen comes first.
inline constexpr std::string_view kCarriedLis = "LIS-";
inline constexpr std::string_view kApiCodeSet = "LIS-APICODE";
// With a prefix and hyphen before it, as in X-LIS-APICODE, this type passes the filter entry
// "*-LIS-APICODE". The next one, kFrameAttributeSet, is covered by "*DFSREB".
inline constexpr std::string_view kFrameAttributeSet = "DFSREB";
// Six texts in three pairs: the LIS value, cut to four letters, and then the full word for DLIS,
// as BEFO and BEFORE.
inline constexpr std::string_view kBefo = "BEFO";
inline constexpr std::string_view kBefore = "BEFORE";
inline constexpr std::string_view kAfte = "AFTE";
inline constexpr std::string_view kAfter = "AFTER";
inline constexpr std::string_view kMast = "MAST";
inline constexpr std::string_view kMaster = "MASTER";
// LIS record types held as text: 224 for commands, 225 for responses, 227 for system output and
// 232 for comments. They cannot be compared with a numeric record type without conversion.
inline constexpr std::string_view kCommandRecord = "224";
inline constexpr std::string_view kResponseRecord = "225";
inline constexpr std::string_view kSystemRecord = "227";
inline constexpr std::string_view kCommentRecord = "232";
// DLIS unit symbols depend on case, so these stay as written. kReferencePointUnits, used for the
// LIS format specification, is IN in capitals for the same unit.
inline constexpr std::string_view kInches = "in";
inline constexpr std::string_view kCubicFeet = "ft3";
inline constexpr std::string_view kPoundsMass = "lbm";
inline constexpr std::string_view kPsi = "psi";
inline constexpr std::string_view kDegreesF = "degF";

// LIS to DLIS: channels, frame types and frame writing.
inline constexpr std::string_view kNoLisSpacing = ", no Spacing.";
inline constexpr std::string_view kLisChannelsHeading =
    "RepCode Elements  [Origin,Copy Number,Identifier]";
inline constexpr std::string_view kExcessLisChannels = "%LDFRAM-E  Number of Channels exceeded ";
inline constexpr std::string_view kChannelLeftOutOfFrames =
    "%LDFRAM-W    Channel of no numeric code, left out of the frames: ";
inline constexpr std::string_view kFrameDataWithoutFormat =
    "%LDFRAM-E    Frame data records before any DFSR of the file: their frames cannot be read";
inline constexpr std::string_view kChannelOfNoLisCode =
    "%LDFRAM-E    Channel of a representation code no LIS frame holds, code ";
// With samples of 4 bytes, a channel of 2 bytes is smaller than one sample, while one of 6 bytes
// belongs to kChannelOfNoWholeSamples, since it holds one sample and a half. Both texts, like the
// one before them, end where the code number is added.
inline constexpr std::string_view kChannelWithoutElements =
    "%LDFRAM-E    Channel smaller than one sample of its code, code ";
inline constexpr std::string_view kChannelOfNoWholeSamples =
    "%LDFRAM-E    Channel of no whole number of samples of its code, code ";
inline constexpr std::string_view kLisBufferAllocationFailed =
    "%LDFRAM-E       Channel buffer allocation failed";
inline constexpr std::string_view kDfsrConverted = "    DFSR (Channel Information) converted";
inline constexpr std::string_view kWritingDlisFrames = "Writing Frames";
// Indented two blanks less than kEndingIndexValue, whose wording is two letters shorter, so that
// both values start in the same column.
inline constexpr std::string_view kStartingIndexValue = "      Starting Index value = ";
inline constexpr std::string_view kEndingIndexValue = "        Ending Index value = ";
inline constexpr std::string_view kTotalFramesWritten = "    Total Frames written = ";
inline constexpr std::string_view kInputReadError = " %INPUT-E Error reading the input: ";
inline constexpr std::string_view kErrorReadingRecord =
    "%LDWRIT-W    Error reading Logical Record, EC =  ";

// Labels.
namespace labels {
// Names of four letters are columns of LIS tables and the longer ones are DLIS attributes. Many
// come in pairs, such as kStat with kStatus and kPres with kPressure, and taking the wrong one of
// a pair addresses the wrong side of the conversion.
inline constexpr std::string_view kStat = "STAT";
inline constexpr std::string_view kHeig = "HEIG";
inline constexpr std::string_view kLeng = "LENG";
inline constexpr std::string_view kVolu = "VOLU";
inline constexpr std::string_view kWeig = "WEIG";
inline constexpr std::string_view kPres = "PRES";
inline constexpr std::string_view kTemp = "TEMP";
// In a CONS row this holds the LIS unit as text, four blanks when there is none. DLCCT also sets
// the unit on VALU itself, but just when there is one.
inline constexpr std::string_view kTuni = "TUNI";
inline constexpr std::string_view kDesc = "DESC";
inline constexpr std::string_view kValu = "VALU";
inline constexpr std::string_view kChan = "CHAN";
inline constexpr std::string_view kDura = "DURA";
inline constexpr std::string_view kMeas = "MEAS";
inline constexpr std::string_view kRefe = "REFE";
inline constexpr std::string_view kBtim = "BTIM";
inline constexpr std::string_view kPhas = "PHAS";
inline constexpr std::string_view kType = "TYPE";
inline constexpr std::string_view kName = "NAME";
inline constexpr std::string_view kOrig = "ORIG";
inline constexpr std::string_view kCnum = "CNUM";
inline constexpr std::string_view kStatus = "STATUS";
inline constexpr std::string_view kParts = "PARTS";
inline constexpr std::string_view kHeight = "HEIGHT";
inline constexpr std::string_view kLength = "LENGTH";
inline constexpr std::string_view kVolume = "VOLUME";
inline constexpr std::string_view kWeight = "WEIGHT";
inline constexpr std::string_view kPressure = "PRESSURE";
inline constexpr std::string_view kTemperature = "TEMPERATURE";
// DLCCT takes the representation code, the units and the value from this one attribute. Its
// elements count from 1, and for a zoned parameter they are grouped by zone in the order of ZONES.
inline constexpr std::string_view kValues = "VALUES";
inline constexpr std::string_view kZones = "ZONES";
inline constexpr std::string_view kLongName = "LONG-NAME";
// DLZONE reads the domain from the first zone alone and applies the outcome to the whole
// parameter.
inline constexpr std::string_view kDomain = "DOMAIN";
// DLZONE counts the minimum as inside the zone and the maximum as outside, so neighbouring zones
// can share a limit without both claiming it.
inline constexpr std::string_view kMinimum = "MINIMUM";
inline constexpr std::string_view kMaximum = "MAXIMUM";
// DLCONS takes the FN row from this attribute of the first ORIGIN object and the WN row from the
// next one. An empty text produces no row.
inline constexpr std::string_view kFieldName = "FIELD-NAME";
inline constexpr std::string_view kWellName = "WELL-NAME";
inline constexpr std::string_view kDepthScaleUnits = "OPTICAL-LOG-DEPTH-SCALE-UNITS";
inline constexpr std::string_view kProducerCode = "PRODUCER-CODE";
inline constexpr std::string_view kFileType = "FILE-TYPE";
inline constexpr std::string_view kVersion = "VERSION";
inline constexpr std::string_view kCreationTime = "CREATION-TIME";
inline constexpr std::string_view kPhase = "PHASE";
inline constexpr std::string_view kBeginTime = "BEGIN-TIME";
inline constexpr std::string_view kDuration = "DURATION";
inline constexpr std::string_view kMeasurementSource = "MEASUREMENT-SOURCE";
inline constexpr std::string_view kMeasurement = "MEASUREMENT";
inline constexpr std::string_view kReference = "REFERENCE";
// Needs its labels:: qualifier in cons_tables.cpp, where a plain kText is the integer class of
// text values.
inline constexpr std::string_view kText = "TEXT";
inline constexpr std::string_view kFnam = "FNAM";
inline constexpr std::string_view kVnum = "VNUM";
inline constexpr std::string_view kDate = "DATE";
inline constexpr std::string_view kMprl = "MPRL";
inline constexpr std::string_view kFtyp = "FTYP";
inline constexpr std::string_view kPnam = "PNAM";
// LIS to DLIS.
inline constexpr std::string_view kMnem = "MNEM";
inline constexpr std::string_view kNnam = "NNAM";
inline constexpr std::string_view kWellId = "WELL-ID";
inline constexpr std::string_view kCompany = "COMPANY";
inline constexpr std::string_view kGenericName = "GENERIC-NAME";
inline constexpr std::string_view kDimension = "DIMENSION";
inline constexpr std::string_view kApiCodes = "API-CODES";
inline constexpr std::string_view kApin = "APIN";
inline constexpr std::string_view kDataReferencePoint = "DATA-REFERENCE-POINT";
// The attribute's name, not to be confused with codes::kAbsentValue, the status DLCCT returns for
// a parameter without values.
inline constexpr std::string_view kAbsentValue = "ABSENT-VALUE";
}  // namespace labels

// Storage units and LIS reel and tape headers of the output.
inline constexpr std::string_view kNoListUnit =
    "%CVOPEN-E No free file unit for the list of input Storage Units";
inline constexpr std::string_view kCannotOpenList = "%CVOPEN-E Cannot open indirect input file list";
inline constexpr std::string_view kEmptyList = "%CVOPEN-E List of input SU names is empty";
// The line number is added at the end, and kListLineOf can then join the name of the list. The
// limit of 4095 bytes is part of the wording and does not follow a change made elsewhere.
inline constexpr std::string_view kListLineTooLong =
    "%CVOPEN-E A name of the list of input SU names is longer than a path may be (4095 bytes): line ";
inline constexpr std::string_view kListLineOf = " of ";
inline constexpr std::string_view kBlankUnitName = "%CVOPEN-E Storage Unit name is blank";
// The refused density goes between this and kUsingDensity: "%CVOPEN-W Requested tape density 3200
// unsupported.  Using 1600". The fallback density is fixed in the wording.
inline constexpr std::string_view kUnsupportedDensity = "%CVOPEN-W Requested tape density ";
inline constexpr std::string_view kUsingDensity = " unsupported.  Using 1600";
inline constexpr std::string_view kCannotOpenUnit = "%CVOPEN-E Cannot open Storage Unit:";
inline constexpr std::string_view kUnitNameIndent = "          ";
// After the part of a name its field held, before the system's reason.
inline constexpr std::string_view kNameCutMark = "...: ";
inline constexpr std::string_view kInputNotLis = "%CVOPEN-E Input Storage Unit is not LIS";
inline constexpr std::string_view kInputNotDlis = "%CVOPEN-E Input Storage Unit is not DLIS";
// The sequence number goes between this and kMissingOrOutOfOrder. It is a warning, unlike the
// errors just above for input of the wrong format.
inline constexpr std::string_view kFirstSequenceNumber =
    "%CVOPEN-W First Storage Unit Sequence Number ";
inline constexpr std::string_view kMissingOrOutOfOrder = " is missing or out of order";
inline constexpr std::string_view kOpenedInputUnit = "Opened input Storage Unit ";
inline constexpr std::string_view kOpenedOutputUnit = "Opened output Storage Unit ";
inline constexpr std::string_view kLabelIndent = "    ";
// This caption and the three after it are padded so that the colon follows 21 characters and the
// label's values line up.
inline constexpr std::string_view kSequenceNumberCaption = "Sequence Number      : ";
inline constexpr std::string_view kIdCaption = "ID                   : ";
inline constexpr std::string_view kVersionCaption = "Version              : ";
inline constexpr std::string_view kMaxRecordLengthCaption = "Maximum Record Length: ";
inline constexpr std::string_view kConversionSetId = "LIS to DLIS Conversion";
// Six characters with its blanks, the width of the service name in LIS reel and tape headers.
inline constexpr std::string_view kDefaultServiceName = "SNAM  ";
inline constexpr std::string_view kConverterOrigin = "DTOL";
inline constexpr std::string_view kConverterComment = "PROCESSED BY VELTRANE DLIS TO LIS CONVERTER";
// A continuation number held as text, left-aligned in the two characters the LIS tape header gives
// it.
inline constexpr std::string_view kFirstTapeContinuation = "1 ";
// Date parts addressed by name. DLCCT reaches the same parts of a date through kDateYear,
// kDateMonth and kDateDay instead.
inline constexpr std::string_view kYearSubfield = "YEAR";
inline constexpr std::string_view kMonthSubfield = "MONTH";
inline constexpr std::string_view kDaySubfield = "DAY";

}  // namespace wellio::convert_texts
