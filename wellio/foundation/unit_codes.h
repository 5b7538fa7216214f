#pragma once
// Condition codes of the unit routines (facility UN unless said otherwise).

#include <cstdint>

namespace wellio::unit_codes {

inline constexpr int32_t kUnitReplaced = 463889;       // severity 1
inline constexpr int32_t kNonStandard = 463905;        // severity 1
inline constexpr int32_t kSpecialCase = 463921;        // severity 1
inline constexpr int32_t kUnitAdded = 463937;          // severity 1
inline constexpr int32_t kAlreadyExists = 463954;      // severity 2
inline constexpr int32_t kNoEquivalent = 463970;       // severity 2
inline constexpr int32_t kReciprocal = 463986;         // severity 2
inline constexpr int32_t kNotFound = 464003;           // severity 3
inline constexpr int32_t kDifferentGroups = 464019;    // severity 3
inline constexpr int32_t kInvalidIndex = 464035;       // severity 3
inline constexpr int32_t kUnknownExpression = 464051;  // severity 3
inline constexpr int32_t kUnknownLisUnit = 464071;     // severity 7: a query
inline constexpr int32_t kInvalidArgument = 858739;    // facility MS, severity 3

}  // namespace wellio::unit_codes
