#pragma once
// The frame-copy records that read from a copy source: they hang on the copy
// destinations of the output LUs of the source's format, so that every
// change to the source (its positions shifted, a channel's size changed, the
// descriptor freed) walks those units to reach them.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/signal.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {

// Calls visit(copy record) for every copy record of a copy destination, in
// list order. A walk past the frame layer's bound reports `loop` under
// `routine` and answers false.
template <class Visit>
bool visit_own_copies(int32_t destination, std::string_view routine, std::string_view loop,
                      Visit visit, int32_t& status) {
  int32_t steps = 0;
  for (int32_t copy = frame_word(destination, fd_words::kCopyRecords); copy != 0;
       copy = frame_word(copy, fc_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, frame_codes::kReportFault, routine, loop);
      return false;
    }
    visit(copy);
  }
  return true;
}

// Calls visit(copy record) for every copy record reading from `source`. A
// walk past the frame layer's bound reports `descriptors_loop` or
// `copies_loop` under `routine` and answers false. The destinations are on
// the output LUs of the source's format; `every_format` walks every output
// LU instead, for a source that is being freed while its LU changes format
// (a unit reopened).
template <class Visit>
bool visit_copies_reading_from(int32_t source, std::string_view routine,
                               std::string_view descriptors_loop, std::string_view copies_loop,
                               Visit visit, int32_t& status, bool every_format = false) {
  const LuRow* own = lu_row(frame_lu_number(frame_word(source, fd_words::kOwner)));
  if (own == nullptr && !every_format) return true;
  for (int32_t lu = 1; lu <= kLuCount; ++lu) {
    const LuRow* row = lu_row(lu);
    if (row->descriptor == 0 || (!every_format && row->format != own->format) ||
        !has(row->descriptor, lu_words::kFlags, lu_flags::kOutput)) {
      continue;
    }
    int32_t descriptors = 0;
    for (int32_t other = at(row->descriptor, lu_words::kFrameDescriptors); other != 0;
         other = frame_word(other, fd_words::kNext)) {
      if (++descriptors > kFrameWalkLimit) {
        SIGTXT0(status, frame_codes::kReportFault, routine, descriptors_loop);
        return false;
      }
      if (!descriptor_flagged(other, fd_flags::kCopyDestination)) continue;
      int32_t copies = 0;
      for (int32_t copy = frame_word(other, fd_words::kCopyRecords); copy != 0;
           copy = frame_word(copy, fc_words::kNext)) {
        if (++copies > kFrameWalkLimit) {
          SIGTXT0(status, frame_codes::kReportFault, routine, copies_loop);
          return false;
        }
        if (frame_word(copy, fc_words::kSource) == source) visit(copy);
      }
    }
  }
  return true;
}

}  // namespace wellio
