/*
 * Ends work on a logical file. CLSFIL checks the LU and sends a LIS one to the LIS routines and
 * others to DLCLSF, which finishes an output file or, on input, calls next_record_to_close until a
 * file header turns up or reading ends. That header is handed back with SLURET, so the LU is left
 * just before the next file.
 */
#include "wellio/readwrite/file_closing.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace io_codes = record_io_codes;

constexpr int32_t kLisFormat = 1;
constexpr int32_t kFileHeaderType = 0;
// A LIS unit's record sequence is past a file header from state 4 on (see
// record_sequence.h: 4 after a file trailer, 5 after a file header, and the
// states of the file's records after that).
constexpr int32_t kFirstStateInFile = 4;
constexpr int32_t kSequenceStateBits = 0xF;

}  // namespace

bool next_record_to_close(int32_t lu_descriptor, std::string_view routine, int32_t& type,
                          int32_t& status, int32_t& reported) {
  const int32_t ld = lu_descriptor;
  reported = 0;
  // The guard counts reads that failed in a row: records read are the
  // file's, however many it has.
  for (int32_t failed = 0; failed < kMaxSteps;) {
    // Tested before each read, so an LU already at its end gives this status without another read.
    if (has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit)) {
      status = io_codes::kEndOfStorageSet;
      return false;
    }
    SLUREA(ld, type, status);
    // reported carries the signal's result while status keeps the read's own, so a caller can
    // choose between them.
    if (codes::is_severe(status)) {
      reported = SIGNLI(GETEDT(), codes::kFailureClosing, routine, "I ", lu_number_of(ld));
      return false;
    }
    if (status == io_codes::kEndOfStorageSet || status == io_codes::kEndOfTape ||
        status == record_layer_codes::kStorageUnitEnded) {
      return false;
    }
    // A warning still counts as a record read.
    if (!is_failure(status)) return true;
    ++failed;
  }
  return false;
}

void DLCLSF(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  if (is_output_lu(ld)) {
    // The pending record has to be out before the mark that follows it, and the flush comes last
    // to push both out. A failure stops the sequence, so no mark is written after a lost record.
    SLUFLU(ld, status);
    if (is_failure(status)) return;
    DCWEOF(device_control_of(ld), status);
    if (is_failure(status)) return;
    SFLUSH(lu_number_of(ld), status);
    return;
  }
  for (;;) {
    int32_t type = 0;
    int32_t reported = 0;
    if (!next_record_to_close(ld, "DLCLSF", type, status, reported)) return;
    const int32_t record = at(ld, lu_words::kCurrentRecord);
    // The type alone does not tell: type 0 is a file header in an explicitly formatted record but
    // frame data in an indirectly formatted one.
    if (record != 0 && at(record, lr_words::kExplicit) != 0 && type == kFileHeaderType) {
      SLURET(ld, status);
      return;
    }
  }
}

void CLSFIL(const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    SIGNLI(GETEDT(), codes::kFailureClosing, "CLSFIL", "I ", lu);
    return;
  }
  if (lu_format_of(ld) == kLisFormat) {
    const int32_t state = at(ld, lu_words::kSequenceState) & kSequenceStateBits;
    if (state < kFirstStateInFile && !has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck)) {
      status = SIGNLI(GETEDT(), codes::kFileNotOpen, "CLSFIL", "I ", lu);
      return;
    }
    lis_file_routines().LSCLSF(ld, status);
    return;
  }
  DLCLSF(ld, status);
}

}  // namespace wellio
