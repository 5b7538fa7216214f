/*
 * Keeps the byte positions in a frame map right when values of variable size stand before them.
 * The map starts from positions that leave those values out; once a size is known, what follows is
 * moved by that many bytes. A cursor of slot, subfield and element in the descriptor marks how far
 * this has come, and FMRSVP or FMFSTV sets it to the start. On input FMSVIC measures channels from
 * the record up to the wanted one; on output FMVRES checks a value against the cursor. FMSVCP
 * builds on both to place the record cursor on a value.
 */
#include "wellio/frames/variable_positions.h"

#include <algorithm>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/store_codes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

using namespace dlis_codes;

// These three words name a variable value whose size has yet to be counted; positions beyond it
// may still move.
int32_t& cursor_slot(int32_t d) { return descriptor_state<fd_words::kLoadingSlot>(d); }
int32_t& cursor_subfield(int32_t d) { return descriptor_state<fd_words::kLoadingSubfield>(d); }
int32_t& cursor_element(int32_t d) { return descriptor_state<fd_words::kLoadingElement>(d); }

void set_cursor(int32_t d, int32_t slot, int32_t subfield, int32_t element) {
  cursor_slot(d) = slot;
  cursor_subfield(d) = subfield;
  cursor_element(d) = element;
}

// With 5 channels the cursor becomes 6, 1, 1. That slot lies past every channel, so FMSVIC finds
// nothing to measure and FMVRES lets fixed-size values through.
void none_left(int32_t d) {
  set_cursor(d, frame_word(d, fd_words::kChannelCount) + 1, 1, 1);
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kItemsLocated;
}

bool variable_subfield(int32_t sf) { return (frame_word(sf, sf_words::kFlags) & sf_flags::kVariableSize) != 0; }

// Every channel variable bound to the subfield whose range starts as the
// predicate says moves by delta.
template <class Predicate>
void shift_bindings(int32_t sf, int32_t delta, Predicate starts) {
  for (int32_t r = frame_word(sf, sf_words::kBindings); r != 0; r = frame_word(r, cv_words::kNext)) {
    if (starts(frame_word(r, cv_words::kFirstElement))) frame_word(r, cv_words::kFirstPosition) += delta;
  }
}

int32_t cursor_position(int32_t ld, int32_t record, int32_t& status) {
  int32_t position = 0;
  LR2POS(ld, record, 0, position, status);
  return position;
}

// The bytes of a UVARI (and ORIGIN) from its first byte: 1, 2 or 4.
int32_t uvari_bytes(int32_t first) {
  // The top bits carry the length: 0x7F is a value of one byte, 0x81 starts one of two, 0xC8 one
  // of four.
  if ((first & 0x80) == 0) return 1;
  return (first & 0x40) == 0 ? 2 : 4;
}

// The byte size of the value of a code with a size of its own (UVARI,
// ORIGIN, ASCII, IDENT, UNITS) at the cursor, from its leading bytes. The
// cursor moves.
int32_t value_size_at_cursor(int32_t ld, int32_t record, int32_t code, int32_t& status) {
  const int32_t before = cursor_position(ld, record, status);
  int32_t bytes = 0;
  RPGVL(ld, record, kUshort, 0, bytes, status);
  if (is_failure(status)) return 0;
  status = 0;
  // Copied at once, since the next RPGVL puts its result into the same cell. An IDENT whose first
  // byte is 5 takes 6 bytes.
  const int32_t first = value_cell().integer();
  if (code == kIdent || code == kUnits) return 1 + first;
  if (code != kAscii) return uvari_bytes(first);
  // The length of an ASCII value is itself a UVARI, so the cursor goes back to read it whole. A
  // text of 200 characters has a length of two bytes and so takes 202.
  int32_t at = 0;
  LR2POS(ld, record, before, at, status);
  if (!is_failure(status)) RPGVL(ld, record, kUvari, 0, bytes, status);
  if (is_failure(status)) return 0;
  status = 0;
  return uvari_bytes(first) + value_cell().integer();
}

// Steps over one value of the subfield: by its size, or measured.
void step_over(int32_t ld, int32_t record, int32_t sf, int32_t& status) {
  int32_t at = 0;
  if (variable_subfield(sf)) {
    FMSKPV(ld, record, sf, status);
  } else {
    LR2MOV(ld, record, frame_word(sf, sf_words::kSize), at, status);
  }
}

// The subfield after `sf` in its entry, wrapping to the first.
int32_t following_subfield(int32_t entry, int32_t sf) {
  // Elements lie one after another, each with all its subfields, so the last subfield is followed
  // by the first one of the next element.
  const int32_t next = frame_word(sf, sf_words::kNext);
  return next != 0 ? next : entry + fm_words::kFirstSubfield;
}

}  // namespace

// Puts the positions of subfields and bindings back to their copies. The shifts made by FMSVIC and
// FMSHFV are additions, so without this they would pile up from one frame to the next.
void FMRSVP(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kItemsLocated;
  const int32_t first = frame_word(d, fd_words::kFirstVariableChannel);
  set_cursor(d, first, frame_word(d, fd_words::kFirstVariableSubfield), 1);
  // Channels before the first variable one are not shifted and need no restoring; a first of 0 is
  // raised to 1, the lowest slot.
  for (int32_t slot = std::max(first, 1); slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    for (int32_t sf = entry + fm_words::kFirstSubfield; sf != 0; sf = frame_word(sf, sf_words::kNext)) {
      frame_word(sf, sf_words::kPosition) = frame_word(sf, sf_words::kPositionCopy);
      for (int32_t r = frame_word(sf, sf_words::kBindings); r != 0; r = frame_word(r, cv_words::kNext)) {
        frame_word(r, cv_words::kFirstPosition) = frame_word(r, cv_words::kFirstPositionCopy);
      }
    }
  }
}

// Sets the cursor without touching positions. The noted first variable channel serves if it has
// elements; otherwise the search goes on from the slot after it, and none_left answers when
// nothing turns up.
void FMFSTV(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kItemsLocated;
  const int32_t first = frame_word(d, fd_words::kFirstVariableChannel);
  if (first >= 1 && first <= frame_word(d, fd_words::kChannelCount) &&
      frame_word(frame_map_entry(d, first), fm_words::kElements) > 0) {
    set_cursor(d, first, frame_word(d, fd_words::kFirstVariableSubfield), 1);
    return;
  }
  for (int32_t slot = std::max(first, 0) + 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    if (frame_word(entry, fm_words::kElements) < 1) continue;
    for (int32_t sf = entry + fm_words::kFirstSubfield; sf != 0; sf = frame_word(sf, sf_words::kNext)) {
      if (variable_subfield(sf)) {
        set_cursor(d, slot, frame_word(sf, sf_words::kNumber), 1);
        return;
      }
    }
  }
  none_left(d);
}

void FMSVIC(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t wanted = frame_word(entry, fm_words::kSlot);
  int32_t rounds = 0;
  while (cursor_slot(d) >= 1 && cursor_slot(d) <= wanted &&
         cursor_slot(d) <= frame_word(d, fd_words::kChannelCount)) {
    if (++rounds > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMSVIC", texts::kWildLoop400);
      return;
    }
    const int32_t slot = cursor_slot(d);
    const int32_t e = frame_map_entry(d, slot);
    const int32_t first_sf = e + fm_words::kFirstSubfield;
    int32_t at = 0;
    // Earlier rounds have already shifted this position, so measuring starts at the channel's true
    // first byte; this is why channels are taken in slot order.
    LR2POS(ld, record, frame_word(first_sf, sf_words::kPosition), at, status);
    if (is_failure(status)) return;
    status = 0;
    int32_t delta = 0;
    const int32_t elements = frame_word(e, fm_words::kElements);
    const int32_t subfields = frame_word(e, fm_words::kSubfieldCount);
    int32_t last_sf = first_sf;
    // delta sums the variable bytes passed so far in the channel. Two elements of one IDENT, AB
    // and WXYZ, take 3 and 5 bytes: a variable bound from element 2 on moves by 3, and delta ends
    // at 8.
    for (int32_t j = 1; j <= elements; ++j) {
      int32_t sf = first_sf;
      for (int32_t i = 1; i <= subfields && sf != 0; ++i) {
        shift_bindings(sf, delta, [j](int32_t first) { return first == j; });
        // kPosition tells where element 1 has the subfield, so later elements must not add to it.
        if (j == 1) frame_word(sf, sf_words::kPosition) += delta;
        int32_t st = 0;
        if (!variable_subfield(sf)) {
          LR2MOV(ld, record, frame_word(sf, sf_words::kSize), at, st);
        } else if (j == elements && i == subfields) {
          int32_t size = 0;
          FMSIZV(ld, record, sf, size, st);
          delta += size;
        } else {
          const int32_t before = cursor_position(ld, record, st);
          if (!is_failure(st)) FMSKPV(ld, record, sf, st);
          if (!is_failure(st)) delta += cursor_position(ld, record, st) - before;
        }
        if (is_failure(st)) {
          set_cursor(d, slot, i, j);
          status = st;
          return;
        }
        last_sf = sf;
        sf = frame_word(sf, sf_words::kNext);
      }
    }
    // The element size covers the fixed bytes alone: 2 elements of 4 fixed bytes with a delta of 8
    // make 16.
    frame_word(e, fm_words::kChannelSize) = elements * frame_word(e, fm_words::kElementSize) + delta;
    // This channel's own positions were shifted in the loop above. Naming its last subfield and
    // element makes FMSHFV leave them alone and move the later channels.
    FMSHFV(d, e, last_sf, elements, delta, status);
  }
}

// Moves what lies beyond one value by delta bytes: first within its own channel, then in the
// channels after it. found lets the first variable value met take the cursor and keeps later ones
// from taking it over.
void FMSHFV(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& element, const int32_t& delta, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t slot = frame_word(entry, fm_words::kSlot);
  const int32_t s = frame_word(subfield, sf_words::kNumber);
  const int32_t e = element;
  const int32_t elements = frame_word(entry, fm_words::kElements);
  const int32_t subfields = frame_word(entry, fm_words::kSubfieldCount);
  bool found = false;
  if (!(s == subfields && e == elements)) {
    for (int32_t sf = entry + fm_words::kFirstSubfield; sf != 0; sf = frame_word(sf, sf_words::kNext)) {
      const int32_t number = frame_word(sf, sf_words::kNumber);
      if (number > s) {
        if (e == 1) frame_word(sf, sf_words::kPosition) += delta;
        if (!found && variable_subfield(sf)) {
          set_cursor(d, slot, number, e);
          found = true;
        }
      }
      // Record order is element first, then subfield. For a value at element 2, subfield 1,
      // bindings that start at element 2 move for subfield 2 but not for subfield 1, and those
      // from element 3 on move for both.
      shift_bindings(sf, delta, [&](int32_t first) { return first > e || (first == e && number > s); });
    }
  }
  if (!found && e < elements) {
    set_cursor(d, slot, s, e + 1);
    found = true;
  }
  for (int32_t later = slot + 1; later <= frame_word(d, fd_words::kChannelCount); ++later) {
    const int32_t next_entry = frame_map_entry(d, later);
    if (frame_word(next_entry, fm_words::kElements) < 1) continue;
    for (int32_t sf = next_entry + fm_words::kFirstSubfield; sf != 0; sf = frame_word(sf, sf_words::kNext)) {
      frame_word(sf, sf_words::kPosition) += delta;
      shift_bindings(sf, delta, [](int32_t) { return true; });
      if (!found && variable_subfield(sf)) {
        set_cursor(d, later, frame_word(sf, sf_words::kNumber), 1);
        found = true;
      }
    }
  }
  if (!found) none_left(d);
}

// Mode 0 finds the given element from the start of the channel; any other mode goes on from just
// behind the value last handled to the same subfield of the next element.
void FMSVCP(const int32_t& lu_descriptor, const int32_t& record, const int32_t& descriptor,
            const int32_t& entry, const int32_t& subfield, const int32_t& element,
            const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t slot = frame_word(entry, fm_words::kSlot);
  const int32_t subfields = frame_word(entry, fm_words::kSubfieldCount);
  const bool output = descriptor_flagged(d, fd_flags::kOutput);
  // The cursor's own channel still has unmeasured values, so equality counts too; a channel before
  // it is settled.
  if (!output && slot >= cursor_slot(d)) {
    FMSVIC(ld, record, d, entry, status);
    if (is_failure(status)) return;
  }
  // On output the sizes of values not yet loaded cannot be measured, so a value whose position
  // might still move is refused instead.
  if (output && !FMVRES(d, entry, subfield, element)) {
    status = SIGNLIIIII(GETEDT(), codes::kInvalidLoadingSequence, "FMSVCP", "IIIII ",
                        frame_lu_number(ld), frame_word(d, fd_words::kFtid), slot,
                        frame_word(subfield, sf_words::kNumber), element);
    return;
  }
  int32_t at = 0;
  if (mode == 0) {
    LR2POS(ld, record, frame_word(subfield, sf_words::kPosition), at, status);
    if (is_failure(status)) return;
    status = 0;
    int32_t sf = subfield;
    // Element 4 of a channel with 3 subfields is 9 values on. They are stepped over singly because
    // variable ones rule out computing the offset; the 64-bit product keeps large counts from
    // overflowing.
    for (int64_t k = 0; k < int64_t{element - 1} * subfields; ++k) {
      step_over(ld, record, sf, status);
      if (is_failure(status)) return;
      sf = following_subfield(entry, sf);
    }
    status = 0;
    return;
  }
  // The next element holds no variable bytes yet, so the fixed ones are all that lies between:
  // with subfields of 4 and 2 bytes around this one the move is 6.
  if (output && variable_subfield(subfield)) {
    LR2MOV(ld, record, frame_word(entry, fm_words::kElementSize), at, status);
    return;
  }
  int32_t sf = following_subfield(entry, subfield);
  for (int32_t k = 1; k < subfields; ++k) {
    step_over(ld, record, sf, status);
    if (is_failure(status)) return;
    sf = following_subfield(entry, sf);
  }
  status = 0;
}

void FMSKPV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t code = frame_word(subfield, sf_words::kCode);
  int32_t bytes = 0;
  int32_t at = 0;
  switch (code) {
    case kUvari:
    case kOrigin:
      RPGVL(ld, record, kUvari, 0, bytes, status);
      break;
    case kIdent:
    case kUnits:
    case kAscii: {
      // Reading the length leaves the cursor at the first character, so moving on by the length
      // ends behind the text: for DEPT a 4 is read and 4 bytes are passed.
      RPGVL(ld, record, code == kAscii ? kUvari : kUshort, 0, bytes, status);
      if (is_failure(status)) return;
      status = 0;
      LR2MOV(ld, record, value_cell().integer(), at, status);
      break;
    }
    default: {
      int32_t looked = 0;
      const int32_t size = RPS(code, looked);
      // A code of one subfield with a size of its own is passed by that size; others are refused
      // under their name.
      if (size > 0 && !is_failure(looked) && IGNOSF(code, looked) == 1) {
        LR2MOV(ld, record, size, at, status);
        break;
      }
      char buffer[16];
      FixedText name_text(buffer, sizeof buffer);
      name_text.fill();
      CGTSRC(name_text, code, looked);
      std::string_view name = name_text.view();
      while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
      status = SIGNLC(GETEDT(), store_codes::kCodeNotValidHere, "FMSKPV", "C ", name);
      return;
    }
  }
  if (!is_failure(status)) status = 0;
}

void FMSIZV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& subfield,
            int32_t& size, int32_t& status) {
  const int32_t ld = lu_descriptor;
  size = 0;
  status = 0;
  const int32_t before = cursor_position(ld, record, status);
  if (is_failure(status)) return;
  const int32_t code = frame_word(subfield, sf_words::kCode);
  int32_t ignored = 0;
  int32_t at = 0;
  if (code == kUvari || code == kOrigin || code == kAscii || code == kIdent || code == kUnits) {
    // Measured from the value's own bytes: the cursor cannot stand behind
    // the last byte of a record, so stepping over a value that ends the
    // record would come up one byte short.
    size = value_size_at_cursor(ld, record, code, status);
  } else {
    FMSKPV(ld, record, subfield, status);
    if (!is_failure(status)) size = cursor_position(ld, record, ignored) - before;
  }
  // The cursor goes back even when measuring failed, and the outcome of that goes into ignored so
  // that the status of the measuring survives.
  LR2POS(ld, record, before, at, ignored);
}

// A variable value has to be the very one at the cursor, because its size moves what follows; a
// fixed one must not lie beyond the cursor. With the cursor at slot 3, subfield 2, element 1, a
// fixed subfield 1 of element 1 is admitted, but element 2 and slot 4 are not.
bool FMVRES(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& element) {
  const int32_t d = descriptor;
  const int32_t slot = frame_word(entry, fm_words::kSlot);
  const int32_t number = frame_word(subfield, sf_words::kNumber);
  if (variable_subfield(subfield)) {
    return slot == cursor_slot(d) && number == cursor_subfield(d) && element == cursor_element(d);
  }
  return slot < cursor_slot(d) ||
         (slot == cursor_slot(d) &&
          (element < cursor_element(d) || (element == cursor_element(d) && number <= cursor_subfield(d))));
}

}  // namespace wellio
