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
