/*
 * Moves physical records between the device and the LU's queue, for LIS and DLIS. PRREAD takes a
 * descriptor with its buffer, reads into it, recognises the format from the first record, checks
 * header and trailer and queues the result. For output, PRCREA makes an empty record, PRWRIT
 * completes its header and trailer, and PRFLUS sends queued records to the device. Input and
 * output share the one queue. Used descriptors return to a free list on the LU that owns them, so
 * their buffers serve again until discard_free_physical_records gives the memory back.
 */
#include "wellio/record_io/physical_records.h"

#include <algorithm>
#include <array>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/gathered_writes.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_checksum.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace io_codes = record_io_codes;
namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;
namespace pw = pr_words;

constexpr int32_t kLis = 1;
constexpr int32_t kDlis = 2;
// A tape record is at least this long.
constexpr int32_t kShortestTapeRecord = 16;
// The LU's queue of physical records read ahead.
constexpr LinkedQueue kReadAheadQueue = {lw::kReadAheadHead, lw::kReadAheadTail, pw::kLink};
// The first logical-record types a LIS file may start with.
constexpr std::array<int32_t, 13> kLisFirstTypes = {0,   232, 137, 133, 128, 129, 130,
                                                    131, 132, 47,  64,  34,  42};
constexpr int32_t kLogicalEndOfFile = 137;

int32_t block_size_of(int32_t ld) {
  const int32_t size = device_control_of(ld)[device_words::kBlockSize];
  return size > 0 ? size : kDefaultBlockSize;
}

// Buffers take whole words beyond the block size and at least a short tape
// record, so that a tape write can round a record up inside its buffer.
int32_t buffer_bytes_for(int32_t block_size) {
  // A block size of 1021 gives 1024 bytes, and one of 10 gives 16.
  return std::max((block_size + 3) & ~3, kShortestTapeRecord);
}

// A descriptor from the LU's free list, or a new one with its buffer; 0 with
// the pool's or the heap's failure in `status`. Every word but the handle,
// the owner and the buffer is cleared.
int32_t take_physical_record(int32_t ld, int32_t& status) {
  status = 0;
  const int32_t bytes = buffer_bytes_for(block_size_of(ld));
  int32_t pr = at(ld, lw::kFreePhysicalRecords);
  if (pr != 0) {
    at(ld, lw::kFreePhysicalRecords) = at(pr, pw::kLink);
    // The block size may have grown since the buffer was made (a unit opened
    // again with other parameters).
    const int32_t buffer = at(pr, pw::kBuffer);
    if (pointer_value_extent(buffer) < static_cast<std::size_t>(bytes) &&
        !resize_heap_block(buffer, bytes)) {
      free_physical_record(pr);
      SIGTXTI(status, memory_codes::kInsufficientMemory, "ALLOCB", report_texts::kNoBlockOfSize,
              bytes);
      return 0;
    }
  } else {
    pr = new_pool_record(pw::kSize, status);
    if (pr == 0) return 0;
    at(pr, pw::kOwner) = ld;
    int32_t buffer = 0;
    CMALOC(bytes, buffer, status);
    if (buffer == 0) {
      int32_t ignored = 0;
      const int32_t handle = at(pr, 0);  // a copy: the word goes with the block
      MMDEOH(library_pool(), handle, ignored);
      SIGTXTI(status, memory_codes::kInsufficientMemory, "ALLOCB", report_texts::kNoBlockOfSize,
              bytes);
      return 0;
    }
    at(pr, pw::kBuffer) = buffer;
  }
  // The owner must survive, since free_physical_record finds the LU through it. The count starts
  // at 1 so that the handle in word 0 stays.
  for (int32_t w = 1; w < pw::kSize; ++w) {
    if (w != pw::kOwner && w != pw::kBuffer) at(pr, w) = 0;
  }
  return pr;
}

bool is_lis_first_type(int32_t type) {
  return std::find(kLisFirstTypes.begin(), kLisFirstTypes.end(), type) != kLisFirstTypes.end();
}

// The refusal of a record read: 65778, and the record goes back.
void skip_record(int32_t ld, int32_t pr) {
  const int32_t lu = lu_number_of(ld);
  SIGNLIII(GETEDT(), codes::kPhysicalRecordSkipped, "PRREAD", "III ", lu, ld, pr);
  free_physical_record(pr);
}

int32_t lis_trailer_bytes(int32_t attributes) {
  return ((attributes & pr_bits::kChecksum) != 0 ? 2 : 0) +
         ((attributes & pr_bits::kFileNumber) != 0 ? 2 : 0) +
         ((attributes & pr_bits::kRecordNumber) != 0 ? 2 : 0);
}

// Steps of PRREAD after the device read: the header (and LIS trailer) taken
// apart and checked. Gives false when the record is refused; `status` is
// then the refusing condition.
bool take_header_apart(int32_t ld, int32_t pr, std::span<uint8_t> buffer, int32_t& status) {
  const int32_t lu = lu_number_of(ld);
  const int32_t n = at(pr, pw::kDelivered);
  const int32_t block_size = block_size_of(ld);
  const bool lis = lu_format_of(ld) == kLis;
  const int32_t length = get_be16(buffer, 0);
  at(pr, pw::kLastByte) = length - 1;
  if (lis) {
    at(pr, pw::kAttributes) = get_be16(buffer, 2);
  } else {
    if (n < 3 || buffer[2] != 0xFF) {
      status = SIGNLI(GETEDT(), codes::kNeitherLisNorDlis, "PRREAD", "I ", lu);
      skip_record(ld, pr);
      return false;
    }
    at(pr, pw::kLastData) = at(pr, pw::kLastByte);
    at(pr, pw::kVersion) = n > 3 ? buffer[3] : 0;
  }
  const int32_t prn = at(pr, pw::kNumber);
  if (lis) {
    // Two things count as an end of file: a length and an attribute word of 0xFFFF, or a record
    // without predecessor whose first data byte is type 137. A failing answer to the signal ends
    // the read here; with another answer the record goes on through the checks below.
    const bool marks_end = (at(pr, pw::kLastByte) == 0xFFFE && at(pr, pw::kAttributes) == 0xFFFF) ||
                           (!has(pr, pw::kAttributes, pr_bits::kPredecessor) && n > 4 &&
                            buffer[4] == kLogicalEndOfFile);
    if (marks_end) {
      const int32_t result = SIGNLII(GETEDT(), codes::kSoftwareEndOfFile, "PRREAD", "II ", lu, prn);
      if (is_failure(result)) {
        status = result;
        free_physical_record(pr);
        return false;
      }
    }
  }
  // A record longer than the block, shorter than its own header, or shorter
  // on the medium than its header says is a length error: its bytes beyond
  // what came would be those of an earlier record.
  if (at(pr, pw::kLastByte) >= block_size || length < 4 || n < length) {
    const int32_t result = SIGNLIIIIII(GETEDT(), codes::kPhysicalLengthError, "PRREAD", "IIIIII ",
                                       lu, prn, n, length, ld, pr);
    // A DLIS record is refused on any length error, and a LIS record when the answer has severity
    // 4 or more. Otherwise the LIS record is kept, marked unusable.
    if (!lis || severity_of(result) >= 4) {
      status = result;
      skip_record(ld, pr);
      return false;
    }
    at(pr, pw::kAttributes) |= pr_bits::kLengthError | pr_bits::kUnusable;
    // Keep what really came: 50 bytes delivered under a header length of 80 give last byte 49. A
    // header length of 2 would give 1, inside the header, so the delivered count decides instead;
    // fewer than 4 delivered bytes leave nothing to keep.
    int32_t last = std::min({n - 1, block_size, length - 1});
    if (last < 3) last = n - 1;
    at(pr, pw::kLastByte) = last;
    if (last < 3) {
      status = codes::kPhysicalLengthError;
      skip_record(ld, pr);
      return false;
    }
    status = result;
  } else if ((lis && n > length + 3 && n > 16) || (!lis && length < 20)) {
    // LIS surplus is signalled only beyond the filling that write_lis_queue adds on tape: 24 bytes
    // for a length of 21 pass, and so do 16 for a length of 5, but 25 for 21 do not. DLIS instead
    // signals a length below 20.
    status = SIGNLIIIIII(GETEDT(), codes::kLengthDifference, "PRREAD", "IIIIII ", n, length, lu,
                         prn, ld, pr);
  }
  if (!lis) return true;

  const int32_t attributes = at(pr, pw::kAttributes);
  const int32_t last = at(pr, pw::kLastByte);
  const int32_t trailer = lis_trailer_bytes(attributes);
  // The trailer may not reach into the header.
  if (last - trailer < 3) {
    status = SIGNLIIIIII(GETEDT(), codes::kPhysicalLengthError, "PRREAD", "IIIIII ", lu, prn, n,
                         length, ld, pr);
    skip_record(ld, pr);
    return false;
  }
  // With last byte 99 and all three fields, the data ends at 93, the record number is at 94, the
  // file number at 96 and the checksum at 98.
  at(pr, pw::kLastData) = last - trailer;
  const bool checksum = (attributes & pr_bits::kChecksum) != 0;
  if (checksum && has(ld, lu_words::kFlags, lu_flags::kChecksums)) {
    const int32_t stored = get_be16(buffer, last - 1);
    if (checksum_of(buffer.first(static_cast<std::size_t>(last - 1))) != stored) {
      const int32_t result =
          SIGNLIIII(GETEDT(), codes::kPhysicalChecksumError, "PRREAD", "IIII ", lu, prn, ld, pr);
      at(pr, pw::kAttributes) |= pr_bits::kChecksumMark | pr_bits::kUnusable;
      if (severity_of(result) == 4) {
        status = result;
        skip_record(ld, pr);
        return false;
      }
      status = result;
    }
  }
  // This is the position just behind the two numbers. The file number is found by stepping back
  // from it and the record number by stepping forward from the data, so each is found whether or
  // not the other is present. An absent number reads as -1.
  const int32_t after_numbers = checksum ? last - 1 : last + 1;
  at(pr, pw::kFileNumber) =
      (attributes & pr_bits::kFileNumber) != 0 ? get_be16(buffer, after_numbers - 2) : -1;
  at(pr, pw::kRecordNumber) =
      (attributes & pr_bits::kRecordNumber) != 0 ? get_be16(buffer, at(pr, pw::kLastData) + 1) : -1;
  return true;
}

// Counting comes before the checks in PRREAD, so a refused record still uses up its number.
void count_record(int32_t ld, int32_t pr) {
  at(pr, pw::kNumber) = ++at(ld, lu_words::kPhysicalRecordNumber);
  at(pr, pw::kNumberSinceHeader) = ++at(ld, lw::kPhysicalRecordsSinceHeader);
}

}  // namespace

// Pushes onto the front of the owner's list. The record must be off the queue first, because both
// lists use the same link word.
void free_physical_record(int32_t pr) {
  const int32_t ld = at(pr, pw::kOwner);
  at(pr, pw::kLink) = at(ld, lw::kFreePhysicalRecords);
  at(ld, lw::kFreePhysicalRecords) = pr;
}

// False means the step limit was reached with records still on the list; those freed by then are
// gone, and the head names the next one.
bool discard_free_physical_records(int32_t ld) {
  int32_t& head = at(ld, lw::kFreePhysicalRecords);
  for (int32_t steps = 0; head != 0; ++steps) {
    if (steps >= kMaxSteps) return false;
    const int32_t pr = head;
    head = at(pr, pw::kLink);
    // Copies: the handle and the buffer word go with the block.
    const int32_t buffer = at(pr, pw::kBuffer);
    const int32_t handle = at(pr, 0);
    CMFREE(buffer);
    int32_t ignored = 0;
    MMDEOH(library_pool(), handle, ignored);
  }
  return true;
}

int32_t take_read_ahead(int32_t ld) { return take_from_queue(ld, kReadAheadQueue); }

void queue_read_ahead(int32_t ld, int32_t pr) { append_to_queue(ld, kReadAheadQueue, pr); }

bool is_read_ahead(int32_t ld, int32_t pr) {
  int32_t steps = 0;
  for (int32_t q = at(ld, lw::kReadAheadHead); q != 0 && steps < kMaxSteps;
       q = at(q, pw::kLink), ++steps) {
    if (q == pr) return true;
  }
  return false;
}

// Each record is sent from the head of the queue and taken off afterwards, so a failed write
// leaves it and everything behind it queued. End of medium is the exception: the record leaves the
// queue, but goes to the caller in held and not to the free list.
void write_lis_queue(int32_t ld, int32_t& held, int32_t& status) {
  held = 0;
  status = 0;
  int32_t* dcb = device_control_of(ld);
  const int32_t lu = lu_number_of(ld);
  const bool disk = dcb[device_words::kDisk] != 0;
  for (int32_t steps = 0; at(ld, lw::kReadAheadHead) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("PRWRIT", report_texts::kWildLoop100, status);
      return;
    }
    const int32_t pr = at(ld, lw::kReadAheadHead);
    const int32_t length = at(pr, pw::kLastByte) + 1;
    int32_t count = length;
    if (!disk) {
      // A tape record goes out as a multiple of four bytes, at least 16;
      // the bytes added are zeros.
      count = std::max((at(pr, pw::kLastByte) + 4) & ~3, kShortestTapeRecord);
      // A length of 21 goes out as 24 bytes and one of 5 as 16. The fill clears what an earlier
      // record may have left in the reused buffer, and stops at the buffer's end.
      std::span<uint8_t> buffer = record_buffer(pr);
      const auto end = std::min(static_cast<std::size_t>(count), buffer.size());
      if (static_cast<std::size_t>(length) < end) {
        std::fill(buffer.begin() + length, buffer.begin() + static_cast<std::ptrdiff_t>(end), 0);
      }
    }
    const bool refused_before = output_refused(dcb);
    DCWRIT(at(pr, pw::kBuffer), count, dcb, status);
    if (is_failure(status) && status != io_codes::kEndOfMedium) {
      const int32_t device_status = status;
      if (!refused_before) {
        SIGNLIII(GETEDT(), codes::kErrorWritingPhysicalRecord, "PRFLUS", "III ", lu,
                 at(pr, pw::kRecordNumber), at(pr, pw::kFileNumber));
      }
      status = device_status;
      return;
    }
    take_read_ahead(ld);
    if (status == io_codes::kEndOfMedium) {
      held = pr;
      return;
    }
    free_physical_record(pr);
  }
}

void PRREAD(const int32_t& lu_descriptor, int32_t& pr, int32_t& status) {
  const int32_t ld = lu_descriptor;
  pr = take_physical_record(ld, status);
  if (pr == 0) return;
  // A unit that is not open answers like the end of the storage set, and PRSEOT relies on this to
  // stop.
  if (!has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) {
    status = io_codes::kEndOfStorageSet;
    free_physical_record(pr);
    return;
  }
  int32_t count = 0;
  int32_t address[2] = {0, 0};
  DCREAD(at(pr, pw::kBuffer), device_control_of(ld), count, address, status);
  at(pr, pw::kDelivered) = count;
  at(pr, pw::kAddress) = address[0];
  at(pr, pw::kAddress + 1) = address[1];
  if (is_failure(status)) {
    free_physical_record(pr);
    return;
  }
  std::span<uint8_t> buffer = record_buffer(pr).first(static_cast<std::size_t>(std::max(count, 0)));
  if (lu_format_of(ld) == 0 || at(ld, lu_words::kPhysicalRecordNumber) == 0) {
    // The format is found afresh as long as none is known or no record has been counted. A record
    // that matches no pattern leaves it 0; take_header_apart then refuses the record, and the next
    // read tries again.
    set_lu_format(ld, 0);
    if (count > 4 && buffer[4] == 'V') {
      // The storage-unit label is queued as it was read.
      set_lu_format(ld, kDlis);
      count_record(ld, pr);
      at(pr, pw::kLastByte) = count - 1;
      at(pr, pw::kLastData) = count - 1;
      at(pr, pw::kUsed) = count;
      queue_read_ahead(ld, pr);
      status = 0;
      return;
    }
    if (count > 2 && buffer[2] == 0xFF) {
      set_lu_format(ld, kDlis);
    } else if (count > 4 && is_lis_first_type(buffer[4])) {
      set_lu_format(ld, kLis);
    }
  }
  count_record(ld, pr);
  status = 0;
  if (!take_header_apart(ld, pr, buffer, status)) return;
  at(pr, pw::kUsed) = at(pr, pw::kLastData) + 1;
  at(pr, pw::kExtentsMade) = 0;
  at(pr, pw::kReferences) = 0;
  queue_read_ahead(ld, pr);
  if (!is_failure(status)) status = 0;
}

void PRCREA(const int32_t& lu_descriptor, int32_t& pr, int32_t& status) {
  const int32_t ld = lu_descriptor;
  pr = take_physical_record(ld, status);
  if (pr == 0) {
    status = SIGNLI(GETEDT(), codes::kPhysicalRecordNotCreated, "PRCREA", "I ", lu_number_of(ld));
    return;
  }
  const int32_t flags = at(ld, lu_words::kFlags);
  int32_t attributes = 0;
  if ((flags & lu_flags::kLisRecordNumbers) != 0) attributes |= pr_bits::kRecordNumber;
  if ((flags & lu_flags::kLisFileNumbers) != 0) attributes |= pr_bits::kFileNumber;
  if ((flags & lu_flags::kChecksums) != 0) attributes |= pr_bits::kChecksum;
  at(pr, pw::kAttributes) = attributes;
  at(pr, pw::kLastByte) = block_size_of(ld) - 1;
  at(pr, pw::kLastData) = at(pr, pw::kLastByte);
  // A 1024-byte block with all three trailer fields leaves 1017 as the last data byte. Without the
  // room held back here, PRWRIT could not append the trailer to a full record.
  if ((flags & lu_flags::kLis) != 0) at(pr, pw::kLastData) -= lis_trailer_bytes(attributes);
  // Data starts behind the four header bytes, which PRWRIT fills in.
  at(pr, pw::kUsed) = 4;
  status = 0;
}

void PRWRIT(const int32_t& lu_descriptor, const int32_t& pr, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (zero_descriptor(pr, "PRWRIT", texts::kZeroPrp, status)) return;
  if (zero_descriptor(ld, "PRWRIT", texts::kZeroLdp, status)) return;
  status = 0;
  if (unit_not_open(ld, "PRWRIT", status)) return;
  std::span<uint8_t> buffer = record_buffer(pr);
  const int32_t attributes = at(pr, pw::kAttributes);
  if (lu_format_of(ld) == kLis) {
    // With 100 bytes used and all three fields, the numbers go to 100 and 102 and the checksum to
    // 104, and the length becomes 106. The header has to be written before the sum is taken, since
    // the sum covers it.
    int32_t end = at(pr, pw::kUsed);
    if ((attributes & pr_bits::kRecordNumber) != 0) {
      put_be16(buffer, end, at(pr, pw::kRecordNumber));
      end += 2;
    }
    if ((attributes & pr_bits::kFileNumber) != 0) {
      put_be16(buffer, end, at(pr, pw::kFileNumber));
      end += 2;
    }
    const bool checksum = (attributes & pr_bits::kChecksum) != 0;
    if (checksum) end += 2;
    at(pr, pw::kLastByte) = end - 1;
    put_be16(buffer, 0, end);
    put_be16(buffer, 2, (attributes & pr_bits::kWrittenMask) | pr_bits::kAlwaysWritten);
    if (checksum && end >= 2 && static_cast<std::size_t>(end) <= buffer.size()) {
      put_be16(buffer, end - 2, checksum_of(buffer.first(static_cast<std::size_t>(end - 2))));
    }
    queue_read_ahead(ld, pr);
    at(ld, lw::kExtentTail) = 0;
  } else {
    // A DLIS record is not queued here, so it must already be at the head of the queue for PRFLUS
    // to write it.
    put_be16(buffer, 0, std::min(at(pr, pw::kUsed), at(pr, pw::kLastByte) + 1));
    if (buffer.size() >= 4) {
      buffer[2] = 0xFF;
      buffer[3] = 1;
    }
  }
  if (is_output_lu(ld)) PRFLUS(ld, status);
}

void PRFLUS(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (zero_descriptor(ld, "PRFLUS", texts::kZeroLdp, status)) return;
  status = 0;
  if (at(ld, lw::kReadAheadHead) == 0) return;
  const int32_t lu = lu_number_of(ld);
  // Records read ahead on an input LU have no device to go to, so a flush drops them onto the free
  // list.
  if (!is_output_lu(ld)) {
    for (int32_t steps = 0; at(ld, lw::kReadAheadHead) != 0; ++steps) {
      if (steps >= kMaxSteps) {
        report_wild_loop("PRFLUS", report_texts::kWildLoop10, status);
        return;
      }
      free_physical_record(take_read_ahead(ld));
    }
    return;
  }
  if (lu_format_of(ld) == kLis) {
    int32_t held = 0;
    write_lis_queue(ld, held, status);
    return;
  }
  int32_t* dcb = device_control_of(ld);
  int32_t& flags = at(ld, lu_words::kFlags);
  if ((flags & (lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled | lu_flags::kLabelWritten)) ==
      0) {
    SIGNLI(GETEDT(), codes::kSulMayNotBeWritten, "PRFLUS", "I ", lu);
    // Set so that later flushes do not raise this signal again while the flag stands.
    flags |= lu_flags::kLabelWritten;
  }
  const int32_t pr = at(ld, lw::kReadAheadHead);
  const bool refused_before = output_refused(dcb);
  // One call writes the head record only, up to its used bytes or its last byte, whichever comes
  // first, and does not take it off the queue.
  DCWRIT(at(pr, pw::kBuffer), std::min(at(pr, pw::kUsed), at(pr, pw::kLastByte) + 1), dcb, status);
  if (is_failure(status) && status != io_codes::kEndOfMedium && !refused_before) {
    const int32_t device_status = status;
    SIGNLIII(GETEDT(), codes::kErrorWritingPhysicalRecord, "PRFLUS", "III ", lu,
             at(pr, pw::kRecordNumber), at(pr, pw::kFileNumber));
    status = device_status;
  }
}

void PRSEOT(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  status = 0;
  if (has(ld, lu_words::kFlags, lu_flags::kAtEndOfUnit)) return;
  for (int32_t steps = 0; steps < kMaxSteps; ++steps) {
    int32_t pr = 0;
    PRREAD(ld, pr, status);
    if (status == io_codes::kEndOfTape) {
      at(ld, lu_words::kFlags) |= lu_flags::kAtEndOfUnit;
      status = 0;
      return;
    }
    // A unit that is not open has no end to find.
    if (status == io_codes::kEndOfStorageSet) return;
    // PRREAD appends at the tail while this takes from the head, so records already waiting are
    // dropped first. Other failures do not end the search; the step limit does.
    if (!is_failure(status)) free_physical_record(take_read_ahead(ld));
  }
}

// Copies from the one physical record under the cursor and does not run on into the next extent.
// The offset counts from the start of that record's buffer, not from the cursor.
void PRGCBL(const int32_t& lu_descriptor, const int32_t& record, const int32_t& offset,
            const int32_t& count, int32_t& count_out, FixedText text, int32_t& status) {
  if (zero_descriptor(record, "PRGCBL", texts::kZeroLrp, status)) return;
  if (zero_descriptor(lu_descriptor, "PRGCBL", texts::kZeroLdp, status)) return;
  if (offset < 0) {
    SIGTXT0(status, codes::kReportFatal, "PRGCBL", texts::kBadPosition);
    return;
  }
  status = 0;
  count_out = 0;
  text.fill();
  if (count <= 0) return;
  const int32_t x = at(record, lr_words::kCursorExtent);
  if (x == 0) return;
  std::span<const uint8_t> buffer = record_buffer(at(x, extent_words::kRecord));
  const int32_t available =
      std::min(at(x, extent_words::kDataEnd), static_cast<int32_t>(buffer.size())) - offset;
  // Offset 10 with data ending at 50 leaves 40 bytes; a text of 20 and a count of 30 then copy 20
  // and report truncation. An offset past the end gives 0, not a negative count. Data shorter than
  // asked for shows in count_out alone.
  const int32_t n = std::max(0, std::min({available, text.length(), count}));
  for (int32_t k = 0; k < n; ++k)
    text[k] = static_cast<char>(buffer[static_cast<std::size_t>(offset + k)]);
  // Trailing zero bytes become blanks, while zeros inside the text stay, and count_out still
  // includes them all.
  for (int32_t k = n - 1; k >= 0 && text[k] == '\0'; --k) text[k] = ' ';
  count_out = n;
  if (count > text.length()) status = codes::kStringTruncated;
}

}  // namespace wellio
