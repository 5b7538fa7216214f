#pragma once
// The library's status word, the exception code. Its 32 bits are
//
//   bits  0-2   severity (0 success ... 7 notification or "pass on")
//   bit   3     always 0
//   bits  4-15  message number in the catalogue (0 to 431)
//   bits 16-26  facility (0 to 15)
//   bits 27-31  always 0
//
// so a code is 65536 * facility + 16 * message + severity. A severity above
// 2 is a failure; callers test that and compare whole codes only for the few
// named conditions.

#include <cstdint>
#include <string_view>

namespace wellio {

constexpr int32_t message_number(int32_t code) { return (code & 0xFFF0) / 16; }
constexpr int32_t facility_of(int32_t code) { return (code & 0x7FF0000) / 65536; }
constexpr int32_t severity_of(int32_t code) { return code & 7; }
constexpr bool is_failure(int32_t code) { return severity_of(code) > 2; }
constexpr int32_t make_code(int32_t facility, int32_t message, int32_t severity) {
  return 65536 * facility + 16 * message + severity;
}

// One letter per severity 0 to 7.
inline constexpr std::string_view kSeverityLetters = "SIWEBFDC";

// Message and destination levels run from -2 to 6; a level's four-character
// name sits at offset 4 * (level + 2).
inline constexpr int32_t kLowestLevel = -2;
inline constexpr int32_t kHighestLevel = 6;
inline constexpr std::string_view kLevelNames = "DBUGHIDESUCCINFOWARNERR BERRFERRNONE";

constexpr bool is_valid_level(int32_t level) {
  return level >= kLowestLevel && level <= kHighestLevel;
}
constexpr std::string_view level_name(int32_t level) {
  return kLevelNames.substr(static_cast<std::size_t>(4 * (level + 2)), 4);
}

}  // namespace wellio
