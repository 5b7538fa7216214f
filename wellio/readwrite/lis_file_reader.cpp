#include "wellio/readwrite/lis_file_reader.h"

#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_header_layout.h"
#include "wellio/readwrite/lis_header_readers.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/store_access.h"

namespace wellio {
namespace {

namespace codes = readwrite_codes;
namespace texts = readwrite_texts;
namespace io_codes = record_io_codes;
namespace layer_codes = record_layer_codes;
namespace su_codes = storage_unit_codes;
namespace lw = lu_record_words;

constexpr int32_t kStopAtData = 1;
constexpr int32_t kDataType = 0;
constexpr int32_t kShownFileName = 10;
constexpr int32_t kFileNameLength = 65;
constexpr int32_t kSequenceStateBits = 0xF;

// A record of a type without a reader: RD 385 under the routine; the
// signal's result is the status.
int32_t skip_record(int32_t ld, int32_t type, std::string_view routine) {
  return SIGNLIIII(GETEDT(), codes::kSkipRecordType, routine, "IIII ", lu_number_of(ld),
                   current_lis_record_number(ld), at(ld, lu_words::kPhysicalRecordNumber), type);
}

// A static record of a file (a table, a data format specification, a text
// or type-47 record) to its reader; a type without one is skipped.
void read_static_record(int32_t context, int32_t ld, int32_t type, std::string_view routine,
                        int32_t& status) {
  const LisRecordReaders& readers = lis_record_readers();
  const int32_t lu = lu_number_of(ld);
  if (has(ld, lu_words::kSequenceState, kLisTextRecordClass)) {
    if (readers.R7STR != nullptr) return readers.R7STR(context, ld, status);
  } else if (type == 34 || type == 42) {
    if (readers.R734 != nullptr) return readers.R734(context, lu, status);
  } else if (type == 64) {
    if (readers.R764 != nullptr) return readers.R764(context, lu, status);
  } else if (type == 47) {
    if (readers.R747 != nullptr) return readers.R747(context, ld, status);
  }
  status = skip_record(ld, type, routine);
}

// The record-sequence state before the LU's last record, as when that
// record had not been read.
void sequence_state_back(int32_t ld) {
  at(ld, lu_words::kSequenceState) = at(ld, lw::kSequenceState1);
  at(ld, lw::kSequenceState1) = at(ld, lw::kSequenceState2);
}

// LSRREL and LSRTAP.
void first_reel_or_tape(const lis_headers::HeaderKind& kind, std::string_view routine, int32_t lu,
                        int32_t& status) {
  status = 0;
  const bool reel = &kind == &lis_headers::kReel;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld != 0 && !reel && (at(ld, lu_words::kSequenceState) & kSequenceStateBits) == 0 &&
      !has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck)) {
    status = SIGNLI(GETEDT(), codes::kReelNotOpen, routine, "I ", lu);
    return;
  }
  if (ld != 0) {
    const StarWildcard star;
    if (reel) {
      LUFREL(ld, store_texts::kAnyText, 0, status);
    } else {
      LUFTAP(ld, store_texts::kAnyText, 0, status);
    }
    if (!is_failure(status)) {
      const ScratchBlock block(-1, status);
      if (!block.made()) return;
      if (reel) {
        RD132(block.block(), ld, status);
      } else {
        RD130(block.block(), ld, status);
      }
      return;
    }
  }
  const int32_t failure = status;
  SIGNLIC(GETEDT(), reel ? su_codes::kLogicalReelNotFound : su_codes::kLogicalTapeNotFound, routine,
          "IC ", lu, store_texts::kAnyText);
  status = failure;
}

// The file header given back to the LU, read again: its sequence number and
// name. The header's body is read through the record layer, whatever
// physical records it spans (the original design took it from the physical
// record behind the header's first bytes, which need not hold all of it).
void take_given_back_header(int32_t ld, int32_t& sequence, FixedText name, int32_t& status) {
  int32_t type = 0;
  SLUREA(ld, type, status);
  if (is_failure(status)) return;
  sequence = at(ld, lu_words::kFilesMet);
  std::string body(static_cast<std::size_t>(lis_headers::kFile.body_length), ' ');
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  int32_t read = 0;
  int32_t position = 0;
  LRCPOS(ld, record, 1, position, read);
  int32_t count = 0;
  if (!is_failure(read))
    LRGCBL(ld, record, lis_headers::kFile.body_length, count, FixedText(body), read);
  const std::string_view field = std::string_view(body).substr(0, kShownFileName);
  const std::size_t first = field.find_first_not_of(' ');
  std::string shown(first == std::string_view::npos ? std::string_view{} : field.substr(first));
  name.assign(shown);
  shown.resize(kShownFileName, ' ');
  SIGNLCCII(GETEDT(), su_codes::kFileNameRead, "SKPFIL", "CCII ", shown, body, lu_number_of(ld),
            current_lis_record_number(ld));
  status = 0;
}

// The sequence-check flag of an LU set while this lives, then as it was.
class SuspendedSequenceChecks {
 public:
  explicit SuspendedSequenceChecks(int32_t ld)
      : ld_(ld), was_set_(has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck)) {
    at(ld_, lu_words::kFlags) |= lu_flags::kNoSequenceCheck;
  }
  ~SuspendedSequenceChecks() {
    if (!was_set_) at(ld_, lu_words::kFlags) &= ~lu_flags::kNoSequenceCheck;
  }
  SuspendedSequenceChecks(const SuspendedSequenceChecks&) = delete;
  SuspendedSequenceChecks& operator=(const SuspendedSequenceChecks&) = delete;

 private:
  int32_t ld_;
  bool was_set_;
};

}  // namespace

void LSRREL(const int32_t& lu, int32_t& status) {
  first_reel_or_tape(lis_headers::kReel, "LSRREL", lu, status);
}

void LSRTAP(const int32_t& lu, int32_t& status) {
  first_reel_or_tape(lis_headers::kTape, "LSRTAP", lu, status);
}

void LSOPNF(const int32_t& context, const int32_t& lu, const int32_t& lu_descriptor,
            std::string_view file_number, std::string_view file_name, int32_t& sequence,
            FixedText name, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  sequence = -1;
  name.fill();
  if (is_any_key(file_number) && is_any_key(file_name)) {
    const int32_t next = at(ld, lw::kRecordListHead);
    if (next != 0 && is_waiting_file_header(ld, next)) {
      take_given_back_header(ld, sequence, name, status);
      if (!is_failure(status)) RD128(context, ld, status);
      return;
    }
  }
  const bool ended_before = has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit);
  int32_t number = 0;
  TextBuffer<kFileNameLength> found;
  if (is_any_key(file_number) && is_any_key(file_name)) {
    const bool after_mark =
        (device_control_of(ld)[device_words::kFlags] & device_flags::kAtTapeMark) != 0;
    SKPFLW(ld, after_mark ? 0 : 1, number, found.text_arg(), status);
    if (status == su_codes::kNotOnStorageUnit) {
      SIGNLCI(GETEDT(), su_codes::kNotOnStorageUnit, "OPNFIL", "CI ",
              record_io_texts::kFileHeaderKind, lu_row(lu)->suSequence);
    }
  } else {
    SFNDFH(ld, file_number, file_name, number, found.text_arg(), status);
  }
  if (ended_before || has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit)) {
    status = io_codes::kEndOfStorageSet;
    return;
  }
  if (is_failure(status)) {
    status = codes::kFileNotOnLu;
    return;
  }
  sequence = number;
  name.assign(found.trimmed());
  RD128(context, ld, status);
}

void LSRDFL(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& last_type,
            int32_t& status) {
  status = 0;
  last_type = -1;
  bool data_seen = false;
  const int32_t ld = start_reading_file(context, lu, status);
  if (ld == 0) return;
  for (;;) {
    int32_t type = 0;
    if (!next_record_of_file(context, lu, ld, data_seen, type, status)) return;
    const int32_t read = status;
    int32_t ignored = 0;
    if (has(ld, lu_words::kSequenceState, kLisStaticRecordClass)) {
      int32_t stored = 0;
      read_static_record(context, ld, type, "RDFILE", stored);
      if (codes::is_severe(stored)) {
        status = stored;
        report_logical_file_not_read(context, lu, "RDFILE", kShownFileName);
        return;
      }
      if (is_failure(stored)) sequence_state_back(ld);
      continue;
    }
    if (type == lis_headers::kFile.trailer_type) {
      // A trailer that cannot be stored is reported by RD129; the file is
      // read on.
      RD129(context, ld, ignored);
      continue;
    }
    if (type == kDataType) {
      data_seen = true;
      if (mode != kStopAtData) continue;
      last_type = kDataType;
      SLURET(ld, ignored);
      status = read;
      return;
    }
    SLURET(ld, ignored);
    status = data_seen ? read : codes::kNoData;
    return;
  }
}

void LSRDGB(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record == 0) {
    status = SIGNLI(GETEDT(), layer_codes::kRecordNotOpen, "RDGDB", "I ", lu);
    return;
  }
  int32_t position = 0;
  int32_t ignored = 0;
  LRCPOS(ld, record, 1, position, ignored);
  const int32_t type = at(record, lr_words::kType);
  switch (type) {
    case 128:
      return RD128(context, ld, status);
    case 129:
      return RD129(context, ld, status);
    case 130:
      return RD130(context, ld, status);
    case 131:
      return RD131(context, ld, status);
    case 132:
      return RD132(context, ld, status);
    case 133:
      return RD133(context, ld, status);
    default:
      return read_static_record(context, ld, type, "RDGDB", status);
  }
}

void LSCLSF(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t lu = lu_number_of(ld);
  const UpperLayerServices& services = upper_layer_services();
  status = 0;
  int32_t ignored = 0;
  services.SFMDEC(ld, ignored);
  const ScratchBlock block(-1, ignored);
  if (is_output_lu(ld)) {
    services.FMFLUS(ld, status);
    if (!is_failure(status)) SLUFLU(ld, status);
    if (!is_failure(status)) DCWEOF(device_control_of(ld), status);
    if (!is_failure(status)) SFLUSH(lu, status);
    if (is_failure(status)) {
      status = SIGNLI(GETEDT(), codes::kErrorWritingEndOfStructure, "LSCLSF", "I ", lu);
    }
    return;
  }
  // The reads of the close pass over records out of their order; the LU's
  // own setting comes back afterwards (the original design left the checks
  // off for every later read of the LU).
  const SuspendedSequenceChecks suspended(ld);
  // Trailers that cannot be stored are reported by their readers; the
  // close reads on. The guard counts reads that failed in a row, as
  // DLCLSF's does (the original design ended in a report that stops the
  // process).
  for (;;) {
    int32_t type = 0;
    int32_t reported = 0;
    if (!next_record_to_close(ld, "LSCLSF", type, status, reported)) {
      if (reported != 0) status = reported;
      return;
    }
    switch (type) {
      case 129:
        RD129(block.block(), ld, ignored);
        break;
      case 131:
        RD131(block.block(), ld, ignored);
        break;
      case 133:
        RD133(block.block(), ld, ignored);
        break;
      case 128:
      case 130:
      case 132:
        // The header goes back for the next open; the check, unchecked
        // over the rest of the file, goes on as after the file's trailer
        // (left where the file began, it took the header for a second
        // header of the file, and the next file could not be opened).
        SLURET(ld, status);
        at(ld, lu_words::kSequenceState) = sequence_states::kAfterFileTrailer;
        return;
      default:
        break;
    }
  }
}

}  // namespace wellio
