#pragma once
// The 16-bit checksum of DLIS segments and LIS physical records.
//
// Pairs of bytes (first byte high) are added with an end-around carry, and the
// sum is rotated left by one bit after every pair; the result is the sum with
// its two bytes exchanged. Records store it high byte first. An odd final byte
// is left out of the sum, as the readers do.

#include <cstddef>
#include <cstdint>

#include "testsupport/bytes.h"

namespace testsupport {

uint16_t segment_checksum(const uint8_t* data, std::size_t length);
uint16_t segment_checksum(const Bytes& bytes);

}  // namespace testsupport
