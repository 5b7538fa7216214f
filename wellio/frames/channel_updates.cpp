/*
 * Carries changes of channel dimensions from the LU's pending list into the layout of a frame
 * type. FMMOUP moves matching updates to the descriptor's own list, kept in order of frame number,
 * and FMUASN gives them the slot of their channel. FMAFUP applies the updates due at the last
 * frame number, frees them and calls FMURSZ, which recomputes positions, the frame size and the
 * transfer lists and marks copy runs for a rebuild. The two routines meet in kDimensionChanged,
 * set on a map entry by one and cleared by the other. The update lists are singly linked, end at 0
 * and are walked under kFrameWalkLimit.
 */
#include "wellio/frames/channel_updates.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/copy_record_walks.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Inserts `update` into the descriptor's list before the first update for
// which `goes_before(update's frame, listed frame)` holds; false after a
// walk past the bound (reported under `routine`).
template <class GoesBefore>
bool insert_channel_update(int32_t d, int32_t update, std::string_view routine,
                           std::string_view loop, GoesBefore goes_before, int32_t& status) {
  // The predicate decides where equal numbers go. Inserting 5 into 3, 5, 8 puts it behind the
  // listed 5 with "listed > own" and ahead of it with "listed >= own".
  const int32_t number = frame_word(update, cu_words::kFrameNumber);
  int32_t previous = 0;
  int32_t next = frame_word(d, fd_words::kChannelUpdates);
  int32_t steps = 0;
  while (next != 0 && !goes_before(number, frame_word(next, cu_words::kFrameNumber))) {
    // A list linked into a circle would not reach 0; the bound turns that into a reported fault,
    // with the update not linked in.
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, routine, loop);
      return false;
    }
    previous = next;
    next = frame_word(next, cu_words::kNext);
  }
  // Linked forward first, then reached from its predecessor. A previous of 0 means the update
  // becomes the head, which also covers an empty list.
  frame_word(update, cu_words::kNext) = next;
  if (previous == 0) {
    descriptor_state<fd_words::kChannelUpdates>(d) = update;
  } else {
    frame_word(previous, cu_words::kNext) = update;
  }
  return true;
}

// One due update applied to its channel. An update whose channel is not in
// the map, or whose size would pass 32 bits, leaves the channel as it was.
void apply_channel_update(int32_t d, int32_t update, int32_t lu, int32_t ftid) {
  const int32_t slot = frame_word(update, cu_words::kSlot);
  // An update for which FMUASN found no channel still has a slot below 1 and ends here. The map is
  // untouched, and FMAFUP removes the update all the same.
  if (slot < 1 || slot > frame_word(d, fd_words::kChannelCount)) {
    SIGNLIIC(GETEDT(), codes::kUpdateNotInMap, "FMAFUP", "IIC ", lu, ftid,
             frame_item_text(frame_word(update, cu_words::kName)));
    return;
  }
  const int32_t entry = frame_map_entry(d, slot);
  int32_t old_count = frame_word(update, cu_words::kOldCount);
  int32_t old_elements = frame_word(update, cu_words::kOldElements);
  const int32_t current_count = frame_word(entry, fm_words::kDimensionCount);
  const int32_t current_elements = frame_word(entry, fm_words::kElements);
  // Old figures that disagree with the map are reported but do not stop the update. The map's own
  // figures take their place, so the closing message shows what really changed.
  if (old_count != current_count || old_elements != current_elements) {
    SIGNLIII(GETEDT(), codes::kUpdateOldInvalid, "FMAFUP", "III ", lu, ftid, slot);
    old_count = current_count;
    old_elements = current_elements;
  }
  // A channel without ELEMENT-LIMIT takes its elements as its limit, as a
  // binding does; cutting to a missing limit would leave it no elements.
  const int32_t limit_count = frame_word(entry, fm_words::kElementLimitCount) > 0
                                  ? frame_word(entry, fm_words::kElementLimitCount)
                                  : current_count;
  const int32_t maximum = frame_word(entry, fm_words::kMaximumElements) > 0
                              ? frame_word(entry, fm_words::kMaximumElements)
                              : current_elements;
  int32_t new_count = frame_word(update, cu_words::kNewCount);
  int32_t new_elements = frame_word(update, cu_words::kNewElements);
  // Either figure over its bound brings one message, and both are then cut: 120 elements under a
  // maximum of 100 become 100, while a figure within its bound stays as it is.
  if (new_count > limit_count || new_elements > maximum) {
    SIGNLIII(GETEDT(), codes::kUpdateNewInvalid, "FMAFUP", "III ", lu, ftid, slot);
    new_count = std::min(new_count, limit_count);
    new_elements = std::min(new_elements, maximum);
  }
  // Formed in 64 bits, as the product can pass a frame word: 100000 elements of 50000 bytes are
  // 5000000000, above 2147483647.
  const int64_t size = int64_t{new_elements} * frame_word(entry, fm_words::kElementSize);
  if (!fits_frame_word(size)) {
    SIGNLIII(GETEDT(), codes::kUpdateNewInvalid, "FMAFUP", "III ", lu, ftid, slot);
    return;
  }
  // Written after the last check that can refuse the update, so a refused one leaves no
  // half-changed entry. Count, elements and size have to change together.
  frame_word(entry, fm_words::kDimensionCount) = new_count;
  frame_word(entry, fm_words::kElements) = new_elements;
  frame_word(entry, fm_words::kChannelSize) = static_cast<int32_t>(size);
  // Variables bound to the counts get the figures as cut above, not as the update asked for.
  write_bound_count("FMAFUP", frame_word(entry, fm_count_words::kDimensionCountVariable),
                    new_count);
  write_bound_count("FMAFUP", frame_word(entry, fm_count_words::kElementCountVariable),
                    new_elements);
  // FMURSZ looks for this flag to find the first channel whose followers must move.
  frame_word(entry, fm_words::kFlags) |= fm_flags::kDimensionChanged;
  SIGNLI5CI5(GETEDT(), codes::kUpdateApplied, "FMAFUP", "IIIIICIIIII ", lu, ftid,
             frame_word(d, fd_words::kLastFrameNumber), frame_word(update, cu_words::kOrigin),
             frame_word(update, cu_words::kCopyNumber),
             frame_item_text(frame_word(update, cu_words::kName)), slot, old_count, old_elements,
             new_count, new_elements);
}

// The channel-variable records of a transfer list that reach `first_slot`
// or beyond, recomputed.
bool adjust_list_from(int32_t head, int32_t count, int32_t first_slot, int32_t& status) {
  // A head of 0 or below is an empty list, and count bounds the walk even if the links go on.
  int32_t record = head;
  for (int32_t k = 0; record > 0 && k < count; ++k) {
    // A record leads to its slot by way of its subfield and that subfield's map entry, so the map
    // must be in place.
    const int32_t entry = frame_word(frame_word(record, cv_words::kSubfield), sf_words::kEntry);
    // A record at slot 4 with a block count of 3 reaches slot 6: it is recomputed when the first
    // changed slot is 6, and left alone when it is 7. The sum is taken in 64 bits so that it
    // cannot overflow.
    const int64_t last =
        int64_t{frame_word(entry, fm_words::kSlot)} + frame_word(record, cv_words::kBlockCount) - 1;
    if (last >= first_slot) {
      SCVADJ(record, status);
      if (is_failure(status)) return false;
    }
    record = frame_word(record, cv_words::kNextInList);
  }
  return true;
}

// The slot of the last destination channel of a copy run, and of its last
// source channel.
int64_t copy_last_destination_slot(int32_t copy) {
  // A run of 3 channels from slot 5 ends at slot 7.
  return int64_t{frame_word(copy, fc_words::kFirstSlot)} + frame_word(copy, fc_words::kChannels) - 1;
}
int64_t copy_last_source_slot(int32_t copy) {
  // The run holds a source entry rather than a slot, so that entry must still be there when this
  // is called.
  return int64_t{frame_word(frame_word(copy, fc_words::kSourceEntry), fm_words::kSlot)} +
         frame_word(copy, fc_words::kChannels) - 1;
}

}  // namespace

void write_bound_count(std::string_view routine, int32_t variable, int32_t value) {
  // 0 means that no variable is bound.
  if (variable == 0) return;
  // A variable that cannot be reached is passed over; nothing is returned, so the update itself
  // goes on.
  if (std::byte* bytes = reach_pointer_value(routine, variable, 0, sizeof value)) {
    // Copied as bytes, since the address need not be aligned for an int32_t.
    std::memcpy(bytes, &value, sizeof value);
  }
}

// Strictly greater, so an update goes behind those listed for its frame and the order of the calls
// is kept.
bool list_channel_update(int32_t descriptor, int32_t update, std::string_view routine,
                         int32_t& status) {
  return insert_channel_update(descriptor, update, routine, texts::kWildLoop300,
                               [](int32_t own, int32_t listed) { return listed > own; }, status);
}

void FMMOUP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  int32_t previous = 0;
  int32_t update = at(lu_descriptor, lu_words::kPendingChannelUpdates);
  int32_t steps = 0;
  while (update != 0) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMMOUP", texts::kWildLoop200);
      return;
    }
    // Taken before anything is relinked: the insertion overwrites the update's kNext, and the walk
    // would go on in the wrong list.
    const int32_t next = frame_word(update, cu_words::kNext);
    // An update belongs to this descriptor when origin, copy number, name and kFid agree; the rest
    // stay pending for other descriptors.
    if (frame_word(update, cu_words::kFrameOrigin) != frame_word(d, fd_words::kOrigin) ||
        frame_word(update, cu_words::kFrameCopyNumber) != frame_word(d, fd_words::kCopyNumber) ||
        frame_word(update, cu_words::kFrameName) != frame_word(d, fd_words::kName) ||
        frame_word(update, cu_words::kFid) != frame_word(d, fd_words::kFid)) {
      // Moves up for updates that stay, so previous remains the last one still on the pending
      // list.
      previous = update;
      update = next;
      continue;
    }
    // Taken off the pending list before it is linked into the other, as kNext serves both. With B
    // and then A pending for frame 7, B is moved first and A goes ahead of it, giving A, B.
    if (previous == 0) {
      at(lu_descriptor, lu_words::kPendingChannelUpdates) = next;
    } else {
      frame_word(previous, cu_words::kNext) = next;
    }
    // The pending list is newest first: each adopted update goes before the
    // listed ones of its frame, which leaves one frame's updates in the
    // order they were read.
    if (!insert_channel_update(d, update, "FMMOUP", texts::kWildLoop100,
                               [](int32_t own, int32_t listed) { return listed >= own; }, status)) {
      return;
    }
    update = next;
  }
}

void FMUASN(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t channels = frame_word(d, fd_words::kChannelCount);
  int32_t steps = 0;
  for (int32_t update = frame_word(d, fd_words::kChannelUpdates); update != 0;
       update = frame_word(update, cu_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMUASN", texts::kWildLoop100);
      return;
    }
    // A slot given earlier is kept, so the routine can run again after more updates have been
    // adopted.
    if (frame_word(update, cu_words::kSlot) >= 1) continue;
    for (int32_t slot = 1; slot <= channels; ++slot) {
      const int32_t entry = frame_map_entry(d, slot);
      if (frame_word(entry, fm_words::kName) == frame_word(update, cu_words::kName) &&
          frame_word(entry, fm_words::kCopyNumber) == frame_word(update, cu_words::kCopyNumber) &&
          frame_word(entry, fm_words::kOrigin) == frame_word(update, cu_words::kOrigin)) {
        // The first matching channel wins. Without a match the slot stays below 1, which
        // apply_channel_update reports once the update is due.
        frame_word(update, cu_words::kSlot) = slot;
        break;
      }
    }
  }
}

void FMAFUP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t last = frame_word(d, fd_words::kLastFrameNumber);
  int32_t update = frame_word(d, fd_words::kChannelUpdates);
  // The list is in order of frame number, so its head alone tells whether something is due.
  if (update == 0 || frame_word(update, cu_words::kFrameNumber) > last) return;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kNoUpdateApplied;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kUpdated;
  // The updates change map entries, so a descriptor without a map gets one first.
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFECRE(lu_descriptor, d, status);
    if (is_failure(status)) return;
  }
  const int32_t lu = frame_lu_number(lu_descriptor);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  int32_t steps = 0;
  // Takes the head again and again: with last 10 and updates for 8, 10 and 12, the first two are
  // applied and 12 becomes the head for a later call.
  for (; update != 0 && frame_word(update, cu_words::kFrameNumber) <= last;
       update = frame_word(d, fd_words::kChannelUpdates)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMAFUP", texts::kWildLoop100);
      return;
    }
    apply_channel_update(d, update, lu, ftid);
    // Unlinked before its record is freed, so the descriptor does not point at a freed block. This
    // also drops an update that was refused.
    descriptor_state<fd_words::kChannelUpdates>(d) = frame_word(update, cu_words::kNext);
    // By value: MMDEOH writes over the block it frees.
    const int32_t handle = frame_word(update, cu_words::kHandle);
    // The outcome of the freeing is kept apart and not passed on.
    int32_t freed = 0;
    free_frame_record(handle, freed);
  }
  // One pass after the last due update, however many channels changed.
  FMURSZ(d, status);
}

void FMURSZ(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t channels = frame_word(d, fd_words::kChannelCount);
  int32_t first = 0;
  int64_t size = 0;
  // Adds up the channels ahead of the first changed one. They keep their positions, and their sum
  // is where the recomputing starts.
  for (int32_t slot = 1; slot <= channels; ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    if ((frame_word(entry, fm_words::kFlags) & fm_flags::kDimensionChanged) != 0) {
      first = slot;
      break;
    }
    size += frame_word(entry, fm_words::kChannelSize);
  }
  // Without a changed channel the layout stands, and lists and copy runs are left alone.
  if (first == 0) return;
  const int64_t header = frame_word(d, fd_words::kHeaderBytes);
  for (int32_t slot = first; slot <= channels; ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    // The first subfield lies inside the map entry itself; the others are reached through kNext.
    const int32_t head = entry + fm_words::kFirstSubfield;
    // Every subfield moves with its channel's start; the shift is taken from
    // the default positions, which a variable-size frame's per-frame ones
    // start from again at each frame.
    const int64_t shift = header + 1 + size - frame_word(head, sf_words::kPositionCopy);
    int32_t subfield = head;
    for (int32_t s = 0; subfield != 0 && s < frame_word(entry, fm_words::kSubfieldCount); ++s) {
      const int64_t moved = frame_word(subfield, sf_words::kPositionCopy) + shift;
      // The sum is checked in 64 bits before it is narrowed. With a header of 10 and 20 bytes
      // ahead, the channel starts at 31; if its default was 27, the shift is 4 and a subfield at
      // 29 goes to 33.
      if (!fits_frame_word(moved)) {
        status = codes::kErrorInChannel;
        return;
      }
      // Both words are set, or a frame that starts again from the default would fall back to the
      // old layout.
      frame_word(subfield, sf_words::kPosition) = static_cast<int32_t>(moved);
      frame_word(subfield, sf_words::kPositionCopy) = static_cast<int32_t>(moved);
      subfield = frame_word(subfield, sf_words::kNext);
    }
    size += frame_word(entry, fm_words::kChannelSize);
    // Cleared once the channel has been moved, so that the next call looks for new changes.
    frame_word(entry, fm_words::kFlags) &= ~fm_flags::kDimensionChanged;
  }
  if (!fits_frame_word(size)) {
    status = codes::kErrorInChannel;
    return;
  }
  // The sum of the channel sizes; the header goes into the positions but not into this figure.
  descriptor_state<fd_words::kFrameSize>(d) = static_cast<int32_t>(size);

  // A head of -1 stands for a list still to be made. SFMCVL must run first, as adjust_list_from
  // would take -1 for an empty list.
  if (frame_word(d, fd_words::kTransferListA) == -1) {
    SFMCVL(d, status);
    if (is_failure(status)) return;
  }
  // Comes after the move because the records hang on subfields whose positions have just changed.
  // Records that end ahead of the first changed slot are skipped.
  if (!adjust_list_from(frame_word(d, fd_words::kTransferListA),
                        frame_word(d, fd_words::kTransferListACount), first, status) ||
      !adjust_list_from(frame_word(d, fd_words::kTransferListB),
                        frame_word(d, fd_words::kTransferListBCount), first, status)) {
    return;
  }
  // Clears a status short of a failure left by the adjusting.
  status = 0;

  if (descriptor_flagged(d, fd_flags::kCopyDestination) &&
      !visit_own_copies(
          d, "FMURSZ", texts::kWildLoop500,
          [first](int32_t copy) {
            // Marks the run and rebuilds nothing here. With slot 4 changed, a run over slots 2 and
            // 3 stays as it is, while one over 3 and 4 is marked.
            if (copy_last_destination_slot(copy) >= first) {
              frame_word(copy, fc_words::kFlags) |= fc_flags::kRebuild;
            }
          },
          status)) {
    return;
  }
  if (descriptor_flagged(d, fd_flags::kCopySource)) {
    // A source run whose last channel is the changed one is rebuilt too, as
    // on the destination side: its byte count may have changed with it.
    visit_copies_reading_from(
        d, "FMURSZ", texts::kWildLoop700, texts::kWildLoop600,
        [first](int32_t copy) {
          // A run marked already may name entries of a map that is gone.
          const bool marked = (frame_word(copy, fc_words::kFlags) & fc_flags::kRebuild) != 0;
          if (!marked && copy_last_source_slot(copy) >= first) {
            frame_word(copy, fc_words::kFlags) |= fc_flags::kRebuild;
          }
        },
        status);
  }
}

}  // namespace wellio
