/*
 * Switches the frame types of an input LU off and on, finds the frame type a DLIS frame record
 * belongs to, and writes the end of data of an output frame type. The parts share the LU's linked
 * list of frame descriptors, with their flag and name words. Finding a record's type reorders that
 * list, so a run of records of one type matches at the first descriptor looked at. The walks stop
 * after kFrameWalkLimit steps, so a list linked into a circle ends in a report, not an endless
 * loop.
 */
#include "wellio/frames/frame_filters.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/dlis_frame_type_names.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/end_of_data.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Replaces the descriptor's encoded name by the record's bytes, in a larger
// block when the held one is too small.
bool take_encoded_name(int32_t d, const uint8_t* bytes, int32_t count, int32_t& status) {
  // Four bytes go to a word, rounded up: a name of 10 bytes takes (10 + 3) / 4 = 3 words.
  const int32_t words = (count + 3) / 4;
  int32_t block = frame_word(d, fd_words::kEncodedName);
  const int32_t held = frame_word(d, fd_words::kEncodedNameHandle);
  // The room in the held block is judged by the length of the name stored last. After a 5-byte
  // name (2 words) has replaced a 12-byte one, a 9-byte name (3 words) gets a new block.
  if (held <= 0 || (frame_word(d, fd_words::kEncodedNameLength) + 3) / 4 < words) {
    int32_t handle = 0;
    const int32_t fresh = make_frame_record(words, 0, handle, status);
    if (fresh == 0) return false;
    // The old block goes only once the new one exists, so a failed allocation leaves the
    // descriptor its former name.
    if (held > 0) free_record(held);
    block = fresh;
    descriptor_state<fd_words::kEncodedName>(d) = block;
    descriptor_state<fd_words::kEncodedNameHandle>(d) = handle;
  }
  // The bytes are ORed in, so the words must start at zero; the unused end of the last word stays
  // zero. Byte 5 lands in word 1, bits 8 to 15.
  for (int32_t w = 0; w < words; ++w) frame_word(block, w) = 0;
  for (int32_t k = 0; k < count; ++k) frame_word(block, k / 4) |= bytes[k] << (8 * (k % 4));
  descriptor_state<fd_words::kEncodedNameLength>(d) = count;
  return true;
}

// A walk of the list must stop after this call: the descriptor's next link no longer leads to the
// rest of the old order.
void move_to_head(int32_t ld, int32_t d) {
  if (at(ld, lu_words::kFrameDescriptors) == d) return;
  unlink_frame_descriptor(ld, d);
  link_frame_descriptor(ld, d);
}

// An input LU's descriptor of the FTID; output LUs refused under `routine`.
int32_t input_frame_type(int32_t lu, int32_t ftid, std::string_view routine, int32_t& ld,
                         int32_t& status) {
  const int32_t d = frame_type_of(lu, ftid, ld, status);
  if (d == 0) return 0;
  if (has(ld, lu_words::kFlags, lu_flags::kOutput)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnOutput, routine, "I  ", lu);
    return 0;
  }
  return d;
}

}  // namespace

void FDFILT(const int32_t& lu, const int32_t& ftid, const int32_t& on, int32_t& status) {
  int32_t ld = 0;
  const int32_t d = input_frame_type(lu, ftid, "FDFILT", ld, status);
  if (d == 0) return;
  if (on == 0) {
    // The held records go before the flag is set. A fault in the flush reaches the caller as
    // status but does not keep the type from being switched off.
    SFMFFT(ld, d, status);
    descriptor_state<fd_words::kFlags>(d) |= fd_flags::kFilteredOut;
  } else {
    descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kFilteredOut;
  }
}

void FDEMPT(const int32_t& lu, int32_t& status) {
  const int32_t ld = input_frame_lu(lu, "FDEMPT", status);
  if (ld == 0) return;
  int32_t steps = 0;
  for (int32_t d = at(ld, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    // When the limit is hit, the types already passed stay switched on.
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FDEMPT", texts::kWildLoop100);
      return;
    }
    descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kFilteredOut;
  }
}

// Empty or cut-off input is not reported: the status is 0, and the results stay 0, 0 and blank
// unless the origin, the copy number and the length byte are all present.
void SFMDON(const uint8_t* bytes, const int32_t& count, int32_t& origin, int32_t& copy_number,
            FixedText identifier, int32_t& status) {
  status = 0;
  identifier.fill(' ');
  origin = 0;
  copy_number = 0;
  if (count < 1) return;
  const int32_t head = packed_uvari_size(bytes[0]);
  if (count < head + 2) return;
  origin = decode_packed_uvari(bytes, head);
  copy_number = bytes[head];
  // The length byte is cut to the bytes that follow it: with count 8, a 1-byte origin and a length
  // byte of 9, min(9, 8 - 1 - 2) gives 5 characters.
  const int32_t length = std::min<int32_t>(bytes[head + 1], count - head - 2);
  identifier.assign(std::string_view(reinterpret_cast<const char*>(bytes + head + 2),
                                     static_cast<std::size_t>(std::max(length, 0))));
}

void FDPDDP(const int32_t& lu_descriptor, const int32_t& record, int32_t& descriptor,
            const uint8_t* bytes, const int32_t& count, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  descriptor = 0;
  int32_t steps = 0;
  for (int32_t d = at(ld, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FDPDDP", texts::kWildLoop100);
      return;
    }
    if (encoded_name_is(d, bytes, count)) {
      descriptor = d;
      move_to_head(ld, d);
      return;
    }
  }
  int32_t origin = 0;
  int32_t copy_number = 0;
  // The identifier's length is held in one byte, so 255 characters are enough.
  TextBuffer<255> identifier;
  SFMDON(bytes, count, origin, copy_number, identifier.text_arg(), status);
  steps = 0;
  for (int32_t d = at(ld, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FDPDDP", texts::kWildLoop100);
      return;
    }
    if (frame_word(d, fd_words::kOrigin) != origin ||
        frame_word(d, fd_words::kCopyNumber) != copy_number) {
      continue;
    }
    int32_t looked = 0;
    // Names are compared by their pool handles, not as text. The descriptor's kFid word takes part
    // in the lookup, so it is repeated for each candidate; a lookup that fails passes over that
    // descriptor alone.
    const int32_t name =
        MMGSH(library_pool(), identifier.trimmed(), 1, -1, frame_word(d, fd_words::kFid), looked);
    if (looked != 0 || name != frame_word(d, fd_words::kName)) continue;
    // The bytes are stored before the descriptor is handed out, so on failure the result stays 0
    // and the list keeps its order. Once stored, they let the next record with the same bytes
    // match in the first walk.
    if (!take_encoded_name(d, bytes, count, status)) {
      const int32_t failure = status;
      SIGNLIIII(GETEDT(), codes::kUnableToProcessRecord, "FDPDDP", "IIII", frame_lu_number(ld),
                at(record, lr_words::kNumber), at(record, lr_words::kFirstPrn),
                at(record, lr_words::kType));
      status = failure;
      return;
    }
    descriptor = d;
    move_to_head(ld, d);
    return;
  }
  status = codes::kUnidentifiedFrameRecord;
}

void FMPEOD(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (!has(ld, lu_words::kFlags, lu_flags::kOutput)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMPEOD", "I  ", lu);
    return;
  }
  if (refuse_lis_frame_lu(ld, "FMPEOD", status)) return;
  int32_t d = 0;
  FMFDP(ld, ftid, d, status);
  if (d == 0) return;
  TextBuffer<255> name;
  int32_t characters = 0;
  // The descriptor holds the name as a pool handle, so its text is fetched before the record can
  // be written.
  MMGSVL(name.text_arg(), library_pool(), frame_word(d, fd_words::kName), characters, status);
  if (is_failure(status)) return;
  WRTEOD(lu, frame_word(d, fd_words::kOrigin), frame_word(d, fd_words::kCopyNumber), name.trimmed(),
         0, status);
}

}  // namespace wellio
