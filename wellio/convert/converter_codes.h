#pragma once
// The converters' status codes: what the conversion routines return in
// their status argument (not condition codes). The converter programs show
// the text at position code + 22 of their table.

#include <cstdint>

namespace wellio::converter_codes {

inline constexpr int32_t kErrorOpeningAliasFile = -22;
inline constexpr int32_t kErrorProcessingAliasFile = -21;
inline constexpr int32_t kErrorWritingStaticData = -20;
inline constexpr int32_t kEndOfStorageSet = -19;
inline constexpr int32_t kErrorWritingLisFrame = -18;
inline constexpr int32_t kUnknownError = -17;
inline constexpr int32_t kErrorReturningToRecord = -16;
inline constexpr int32_t kProblemOpeningOutput = -15;
inline constexpr int32_t kObjectNotFound = -14;
inline constexpr int32_t kNoFirstLogicalFile = -13;
inline constexpr int32_t kProblemOpeningInput = -12;
inline constexpr int32_t kIncompatibleRepCode = -11;
inline constexpr int32_t kErrorOnInput = -10;
inline constexpr int32_t kErrorOpeningLogicalFile = -9;
inline constexpr int32_t kFrameWritingError = -8;
inline constexpr int32_t kExcessFrameTypes = -7;
inline constexpr int32_t kExcessChannels = -6;
inline constexpr int32_t kCannotReadFrames = -5;
inline constexpr int32_t kErrorCreatingLisFrame = -4;
inline constexpr int32_t kBadSkipCount = -3;
inline constexpr int32_t kErrorReadingFrameQueue = -2;
inline constexpr int32_t kBufferAllocationFailed = -1;
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kAbsentValue = 1;
inline constexpr int32_t kBadFrameType = 2;
inline constexpr int32_t kCmeaOverflow = 3;
inline constexpr int32_t kElemOverflow = 4;
inline constexpr int32_t kFrameProcessingDone = 5;
inline constexpr int32_t kNoCandidateFrameTypes = 6;
inline constexpr int32_t kNoChannelSets = 7;
inline constexpr int32_t kNoCmeaSets = 8;
inline constexpr int32_t kNoConsSets = 9;
inline constexpr int32_t kNoFrameSets = 10;
inline constexpr int32_t kNoMoreLogicalFiles = 11;
inline constexpr int32_t kNoSetsOfType = 12;
inline constexpr int32_t kNoTransientRecords = 13;
inline constexpr int32_t kNoToolSets = 14;
inline constexpr int32_t kRepeatPassAborted = 15;
inline constexpr int32_t kXnamOverflow = 16;

// The condition (severity 3) that DLEND and LDEND give when the log file
// could not be closed.
inline constexpr int32_t kLogNotClosed = 3;

// Application flags the DLIS-to-LIS converter sets on input objects:
// converted in the current pass, left out of the frame conversion.
inline constexpr int32_t kConvertedInPass = 0x20000000;
inline constexpr int32_t kLeftOutOfFrames = 0x40000000;
inline constexpr int32_t kConversionMarks = kConvertedInPass | kLeftOutOfFrames;
// The object flag of a carried LIS reel or tape header already written.
inline constexpr int32_t kHeaderWritten = 0x08000000;
// The frame-type table's flag of a frame type whose frames are finished.
inline constexpr int32_t kFrameTypeFinished = 0x10;
inline constexpr int32_t kMostFrameTypes = 100;

// Representation codes the converters test: LIS text (65), DLIS ASCII,
// DTIME, OBNAME; the internal codes of the value classes.
inline constexpr int32_t kLisTextCode = 65;
inline constexpr int32_t kAsciiCode = 20;
inline constexpr int32_t kDateTimeCode = 21;
inline constexpr int32_t kObjectNameCode = 23;
inline constexpr int32_t kIntegerClass = 41;
inline constexpr int32_t kRealClass = 42;
inline constexpr int32_t kDoubleClass = 43;
inline constexpr int32_t kTextClass = 44;
inline constexpr int32_t kLogicalClass = 45;
// Subfields of an object name, an object reference and a date and time.
inline constexpr int32_t kObnameOrigin = 1;
inline constexpr int32_t kObnameCopy = 2;
inline constexpr int32_t kObnameIdentifier = 3;
inline constexpr int32_t kReferenceType = 1;
inline constexpr int32_t kReferenceIdentifier = 4;
inline constexpr int32_t kDateYear = 1;
inline constexpr int32_t kDateMonth = 3;
inline constexpr int32_t kDateDay = 4;
inline constexpr int32_t kDateHour = 5;
inline constexpr int32_t kDateMinute = 6;
inline constexpr int32_t kDateSecond = 7;
// LIS tables are records of type 34 (encrypted ones, of type 42, are never
// written).
inline constexpr int32_t kTableRecordType = 34;

// The absent real value of the converters' tables.
inline constexpr float kAbsentReal = -50000.0f;

}  // namespace wellio::converter_codes
