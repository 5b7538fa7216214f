#pragma once
// The static-data store's own texts: the set types and names it knows, the
// keys of its searches, and the texts of its direct reports (which carry
// their text themselves instead of naming a catalogue message).

#include <string_view>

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
