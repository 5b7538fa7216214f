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

}  // namespace asciicore
