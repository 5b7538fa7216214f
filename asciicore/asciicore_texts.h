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

}  // namespace asciicore
