/*
 * Keeps the counts in a frame map's channel entries, the store's CHANNEL objects and the caller's
 * variables in step. DFCNT finds a channel's entry and leaves the addresses of two caller
 * variables in it; FMUPCD later walks the entries, and take_dimension writes through those
 * addresses when a count has changed. The map entry is the only link between the two calls, and
 * the layout is recomputed once, after the walk.
 */
#include "wellio/frames/frame_counts.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_updates.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The DIMENSION of the CHANNEL object at the block taken as the entry's
// when it differs: count, elements and size, the variables DFCNT bound,
// and the dimension-changed mark. A DIMENSION whose values cannot be read,
// or whose size would pass 32 bits, leaves the entry as it was.
void take_dimension(int32_t channel, int32_t entry) {
  const int32_t count = frame_attribute_value_count(channel, texts::kDimension);
  // Stays 0 when DIMENSION has no values, so such a channel ends with no elements and size 0.
  int64_t elements = 0;
  int32_t read = 0;
  if (count > 0 && !frame_attribute_product(channel, texts::kDimension, count, elements, read)) {
    return;
  }
  // Both must match: going from 12 to 3 by 4 keeps 12 elements but changes the count from 1 to 2,
  // while 2 by 6 to 3 by 4 counts as no change.
  if (count == frame_word(entry, fm_words::kDimensionCount) &&
      elements == frame_word(entry, fm_words::kElements)) {
    return;
  }
  // Worked out in 64 bits and checked before the first store, so the entry is never half updated:
  // 1073741824 elements of 4 bytes make 4294967296, which is refused.
  const int64_t size = elements * frame_word(entry, fm_words::kElementSize);
  if (!fits_frame_word(elements) || !fits_frame_word(size)) return;
  frame_word(entry, fm_words::kDimensionCount) = count;
  frame_word(entry, fm_words::kElements) = static_cast<int32_t>(elements);
  frame_word(entry, fm_words::kChannelSize) = static_cast<int32_t>(size);
  write_bound_count("FMUPCD", frame_word(entry, fm_count_words::kDimensionCountVariable), count);
  write_bound_count("FMUPCD", frame_word(entry, fm_count_words::kElementCountVariable),
                    static_cast<int32_t>(elements));
  frame_word(entry, fm_words::kFlags) |= fm_flags::kDimensionChanged;
}

}  // namespace

void DFCNT(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
           const int32_t& copy_number, std::string_view channel_name, int32_t& dimension_count,
           int32_t& element_count, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  int32_t slot = -1;
  if (frame_word(d, fd_words::kMapHandle) != 0) {
    slot = SFMGCN(d, origin, copy_number, channel_name, status);
  }
  // Also reached when a map exists but lacks the channel, since SFECRE may extend it; hence the
  // second search.
  if (slot == -1) {
    SFECRE(lu_descriptor, d, status);
    if (is_failure(status)) return;
    slot = SFMGCN(d, origin, copy_number, channel_name, status);
  }
  if (slot == -1) {
    status = SIGNLIICI(GETEDT(), codes::kChannelNotFound, "DFCNT", "IICI ", lu, ftid, channel_name,
                       copy_number);
    return;
  }
  status = 0;
  const int32_t entry = frame_map_entry(d, slot);
  dimension_count = frame_word(entry, fm_words::kDimensionCount);
  element_count = frame_word(entry, fm_words::kElements);
  // The addresses outlive this call, so both variables must live as long as the map entry. Binding
  // the same channel again replaces the earlier pair.
  frame_word(entry, fm_count_words::kDimensionCountVariable) = PVLOC(dimension_count);
  frame_word(entry, fm_count_words::kElementCountVariable) = PVLOC(element_count);
}

void FMUPCD(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_with_map(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  const ScratchBlock channels(frame_word(d, fd_words::kContext), status);
  if (!channels.made()) return;
  const int32_t block = channels.block();
  {
    // Scoped to this one search, so that a star in a channel name is taken literally in the loop
    // below.
    const StarWildcard star;
    SFNSET(block, store_texts::kAnyText, texts::kChannelType, 2, status);
  }
  if (is_failure(status)) {
    status =
        SIGNLIIC(GETEDT(), codes::kErrorInSet, "FMUPCD", "IIC ", lu, ftid, texts::kChannelType);
    return;
  }
  int32_t missing = 0;
  for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    const std::string name = frame_item_text(frame_word(entry, fm_words::kName));
    int32_t found = 0;
    if (!find_channel_object(block, name, frame_word(entry, fm_words::kCopyNumber),
                             frame_word(entry, fm_words::kOrigin), found)) {
      // Each missing channel is signalled, but only the last one's code is kept for the return.
      missing = SIGNLCIII(GETEDT(), codes::kChannelObjectMissing, "FMUPCD", "CIII ", name, slot, lu,
                          ftid);
      continue;
    }
    take_dimension(block, entry);
  }
  // Runs even when channels were missing, because other entries may have changed; its own failure
  // takes precedence over the missing code.
  FMURSZ(d, status);
  if (!is_failure(status)) status = missing;
}

}  // namespace wellio
