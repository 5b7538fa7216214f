#pragma once
// The frame type of a DLIS frame record found by its encoded name without
// the call, when it is the type found last.
//
// FDPDDP moves the descriptor it finds to the head of the LU's list, so a
// run of records of one frame type finds it at the head, in its first step.
// `head_frame_type_named` takes that step where it is asked: the head's
// descriptor when it holds an encoded name of the record's bytes (FDPDDP's
// answer then, with status 0 and the list as it was); 0 otherwise, nothing
// read but the words compared, and the caller asks FDPDDP.

#include <bit>
#include <cstdint>
#include <cstring>

#include "wellio/frames/frame_layout.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

inline int32_t head_frame_type_named(int32_t lu_descriptor, const uint8_t* name, int32_t length) {
  // The name is packed from the low byte of its block's first word: on a
  // big-endian processor FDPDDP unpacks it.
  if constexpr (std::endian::native != std::endian::little) return 0;
  const int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors);
  if (d == 0 || length <= 0) return 0;
  const int32_t* const fd = &frame_word(d, 0);
  if (fd[fd_words::kEncodedNameHandle] <= 0 || fd[fd_words::kEncodedNameLength] != length) {
    return 0;
  }
  const int32_t* const held = &frame_word(fd[fd_words::kEncodedName], 0);
  return std::memcmp(held, name, static_cast<std::size_t>(length)) == 0 ? d : 0;
}

}  // namespace wellio
