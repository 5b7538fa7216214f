/*
 * Sums pairs of bytes into a 16-bit check value; PRCHK reaches a buffer by its pointer value and
 * hands the bytes to checksum_of.
 */
#include "wellio/record_io/record_checksum.h"

#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {

int32_t checksum_of(std::span<const uint8_t> bytes) {
  uint32_t sum = 0;
  for (std::size_t k = 0; k + 1 < bytes.size(); k += 2) {
    sum += static_cast<uint32_t>(bytes[k]) * 256 + bytes[k + 1];
    // 0xFFFF + 2 gives 0x10001; the carry added back makes it 2.
    if (sum > 0xFFFF) sum = (sum & 0xFFFF) + 1;
    sum = ((sum << 1) | (sum >> 15)) & 0xFFFF;
  }
  // Bytes 01 02 sum to 0x0102, rotate to 0x0204 and come out as 0x0402.
  return static_cast<int32_t>(((sum & 0xFF) << 8) | (sum >> 8));
}

void PRCHK(const int32_t& length, const int32_t& address, const int32_t& offset,
           int32_t& checksum) {
  checksum = 0;
  if (length % 2 != 0) {
    SIGNL0(GETEDT(), record_layer_codes::kOddSizedBlock, "PRCHK", " ");
  }
  if (length <= 1) return;
  const std::byte* bytes = reach_pointer_value("PRCHK", address, offset, length);
  if (bytes == nullptr) return;
  checksum =
      checksum_of({reinterpret_cast<const uint8_t*>(bytes), static_cast<std::size_t>(length)});
}

}  // namespace wellio
