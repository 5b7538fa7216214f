#pragma once
// The file reader and writer's own texts: the set types it treats apart, the
// words its reports name, and the texts of its direct reports. Texts the
// layers below already hold (the set types "FILE-HEADER" and "ORIGIN", the
// kind "DLIS", "FILE HEADER", the wildcard "*") are taken from their tables.

#include <string_view>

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

// Direct reports of a reading loop or a filter chain that ran past its
// guard.
inline constexpr std::string_view kWildLoop500 = "WILD LOOP 500";

}  // namespace wellio::readwrite_texts
