/*
 * Moves logical record segments between visible records and extents, the pool blocks that describe
 * one segment each. On input LX2REA takes a whole visible record apart and lists its extents, and
 * NLRLX links them one by one to the record being read. On output LX2CRE opens a segment in the
 * current visible record or a new one, and LX2WRT closes it and queues the visible record once it
 * is full. The unit's extent tail and read-ahead queue carry the state between calls, and a
 * reference count keeps an input visible record alive until its last extent is released.
 */
#include "wellio/record_io/segments.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/input_extents.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_checksum.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/unit_switch.h"

namespace wellio {
namespace {

namespace io_codes = record_io_codes;
namespace codes = record_layer_codes;
namespace texts = record_io_texts;
namespace lw = lu_record_words;
namespace pw = pr_words;
namespace xw = extent_words;
namespace sb = segment_bits;

constexpr int32_t kPacketBlockType = 0x20000000;

bool has_attribute(int32_t x, int32_t bit) { return has(x, xw::kAttributes, bit); }

void clear_words(int32_t x, std::initializer_list<int32_t> words) {
  for (int32_t w : words) at(x, w) = 0;
}

// A new input extent: every word but its handle cleared (the record, its
// handle and the type are set as its segment is taken apart).
int32_t new_input_extent(int32_t ld, int32_t& status) {
  const int32_t x = take_extent(lu_number_of(ld), "LX2REA", false, status);
  if (x == 0) return 0;
  // One block of stores rather than a loop a word: the extent of every
  // segment read.
  std::memset(&at(x, 1), 0, sizeof(int32_t) * (xw::kSize - 1));
  // Positions count a record's data bytes from 1; NLRLX replaces this value for every segment
  // after the first.
  at(x, xw::kPosition) = 1;
  // -1 stands for no packet; release_extent frees only handles above 0.
  at(x, xw::kPacketBlock) = -1;
  return x;
}

// Marks a segment whose length does not fit as unusable and reports it.
void length_error(int32_t ld, int32_t x, int32_t vr, int32_t offset) {
  at(x, xw::kAttributes) |= sb::kLengthError | sb::kUnusable;
  SIGNLIIII(GETEDT(), codes::kExtentLengthError, "LX2REA", "IIII ", lu_number_of(ld),
            at(vr, pw::kNumber), at(ld, lu_words::kLogicalRecordNumber), offset);
}

// Takes the segment at `offset` apart into the extent. Gives its length.
int32_t parse_segment(int32_t ld, int32_t x, int32_t vr, std::span<const uint8_t> buffer,
                      int32_t offset, int32_t number) {
  // The extent's words through one pointer (the pool never moves): each
  // word's place is then a constant offset.
  int32_t* const e = &at(x, 0);
  const int32_t last = at(vr, pw::kLastData);
  int32_t length = get_be16(buffer, offset);
  const int32_t attributes = buffer[static_cast<std::size_t>(offset) + 2];
  const int32_t type = buffer[static_cast<std::size_t>(offset) + 3];
  e[xw::kAttributes] = attributes;
  e[xw::kType] = type;
  e[xw::kRecord] = vr;
  e[xw::kSegmentNumber] = number;
  e[xw::kSegmentStart] = offset;
  // Such a segment restarts the count of physical records with the current one as number 1. NLRLX
  // later copies that number to the record's cursor.
  if ((attributes & sb::kExplicit) != 0 && type == 0) {
    at(vr, pw::kNumberSinceHeader) = 1;
    at(ld, lw::kPhysicalRecordsSinceHeader) = 1;
  }
  // Both ends are checked: with the last byte at 83, a segment at offset 4 claiming 100 bytes
  // would end at 103, so it is cut to 83 - 4 + 1 = 80. A length that is only below
  // kShortestSegment is reported but kept.
  if (length < kShortestSegment || offset + length - 1 > last) {
    length_error(ld, x, vr, offset);
    // A length below the header's own or beyond the visible record is no
    // length at all: the segment takes the rest of the record, so parsing
    // moves on and no length turns negative.
    if (length < kSegmentHeader || offset + length - 1 > last) length = last - offset + 1;
  }
  e[xw::kSegmentLength] = length;
  e[xw::kDataStart] = offset + kSegmentHeader;
  int32_t data = length - kSegmentHeader;
  at(ld, lu_words::kHeaderType) = type;
  e[xw::kPacketBlock] = -1;

  // The room the announced fields need, 8 bytes at most, is checked before any of them is read, so
  // the data count cannot turn negative below.
  const int32_t fields = ((attributes & sb::kTrailingLength) != 0 ? 2 : 0) +
                         ((attributes & sb::kChecksum) != 0 ? 2 : 0) +
                         ((attributes & sb::kPacket) != 0 ? 4 : 0);
  if (data < fields) {
    // Too short for the fields its attributes announce.
    if ((e[xw::kAttributes] & sb::kLengthError) == 0) length_error(ld, x, vr, offset);
    data = 0;
  } else {
    int32_t& start = e[xw::kDataStart];
    // The trailer is taken off from the back: trailing length first, then the checksum before it.
    // A segment of 40 bytes at offset 4 has them at 42 and 40, which leaves 32 bytes of data from
    // offset 8. A trailing length that differs is only reported; the header's length stands.
    if ((attributes & sb::kTrailingLength) != 0) {
      data -= 2;
      e[xw::kTrailingLength] = get_be16(buffer, offset + length - 2);
      if (e[xw::kTrailingLength] != length) {
        SIGNLIII(GETEDT(), codes::kBadTrailingLength, "LX2REA", "III ", lu_number_of(ld),
                 e[xw::kTrailingLength], length);
      }
    }
    if ((attributes & sb::kChecksum) != 0) {
      const int32_t position = start + data - 2;
      data -= 2;
      // The two bytes leave the data in any case, but they are compared only when the unit asks
      // for checksums. The sum covers the segment from its header up to the checksum, padding
      // included.
      if (has(ld, lu_words::kFlags, lu_flags::kChecksums)) {
        e[xw::kChecksum] = get_be16(buffer, position);
        const auto checked = buffer.subspan(static_cast<std::size_t>(offset),
                                            static_cast<std::size_t>(position - offset));
        if (checksum_of(checked) != e[xw::kChecksum]) {
          const int32_t lrn = at(ld, lu_words::kLogicalRecordNumber);
          SIGNLI7(GETEDT(), codes::kExtentChecksumError, "LX2REA", "IIIIIII ", lu_number_of(ld),
                  at(vr, pw::kNumber), lrn, offset, ld, x, vr);
          e[xw::kAttributes] |= sb::kUnusable | sb::kChecksumError;
        }
      }
    }
    // The last byte before the trailer, where a padded segment keeps its count. Taking the packet
    // off moves start up and data down by the same amount, so this place stays right.
    const int32_t pad_position = start + data - 1;
    if ((attributes & sb::kPacket) != 0) {
      int32_t size = get_be16(buffer, start);
      start += 2;
      data -= 2;
      e[xw::kProducerCode] = get_be16(buffer, start);
      start += 2;
      data -= 2;
      // The size includes its own two bytes and the producer code's two, so 4 means an empty
      // packet. A size that does not fit is treated as 4: nothing more is skipped, and the segment
      // is marked unreadable, which also stops its last byte from being taken as a pad count.
      if (size < 4 || size > length - 4 || size - 4 > data) {
        SIGNLI(GETEDT(), codes::kBadPacketSize, "LX2REA", "I ", size);
        e[xw::kAttributes] |= sb::kNotReadable | sb::kUnusable;
        size = 4;
      }
      if (size > 4) {
        const int32_t bytes = size - 4;
        // Rounded up to whole pool words: a size of 10 leaves 6 bytes, which take 2 words.
        const int32_t words = (bytes + 3) / 4;
        int32_t handle = 0;
        int32_t pool_status = 0;
        MMALOH(library_pool(), words, kPacketBlockType, handle, pool_status);
        if (is_failure(pool_status)) {
          // No room to keep the packet: the segment cannot be used.
          e[xw::kAttributes] |= sb::kUnusable;
        } else {
          int32_t size_words = 0;
          const int32_t index = MMGMMP(library_pool(), handle, 0, size_words, pool_status);
          std::memcpy(library_pool() + index, buffer.data() + start,
                      static_cast<std::size_t>(bytes));
          e[xw::kPacketBlock] = handle;
          e[xw::kPacketWords] = words;
        }
        // Also done when no block could be had, so that the data start still lies behind the
        // packet.
        e[xw::kPacketBytes] = bytes;
        start += bytes;
        data -= bytes;
      }
    }
    if ((attributes & sb::kEncryption) != 0)
      e[xw::kAttributes] |= sb::kNotReadable | sb::kUnusable;
    int32_t pad = 0;
    if ((attributes & sb::kPadding) != 0 && (e[xw::kAttributes] & sb::kNotReadable) == 0) {
      // With 40 bytes and a 4-byte trailer, data is 32: a count of 32 empties the segment, 34 is a
      // length error, and 40 is taken as ordinary data with no padding.
      pad = buffer[static_cast<std::size_t>(pad_position)];
      // A count of length - 4 or more is data, except a count of exactly all
      // the data bytes: the count includes its own byte, so that is a segment
      // of padding only (an empty record), length - 4 without trailer fields.
      if (pad <= 0 || (pad >= length - 4 && pad != data)) {
        pad = 0;
      } else if (pad > data) {
        // More padding than the segment holds after its trailer.
        length_error(ld, x, vr, offset);
        pad = 0;
        data = 0;
      }
      data -= pad;
    }
    e[xw::kPadCount] = pad;
  }
  // On input these words hold a byte count and the count plus one. LX2CRE and LX2WRT keep buffer
  // offsets in kDataLimit and kDataEnd instead, so code shared by both directions must not mix
  // them.
  e[xw::kDataLimit] = data;
  e[xw::kDataBytes] = data;
  e[xw::kDataEnd] = data + 1;
  return length;
}

// The next visible record to parse: the head of the read-ahead queue, or one
// read now. Records too short to hold a segment are reported and dropped.
int32_t next_visible_record(int32_t ld, int32_t& status) {
  // Each pass looks at the queue again, so a record is accepted only from its head. It stays
  // queued when returned; LX2REA removes it after its segments are listed.
  for (;;) {
    int32_t vr = at(ld, lw::kReadAheadHead);
    if (vr == 0) {
      PRREAD(ld, vr, status);
      if (status == io_codes::kEndOfTape && !switch_input_unit(ld, "LX2REA", false, vr, status)) {
        return 0;
      }
      if (status == codes::kPhysicalLengthError) continue;
      if (is_failure(status)) return 0;
      vr = at(ld, lw::kReadAheadHead);
      if (vr == 0) continue;
    }
    status = 0;
    // Room for one segment header is the least that LX2REA can parse: a last byte at 7 leaves 7 -
    // 4 + 1 = 4 bytes and passes, 6 does not.
    if (at(vr, pw::kLastData) - kSegmentHeader + 1 >= kSegmentHeader) return vr;
    SIGNLIIII(GETEDT(), codes::kExtentLengthError, "LX2REA", "IIII ", lu_number_of(ld),
              at(vr, pw::kNumber), at(ld, lu_words::kLogicalRecordNumber), kSegmentHeader);
    free_physical_record(take_read_ahead(ld));
  }
}

// Releases an extent without the descriptor checks.
void release_extent(int32_t x) {
  if (const int32_t packet = at(x, xw::kPacketBlock); packet > 0) {
    int32_t ignored = 0;
    MMDEOH(library_pool(), packet, ignored);
    at(x, xw::kPacketBlock) = -1;
  }
  // Read before the extent is given back. It is 0 for extents made by LX2CRE, so releasing one of
  // those leaves its visible record alone.
  const int32_t vr = at(x, xw::kHeldRecord);
  give_extent(x);
  if (vr == 0) return;
  // Three segments of one visible record hold three references: two releases count down to 1, and
  // the third frees the record.
  if (at(vr, pw::kReferences) > 1) {
    --at(vr, pw::kReferences);
  } else {
    at(vr, pw::kReferences) = 0;
    free_physical_record(vr);
  }
}

bool segment_goes_on(int32_t x) { return has_attribute(x, sb::kSuccessor); }
bool segment_continues(int32_t x) { return has_attribute(x, sb::kPredecessor); }
bool segment_unusable(int32_t x) { return has_attribute(x, sb::kUnusable); }

// What next_listed_extent needs to find a record's next segment: the tests for its links and
// usability, and LX2REA to read more.
const InputExtentRules kSegmentRules = {
    "NLRLX", segment_goes_on,          segment_continues, segment_unusable, LX2REA,
    0,       codes::kSoftwareEndOfFile};

}  // namespace

// The least space worth keeping a visible record open for; with less left, LX2WRT queues it. A
// length unit of 1 and a packet size of 5 give 2 + 5 + 8 = 15, rounded up to 16 before the trailer
// is added.
int32_t visible_record_minimum_room(int32_t ld) {
  int32_t room = std::max(at(ld, lw::kSegmentLengthUnit), 2) + at(ld, lw::kPacketSize) + 8;
  room += room & 1;
  return std::max(room + segment_trailer_room(ld), kShortestSegment);
}

int32_t segment_trailer_room(int32_t ld) {
  return (has(ld, lu_words::kFlags, lu_flags::kTrailingLengths) ? 2 : 0) +
         (has(ld, lu_words::kFlags, lu_flags::kChecksums) ? 2 : 0);
}

void write_visible_record_queue(int32_t ld, std::string_view routine, int32_t& status) {
  for (int32_t steps = 0; at(ld, lw::kReadAheadHead) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop(routine, texts::kWildLoop30, status);
      return;
    }
    const int32_t vr = at(ld, lw::kReadAheadHead);
    // Written while still at the head of the queue: at the end of the medium the same record is
    // tried again on the next unit, and after a failure it remains queued.
    PRWRIT(ld, vr, status);
    if (status == io_codes::kEndOfMedium) {
      if (!switch_output_unit(ld, routine, status)) return;
      continue;
    }
    if (is_failure(status)) return;
    take_read_ahead(ld);
    free_physical_record(vr);
  }
}

void LX2CRE(const int32_t& lu_descriptor, const int32_t& record, const int32_t& type,
            const int32_t&, const int32_t& new_visible_record, int32_t& extent, int32_t& status) {
  const int32_t ld = lu_descriptor;
  extent = 0;
  if (zero_descriptor(ld, "LX2CRE", texts::kZeroLdp, status)) return;
  status = 0;
  const int32_t lu = lu_number_of(ld);
  // The tail is the segment last made in the visible record still open. Without one, or when the
  // caller asks for it, a new visible record is begun.
  const int32_t last = new_visible_record != 0 ? 0 : at(ld, lw::kExtentTail);
  int32_t vr = last != 0 ? at(last, xw::kRecord) : 0;
  if (vr == 0) {
    PRCREA(ld, vr, status);
    if (vr == 0 || is_failure(status)) {
      status = SIGNLI(GETEDT(), codes::kExtentNotCreated, "LX2CRE", "I ", lu);
      return;
    }
  }
  const int32_t x = take_extent(lu, "LX2CRE", false, status);
  if (x == 0) {
    // Only a visible record made just now is freed; one shared with the tail still belongs to the
    // segments before.
    if (last == 0) free_physical_record(vr);
    status = SIGNLI(GETEDT(), codes::kExtentNotCreated, "LX2CRE", "I ", lu);
    return;
  }
  ++at(vr, pw::kExtentsMade);
  ++at(vr, pw::kReferences);
  clear_words(
      x, {xw::kLink, xw::kPrevious, xw::kAttributes, xw::kDataBytes, xw::kPadCount,
          xw::kTrailingLength, xw::kChecksum, xw::kHeldRecord, xw::kHeldRecordCopy, xw::kPosition,
          xw::kSegmentNumber, xw::kPacketWords, xw::kPacketBytes, xw::kProducerCode});
  at(x, xw::kFlags) =
      has(ld, lu_words::kFlags, lu_flags::kChecksums) ? extent_flags::kChecksums : 0;
  at(x, xw::kRecordHandle) = at(vr, 0);
  at(x, xw::kRecord) = vr;
  at(x, xw::kSegmentLength) = at(vr, pw::kLastData);
  at(x, xw::kDataLimit) = at(x, xw::kSegmentLength);
  at(x, xw::kType) = type;
  at(x, xw::kPacketBlock) = -1;
  if (last != 0) {
    // LX2WRT leaves kDataEnd just behind the closed segment's trailer, so the previous segment
    // must have been written before another is put after it.
    at(x, xw::kSegmentStart) = at(last, xw::kDataEnd);
    // The segment before it finished its record: it is no longer needed.
    if (!has_attribute(last, sb::kSuccessor)) {
      int32_t ignored = 0;
      LXDECO(ld, last, ignored);
    }
  } else {
    at(x, xw::kSegmentStart) = kSegmentHeader;
  }
  at(ld, lw::kExtentTail) = x;
  at(x, xw::kDataStart) = at(x, xw::kSegmentStart) + kSegmentHeader;
  at(x, xw::kDataEnd) = at(x, xw::kDataStart);
  int32_t reserved = 0;
  if (record != 0 && has(record, lr_words::kFlags, lr_flags::kEncrypted)) {
    // Encrypted records are refused when written; the room their packet
    // would take is kept free all the same.
    at(x, xw::kAttributes) |= sb::kEncryption;
    reserved = at(ld, lw::kSegmentLengthUnit) - 1;
  }
  if (has(ld, lu_words::kFlags, lu_flags::kTrailingLengths))
    at(x, xw::kAttributes) |= sb::kTrailingLength;
  if (has(ld, lu_words::kFlags, lu_flags::kChecksums)) at(x, xw::kAttributes) |= sb::kChecksum;
  // The most data the segment can take: a limit of 8191, a data start at 8 and a 4-byte trailer
  // give 8191 - 4 - 8 + 1 = 8180 bytes. The reserve is subtracted here, so the limit may be
  // lowered only afterwards or it would count twice.
  at(x, xw::kDataBytes) =
      at(x, xw::kDataLimit) - segment_trailer_room(ld) - at(x, xw::kDataStart) - reserved + 1;
  at(x, xw::kDataLimit) -= reserved;
  extent = x;
}

void LX2WRT(const int32_t& lu_descriptor, const int32_t& extent, const int32_t& write_out,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t x = extent;
  if (zero_descriptor(x, "LX2WRT", texts::kZeroLxp, status)) return;
  if (zero_descriptor(ld, "LX2WRT", texts::kZeroLdp, status)) return;
  status = 0;
  const int32_t vr = at(x, xw::kRecord);
  // Numbered when its first segment is written; later segments in the same visible record find the
  // number set and leave both counters alone.
  if (at(vr, pw::kNumber) == 0) {
    at(vr, pw::kNumber) = ++at(ld, lu_words::kPhysicalRecordNumber);
    at(vr, pw::kNumberSinceHeader) = ++at(ld, lw::kPhysicalRecordsSinceHeader);
  }
  std::span<uint8_t> buffer = record_buffer(vr);
  auto zero_fill = [&](int32_t from, int32_t count) {
    if (count <= 0 || from < 0 || static_cast<std::size_t>(from + count) > buffer.size()) return;
    std::fill_n(buffer.begin() + from, count, 0);
  };
  int32_t& attributes = at(x, xw::kAttributes);
  // A reference into the extent: it moves over padding and trailer as they are added, and its
  // final value is where LX2CRE starts the next segment.
  int32_t& end = at(x, xw::kDataEnd);
  const int32_t start = at(x, xw::kSegmentStart);
  const int32_t trailer = segment_trailer_room(ld);
  if (has(ld, lu_words::kFlags, lu_flags::kTrailingLengths)) attributes |= sb::kTrailingLength;
  if (has(ld, lu_words::kFlags, lu_flags::kChecksums)) attributes |= sb::kChecksum;
  attributes &= ~sb::kPadding;
  int32_t pad = 0;
  if ((attributes & sb::kEncryption) == 0) {
    at(x, xw::kDataLimit) = end - 1;
    const int32_t unpadded = end - start;
    // Zeros bring a short segment to one byte below kShortestSegment, trailer included; the count
    // byte written further down supplies the last one.
    if (unpadded < kShortestSegment - 1 - trailer) {
      const int32_t zeros = kShortestSegment - 1 - unpadded - trailer;
      zero_fill(end, zeros);
      end += zeros;
      pad += zeros;
      attributes |= sb::kPadding;
    }
  }
  // Padding leaves a multiple of four bytes free behind the segment. With a last byte at 8191, end
  // at 102 and a 4-byte trailer, 8086 are left and m is 2: one zero at 102 and the count 2 at 103
  // leave 8084.
  const int32_t left = at(vr, pw::kLastData) - end - trailer + 1;
  const int32_t m = left > 0 ? left % 4 : 0;
  if (m > 1) {
    zero_fill(end, m - 1);
    end += m - 1;
    pad += m - 1;
  }
  if (m > 0) attributes |= sb::kPadding;
  if ((attributes & sb::kPadding) != 0) {
    // The count includes its own byte, as parse_segment expects when it subtracts it.
    if (static_cast<std::size_t>(end) < buffer.size())
      buffer[static_cast<std::size_t>(end)] = static_cast<uint8_t>(pad + 1);
    ++end;
    at(x, xw::kPadCount) = pad + 1;
  }
  const int32_t checksum_position = end;
  const int32_t checked = end - start;
  if ((attributes & sb::kChecksum) != 0) end += 2;
  if ((attributes & sb::kTrailingLength) != 0) {
    // The two bytes about to be written belong to the total, so it equals the length put into the
    // header.
    const int32_t total = end - start + 2;
    put_be16(buffer, end, total);
    at(x, xw::kTrailingLength) = total;
    end += 2;
  }
  const int32_t length = end - start;
  put_be16(buffer, start, length);
  if (static_cast<std::size_t>(start) + 4 <= buffer.size()) {
    // Only the low eight bits reach the file; marks above them stay in the extent word.
    buffer[static_cast<std::size_t>(start) + 2] = static_cast<uint8_t>(attributes & 0xFF);
    buffer[static_cast<std::size_t>(start) + 3] = static_cast<uint8_t>(at(x, xw::kType));
  }
  if ((attributes & sb::kSuccessor) != 0) at(vr, pw::kAttributes) |= pr_bits::kSuccessor;
  if ((attributes & sb::kPredecessor) != 0) at(vr, pw::kAttributes) |= pr_bits::kPredecessor;
  if ((attributes & sb::kEncryption) != 0) {
    status = codes::kSegmentNotWritable;
    attributes |= sb::kUnusable | sb::kEncryptionFailure;
    at(vr, pw::kAttributes) |= pr_bits::kEncryptionFailure;
  }
  // Done last among the buffer writes, because the sum covers the header with its final length and
  // attributes.
  if ((attributes & sb::kChecksum) != 0 && checked >= 0) {
    put_be16(buffer, checksum_position,
             checksum_of(std::span<const uint8_t>(buffer).subspan(
                 static_cast<std::size_t>(start), static_cast<std::size_t>(checked))));
  }
  at(vr, pw::kUsed) = start + length;
  // Back to the record's own bytes: a segment from 4 with data from 8 to 101, padded by 2 and with
  // a 4-byte trailer, ends at 108, and 108 - 4 - 8 - 2 gives 94.
  at(x, xw::kDataBytes) =
      end - trailer - at(x, xw::kDataStart) - ((attributes & sb::kPadding) != 0 ? pad + 1 : 0);
  // An encrypted segment leaves here with its status set, before its visible record can be queued.
  if ((attributes & sb::kUnusable) != 0) return;
  // Clearing the tail closes the visible record to further segments, so the next LX2CRE begins a
  // new one.
  if (write_out != 0 || at(vr, pw::kLastData) - end < visible_record_minimum_room(ld)) {
    if (!is_read_ahead(ld, vr)) queue_read_ahead(ld, vr);
    at(ld, lw::kExtentTail) = 0;
  }
  // Most records leave their visible record open: nothing is queued then.
  if ((write_out != 0 || (attributes & sb::kSuccessor) == 0) && at(ld, lw::kReadAheadHead) != 0)
    write_visible_record_queue(ld, "LX2WRT", status);
}

void LX2REA(const int32_t& lu_descriptor, int32_t& first, int32_t& status) {
  const int32_t ld = lu_descriptor;
  first = 0;
  if (zero_descriptor(ld, "LX2REA", texts::kZeroLdp, status)) return;
  status = 0;
  // Taken before any record is read, so that running out of extents here costs no input.
  int32_t x = new_input_extent(ld, status);
  if (x == 0) return;
  const int32_t vr = next_visible_record(ld, status);
  if (vr == 0) {
    give_extent(x);
    return;
  }
  std::span<const uint8_t> buffer = record_buffer(vr);
  int32_t* const visible = &at(vr, 0);
  const int32_t last = visible[pw::kLastData];
  int32_t offset = kSegmentHeader;
  for (int32_t number = 1;; ++number) {
    int32_t* const e = &at(x, 0);
    e[xw::kHeldRecord] = vr;
    e[xw::kHeldRecordCopy] = vr;
    e[xw::kRecordHandle] = visible[0];
    // The length returned covers at least a segment header, so the loop always moves on. With a
    // last byte at 103, segments of 60 and 40 bytes take the offset from 4 to 64 and then 104,
    // where it stops.
    offset += parse_segment(ld, x, vr, buffer, offset, number);
    ++visible[pw::kReferences];
    if (number == 1) first = x;
    append_listed_extent(ld, x);
    if (offset > last) break;
    if (last - offset + 1 < kSegmentHeader) {
      // A remainder too short for a segment header; the segments before it
      // stand.
      SIGNLIIII(GETEDT(), codes::kExtentLengthError, "LX2REA", "IIII ", lu_number_of(ld),
                at(vr, pw::kNumber), at(ld, lu_words::kLogicalRecordNumber), offset);
      break;
    }
    x = new_input_extent(ld, status);
    if (x == 0) break;
  }
  // From here on only the references of its extents keep the visible record.
  take_read_ahead(ld);
  status = 0;
}

void NLRLX(const int32_t& lu_descriptor, const int32_t& record, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (zero_descriptor(r, "NLRLX", texts::kZeroLrp, status)) return;
  if (zero_descriptor(ld, "NLRLX", texts::kZeroLdp, status)) return;
  status = 0;
  const int32_t lu = lu_number_of(ld);
  const int32_t c = at(r, lr_words::kCursorExtent);
  int32_t n = at(c, xw::kLink);
  const bool output = is_output_lu(ld);
  if (output) {
    if (n == 0) {
      // With no tail, LX2CRE puts the continuation into a new visible record and does not look at
      // the current segment, which is still open.
      at(ld, lw::kExtentTail) = 0;
      const int32_t new_record = at(ld, lw::kOpenOutputRecords) > 1 ? 1 : 0;
      LX2CRE(ld, r, at(r, lr_words::kType), 0, new_record, n, status);
      if (n == 0) return;
      // A segment left before it is full ends at its last data byte, so that
      // the positions of the record run on without a gap.
      if (at(c, xw::kDataEnd) <= at(c, xw::kDataLimit) - segment_trailer_room(ld)) {
        at(c, xw::kDataBytes) = at(c, xw::kDataEnd) - at(c, xw::kDataStart);
      }
      at(r, lr_words::kLastExtent) = n;
      at(c, xw::kLink) = n;
      at(c, xw::kAttributes) |= sb::kSuccessor;
      at(n, xw::kAttributes) |= sb::kPredecessor;
      // Uses the byte count corrected above: position 1 with 94 bytes puts the next segment at 95.
      at(n, xw::kPosition) = at(c, xw::kPosition) + at(c, xw::kDataBytes);
      at(n, xw::kPrevious) = c;
      if (has(r, lr_words::kFlags, lr_flags::kEncrypted)) at(c, xw::kAttributes) |= sb::kEncryption;
      if (at(c, xw::kPosition) != 1) at(c, xw::kAttributes) |= sb::kPredecessor;
      if (has_attribute(c, sb::kExplicit)) at(n, xw::kAttributes) |= sb::kExplicit;
      at(at(c, xw::kRecord), pw::kUsed) = at(c, xw::kDataEnd);
      at(ld, lw::kExtentTail) = n;
    }
    at(r, lr_words::kCursorExtent) = n;
    at(r, lr_words::kCursorOffset) = at(n, xw::kDataStart);
    return;
  }
  if (n != 0) {
    if (!has_attribute(c, sb::kSuccessor)) {
      status = SIGNLIIII(GETEDT(), codes::kEndOfRecord, "NLRLX", "IIII ", lu,
                         at(ld, lu_words::kLogicalRecordNumber), ld, r);
      at(r, lr_words::kFlags) |= lr_flags::kComplete;
      return;
    }
    at(n, xw::kPosition) = at(c, xw::kPosition) + at(c, xw::kDataBytes);
  } else {
    // Nothing is linked yet, so the record's next segment is taken from the unit's list, with
    // LX2REA reading more when needed. On 0 the cursor stays where it was.
    n = next_listed_extent(ld, r, c, kSegmentRules, status);
    if (n == 0) return;
    at(c, xw::kLink) = n;
    at(n, xw::kPosition) = at(c, xw::kPosition) + at(c, xw::kDataBytes);
    at(n, xw::kPrevious) = c;
    // A buffered unit keeps the earlier extents linked. Otherwise the one just left is released,
    // which may free its visible record, so its position and length had to be used before this.
    if (has(ld, lu_words::kFlags, lu_flags::kBuffered)) {
      at(r, lr_words::kLastExtent) = n;
    } else {
      release_extent(c);
      at(r, lr_words::kFirstExtent) = n;
      at(r, lr_words::kLastExtent) = n;
      at(n, xw::kPrevious) = 0;
    }
    if (has_attribute(n, sb::kUnusable)) at(r, lr_words::kFlags) |= lr_flags::kUnusable;
    // The length known so far: a segment at 95 with 50 bytes gives 144. The maximum keeps a larger
    // value already noted.
    at(r, lr_words::kLength) =
        std::max(at(r, lr_words::kLength), at(n, xw::kPosition) + at(n, xw::kDataBytes) - 1);
  }
  at(r, lr_words::kCursorExtent) = n;
  at(r, lr_words::kCursorOffset) = at(n, xw::kDataStart);
  at(r, lr_words::kCursorPrn) = at(at(n, xw::kRecord), pw::kNumberSinceHeader);
}

void LXDECO(const int32_t& lu_descriptor, const int32_t& extent, int32_t& status) {
  if (zero_descriptor(extent, "LXDECO", texts::kZeroLxp, status)) return;
  if (zero_descriptor(lu_descriptor, "LXDECO", texts::kZeroLdp, status)) return;
  status = 0;
  release_extent(extent);
}

void LXFLUS(const int32_t& lu_descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  if (zero_descriptor(ld, "LXFLUS", texts::kZeroLdp, status)) return;
  status = 0;
  const bool output = is_output_lu(ld);
  for (int32_t steps = 0; at(ld, lw::kExtentHead) != 0; ++steps) {
    if (steps >= kMaxSteps) {
      report_wild_loop("LXFLUS", texts::kWildLoop30, status);
      return;
    }
    const int32_t x = take_listed_extent(ld);
    if (output) {
      PRWRIT(ld, at(x, xw::kRecord), status);
      // The visible record was handed to PRWRIT above, so only the extent itself is given back.
      give_extent(x);
    } else {
      release_extent(x);
    }
  }
  if (!output) at(ld, lw::kExtentTail) = 0;
}

int32_t LXMAXS(const int32_t& extent, int32_t& status) {
  if (zero_descriptor(extent, "LXMAXS", texts::kZeroLxp, status)) return -1;
  status = 0;
  // Counts the trailer's room while an output segment is open: 8191 - 8 + 1 = 8184 where LX2CRE
  // noted 8180 data bytes. After LX2WRT the limit of an unencrypted segment is its last data byte.
  return at(extent, xw::kDataLimit) - at(extent, xw::kDataStart) + 1;
}

}  // namespace wellio
