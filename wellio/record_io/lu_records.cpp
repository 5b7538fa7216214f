/*
 * Creates, fills, writes, copies, reads and returns the records of a logical unit, with the state
 * kept in the LU's descriptor words. An LU has at most one current record: a create or a read
 * makes it current, the puts and gets work on it, and a write, a return or the next read takes it
 * away. Input passes through a delivery queue, from whose head SLUREA takes records and onto whose
 * head SLURET puts one back. For LIS a short history of sequence states moves along with the
 * records.
 */
#include "wellio/record_io/lu_records.h"

#include <algorithm>
#include <array>
#include <string>

#include "wellio/foundation/signal.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/file_header_table.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_copies.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/single_segment_records.h"

namespace wellio {
namespace {

namespace codes = record_layer_codes;
namespace io_codes = record_io_codes;
namespace texts = record_io_texts;

constexpr int32_t kLisFormat = 1;

// LU descriptor words of the reader beyond those the LU table names.
constexpr int32_t kFirstFileNumber = 21;

// LIS record types.
constexpr int32_t kFileHeader = 128;
constexpr int32_t kFileTrailer = 129;
constexpr int32_t kTapeHeader = 130;
constexpr int32_t kTapeTrailer = 131;
constexpr int32_t kReelHeader = 132;
// The LIS types that carry the header mark.
constexpr std::array<int32_t, 15> kMarkedTypes = {224, 225, 227, 232, 234, 128, 129, 130,
                                                  131, 132, 133, 47,  64,  34,  42};
// A class word bit that marks every record of its class but data.
constexpr int32_t kMarksRecord = 0x2000;

// Made-up headers: reel and tape header bodies of 126 bytes with the name at
// offset 28 (8 characters); a file header body of 56 bytes with the name at
// offset 0 (10 characters).
constexpr int32_t kReelBodyLength = 126;
constexpr int32_t kReelNameOffset = 28;
constexpr int32_t kFileBodyLength = 56;
constexpr int32_t kFileNameLength = 10;

bool is_lis(int32_t ld) { return lu_format_of(ld) == kLisFormat; }
bool is_output(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kOutput); }
bool is_open(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kUnitOpen); }
// Returns a reference into the descriptor, so callers both test and assign through it; 0 means
// that no record is current.
int32_t& current_of(int32_t ld) { return at(ld, lu_words::kCurrentRecord); }

std::string_view format_name(int32_t ld) { return is_lis(ld) ? texts::kLis : texts::kDlis; }

int32_t signal_lu(int32_t code, std::string_view routine, int32_t lu) {
  return SIGNLI(GETEDT(), code, routine, "I ", lu);
}

// The history of record-sequence states: 25 := 24, 24 := 23, 23 := state.
void push_state(int32_t ld, int32_t state) {
  // The oldest slot is overwritten first, since each value must be copied on before it is
  // replaced. With words 23, 24, 25 holding A, B, C, pushing D leaves D, A, B.
  at(ld, lu_record_words::kSequenceState2) = at(ld, lu_record_words::kSequenceState1);
  at(ld, lu_record_words::kSequenceState1) = at(ld, lu_words::kSequenceState);
  at(ld, lu_words::kSequenceState) = state;
}

void pop_state(int32_t ld) {
  // The oldest slot keeps its value: D, A, B becomes A, B, B. The state that the push dropped off
  // the end is not recovered.
  at(ld, lu_words::kSequenceState) = at(ld, lu_record_words::kSequenceState1);
  at(ld, lu_record_words::kSequenceState1) = at(ld, lu_record_words::kSequenceState2);
}

// The LU check, then: an input LU refused for writing, no current record.
int32_t record_to_fill(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  status = 0;
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  if (!is_output(ld)) {
    status = signal_lu(io_codes::kNotOnInput, routine, lu);
    return 0;
  }
  const int32_t record = current_of(ld);
  if (record == 0) status = signal_lu(codes::kRecordNotOpen, routine, lu);
  return record;
}

// The LU check and the current record for the gets (either direction).
int32_t record_to_read(int32_t lu, std::string_view routine, int32_t& ld, int32_t& status) {
  // Unlike record_to_fill there is no direction test, so bytes can also be taken from a record
  // still being built on an output LU.
  status = 0;
  ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return 0;
  const int32_t record = current_of(ld);
  if (record == 0) status = signal_lu(codes::kRecordNotOpen, routine, lu);
  return record;
}

// The end of the record after some bytes came is a short read, not a failure.
void settle_get(int32_t lu, std::string_view routine, int32_t wanted, int32_t got,
                int32_t& status) {
  // Asking for 10 bytes with 4 left gives kStatusBytesReturned with 10 and 4 in the message; with
  // none left, got is 0 and the end-of-record status stays.
  if (status == codes::kEndOfRecord && got > 0) {
    status = SIGNLIII(GETEDT(), kStatusBytesReturned, routine, "III ", wanted, got, lu);
  }
}

// Takes `record` off the head of the delivery queue.
void unqueue_head(int32_t ld, int32_t record) {
  // The record must be the head; this is not checked. If it was also the tail the queue is now
  // empty, and the tail must become 0, which SLURET takes as the sign of an empty queue.
  at(ld, lu_record_words::kRecordListHead) = at(record, lr_words::kLink);
  if (at(ld, lu_record_words::kRecordListTail) == record) {
    at(ld, lu_record_words::kRecordListTail) = 0;
  }
  at(record, lr_words::kLink) = 0;
}

// The name of the n-th made-up header.
std::string made_up_name(int32_t type, int32_t n) {
  if (type == kFileHeader) {
    std::string name(texts::kMadeUpFileName);
    name.resize(kFileNameLength, ' ');
    // Adding 1000 and dropping the first digit keeps leading zeros: 7 gives 1007 and then 007,
    // while 1234 gives 234, so the name keeps its length.
    const std::string digits = std::to_string(n % 1000 + 1000).substr(1);
    name.replace(name.size() - 3, 3, digits);
    return name;
  }
  std::string number = std::to_string(n);
  number.resize(std::max<std::size_t>(number.size(), 3), ' ');
  return std::string(texts::kMadeUpReelName) + number;
}

// A missing LIS header made up and queued ahead of the record that showed it
// missing. The status is that of a failure to make it (331059, signalled).
//
// The header lies where that record lies: its physical record (which holds
// no device position: word 2 of its address is missing) takes that record's
// place in the file, and the header takes that record's number, which moves
// up by one with every record queued behind it. Headers made up in a row are
// so numbered in the order they are delivered, and an address tells each of
// them from the record that made them up.
void make_up_header(int32_t ld, int32_t type, int32_t& status) {
  const int32_t n = at(ld, lu_record_words::kMadeUpHeaders) + 1;
  at(ld, lu_record_words::kMadeUpHeaders) = n;
  const int32_t trigger = at(ld, lu_record_words::kRecordListHead);
  // If the record just read has number 5, the counter is set to 4, the header is created as 5 and
  // the loop below raises that record to 6, and those queued behind it by one as well.
  const int32_t number = at(trigger, lr_words::kNumber);
  // The new record's number comes from this counter; stepped back, it puts
  // the header ahead of the record just read.
  at(ld, lu_record_words::kRecordsCreated) = number - 1;
  int32_t record = 0;
  LRCREA(ld, type, record, status);
  if (record == 0 || is_failure(status)) {
    const std::string_view kind = type == kReelHeader   ? texts::kReel
                                  : type == kTapeHeader ? texts::kTape
                                                        : texts::kFile;
    status = SIGNLIC(GETEDT(), kStatusCannotMakeHeader, "LUREAD", "IC ", lu_number_of(ld), kind);
    return;
  }
  for (int32_t r = trigger, steps = 0; r != 0 && steps < kMaxSteps;
       r = at(r, lr_words::kLink), ++steps) {
    at(r, lr_words::kNumber) += 1;
  }
  at(ld, lu_words::kLogicalRecordNumber) += 1;
  const int32_t extent = at(record, lr_words::kFirstExtent);
  const int32_t pr = at(extent, extent_words::kRecord);
  const int32_t read = at(at(trigger, lr_words::kFirstExtent), extent_words::kRecord);
  at(pr, pr_words::kAddress) = at(read, pr_words::kAddress);
  at(pr, pr_words::kAddress + 1) = kMissingPosition;
  at(pr, pr_words::kNumberSinceHeader) = at(read, pr_words::kNumberSinceHeader);
  // The record holds its physical record as a record read does, so that
  // releasing it gives the physical record back.
  at(extent, extent_words::kHeldRecord) = pr;
  std::string body(type == kFileHeader ? kFileBodyLength : kReelBodyLength, ' ');
  const std::string name = made_up_name(type, n);
  body.replace(type == kFileHeader ? 0 : kReelNameOffset, name.size(), name);
  int32_t step = 0;
  LRPCBL(ld, record, static_cast<int32_t>(body.size()), body, step);
  int32_t position = 0;
  // Filling leaves the cursor behind the last byte; it goes back to 1 so that the gets start with
  // the first byte once the header is delivered.
  LRCPOS(ld, record, 1, position, step);
  LRWRIT(ld, record, step);
}

// Counts a file header that became current and enters it in the table.
void count_file_header(int32_t ld, int32_t record, int32_t& status) {
  int32_t& files = at(ld, lu_words::kFilesMet);
  files += 1;
  // Set only while it is 0, so it keeps the number of the first header met, even when that header
  // is returned and read again.
  if (at(ld, kFirstFileNumber) == 0) at(ld, kFirstFileNumber) = files;
  at(ld, lu_record_words::kPhysicalRecordsSinceHeader) = 1;
  const int32_t extent = at(record, lr_words::kCursorExtent);
  const int32_t pr = extent != 0 ? at(extent, extent_words::kRecord) : 0;
  if (pr != 0) at(pr, pr_words::kNumberSinceHeader) = 1;
  register_file_header(ld, record, status);
}

void flush_and_mark(int32_t ld, int32_t& status) {
  // The flush comes first so that records still queued land ahead of the mark; after a failed
  // flush no mark is written, as it would end a file that lacks records.
  SLUFLU(ld, status);
  if (is_failure(status)) return;
  DCWEOF(device_control_of(ld), status);
}

}  // namespace

void LUCREA(const int32_t& lu, const int32_t& type, const int32_t& explicit_flag,
            const int32_t& encrypted, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    status = SIGNLII(GETEDT(), kStatusErrorCreating, "LUCREA", "II ", lu, type);
    return;
  }
  if (!is_output(ld)) {
    status = signal_lu(io_codes::kNotOnInput, "LUCREA", lu);
    return;
  }
  if (is_lis(ld)) {
    // The LIS create has no parameter for the explicit flag, so explicit_flag has no effect on
    // this path.
    SLUCRE(ld, type, encrypted, status);
  } else {
    LU2CRE(ld, type, explicit_flag, encrypted, status);
  }
}

void SLUCRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& encrypted,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  // A record still open is written before the next is begun, so callers need no LUWRIT between
  // creates; if that write fails nothing new is created.
  if (current_of(ld) != 0) {
    SLUWRT(ld, status);
    if (is_failure(status)) return;
  }
  int32_t state = 0;
  // The new state is held in a local and pushed only once the record exists, so a refused or
  // failed create does not shift the history.
  SLUFSM(ld, type, state, status);
  int32_t record = 0;
  if (!is_failure(status)) LRCREA(ld, type, record, status);
  if (record == 0 || is_failure(status)) {
    status = SIGNLII(GETEDT(), kStatusErrorCreating, "LUCREA", "II ", lu_number_of(ld), type);
    return;
  }
  if (encrypted != 0) at(record, lr_words::kFlags) |= lr_flags::kEncrypted;
  push_state(ld, state);
  current_of(ld) = record;
}

void LU2CRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& explicit_flag,
            const int32_t& encrypted, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  // As in SLUCRE the open record goes out first, but no sequence state is asked for or pushed on
  // DLIS.
  if (current_of(ld) != 0) {
    SLUWRT(ld, status);
    if (is_failure(status)) return;
  }
  int32_t record = 0;
  LR2CRE(ld, type, explicit_flag, encrypted, record, status);
  if (record == 0 || is_failure(status)) {
    status = SIGNLII(GETEDT(), kStatusErrorCreating, "LU2CRE", "II ", lu_number_of(ld), type);
    return;
  }
  current_of(ld) = record;
}

void CRIFLR(const int32_t& lu, const int32_t& type, const int32_t& encrypted, const int32_t& origin,
            const int32_t& copy_number, std::string_view name, int32_t& status) {
  constexpr std::string_view kRoutine = "CRIFLR";
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  auto fail = [&] { status = SIGNLII(GETEDT(), kStatusErrorCreating, kRoutine, "II ", lu, type); };
  if (ld == 0) return fail();
  if (!is_open(ld)) {
    signal_lu(io_codes::kLuNotOpen, kRoutine, lu);
    return fail();
  }
  if (!is_output(ld)) {
    status = signal_lu(io_codes::kNotOnInput, kRoutine, lu);
    return;
  }
  if (is_lis(ld)) {
    SIGNLCC(GETEDT(), codes::kOnlyOnFormat, kRoutine, "CC ", kRoutine, texts::kDlis);
    return fail();
  }
  LU2CRE(ld, type, 0, encrypted, status);
  if (is_failure(status)) return fail();
  // Representation codes of the three parts of an object name. They must be put in this order, as
  // a reader tells the parts by their place.
  constexpr int32_t kOrigin = 22;
  constexpr int32_t kUshort = 15;
  constexpr int32_t kIdent = 19;
  const int32_t record = current_of(ld);
  RPPIV1(ld, record, kOrigin, -1, origin, status);
  if (!is_failure(status)) RPPIV1(ld, record, kUshort, -1, copy_number, status);
  if (!is_failure(status)) RPPCV1(ld, record, kIdent, -1, name, status);
  if (is_failure(status)) {
    // The half-built record is dropped and the LU left without a current one; otherwise the next
    // create would write it out through SLUWRT. The status of the drop is ignored because fail()
    // sets the one to report.
    int32_t ignored = 0;
    LRDECW(ld, record, ignored);
    current_of(ld) = 0;
    return fail();
  }
}

void LUPBBL(const int32_t& lu, const int32_t& count, const int32_t* bytes, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_fill(lu, "LUPBBL", ld, status);
  if (record == 0) return;
  LRPBBL(ld, record, count, bytes, status);
}

void LUPCBL(const int32_t& lu, const int32_t& count, std::string_view text, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_fill(lu, "LUPCBL", ld, status);
  if (record == 0) return;
  LRPCBL(ld, record, count < 0 ? static_cast<int32_t>(text.size()) : count, text, status);
}

void LUPPBL(const int32_t& lu, const int32_t& count, const uint8_t* buffer, const int32_t& offset,
            int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_fill(lu, "LUPPBL", ld, status);
  if (record == 0) return;
  LRPPBL(ld, record, count, buffer, offset, status);
}

void LUWRIT(const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    // The return value of the signal is dropped, so the caller sees the status from lu_check.
    signal_lu(kStatusErrorWriting, "LUWRIT", lu);
    return;
  }
  if (!is_output(ld)) {
    status = signal_lu(io_codes::kNotOnInput, "LUWRIT", lu);
    return;
  }
  if (!is_open(ld)) {
    status = signal_lu(io_codes::kLuNotOpen, "LUWRIT", lu);
    return;
  }
  SLUWRT(ld, status);
}

void SLUWRT(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t lu = lu_number_of(ld);
  status = 0;
  const int32_t record = current_of(ld);
  if (record == 0) {
    status = signal_lu(codes::kRecordNotOpen, "LUWRIT", lu);
    return;
  }
  // Tested again here because SLUCRE and LU2CRE call this body without passing through LUWRIT.
  if (!is_output(ld)) {
    status = signal_lu(io_codes::kNotOnInput, "LUWRIT", lu);
    return;
  }
  if (!is_open(ld)) {
    status = signal_lu(io_codes::kLuNotOpen, "LUWRIT", lu);
    return;
  }
  // Output records carry no header mark: a file header is known by its type
  // (and, on DLIS, by being explicitly formatted).
  const int32_t type = at(record, lr_words::kType);
  const bool header =
      is_lis(ld) ? type == kFileHeader : type == 0 && at(record, lr_words::kExplicit) != 0;
  if (header) at(ld, lu_words::kFilesMet) += 1;
  // Cleared before the write, so the LU lets go of the record whatever the write returns; a second
  // call without a new create gets kRecordNotOpen.
  current_of(ld) = 0;
  if (is_lis(ld)) {
    LRWRIT(ld, record, status);
  } else {
    LR2WRT(ld, record, status);
  }
}

void LUCOPY(const int32_t& source_lu, const int32_t& target_lu, int32_t& status) {
  constexpr std::string_view kRoutine = "LUCOPY";
  status = 0;
  const int32_t source = lu_check(source_lu, "SLULDP", status);
  if (source == 0) return;
  const int32_t target = lu_check(target_lu, "SLULDP", status);
  if (target == 0) return;
  if (lu_format_of(source) != lu_format_of(target)) {
    status = SIGNLCCICI(GETEDT(), kStatusCannotCopy, kRoutine, "CCICI ", kRoutine,
                        format_name(source), source_lu, format_name(target), target_lu);
    return;
  }
  const int32_t record = current_of(source);
  if (record == 0) {
    status = signal_lu(codes::kRecordNotOpen, kRoutine, source_lu);
    return;
  }
  const int32_t type = at(record, lr_words::kType);
  if (is_lis(source)) {
    // The type is checked against the target's own sequence, not the source's, as the two LUs may
    // stand at different places.
    int32_t state = 0;
    SLUFSM(target, type, state, status);
    if (is_failure(status)) {
      status = SIGNLII(GETEDT(), kStatusErrorCopying, kRoutine, "II ", target_lu, type);
      return;
    }
    push_state(target, state);
    if (type == kFileHeader || type == kTapeTrailer) {
      flush_and_mark(target, status);
      if (is_failure(status)) return;
    }
    LRCOPY(source, target, record, status);
    if (is_failure(status)) return;
    // The copied trailer may still wait in the write-behind queue; the flush inside flush_and_mark
    // puts it on the unit ahead of the mark.
    if (type == kFileTrailer) flush_and_mark(target, status);
    return;
  }
  // The same test for a DLIS file header as in SLUWRT. Both halves are needed, since type 0
  // without the explicit flag is frame data.
  if (type == 0 && at(record, lr_words::kExplicit) != 0) {
    flush_and_mark(target, status);
    if (is_failure(status)) return;
  }
  LR2CPY(source, target, record, status);
}

void LUREAD(const int32_t& lu, int32_t& type, int32_t& explicit_flag, int32_t& encrypted,
            int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  if (is_output(ld)) {
    status = signal_lu(io_codes::kNotOnOutput, "LUREAD", lu);
    return;
  }
  SLUREA(ld, type, status);
  if (is_failure(status)) {
    // These outcomes go back without the general reading-error message; other failures get it, but
    // status stays as SLUREA gave it.
    if (status != codes::kCannotDecryptRecord && status != io_codes::kEndOfFile &&
        status != io_codes::kEndOfStorageSet && status != codes::kSoftwareEndOfFile) {
      signal_lu(io_codes::kErrorReadingRecord, "LUREAD", lu);
    }
    return;
  }
  const int32_t record = current_of(ld);
  explicit_flag = at(record, lr_words::kExplicit);
  encrypted = has(record, lr_words::kFlags, lr_flags::kEncrypted) ? 1 : 0;
}

void SLUREA(const int32_t& lu_descriptor, int32_t& type, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  const int32_t flags = at(ld, lu_words::kFlags);
  // An end of unit not yet handled ends the call before the unit is read or the current record
  // given up.
  if ((flags & lu_flags::kAtEndOfUnit) != 0 && (flags & lu_flags::kEndOfUnitHandled) == 0) {
    status = io_codes::kEndOfStorageSet;
    return;
  }
  const bool lis = is_lis(ld);
  if (const int32_t previous = current_of(ld); previous != 0) {
    // The previous record is given up here, so its bytes must be taken out before the next read.
    // On DLIS the single-segment path is tried first, and LRDECO runs only if that declines.
    current_of(ld) = 0;
    if (lis || !give_back_single_segment_record(ld, previous)) LRDECO(ld, previous, status);
  }
  // A record put back by SLURET, or one waiting behind a made-up header, is served from the queue
  // before the unit is read again.
  if (at(ld, lu_record_words::kRecordListHead) == 0) {
    int32_t read = 0;
    if (lis) {
      LRREAD(ld, read, status);
    } else if (read_single_segment_record(ld) != 0) {
      status = 0;
    } else {
      LR2REA(ld, read, status);
    }
    if (is_failure(status)) return;
  }
  // The record delivered is the queue's head, not the value in `read`; this holds for the
  // single-segment path too, which sets no `read`.
  const int32_t record = at(ld, lu_record_words::kRecordListHead);
  if (record == 0) {
    status = io_codes::kEndOfStorageSet;
    return;
  }
  type = at(record, lr_words::kType);
  int32_t state = at(ld, lu_words::kSequenceState);
  int32_t sequence = 0;
  if (is_lis(ld)) {
    // On LIS the explicit word serves as the header mark and is derived from the type.
    at(record, lr_words::kExplicit) =
        std::find(kMarkedTypes.begin(), kMarkedTypes.end(), type) != kMarkedTypes.end() ? 1 : 0;
    SLUFSM(ld, type, state, sequence);
    if (severity_of(sequence) >= 2) {
      int32_t missing = 0;
      if (sequence == codes::kMissingReelHeader) missing = kReelHeader;
      if (sequence == codes::kMissingTapeHeader) missing = kTapeHeader;
      if (sequence == codes::kMissingFileHeader) missing = kFileHeader;
      if (missing != 0) {
        // Nothing is unqueued or pushed here. The next call finds the header at the head and takes
        // it through the same sequence check, and the record that showed the gap is checked again
        // after it. A call makes up at most one header.
        make_up_header(ld, missing, status);
        if (is_failure(status)) return;
        status = sequence;
        type = missing;
        return;
      }
    } else if (type != 0 && (state & kMarksRecord) != 0) {
      // Adds the mark for types outside the table when the state word has the class bit. Type 0 is
      // data and stays unmarked even if the bit is set.
      at(record, lr_words::kExplicit) = 1;
    }
    // A sequence error other than a missing header does not hold the record back: it still becomes
    // current, and the error is returned as the status at the end.
    push_state(ld, state);
  }
  unqueue_head(ld, record);
  current_of(ld) = record;
  if (is_file_header_record(ld, record)) {
    count_file_header(ld, record, status);
    if (is_failure(status)) return;
  }
  status = sequence;
}

void LUGBBL(const int32_t& lu, const int32_t& count, int32_t& count_out, int32_t* bytes,
            int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_read(lu, "LUGBBL", ld, status);
  if (record == 0) return;
  LRGBBL(ld, record, count, count_out, bytes, status);
  settle_get(lu, "LUGBBL", count, count_out, status);
}

void LUGPBL(const int32_t& lu, const int32_t& count, const int32_t& offset, int32_t& count_out,
            uint8_t* buffer, int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_read(lu, "LUGPBL", ld, status);
  if (record == 0) return;
  LRGPBL(ld, record, count, offset, count_out, buffer, status);
  settle_get(lu, "LUGPBL", count, count_out, status);
}

void LUGCBL(const int32_t& lu, const int32_t& count, int32_t& count_out, FixedText text,
            int32_t& status) {
  int32_t ld = 0;
  const int32_t record = record_to_read(lu, "LUGCBL", ld, status);
  if (record == 0) return;
  // The resolved length also goes to settle_get, so a short read reports the number of characters
  // really wanted instead of a negative count.
  const int32_t wanted = count < 0 ? text.length() : count;
  LRGCBL(ld, record, wanted, count_out, text, status);
  settle_get(lu, "LUGCBL", wanted, count_out, status);
}

void LURET(const int32_t& lu, int32_t& status) {
  status = 0;
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) {
    signal_lu(io_codes::kErrorReadingRecord, "LURET", lu);
    return;
  }
  if (is_output(ld)) {
    status = signal_lu(io_codes::kNotOnOutput, "LURET", lu);
    return;
  }
  SLURET(ld, status);
}

void SLURET(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  const int32_t record = current_of(ld);
  if (record == 0) {
    status = signal_lu(codes::kRecordNotOpen, "LURET", lu_number_of(ld));
    return;
  }
  // For a LIS record this undoes the push made when it was read, so that its type is checked from
  // the earlier state when it is read again.
  pop_state(ld);
  // The record goes on at the head, so the next SLUREA delivers it ahead of those already queued;
  // on an empty queue it becomes the tail as well.
  at(record, lr_words::kLink) = at(ld, lu_record_words::kRecordListHead);
  at(ld, lu_record_words::kRecordListHead) = record;
  if (at(ld, lu_record_words::kRecordListTail) == 0) {
    at(ld, lu_record_words::kRecordListTail) = record;
  }
  current_of(ld) = 0;
  if (!is_lis(ld)) {
    int32_t position = 0;
    int32_t ignored = 0;
    LR2POS(ld, record, 1, position, ignored);
  }
  // Reading the header again counts it again: with 3 files met, the count drops to 2 here and
  // returns to 3 then.
  if (is_file_header_record(ld, record)) at(ld, lu_words::kFilesMet) -= 1;
}

}  // namespace wellio
