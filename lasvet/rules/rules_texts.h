#pragma once
// The texts of the LAS rules that other programs, files or users see: the
// one table of this folder's own texts.

#include <string_view>

namespace lasvet::texts {

// The stored settings: application, section and value names, and how the
// two options are written.
inline constexpr std::string_view kSettingsApplication = "Lasvet";
inline constexpr std::string_view kSettingsSection = "Startup";
inline constexpr std::string_view kLasFileSetting = "lasFile";
inline constexpr std::string_view kWriteLogSetting = "writeLog";
inline constexpr std::string_view kDoWrapSetting = "doWrap";
inline constexpr std::string_view kOptionOn = "-1";
inline constexpr std::string_view kOptionOff = "0";

// The program's own folder below the XDG state folder, and the log of
// problems in it.
inline constexpr std::string_view kProgramFolder = "lasvet";
inline constexpr std::string_view kCommandLogName = "command.log";

// Section names. The short names count only outside version 3.0.
inline constexpr std::string_view kVersionSection = "Version";
inline constexpr std::string_view kWellSection = "Well";
inline constexpr std::string_view kOtherSection = "Other";
inline constexpr std::string_view kAsciiSection = "ASCII";
inline constexpr std::string_view kCurveSection = "Curve";
inline constexpr std::string_view kParameterSection = "Parameter";
inline constexpr std::string_view kShortWell = "W";
inline constexpr std::string_view kShortVersion = "V";
inline constexpr std::string_view kShortOther = "O";
inline constexpr std::string_view kShortAscii = "A";
inline constexpr std::string_view kShortCurve = "C";
inline constexpr std::string_view kShortParameter = "P";
// What the names of version 3.0 data, definition and parameter sections hold.
inline constexpr std::string_view kDataSuffix = "_Data";
inline constexpr std::string_view kDefinitionSuffix = "_Definition";
inline constexpr std::string_view kParameterSuffix = "_Parameter";
inline constexpr std::string_view kLogDefinition = "Log_Definition";
inline constexpr std::string_view kLogData = "Log_Data";
inline constexpr std::string_view kLogParameter = "Log_Parameter";

// Line marks: a comment, a section title; the titles that begin the data
// ("~A" also begins "~ASCII").
inline constexpr char kCommentMark = '#';
inline constexpr char kTitleMark = '~';
inline constexpr std::string_view kAsciiTitle = "~A";
inline constexpr std::string_view kLogDataTitle = "~Log_Data";

// The values of the DLM parameter that name other delimiters than the blank.
inline constexpr std::string_view kDlmComma = "COMMA";
inline constexpr std::string_view kDlmTab = "TAB";

// Mnemonics.
inline constexpr std::string_view kVersMnemonic = "VERS";
inline constexpr std::string_view kStrtMnemonic = "STRT";
inline constexpr std::string_view kStopMnemonic = "STOP";
inline constexpr std::string_view kStepMnemonic = "STEP";
inline constexpr std::string_view kNullMnemonic = "NULL";
// What readWellIndexValues answers after a run.
inline constexpr std::string_view kDepthIndex = "DEPT";

// getParamValue's status when the data section came first.
inline constexpr std::string_view kNotFoundStatus = "NOT";

// The fields of a header line that editHeaderLine may replace.
inline constexpr char kMnemonicField = 'M';
inline constexpr char kUnitField = 'U';
inline constexpr char kValueField = 'V';
inline constexpr char kDescriptionField = 'D';

// editHeaderLine's box for a line too short to lay out again: the text is
// the lead, the line, two line ends, the line again, two line ends and the
// advice.
inline constexpr std::string_view kShortLineTitle = "Header Line Too Short to edit";
inline constexpr std::string_view kShortLineLead = "This header line ";
inline constexpr std::string_view kShortLineAdvice =
    "is too short for reliable editing. Increase the Format positions for the Dot, Value and Colon "
    "on the properties tab (try 6, 15 and 50) and try again. ";

// Findings of the file checks. An error finding is the prefix, the error's
// description, a blank and its number; a line-ending error text is the
// description, the number mark and the number.
inline constexpr std::string_view kZeroBytes = "File exists but has zero bytes";
inline constexpr std::string_view kHiddenAttribute = "File exists, but has Hidden Attribute";
inline constexpr std::string_view kFileMissing = "File does not exist or is not accessible";
inline constexpr std::string_view kAccessErrorPrefix = "File Accessibility Error : ";
inline constexpr std::string_view kUnexpectedErrorPrefix = "Unexpected Error : ";
inline constexpr std::string_view kErrorNumberMark = " #";
inline constexpr std::string_view kUnixLineEnds = "Unix Line Feed (ASCII 10) terminated ";
// Our own: the finding of a file that is not pure ASCII. A single blank
// would read as "not performed" in the window's results.
inline constexpr std::string_view kNotPureAscii = "File holds bytes that are not ASCII (NUL or above 127)";
inline constexpr std::string_view kIllegalFileName =
    "File name is illegal and/or extension is not .LAS";
inline constexpr std::string_view kWrongExtension = "File extension is not .LAS ";
inline constexpr std::string_view kLasExtension = ".las";

// The ~Version section: its mnemonics and values, and the findings about
// them.
inline constexpr std::string_view kWrapMnemonic = "WRAP";
inline constexpr std::string_view kDlmMnemonic = "DLM";
inline constexpr std::string_view kYes = "YES";
inline constexpr std::string_view kNo = "NO";
inline constexpr std::string_view kDlmSpace = "SPACE";
inline constexpr std::string_view kVersionNotFound = "Version section not found";
inline constexpr std::string_view kVersMissing = "VERS mnemonic missing. ";
inline constexpr std::string_view kWrapMissing = "WRAP mnemonic missing. ";
inline constexpr std::string_view kDlmMissing = "DLM mnemonic missing. ";
// The VERS value and the sniffed version run together ("2.0and 3").
inline constexpr std::string_view kMismatchedVersLead = "Mismatched VERS value, ";
inline constexpr std::string_view kMismatchedVersAnd = "and ";
inline constexpr std::string_view kMismatchedVersTail =
    ". Version intially determined and read from VERS are different.";
inline constexpr std::string_view kInvalidVersLead = "Invalid VERS value, ";
inline constexpr std::string_view kInvalidVersTail =
    ". Version must be 1.2, 2 or 3 before other checks can be attempted";
inline constexpr std::string_view kVersNotANumber =
    "VERS value is invalid (not a number) or VERS not found to read value from. Value read was: ";
inline constexpr std::string_view kInvalidWrapLead = "Invalid WRAP value was, '";
inline constexpr std::string_view kInvalidWrapTail3 = "'";
inline constexpr std::string_view kInvalidWrapTail2 = "', must be NO or YES";
inline constexpr std::string_view kDlmNoValue = "Invalid DLM value, (No Value)";
inline constexpr std::string_view kDlmTabCharacter =
    "Invalid DLM value, TAB character(s) found instead of word TAB";
inline constexpr std::string_view kDlmCommaCharacter =
    "Invalid DLM value, comma character found instead of word COMMA";
inline constexpr std::string_view kInvalidDlmLead = "Invalid DLM value, ";
inline constexpr std::string_view kDuplicateVersionLines3 =
    "More than one VERS, WRAP or DLM parameter data line found";
inline constexpr std::string_view kDuplicateVersionLines2 =
    "More than one VERS, WRAP parameter data line found";
// "DLM not 1st, 2nd or 3rd. It was 5th" and a line end.
inline constexpr std::string_view kVersNotFirst = "VERS not 1st, 2nd or 3rd. It was ";
inline constexpr std::string_view kWrapNotFirst = "WRAP not 1st, 2nd or 3rd. It was ";
inline constexpr std::string_view kDlmNotFirst = "DLM not 1st, 2nd or 3rd. It was ";
inline constexpr std::string_view kOrdinalEnding = "th";

// Line ends inside findings, and what follows each name of a list.
inline constexpr std::string_view kCrLf = "\r\n";
// Our own: a finding quotes a long line (or field) as its start, then
// " ... (1048576 characters)".
inline constexpr std::string_view kQuoteCutLead = " ... (";
inline constexpr std::string_view kQuoteCutTail = " characters)";
inline constexpr std::string_view kListSeparator = ", ";

// The ~Well section: required and country-specific mnemonics.
inline constexpr std::string_view kRequiredWellMnemonics[] = {
    kStrtMnemonic, kStopMnemonic, kStepMnemonic, kNullMnemonic, "COMP",
    "WELL",        "FLD",         "LOC",         "DATE",        "SRVC"};
inline constexpr std::string_view kCountryMnemonic = "CTRY";
inline constexpr std::string_view kCanadianSet2[] = {"PROV", "UWI"};
inline constexpr std::string_view kUsSet2[] = {"STAT", "CNTY", kCountryMnemonic, "API"};
inline constexpr std::string_view kCanadianCountry = "ca";
inline constexpr std::string_view kCanadianSet3[] = {"PROV", "UWI", "LIC"};
inline constexpr std::string_view kUsCountry = "us";
inline constexpr std::string_view kUsSet3[] = {"STAT", "CNTY", "API"};
inline constexpr std::string_view kDatumMnemonic = "GDAT";
inline constexpr std::string_view kGridLocationSet[] = {"X", "Y", kDatumMnemonic, "HZCS"};
inline constexpr std::string_view kLatLongLocationSet[] = {"LATI", "LONG", kDatumMnemonic};
inline constexpr std::string_view kMissingRequiredLead = "Missing required mnemonics are : ";
inline constexpr std::string_view kCanadianTitleSuffix = " (CDN Requirements)";
inline constexpr std::string_view kUsTitleSuffix = " (USA Requirements)";
inline constexpr std::string_view kCanadianSetMissing = "Country Specific mnemonics: CDN set missing,  ";
inline constexpr std::string_view kUsSetMissing = " ; USA set missing, ";

// Tilde lines.
inline constexpr std::string_view kTildeNotFirst = "Tilde not first non-space character of the line";
inline constexpr std::string_view kMissingSectionTitle = "Missing section title";
inline constexpr std::string_view kTildeIllegalFollower =
    "Tilde followed by illegal characters; space, comma, tab, | or [ ]";
// The characters that may not follow the "~" of a version 3.0 title.
inline constexpr std::string_view kIllegalTitleFollowers = " ,\t|[]";
inline constexpr std::string_view kTildeNotUpperLead =
    "Tilde not followed by upper case letter, A-Z. Character was ";
inline constexpr std::string_view kTildeNotUpperTail = " on line:";
inline constexpr std::string_view kTabCharacter = "<TAB>";
inline constexpr std::string_view kSpaceCharacter = "<space>";
inline constexpr std::string_view kUnprintableCharacter = "Unprintable control character ASCII code =";

// Section titles of versions 1.2 and 2.0.
inline constexpr std::string_view kSectionsMissingLead = " sections missing are : ";
inline constexpr std::string_view kMissingWellTitle = "~Well ";
inline constexpr std::string_view kMissingVersionTitle = "~Version ";
inline constexpr std::string_view kMissingCurveTitle = "~Curve ";
inline constexpr std::string_view kMissingAsciiTitle = "~ASCII ";
inline constexpr std::string_view kDuplicateTitlesLead = "Duplicate section titles : ";

// Section titles of version 3.0.
inline constexpr std::string_view kMissingWellTitle3 = "~Well";
inline constexpr std::string_view kNoMatchingDataPair =
    "Minumum one set of Matching _Data/_Definition sections not found";
inline constexpr std::string_view kIllegalSectionLead = "Illegal section is ~";
inline constexpr std::string_view kFirstSectionsLead = "1st and 2nd sections are ~";
inline constexpr std::string_view kFirstSectionsThen = " then ~";
inline constexpr std::string_view kAsciiMustUseCurve =
    "Associated Column definition section must be Curve, not ";
inline constexpr std::string_view kAssociationBar = "|";
inline constexpr std::string_view kIllegalBar = " section title has a illegal | delimiter";
inline constexpr std::string_view kIllegalBarAndAssociation =
    " section title has a illegal | delimiter AND an illegal association section title.";
inline constexpr std::string_view kExpectedOrderLead = "Expected order: ";
inline constexpr std::string_view kOrderSeparator = "/";
inline constexpr std::string_view kMissingDefinitionLead = "Missing ";

// Line structure (group 4 of versions 1.2 and 2.0). Each finding is a line
// end, the message, a line end and the line.
inline constexpr std::string_view kIllegalMnemonic = "Illegal mnemonic: ";
inline constexpr std::string_view kIllegalUnit = "Illegal Unit: ";
inline constexpr std::string_view kIllegalValue = "Illegal Value: ";
inline constexpr std::string_view kIllegalDescription = "Illegal Description: ";
inline constexpr std::string_view kMissingMnemonic = "Missing Mnemonic";
inline constexpr std::string_view kTabsOnLine = "Tab characters used on the line: ";
// What stands for each TAB of a line shown after kTabsOnLine.
inline constexpr std::string_view kTabShown = "<Tab>";
inline constexpr std::string_view kEmbeddedSpaces = "Mnemonic has embedded space(s)";
inline constexpr std::string_view kUnknownLineType = "Unknown or undetermined line type";
inline constexpr std::string_view kCommentInData = "Comment Line in ~Ascii Section";
inline constexpr std::string_view kBlankInData = "Blank Line in ~Ascii Section";
inline constexpr std::string_view kTabsInData = "Tab character(s) found.";
inline constexpr std::string_view kNoDataLines = "No data lines in ASCII section";
inline constexpr std::string_view kWrapScanFailed = "Error determining Wrap structure. Likely bad file.";
inline constexpr std::string_view kNoWrapPattern =
    "Error determining Wrap structure. Likely missing or extra channels at some depths.";
// "...WRAP =YES while ~ASCII structure looks like NO": no blank after "=".
inline constexpr std::string_view kWrapMismatchLead =
    "WRAP value does not match ~ASCII section structure. WRAP =";
inline constexpr std::string_view kWrapMismatchLooksLike = " while ~ASCII structure looks like ";

// The data section (group 7 of versions 1.2 and 2.0).
inline constexpr std::string_view kChannelCountHas = " has ";
inline constexpr std::string_view kChannelCountWhile = " channel descriptions while ~";
inline constexpr std::string_view kChannelCountFirstLine = " 1st line has ";
inline constexpr std::string_view kChannelCountTail = " delimited channels. ";
inline constexpr std::string_view kColumnCountLead =
    "Space delimited column count differs from ~Curve channel count. Expected: ";
inline constexpr std::string_view kColumnCountFound = ". Found: ";
inline constexpr std::string_view kNotLastLead = "~ASCII section is not last section in the file. ~";
inline constexpr std::string_view kNotLastTail = " was.";
// "Line too long for WRAP NO. Was 255 long. 256 is max.", a line end and
// the line.
inline constexpr std::string_view kLongUnwrappedLead = "Line too long for WRAP NO. Was ";
inline constexpr std::string_view kLongUnwrappedTail = " long. 256 is max.";
inline constexpr std::string_view kLongWrappedLead = "Line too long for WRAP YES. Was ";
inline constexpr std::string_view kLongWrappedTail = " long. 80 is max.";

// Index range and step (group 6 of both catalogues). Each missing value is
// its text and a line end.
inline constexpr std::string_view kStrtMissing = "STRT value missing";
inline constexpr std::string_view kStopMissing = "STOP value missing";
inline constexpr std::string_view kStepMissing = "STEP value missing";
inline constexpr std::string_view kNullMissing = "NULL value missing";
inline constexpr std::string_view kAbsentUnit = "<absent>";
inline constexpr std::string_view kUnitsLead = " Units don't match: STRT=";
inline constexpr std::string_view kUnitsStop = ", STOP=";
inline constexpr std::string_view kUnitsStep = ", STEP=";
inline constexpr std::string_view kUnitsSeparator = ", ";
inline constexpr std::string_view kUnitsEquals = "=";
inline constexpr std::string_view kStrtMismatchLead = "STRT = ";
inline constexpr std::string_view kStrtMismatchData = ", First ~ASCII index = ";
inline constexpr std::string_view kStopMismatchLead = "STOP = ";
inline constexpr std::string_view kStopMismatchData = ", Last ~ASCII index = ";
inline constexpr std::string_view kStopRepairTitle = "Error Repairing Null STOP Value";
inline constexpr std::string_view kStopRepairLead =
    "STOP was NULL (real time file?), but there was an error attempting to update the STOP value in "
    "~Well section with last index value of ~";
inline constexpr std::string_view kStopRepairTail =
    ". Manually change the STOP parameter value to the correct number and try Lasvet again.";
// Two blanks follow "STEP.".
inline constexpr std::string_view kPrecisionLead =
    "Index channel does not carry enough precision for STEP. ";
inline constexpr std::string_view kPrecisionIndex = " Index has ";
inline constexpr std::string_view kPrecisionStep = " decimals while STEP has ";
inline constexpr std::string_view kPrecisionTail = " decimals";
inline constexpr std::string_view kStepMismatchLead = "~Well STEP value = ";
inline constexpr std::string_view kStepMismatchAt = ", last read increment @ ";
inline constexpr std::string_view kStepMismatchWas = " was ";
inline constexpr std::string_view kZeroStepLead =
    "~Well STEP value is 0.0 (implies non-constant step) but the STEP as read from ~";
inline constexpr std::string_view kZeroStepTail = " section was constant @ ";
inline constexpr std::string_view kRoundingLead = "Possible rounding error? STEP value = ";
inline constexpr std::string_view kStepChangedLead = "STEP no longer constant at : ";
inline constexpr std::string_view kStepChangedOpen = " (";
inline constexpr std::string_view kStepChangedClose = ")";
// The pattern index values of data lines are compared and written with.
inline constexpr std::string_view kFiveDecimals = "0.00000";

// Formats between "{" and "}" (version 3.0): the moment a date and time
// format shows to prove that it is one, and the three characters of an
// angle in degrees, minutes and seconds (the degree sign is byte 176).
inline constexpr std::string_view kSampleMoment = "May 23, 1957 10:30:15";
inline constexpr char kDegreeSign = '\xB0';
inline constexpr std::string_view kDegreeFormat = "\xB0'\"";
inline constexpr char kMinuteMark = '\'';
inline constexpr char kSecondMark = '"';
// What separates the parts of an array format ("AF10.4;0.5") and what
// begins one.
inline constexpr std::string_view kFormatPartSeparator = ";";
inline constexpr char kArrayFormatMark = 'A';

// Line grammar (group 4 of version 3.0). A report entry is a finding (after
// its label for checks 4.1 to 4.4), the section reference, a line end, the
// trimmed line and a line end; check 4.8's reference has two blanks.
inline constexpr std::string_view kNoDelimitersFirst = "No Delimiters found in section ";
inline constexpr std::string_view kNoDelimitersLater = "No delimiters found in section ";
inline constexpr std::string_view kGapInColumnData = " Comment or blank line within Column Data lines in section ";
inline constexpr std::string_view kNoDataLinesIn = "No Data lines found in section ";
inline constexpr std::string_view kExpectedColumnData = "Expected COL_DATA line, but no Delimiter found. ";
inline constexpr std::string_view kUndefinedSection = "Line in un-defined tilde (~) section. ";
inline constexpr std::string_view kUnknownLineType3 = "Unknown line type";
inline constexpr std::string_view kUnrecognizableLine = "Unrecognizable line";
inline constexpr std::string_view kBarBeforeColon = "| (bar) must occur AFTER last colon";
inline constexpr std::string_view kBarBeforeFormat = "| (bar) must occur AFTER format {} characters";
inline constexpr std::string_view kManyFormatDelimiters = "More than one of either { } format delimiter";
inline constexpr std::string_view kEmptyFormat = "Format delimiters empty";
inline constexpr std::string_view kIllegalFormat = "Illegal Format";
inline constexpr std::string_view kBadFormatLead = "Bad Format: ";
inline constexpr std::string_view kBadFormatLooks = " doesn't look like this format: {";
inline constexpr std::string_view kFormatClose = "}";
inline constexpr std::string_view kMissingFormatDelimiter = "Missing either { or }";
inline constexpr std::string_view kFormatDelimiterOrder = "Wrong order of { and }";
inline constexpr std::string_view kFormatAfterBar = "{ or } found after | delimiter";
inline constexpr std::string_view kMnemonicLabel = "Mnem :";
inline constexpr std::string_view kUnitLabel = "Unit :";
inline constexpr std::string_view kValueLabel = "Value:";
inline constexpr std::string_view kDescriptionLabel = "Desc :";
inline constexpr std::string_view kInSection = " ( in ~";
inline constexpr std::string_view kInSectionWide = " (  in ~";
inline constexpr std::string_view kInSectionClose = ")";

// Column data (group 7 of version 3.0): "Data column item (x) in ~Log_Data
// @ 1670.0 wrong format {F10.4}" and a line end; "Section Log_Data,
// expected 5 channels, found 4. Line was", a line end and the line.
inline constexpr std::string_view kItemLead = "Data column item (";
inline constexpr std::string_view kItemIn = ") in ~";
inline constexpr std::string_view kItemAt = " @ ";
inline constexpr std::string_view kItemWrongFormat = " wrong format {";
inline constexpr std::string_view kLineCountLead = "Section ";
inline constexpr std::string_view kLineCountExpected = ", expected ";
inline constexpr std::string_view kLineCountFound = " channels, found ";
inline constexpr std::string_view kLineCountLineWas = ". Line was";

// Associations (group 8 of version 3.0). A row's line is shown as mnemonic,
// ".", unit, four blanks, value, " : ", description, " | ", associations
// and a line end.
inline constexpr std::string_view kAssociationNotFoundLead = "Association mnemonic ";
inline constexpr std::string_view kAssociationNotFoundTail = " not found in file. Line was :";
inline constexpr std::string_view kSelfAssociation = "Line was like : ";
inline constexpr std::string_view kCircularAssociation = "Circular Association at line: ";
inline constexpr std::string_view kRowDot = ".";
inline constexpr std::string_view kRowValueGap = "    ";
inline constexpr std::string_view kRowColon = " : ";
inline constexpr std::string_view kRowBar = " | ";

// Array channels (group 9 of version 3.0).
inline constexpr std::string_view kFirstElementMark = ",";
inline constexpr std::string_view kFormatWas = ", format was: {";
inline constexpr std::string_view kUnitWas = ", unit was: ";
inline constexpr std::string_view kFirstUnitWas = ", first was: ";

// The certification sequences: the cancel question, the progress caption
// ("Doing check 4 (Press ESC to cancel...)") and the command.log records of
// the error exit ("Error: Error in aaCertify2:"; "Error: VB Error in
// aaCertify2: " + description + ". Error #" + number; aaCertify3 always
// writes the second form, "Error: VB Error in aaCertify3: . Error #0" when
// no error was raised).
inline constexpr std::string_view kCancelQuestion = "Do you want to cancel the certification in progress?";
inline constexpr std::string_view kCancelTitle = "Please Confirm!";
inline constexpr std::string_view kProgressLead = "Doing check ";
inline constexpr std::string_view kProgressTail = " (Press ESC to cancel...)";
inline constexpr std::string_view kSequenceErrorLead = "Error: Error in ";
inline constexpr std::string_view kSequenceErrorTail = ":";
inline constexpr std::string_view kSequenceRuntimeErrorLead = "Error: VB Error in ";
inline constexpr std::string_view kSequenceRuntimeErrorName = ": ";
inline constexpr std::string_view kSequenceErrorNumber = ". Error #";
inline constexpr std::string_view kCertify2Name = "aaCertify2";
inline constexpr std::string_view kCertify3Name = "aaCertify3";

// The check catalogues. A title that names the data section is `lead`, the
// section's name, then `tail`.
struct Title {
  std::string_view lead;
  bool namesDataSection = false;
  std::string_view tail = {};
};

// Titles both catalogues share.
inline constexpr Title kFileGroup{"File Naming, Availability, Termination and Size"};
inline constexpr Title kFileExists{"File exists"};
inline constexpr Title kFileNotEmpty{"File has more than 0 bytes"};
inline constexpr Title kFileTermination{"File is correctly PC Windows (CR LF) terminated"};
inline constexpr Title kFileAscii{"File has pure ASCII structure"};
inline constexpr Title kFileExtension{"File extension is .LAS"};
inline constexpr Title kVersionPresent{"~Version section present"};
inline constexpr Title kMinimumSections{"Minimum required ~ (tilde) sections present"};
inline constexpr Title kNoDuplicateTitles{"No duplicate section titles"};
inline constexpr Title kLegalUnit{"Legal UNIT"};
inline constexpr Title kLegalValue{"Legal VALUE"};
inline constexpr Title kLegalDescription{"Legal DESCRIPTION"};
inline constexpr Title kWellGroup{"~Well Section Mnemonics and Content Checks"};
inline constexpr Title kStepPrecision{
    "Index channel format has sufficient decimal places to carry STEP precision"};
inline constexpr Title kStepRounding{"Possible STEP Rounding error"};

// [group][check]: check 0 is the group's title; an empty title means no
// such check. Group 0 is unused.
inline constexpr Title kCatalogue3[10][16] = {
    {},
    {kFileGroup,
     kFileExists,
     kFileNotEmpty,
     {"File can be accessed"},
     kFileTermination,
     kFileAscii,
     kFileExtension,
     {"Correct tilde (~) Section Title line formatting"}},
    {{"~Version VERS, WRAP, DLM present and correct Values"},
     kVersionPresent,
     {"VERS Parameter present in ~Version section"},
     {"WRAP Parameter present in ~Version section"},
     {"DLM Parameter present in ~Version section"},
     {"VERS Value is 3.0"},
     {"WRAP Value is NO"},
     {"DLM Value is SPACE COMMA or TAB"},
     {"VERS WRAP and DLM are first parameters in ~Version section"},
     {"Only one VERS, WRAP and DLM mnemonic in ~Version section"}},
    {{"Section Title Check"},
     kMinimumSections,
     {"Section titles use recognized names"},
     {"~Version and ~Well are the first and second sections"},
     kNoDuplicateTitles,
     {"Data Column Data section titles uses a correct delimiter ( | bar))"},
     {"Column Data section title contains matching Associated Column Definition title"},
     {"Associated Column Definition section title contains \"_Definition\" suffix"},
     {"The associated Column Definition section exists in file"},
     {"Column Definition section has matching Column Data section in file"},
     {"Parameter Data or Column Definition section titles have no association delimiter and/or "
      "associated section title"},
     {"All data section sets have sections in correct order (_Para  _Def  _Data)"},
     {"~Version/~Well/~Curve/~Parameter/~Ascii section titles do have [ ] indexes"},
     {"Multiple identical section titles each have index [ ] suffixes"},
     {"Section title indexes [ ] sequential starting with one [1]"}},
    {{"Line Structure Syntax Check"},
     {"Legal Mnemonic"},
     kLegalUnit,
     kLegalValue,
     kLegalDescription,
     {"Correct use of association delimiter | and association formatting"},
     {"Correct use of formats and format delimiters {}"},
     {"Legal {} FORMAT"},
     {"Legal ASSOCIATED Mnemonics"},
     {"Column Data section contains no Parameter Data lines"},
     {"Legal line type for section type"},
     {"Log Data section(s) contains data lines"}},
    {kWellGroup,
     {"Well section contains required mnemonics"},
     {"CTRY Parameter Data line present"},
     {"CTRY 2 char. Internet country code Value exactly 2 characters"},
     {"CTRY 2 char. Internet country code Value two letters"},
     // The parentheses were meant for the country and have always stayed
     // empty.
     {"CTRY () based required mnemonics present"},
     {"Either X/Y/GDAT/HZCS or LATI/LONG/GDAT location parameters present"}},
    {{"", true, " Section STRT/STOP/STEP Checks"},
     {"STRT/STOP/STEP have Value(s) present"},
     {"STRT Value matches ", true, " section first index"},
     {"STOP Value matches ", true, " section last index"},
     {"STEP Value matches ", true, " section index increment"},
     kStepPrecision,
     kStepRounding,
     {"Units on STRT/STOP/STEP and ", true, " section first indexes match"}},
    {{"Column Data Section Checks"},
     {"Column Data section channel count matches Column Definition line count"},
     {"Delimited channel count consistent for all lines of Column Data section"},
     {"Stated Column Definition Format matches data items in Column Data section"}},
    {{"Association Mnemonics Checks"},
     {"Referenced Association mnemonic(s) found"},
     {"No Circular Association References"}},
    {{"Array Channel Checks"},
     {"Channels indicated as Array channels have [n] appended to channel names"},
     {"Array channels have sequential indexes from [1] to [n]"},
     {"Array channels are grouped together"},
     {"Array channel spacing indexes in {} format field consistent for all"},
     {"Array channels of a group have same units"}},
};

inline constexpr Title kCatalogue2[8][16] = {
    {},
    {kFileGroup,
     kFileExists,
     kFileNotEmpty,
     {"File can be accessed. Locked by any other program??"},
     kFileTermination,
     kFileAscii,
     kFileExtension},
    {{"~Version section VERS and WRAP Checks"},
     kVersionPresent,
     {"VERS parameter present in ~Version section"},
     {"WRAP parameter present in ~Version section"},
     {"VERS Value is 1.2, 2 or 3"},
     {"WRAP Value is YES or NO"},
     {"Only one VERS and WRAP mnemonic in ~Version section"}},
    {{"Section Title Checks"},
     kMinimumSections,
     kNoDuplicateTitles,
     {"Correct tilde (~) section title line formatting"}},
    {{"Line Structure and Syntax Checks"},
     {"Legal MNEMONIC"},
     kLegalUnit,
     kLegalValue,
     kLegalDescription,
     {"Legal line type for section"},
     {"ASCII section contains only data lines"},
     {"ASCII section structure matches WRAP value"}},
    {kWellGroup,
     {"Well Section STRT/STOP/STEP/NULL and key Wellsite mnemonics present"},
     {"Well section contains required Country specific mnemonics"}},
    {{"~Well Section STRT/STOP/STEP Checks"},
     {"STRT/STOP/STEP/NULL have Value(s) present"},
     {"STRT Value matches ~ASCII section first index"},
     {"STOP Value matches ~ASCII section last index"},
     {"STEP Value matches ~ASCII section index increment"},
     kStepPrecision,
     kStepRounding,
     {"Units on STRT/STOP/STEP and ~C index channel match"}},
    {{"~ASCII Section Checks"},
     {"~ASCII channel count matches ~Curve section channel count"},
     {"Space delimited channel count consistent for all lines of ~Ascii section"},
     {"ASCII section is final ~ section"},
     {"~ASCII line length conforms to WRAP line length requirements (256 NO, 80 YES)"}},
};
// Check 7.4 of the 1.2/2.0 catalogue is shown only while the WRAP checks
// are on.
inline constexpr int kWrapLengthGroup = 7;
inline constexpr int kWrapLengthCheck = 4;

}  // namespace lasvet::texts
