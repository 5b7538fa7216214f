#pragma once
// The frame type of a DLIS frame record found by its encoded name without
// the call, when it is the type found last.
//
// FDPDDP moves the descriptor it finds to the head of the LU's list, so a
// run of records of one frame type finds it at the head, in its first step.
// `head_frame_type_named` takes that step where it is asked: the head's
// descriptor when it holds an encoded name of the record's bytes (FDPDDP's
// answer then, with status 0 and the list as it was); 0 otherwise, nothing
// read but the words compared, and the caller asks FDPDDP. FDPDDP's own
// first test of each descriptor is the same `encoded_name_is`.

#include <bit>
#include <cstdint>
#include <cstring>

#include "wellio/frames/frame_layout.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

// Byte k of a descriptor's encoded name (packed from the low byte of the
// block's first word).
inline uint8_t encoded_name_byte(int32_t block, int32_t k) {
  return static_cast<uint8_t>(frame_word(block, k / 4) >> (8 * (k % 4)));
}

// Whether descriptor `d` holds an encoded name of these `count` bytes.
inline bool encoded_name_is(int32_t d, const uint8_t* bytes, int32_t count) {
  const int32_t* const fd = library_pool() + d;
  if (fd[fd_words::kEncodedNameHandle] <= 0 || fd[fd_words::kEncodedNameLength] != count) {
    return false;
  }
  const int32_t block = fd[fd_words::kEncodedName];
  // On a little-endian processor the name's bytes lie in order, so one
  // comparison does.
  if constexpr (std::endian::native == std::endian::little) {
    return count <= 0 ||
           std::memcmp(library_pool() + block, bytes, static_cast<std::size_t>(count)) == 0;
  }
  for (int32_t k = 0; k < count; ++k) {
    if (encoded_name_byte(block, k) != bytes[k]) return false;
  }
  return true;
}

inline int32_t head_frame_type_named(int32_t lu_descriptor, const uint8_t* name, int32_t length) {
  const int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors);
  return d != 0 && length > 0 && encoded_name_is(d, name, length) ? d : 0;
}

}  // namespace wellio
