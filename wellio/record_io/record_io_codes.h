#pragma once
// Condition codes of the record input and output: the device layer, the disk
// formats, read-while-write reading and the logical-unit table. Their texts
// are the catalogue's.

#include <cstdint>

namespace wellio::record_io_codes {

// Named conditions of the device layer.
inline constexpr int32_t kEndOfFile = 65955;        // a tape mark (or TIF mark) was read
inline constexpr int32_t kBeginningOfTape = 65971;  // spacing back reached the beginning
inline constexpr int32_t kEndOfTape = 65987;        // the end of the unit
inline constexpr int32_t kEndOfMedium = 66612;      // no room left to write
inline constexpr int32_t kEndOfStorageSet = 66035;

// The device layer's system messages, one per severity.
inline constexpr int32_t kSystemSuccess = 65552;
inline constexpr int32_t kSystemInformation = 65569;
inline constexpr int32_t kSystemWarning = 65842;
inline constexpr int32_t kSystemError = 66275;
inline constexpr int32_t kSystemBadError = 66596;

inline constexpr int32_t kNameTooLong = 924372;  // the bare-text message, severity 4
inline constexpr int32_t kUnitNotOpen = 331443;
inline constexpr int32_t kZeroLengthWrite = 66547;

// The logical-unit table.
inline constexpr int32_t kLuAllocated = 65617;
inline constexpr int32_t kAllLusInUse = 331043;
inline constexpr int32_t kBadLuNumber = 331476;
inline constexpr int32_t kLuNotOpen = 331492;
inline constexpr int32_t kNotOnInput = 331107;
inline constexpr int32_t kNotOnOutput = 331123;
inline constexpr int32_t kInvalidDeviceEvent = 331427;
inline constexpr int32_t kNotAtEndOfMedium = 66067;

// Messages that read-while-write reading silences while the writer is busy.
inline constexpr int32_t kErrorReadingRecord = 331187;
inline constexpr int32_t kSuccessorError = 66403;

// Plain statuses (and message severities) of the device routines.
inline constexpr int32_t kWarning = 2;
inline constexpr int32_t kFailure = 3;
inline constexpr int32_t kSevereFailure = 4;

}  // namespace wellio::record_io_codes
