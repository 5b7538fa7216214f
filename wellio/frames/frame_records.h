#pragma once
// Frame-layer records made and freed. The pool writes a record's words as
// it makes or frees it (its header, zeros, free-list links), behind
// frame_word's back, and a record freed may be made again at the same pool
// index: each counts as a change of frame words, so no plan made before
// holds after it.

#include <cstdint>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/store/store_access.h"

namespace wellio {

inline int32_t make_frame_record(int32_t words, int32_t flags, int32_t& handle, int32_t& status) {
  ++frame_word_change_count;
  return make_record(words, flags, handle, status);
}

// Takes the handle by value: the pool's release writes its free-list words
// over the record, so a handle passed as a word of the record itself would
// be read again after it was overwritten.
inline void free_frame_record(int32_t handle, int32_t& status) {
  ++frame_word_change_count;
  MMDEOH(library_pool(), handle, status);
}

}  // namespace wellio
