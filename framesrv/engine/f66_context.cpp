/*
 * Decides whether two saved read positions match by comparing selected fields one by one, stopping
 * at the first mismatch.
 */
#include "framesrv/engine/f66_context.h"

namespace framesrv {

int32_t f66_Context::IsSame(const f66_Context* other) const {
  // Differs inverts this result, so a null context counts as different there.
  if (other == nullptr) return 0;
  const b66_VirtualAddress& a = address;
  const b66_VirtualAddress& b = other->address;
  // A field added to either struct is ignored until it is listed here. Contexts differing only in
  // template_read, say 0 and 1, still give 1.
  return reserved == other->reserved && file_sequence_number == other->file_sequence_number &&
                 section_number == other->section_number && enabled == other->enabled &&
                 first_object_offset == other->first_object_offset &&
                 a.unit_number == b.unit_number &&
                 a.first_segment_offset == b.first_segment_offset &&
                 a.device_position[0] == b.device_position[0] &&
                 a.device_position[1] == b.device_position[1] &&
                 a.device_position[2] == b.device_position[2]
             ? 1
             : 0;
}

}  // namespace framesrv
