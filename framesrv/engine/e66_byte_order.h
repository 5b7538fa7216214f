#pragma once
// Unsigned integers of 1 to 4 bytes in a byte block, high byte first (the
// RP66 forms UNORM and ULONG) or low byte first (the framings of older disk
// units). The caller makes sure the bytes are there.

#include <cstdint>

namespace framesrv {

inline uint32_t load_be(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
  return value;
}

inline void store_be(uint8_t* p, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i, value >>= 8) p[i] = static_cast<uint8_t>(value);
}

inline uint32_t load_le(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

inline void store_le(uint8_t* p, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i, value >>= 8) p[i] = static_cast<uint8_t>(value);
}

}  // namespace framesrv
