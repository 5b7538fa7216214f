#pragma once
// The pool records of the record layers and the LU descriptor words they
// keep. Every descriptor is a block of the library's pool that holds its own
// object handle in word 0; the layers pass descriptors around as the pool
// index of that word (0: none).
//
// Physical-record descriptor (19 words), one per device record in memory:
// a LIS physical record or a DLIS visible record. Its buffer is a heap block
// of the device's block size, reached through the pointer value in word 18.
//
//    1  attribute word: LIS bits as read or to be written; state bits
//       0x1 / 0x2 (a DLIS segment with a successor / predecessor ends or
//       starts here), 0x20 and 0x100000 (checksum error), 0x40000 and
//       0x100000 (length error), 0x10000 and 0x800000 (encrypted data)
//    2  link: read-ahead queue or the LU's free list
//    3  LIS file number (-1 absent)     4  LIS record number (-1 absent)
//    5  extents made in it (output)     6  extents that refer to it
//    7  used length: next free byte (output) / after the last data byte
//    8  offset of the last byte         9  offset of the last data byte
//   10  owning LU descriptor           11  bytes the device delivered
//   12  physical-record number in the file (0 on output until written)
//   13  physical-record number since the last file header
//   15  DLIS format version byte       16-17  device record address
//   18  buffer (pointer value)
//
// Extent descriptor (26 words): a DLIS segment, or a LIS physical record's
// share of a logical record. Free extents of all LUs form one list (word 6).
//
//    1  flags: 0x200000 checksums on the LU; LIS: 0x800 the record goes on,
//       0x1000 a continuation, 0x6000 encrypted kind accepted, 0x100000
//       unusable, 0x120000 type error, 0x110000 / 0x900000 encryption
//    2  DLIS segment attributes (low 8 bits) and state bits: 0x8000
//       checksum error, 0x40000 length error, 0x100000 unusable, 0x800000
//       encrypted data not readable, 0x10000 encryption failure
//    3  object handle of the physical record
//    4  input: the physical record whose reference this extent holds
//    5  copy of word 4                 6  link
//    7  previous extent of the record  8  logical-record type
//    9  trailing length                10  checksum read
//   11  pad count                      12  offset of the first data byte
//   13  output: last offset data may occupy; DLIS input: data bytes;
//       LIS input: offset of the last data byte
//   14  output / LIS input: offset after the last data byte; DLIS input:
//       word 13 + 1
//   15  position of the first data byte in the logical record (DLIS from
//       1, LIS from 0)
//   16  offset of the segment header (LIS: 4)
//   17  DLIS output: last data offset of the visible record; DLIS input:
//       the segment length; LIS: the physical record's word 9
//   18  data bytes of the extent       19  the physical record
//   20  input: segment number in its visible record (LIS: 1)
//   22  handle of the encryption-packet block (-1 none)
//   23  its words                      24  packet bytes (packet size - 4)
//   25  producer code
//
// Logical-record descriptor (16 words). Free ones of all LUs form one list
// (word 2).
//
//    1  flags: 0x1 complete, 0x18 encrypted, 0x10000 encryption failure,
//       0x80000 began with a continuation, 0x100000 an extent unusable,
//       0x120000 successor or type error, 0x200000 drop when flushed
//    2  link                3  first extent      4  last extent
//    5  type                6  cursor extent     7  logical-record number
//    8  PRN since the file header of the first extent's record
//    9  the same for the cursor extent's record
//   10  segment number of the first segment (LIS: 1)
//   11  record length      12  cursor position (DLIS from 1, LIS from 0)
//   13  cursor offset in the cursor extent's buffer
//   14  DLIS: 1 for an explicitly formatted record
//   15  LIS data record buffered by the frame layer: the number of frame
//       types whose queues hold it (the last one to finish releases it)

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/lu_table.h"

namespace wellio {

// LU descriptor words of the record layers (the LU table's are lu_words).
namespace lu_record_words {
inline constexpr int32_t kReadAheadHead = 5;
inline constexpr int32_t kReadAheadTail = 6;
inline constexpr int32_t kExtentHead = 7;
// Input: the tail of the extent list; DLIS output: the current output
// extent, the last segment placed in the current output visible record.
inline constexpr int32_t kExtentTail = 8;
inline constexpr int32_t kRecordListHead = 9;  // the LU table's delivery queue
inline constexpr int32_t kRecordListTail = 10;
inline constexpr int32_t kOpenOutputRecords = 12;
inline constexpr int32_t kFreePhysicalRecords = 13;
inline constexpr int32_t kPhysicalRecordsSinceHeader = 17;
inline constexpr int32_t kRecordNumberBase = 18;
// The logical-record number the current file starts at (set with word 18
// when a LIS file header is read or written).
inline constexpr int32_t kLogicalRecordNumberBase = 19;
// LIS input: the record-sequence states before the latest (word 23).
inline constexpr int32_t kSequenceState1 = 24;
inline constexpr int32_t kSequenceState2 = 25;
inline constexpr int32_t kRecordsCreated = 26;
inline constexpr int32_t kWriteBehindBase = 29;
inline constexpr int32_t kMadeUpHeaders = 30;  // LIS input: headers made up so far
inline constexpr int32_t kPendingBlocks = 31;
inline constexpr int32_t kPacketSize = 33;
inline constexpr int32_t kSegmentLengthUnit = 34;
}  // namespace lu_record_words

namespace pr_words {
inline constexpr int32_t kAttributes = 1;
inline constexpr int32_t kLink = 2;
inline constexpr int32_t kFileNumber = 3;
inline constexpr int32_t kRecordNumber = 4;
inline constexpr int32_t kExtentsMade = 5;
inline constexpr int32_t kReferences = 6;
inline constexpr int32_t kUsed = 7;
inline constexpr int32_t kLastByte = 8;
inline constexpr int32_t kLastData = 9;
inline constexpr int32_t kOwner = 10;
inline constexpr int32_t kDelivered = 11;
inline constexpr int32_t kNumber = 12;
inline constexpr int32_t kNumberSinceHeader = 13;
inline constexpr int32_t kVersion = 15;
inline constexpr int32_t kAddress = 16;
inline constexpr int32_t kBuffer = 18;
inline constexpr int32_t kSize = 19;
}  // namespace pr_words

namespace pr_bits {
inline constexpr int32_t kSuccessor = 0x0001;    // LIS; DLIS state: a segment goes on
inline constexpr int32_t kPredecessor = 0x0002;  // LIS; DLIS state: a segment continues
inline constexpr int32_t kChecksumMark = 0x20;
inline constexpr int32_t kRecordNumber = 0x0200;
inline constexpr int32_t kFileNumber = 0x0400;
inline constexpr int32_t kChecksum = 0x3000;
inline constexpr int32_t kChecksumWritten = 0x1000;
inline constexpr int32_t kAlwaysWritten = 0x8000;
inline constexpr int32_t kWrittenMask = 0xD62F;
inline constexpr int32_t kEncryptionFailure = 0x10000;
inline constexpr int32_t kLengthError = 0x40000;
inline constexpr int32_t kUnusable = 0x100000;
inline constexpr int32_t kNotReadable = 0x800000;
}  // namespace pr_bits

namespace extent_words {
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kAttributes = 2;
inline constexpr int32_t kRecordHandle = 3;
inline constexpr int32_t kHeldRecord = 4;
inline constexpr int32_t kHeldRecordCopy = 5;
inline constexpr int32_t kLink = 6;
inline constexpr int32_t kPrevious = 7;
inline constexpr int32_t kType = 8;
inline constexpr int32_t kTrailingLength = 9;
inline constexpr int32_t kChecksum = 10;
inline constexpr int32_t kPadCount = 11;
inline constexpr int32_t kDataStart = 12;
inline constexpr int32_t kDataLimit = 13;
inline constexpr int32_t kDataEnd = 14;
inline constexpr int32_t kPosition = 15;
inline constexpr int32_t kSegmentStart = 16;
inline constexpr int32_t kSegmentLength = 17;  // DLIS input; output: the record's last data offset
inline constexpr int32_t kDataBytes = 18;
inline constexpr int32_t kRecord = 19;
inline constexpr int32_t kSegmentNumber = 20;
inline constexpr int32_t kPacketBlock = 22;
inline constexpr int32_t kPacketWords = 23;
inline constexpr int32_t kPacketBytes = 24;
inline constexpr int32_t kProducerCode = 25;
inline constexpr int32_t kSize = 26;
}  // namespace extent_words

// DLIS segment attribute bits (extent word 2, low byte).
namespace segment_bits {
inline constexpr int32_t kExplicit = 0x80;
inline constexpr int32_t kPredecessor = 0x40;
inline constexpr int32_t kSuccessor = 0x20;
inline constexpr int32_t kEncryption = 0x10;
inline constexpr int32_t kPacket = 0x08;
inline constexpr int32_t kChecksum = 0x04;
inline constexpr int32_t kTrailingLength = 0x02;
inline constexpr int32_t kPadding = 0x01;
// State bits above the attribute byte.
inline constexpr int32_t kChecksumError = 0x8000;
inline constexpr int32_t kEncryptionFailure = 0x10000;
inline constexpr int32_t kLengthError = 0x40000;
inline constexpr int32_t kUnusable = 0x100000;
inline constexpr int32_t kNotReadable = 0x800000;
}  // namespace segment_bits

// LIS extent flags (extent word 1).
namespace extent_flags {
inline constexpr int32_t kGoesOn = 0x800;
inline constexpr int32_t kContinuation = 0x1000;
inline constexpr int32_t kEncryptedKind = 0x6000;
inline constexpr int32_t kEncryptionFailure = 0x10000;
inline constexpr int32_t kTypeError = 0x120000;
inline constexpr int32_t kUnusable = 0x100000;
inline constexpr int32_t kChecksums = 0x200000;
inline constexpr int32_t kRefused = 0x110000;
inline constexpr int32_t kNotReadable = 0x900000;
}  // namespace extent_flags

namespace lr_words {
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kLink = 2;
inline constexpr int32_t kFirstExtent = 3;
inline constexpr int32_t kLastExtent = 4;
inline constexpr int32_t kType = 5;
inline constexpr int32_t kCursorExtent = 6;
inline constexpr int32_t kNumber = 7;
inline constexpr int32_t kFirstPrn = 8;
inline constexpr int32_t kCursorPrn = 9;
inline constexpr int32_t kFirstSegment = 10;
inline constexpr int32_t kLength = 11;
inline constexpr int32_t kCursorPosition = 12;
inline constexpr int32_t kCursorOffset = 13;
inline constexpr int32_t kExplicit = 14;
inline constexpr int32_t kShareCount = 15;
inline constexpr int32_t kSize = 16;
}  // namespace lr_words

namespace lr_flags {
inline constexpr int32_t kComplete = 0x1;
inline constexpr int32_t kEncrypted = 0x18;
inline constexpr int32_t kEncryptionFailure = 0x10000;
inline constexpr int32_t kLostStart = 0x80000;
inline constexpr int32_t kUnusable = 0x100000;
inline constexpr int32_t kSequenceError = 0x120000;
inline constexpr int32_t kDrop = 0x200000;
}  // namespace lr_flags

// Loops over lists and records stop after this many steps.
inline constexpr int32_t kMaxSteps = 16777216;

// Word `word` of the descriptor at pool index `d`.
inline int32_t& at(int32_t d, int32_t word) { return library_pool()[d + word]; }
inline bool has(int32_t d, int32_t word, int32_t bits) { return (at(d, word) & bits) != 0; }

// The LU flags every layer asks about: an output LU, LIS data (LU flag 0x20).
inline bool is_output_lu(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kOutput); }
inline bool is_lis_lu(int32_t ld) { return has(ld, lu_words::kFlags, lu_flags::kLis); }
// True after signalling 331492 under `routine` when the LU's unit is not open.
bool unit_not_open(int32_t ld, std::string_view routine, int32_t& status);

// A new pool record of `words` words (flags 0x22000000) holding its handle in
// word 0; its index, or 0 with the pool's failure in `status`.
int32_t new_pool_record(int32_t words, int32_t& status);

// The fatal direct report that a descriptor is 0 where one must be (a fault of
// the calling code, never of file contents). True when `d` is 0. Every
// routine of the layers asks it of each descriptor it is given, several
// times a record: the test is inline, the report is not.
void report_zero_descriptor(std::string_view routine, std::string_view text, int32_t& status);
inline bool zero_descriptor(int32_t d, std::string_view routine, std::string_view text,
                            int32_t& status) {
  if (d != 0) return false;
  report_zero_descriptor(routine, text, status);
  return true;
}
// The fatal direct report of a list or loop that ran past kMaxSteps.
void report_wild_loop(std::string_view routine, std::string_view text, int32_t& status);

// A queue of pool records held by two words of an owner record (its head
// and tail) and linked through one word of each record in it.
struct LinkedQueue {
  int32_t head_word;
  int32_t tail_word;
  int32_t link_word;
};
// Appends `item` at the queue's tail.
inline void append_to_queue(int32_t owner, LinkedQueue queue, int32_t item) {
  at(item, queue.link_word) = 0;
  if (at(owner, queue.head_word) == 0) {
    at(owner, queue.head_word) = item;
  } else {
    at(at(owner, queue.tail_word), queue.link_word) = item;
  }
  at(owner, queue.tail_word) = item;
}
// Takes the queue's head off it, unlinked (0 when the queue is empty).
inline int32_t take_from_queue(int32_t owner, LinkedQueue queue) {
  const int32_t item = at(owner, queue.head_word);
  if (item == 0) return 0;
  at(owner, queue.head_word) = at(item, queue.link_word);
  if (at(owner, queue.head_word) == 0) at(owner, queue.tail_word) = 0;
  at(item, queue.link_word) = 0;
  return item;
}

// The library-wide free lists of extent and logical-record descriptors. A
// descriptor taken is the head of the list, or a new pool record; a new one
// is counted and, with `report`, signalled under `routine` for `lu` (65649 /
// 65665) when the log threshold is below -1. A record read or written takes
// and gives back one of each: taking from and giving to a list is inline.
namespace descriptor_lists {
struct FreeLists {
  int32_t extents = 0;
  int32_t records = 0;
  int32_t extents_made = 0;
  int32_t records_made = 0;
};
extern FreeLists free_lists;
// The descriptor made when the list is empty.
int32_t new_extent(int32_t lu, std::string_view routine, bool report, int32_t& status);
int32_t new_logical_record(int32_t lu, std::string_view routine, bool report, int32_t& status);

// The head of a free list whose descriptors link through `link_word`, taken
// off it; 0 when the list is empty.
inline int32_t pop(int32_t& head, int32_t link_word) {
  const int32_t taken = head;
  if (taken != 0) head = at(taken, link_word);
  return taken;
}
inline void push(int32_t& head, int32_t link_word, int32_t descriptor) {
  at(descriptor, link_word) = head;
  head = descriptor;
}
}  // namespace descriptor_lists

inline int32_t take_extent(int32_t lu, std::string_view routine, bool report, int32_t& status) {
  const int32_t x =
      descriptor_lists::pop(descriptor_lists::free_lists.extents, extent_words::kLink);
  if (x == 0) return descriptor_lists::new_extent(lu, routine, report, status);
  status = 0;
  return x;
}
inline void give_extent(int32_t x) {
  descriptor_lists::push(descriptor_lists::free_lists.extents, extent_words::kLink, x);
}
inline int32_t take_logical_record(int32_t lu, std::string_view routine, bool report,
                                   int32_t& status) {
  const int32_t r = descriptor_lists::pop(descriptor_lists::free_lists.records, lr_words::kLink);
  if (r == 0) return descriptor_lists::new_logical_record(lu, routine, report, status);
  status = 0;
  return r;
}
inline void give_logical_record(int32_t r) {
  descriptor_lists::push(descriptor_lists::free_lists.records, lr_words::kLink, r);
}

// The buffer of a physical record: its bytes (the whole heap block).
//
// A record is read a few bytes at a time from the buffer of one physical
// record after another, and a converter reads one unit's while it writes
// another's: the two buffers looked up last are kept while no pointer value
// is registered, moved or released, and asking for one of them is inline.
namespace record_buffer_cache {
struct Seen {
  int32_t word = 0;
  uint64_t changes = ~uint64_t{0};
  std::span<std::byte> bytes;
};
struct Cache {
  std::array<Seen, 2> seen;
  std::size_t older = 0;
};
extern Cache cache;
// Looks the buffer word up and keeps it in place of the older of the two.
std::span<uint8_t> look_up(int32_t word);
}  // namespace record_buffer_cache

inline std::span<uint8_t> record_buffer(int32_t pr) {
  using record_buffer_cache::cache;
  const int32_t word = at(pr, pr_words::kBuffer);
  for (std::size_t k = 0; k < 2; ++k) {
    const record_buffer_cache::Seen& seen = cache.seen[k];
    if (seen.word == word && seen.changes == pointer_value_change_count) {
      cache.older = 1 - k;
      return {reinterpret_cast<uint8_t*>(seen.bytes.data()), seen.bytes.size()};
    }
  }
  return record_buffer_cache::look_up(word);
}

// Two bytes big-endian at an offset of a buffer; 0 outside it.
inline int32_t get_be16(std::span<const uint8_t> buffer, int32_t offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) + 2 > buffer.size()) return 0;
  return buffer[static_cast<std::size_t>(offset)] * 256 +
         buffer[static_cast<std::size_t>(offset) + 1];
}
inline void put_be16(std::span<uint8_t> buffer, int32_t offset, int32_t value) {
  if (offset < 0 || static_cast<std::size_t>(offset) + 2 > buffer.size()) return;
  buffer[static_cast<std::size_t>(offset)] = static_cast<uint8_t>((value >> 8) & 0xFF);
  buffer[static_cast<std::size_t>(offset) + 1] = static_cast<uint8_t>(value & 0xFF);
}

// The LU number and the LU table row's format code of an LU descriptor.
inline int32_t lu_number_of(int32_t ld) { return at(ld, lu_words::kLuNumber); }
inline int32_t lu_format_of(int32_t ld) {
  const LuRow* row = lu_row(lu_number_of(ld));
  return row == nullptr ? 0 : row->format;
}
void set_lu_format(int32_t ld, int32_t format);

}  // namespace wellio
