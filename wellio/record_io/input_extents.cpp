#include "wellio/record_io/input_extents.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace lw = lu_record_words;
namespace xw = extent_words;

// Ends the record at the extent before; 0 for the caller to return.
int32_t end_record(int32_t r) {
  at(r, lr_words::kFlags) |= lr_flags::kComplete;
  return 0;
}

}  // namespace

int32_t next_listed_extent(int32_t ld, int32_t r, int32_t c, const InputExtentRules& rules,
                           int32_t& status) {
  const int32_t lu = lu_number_of(ld);
  const int32_t lrn = at(ld, lu_words::kLogicalRecordNumber);
  if (has(r, lr_words::kFlags, lr_flags::kComplete)) {
    status = codes::kEndOfRecord;
    return 0;
  }
  if (!rules.goes_on(c)) {
    status = SIGNLIIII(GETEDT(), codes::kEndOfRecord, rules.routine, "IIII ", lu, lrn, ld, r);
    // An unusable last extent may have lost its successor mark: read on.
    if (!rules.unusable(c)) return end_record(r);
  }
  while (at(ld, lw::kExtentHead) == 0) {
    int32_t read = 0;
    rules.read(ld, read, status);
    if (status == record_io_codes::kEndOfFile || status == rules.passed_over) continue;
    if (is_failure(status)) {
      const int32_t failure = status;
      if (rules.goes_on(c) && failure != record_io_codes::kEndOfTape &&
          failure != rules.quiet_end) {
        const int32_t next_prn = at(at(c, xw::kRecord), pr_words::kNumber) + 1;
        SIGNLIIIII(GETEDT(), codes::kSuccessorError, rules.routine, "IIIII ", lu, next_prn, lrn, ld,
                   r);
      }
      status = failure;
      return end_record(r);
    }
  }
  const int32_t n = at(ld, lw::kExtentHead);
  // An extent that starts a record of its own stays listed for the next read.
  if (!rules.continues(n) && !rules.goes_on(c)) return end_record(r);
  if (at(n, xw::kType) != at(c, xw::kType)) {
    status = SIGNLIIIIII(GETEDT(), codes::kRecordTypeError, rules.routine, "IIIIII ", lu,
                         at(at(n, xw::kRecord), pr_words::kNumber), lrn, ld, r, n);
    const int32_t severity = severity_of(status);
    const bool unanswered = severity == 6 || severity == 7;
    if (severity == 4 || (unanswered && !(rules.unusable(n) && rules.goes_on(c)))) {
      return end_record(r);
    }
    at(r, lr_words::kFlags) |= lr_flags::kSequenceError;
  }
  return take_listed_extent(ld);
}

}  // namespace wellio
