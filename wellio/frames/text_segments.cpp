/*
 * Hands a caller a stretch of one element's text, from a given character on, out of the current
 * frame. GETLSC checks the request, then takes one of three ways: an artificial LIS channel is
 * formatted from the frame index through the shared value cell, a text value is read straight from
 * the record by text_value, and other values are formatted into a local buffer. The first and last
 * of these end in cut_from. The record ways depend on the cursor being placed at the element
 * first. The length returned is that of the whole text, so a long text can be fetched in several
 * calls.
 */
#include "wellio/frames/text_segments.h"

#include <algorithm>
#include <string_view>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/current_record_queries.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

namespace codes = frame_codes;

constexpr int32_t kLisAlphanumeric = 65;

// The characters of `formatted` from `start` on into the caller's text.
void cut_from(std::string_view formatted, int32_t start, int32_t length, FixedText text,
              int32_t& characters) {
  // A start behind the end is no error: the text is blanked and the count keeps the 0 that GETLSC
  // gave it.
  if (length < start) {
    text.fill(' ');
    return;
  }
  // Starts count from 1. The offset is held to the view's size because substr throws beyond it.
  const auto from = static_cast<std::size_t>(start - 1);
  text.assign(formatted.substr(std::min(from, formatted.size()),
                               static_cast<std::size_t>(length - start + 1)));
  // With a length of 10 and a start of 4, seven characters remain; a text of 5 takes five of them.
  characters = std::min(length - start + 1, text.length());
}

// A text value at the cursor: its length (one character for a LIS
// alphanumeric element, else its length field), then the characters from
// the start on. False after a failure.
bool text_value(const CurrentChannel& c, int32_t code, int32_t start, FixedText text,
                int32_t& characters, int32_t& length, int32_t& status) {
  length = code == kLisAlphanumeric ? 1 : SIGLSD(c.lu_descriptor, c.record, code, status);
  if (is_failure(status)) return false;
  // Statuses that are not failures are dropped here, so they do not reach the caller.
  status = 0;
  // This also covers an empty value, whose length 0 lies below the lowest start of 1.
  if (length < start) {
    text.fill(' ');
    return true;
  }
  // The cursor stands at the first character once the length is known, so start - 1 characters are
  // passed over, by the mover for the kind of unit.
  if (start > 1) {
    int32_t at_position = 0;
    if (is_lis_lu(c.lu_descriptor)) {
      LRCMOV(c.lu_descriptor, c.record, start - 1, at_position, status);
    } else {
      LR2MOV(c.lu_descriptor, c.record, start - 1, at_position, status);
    }
    if (is_failure(status)) return false;
  }
  // At least 1 here, since the length reaches the start. A value of 10 characters read into a text
  // of 4 gives 4, 4 and 2 for starts 1, 5 and 9.
  const int32_t wanted = std::min(length - start + 1, text.length());
  int32_t got = 0;
  LRGCBL(c.lu_descriptor, c.record, wanted, got, text.sub(0, wanted), status);
  if (is_failure(status)) return false;
  // The read fills only the wanted part, so the remainder is blanked to keep old characters out.
  text.sub(wanted, text.length() - wanted).fill(' ');
  characters = wanted;
  return true;
}

}  // namespace

void GETLSC(const int32_t& lu, const int32_t& ftid, const int32_t& slot, const int32_t& subfield,
            const int32_t& element, const int32_t& start, int32_t& characters, FixedText text,
            int32_t& length, int32_t& status) {
  // Set before any check, because the ways that only blank the text return without setting a
  // count.
  characters = 0;
  // Leaves the status as the failing step set it; the caller's text and length are untouched if
  // the failure comes before a value is read.
  const auto fail = [&] {
    characters = 0;
    signal_getter_failure("GETLSC", lu, ftid, slot);
  };
  CurrentChannel c;
  if (!find_current_channel("GETLSC", lu, ftid, slot, c, status)) return fail();
  const int32_t entry_slot = frame_word(c.entry, fm_words::kSlot);
  // The same code reports a bad element and a bad start; the value asked for is among the
  // arguments and tells them apart.
  const auto refuse = [&](int32_t asked) {
    status = SIGNLIIII(GETEDT(), codes::kInvalidFirstElement, "GETLSC", "IIII", lu, ftid, asked,
                       entry_slot);
    fail();
  };
  if (element < 1 || element > frame_word(c.entry, fm_words::kElements)) return refuse(element);
  // A start below 1 would read before the text.
  if (start < 1) return refuse(start);
  if (!find_channel_subfield("GETLSC", lu, ftid, subfield, c, status)) return fail();

  TextBuffer<ValueCell::kTextLength> formatted;
  if (is_lis_lu(c.lu_descriptor) &&
      (frame_word(c.entry, fm_words::kFlags) & fm_flags::kArtificial) != 0) {
    // The value comes from the index and not from the record, so no cursor is placed; the
    // conversion then works on what this call left in the value cell.
    load_frame_index(c.descriptor);
    // In the precision of the index's own code, as FMGCCH gives it: no
    // precision at all would write 100.75 as "100.".
    RPCNVD(kInternalText, status);
    if (is_failure(status)) return fail();
    const ValueCell& cell = value_cell();
    length = std::clamp(cell.length, 0, ValueCell::kTextLength);
    formatted.text_arg().assign(cell.text_view(length));
  } else {
    // Where items vary in size, the element has to be located from the record's contents.
    if (descriptor_flagged(c.descriptor, fd_flags::kVariableSize)) {
      FMSVCP(c.lu_descriptor, c.record, c.descriptor, c.entry, c.subfield, element, 0, status);
      if (is_failure(status)) return fail();
    } else if (!place_at_element(c, element, status)) {
      return fail();
    }
    status = 0;
    const int32_t code = frame_word(c.subfield, sf_words::kCode);
    if (frame_word(c.subfield, sf_words::kInternalCode) == kInternalText) {
      if (!text_value(c, code, start, text, characters, length, status)) return fail();
      // The caller's text is already cut and padded, so cut_from must not run on the unused
      // buffer.
      return;
    }
    int32_t got = 0;
    RPGCBL(c.lu_descriptor, c.record, code, -1, 1, got, TextArray(formatted.text_arg()), status);
    if (is_failure(status)) return fail();
    // The length is that of the formatted text, so the start counts characters of the written
    // number and not bytes in the record.
    length = LENSTR(formatted.view());
  }
  cut_from(formatted.view(), start, length, text, characters);
}

}  // namespace wellio
