#pragma once
// The file reader and writer's own texts: the set types it treats apart, the
// words its reports name, and the texts of its direct reports. Texts the
// layers below already hold (the set types "FILE-HEADER" and "ORIGIN", the
// kind "DLIS", "FILE HEADER", the wildcard "*") are taken from their tables.

#include <cstddef>
#include <string_view>

#include "wellio/store/store_texts.h"

namespace wellio::readwrite_texts {

// What the set builder's report groups name: where the attribute is, which
// characteristic, and the default used for it.
inline constexpr std::string_view kTemplateWhere = "Template";
inline constexpr std::string_view kTemplateValueWhere = "TEMPLATE";
inline constexpr std::string_view kObjectWhere = "Object";
inline constexpr std::string_view kAttributeKind = "Attribute";
inline constexpr std::string_view kCountCharacteristic = "COUNT";
inline constexpr std::string_view kCodeCharacteristic = "REP. CODE";
inline constexpr std::string_view kTemplateCodeCharacteristic = "Rep. Code";
inline constexpr std::string_view kUnitsCharacteristic = "UNITS";
inline constexpr std::string_view kTemplateUnitsCharacteristic = "UNIT";
inline constexpr std::string_view kDefaultCount = "1";
inline constexpr std::string_view kDefaultCode = "ASCII";
// Blank units: no units (also the units of a FILE-HEADER set's template),
// and the name of a set without one.
inline constexpr std::string_view kBlank = " ";

// The fields of a date and time (subfields 1 to 7) as range warnings name
// them.
inline constexpr std::string_view kDateFieldNames[7] = {"Year",    "Timezone", "Month",  "DAY",
                                                        "Hour",    "Minutes",  "Seconds"};

// The identifier of an ORIGIN object made for an origin a file lacks.
inline constexpr std::string_view kDummyOrigin = "DUMMY";

// Redundant and replacement sets.
inline constexpr std::string_view kRedundant = "REDUNDANT";
inline constexpr std::string_view kReplacement = "REPLACEMENT";
inline constexpr std::string_view kStoredAnyway = "but will be stored in the GDB";

// What WR 403 names for the copies written after a set, and the end of the
// report of a replacement set without a name.
inline constexpr std::string_view kReplacementCopy = "replacement";
inline constexpr std::string_view kRedundantCopy = "redundant";
inline constexpr std::string_view kWillNotBeWritten = "AND WILL NOT BE WRITTEN";

// The LIS header and trailer sets (lis_header_layout.h): the reel and tape
// header sets of a LIS unit's "LISHDR" file (the file header set is the
// store's "FHR"), the trailer sets, and the attribute labels of their
// fields.
inline constexpr std::string_view kReelHeaderType = "RHR";
inline constexpr std::string_view kTapeHeaderType = "THR";
inline constexpr std::string_view kReelTrailerType = "RTR";
inline constexpr std::string_view kTapeTrailerType = "TTR";
inline constexpr std::string_view kFileTrailerType = "FTR";
inline constexpr std::string_view kServiceNameLabel = "SNAM";
inline constexpr std::string_view kDateLabel = "DATE";
inline constexpr std::string_view kOriginOfDataLabel = "ODAT";
inline constexpr std::string_view kReelNameLabel = "RNAM";
inline constexpr std::string_view kReelContinuationLabel = "RCON";
inline constexpr std::string_view kTapeNameLabel = "TNAM";
inline constexpr std::string_view kTapeContinuationLabel = "TCON";
inline constexpr std::string_view kPreviousNameLabel = "PNAM";
inline constexpr std::string_view kNextNameLabel = "NNAM";
inline constexpr std::string_view kCommentsLabel = "CMNT";
inline constexpr std::string_view kFileNameLabel = "FNAM";
inline constexpr std::string_view kSubLevelLabel = "SSUB";
inline constexpr std::string_view kVersionLabel = "VNUM";
inline constexpr std::string_view kMaxRecordLengthLabel = "MPRL";
inline constexpr std::string_view kFileTypeLabel = "FTYP";

// The LIS constant table (CONS sets, objects named by the constant's
// mnemonic, the value in VALU) and the constants that complete a LIS file's
// ORIGIN object, with the ORIGIN attribute each one fills (WELL-ID from
// APIN only when UWID gave none).
inline constexpr std::string_view kConstantsType = "CONS";
inline constexpr std::string_view kConstantValueLabel = "VALU";
inline constexpr std::string_view kWellIdMnemonic = "UWID";
inline constexpr std::string_view kApiNumberMnemonic = "APIN";
struct ConstantForOrigin {
  std::string_view mnemonic;
  std::size_t origin_entry;  // store_texts::origin_entries
};
inline constexpr ConstantForOrigin kConstantsForOrigin[] = {
    {"SON", store_texts::origin_entries::kOrderNumber},
    {"RUN", store_texts::origin_entries::kRunNumber},
    {kWellIdMnemonic, store_texts::origin_entries::kWellId},
    {kApiNumberMnemonic, store_texts::origin_entries::kWellId},
    {"WN", store_texts::origin_entries::kWellName},
    {"FN", store_texts::origin_entries::kFieldName},
    {"LCC", store_texts::origin_entries::kProducerCode},
    {"CN", store_texts::origin_entries::kCompany}};

// The set types the LIS dispatch of the set writer tells apart: those that
// give no record, and those with a writer of their own (every other type is
// an information table).
inline constexpr std::string_view kNoLisRecordTypes[] = {kReelTrailerType, kTapeTrailerType,
                                                         kFileTrailerType};
inline constexpr std::string_view kType47Type = "47DU";

// LIS information tables: the set type of a table without a TYPE
// component (a first component that starts a row) and of one whose first
// component is neither, the table type that a handler may let through, the
// mnemonics of the table-type and row-name components (the table type's is
// the TYPE of a MESSAGE set, kTypeLabel below), and the report of a value
// the store cannot take.
inline constexpr std::string_view kRowsOnlyTableType = "34SP";
inline constexpr std::string_view kUnknownTableType = "UNKN";
inline constexpr std::string_view kScratchTableType = "#SCR";
inline constexpr std::string_view kRowNameMnemonic = "MNEM";
inline constexpr std::string_view kBadInternalCode = "BAD INTERNAL REPCODE %I1, CANNOT SET VALUE";
// Loop guards of the LIS table and data format specification routines.
inline constexpr std::string_view kWildLoopLabel50 = " WILD LOOP AT LABEL 50";
inline constexpr std::string_view kWildLoopLabel90 = " WILD LOOP AT LABEL 90";
inline constexpr std::string_view kWildLoopLabel250 = " WILD LOOP AT LABEL 250";
inline constexpr std::string_view kWildLoopLabel300 = " WILD LOOP AT LABEL 300";

// The LIS data format specification: the type name the read filters know
// it by, the FRAME and CHANNEL attributes it fills (labels of the store's
// templates), their values, the index channel of an external index, the
// units whose dimensions tell a depth index from a time index, the
// producer prefix of an ORIGIN without PRODUCER-CODE and what stands for a
// value that cannot be read.
inline constexpr std::string_view kFormatSpecificationType = "DFSR";
namespace frame_labels {
using store_texts::kFrameTemplate;
inline constexpr std::string_view kChannels = kFrameTemplate[1].label;
inline constexpr std::string_view kIndexType = kFrameTemplate[2].label;
inline constexpr std::string_view kDirection = kFrameTemplate[3].label;
inline constexpr std::string_view kSpacing = kFrameTemplate[4].label;
inline constexpr std::string_view kIndexStyle = kFrameTemplate[8].label;
inline constexpr std::string_view kOpticalScale = kFrameTemplate[9].label;
inline constexpr std::string_view kReferencePoint = kFrameTemplate[10].label;
inline constexpr std::string_view kAbsentValue = kFrameTemplate[11].label;
inline constexpr std::string_view kIndexUnits = kFrameTemplate[12].label;
inline constexpr std::string_view kIndexCode = kFrameTemplate[13].label;
inline constexpr std::string_view kSamples = kFrameTemplate[14].label;
inline constexpr std::string_view kFrameSize = kFrameTemplate[15].label;
// What a new FRAME object of a LIS file holds absent besides DIRECTION,
// SPACING and ABSENT-VALUE when the record gave none.
inline constexpr std::string_view kAbsentInNewFrames[] = {
    kFrameTemplate[0].label, kFrameTemplate[5].label, kFrameTemplate[6].label,
    kFrameTemplate[7].label};
}  // namespace frame_labels
namespace channel_labels {
using store_texts::kChannelTemplate;
inline constexpr std::string_view kProperties = kChannelTemplate[1].label;
inline constexpr std::string_view kCode = kChannelTemplate[2].label;
inline constexpr std::string_view kUnits = kChannelTemplate[3].label;
inline constexpr std::string_view kDimension = kChannelTemplate[4].label;
inline constexpr std::string_view kElementLimit = kChannelTemplate[6].label;
inline constexpr std::string_view kApiCodes = kChannelTemplate[8].label;
inline constexpr std::string_view kFileNumber = kChannelTemplate[9].label;
inline constexpr std::string_view kServiceId = kChannelTemplate[10].label;
inline constexpr std::string_view kServiceOrder = kChannelTemplate[11].label;
inline constexpr std::string_view kOffset = kChannelTemplate[12].label;
inline constexpr std::string_view kArtificial = kChannelTemplate[13].label;
// What an index channel of an external index holds absent.
inline constexpr std::string_view kAbsentInIndexChannel[] = {
    kChannelTemplate[0].label, kChannelTemplate[1].label, kChannelTemplate[5].label,
    kChannelTemplate[7].label};
}  // namespace channel_labels
inline constexpr std::string_view kExternalIndex = "EXTERNAL-INDEX";
inline constexpr std::string_view kIndexChannel = "INDEX-CHANNEL";
inline constexpr std::string_view kDecreasing = "DECREASING";
inline constexpr std::string_view kIncreasing = "INCREASING";
inline constexpr std::string_view kBoreholeDepth = "BOREHOLE-DEPTH";
inline constexpr std::string_view kTimeIndex = "TIME";
inline constexpr std::string_view kNonStandardIndex = "NON-STANDARD";
inline constexpr std::string_view kIndexChannelName = "INDEX";
inline constexpr std::string_view kDepthUnit = "F";
inline constexpr std::string_view kTimeUnit = "S";
inline constexpr std::string_view kDefaultProducerPrefix = "372-";
inline constexpr std::string_view kProducerSeparator = "-";
inline constexpr std::string_view kUnreadableValue = "**********";

// The process indicators of a datum specification block (bytes 1 to 4, a
// bit each) and the PROPERTIES elements they stand for. Reading stores the
// name, after the producer's prefix where `prefixed` says so; writing
// accepts the name itself or, where `any_prefix` says so, the name after
// any prefix (also a name the reader stores without one), and `also` after
// any prefix as well. SALINITY-CORRECTED goes before the first salinity name read, once
// per channel, and sets no bit when written.
struct ProcessIndicator {
  int32_t byte;
  int32_t bit;
  std::string_view name;
  bool prefixed;
  bool any_prefix;
  bool salinity = false;
  std::string_view also = {};
};
inline constexpr std::string_view kSalinityCorrected = "SALINITY-CORRECTED";
inline constexpr ProcessIndicator kProcessIndicators[] = {
    {0, 0x80, "SAMPLED-UPWARD", false, false},
    {0, 0x40, "SAMPLED-DOWNWARD", false, false},
    {0, 0x20, "TRUE-VERTICAL-DEPTH-CORRECTED", true, true},
    {0, 0x10, "NOT-ON-DEPTH", true, true},
    {0, 0x08, "FILTERED", false, false},
    {0, 0x04, "CALIBRATED", false, false},
    {0, 0x02, "COMPUTED", false, false},
    {0, 0x01, "DERIVED", false, false},
    {1, 0x80, "TOOL-DEFINED-CORRECTION-2", true, true},
    {1, 0x40, "TOOL-DEFINED-CORRECTION-1", true, true},
    {1, 0x20, "MUDCAKE-CORRECTED", false, false},
    {1, 0x10, "LITHOLOGY-CORRECTED", false, false},
    {1, 0x08, "INCLINOMETRY-CORRECTED", false, false},
    {1, 0x04, "PRESSURE-CORRECTED", false, false},
    {1, 0x02, "HOLE-SIZE-CORRECTED", false, false},
    {1, 0x01, "TEMPERATURE-CORRECTED", false, false},
    {2, 0x40, "LOCAL-COMPUTATION", false, false},
    {2, 0x20, "PIM-COMPUTATION", true, true},
    {2, 0x10, "STACKED", false, false},
    {2, 0x08, "BOREHOLE-SALINITY-CORRECTED", true, true, true},
    {2, 0x04, "MUD-CORRECTED", false, false, false, "MUD-WEIGHT-CORRECTED"},
    {2, 0x02, "AUXILIARY", false, true},
    {2, 0x01, "PROPRIETARY", false, true},
    {3, 0x20, "CASING-DIAMETER-CORRECTED", true, true},
    {3, 0x10, "CEMENT-PLUS-CASING-THICKNESS-CORRECTED", true, true},
    {3, 0x04, "DEAD-TIME-CORRECTED", false, true},
    {3, 0x02, "FORMATION-SALINITY-CORRECTED", true, true, true},
    {3, 0x01, "STANDOFF-CORRECTED", false, false}};

// A type-47 record's fields as the attributes of its "47DU" object: the
// form byte, the size of each T block, the pool handles of the T blocks,
// the size of the M block and its pool handle (LIS codes 66, 79, 73).
inline constexpr std::string_view kFormLabel = "FORM";
inline constexpr std::string_view kTBlockSizeLabel = "TSIZ";
inline constexpr std::string_view kTBlocksLabel = "OHT";
inline constexpr std::string_view kMBlockSizeLabel = "MSIZ";
inline constexpr std::string_view kMBlockLabel = "OHM";
// The routine names the text-record set routines report under besides
// their own.
inline constexpr std::string_view kTextSetFront = "R7STRA";
inline constexpr std::string_view kTextSetWriterFront = "W7STRA";

// The parts of an update whose reading failed (UP 406) besides the
// attributes OBJECT, ATTRIBUTE and NEW, and what was not found (UP 407).
inline constexpr std::string_view kSetTypePart = "SET TYPE";
inline constexpr std::string_view kOriginPart = "ORIGIN";
inline constexpr std::string_view kCopyNumberPart = "COPY NUMBER";
inline constexpr std::string_view kIdentifierPart = "IDENTIFIER";
inline constexpr std::string_view kSetTarget = "SET";
inline constexpr std::string_view kObjectTarget = "OBJECT";
inline constexpr std::string_view kAttributeTarget = "ATTRIBUTE";

// The COMMENT and MESSAGE sets the writers make from their arguments: set
// types and attribute labels (TIME and the depths are labelled as in an
// UPDATE set, store_texts.h), the message types' words, and the arguments
// GEN 428 names.
inline constexpr std::string_view kCommentType = "COMMENT";
inline constexpr std::string_view kMessageType = "MESSAGE";
inline constexpr std::string_view kTextLabel = "TEXT";
inline constexpr std::string_view kTypeLabel = "TYPE";
inline constexpr std::string_view kMessageWords[3] = {"SYSTEM", "RESPONSE", "COMMAND"};
inline constexpr std::string_view kMessageTypeArgument = "MESSAGE TYPE";
inline constexpr std::string_view kTimeTypeArgument = "TIME TYPE";
inline constexpr std::string_view kDepthTypeArgument = "DEPTH TYPE";

// Direct reports of a reading loop or a filter chain that ran past its
// guard.
inline constexpr std::string_view kWildLoop500 = "WILD LOOP 500";

}  // namespace wellio::readwrite_texts
