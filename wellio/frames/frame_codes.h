#pragma once
// Condition codes of the frame layer. Their texts are the catalogue's
// (facility FIO unless said otherwise); the frame layer's own texts are in
// frame_texts.h. Codes the layers below already name are taken from their
// tables.

#include <cstdint>

#include "wellio/foundation/exception_code.h"

namespace wellio::frame_codes {

// Notices and warnings: the work is done.
inline constexpr int32_t kNoUnits = make_code(6, 240, 0);  // "NO UNITS ASSOCIATED WITH CHANNEL ..."
inline constexpr int32_t kDescriptorExists = make_code(6, 249, 2);
inline constexpr int32_t kBadElementLimit = make_code(6, 250, 2);
inline constexpr int32_t kChannelsMissing = make_code(6, 251, 2);  // "CHANNELS ATTRIBUTE COUNT ..."
inline constexpr int32_t kInputZeroElements = make_code(6, 259, 2);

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
inline constexpr int32_t kNotOnSetType = make_code(6, 282, 3);  // "SET CURSOR NOT POSITIONED ..."
inline constexpr int32_t kErrorInChannel = make_code(6, 287, 3);  // "ERROR PROCESSING CHANNEL ..."
inline constexpr int32_t kDirectionAgainstSpacing = make_code(6, 289, 3);
inline constexpr int32_t kSpacingNotSpecified = make_code(6, 292, 3);
inline constexpr int32_t kNoChannelReferenced = make_code(6, 317, 3);
inline constexpr int32_t kOutputZeroElements = make_code(6, 318, 3);
inline constexpr int32_t kFrameSizeZero = make_code(6, 319, 3);

// Of other facilities.
inline constexpr int32_t kUnsignedTooLarge = make_code(5, 230, 3);  // HIO, "UNSIGNED INTEGER ..."

// The codes of the frame layer's direct reports (facility 0, message 0):
// a bad argument of the calling code ("BAD ELEMENT SIZE %I1", "ILLEGAL
// INTERNAL REP CODE", "CANNOT CHECK INDEX PROGRESSION; UNITS MISMATCH"),
// and a fault of the layer's own chains (a walk past its step limit). Never
// fatal: file contents can lead to neither stopping the process.
inline constexpr int32_t kReportError = 3;
inline constexpr int32_t kReportFault = 4;

}  // namespace wellio::frame_codes
