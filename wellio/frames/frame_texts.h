#pragma once
// The frame layer's own texts: the values of FRAME attributes it decodes and
// the texts of its direct reports. The labels it reads are those of the
// store's standard FRAME, CHANNEL and ORIGIN templates, and the set types,
// "UNKNOWN", the kind "LIS" and the loop guards' texts the layers below
// hold already; they are named here from their tables.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/report_texts.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/store/store_texts.h"

namespace wellio::frame_texts {

// INDEX-TYPE values and their codes (6 is "none given", 7 anything else).
struct IndexTypeName {
  std::string_view name;
  int32_t code;
};
inline constexpr IndexTypeName kIndexTypes[] = {{"BOREHOLE-DEPTH", 1}, {"VERTICAL-DEPTH", 2},
                                                {"TIME", 3},           {"RADIAL-DRIFT", 4},
                                                {"ANGULAR-DRIFT", 5},  {"NON-STANDARD", 7}};
inline constexpr std::size_t kBoreholeDepth = 0;
inline constexpr std::size_t kTime = 2;
// DIRECTION values.
inline constexpr std::string_view kDecreasing = "DECREASING";
inline constexpr std::string_view kIncreasing = "INCREASING";
// INDEX-STYLE values.
inline constexpr std::string_view kExternalIndex = "EXTERNAL-INDEX";
inline constexpr std::string_view kIndexChannel = "INDEX-CHANNEL";

// Direct reports.
inline constexpr std::string_view kBadElementSize = "BAD ELEMENT SIZE %I1";
inline constexpr std::string_view kIllegalInternalCode = "ILLEGAL INTERNAL REP CODE";
inline constexpr std::string_view kCannotHandleInternal = "CAN NOT HANDLE INTERNAL DATATYPE %I1";
inline constexpr std::string_view kIllegalNonStandardCode =
    "ILLEGAL INTERNAL REP CODE FOR NON-STANDARD TYPE";
inline constexpr std::string_view kUnitsMismatch = "CANNOT CHECK INDEX PROGRESSION; UNITS MISMATCH";
inline constexpr std::string_view kIllegalIndexType = "ILLEGAL PRIMARY INDEX TYPE";
inline constexpr std::string_view kBadIndexInternalCode = "BAD INTERNAL REP CODE %I3 LU %I1 FT %I2";
// The chunk loops of the typed getters (through double precision, REAL).
inline constexpr std::string_view kWildLoop310 = "WILD LOOP %LABEL 310";
inline constexpr std::string_view kWildLoop210 = "WILD LOOP %LABEL 210 ";
// The guards of the walk over other LUs' copy records (with the closing
// parenthesis the design gives them).
inline constexpr std::string_view kWildLoop200Closed = "WILD LOOP 200)";
inline constexpr std::string_view kWildLoop300Closed = "WILD LOOP 300)";
// Frame copying: a destination channel whose source channel is gone.
inline constexpr std::string_view kSourceChannelMissing =
    "CANNOT FIND SOURCE CHANNEL %C3, LU %I1 FTID %I2";
// The name of IFLR type 1 in "NON-FRAME IFLR TYPE %C2 ENCOUNTERED LU %I1".
inline constexpr std::string_view kNoFormat = "NOFORM";
// What "INCOMPATIBLE %C3 LU %I1 FT %I2 SLOT %I4 SUBFIELD %I5" names.
inline constexpr std::string_view kUnitText = "UNIT";
inline constexpr std::string_view kRepCodeText = "REP CODE";

// Taken from the layers below.
inline constexpr std::string_view kFrameType = store_texts::kFrameType;
inline constexpr std::string_view kChannelType = store_texts::kChannelType;
inline constexpr std::string_view kOriginType = store_texts::kOriginType;
inline constexpr std::string_view kUnknownName = store_texts::kUnknownCode;
inline constexpr std::string_view kLis = record_io_texts::kLis;
inline constexpr std::string_view kDlis = record_io_texts::kDlis;
inline constexpr std::string_view kWildLoop10 = report_texts::kWildLoop10;
inline constexpr std::string_view kWildLoop30 = record_io_texts::kWildLoop30;
inline constexpr std::string_view kWildLoop100 = report_texts::kWildLoop100;
inline constexpr std::string_view kWildLoop200 = report_texts::kWildLoop200;
inline constexpr std::string_view kWildLoop300 = record_io_texts::kWildLoop300;
inline constexpr std::string_view kWildLoop400 = record_io_texts::kWildLoop400;
inline constexpr std::string_view kWildLoop500 = readwrite_texts::kWildLoop500;
inline constexpr std::string_view kWildLoop600 = "WILD LOOP 600";
inline constexpr std::string_view kWildLoop700 = "WILD LOOP 700";

// Attribute labels of the standard templates.
inline constexpr std::string_view kChannels = store_texts::kFrameTemplate[1].label;
inline constexpr std::string_view kIndexType = store_texts::kFrameTemplate[2].label;
inline constexpr std::string_view kDirection = store_texts::kFrameTemplate[3].label;
inline constexpr std::string_view kSpacing = store_texts::kFrameTemplate[4].label;
inline constexpr std::string_view kEncrypted = store_texts::kFrameTemplate[5].label;
inline constexpr std::string_view kIndexStyle = store_texts::kFrameTemplate[8].label;
inline constexpr std::string_view kIndexUnits = store_texts::kFrameTemplate[12].label;
inline constexpr std::string_view kIndexCode = store_texts::kFrameTemplate[13].label;
inline constexpr std::string_view kSamples = store_texts::kFrameTemplate[14].label;
inline constexpr std::string_view kFrameSize = store_texts::kFrameTemplate[15].label;
inline constexpr std::string_view kRepresentationCode = store_texts::kChannelTemplate[2].label;
inline constexpr std::string_view kUnits = store_texts::kChannelTemplate[3].label;
inline constexpr std::string_view kDimension = store_texts::kChannelTemplate[4].label;
inline constexpr std::string_view kElementLimit = store_texts::kChannelTemplate[6].label;
inline constexpr std::string_view kOffsetInFrame = store_texts::kChannelTemplate[12].label;
inline constexpr std::string_view kArtificial = store_texts::kChannelTemplate[13].label;
inline constexpr std::string_view kProducerCode =
    store_texts::kOriginTemplate[store_texts::origin_entries::kProducerCode].label;
// An UPDATE object's switched attributes (the others are the reader and
// writer's update_labels).
inline constexpr std::string_view kFrameTypes = store_texts::kUpdateSwitched[6].label;
inline constexpr std::string_view kFrameNumbers = store_texts::kUpdateSwitched[7].label;

}  // namespace wellio::frame_texts
