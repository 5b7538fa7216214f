#include "wellio/record_io/lis_extents.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/input_extents.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/record_sequence.h"
#include "wellio/record_io/segments.h"
#include "wellio/record_io/unit_switch.h"

namespace wellio {
namespace {

namespace io_codes = record_io_codes;
namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;
namespace pw = pr_words;
namespace xw = extent_words;
namespace xf = extent_flags;

constexpr int32_t kHeaderEnd = 4;  // after the physical-record header
constexpr int32_t kFirstData = 6;  // after the logical-record header
constexpr int32_t kFileHeaderType = 128;

bool is_encrypted_kind(int32_t type) {
  return type == 42 || type == 224 || type == 225 || type == 227;
}

// Clears an extent's words for a new use.
void clear_extent(int32_t x) {
  for (int32_t w = 1; w < xw::kSize; ++w) at(x, w) = 0;
  at(x, xw::kPacketBlock) = -1;
}

// An extent that failed on its way out: the extent and its physical record
// (which no list holds any more) go back.
void drop_output_extent(int32_t x) {
  free_physical_record(at(x, xw::kRecord));
  give_extent(x);
}

// Writes the record's first extent on an LU without buffered mode, once the
// following one exists and the record is next due.
void write_early(int32_t ld, int32_t r, int32_t n, int32_t& status) {
  const int32_t f = at(r, lr_words::kFirstExtent);
  if (f == n) return;
  at(r, lr_words::kFirstExtent) = at(f, xw::kLink);
  const bool drop = has(r, lr_words::kFlags, lr_flags::kDrop);
  const bool due = has(f, xw::kFlags, xf::kContinuation) || (at(f, xw::kPosition) == 0 && !drop);
  if (!due || has(r, lr_words::kFlags, lr_flags::kEncryptionFailure)) {
    int32_t ignored = 0;
    LXDECO(ld, f, ignored);
    return;
  }
  if (!drop) {
    at(f, xw::kFlags) |= xf::kGoesOn;
    at(n, xw::kFlags) |= xf::kContinuation;
  }
  if (has(r, lr_words::kFlags, lr_flags::kEncrypted)) at(f, xw::kFlags) |= xf::kEncryptedKind;
  if (at(f, xw::kPosition) != 0) at(f, xw::kFlags) |= xf::kContinuation;
  LXWRIT(ld, f, status);
  if (status == io_codes::kEndOfStorageSet) {
    at(r, lr_words::kFlags) |= lr_flags::kComplete;
  } else if (status == codes::kExtentEncryptionError) {
    status = SIGNL0(GETEDT(), codes::kEncryptionErrorInRecord, "LRWRIT", " ");
    at(r, lr_words::kFlags) |= lr_flags::kDrop | lr_flags::kEncryptionFailure;
  }
}

bool extent_goes_on(int32_t x) { return has(x, xw::kFlags, xf::kGoesOn); }
bool extent_continues(int32_t x) { return has(x, xw::kFlags, xf::kContinuation); }
bool extent_unusable(int32_t x) { return has(x, xw::kFlags, xf::kUnusable); }

const InputExtentRules kLisExtentRules = {"LRNLX",
                                          extent_goes_on,
                                          extent_continues,
                                          extent_unusable,
                                          LXREAD,
                                          codes::kSoftwareEndOfFile,
                                          io_codes::kEndOfStorageSet};

}  // namespace

void LXCREA(const int32_t& lu_descriptor, const int32_t& type, int32_t& extent, int32_t& status) {
  const int32_t ld = lu_descriptor;
  extent = 0;
  if (zero_descriptor(ld, "LXCREA", texts::kZeroLdp, status)) return;
  const int32_t lu = lu_number_of(ld);
  int32_t pr = 0;
  PRCREA(ld, pr, status);
  if (pr == 0 || is_failure(status)) {
    status = SIGNLI(GETEDT(), codes::kExtentNotCreated, "LXCREA", "I ", lu);
    return;
  }
  const int32_t x = take_extent(lu, "LXCREA", true, status);
  if (x == 0) {
    free_physical_record(pr);
    status = SIGNLI(GETEDT(), codes::kExtentNotCreated, "LXCREA", "I ", lu);
    return;
  }
  at(pr, pw::kExtentsMade) = 1;
  at(pr, pw::kReferences) = 1;
  clear_extent(x);
  if (has(ld, lu_words::kFlags, lu_flags::kChecksums)) at(x, xw::kFlags) = xf::kChecksums;
  at(x, xw::kRecordHandle) = at(pr, 0);
  at(x, xw::kRecord) = pr;
  at(x, xw::kSegmentLength) = at(pr, pw::kLastData);
  at(x, xw::kType) = type;
  at(x, xw::kSegmentStart) = kHeaderEnd;
  at(x, xw::kDataLimit) = at(x, xw::kSegmentLength);
  at(x, xw::kDataStart) = kFirstData;
  if (!is_lis_lu(ld)) {
    at(x, xw::kDataStart) = kFirstData + 2;
    if (has(x, xw::kFlags, xf::kChecksums)) at(x, xw::kDataLimit) = at(x, xw::kSegmentLength) - 2;
  }
  at(x, xw::kDataEnd) = at(x, xw::kDataStart);
  status = 0;
  extent = x;
}

void LXWRIT(const int32_t& lu_descriptor, const int32_t& extent, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t x = extent;
  if (zero_descriptor(x, "LXWRIT", texts::kZeroLxp, status)) return;
  if (zero_descriptor(ld, "LXWRIT", texts::kZeroLdp, status)) return;
  status = 0;
  if (unit_not_open(ld, "LXWRIT", status)) return;
  const int32_t pr = at(x, xw::kRecord);
  if (at(pr, pw::kNumber) == 0) {
    at(pr, pw::kNumber) = ++at(ld, lu_words::kPhysicalRecordNumber);
    at(pr, pw::kNumberSinceHeader) = ++at(ld, lw::kPhysicalRecordsSinceHeader);
    at(pr, pw::kFileNumber) = at(ld, lu_words::kFilesMet);
    at(pr, pw::kRecordNumber) =
        at(ld, lu_words::kPhysicalRecordNumber) - at(ld, lw::kRecordNumberBase) + 1;
  }
  std::span<uint8_t> buffer = record_buffer(pr);
  // A physical record holds its share of the logical record and no byte
  // more, odd in length or not: LIS has no mark for padding, so a zero
  // byte to make it even would be read as a byte of the record (one frame
  // more of a record of one-byte frames).
  const int32_t end = at(x, xw::kDataEnd);
  const int32_t n = end - at(x, xw::kSegmentStart);
  int32_t& flags = at(x, xw::kFlags);
  int32_t& attributes = at(pr, pw::kAttributes);
  if ((flags & xf::kGoesOn) != 0) attributes |= pr_bits::kSuccessor;
  if ((flags & xf::kContinuation) != 0) {
    attributes |= pr_bits::kPredecessor;
  } else if (buffer.size() >= kFirstData) {
    buffer[kHeaderEnd] = static_cast<uint8_t>(at(x, xw::kType));
    buffer[kHeaderEnd + 1] = 0;
  }
  const bool encrypted = is_encrypted_kind(at(x, xw::kType)) || (flags & xf::kEncryptedKind) != 0;
  if (encrypted && !has(ld, lu_words::kFlags, lu_flags::kPassThrough)) {
    int32_t answer = 3;
    if ((attributes & pr_bits::kRecordNumber) == 0) {
      answer = SIGNL0(GETEDT(), codes::kBadRecordNumber, "LXWRIT", " ");
    } else if ((attributes & pr_bits::kFileNumber) == 0) {
      answer = SIGNL0(GETEDT(), codes::kBadFileNumber, "LXWRIT", " ");
    }
    if (severity_of(answer) != 0) {
      attributes |= pr_bits::kEncryptionFailure;
      flags |= xf::kRefused;
    }
  }
  at(pr, pw::kUsed) = at(x, xw::kSegmentStart) + n;
  if ((flags & xf::kUnusable) == 0) {
    PRWRIT(ld, pr, status);
    while (status == io_codes::kEndOfMedium) {
      if (!switch_output_unit(ld, "LXWRIT", status)) {
        // The set has ended: the record that met the end goes back.
        drop_output_extent(x);
        return;
      }
      PRWRIT(ld, pr, status);
    }
    give_extent(x);
    return;
  }
  drop_output_extent(x);
  status = codes::kExtentEncryptionError;
}

void LXREAD(const int32_t& lu_descriptor, int32_t& extent, int32_t& status) {
  const int32_t ld = lu_descriptor;
  extent = 0;
  if (zero_descriptor(ld, "LXREAD", texts::kZeroLdp, status)) return;
  const int32_t lu = lu_number_of(ld);
  const int32_t x = take_extent(lu, "LXREAD", true, status);
  if (x == 0) return;
  clear_extent(x);
  status = 0;
  int32_t pr = at(ld, lw::kReadAheadHead);
  if (pr == 0) {
    PRREAD(ld, pr, status);
    if (status == io_codes::kEndOfTape) switch_input_unit(ld, "LXREAD", true, pr, status);
  }
  pr = is_failure(status) ? 0 : take_read_ahead(ld);
  if (pr == 0) {
    give_extent(x);
    return;
  }
  at(x, xw::kRecordHandle) = at(pr, 0);
  at(x, xw::kHeldRecord) = pr;
  at(x, xw::kHeldRecordCopy) = pr;
  at(x, xw::kSegmentStart) = kHeaderEnd;
  at(x, xw::kSegmentNumber) = 1;
  at(x, xw::kRecord) = pr;
  at(x, xw::kSegmentLength) = at(pr, pw::kLastData);
  at(x, xw::kDataLimit) = at(pr, pw::kLastData);
  int32_t& flags = at(x, xw::kFlags);
  if (has(pr, pw::kAttributes, pr_bits::kUnusable)) flags |= xf::kUnusable;
  if (has(pr, pw::kAttributes, pr_bits::kSuccessor)) flags |= xf::kGoesOn;
  const std::span<const uint8_t> buffer = record_buffer(pr);
  int32_t lookup = 0;
  int32_t record_class = 0;
  if (has(pr, pw::kAttributes, pr_bits::kPredecessor)) {
    flags |= xf::kContinuation;
    at(x, xw::kDataStart) = kHeaderEnd;
    at(x, xw::kType) = at(ld, lu_words::kHeaderType);
    record_class = LUGLV(at(x, xw::kType), lookup);
  } else {
    at(x, xw::kDataStart) = kFirstData;
    const int32_t last = at(pr, pw::kLastData);
    if (last < kFirstData - 1) {
      // Too short to hold a logical-record header: an empty, unusable extent.
      at(x, xw::kType) = last >= kHeaderEnd ? buffer[kHeaderEnd] : at(ld, lu_words::kHeaderType);
      at(x, xw::kDataStart) = last + 1;
      flags |= xf::kUnusable;
      SIGNLIIII(GETEDT(), codes::kExtentLengthError, "LXREAD", "IIII ", lu, at(pr, pw::kNumber),
                at(ld, lu_words::kLogicalRecordNumber), kHeaderEnd);
    } else {
      at(x, xw::kType) = buffer[kHeaderEnd];
    }
    record_class = LUGLV(at(x, xw::kType), lookup);
    if ((record_class & record_classes::kLisAllowed) == 0 || is_failure(lookup)) {
      status = SIGNLIIIIII(GETEDT(), codes::kExtentTypeError, "LXREAD", "IIIIII ", lu,
                           at(pr, pw::kNumber), at(ld, lu_words::kLogicalRecordNumber),
                           at(x, xw::kSegmentStart), ld, x);
      flags |= xf::kTypeError;
      if (severity_of(status) == 4) {
        SIGNLIII(GETEDT(), codes::kExtentSkipped, "LXREAD", "III ", lu, ld, x);
        int32_t ignored = 0;
        LXDECO(ld, x, ignored);
        return;
      }
    }
    if (at(x, xw::kType) == kFileHeaderType) {
      at(pr, pw::kNumberSinceHeader) = 1;
      at(ld, lw::kPhysicalRecordsSinceHeader) = 1;
    }
  }
  if ((record_class & record_classes::kStoredEncrypted) != 0 &&
      !has(ld, lu_words::kFlags, lu_flags::kPassThrough)) {
    flags |= xf::kNotReadable;
    at(pr, pw::kAttributes) |= pr_bits::kNotReadable;
    SIGNLIII(GETEDT(), codes::kExtentSkipped, "LXREAD", "III ", lu, ld, x);
    int32_t ignored = 0;
    LXDECO(ld, x, ignored);
    status = codes::kCannotDecryptSegment;
    return;
  }
  at(ld, lu_words::kHeaderType) = at(x, xw::kType);
  ++at(pr, pw::kReferences);
  at(x, xw::kDataEnd) = at(x, xw::kDataLimit) + 1;
  append_listed_extent(ld, x);
  extent = x;
  status = 0;
}

void LRNLX(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "LRNLX", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "LRNLX", texts::kZeroLdp, status)) return;
  status = 0;
  const int32_t c = at(r, lr_words::kCursorExtent);
  int32_t n = at(c, xw::kLink);
  const bool output = is_output_lu(ld);
  const bool buffered = has(ld, lu_words::kFlags, lu_flags::kBuffered);
  if (n == 0 && output) {
    LXCREA(ld, at(r, lr_words::kType), n, status);
    if (n == 0) return;
    at(r, lr_words::kLastExtent) = n;
    at(c, xw::kLink) = n;
    at(c, xw::kDataEnd) = at(c, xw::kDataLimit) + 1;
    at(n, xw::kPosition) = at(c, xw::kPosition) + at(c, xw::kDataEnd) - at(c, xw::kDataStart);
    if (is_lis_lu(ld)) {
      at(n, xw::kDataStart) = kHeaderEnd;
      at(n, xw::kDataEnd) = kHeaderEnd;
    }
  } else if (n == 0) {
    n = next_listed_extent(ld, r, c, kLisExtentRules, status);
    if (n == 0) return;
    at(r, lr_words::kLastExtent) = n;
    at(c, xw::kLink) = n;
    at(n, xw::kLink) = 0;
    if (has(n, xw::kFlags, xf::kUnusable)) at(r, lr_words::kFlags) |= lr_flags::kUnusable;
    if (has(n, xw::kFlags, xf::kEncryptedKind)) at(r, lr_words::kFlags) |= lr_flags::kEncrypted;
    at(n, xw::kPosition) = at(c, xw::kPosition) + at(c, xw::kDataEnd) - at(c, xw::kDataStart);
  }
  if (!output && !buffered) {
    int32_t ignored = 0;
    LXDECO(ld, c, ignored);
    at(r, lr_words::kFirstExtent) = n;
    at(r, lr_words::kLastExtent) = n;
  } else if (output && !buffered &&
             at(ld, lu_words::kLogicalRecordNumber) + 1 == at(r, lr_words::kNumber)) {
    write_early(ld, r, n, status);
    if (status == io_codes::kEndOfStorageSet) return;
  }
  at(r, lr_words::kCursorExtent) = n;
  at(r, lr_words::kCursorPosition) = at(n, xw::kPosition);
  at(r, lr_words::kCursorOffset) = at(n, xw::kDataStart);
  at(r, lr_words::kLength) = std::max(
      at(r, lr_words::kLength), at(n, xw::kDataEnd) + at(n, xw::kPosition) - at(n, xw::kDataStart));
}

}  // namespace wellio
