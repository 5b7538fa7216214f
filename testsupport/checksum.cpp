/*
 * Sums a byte range into its checksum in one pass.
 */
#include "testsupport/checksum.h"

namespace testsupport {

uint16_t segment_checksum(const uint8_t* data, std::size_t length) {
  uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < length; i += 2) {
    sum += static_cast<uint32_t>(data[i]) * 256 + data[i + 1];
    // The sum is at most 0x1FFFE here, so one fold is enough: it gives 0xFFFF.
    if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;
    sum = ((sum << 1) | (sum >> 15)) & 0xFFFF;
  }
  return static_cast<uint16_t>(((sum & 0xFF) << 8) | (sum >> 8));
}

uint16_t segment_checksum(const Bytes& bytes) { return segment_checksum(bytes.data(), bytes.size()); }

}  // namespace testsupport
