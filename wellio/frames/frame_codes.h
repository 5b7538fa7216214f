#pragma once
// Condition codes of the frame layer. Their texts are the catalogue's
// (facility FIO unless said otherwise); the frame layer's own texts are in
// frame_texts.h. Codes the layers below already name are taken from their
// tables.

#include <cstdint>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/readwrite/readwrite_codes.h"

namespace wellio::frame_codes {

// Notices and warnings: the work is done.
inline constexpr int32_t kNoUnits = make_code(6, 240, 0);  // "NO UNITS ASSOCIATED WITH CHANNEL ..."
inline constexpr int32_t kDescriptorExists = make_code(6, 249, 2);
inline constexpr int32_t kBadElementLimit = make_code(6, 250, 2);
inline constexpr int32_t kChannelsMissing = make_code(6, 251, 2);  // "CHANNELS ATTRIBUTE COUNT ..."
inline constexpr int32_t kInputZeroElements = make_code(6, 259, 2);
inline constexpr int32_t kUpdatesApplied = make_code(6, 241, 2);      // "CHANNEL UPDATE(S) APPLIED ..."
inline constexpr int32_t kIrregularInteger = make_code(6, 242, 2);    // "IRREGULAR PRIMARY INDEX %I3 ..."
inline constexpr int32_t kIrregularReal = make_code(6, 243, 2);       // "... %R3 EXPECTED %R4 ..."
inline constexpr int32_t kIrregularDouble = make_code(6, 244, 2);     // "... %D3 EXPECTED %D4 ..."
inline constexpr int32_t kBadFrameNumber = make_code(6, 254, 2);      // "BAD FRAME NUMBER %I3, ..."
inline constexpr int32_t kNotMonotonic = make_code(6, 257, 2);        // "INDEX VALUES NOT PROGRESSING ..."
inline constexpr int32_t kMaxElementsTooLarge = make_code(6, 252, 2);  // "MAX ELEMENTS %I3 TOO LARGE ..."
inline constexpr int32_t kVariableOverlap = make_code(6, 253, 2);  // "CHANNEL VARIABLE OVERLAP ..."
inline constexpr int32_t kLogicalUnits = make_code(6, 255, 2);     // "CANNOT CONVERT UNITS ON LOGICAL ..."
inline constexpr int32_t kWarningInValue = make_code(6, 248, 2);  // "WARNING RECEIVED ..."
// Frame creation and flushing on output.
inline constexpr int32_t kFrameAlreadyOpen = make_code(6, 247, 2);      // "FRAME IS ALREADY OPEN ..."
inline constexpr int32_t kDiscardingOpenFrame = make_code(6, 256, 2);   // "DISCARDING OPEN OUTPUT ..."

// Failures.
inline constexpr int32_t kChannelNotFound = make_code(6, 267, 3);  // "CHANNEL %C3 COPY NUMBER ..."
inline constexpr int32_t kFrameTypeNotFound = make_code(6, 270, 3);  // "FRAME DEFINITION NOT FOUND ..."
inline constexpr int32_t kIllegalSlot = make_code(6, 271, 3);        // "ILLEGAL CHANNEL NUMBER ..."
inline constexpr int32_t kErrorInSet = make_code(6, 272, 3);         // "ERROR PROCESSING SET ..."
inline constexpr int32_t kIllegalChannelCode = make_code(6, 275, 3);
inline constexpr int32_t kMissingFrameMap = make_code(6, 276, 3);
inline constexpr int32_t kDescriptorNotMade = make_code(6, 277, 3);  // "ERROR CREATING FRAME ..."
inline constexpr int32_t kChannelObjectMissing = make_code(6, 278, 3);  // "UNABLE TO FIND ..."
inline constexpr int32_t kBadIndexType = make_code(6, 279, 3);
inline constexpr int32_t kBadIndexStyle = make_code(6, 280, 3);
inline constexpr int32_t kBadIndexDirection = make_code(6, 281, 3);
// "SET CURSOR NOT POSITIONED ..."
inline constexpr int32_t kNotOnSetType = readwrite_codes::kNotAtSetType;
// "ERROR PROCESSING CHANNEL ..."
inline constexpr int32_t kErrorInChannel = readwrite_codes::kChannelSubfieldError;
inline constexpr int32_t kDirectionAgainstSpacing = make_code(6, 289, 3);
inline constexpr int32_t kSpacingNotSpecified = make_code(6, 292, 3);
inline constexpr int32_t kNoChannelReferenced = make_code(6, 317, 3);
inline constexpr int32_t kOutputZeroElements = make_code(6, 318, 3);
inline constexpr int32_t kFrameSizeZero = make_code(6, 319, 3);
inline constexpr int32_t kFrameNotOpen = make_code(6, 269, 3);  // "FRAME NOT OPEN LU %I1 FT %I2"
inline constexpr int32_t kOpenFrameIndex = make_code(6, 290, 3);  // "CANNOT MODIFY INDEX ..."
inline constexpr int32_t kInvalidLoadingSequence = make_code(6, 312, 3);
inline constexpr int32_t kInvalidFrameSize = make_code(6, 316, 3);  // "INVALID FRAME SIZE ..."
inline constexpr int32_t kFrameNotCreated = make_code(6, 273, 3);     // "FRAME NOT CREATED ..."
inline constexpr int32_t kNotCurrentOutputFile = make_code(6, 303, 3);  // "... DOES NOT BELONG ..."
inline constexpr int32_t kVaryingNotLoaded = make_code(6, 315, 3);    // "VARYING ELEMENT %I5 ..."
// Channel updates.
inline constexpr int32_t kUpdateOldInvalid = make_code(6, 301, 3);  // "UPDATE OLD DIMENSION ..."
inline constexpr int32_t kUpdateNewInvalid = make_code(6, 302, 3);  // "UPDATE NEW DIMENSION ..."
inline constexpr int32_t kUpdateNotInMap = make_code(6, 310, 3);    // "CHANNEL %C3 NOT IN FRAME MAP ..."
inline constexpr int32_t kUpdateApplied = make_code(6, 320, 7);     // "UPDATE APPLIED ..." (hidden)
// Channel-update records made from UPDATE objects.
inline constexpr int32_t kUpdateFrameNumberCount = make_code(6, 258, 2);  // "... ONE FRAME NUMBER ..."
inline constexpr int32_t kUpdateNoFrameNumber = make_code(6, 300, 3);  // "NO FRAME NUMBER SPECIFIED ..."
inline constexpr int32_t kUpdateFrameTypeCount = make_code(6, 307, 3);  // "... ONE FRAME TYPE ..."
inline constexpr int32_t kUpdateBadReference = make_code(6, 308, 3);  // "BAD %C1 OBJECT REFERENCE ..."
inline constexpr int32_t kUpdateFrameNumberInvalid = make_code(6, 309, 3);  // "... FRAME NUM. %I3 ..."
// Channel variables.
inline constexpr int32_t kSubfieldMissing = make_code(6, 283, 3);   // "SUBFIELD %I3 MISSING ..."
inline constexpr int32_t kInvalidFirstElement = make_code(6, 284, 3);
inline constexpr int32_t kInvalidElementCount = make_code(6, 285, 3);
inline constexpr int32_t kInvalidSkip = make_code(6, 286, 3);
inline constexpr int32_t kInvalidDatatype = kStatusInvalidDatatype;  // "INVALID DATATYPE CODE %I1"
inline constexpr int32_t kDefineVariableFailed = make_code(6, 295, 3);
inline constexpr int32_t kVariableNotFound = make_code(6, 304, 3);  // "SPECIFIED CHANNEL VARIABLE ..."
inline constexpr int32_t kCannotBlock = make_code(6, 305, 3);       // "CANNOT BLOCK %I4 CHANNELS ..."
inline constexpr int32_t kIncompatible = make_code(6, 306, 3);      // "INCOMPATIBLE %C3 ..."
inline constexpr int32_t kNotLisFrameMode = make_code(6, 311, 3);
inline constexpr int32_t kCannotBlockVarying = make_code(6, 313, 3);
inline constexpr int32_t kSeveralVaryingSubfields = make_code(6, 314, 3);  // "NE MUST BE 1. ..."

// The end statuses of frame reading, which callers test (all failures).
inline constexpr int32_t kFrameNotFound = make_code(6, 260, 3);      // "FRAME NOT FOUND LU ..."
inline constexpr int32_t kNonFrameIflr = make_code(6, 261, 3);       // "NON-FRAME IFLR TYPE %C2 ..."
inline constexpr int32_t kEndOfFile = make_code(6, 262, 3);          // "END OF FILE LU %I1"
inline constexpr int32_t kEflrMet = make_code(6, 263, 3);            // "EFLR ENCOUNTERED LU ..."
inline constexpr int32_t kEndOfData = make_code(6, 264, 3);          // "EOD LOGICAL RECORD ..."
inline constexpr int32_t kUpdateMet = make_code(6, 265, 3);          // "UPDATE RECORD ENCOUNTERED ..."
inline constexpr int32_t kUnexpectedFrameError = make_code(6, 268, 3);
inline constexpr int32_t kUnidentifiedFrameRecord = make_code(6, 288, 3);  // "UNIDENTIFIED FDATA ..."
// LIS frame reading and the typed getters.
inline constexpr int32_t kFrameSizeError = make_code(6, 266, 3);   // "FRAME SIZE ERROR OR ..."
inline constexpr int32_t kMustBeBuffered = make_code(6, 274, 3);   // "INPUT FRAME MUST BE BUFFERED ..."
inline constexpr int32_t kErrorGettingValues = make_code(6, 293, 3);  // "ERROR GETTING CHANNEL ..."

// Frame copying.
inline constexpr int32_t kNoChannelsEnabled = make_code(6, 296, 3);  // "NO CHANNEL OBJECTS ENABLED ..."
inline constexpr int32_t kInvalidCopyRange = make_code(6, 297, 3);   // "INVALID COPY FRAME RANGE ..."
inline constexpr int32_t kDestinationDiffers = make_code(6, 298, 3);  // "DESTINATION CHANNEL %I3 ..."
inline constexpr int32_t kDescriptorBuilt = make_code(6, 299, 3);  // "FRAME DESCRIPTOR ALREADY BUILT ..."

// Of other facilities.
inline constexpr int32_t kUnsignedTooLarge = make_code(5, 230, 3);  // HIO, "UNSIGNED INTEGER ..."
// "UNABLE TO PROCESS RECORD ..."
inline constexpr int32_t kUnableToProcessRecord = readwrite_codes::kUnableToProcessRecord;

// The codes of the frame layer's direct reports (facility 0, message 0):
// a bad argument of the calling code ("BAD ELEMENT SIZE %I1", "ILLEGAL
// INTERNAL REP CODE", "CANNOT CHECK INDEX PROGRESSION; UNITS MISMATCH"),
// and a fault of the layer's own chains (a walk past its step limit). Never
// fatal: file contents can lead to neither stopping the process.
inline constexpr int32_t kReportError = 3;
inline constexpr int32_t kReportFault = 4;

}  // namespace wellio::frame_codes
