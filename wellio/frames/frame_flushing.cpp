/*
 * Releases or writes out the records that frame types hold, and moves stored byte positions when
 * the front part of a frame changes length. Flushing by LU, by number or by frame type ends in
 * SFMFFT, which treats input and output LUs differently. Shifting starts at the frame map in
 * SFMADJ and goes on to the frame-copy records in CRFADJ, so that both keep pointing at the same
 * bytes. Loops over linked records and descriptors are bounded by a step limit.
 */
#include "wellio/frames/frame_flushing.h"

#include "wellio/foundation/signal.h"
#include "wellio/frames/copy_record_walks.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_creation.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_decoding.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Releases a chain of frame records linked through their link words. The
// link is read before the record goes: releasing overwrites it.
bool release_frame_record_chain(int32_t lu_descriptor, int32_t head, std::string_view routine,
                                std::string_view guard, int32_t& status) {
  int32_t steps = 0;
  for (int32_t record = head; record != 0;) {
    // If the limit is hit, the records released so far are gone and the rest of the chain is left
    // as it is.
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, routine, guard);
      return false;
    }
    const int32_t next = at(record, lr_words::kLink);
    give_back_frame_record(lu_descriptor, record);
    record = next;
  }
  return true;
}

}  // namespace

void SFMFFT(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  // Both words are read before anything is cleared, since the records are reached through these
  // values afterwards.
  const int32_t current = frame_word(d, fd_words::kCurrentRecord);
  const int32_t head = frame_word(d, fd_words::kBufferedRecords);
  if (current == 0 && head == 0) return;
  if (is_output_lu(lu_descriptor)) {
    flush_output_frame_record(lu_descriptor, d, status);
    descriptor_state<fd_words::kBufferedRecords>(d) = 0;
    descriptor_state<fd_words::kBufferedRecordsTail>(d) = 0;
    // The release reports into its own variable, so the status of the flush survives unless the
    // chain itself is faulty.
    int32_t released = 0;
    if (!release_frame_record_chain(lu_descriptor, head, "SFMFFT", texts::kWildLoop200, released)) {
      status = released;
    }
    return;
  }
  // The descriptor lets go of its records before they are given back, so it never points at a
  // released one. Clearing kCurrentFrame belongs with this: no frame is open without a current
  // record.
  descriptor_state<fd_words::kCurrentRecord>(d) = 0;
  descriptor_state<fd_words::kBufferedRecords>(d) = 0;
  descriptor_state<fd_words::kBufferedRecordsTail>(d) = 0;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kCurrentFrame;
  if (current != 0) give_back_frame_record(lu_descriptor, current);
  release_frame_record_chain(lu_descriptor, head, "SFMFFT", texts::kWildLoop100, status);
}

void FMFLUS(const int32_t& lu_descriptor, int32_t& status) {
  status = 0;
  int32_t steps = 0;
  for (int32_t d = at(lu_descriptor, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMFLUS", texts::kWildLoop100);
      return;
    }
    // SFMFFT sets the status anew for each type, so a failure at one type does not stop the walk
    // and can be overwritten by the next.
    SFMFFT(lu_descriptor, d, status);
  }
}

void FMFLLU(const int32_t& lu, int32_t& status) {
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  FMFLUS(lu_descriptor, status);
}

void FMFLFT(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t descriptor = frame_type_of(lu, ftid, lu_descriptor, status);
  if (descriptor == 0) return;
  SFMFFT(lu_descriptor, descriptor, status);
}

void SFMADJ(const int32_t& descriptor, const int32_t& byte_count, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  // Without a frame map nothing is shifted, and the copy records are not visited either.
  if (frame_word(d, fd_words::kMapHandle) == 0) return;
  const int32_t channels = frame_word(d, fd_words::kChannelCount);
  for (int32_t slot = 1; slot <= channels; ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    // The first subfield lies inside the map entry itself; further ones are reached by their next
    // links. Both the count and a zero link end the loop.
    int32_t subfield = entry + fm_words::kFirstSubfield;
    const int32_t subfields = frame_word(entry, fm_words::kSubfieldCount);
    for (int32_t s = 1; s <= subfields && subfield != 0; ++s) {
      FrameWord position = frame_word(subfield, sf_words::kPosition);
      // When the frame number goes from 127 to 128 its UVARI grows from 1 to 2 bytes, so the shift
      // is 1 and position 12 becomes 13. From 16383 to 16384 the shift is 2.
      position += byte_count;
      // The copy is set to the shifted position, not shifted by itself, so the two agree
      // afterwards whatever the copy held.
      frame_word(subfield, sf_words::kPositionCopy) = position;
      int32_t binding = frame_word(subfield, sf_words::kBindings);
      const int32_t bound = frame_word(subfield, sf_words::kBindingCount);
      for (int32_t b = 0; b < bound && binding != 0; ++b) {
        FrameWord first = frame_word(binding, cv_words::kFirstPosition);
        first += byte_count;
        frame_word(binding, cv_words::kFirstPositionCopy) = first;
        binding = frame_word(binding, cv_words::kNext);
      }
      subfield = frame_word(subfield, sf_words::kNext);
    }
  }
  CRFADJ(d, byte_count, status);
}

void CRFADJ(const int32_t& descriptor, const int32_t& byte_count, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  // The destination flag is tested first: a type that carries both flags has its destination
  // positions shifted and no source positions.
  if (descriptor_flagged(d, fd_flags::kCopyDestination)) {
    visit_own_copies(
        d, "CRFADJ", texts::kWildLoop100,
        [byte_count](int32_t copy) { frame_word(copy, fc_words::kDestinationPosition) += byte_count; },
        status);
    return;
  }
  if (!descriptor_flagged(d, fd_flags::kCopySource)) return;
  visit_copies_reading_from(
      d, "CFRADJ", texts::kWildLoop300Closed, texts::kWildLoop200Closed,
      [byte_count](int32_t copy) { frame_word(copy, fc_words::kSourcePosition) += byte_count; },
      status);
}

}  // namespace wellio
