#pragma once
// The 16-bit checksum of DLIS segments and LIS physical records: pairs of
// bytes (first byte high) are added with an end-around carry, and the sum is
// rotated left by one bit after each pair; the result is the sum with its
// two bytes exchanged. Records store it high byte first, so a reader compares
// first byte * 256 + second byte with the result.

#include <cstdint>
#include <span>

namespace wellio {

// The checksum of the bytes; an odd last byte is left out.
int32_t checksum_of(std::span<const uint8_t> bytes);

// The checksum of `length` bytes of the buffer whose pointer value is
// `address`, from `offset` on. An odd length signals 65858 ("ODD SIZED
// BLOCK") and leaves the last byte out; bytes the pointer value does not
// cover are reported by the pointer-value check and give 0.
void PRCHK(const int32_t& length, const int32_t& address, const int32_t& offset, int32_t& checksum);

}  // namespace wellio
