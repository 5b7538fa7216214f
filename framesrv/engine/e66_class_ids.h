#pragma once
// What e66_Root::ClassId answers for each kind of engine object. Ids 4, 5, 8,
// 9 and 18 are not used; abstract intermediate classes answer 0 as the root
// does.

#include <cstdint>

namespace framesrv {

inline constexpr int32_t kClassRoot = 0;
inline constexpr int32_t kClassExecutive = 1;
inline constexpr int32_t kClassDevice = 2;  // the device base and the CONNECT device
inline constexpr int32_t kClassFileDevice = 3;
inline constexpr int32_t kClassRwwFileDevice = 6;
inline constexpr int32_t kClassTapeDevice = 7;
inline constexpr int32_t kClassBinding = 10;
inline constexpr int32_t kClassEngineStorageSet = 11;
inline constexpr int32_t kClassEngineStorageSetEntry = 12;
inline constexpr int32_t kClassSession = 13;
inline constexpr int32_t kClassStorageSet = 14;
inline constexpr int32_t kClassStorageUnit = 15;
inline constexpr int32_t kClassLogicalFile = 16;
inline constexpr int32_t kClassSet = 17;
inline constexpr int32_t kClassTemplate = 19;
inline constexpr int32_t kClassObject = 20;
inline constexpr int32_t kClassAttribute = 21;
inline constexpr int32_t kClassCatchAllRecord = 22;
inline constexpr int32_t kClassEncryptedRecord = 23;
inline constexpr int32_t kClassIflr = 24;
inline constexpr int32_t kClassFrameType = 25;
inline constexpr int32_t kClassChannelDescriptor = 26;
inline constexpr int32_t kClassFrameCoordinate = 27;

}  // namespace framesrv
