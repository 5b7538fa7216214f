/*
 * Copies a whole logical record from one LU to another, LR2CPY on DLIS and LRCOPY on LIS. Both put
 * the source's cursor at the record's start, write out the target LU's current record if it has
 * one, create a new record there and let copy_extents fill it. The target's kCurrentRecord holds
 * the new record until it is written or discarded. A walk that ends with 66711 gets it written;
 * another ending signals the copying error, discards it and returns the status that ended the
 * walk.
 */
#include "wellio/record_io/record_copies.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace xw = extent_words;
namespace rw = lr_words;

void signal_copy_error(int32_t sld, int32_t tld, int32_t sr, std::string_view routine) {
  SIGNLIIII(GETEDT(), codes::kErrorCopying, routine, "IIII ", lu_number_of(sld),
            at(sr, rw::kNumber), at(sr, rw::kType), lu_number_of(tld));
}

// Puts every extent of the source from its cursor on into the target record;
// gives the status that ended the walk (66711 at the end of the record).
int32_t copy_extents(int32_t sld, int32_t tld, int32_t sr, int32_t tr, bool lis) {
  int32_t status = 0;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    const int32_t x = at(sr, rw::kCursorExtent);
    const int32_t offset = at(sr, rw::kCursorOffset);
    // The whole extent is counted from the cursor's offset, so the cursor must stand on the
    // extent's first byte; the callers position it there beforehand.
    const int32_t bytes = lis ? at(x, xw::kDataEnd) - at(x, xw::kDataStart) : at(x, xw::kDataBytes);
    LRPPBP(tld, tr, bytes, at(at(x, xw::kRecord), pr_words::kBuffer), offset, status);
    if (is_failure(status)) return status;
    next_extent(sld, sr, lis, status);
    if (is_failure(status)) return status;
    // An extent that stays the same means there is no next one, so the copy is complete.
    if (at(sr, rw::kCursorExtent) == x) return codes::kEndOfRecord;
    // LRPPBP moves the target's cursor alone. The source's position is taken from the extent just
    // entered: 101 after a first DLIS extent of 100 bytes.
    at(sr, rw::kCursorPosition) = at(at(sr, rw::kCursorExtent), xw::kPosition);
  }
  report_wild_loop(lis ? "LRCOPY" : "LR2CPY", texts::kWildLoop300, status);
  return status;
}

}  // namespace

void LR2CPY(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, int32_t& status) {
  const int32_t sld = source_lu_descriptor;
  const int32_t tld = target_lu_descriptor;
  const int32_t sr = source_record;
  if (zero_descriptor(sr, "LR2CPY", texts::kZeroLrp, status)) return;
  if (zero_descriptor(sld, "LR2CPY", texts::kZeroLdp, status)) return;
  if (zero_descriptor(tld, "LR2CPY", texts::kZeroLdp, status)) return;
  status = 0;
  if (at(sr, rw::kCursorPosition) != 1) {
    int32_t position = 0;
    LR2POS(sld, sr, 1, position, status);
    if (is_failure(status)) {
      signal_copy_error(sld, tld, sr, "LR2CPY");
      return;
    }
  }
  int32_t& current = at(tld, lu_words::kCurrentRecord);
  if (current != 0) {
    LR2WRT(tld, current, status);
    // `current` refers to the LU's own word; clearing it keeps the record just written from
    // staying there when LR2CRE makes no new one.
    current = 0;
  }
  const int32_t encrypted = has(sr, rw::kFlags, lr_flags::kEncrypted) ? 1 : 0;
  int32_t tr = 0;
  LR2CRE(tld, at(sr, rw::kType), at(sr, rw::kExplicit), encrypted, tr, status);
  if (tr == 0) return;
  // Just the encrypted bit is carried over; the new record keeps its other flags as created.
  at(tr, rw::kFlags) |= at(sr, rw::kFlags) & lr_flags::kEncrypted;
  current = tr;
  const int32_t ended = copy_extents(sld, tld, sr, tr, false);
  if (ended == codes::kEndOfRecord) {
    LR2WRT(tld, tr, status);
    at(tld, lu_words::kCurrentRecord) = 0;
    return;
  }
  signal_copy_error(sld, tld, sr, "LR2CPY");
  // The new record was never written: it leaves its visible records.
  LRDECW(tld, tr, status);
  at(tld, lu_words::kCurrentRecord) = 0;
  // LRDECW was given `status` too, so the one that ended the walk is put back.
  status = ended;
}

void LRCOPY(const int32_t& source_lu_descriptor, const int32_t& target_lu_descriptor,
            const int32_t& source_record, int32_t& status) {
  const int32_t sld = source_lu_descriptor;
  const int32_t tld = target_lu_descriptor;
  const int32_t sr = source_record;
  if (zero_descriptor(sr, "LRCOPY", texts::kZeroLrp, status)) return;
  if (zero_descriptor(sld, "LRCOPY", texts::kZeroLdp, status)) return;
  if (zero_descriptor(tld, "LRCOPY", texts::kZeroLdp, status)) return;
  status = 0;
  // A LIS cursor stands at 0 at the record's start, where LR2CPY tests for 1; LRCPOS still takes
  // that place as 1.
  if (at(sr, rw::kCursorPosition) != 0) {
    int32_t position = 0;
    LRCPOS(sld, sr, 1, position, status);
    if (is_failure(status)) {
      signal_copy_error(sld, tld, sr, "LRCOPY");
      return;
    }
  }
  int32_t& current = at(tld, lu_words::kCurrentRecord);
  if (current != 0) {
    LRWRIT(tld, current, status);
    current = 0;
  }
  int32_t tr = 0;
  LRCREA(tld, at(sr, rw::kType), tr, status);
  if (tr == 0) return;
  current = tr;
  const int32_t ended = copy_extents(sld, tld, sr, tr, true);
  if (ended == codes::kEndOfRecord) {
    LRWRIT(tld, tr, status);
    at(tld, lu_words::kCurrentRecord) = 0;
    return;
  }
  signal_copy_error(sld, tld, sr, "LRCOPY");
  int32_t ignored = 0;
  LRDECO(tld, tr, ignored);
  at(tld, lu_words::kCurrentRecord) = 0;
  status = ended;
}

}  // namespace wellio
