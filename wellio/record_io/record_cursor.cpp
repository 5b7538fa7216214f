/*
 * Moves the cursor of a logical record along its chain of extents and reports the record's length
 * and remaining bytes. A target in the cursor's own extent is reached by arithmetic, an earlier
 * one by searching the extents still linked, and a later one by asking NLRLX or LRNLX for extents
 * until one holds it. LR2MOV turns its count into an LR2POS call, while LRCPOS and LRCMOV share
 * lis_position. All state lives in the descriptors' words, and a forward move on an output LU can
 * also lengthen the record.
 */
#include "wellio/record_io/record_cursor.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lis_extents.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/segments.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace xw = extent_words;
namespace rw = lr_words;

// The record is tested first and one zero ends the test, so at most one report is made. Callers
// must return on true, before `at` is used with index 0.
bool descriptors_missing(int32_t ld, int32_t r, std::string_view routine, int32_t& status) {
  return zero_descriptor(r, routine, texts::kZeroLrp, status) ||
         zero_descriptor(ld, routine, texts::kZeroLdp, status);
}

// The three words must change together: offset minus data start equals position minus the extent's
// position. With data start 8 and extent position 101, position 111 stands at offset 18.
void place_cursor(int32_t r, int32_t x, int32_t offset, int32_t position) {
  at(r, rw::kCursorExtent) = x;
  at(r, rw::kCursorOffset) = offset;
  at(r, rw::kCursorPosition) = position;
}

// On an output record the bytes a move passes over become part of it.
void note_output_reach(int32_t ld, int32_t r, bool lis) {
  if (!is_output_lu(ld)) return;
  const int32_t x = at(r, rw::kCursorExtent);
  // Both words only grow here, so a move to an earlier place in the data cuts nothing off.
  at(x, xw::kDataEnd) = std::max(at(x, xw::kDataEnd), at(r, rw::kCursorOffset));
  // The length counts the bytes before the cursor: LIS position 10 and DLIS position 11 both stand
  // for 10 bytes.
  const int32_t reach = lis ? at(r, rw::kCursorPosition) : at(r, rw::kCursorPosition) - 1;
  at(r, rw::kLength) = std::max(at(r, rw::kLength), reach);
}

// DLIS: the data bytes an extent holds.
int32_t dlis_extent_bytes(int32_t ld, int32_t x) {
  return is_output_lu(ld) ? at(x, xw::kDataBytes) : at(x, xw::kDataLimit);
}

// DLIS: the last offset of the extent the cursor may stand on.
int32_t dlis_last_offset(int32_t ld, int32_t x) {
  if (is_output_lu(ld)) return at(x, xw::kDataLimit) - segment_trailer_room(ld);
  // On input word 13 is a byte count, not an offset: data start 8 and 50 bytes give 57.
  return at(x, xw::kDataStart) + at(x, xw::kDataLimit) - 1;
}

// The report names LRCPOS for LRCMOV too, because both move through lis_position.
void signal_not_positioned(int32_t ld, int32_t r, int32_t target, int32_t& status) {
  status = SIGNLIII(GETEDT(), codes::kCursorNotPositioned, "LRCPOS", "III ", lu_number_of(ld),
                    at(r, rw::kNumber), target);
}

// LIS: true when the 0-based target lies in the extent (or, on output, in
// the room it has).
bool lis_extent_holds(int32_t ld, int32_t x, int32_t target) {
  const int32_t a = target - at(x, xw::kPosition);
  if (a < 0) return false;
  if (a < at(x, xw::kDataEnd) - at(x, xw::kDataStart)) return true;
  // On output the cursor may pass the data written so far, up to and including the limit offset.
  return is_output_lu(ld) && at(x, xw::kDataLimit) - at(x, xw::kDataStart) >= a;
}

// LIS: the cursor to a 0-based target, as LRCPOS moves it for a position above 0.
void lis_position(int32_t ld, int32_t r, int32_t target, int32_t& status) {
  int32_t x = at(r, rw::kCursorExtent);
  const int32_t a = target - at(x, xw::kPosition);
  // Distance 0 is taken without a bounds test, so the cursor can stand at the start of an extent
  // that holds no data yet.
  if (a == 0 || (a > 0 && lis_extent_holds(ld, x, target))) {
    place_cursor(r, x, at(x, xw::kDataStart) + a, target);
    note_output_reach(ld, r, true);
    return;
  }
  if (a < 0) {
    int32_t steps = 0;
    // Going back, the search starts at the first extent still linked. If that one begins after the
    // target, the wanted bytes lie before everything the record holds.
    for (int32_t e = at(r, rw::kFirstExtent); e != 0 && steps < kMaxSteps;
         e = at(e, xw::kLink), ++steps) {
      if (at(e, xw::kPosition) > target) {
        status = SIGNLI(GETEDT(), codes::kRequiresBufferedMode, "LRCPOS", "I ", lu_number_of(ld));
        break;
      }
      // The limit is an offset here and is turned into a position: start 4, limit 53 and extent
      // position 100 give 149, so target 120 is held and goes to offset 24.
      if (target <= at(e, xw::kDataLimit) + at(e, xw::kPosition) - at(e, xw::kDataStart)) {
        place_cursor(r, e, target + at(e, xw::kDataStart) - at(e, xw::kPosition), target);
        return;
      }
    }
    // This replaces any status set in the loop; the added 1 gives the target as callers count it.
    signal_not_positioned(ld, r, target + 1, status);
    return;
  }
  for (int32_t steps = 0; !lis_extent_holds(ld, x, target); ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LRCPOS", report_texts::kWildLoop100, status);
      return;
    }
    int32_t next_status = 0;
    LRNLX(ld, r, next_status);
    // An unchanged cursor extent counts as failure too, or the loop would test the same extent
    // again. LRNLX's own code stays in next_status and the caller gets the positioning error.
    if (is_failure(next_status) || at(r, rw::kCursorExtent) == x) {
      signal_not_positioned(ld, r, target + 1, status);
      return;
    }
    x = at(r, rw::kCursorExtent);
  }
  place_cursor(r, x, at(x, xw::kDataStart) + target - at(x, xw::kPosition), target);
  note_output_reach(ld, r, true);
}

}  // namespace

void next_extent(int32_t ld, int32_t r, bool lis, int32_t& status) {
  if (lis) {
    LRNLX(ld, r, status);
  } else {
    NLRLX(ld, r, status);
  }
}

void LR2POS(const int32_t& lu_descriptor, const int32_t& record, const int32_t& position,
            int32_t& position_out, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LR2POS", status)) return;
  status = 0;
  const int32_t p = position;
  int32_t x = at(r, rw::kCursorExtent);
  if (p < 0) {
    NLRLX(ld, r, status);
    if (is_failure(status) || at(r, rw::kCursorExtent) == x) {
      // Without a next extent the cursor goes to the start of the current one, not back to where
      // it stood.
      place_cursor(r, x, at(x, xw::kDataStart), at(x, xw::kPosition));
      status = SIGNL0(GETEDT(), codes::kNoNextSegment, "LR2POS", " ");
    } else {
      x = at(r, rw::kCursorExtent);
      place_cursor(r, x, at(x, xw::kDataStart), at(x, xw::kPosition));
    }
  } else if (p > 0) {
    const int32_t d = p - at(r, rw::kCursorPosition);
    // With data start 8, 50 input bytes and extent position 101, the last position is 57 + 101 - 8
    // = 150: 150 is reached here, 151 needs the next extent.
    if (d > 0 && dlis_last_offset(ld, x) + at(x, xw::kPosition) - at(x, xw::kDataStart) >= p) {
      place_cursor(r, x, at(r, rw::kCursorOffset) + d, p);
      note_output_reach(ld, r, false);
    } else if (d < 0) {
      int32_t e = x;
      for (int32_t steps = 0; e != 0 && steps < kMaxSteps; e = at(e, xw::kPrevious), ++steps) {
        if (at(e, xw::kPosition) <= p && p < dlis_extent_bytes(ld, e) + at(e, xw::kPosition)) break;
        // A position before the cursor but not before its extent's start must lie in that extent,
        // so its byte count need not confirm it.
        if (e == x && p >= at(x, xw::kPosition)) break;
      }
      if (e != 0) {
        place_cursor(r, e, p + at(e, xw::kDataStart) - at(e, xw::kPosition), p);
      } else {
        // The chain ended before the position was found; the cursor has not moved.
        status = SIGNL0(GETEDT(), codes::kCannotGoToPosition, "LR2POS", " ");
      }
    } else if (d > 0) {
      for (int32_t steps = 0;; ++steps) {
        if (steps >= kMaxSteps) {
          report_wild_loop("LR2POS", report_texts::kWildLoop100, status);
          return;
        }
        // The bytes passed over belong to the record, so an output extent is marked full, up to
        // the room kept for the trailer, before the next one is made.
        if (is_output_lu(ld)) at(x, xw::kDataEnd) = dlis_last_offset(ld, x) + 1;
        int32_t next_status = 0;
        NLRLX(ld, r, next_status);
        if (is_failure(next_status) || at(r, rw::kCursorExtent) == x) {
          if (is_output_lu(ld)) {
            status = next_status;
          } else {
            const int32_t last = at(r, rw::kLastExtent);
            // An input record that ends too early leaves the cursor on its last byte, whose
            // 1-based position equals the record length.
            place_cursor(r, last, at(last, xw::kDataLimit) + at(last, xw::kDataStart) - 1,
                         at(r, rw::kLength));
            status = SIGNL0(GETEDT(), codes::kCannotGoToPosition, "LR2POS", " ");
          }
          break;
        }
        x = at(r, rw::kCursorExtent);
        const int32_t offset = p - at(x, xw::kPosition);
        const bool fits = is_output_lu(ld)
                              ? at(x, xw::kDataStart) + offset <= dlis_last_offset(ld, x)
                              : offset < at(x, xw::kDataEnd);
        if (fits) {
          place_cursor(r, x, at(x, xw::kDataStart) + offset, p);
          note_output_reach(ld, r, false);
          break;
        }
      }
    }
  }
  position_out = at(r, rw::kCursorPosition);
}

void LR2MOV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& position_out, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LR2MOV", status)) return;
  status = 0;
  position_out = at(r, rw::kCursorPosition);
  if (count == 0) return;
  const int32_t target = position_out + count;
  // LR2POS reads 0 and negative positions as special requests, so such targets are refused here.
  // From position 5 a count of -5 gives 0, which LR2POS would merely report.
  if (target > 0) {
    LR2POS(ld, r, target, position_out, status);
    return;
  }
  status = SIGNLIII(GETEDT(), codes::kCursorNotPositioned, "LR2MOV", "III ", lu_number_of(ld),
                    at(r, rw::kNumber), target);
}

void LRCPOS(const int32_t& lu_descriptor, const int32_t& record, const int32_t& position,
            int32_t& position_out, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LRCPOS", status)) return;
  status = 0;
  if (position < 0) {
    const int32_t x = at(r, rw::kCursorExtent);
    LRNLX(ld, r, status);
    if (is_failure(status) || at(r, rw::kCursorExtent) == x) {
      place_cursor(r, x, at(x, xw::kDataStart), at(x, xw::kPosition));
      signal_not_positioned(ld, r, position, status);
    } else {
      const int32_t n = at(r, rw::kCursorExtent);
      place_cursor(r, n, at(n, xw::kDataStart), at(n, xw::kPosition));
    }
  } else if (position > 0) {
    // Position 1 becomes target 0, the first byte; the 1 is added again on the way out.
    lis_position(ld, r, position - 1, status);
  }
  position_out = at(r, rw::kCursorPosition) + 1;
}

void LRCMOV(const int32_t& lu_descriptor, const int32_t& record, const int32_t& count,
            int32_t& position_out, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LRCMOV", status)) return;
  status = 0;
  // The stored position already counts from 0: 9 plus a count of 5 gives 14, reported as 15.
  if (count != 0) lis_position(ld, r, at(r, rw::kCursorPosition) + count, status);
  position_out = at(r, rw::kCursorPosition) + 1;
}

int32_t LRGSLR(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LRGSLR", status)) return -1;
  status = 0;
  // The length is returned all the same, so a caller has to look at the status before taking it as
  // final.
  if (!is_output_lu(ld) && !has(r, rw::kFlags, lr_flags::kComplete)) status = codes::kSizeGreater;
  return at(r, rw::kLength);
}

int32_t LRGREM(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (descriptors_missing(ld, r, "LRGREM", status)) return -1;
  status = 0;
  if (!is_output_lu(ld) && !has(r, rw::kFlags, lr_flags::kComplete))
    status = codes::kRemainingMoreThan;
  const bool lis = lu_format_of(ld) == 1;
  // The byte under the cursor is counted. At the start of a 100-byte record LIS gives 100 - 0 and
  // DLIS 100 - 1 + 1.
  return at(r, rw::kLength) - at(r, rw::kCursorPosition) + (lis ? 0 : 1);
}

}  // namespace wellio
