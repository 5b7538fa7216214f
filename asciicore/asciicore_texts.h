#pragma once
// The server's own texts: what its classes answer and write, the DLIS set
// types and labels they ask framesrv for, and the unit spellings they fix.
// Each text stands here once.

namespace asciicore {

// ---- Validate's error texts (the DLIS class) ----
inline constexpr const char* kSetsNotReadyText =
    "DLIS file not yet ready to read, please try again later (when the log begins to scroll).";
inline constexpr const char* kNoDataText = "No DATA in DLIS file";
inline constexpr const char* kDataNotYetAvailableText = "DATA not yet available in DLIS file";
inline constexpr const char* kNoChannelsText = "No channels in DLIS file";

// ---- Index directions ----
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
// A unit word for feet that the server spells "F", and "ft" as an index
// unit.
inline constexpr const char* kFeetWord = "FEET";
inline constexpr const char* kFootSymbol = "ft";
inline constexpr const char* kFeetUnit = "F";
inline constexpr const char* kMetreUnit = "M";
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
  Company, Well, Field, Location, Country, County, State, Uwi, ApiNumber, Longitude, Latitude,
  GeodeticDatum, FirstLocationLine, Dfl, LogDate, PermanentDatum, RunNumber, LogMeasuredFrom,
  Epd, Apd,
};
struct WellMnemonic {
  const char* mnemonic;
  WellItem item;
};
inline constexpr WellMnemonic kWellMnemonics[] = {
    {"CN", WellItem::Company},          {"WN", WellItem::Well},
    {"FN", WellItem::Field},            {"FL", WellItem::Location},
    {"NATI", WellItem::Country},        {"COUN", WellItem::County},
    {"STAT", WellItem::State},          {"UWID", WellItem::Uwi},
    {"API", WellItem::ApiNumber},       {"APIN", WellItem::ApiNumber},
    {"LONG", WellItem::Longitude},      {"LATI", WellItem::Latitude},
    {"UTM", WellItem::GeodeticDatum},   {"GDAT", WellItem::GeodeticDatum},
    {"FL1", WellItem::FirstLocationLine}, {"DFL", WellItem::Dfl},
    {"DATE", WellItem::LogDate},        {"PDAT", WellItem::PermanentDatum},
    {"RUN", WellItem::RunNumber},       {"LMF", WellItem::LogMeasuredFrom},
    {"EPD", WellItem::Epd},             {"APD", WellItem::Apd},
};
// A RUN parameter's integer value as text.
inline constexpr const char* kRunNumberFormat = "%d";
// The STOP line of a LAS header: the mnemonic, then the description by the
// index units (none, a time, a depth).
inline constexpr const char* kStopMnemonic = "STOP .";
inline constexpr const char* kStopDescription = ":STOP           ";
inline constexpr const char* kStopTimeDescription = ":STOP TIME      ";
inline constexpr const char* kStopDepthDescription = ":STOP DEPTH     ";

}  // namespace asciicore
