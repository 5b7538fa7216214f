#pragma once
// The DLIS representation codes the readers and writers name (the codes
// 1 to 27 of the representation-code table).

#include <cstdint>

namespace wellio::dlis_codes {

inline constexpr int32_t kFsingl = 2;
inline constexpr int32_t kVsingl = 6;
inline constexpr int32_t kFdoubl = 7;
inline constexpr int32_t kSlong = 14;
inline constexpr int32_t kUshort = 15;
inline constexpr int32_t kUlong = 17;
inline constexpr int32_t kUvari = 18;
inline constexpr int32_t kIdent = 19;
inline constexpr int32_t kAscii = 20;
inline constexpr int32_t kDtime = 21;
inline constexpr int32_t kOrigin = 22;
inline constexpr int32_t kObname = 23;
inline constexpr int32_t kObjref = 24;
inline constexpr int32_t kStatus = 26;
inline constexpr int32_t kUnits = 27;

}  // namespace wellio::dlis_codes
