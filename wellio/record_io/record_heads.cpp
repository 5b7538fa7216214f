/*
 * Reads the object name at the front of an LU's current record and, for end-of-data records, the
 * value behind it. Both entry points resolve the LU to its descriptor and record, then move the
 * cursor to the first byte. The reads are given no position: each one goes on where the one before
 * it stopped, so their order must match the layout of the record.
 */
#include "wellio/record_io/record_heads.h"

#include <string_view>

#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/sequential_values.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace texts = record_io_texts;

constexpr int32_t kOrigin = 22;
constexpr int32_t kUshort = 15;
constexpr int32_t kIdent = 19;
constexpr int32_t kEndOfData = 127;
constexpr std::string_view kDitto = report_texts::kNoConversionUnit;

// The LU check and the current record, with its cursor at the first byte.
int32_t record_at_start(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  // A result of 0 means there is nothing to read, and status holds what lu_check or SIGNLI left.
  // The cursor is not moved here; callers do that with to_first_byte.
  status = 0;
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record == 0) {
    status = SIGNLI(GETEDT(), codes::kRecordNotOpen, routine, "I ", lu);
    return 0;
  }
  return record;
}

void to_first_byte(int32_t ld, int32_t record, int32_t& status) {
  int32_t position = 0;
  LR2POS(ld, record, 1, position, status);
}

}  // namespace

void GTIFLN(const int32_t& lu, int32_t& origin, int32_t& copy_number, FixedText identifier,
            int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_at_start(lu, "GTIFLN", ld, status);
  if (record == 0) return;
  to_first_byte(ld, record, status);
  if (is_failure(status)) return;
  // The reads follow each other untested: the identifier's status is the
  // routine's.
  IGSDAT(lu, kOrigin, origin, kDitto, kDitto, status);
  IGSDAT(lu, kUshort, copy_number, kDitto, kDitto, status);
  CGSDAT(lu, kIdent, identifier, kDitto, kDitto, status);
}

void GTEODI(const int32_t& lu, int32_t& origin, int32_t& copy_number, FixedText identifier,
            int32_t& value, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_at_start(lu, "GTEODI", ld, status);
  if (record == 0) return;
  const int32_t type = at(record, lr_words::kType);
  // An EFLR is refused even when its type is 127, because the type number counts only for IFLRs.
  if (at(record, lr_words::kExplicit) != 0 || type != kEndOfData) {
    const std::string_view kind =
        at(record, lr_words::kExplicit) != 0 ? texts::kEflr : texts::kIflr;
    status = SIGNLICIC(GETEDT(), kStatusWrongRecordKind, "GTEODI", "ICIC ", lu, kind, type,
                       texts::kEndOfDataKind);
    return;
  }
  to_first_byte(ld, record, status);
  if (is_failure(status)) return;
  IGSDAT(lu, kOrigin, origin, kDitto, kDitto, status);
  if (!is_failure(status)) IGSDAT(lu, kUshort, copy_number, kDitto, kDitto, status);
  if (!is_failure(status)) CGSDAT(lu, kIdent, identifier, kDitto, kDitto, status);
  if (is_failure(status)) {
    // Moving the cursor back may overwrite status, so the code of the failed read is kept aside
    // for the caller.
    const int32_t failure = status;
    to_first_byte(ld, record, status);
    status = failure;
    return;
  }
  // Reached only once the whole name is read; a failure here does not move the cursor back.
  RPGIV1(ld, record, kUshort, 0, value, status);
}

}  // namespace wellio
