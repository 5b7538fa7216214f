#pragma once
// The static-data store's own texts: the set types and names it knows, the
// keys of its searches, and the texts of its direct reports (which carry
// their text themselves instead of naming a catalogue message).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "wellio/record_io/record_io_texts.h"

namespace wellio::store_texts {

// Set types the store itself tests for.
inline constexpr std::string_view kFileHeaderType = "FILE-HEADER";
inline constexpr std::string_view kFileHeaderShortType = "FHR";
inline constexpr std::string_view kOriginType = "ORIGIN";
// The name of a LIS unit's pseudo file of reel and tape headers, which
// clearing a file never removes.
inline constexpr std::string_view kLisHeaderFile = "LISHDR";
// The name of an ORIGIN set.
inline constexpr std::string_view kOriginSetName = "0";
// The identifier of a dummy file, followed by its number in two characters.
inline constexpr std::string_view kDummyFileName = "PELKO .  ";

// The standard sets the store makes with their templates
// (standard_sets.h): their types, and what a template entry is made of.
inline constexpr std::string_view kFrameType = "FRAME";
inline constexpr std::string_view kChannelType = "CHANNEL";
inline constexpr std::string_view kUpdateType = "UPDATE";
inline constexpr std::string_view kTrType = "TR";
// The field of an ORIGIN object made without one.
inline constexpr std::string_view kUnnamedField = "WILDCAT";

// A template attribute of a standard set: its label, representation code
// (0 the default code) and count (-1 the default count).
struct StandardAttribute {
  std::string_view label;
  int32_t code;
  int32_t count;
};

// A FILE-HEADER's labels are record I/O's, which reads them from records.
inline constexpr StandardAttribute kFileHeaderTemplate[] = {
    {record_io_texts::kFileHeaderNumberLabel, 20, -1}, {record_io_texts::kFileHeaderIdLabel, 20, -1}};
inline constexpr std::size_t kHeaderSequence = 0;
inline constexpr std::size_t kHeaderId = 1;

// The ORIGIN template; origin_entries names its entries by position.
inline constexpr StandardAttribute kOriginTemplate[] = {
    {"FILE-ID", 20, -1},         {"FILE-SET-NAME", 19, -1},     {"FILE-SET-NUMBER", 18, -1},
    {"FILE-NUMBER", 18, -1},     {"FILE-TYPE", 19, -1},         {"PRODUCT", 20, -1},
    {"VERSION", 20, -1},         {"PROGRAMS", 20, -1},          {"CREATION-TIME", 21, -1},
    {"ORDER-NUMBER", 20, -1},    {"DESCENT-NUMBER", 0, -1},     {"RUN-NUMBER", 0, -1},
    {"WELL-ID", 0, -1},          {"WELL-NAME", 20, -1},         {"FIELD-NAME", 20, -1},
    {"PRODUCER-CODE", 16, -1},   {"PRODUCER-NAME", 20, -1},     {"COMPANY", 20, -1},
    {"NAME-SPACE-NAME", 19, -1}, {"NAME-SPACE-VERSION", 18, -1}};
namespace origin_entries {
inline constexpr std::size_t kFileId = 0;
inline constexpr std::size_t kFileSetName = 1;
inline constexpr std::size_t kFileSetNumber = 2;
inline constexpr std::size_t kFileNumber = 3;
inline constexpr std::size_t kFileType = 4;
inline constexpr std::size_t kProduct = 5;
inline constexpr std::size_t kVersion = 6;
inline constexpr std::size_t kPrograms = 7;
inline constexpr std::size_t kCreationTime = 8;
inline constexpr std::size_t kOrderNumber = 9;
inline constexpr std::size_t kDescentNumber = 10;
inline constexpr std::size_t kRunNumber = 11;
inline constexpr std::size_t kWellId = 12;
inline constexpr std::size_t kWellName = 13;
inline constexpr std::size_t kFieldName = 14;
inline constexpr std::size_t kProducerCode = 15;
inline constexpr std::size_t kProducerName = 16;
inline constexpr std::size_t kCompany = 17;
inline constexpr std::size_t kNameSpaceName = 18;
inline constexpr std::size_t kNameSpaceVersion = 19;
}  // namespace origin_entries

// FRAME and CHANNEL: the attributes of every set, then those a set of a
// LIS unit has too.
inline constexpr StandardAttribute kFrameTemplate[] = {{"DESCRIPTION", 20, 1},
                                                       {"CHANNELS", 23, 0},
                                                       {"INDEX-TYPE", 19, 1},
                                                       {"DIRECTION", 19, 1},
                                                       {"SPACING", 7, 1},
                                                       {"ENCRYPTED", 15, 1},
                                                       {"INDEX-MIN", 7, 1},
                                                       {"INDEX-MAX", 7, 1},
                                                       {"INDEX-STYLE", 19, 1},
                                                       {"OPTICAL-LOG-DEPTH-SCALE-UNITS", 15, 1},
                                                       {"DATA-REFERENCE-POINT", 14, 1},
                                                       {"ABSENT-VALUE", 2, 1},
                                                       {"INDEX-UNITS", 20, 1},
                                                       {"INDEX-REPRESENTATION-CODE", 15, 1},
                                                       {"ORIGINAL-NUMBER-OF-SAMPLES", 16, 1},
                                                       {"FRAME-SIZE", 16, 1}};
inline constexpr std::size_t kFrameDlisAttributes = 8;
inline constexpr StandardAttribute kChannelTemplate[] = {
    {"LONG-NAME", 20, 1},           {"PROPERTIES", 19, 1},
    {"REPRESENTATION-CODE", 15, 1}, {"UNITS", 27, 1},
    {"DIMENSION", 18, 1},           {"AXIS", 23, 1},
    {"ELEMENT-LIMIT", 18, 1},       {"SOURCE", 24, 1},
    {"API-CODES", 17, 1},           {"FILE-NUMBER", 15, 1},
    {"SERVICE-ID", 20, 1},          {"SERVICE-ORDER-NUMBER", 20, 1},
    {"OFFSET-IN-FRAME", 16, 1},     {"ARTIFICIAL-CHANNEL", 26, 1}};
inline constexpr std::size_t kChannelDlisAttributes = 8;

// UPDATE: the attributes of every set, then one per switch of the caller,
// in the order of the switches.
inline constexpr StandardAttribute kUpdateTemplate[] = {
    {"TIME", 21, 1}, {"OBJECT", 24, 1}, {"ATTRIBUTE", 19, 1}, {"NEW", 0, -1}, {"OLD", 0, -1}};
inline constexpr StandardAttribute kUpdateSwitched[] = {
    {"BOREHOLE-DEPTH", 7, 1}, {"VERTICAL-DEPTH", 7, 1},  {"RADIAL-DRIFT", 7, 1},
    {"ANGULAR-DRIFT", 7, 1},  {"TAG-CHANNEL", 23, 1},    {"TAG-VALUE", 0, -1},
    {"FRAME-TYPES", 23, -1},  {"FRAME-NUMBERS", 18, -1}, {"COMMENT", 20, 1}};
// A TR set's one attribute: a LIS text.
inline constexpr StandardAttribute kTrAttribute = {"TR", 65, 1};

// Keys: the text at the cursor, and any text (the substring wildcard alone,
// the character the store puts in force while it searches by itself).
inline constexpr std::string_view kCursorKey = "\"";
inline constexpr std::string_view kAnyText = "*";
// The units a value is stored in: a units text of one double quote asks for
// no conversion (the cursor key's character).
inline constexpr std::string_view kAsStoredUnits = kCursorKey;

// What the value routines name in their messages: the code whose values
// are limited (UVARI), and the argument of a negative count.
inline constexpr std::string_view kLimitedCode = "UVARI";
inline constexpr std::string_view kCountArgument = "NCHAR";
// A reciprocal of 0 given as text.
inline constexpr std::string_view kZeroReciprocal = "0.0";

// Direct reports.
inline constexpr std::string_view kCannotExtendSdt = "PROBLEMS EXTENDING SDT.";
inline constexpr std::string_view kCannotExtendContexts = "CANNOT EXTEND CONTEXT BLOCK";
inline constexpr std::string_view kCannotExtendFidTable =
    "INSUFFICIENT MM TO EXTEND FID TABLE TO %I1";
inline constexpr std::string_view kCannotStoreLabel = "CANNOT ALLOCATE ATTRIBUTE LABEL STRING";
inline constexpr std::string_view kCannotMakeObject = "CANNOT ALLOCATE OB.";
inline constexpr std::string_view kCannotNameObject = "CANNOT SET NAME VALUE IN OB";
inline constexpr std::string_view kCannotMakeAttribute = "CANNOT ALLOCATE AB";
inline constexpr std::string_view kCannotMakeValueBlock = "CANNOT ALLOCATE VALUE BLOCK";
inline constexpr std::string_view kCannotExtendValueBlock = "CANNOT EXTEND VALUE BLOCK";
inline constexpr std::string_view kCannotMakeObjectValues =
    "CANNOT ALLOCATE SPACE FOR ATTRIBUTE VALUE BLOCK";
inline constexpr std::string_view kCannotMakeTemplateValues =
    "CANNOT ALLOCATE SPACE FOR TEMPLATE VALUE BLOCK";
inline constexpr std::string_view kCannotFindAttribute = "CANNOT FIND ATTRIBUTE POINTER";
inline constexpr std::string_view kWildLoop100 = "WILD LOOP 100";
inline constexpr std::string_view kWildLoopLabel100 = " WILD LOOP AT LABEL 100";
inline constexpr std::string_view kWildLoopLabel200 = " WILD LOOP AT LABEL 200";
inline constexpr std::string_view kWildLoop700 = " WILD LOOP 700";

// What the cursor getters report when the store cannot be read at a cursor.
inline constexpr std::string_view kNoFileName = "NO SH FOR FILE. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoSequenceNumber = "NO VALUE FOR FSN. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoOriginTable = "MMGMMP FAILED TO RETURN OB";
inline constexpr std::string_view kNoSetType = "NO SH FOR TYPE. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoSetName = "NO SH FOR SET. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoRecordType = "NO LRT FOR TYPE. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoIdentifier = "NO SH FOR OBJECT. SDT MAY BE CORRUPTED.";
inline constexpr std::string_view kNoLabel = "NO SH FOR ATTRIBUTE LABEL. SDT MAY BE CORRUPTED.";

// Names of representation codes that the code table does not give: a
// code without a row, and the LIS code 87.
inline constexpr std::string_view kUnknownCode = "UNKNOWN";
inline constexpr std::string_view kLisCode87 = "RPC87";

}  // namespace wellio::store_texts
