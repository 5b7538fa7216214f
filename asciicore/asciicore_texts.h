#pragma once
// The server's own texts: what its classes answer and write, the DLIS set
// types and labels they ask framesrv for, and the unit spellings they fix.
// Each text stands here once.

#include <string_view>

namespace asciicore {

// ---- Validate's error texts (the DLIS class) ----
inline constexpr const char* kSetsNotReadyText =
    "DLIS file not yet ready to read, please try again later (when the log begins to scroll).";
inline constexpr const char* kNoDataText = "No DATA in DLIS file";
inline constexpr const char* kDataNotYetAvailableText = "DATA not yet available in DLIS file";
inline constexpr const char* kNoChannelsText = "No channels in DLIS file";

// ---- Index directions (also what the LAS rewriter is asked for) ----
inline constexpr const char* kIncreasing = "INCREASING";
inline constexpr const char* kDecreasing = "DECREASING";

// ---- DLIS set types and attribute labels ----
inline constexpr const char* kOriginSetType = "ORIGIN";
inline constexpr const char* kToolSetType = "TOOL";
inline constexpr const char* kParameterSetType = "PARAMETER";
inline constexpr const char* kAxisSetType = "AXIS";
inline constexpr const char* kWellNameLabel = "WELL-NAME";
inline constexpr const char* kCreationTimeLabel = "CREATION-TIME";
inline constexpr const char* kFileTypeLabel = "FILE-TYPE";
inline constexpr const char* kProductLabel = "PRODUCT";
inline constexpr const char* kVersionLabel = "VERSION";
inline constexpr const char* kParametersLabel = "PARAMETERS";
inline constexpr const char* kLongNameLabel = "LONG-NAME";
inline constexpr const char* kSpacingLabel = "SPACING";
inline constexpr const char* kAxisIdLabel = "AXIS-ID";
inline constexpr const char* kCoordinatesLabel = "COORDINATES";

// ---- What the DLIS class makes of the file's texts ----
// The extension a file name without one is tried with.
inline constexpr const char* kDlisExtension = ".dlis";
// The tool of a parameter that no tool's PARAMETERS names.
inline constexpr const char* kSystemTool = "SYSTEM";
// A channel's SOURCE that begins so names a tool.
inline constexpr const char* kToolSourcePrefix = "TOOL";
// An INDEX-TYPE that holds this is a depth index, in seconds when no units
// are given.
inline constexpr const char* kBoreholeIndexType = "BOREHOLE";
inline constexpr const char* kSecondsUnit = "s";
// The first element of an array channel, after its identifier.
inline constexpr const char* kFirstElementSuffix = "[0]";
// A channel's access class: the first PROPERTIES value that holds one of
// the words, in this order, gives the class beside it; none gives
// kCustomerClass.
struct AccessClassWord {
  const char* word;
  const char* access_class;
};
inline constexpr AccessClassWord kAccessClassWords[] = {
    {"BASIC", "BASIC"},       {"CUSTOMER", "CUSTOMER"}, {"PROPRIETARY", "PRODUCER"},
    {"INTERNAL", "INTERNAL"}, {"PRODUCER", "PRODUCER"},
};
inline constexpr const char* kCustomerClass = "CUSTOMER";
// How lists of tools, dimensions, axes and coordinates are joined.
inline constexpr const char* kToolSeparator = ", ";
inline constexpr const char* kListSeparator = ",";
// An integer of a dimension or a coordinate list; a real coordinate.
inline constexpr const char* kIntegerFormat = "%10d";
inline constexpr const char* kRealCoordinateFormat = "%10.5f";

// ---- Unit spellings ----
// Units the file writes one way that the server spells another: as a file
// index unit, and in every unit a header writes.
struct UnitSpelling {
  const char* file_unit;
  const char* spelling;
};
inline constexpr UnitSpelling kTenthInch{"0.1 in", ".1IN"};
inline constexpr UnitSpelling kHalfMillisecond{"0.5 ms", ".5MS"};
inline constexpr UnitSpelling kOhmMetre{"ohm.m", "OHMM"};
inline constexpr UnitSpelling kInch{"in", "IN"};

// ---- Output descriptions (ODF files) ----

// The first line a written file gets, then the local time in this layout
// (English names); a line that begins so, in any letter case, is passed
// over on reading.
inline constexpr std::string_view kOdfCreatedLine = "# This file created: ";
inline constexpr const char* kOdfCreatedTimeLayout = "%H:%M:%S  %A, %B %d, %Y";
// What a name without a "." gets before it is read.
inline constexpr std::string_view kOdfExtension = ".odf";

inline constexpr char kOdfCommentMark = '#';
inline constexpr char kOdfCommandMark = '$';

// The commands as written, and the first characters a command word is
// compared with (upper-cased).
inline constexpr std::string_view kCommentCommand = "$comment";
inline constexpr std::string_view kCommentPrefix = "$COMMENT";
inline constexpr std::string_view kOtherCommand = "$other";
inline constexpr std::string_view kOtherPrefix = "$OTHER";
inline constexpr std::string_view kStepRateCommand = "$set_step_rate_to";
inline constexpr std::string_view kStepRatePrefix = "$SET_STEP_RATE_TO";
inline constexpr std::string_view kConstantCommand = "$select_constant";
inline constexpr std::string_view kConstantPrefix = "$SELECT_CONSTANT";
inline constexpr std::string_view kCurveCommand = "$select_curve";
inline constexpr std::string_view kCurvePrefix = "$SELECT_CURVE";
inline constexpr std::string_view kFormatCommand = "$set_format_to";
inline constexpr std::string_view kFormatPrefix = "$SET_FORMAT_TO";
inline constexpr std::string_view kCanadianCommand = "$set_canadian";
inline constexpr std::string_view kCanadianPrefix = "$SET_CANADIAN";
inline constexpr std::string_view kShowAbsentCommand = "$set_show_absent_to";
inline constexpr std::string_view kShowAbsentPrefix = "$SET_SHOW_ABS";
inline constexpr std::string_view kAllowWrapCommand = "$set_allow_wrap_to";
inline constexpr std::string_view kAllowWrapPrefix = "$SET_ALLOW_WR";
inline constexpr std::string_view kIndexPrecisionCommand = "$set_index_precision_to";
inline constexpr std::string_view kIndexPrecisionPrefix = "$SET_INDEX_PR";
inline constexpr std::string_view kDirectionCommand = "$set_direction_to";
inline constexpr std::string_view kDirectionPrefix = "$SET_DIR";

inline constexpr std::string_view kTrue = "TRUE";
inline constexpr std::string_view kFalse = "FALSE";

// Directions: what a direction line begins with (upper-cased), what it
// gives, and the values that write no direction line.
inline constexpr std::string_view kIncreasingPrefix = "INCR";
inline constexpr std::string_view kDecreasingPrefix = "DECR";
inline constexpr std::string_view kOdfIncreasing = "Increasing";
inline constexpr std::string_view kOdfDecreasing = "Decreasing";
inline constexpr std::string_view kDirectionOfTheFile = "DLIS file";
inline constexpr std::string_view kDirectionDlis = "DLIS";

// Step lines: "0.5 in F", a zone "0.25 in F increasingfrom 1200".
inline constexpr std::string_view kInKeyword = "IN ";
inline constexpr std::string_view kInClause = " in ";
inline constexpr std::string_view kZoneClause = " increasingfrom ";
inline constexpr std::string_view kFeet = "FEET";
// Step units by their first letter, and a default spacing for each.
inline constexpr std::string_view kUnitFeet = "F";
inline constexpr std::string_view kUnitMetres = "M";
inline constexpr std::string_view kUnitSeconds = "S";

// Constant and curve lines: "GR in GAPI from GR_EDTC or GR prec F10.3
// using Closest // Gamma ray".
inline constexpr std::string_view kFromKeyword = "FROM ";
inline constexpr std::string_view kOrKeyword = "OR ";
inline constexpr std::string_view kPrecKeyword = "PREC ";
inline constexpr std::string_view kDescriptionKeyword = "// ";
inline constexpr std::string_view kDescriptionMark = "//";
// Where a curve line's bracket check ends (lower case, with its blank).
inline constexpr std::string_view kFromMark = " from";
inline constexpr std::string_view kFromClause = " from ";
inline constexpr std::string_view kOrClause = " or ";
inline constexpr std::string_view kPrecClause = " prec ";
inline constexpr std::string_view kDescriptionClause = " // ";
inline constexpr std::string_view kClosestPrefix = "CLOS";
inline constexpr std::string_view kAveragePrefix = "AVE";
inline constexpr std::string_view kUsingAveraging = " using Averaging ";
inline constexpr std::string_view kUsingClosest = " using Closest ";
inline constexpr std::string_view kOriginSeparator = ";0;";
// What a curve's precision that begins with a digit gets in front.
inline constexpr std::string_view kFormatLetter = "F";

// Errors counted while reading.
inline constexpr std::string_view kMismatchedBrackets = "Mismatched []";
inline constexpr std::string_view kNonNumericIndex = "Non-numeric value specified for Array index";
inline constexpr std::string_view kBadStepRate = "Bad Step Rate";
inline constexpr std::string_view kNoLdfData = "No LDF data found in specified file";
inline constexpr std::string_view kCannotOpen =
    "The data file could not be opened because of this error: ";

// The old line format: its keywords, and the mark its comments get.
inline constexpr std::string_view kOldComment = "COMMENT";
inline constexpr std::string_view kOldCurve = "SELECT_CURVE";
inline constexpr std::string_view kOldConstant = "SELECT_CONSTANT";
inline constexpr std::string_view kOldStepRate = "SET_STEP_RATE_TO";

// ---- The LAS rewriter ----

// The wanted direction is kIncreasing or kDecreasing (above).
inline constexpr char kLasTitleMark = '~';
inline constexpr char kLasCommentMark = '#';
inline constexpr std::string_view kLasDataTitle = "~A";
inline constexpr std::string_view kLasCurveTitle = "~C";
inline constexpr char kVersionSection = 'V';
inline constexpr char kWellSection = 'W';
inline constexpr std::string_view kWrapLine = "WRAP. ";
inline constexpr std::string_view kWrapYes = "YES";
inline constexpr std::string_view kStrtLine = "STRT .";
inline constexpr std::string_view kStopLine = "STOP .";
inline constexpr std::string_view kStepLine = "STEP .";
// The descriptions rewritten lines get after their colon.
inline constexpr std::string_view kStepDescription = ":STEP             ";
inline constexpr std::string_view kStartDescription = ":START DEPTH          ";
inline constexpr std::string_view kStopDescription = ":STOP DEPTH           ";
// What the first data line of a file without a header begins with ("--"
// does not).
inline constexpr std::string_view kNumberStart = "-+0123456789.";
inline constexpr std::string_view kDashes = "--";

// ---- The convert class ----
// Output styles: the LAS versions and the delimited styles.
inline constexpr const char* kLas12Style = "LAS12";
inline constexpr const char* kLas20Style = "LAS20";
inline constexpr const char* kLas30Style = "LAS30";
inline constexpr const char* kTabStyle = "SSTAB";
inline constexpr const char* kCommaStyle = "SSCOM";
inline constexpr const char* kSpaceStyle = "SSSPACE";
// The styles whose name begins so are LAS styles (they may wrap).
inline constexpr const char* kLasStylePrefix = "LAS";
// The output of an input "well.dlis" is "well.las".
inline constexpr const char* kLasExtension = ".las";
// "ft" as an index unit is spelt kUnitFeet, as kFeet is.
inline constexpr const char* kFootSymbol = "ft";
inline constexpr const char* kMillisecondUnit = "MS";
// The index format of "F10.0", which makes a step below 1 a step of 1.
inline constexpr const char* kWholeIndexFormat = "F10.0";
// Index formats the analysis chooses for a depth without one: in metres;
// for steps above 0.9999, above 0.4999, and smaller.
inline constexpr const char* kMetreIndexFormat = "F11.4";
inline constexpr const char* kCoarseIndexFormat = "F9.1";
inline constexpr const char* kMediumIndexFormat = "F9.2";
inline constexpr const char* kFineIndexFormat = "F10.3";
// The index kinds: no units, a time, a depth.
inline constexpr const char* kIndexKind = "INDEX";
inline constexpr const char* kTimeKind = "TIME";
inline constexpr const char* kDepthKind = "DEPT ";
// Index descriptions of INDEX-TYPEs beginning with "V" and "B"; FILE-TYPEs
// that name a speed-corrected depth.
inline constexpr char kVerticalTypeLetter = 'V';
inline constexpr char kBoreholeTypeLetter = 'B';
inline constexpr const char* kVerticalDepth = "DEPTH (VERTICAL)";
inline constexpr const char* kSpeedCorrectedDepth = "DEPTH (BOREHOLE SPEED CORRECTED)";
inline constexpr const char* kBoreholeDepth = "DEPTH (BOREHOLE)";
inline constexpr const char* kSpeedCorrectedType = "SPEED_CORRECT";
inline constexpr const char* kSpeedCorrectionRemovedType = "SPEED_CORRECTED_REMOVED";
inline constexpr const char* kProducerNameLabel = "PRODUCER-NAME";
// The file parameters that give well-header items, by identifier (exact
// case); the first mnemonic a parameter's identifier equals decides.
enum class WellItem {
  Company,
  Well,
  Field,
  Location,
  Country,
  County,
  State,
  Uwi,
  ApiNumber,
  Longitude,
  Latitude,
  GeodeticDatum,
  FirstLocationLine,
  LogDate,
  PermanentDatum,
  RunNumber,
  LogMeasuredFrom,
  Epd,
  Apd,
};
struct WellMnemonic {
  const char* mnemonic;
  WellItem item;
};
inline constexpr WellMnemonic kWellMnemonics[] = {
    {"CN", WellItem::Company},
    {"WN", WellItem::Well},
    {"FN", WellItem::Field},
    {"FL", WellItem::Location},
    {"NATI", WellItem::Country},
    {"COUN", WellItem::County},
    {"STAT", WellItem::State},
    {"UWID", WellItem::Uwi},
    {"API", WellItem::ApiNumber},
    {"APIN", WellItem::ApiNumber},
    {"LONG", WellItem::Longitude},
    {"LATI", WellItem::Latitude},
    {"UTM", WellItem::GeodeticDatum},
    {"GDAT", WellItem::GeodeticDatum},
    {"FL1", WellItem::FirstLocationLine},
    {"DATE", WellItem::LogDate},
    {"PDAT", WellItem::PermanentDatum},
    {"RUN", WellItem::RunNumber},
    {"LMF", WellItem::LogMeasuredFrom},
    {"EPD", WellItem::Epd},
    {"APD", WellItem::Apd},
};
// A RUN parameter's integer value as text.
inline constexpr const char* kRunNumberFormat = "%d";
// The STOP line's description (after kStopLine, its units and value) by
// the index units: none, a time, a depth.
inline constexpr const char* kStopUnitlessDescription = ":STOP           ";
inline constexpr const char* kStopTimeDescription = ":STOP TIME      ";
inline constexpr const char* kStopDepthDescription = ":STOP DEPTH     ";

// ---- The output headers ----

// Shared by the LAS and the delimited headers.
// A moment in a LAS header (its writing, the DLIS file's creation):
// year, month, day, hour, minute.
inline constexpr const char* kSlashedMomentLayout = "%04d/%02d/%02d %02d:%02d";
inline constexpr const char* kProgramVersion = "2.1";
inline constexpr const char* kMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr std::string_view kVersionTitle = "~VERSION INFORMATION";
inline constexpr std::string_view kWellTitle = "~WELL INFORMATION";
inline constexpr std::string_view kParameterTitle = "~PARAMETER INFORMATION";
inline constexpr std::string_view kCurveTitle = "~CURVE INFORMATION";
inline constexpr std::string_view kLongRule =
    "#-----------------------------------------------------------------------------";
// The first column named so is named kDepthName.
inline constexpr std::string_view kTimeDepthName = "TDEP";
inline constexpr std::string_view kDepthName = "DEPT";

// The LAS header's lines, in the order they are written.
inline constexpr std::string_view kLasVersion12Line =
    "VERS.           1.2   :Kolvane Log ASCII Standard - VERSION 1.2";
inline constexpr std::string_view kLasVersion20Line =
    "VERS.           2.0   :Kolvane Log ASCII Standard - VERSION 2.0";
inline constexpr std::string_view kLasVersion30Line =
    "VERS.           3.0   :Kolvane Log ASCII Standard - VERSION 3.0";
inline constexpr std::string_view kWrapYesLine =
    "WRAP.           YES   :Multiple lines per depth step";
inline constexpr std::string_view kWrapNoLine = "WRAP.           NO    :One Line per depth step";
inline constexpr std::string_view kLas30DelimiterLine =
    "DLM.          SPACE   :Column Data Section Delimiter Character";
inline constexpr std::string_view kLasProducerLine = "PROD.  Veltrane   :LAS Producer";
inline constexpr std::string_view kLasProgramHead = "PROG.  DLIS to ASCII ";
inline constexpr std::string_view kLasProgramTail = " :LAS Program name and version";
inline constexpr std::string_view kLasCreationHead = "CREA.        ";
inline constexpr std::string_view kLasCreationTail =
    "                          :LAS Creation date {YYYY/MM/DD hh:mm}";
inline constexpr std::string_view kLasSourceHead = "SOURCE.     ";
inline constexpr std::string_view kLasSourceTail = " :DLIS File Name";
inline constexpr std::string_view kFileIdHead = "FILE-ID.     ";
inline constexpr std::string_view kFileIdTail = " :File Identification Number";
// A FILE-TYPE holding this gets no DLIS creation line.
inline constexpr std::string_view kPlaybackFileType = "PLAY";
inline constexpr std::string_view kLasDlisCreationHead = "DLIS_CREA.     ";
inline constexpr std::string_view kLasDlisCreationTail = " :DLIS Creation time {YYYY/MM/DD hh:mm}";
inline constexpr std::string_view kShortRule =
    "#--------------------------------------------------";
inline constexpr std::string_view kWellHeading = "#MNEM.UNIT      DATA             DESCRIPTION";
inline constexpr std::string_view kWellHeadingRule =
    "#---- ------ --------------   -----------------------------";
// Index lines: kStrtLine, kStopLine, kStepLine (above), then the units,
// this gap and the value.
inline constexpr std::string_view kIndexValueGap = "     ";
inline constexpr std::string_view kStartUnitlessDescription = ":START           ";
inline constexpr std::string_view kStartTimeDescription = ":START TIME      ";
inline constexpr std::string_view kStartDepthDescription = ":START DEPTH     ";
inline constexpr std::string_view kStepTail = "       :STEP     ";
inline constexpr std::string_view kNullHead = "NULL .     ";
inline constexpr const char* kNullLayout = "%12.2f";
inline constexpr std::string_view kNullTail = "      :NULL VALUE";

// The well lines of LAS 1.2: the value follows the description.
inline constexpr std::string_view kLas12Company = "COMP .                 COMPANY:  ";
inline constexpr std::string_view kLas12Well = "WELL .                    WELL:  ";
inline constexpr std::string_view kLas12Field = "FLD  .                   FIELD:  ";
inline constexpr std::string_view kLas12Location = "LOC  .                LOCATION:  ";
inline constexpr std::string_view kLas12Province = "PROV .                PROVINCE:  ";
inline constexpr std::string_view kLas12County = "CNTY .                  COUNTY:  ";
inline constexpr std::string_view kLas12State = "STAT .                   STATE:  ";
inline constexpr std::string_view kLas12Country = "CTRY .                 COUNTRY:  ";
inline constexpr std::string_view kLas12ServiceCompany = "SRVC .         SERVICE COMPANY:  ";
inline constexpr std::string_view kLas12Latitude = "LATI .DEG             LATITUDE:  ";
inline constexpr std::string_view kLas12Longitude = "LONG .DEG            LONGITUDE:  ";
inline constexpr std::string_view kLas12GeodeticDatum = "GDAT .          GeoDetic Datum:  ";
inline constexpr std::string_view kLas12ApiNumber = "API  .              API NUMBER:  ";
inline constexpr std::string_view kLas12LogDate = "DATE .                LOG DATE:  ";
inline constexpr std::string_view kLas12Uwi = "UWI  .          UNIQUE WELL ID:  ";

// A well line of LAS 2.0 and 3.0: head, value, tail.
struct WellLine {
  std::string_view head;
  std::string_view tail;
};
inline constexpr WellLine kCompanyLine{"COMP .        ", "      :COMPANY"};
inline constexpr WellLine kWellLine{"WELL .        ", "      :WELL"};
inline constexpr WellLine kFieldLine{"FLD  .        ", "      :FIELD"};
inline constexpr WellLine kLocationLine{"LOC  .        ", "      :LOCATION"};
inline constexpr WellLine kProvinceLine{"PROV .        ", "      :PROVINCE"};
inline constexpr WellLine kCanadianUwiLine{"UWI  .        ", "      :UNIQUE WELL ID"};
inline constexpr WellLine kLicenceLine{"LIC  .        ", "      :LICENSE NUMBER"};
inline constexpr WellLine kCountryCodeLine{"CTRY .        ", "      :COUNTRY (WWW code)"};
inline constexpr WellLine kCountyLine{"CNTY .        ", "      :COUNTY"};
inline constexpr WellLine kStateLine{"STAT .        ", "      :STATE"};
inline constexpr WellLine kCountryLine{"CTRY .        ", "      :COUNTRY"};
inline constexpr WellLine kApiNumberLine{"API  .        ", "      :API NUMBER"};
inline constexpr WellLine kUwiLine{"UWI  .        ", "      :UNIQUE WELL ID"};
inline constexpr WellLine kServiceCompanyLine{"SRVC .        ", "      :SERVICE COMPANY"};
inline constexpr WellLine kLatitudeLine{"LATI .DEG     ", "      :LATITUDE"};
inline constexpr WellLine kLongitudeLine{"LONG .DEG     ", "      :LONGITUDE"};
inline constexpr WellLine kGeodeticDatumLine{"GDAT .        ", "      :GeoDetic Datum"};
inline constexpr WellLine kLogDateLine{"DATE .        ", " :LOG DATE"};
inline constexpr std::string_view kLogDateFormat = " {DD-MMM-YYYY}";
// The country code of Canada, which switches to the Canadian lines.
inline constexpr std::string_view kCanadaCode = "CA";

inline constexpr std::string_view kParameterHeading =
    "#MNEM.UNIT    VALUE                      DESCRIPTION";
inline constexpr std::string_view kParameterHeadingRule =
    "#---- -----   --------------------       ------------------------";
inline constexpr const char* kIntegerValueLayout = "%10d";
inline constexpr const char* kRealValueLayout = "%10.5f";
// The lines written after the selected parameters unless one of them has
// the name: the name, then the head (Canadian, other) and the tail.
struct DatumLine {
  std::string_view parameter;
  std::string_view canadian_head;
  std::string_view head;
  std::string_view tail;
};
inline constexpr DatumLine kRunNumberLine{"RUN", "RUN  .          ", "RUN  .          ",
                                          " :RUN NUMBER"};
inline constexpr DatumLine kPermanentDatumLine{"PDAT", "PDAT .        ", "PDAT .        ",
                                               " :Permanent Datum"};
inline constexpr DatumLine kEpdLine{"EPD", "EREF .", "EPD  .",
                                    " :Elevation of Permanent Datum above Mean Sea Level"};
inline constexpr DatumLine kLogMeasuredFromLine{
    "LMF", "DREF .          ", "LMF  .          ",
    " :Logging Measured From (Name of Logging Elevation Reference)"};
inline constexpr DatumLine kApdLine{"APD", "APD  .", "APD  .",
                                    " :Elevation of Depth Reference (LMF) above Permanent Datum"};
inline constexpr const char* kElevationLayout = "%10f";

inline constexpr std::string_view kCurveHeading =
    "#MNEM.UNIT   API CODE                                  DESCRIPTION";
inline constexpr std::string_view kCurveHeadingRule =
    "#---- -----  --------                                  -----------------------";
inline constexpr std::string_view kOtherTitle = "~OTHER";
inline constexpr std::string_view kOtherIndent = "   ";
inline constexpr std::string_view kLas30OtherMark = "#  ";
// The column heading's comment lines: the first, and each wrapped one.
inline constexpr std::string_view kHeadingStart = "# ";
inline constexpr std::string_view kHeadingWrapStart = "#     ";
inline constexpr std::string_view kLas30DataTitle = "~Ascii | Curve  ";
inline constexpr std::string_view kLasDataTitleLine = "~A  ";

// The calibration section of a LAS header.
inline constexpr const char* kCalibrationSetType = "CALIBRATION-MEASUREMENT";
inline constexpr const char* kMeasurementLabel = "MEASUREMENT";
inline constexpr const char* kStandardDeviationLabel = "STANDARD-DEVIATION";
inline constexpr const char* kMaximumDeviationLabel = "MAXIMUM-DEVIATION";
inline constexpr std::string_view kCalibrationTitle = "~Measurent of Calibrations      ";
inline constexpr std::string_view kCalibrationHeading =
    "#MNEMONIC                     .UNIT   MEASUREMENT STD-DEVIATION   MAX-DEVIATION";
inline constexpr std::string_view kCalibrationHeadingRule =
    "#--------------------------   -----  ----------- -------------   -------------";
inline constexpr const char* kCalibrationValueLayout = "%11.3f";
inline constexpr std::string_view kCalibrationLineEnd = " :";

// The delimited header, one row a style (tab, comma, blank).
struct DelimitedTexts {
  char delimiter;
  std::string_view version_title;
  std::string_view well_title;
  std::string_view parameter_title;
  std::string_view curve_title;
  std::string_view delimiter_line;
  std::string_view producer_line;
  std::string_view program_head;
  std::string_view program_tail;
  std::string_view creation_head;
  std::string_view creation_tail;
  std::string_view source_head;
  std::string_view source_tail;
  std::string_view dlis_creation_head;
  std::string_view dlis_creation_tail;
  // The well lines, head and tail each: NULL, COMP, WELL, FLD, LOC, CNTY,
  // STAT, UWI, API-LIC, CTRY, DATE, SRVC, LATI, LONG, GDAT.
  WellLine well_lines[15];
  // What a column without units or description shows.
  std::string_view no_units;
  std::string_view no_description;
  // Blanks inside parameter values and descriptions become underscores.
  bool underscores;
};
inline constexpr DelimitedTexts kDelimitedStyles[3] = {
    {'\t',
     kVersionTitle,
     kWellTitle,
     kParameterTitle,
     kCurveTitle,
     "DLM\t\tTAB\t:Column Data Section Delimiter Character",
     "PROD\t\tVeltrane\t:LAS Producer",
     "PROG\t\tDLIS to ASCII\t",
     "\t:LAS Program name and version",
     "CREA.\t\t",
     "\t:LAS Creation date and time {YYYY-MMM-DD hh:mm}",
     "SOURCE\t\t",
     ":DLIS File Name",
     "DLIS_CREA\t\t",
     ":DLIS Creation date and time {YYYY-MMM-DD hh:mm}",
     {{"NULL\t\t", "\t:NULL VALUE"},
      {"COMP\t\t", "\t:COMPANY"},
      {"WELL\t\t", "\t:WELL"},
      {"FLD\t\t", "\t:FIELD"},
      {"LOC\t\t", "\t:LOCATION"},
      {"CNTY\t\t", "\t:County_Province"},
      {"STAT\t\t", "\t:State_Province"},
      {"UWI\t\t", "\t:Unique Well ID"},
      {"API-LIC\t\t", "\t:API-License Number"},
      {"CTRY\t\t", "\t:COUNTRY"},
      {"DATE\t\t", "\t:LOG DATE"},
      {"SRVC\t\t", "\t:SERVICE COMPANY"},
      {"LATI\tDEG\t", "\t:LATITUDE"},
      {"LONG\tDEG\t", "\t:LONGITUDE"},
      {"GDAT\t\t", "\t:GeoDetic Datum"}},
     "    ",
     "    ",
     false},
    {',',
     kVersionTitle,
     kWellTitle,
     kParameterTitle,
     kCurveTitle,
     "DLM,,COMMA,:Column Data Section Delimiter Character",
     "PROD,,Veltrane,:LAS Producer",
     "PROG,,DLIS to ASCII,",
     ",:LAS Program name and version",
     "CREA.,,",
     ",:LAS Creation date and time {YYYY-MMM-DD hh:mm}",
     "SOURCE,,",
     ":DLIS File Name",
     "DLIS_CREA,,",
     ":DLIS Creation date and time {YYYY-MMM-DD hh:mm}",
     {{"NULL,,", ",NULL VALUE"},
      {"COMP,,", ",:COMPANY"},
      {"WELL,,", ",:WELL"},
      {"FLD,,", ",:FIELD"},
      {"LOC,,", ",:LOCATION"},
      {"CNTY,,", ",:County_Province"},
      {"STAT,,", ",:State_Province"},
      {"UWI,,", ",:Unique Well ID"},
      {"API-LIC,,", ",:API-License Number"},
      {"CTRY,,", ",:COUNTRY"},
      {"DATE,,", ",:LOG DATE"},
      {"SRVC,,", ",:SERVICE COMPANY"},
      {"LATI,DEG,", ",:LATITUDE"},
      {"LONG,DEG,", ",:LONGITUDE"},
      {"GDAT,,", ",:GeoDetic Datum"}},
     "    ",
     "    ",
     false},
    {' ',
     "~VERSION_INFORMATION",
     "~WELL_INFORMATION",
     "~PARAMETER_INFORMATION",
     "~CURVE_INFORMATION",
     "DLM  SPACE :ColumnDataSectionDelimiterCharacter",
     "PROD  Veltrane :LAS_Producer",
     "PROG  DLIS_to_ASCII ",
     " :LAS_Program_name_and_version",
     "CREA.  ",
     " :LAS_Creation_date_and_time_{YYYY-MMM-DD hh:mm}",
     "SOURCE  ",
     ":DLIS_File_Name",
     "DLIS_CREA  ",
     ":DLIS_Creation_date_and_time_{YYYY-MMM-DD hh:mm}",
     {{"NULL  ", "  :NULL_VALUE"},
      {"COMP  ", " :COMPANY"},
      {"WELL  ", " :WELL"},
      {"FLD  ", " :FIELD"},
      {"LOC  ", " :LOCATION"},
      {"CNTY  ", " :County_Province"},
      {"STAT  ", " :State_Province"},
      {"UWI  ", " :Unique_Well_ID"},
      {"API-LIC  ", " :API-License_Number"},
      {"CTRY  ", " :COUNTRY"},
      {"DATE  ", " :LOG_DATE"},
      {"SRVC  ", " :SERVICE COMPANY"},
      {"LATI .DEG ", " :LATITUDE"},
      {"LONG DEG ", " :LONGITUDE"},
      {"GDAT  ", " :GeoDetic Datum"}},
     "----",
     "----",
     true},
};
// A moment in the delimited header: the date (year, month's abbreviation,
// day), the delimiter, the time (hour, minute).
inline constexpr const char* kDashedDateLayout = "%04d-%s-%02d";
inline constexpr const char* kTimeLayout = "%02d:%02d";
// The NULL line's value.
inline constexpr const char* kDelimitedNullLayout = "%f";
inline constexpr std::string_view kDelimitedDataTitle = "~Ascii";

}  // namespace asciicore
