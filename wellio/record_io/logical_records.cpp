/*
 * Builds, reads, writes and releases logical records, each a descriptor heading a chain of
 * extents, for both DLIS and LIS units. On input, extents are read until one starts a record; a
 * buffered unit then has the rest of the chain read at once and the cursor put back to the start.
 * On output, DLIS records are written directly, while LIS records wait in a queue on the LU until
 * their numbers come up. That queue shares its head and tail words with the list of input records,
 * so the unit's direction and format decide what a flush does with it. DLIS creation raises a
 * count of open output records, which writing or withdrawing the record must lower again.
 */
#include "wellio/record_io/logical_records.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/input_extents.h"
#include "wellio/record_io/lis_extents.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/segments.h"

namespace wellio {
namespace {

namespace io_codes = record_io_codes;
namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;
namespace pw = pr_words;
namespace xw = extent_words;
namespace rw = lr_words;
namespace sb = segment_bits;
namespace xf = extent_flags;

// Records further ahead than this in the write-behind queue are reported.
constexpr int32_t kWriteBehindReport = 50;
// Measured, like the limit above, from the LU's write-behind base; past it an answer of severity 6
// or more forces the queue out.
constexpr int32_t kWriteBehindForce = 75;

// Word 0 is left as take_logical_record delivered it; clearing starts at word 1.
void clear_record(int32_t r) {
  for (int32_t w = 1; w < rw::kSize; ++w) at(r, w) = 0;
}

// Releases one extent of a record: its packet block, its reference to an
// input record, and on a LIS output LU the physical record it alone holds.
void release_record_extent(int32_t ld, int32_t x) {
  // LXDECO takes over the whole release here, so the extent must not also be given back below.
  if (at(x, xw::kHeldRecord) != 0 || at(x, xw::kPacketBlock) > 0) {
    int32_t ignored = 0;
    LXDECO(ld, x, ignored);
    return;
  }
  // A DLIS visible record can be shared by segments of several records and is counted by
  // references, so it is not freed here.
  if (is_output_lu(ld) && is_lis_lu(ld) && at(x, xw::kRecord) != 0) {
    free_physical_record(at(x, xw::kRecord));
  }
  give_extent(x);
}

// True when the physical record is on its LU's free list.
bool is_free_record(int32_t ld, int32_t pr) {
  int32_t steps = 0;
  for (int32_t q = at(ld, lw::kFreePhysicalRecords); q != 0 && steps < kMaxSteps;
       q = at(q, pw::kLink), ++steps) {
    if (q == pr) return true;
  }
  return false;
}

// Takes a record off the LU's read-ahead queue wherever it stands.
void unqueue_record(int32_t ld, int32_t pr) {
  // `before` trails one entry behind the walk. Taking off the sole entry leaves it 0, which
  // empties both head and tail; taking off the last of several moves the tail back one.
  int32_t before = 0;
  for (int32_t q = at(ld, lw::kReadAheadHead); q != 0; before = q, q = at(q, pw::kLink)) {
    if (q != pr) continue;
    if (before == 0) {
      at(ld, lw::kReadAheadHead) = at(q, pw::kLink);
    } else {
      at(before, pw::kLink) = at(q, pw::kLink);
    }
    if (at(ld, lw::kReadAheadTail) == q) at(ld, lw::kReadAheadTail) = before;
    at(q, pw::kLink) = 0;
    return;
  }
}

// The next input extent: the head of the LU's extent list, or read now.
int32_t next_input_extent(int32_t ld, bool lis, int32_t& status) {
  if (at(ld, lw::kExtentHead) == 0) {
    int32_t read = 0;
    if (lis) {
      LXREAD(ld, read, status);
    } else {
      LX2REA(ld, read, status);
    }
    if (is_failure(status)) return 0;
  }
  // The handle in `read` is not used: a fresh extent is also taken from the LU's list, so both
  // paths unlink it in the same way.
  return take_listed_extent(ld);
}

// The start of an input record: the first extent that does not continue a
// record whose start was lost. 0 when the reading fails or a handler ends it.
int32_t first_input_extent(int32_t ld, int32_t r, bool lis, int32_t& status) {
  const int32_t lu = lu_number_of(ld);
  for (;;) {
    const int32_t x = next_input_extent(ld, lis, status);
    if (x == 0) return 0;
    const bool continues =
        lis ? has(x, xw::kFlags, xf::kContinuation) : has(x, xw::kAttributes, sb::kPredecessor);
    if (!continues) return x;
    // The handler's answer decides what becomes of the orphan extent. Severity 4 releases it and
    // ends the read with that status, 2 skips it, and 6 or 7 skips it on DLIS. Other answers keep
    // it as the start of a record marked kLostStart.
    const int32_t result = SIGNLIIIII(GETEDT(), codes::kSkipSuccessor, lis ? "LRREAD" : "LR2REA",
                                      "IIIII ", lu, at(at(x, xw::kRecord), pw::kNumber),
                                      at(ld, lu_words::kLogicalRecordNumber), ld, x);
    const int32_t severity = severity_of(result);
    if (severity == 4) {
      int32_t ignored = 0;
      LXDECO(ld, x, ignored);
      status = result;
      return 0;
    }
    bool skip = severity == 2 || severity == 6 || severity == 7;
    if (lis && (severity == 6 || severity == 7)) {
      // On LIS, severity 6 or 7 skips just those extents that are unusable or belong to an
      // unbuffered LU. A usable extent on a buffered LU is kept, and the record begins in its
      // middle.
      skip = has(x, xw::kFlags, xf::kUnusable) || !has(ld, lu_words::kFlags, lu_flags::kBuffered);
    }
    if (!skip) {
      at(r, rw::kFlags) |= lr_flags::kLostStart;
      return x;
    }
    SIGNLIII(GETEDT(), codes::kExtentSkipped, "LRREAD", "III ", lu, ld, x);
    int32_t ignored = 0;
    LXDECO(ld, x, ignored);
  }
}

// A cleared descriptor for a new output record; 0 after signalling 66131.
int32_t new_output_record(int32_t ld, std::string_view routine, bool report, int32_t& status) {
  const int32_t lu = lu_number_of(ld);
  const int32_t r = take_logical_record(lu, routine, report, status);
  if (r == 0) {
    status = SIGNLI(GETEDT(), codes::kRecordNotCreated, routine, "I ", lu);
    return 0;
  }
  clear_record(r);
  return r;
}

// A new output record starts with the extent, its cursor at the first
// position `first` (DLIS 1, LIS 0), numbered in creation order.
void start_output_record(int32_t ld, int32_t r, int32_t x, int32_t type, int32_t first) {
  // The number is fixed at creation, not at writing. LRFLUS waits for numbers without gaps, so a
  // created LIS record that never reaches LRWRIT holds back those created after it until a flush
  // is forced.
  at(r, rw::kNumber) = ++at(ld, lw::kRecordsCreated);
  at(r, rw::kCursorExtent) = x;
  at(r, rw::kFirstExtent) = x;
  at(r, rw::kLastExtent) = x;
  at(r, rw::kCursorOffset) = at(x, xw::kDataStart);
  at(r, rw::kType) = type;
  at(r, rw::kCursorPosition) = first;
  at(x, xw::kPosition) = first;
}

// A new input record and its first extent; 0 (nothing kept) when the
// reading fails or a handler ends it.
int32_t start_input_record(int32_t ld, std::string_view routine, bool lis, int32_t& x,
                           int32_t& status) {
  // LRREAD reports every descriptor it makes; LR2REA does not.
  const int32_t r = take_logical_record(lu_number_of(ld), routine, lis, status);
  if (r == 0) return 0;
  clear_record(r);
  // The type is unknown until take_first_extent copies it from the extent. The descriptor is
  // needed before that because first_input_extent may have to set kLostStart in it.
  at(r, rw::kType) = -1;
  x = first_input_extent(ld, r, lis, status);
  if (x != 0) return r;
  // No extent is attached yet, so giving back the descriptor is enough.
  give_logical_record(r);
  return 0;
}

// The record starts with the extent, its first position `first` (DLIS 1,
// LIS 0), and takes the LU's next record number.
void take_first_extent(int32_t ld, int32_t r, int32_t x, int32_t first, int32_t length) {
  at(r, rw::kLength) = length;
  at(r, rw::kCursorOffset) = at(x, xw::kDataStart);
  at(r, rw::kType) = at(x, xw::kType);
  at(r, rw::kFirstExtent) = x;
  at(r, rw::kLastExtent) = x;
  at(r, rw::kCursorExtent) = x;
  at(r, rw::kCursorPosition) = first;
  at(x, xw::kPosition) = first;
  at(r, rw::kFirstSegment) = at(x, xw::kSegmentNumber);
  at(r, rw::kFirstPrn) = at(at(x, xw::kRecord), pw::kNumberSinceHeader);
  at(r, rw::kCursorPrn) = at(r, rw::kFirstPrn);
  // Counted once a starting extent has been accepted, so skipped orphan extents use up no record
  // number.
  at(r, rw::kNumber) = ++at(ld, lu_words::kLogicalRecordNumber);
}

// The cursor back at the record's first byte.
void rewind_cursor(int32_t r, int32_t first) {
  const int32_t x = at(r, rw::kFirstExtent);
  at(r, rw::kCursorExtent) = x;
  at(r, rw::kCursorOffset) = at(x, xw::kDataStart);
  at(r, rw::kCursorPosition) = first;
  at(r, rw::kCursorPrn) = at(r, rw::kFirstPrn);
}

// The record's place in its LU's write-behind queue, by record number; gives
// the number of records passed over.
int32_t insert_by_number(int32_t ld, int32_t r) {
  // With 3, 5 and 8 queued, record 6 passes 3 and 5, is linked between 5 and 8, and the result is
  // 2. An empty queue or a place at the head gives 0.
  at(r, rw::kLink) = 0;
  int32_t head = at(ld, lw::kRecordListHead);
  if (head == 0) {
    at(ld, lw::kRecordListHead) = r;
    at(ld, lw::kRecordListTail) = r;
    return 0;
  }
  const int32_t number = at(r, rw::kNumber);
  // A record whose number equals the head's goes in front of it; the walk below likewise stops
  // before an equal number.
  if (at(head, rw::kNumber) >= number) {
    at(r, rw::kLink) = head;
    at(ld, lw::kRecordListHead) = r;
    return 0;
  }
  int32_t passed = 1;
  int32_t before = head;
  while (at(before, rw::kLink) != 0 && at(at(before, rw::kLink), rw::kNumber) < number) {
    before = at(before, rw::kLink);
    ++passed;
  }
  at(r, rw::kLink) = at(before, rw::kLink);
  at(before, rw::kLink) = r;
  if (at(r, rw::kLink) == 0) at(ld, lw::kRecordListTail) = r;
  return passed;
}

// Writes the extents of a LIS record from the front of its chain; gives
// false when the flush must stop (the record has then been released).
bool write_lis_record(int32_t ld, int32_t r, int32_t& status) {
  for (int32_t steps = 0; at(r, rw::kFirstExtent) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LRFLUS", texts::kWildLoop300, status);
      return false;
    }
    // The extent leaves the chain before it is written or released, so LRDECO in the failure
    // branch meets just the extents behind it.
    const int32_t x = at(r, rw::kFirstExtent);
    const int32_t next = at(x, xw::kLink);
    at(r, rw::kFirstExtent) = next;
    at(x, xw::kLink) = 0;
    const int32_t flags = at(r, rw::kFlags);
    const bool dropped = (flags & lr_flags::kDrop) != 0;
    // A record marked kDrop loses its opening extent, but extents already marked as continuations
    // are still written, unless encryption failed. A later extent without the continuation mark is
    // never due and is released.
    const bool due =
        has(x, xw::kFlags, xf::kContinuation) || (at(x, xw::kPosition) == 0 && !dropped);
    if ((flags & lr_flags::kEncryptionFailure) != 0 || !due) {
      release_record_extent(ld, x);
      continue;
    }
    // The mark set on `next` is what makes it due on the following turn. If this extent's data
    // limit is not below its data end, `next` stays unmarked here and, unless marked earlier, is
    // released unwritten.
    if (next != 0 && !dropped && at(x, xw::kDataLimit) < at(x, xw::kDataEnd)) {
      at(x, xw::kFlags) |= xf::kGoesOn;
      at(next, xw::kFlags) |= xf::kContinuation;
    }
    if ((flags & lr_flags::kEncrypted) != 0) at(x, xw::kFlags) |= xf::kEncryptedKind;
    if (at(x, xw::kPosition) != 0) at(x, xw::kFlags) |= xf::kContinuation;
    int32_t result = 0;
    LXWRIT(ld, x, result);
    if (result == io_codes::kEndOfStorageSet || severity_of(result) >= 4) {
      status = result;
      int32_t ignored = 0;
      LRDECO(ld, r, ignored);
      return false;
    }
    if (result == codes::kExtentEncryptionError) {
      status = SIGNL0(GETEDT(), codes::kEncryptionErrorInRecord, "LRWRIT", " ");
      // The flags are read again on each turn, so these two make the loop release the remaining
      // extents. The result is still true: the flush carries on with the next record.
      at(r, rw::kFlags) |= lr_flags::kDrop | lr_flags::kEncryptionFailure;
    }
  }
  give_logical_record(r);
  return true;
}

// Appends a record to the end of the LU's record list.
void append_record(int32_t ld, int32_t r) {
  append_to_queue(ld, {lw::kRecordListHead, lw::kRecordListTail, rw::kLink}, r);
}

}  // namespace

// The list is detached before anything is released, so the LU never points at a record already
// given back. The link is fetched before LRDECO for the same reason.
void release_record_list(int32_t ld) {
  int32_t r = at(ld, lw::kRecordListHead);
  at(ld, lw::kRecordListHead) = 0;
  at(ld, lw::kRecordListTail) = 0;
  for (int32_t steps = 0; r != 0 && steps < kMaxSteps; ++steps) {
    const int32_t next = at(r, rw::kLink);
    int32_t ignored = 0;
    LRDECO(ld, r, ignored);
    r = next;
  }
}

void LR2CRE(const int32_t& lu_descriptor, const int32_t& type, const int32_t& explicit_flag,
            const int32_t& encrypted, int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  record = 0;
  if (zero_descriptor(ld, "LR2CRE", texts::kZeroLdp, status)) return;
  const int32_t lu = lu_number_of(ld);
  const int32_t r = new_output_record(ld, "LR2CRE", false, status);
  if (r == 0) return;
  // The LU's segment length unit stays at 2 after this record; nothing in this layer sets it back.
  if (encrypted != 0) {
    at(r, rw::kFlags) = lr_flags::kEncrypted | lr_flags::kEncryptionFailure;
    at(ld, lw::kSegmentLengthUnit) = 2;
  }
  // Raised before LX2CRE because that call is told whether another output record is already open:
  // the first open record passes 0, a second passes 1. Failure below must undo the count.
  const int32_t open = ++at(ld, lw::kOpenOutputRecords);
  int32_t x = 0;
  LX2CRE(ld, r, type, 1, open > 1 ? 1 : 0, x, status);
  if (x == 0) {
    --at(ld, lw::kOpenOutputRecords);
    give_logical_record(r);
    status = SIGNLI(GETEDT(), codes::kRecordNotCreated, "LR2CRE", "I ", lu);
    return;
  }
  start_output_record(ld, r, x, type, 1);
  at(r, rw::kExplicit) = explicit_flag;
  // Only the value 1 marks the segment; other values are just stored in the record.
  if (explicit_flag == 1) at(x, xw::kAttributes) |= sb::kExplicit;
  status = 0;
  record = r;
}

void LRCREA(const int32_t& lu_descriptor, const int32_t& type, int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  record = 0;
  if (zero_descriptor(ld, "LRCREA", texts::kZeroLdp, status)) return;
  const int32_t lu = lu_number_of(ld);
  const int32_t r = new_output_record(ld, "LRCREA", true, status);
  if (r == 0) return;
  // An input LU's extent list holds extents read for records to come: a
  // header made up on input gets an extent of its own.
  int32_t x = is_output_lu(ld) ? at(ld, lw::kExtentHead) : 0;
  if (x != 0) {
    at(ld, lw::kExtentHead) = 0;
    // The list may hold a single extent here. start_output_record makes `x` both first and last of
    // the record, so an extent linked behind it would contradict the descriptor.
    if (at(x, xw::kLink) != 0) {
      give_logical_record(r);
      SIGTXTI(status, codes::kReportFatal, "LRCREA", texts::kNonZeroLxf, at(x, xw::kLink));
      return;
    }
  } else {
    LXCREA(ld, type, x, status);
    if (x == 0) {
      give_logical_record(r);
      status = SIGNLI(GETEDT(), codes::kRecordNotCreated, "LRCREA", "I ", lu);
      return;
    }
  }
  start_output_record(ld, r, x, type, 0);
  status = 0;
  record = r;
}

// On an unbuffered LU the record comes back with its first segment alone and without kComplete;
// the rest must be fetched through the cursor. A buffered LU gets the whole chain here.
void LR2REA(const int32_t& lu_descriptor, int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  record = 0;
  if (zero_descriptor(ld, "LR2REA", texts::kZeroLdp, status)) return;
  int32_t x = 0;
  const int32_t r = start_input_record(ld, "LR2REA", false, x, status);
  if (r == 0) return;
  int32_t last_seen = x;
  bool unusable = has(x, xw::kAttributes, sb::kUnusable);
  if (unusable) at(r, rw::kFlags) |= lr_flags::kUnusable;
  if (has(x, xw::kAttributes, sb::kEncryption)) at(r, rw::kFlags) |= lr_flags::kEncrypted;
  take_first_extent(ld, r, x, 1, at(x, xw::kDataBytes));
  status = 0;
  at(r, rw::kExplicit) = has(x, xw::kAttributes, sb::kExplicit) ? 1 : 0;
  if (has(ld, lu_words::kFlags, lu_flags::kBuffered)) {
    while (has(at(r, rw::kLastExtent), xw::kAttributes, sb::kSuccessor)) {
      NLRLX(ld, r, status);
      if (is_failure(status)) {
        // The record is not on the LU's list yet, so releasing it leaves no dangling entry.
        int32_t ignored = 0;
        LRDECO(ld, r, ignored);
        return;
      }
      last_seen = at(r, rw::kCursorExtent);
      if (has(last_seen, xw::kAttributes, sb::kUnusable)) unusable = true;
      if (has(r, rw::kFlags, lr_flags::kComplete)) break;
    }
    // Reading on moved the cursor to the last segment; callers expect it at position 1.
    rewind_cursor(r, 1);
    at(r, rw::kFlags) |= lr_flags::kComplete;
  }
  append_record(ld, r);
  if (!unusable) {
    record = r;
    return;
  }
  // The record cannot be used: it goes, and with it the list it was put on.
  const bool encrypted = has(last_seen, xw::kAttributes, sb::kNotReadable);
  release_record_list(ld);
  status = encrypted ? SIGNL0(GETEDT(), codes::kCannotDecryptRecord, "LR2REA", " ")
                     : codes::kRecordDiscarded;
}

void LRREAD(const int32_t& lu_descriptor, int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  record = 0;
  if (zero_descriptor(ld, "LRREAD", texts::kZeroLdp, status)) return;
  int32_t x = 0;
  const int32_t r = start_input_record(ld, "LRREAD", true, x, status);
  if (r == 0) {
    // A failure to decrypt the first segment is reported to the caller as a failure of the record.
    if (status == codes::kCannotDecryptSegment) {
      status = SIGNL0(GETEDT(), codes::kCannotDecryptRecord, "LRREAD", " ");
    }
    return;
  }
  if (has(x, xw::kFlags, xf::kUnusable)) at(r, rw::kFlags) |= lr_flags::kUnusable;
  if (has(x, xw::kFlags, xf::kEncryptedKind)) at(r, rw::kFlags) |= lr_flags::kEncrypted;
  take_first_extent(ld, r, x, 0, at(x, xw::kDataEnd) - at(x, xw::kDataStart));
  status = 0;
  if (has(ld, lu_words::kFlags, lu_flags::kBuffered)) {
    for (;;) {
      // A separate status keeps `status` at 0 when a later extent fails: the record is then
      // returned with what was read. Only the end of the storage set inside a record discards it.
      int32_t next_status = 0;
      LRNLX(ld, r, next_status);
      if (next_status == io_codes::kEndOfStorageSet) {
        int32_t ignored = 0;
        LRDECO(ld, r, ignored);
        status = next_status;
        return;
      }
      if (is_failure(next_status) || has(r, rw::kFlags, lr_flags::kComplete)) break;
    }
    rewind_cursor(r, 0);
  }
  append_record(ld, r);
  record = r;
}

// Extents stay chained while they are written, since the loop takes the link after LX2WRT returns;
// LRDECO releases them at the end. Failure goes through LRDECW instead, which takes the segments
// back out.
void LR2WRT(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "LR2WRT", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "LR2WRT", texts::kZeroLdp, status)) return;
  status = 0;
  if (unit_not_open(ld, "LR2WRT", status)) return;
  int32_t steps = 0;
  for (int32_t x = at(r, rw::kFirstExtent); x != 0; x = at(x, xw::kLink)) {
    if (++steps > kMaxSteps) {
      report_wild_loop("LR2WRT", texts::kWildLoop300, status);
      return;
    }
    if (has(r, rw::kFlags, lr_flags::kEncrypted)) at(x, xw::kAttributes) |= sb::kEncryption;
    const int32_t write_out = at(ld, lw::kOpenOutputRecords) >= 2 ? 1 : 0;
    // Each segment becomes the LU's current output extent. After the last one this word is what
    // lets LRDECO keep that segment.
    at(ld, lw::kExtentTail) = x;
    LX2WRT(ld, x, write_out, status);
    if (has(x, xw::kAttributes, sb::kUnusable)) {
      status = has(x, xw::kAttributes, sb::kEncryptionFailure)
                   ? SIGNL0(GETEDT(), codes::kEncryptionErrorInRecord, "LR2WRT", " ")
                   : codes::kRecordDiscarded;
      int32_t ignored = 0;
      LRDECW(ld, r, ignored);
      return;
    }
    if (is_failure(status)) {
      // LRDECW sets the status to 0 on its way, so the write failure is saved and put back.
      const int32_t failure = status;
      LRDECW(ld, r, status);
      status = failure;
      return;
    }
  }
  LRDECO(ld, r, status);
  at(ld, lw::kRecordListHead) = 0;
  at(ld, lw::kRecordListTail) = 0;
  status = 0;
  // Balances the count raised by LR2CRE. The failure paths above leave this to LRDECW, so a record
  // is counted down once.
  --at(ld, lw::kOpenOutputRecords);
}

void LRWRIT(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "LRWRIT", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "LRWRIT", texts::kZeroLdp, status)) return;
  status = 0;
  const int32_t lu = lu_number_of(ld);
  if (unit_not_open(ld, "LRWRIT", status)) return;
  // A dropped record is still queued: its number has to pass through LRFLUS, or later records
  // would wait for it.
  if (has(r, rw::kFlags, lr_flags::kDrop)) {
    status = SIGNLIIII(GETEDT(), codes::kRecordDiscarded, "LRWRIT", "IIII ", lu, at(r, rw::kNumber),
                       ld, r);
  }
  const int32_t passed = insert_by_number(ld, r);
  int32_t force = 0;
  const int32_t base = at(ld, lw::kWriteBehindBase);
  // With a base of 0, passing 51 records signals. Severity 0 forces the flush at once; severity 6
  // does not at 60 passed but does at 76.
  if (passed > base + kWriteBehindReport) {
    const int32_t answer =
        SIGNLIIII(GETEDT(), codes::kWriteBehindQueue, "LRWRIT", "IIII ", lu, passed, ld, r);
    const int32_t severity = severity_of(answer);
    if (severity == 0 || (severity >= 6 && passed > base + kWriteBehindForce)) force = 1;
  }
  if (!is_output_lu(ld)) return;
  // LRFLUS resets the status, so the discard reported above is restored unless the flush has
  // something of its own to say.
  const int32_t earlier = status;
  LRFLUS(ld, force, status);
  if (status == 0) status = earlier;
}

void LRFLUS(const int32_t& lu_descriptor, const int32_t& force, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (zero_descriptor(ld, "LRFLUS", texts::kZeroLdp, status)) return;
  status = 0;
  if (at(ld, lw::kRecordListHead) == 0) return;
  if (!is_output_lu(ld)) {
    release_record_list(ld);
    return;
  }
  // DLIS output is written by LR2WRT, so there is nothing to flush from the queue.
  if (!is_lis_lu(ld)) return;
  const int32_t lu = lu_number_of(ld);
  for (int32_t steps = 0; at(ld, lw::kRecordListHead) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LRFLUS", texts::kWildLoop150, status);
      return;
    }
    const int32_t r = at(ld, lw::kRecordListHead);
    const int32_t expected = at(ld, lu_words::kLogicalRecordNumber) + 1;
    // If record 4 was written last and 7 heads the queue, an unforced flush stops and leaves 7
    // waiting for 5 and 6. A forced one signals the gap, writes 7 and expects 8 next.
    if (at(r, rw::kNumber) > expected) {
      if (force == 0) return;
      status = SIGNLIIIIII(GETEDT(), codes::kOutOfSequence, "LRFLUS", "IIIIII ", lu,
                           at(r, rw::kNumber), expected, at(r, rw::kType), ld, r);
    }
    at(ld, lu_words::kLogicalRecordNumber) = at(r, rw::kNumber);
    // Unlinked before writing because write_lis_record gives the descriptor back on success and on
    // a write failure alike. Records behind it stay queued if the flush stops.
    at(ld, lw::kRecordListHead) = at(r, rw::kLink);
    if (at(ld, lw::kRecordListHead) == 0) at(ld, lw::kRecordListTail) = 0;
    at(r, rw::kLink) = 0;
    if (!write_lis_record(ld, r, status)) return;
  }
}

bool shorten_lis_output_record(int32_t lu_descriptor, int32_t record, int32_t length) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (ld == 0 || r == 0 || !is_output_lu(ld) || !is_lis_lu(ld)) return false;
  if (length < 0 || length > at(r, rw::kLength)) return false;
  // The extent that holds the cut: the first whose data reach it.
  int32_t kept = 0;
  int32_t steps = 0;
  for (int32_t x = at(r, rw::kFirstExtent); x != 0 && steps < kMaxSteps;
       x = at(x, xw::kLink), ++steps) {
    const int32_t start = at(x, xw::kPosition);
    if (length < start) break;
    // With extents of 100 bytes at position 0 and 50 at position 100, a length of 100 keeps the
    // first and releases the second; a length of 120 keeps both and ends the second after 20
    // bytes.
    if (length <= start + at(x, xw::kDataEnd) - at(x, xw::kDataStart)) {
      kept = x;
      break;
    }
  }
  if (kept == 0) return false;
  for (int32_t x = at(kept, xw::kLink); x != 0;) {
    const int32_t next = at(x, xw::kLink);
    release_record_extent(ld, x);
    x = next;
  }
  at(kept, xw::kLink) = 0;
  at(r, rw::kLastExtent) = kept;
  at(kept, xw::kDataEnd) = at(kept, xw::kDataStart) + length - at(kept, xw::kPosition);
  at(r, rw::kCursorExtent) = kept;
  at(r, rw::kCursorOffset) = at(kept, xw::kDataEnd);
  at(r, rw::kCursorPosition) = length;
  at(r, rw::kLength) = length;
  return true;
}

void LRDECO(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "LRDECO", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "LRDECO", texts::kZeroLdp, status)) return;
  status = 0;
  // The descriptor is given back first, yet its words are read and changed below. Nothing may take
  // a new descriptor for this LU before the loop has ended.
  give_logical_record(r);
  const bool lis = is_lis_lu(ld);
  const bool keeps_last = !lis && is_output_lu(ld) && at(ld, lw::kExtentTail) != 0;
  for (int32_t steps = 0; at(r, rw::kFirstExtent) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LRDECO", texts::kWildLoop20, status);
      return;
    }
    const int32_t x = at(r, rw::kFirstExtent);
    // A LIS record goes to the end of its chain: an unusable extent that
    // lost its successor mark still takes the extent that continues it.
    const bool last = lis ? x == at(r, rw::kLastExtent) || at(x, xw::kLink) == 0
                          : !has(x, xw::kAttributes, sb::kSuccessor);
    // The record's last segment stays as the LU's current output extent.
    if (keeps_last && last) return;
    at(r, rw::kFirstExtent) = at(x, xw::kLink);
    // Cleared so that the LU does not go on naming a released extent as its current one.
    if (at(ld, lw::kExtentTail) == x && is_output_lu(ld)) at(ld, lw::kExtentTail) = 0;
    release_record_extent(ld, x);
    if (last) return;
  }
}

void LRDECW(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "LRDECW", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "LRDECW", texts::kZeroLdp, status)) return;
  status = 0;
  give_logical_record(r);
  const int32_t last_extent = at(r, rw::kLastExtent);
  // The chain is walked backwards through kPrevious, so the used length of a shared visible record
  // shrinks step by step. Segments starting at 500 and 200 leave it at 500, then 200, the end of
  // what other records put there.
  int32_t x = last_extent;
  for (int32_t steps = 0; x != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LRDECW", report_texts::kWildLoop10, status);
      return;
    }
    // These words are fetched before give_extent, after which the extent is no longer this
    // record's to read.
    const int32_t previous = at(x, xw::kPrevious);
    const int32_t vr = at(x, xw::kRecord);
    const int32_t segment_start = at(x, xw::kSegmentStart);
    give_extent(x);
    // A visible record written already (or given back) is no longer ours.
    if (vr != 0 && !is_free_record(ld, vr)) {
      if (at(vr, pw::kReferences) > 1) {
        --at(vr, pw::kReferences);
        at(vr, pw::kUsed) = segment_start;
        if (x == last_extent && !is_read_ahead(ld, vr)) queue_read_ahead(ld, vr);
      } else {
        // The read-ahead queue and the free list run through the same link word, so the record
        // must leave the queue before it is freed.
        unqueue_record(ld, vr);
        free_physical_record(vr);
      }
    }
    at(ld, lw::kExtentTail) = 0;
    x = previous;
  }
  at(ld, lu_words::kCurrentRecord) = 0;
  // Takes the place of the count-down in LR2WRT, and happens even when the record had no extents.
  --at(ld, lw::kOpenOutputRecords);
}

}  // namespace wellio
