#pragma once
// Condition codes of the memory routines: the pool, object handles, string
// items and pointer values. Their direct-report texts are in report_texts.h.

#include <cstdint>

namespace wellio::memory_codes {

// Condition codes (facility MM unless said otherwise).
inline constexpr int32_t kOhAllocationExtended = 197984;  // severity 0
inline constexpr int32_t kSiAllocationExtended = 198000;  // severity 0
inline constexpr int32_t kPurgedForRoom = 198033;         // severity 1
inline constexpr int32_t kDuplicateString = 198049;       // severity 1
inline constexpr int32_t kBlankString = 198065;           // severity 1
inline constexpr int32_t kFewerCharacters = 198082;       // severity 2
inline constexpr int32_t kStringTruncated = 198098;       // severity 2
inline constexpr int32_t kWriteToLockedOh = 198114;       // severity 2
inline constexpr int32_t kInsufficientMemory = 198147;    // severity 3
inline constexpr int32_t kCannotExtendOhTable = 198163;   // severity 3
inline constexpr int32_t kCannotExtendSiTable = 198179;   // severity 3
inline constexpr int32_t kBadOhReference = 198228;        // severity 4
inline constexpr int32_t kBadOffset = 198244;             // severity 4
inline constexpr int32_t kOhIsFree = 198260;              // severity 4
inline constexpr int32_t kBadSiReference = 198276;        // severity 4
inline constexpr int32_t kSiIsFree = 198292;              // severity 4
inline constexpr int32_t kBadSize = 198308;               // severity 4
inline constexpr int32_t kPoolTooSmall = 198325;          // severity 5
// Direct-report codes of their own (facility 0, message 0).
inline constexpr int32_t kReportError = 3;
inline constexpr int32_t kReportSevere = 4;
inline constexpr int32_t kReportFatal = 5;

}  // namespace wellio::memory_codes
