#pragma once
// Condition codes of the static-data store. Their texts are the catalogue's
// (facility GDB unless said otherwise); the texts of the store's own direct
// reports are in store_texts.h.

#include <cstdint>

#include "wellio/foundation/exception_code.h"

namespace wellio::store_codes {

// Information and warnings.
inline constexpr int32_t kDefaultValue = make_code(4, 109, 1);
inline constexpr int32_t kNullValue = make_code(4, 110, 1);
inline constexpr int32_t kTemplateValue = make_code(4, 111, 1);
inline constexpr int32_t kTemplateUnitsNonStandard = make_code(4, 112, 1);
inline constexpr int32_t kUnitsNonStandard = make_code(4, 113, 1);
inline constexpr int32_t kOriginRenumbered = make_code(4, 117, 1);
inline constexpr int32_t kDefiningOriginRenumbered = make_code(4, 118, 1);
inline constexpr int32_t kSetDisabled = make_code(4, 114, 1);  // "SET %C1 OF TYPE %C2 IS DISABLED"
inline constexpr int32_t kObjectDisabled = make_code(4, 116, 1);  // "OBJECT %C1, ORIGIN %I2, ..."
inline constexpr int32_t kDummyFileMade = make_code(4, 130, 2);
inline constexpr int32_t kObjectSkipped = make_code(4, 133, 2);  // "OBJ. CREATE FAILED; ..."
inline constexpr int32_t kDummyOriginMade = make_code(4, 131, 2);
inline constexpr int32_t kSetNameExists = make_code(4, 134, 2);
inline constexpr int32_t kSetNameInvalid = make_code(4, 135, 2);
// A special float read in place of a value (template, then object).
inline constexpr int32_t kTemplateNotANumber = make_code(4, 119, 2);
inline constexpr int32_t kTemplatePlusInfinity = make_code(4, 120, 2);
inline constexpr int32_t kTemplateMinusInfinity = make_code(4, 121, 2);
inline constexpr int32_t kObjectNotANumber = make_code(4, 122, 2);
inline constexpr int32_t kObjectPlusInfinity = make_code(4, 123, 2);
inline constexpr int32_t kObjectMinusInfinity = make_code(4, 124, 2);
inline constexpr int32_t kLogicalUnits = make_code(4, 137, 2);  // "CANNOT CONVERT UNITS..."

// What the walks and searches return (set without a message).
inline constexpr int32_t kAbsentValue = make_code(4, 138, 3);
inline constexpr int32_t kNoNextLu = make_code(4, 139, 3);
inline constexpr int32_t kNoNextFile = make_code(4, 140, 3);
inline constexpr int32_t kNoNextSet = make_code(4, 141, 3);
inline constexpr int32_t kNoMoreObjects = make_code(4, 142, 3);
inline constexpr int32_t kNoMoreAttributes = make_code(4, 143, 3);
inline constexpr int32_t kLuNotFound = make_code(4, 144, 3);
inline constexpr int32_t kFileNotFound = make_code(4, 145, 3);
inline constexpr int32_t kSetNotFound = make_code(4, 146, 3);
inline constexpr int32_t kObjectNotFound = make_code(4, 147, 3);
inline constexpr int32_t kAttributeNotFound = make_code(4, 148, 3);
inline constexpr int32_t kEntityNotFound = make_code(4, 149, 3);
inline constexpr int32_t kNoFileForTape = make_code(4, 150, 3);
inline constexpr int32_t kNoSetsInFile = make_code(4, 151, 3);
inline constexpr int32_t kSetHasNoObjects = make_code(4, 163, 3);

// Refusals.
inline constexpr int32_t kOutsideFile = make_code(4, 153, 3);
inline constexpr int32_t kOutsideOrigin = make_code(4, 154, 3);
inline constexpr int32_t kInvariantAttribute = make_code(4, 155, 3);
inline constexpr int32_t kBadElement = make_code(4, 156, 3);  // "... 0 OR ... GREATER THAN THE COUNT"
inline constexpr int32_t kInvalidContext = make_code(4, 157, 3);
inline constexpr int32_t kLuUnpositioned = make_code(4, 158, 3);
inline constexpr int32_t kFileUnpositioned = make_code(4, 159, 3);
inline constexpr int32_t kSetUnpositioned = make_code(4, 160, 3);
inline constexpr int32_t kObjectUnpositioned = make_code(4, 161, 3);
inline constexpr int32_t kAttributeUnpositioned = make_code(4, 162, 3);
inline constexpr int32_t kSetHasNoAttributes = make_code(4, 164, 3);
inline constexpr int32_t kSetNotRemovable = make_code(4, 165, 3);  // "SET TYPE %C1 NOT REMOVABLE"
inline constexpr int32_t kNotAReference = make_code(4, 167, 3);    // "... MUST BE OBNAME OR OBJREF"
inline constexpr int32_t kCannotCopyFileHeader = make_code(4, 168, 3);
inline constexpr int32_t kUseFileHeaderRoutines = make_code(4, 169, 3);
inline constexpr int32_t kOriginNotValid = make_code(4, 170, 3);
inline constexpr int32_t kOriginTranslated = make_code(4, 171, 3);
inline constexpr int32_t kNoTranslation = make_code(4, 172, 3);
inline constexpr int32_t kNotValidIdent = make_code(4, 173, 3);
inline constexpr int32_t kValueAlreadySet = make_code(4, 175, 3);  // "CANNOT MODIFY REP CODE..."
inline constexpr int32_t kElementNotPositive = make_code(4, 176, 3);
inline constexpr int32_t kNoLongStringCode = make_code(4, 177, 3);
inline constexpr int32_t kNoSpecialFloatCode = make_code(4, 178, 3);
inline constexpr int32_t kBadSetIndex = make_code(4, 179, 4);  // "INVALID SET INDEX INTO SDT: %I1"

// Of other facilities.
inline constexpr int32_t kValueTruncated =
    make_code(5, 198, 2);  // HIO, "CHARACTER VALUE TRUNCATED..."
inline constexpr int32_t kUnknownUnits =
    make_code(7, 331, 3);  // UN, "UNIT EXPRESSION %C1 IS UNKNOWN..."
inline constexpr int32_t kCannotExtendFidTable = make_code(3, 98, 3);  // MM, with a text of its own
inline constexpr int32_t kCodeNotValidHere =
    make_code(5, 229, 3);  // HIO, "REPRESENTATION CODE %C1 IS NOT VALID IN THIS CONTEXT"
inline constexpr int32_t kInvalidArgument = make_code(13, 423, 3);  // MS, "INVALID %C1 ARGUMENT"
inline constexpr int32_t kSetNotMade = make_code(13, 419, 3);  // MS, "ERROR PROCESSING SET %C1"

// The codes of the store's direct reports (facility 0, message 0): an error,
// and a fault of the store's own records. The store never ends the process:
// a corrupted chain or a table the pool cannot grow can follow from a
// context held past a clearing or from a large input.
inline constexpr int32_t kReportError = 3;
inline constexpr int32_t kReportFault = 4;

// The plain failure some routines leave after a signal of their own.
inline constexpr int32_t kPlainFailure = 3;

}  // namespace wellio::store_codes
