#include "wellio/record_io/single_segment_writes.h"

#include <cstring>
#include <span>

#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/segments.h"

namespace wellio {
namespace {

namespace lw = lu_record_words;
namespace pw = pr_words;
namespace xw = extent_words;
namespace rw = lr_words;
namespace sb = segment_bits;

// The LU flags the short step needs (an open DLIS output unit) and those it
// leaves to the general routines (segment trailers).
constexpr int32_t kLuFlagsLooked = lu_flags::kOutput | lu_flags::kLis | lu_flags::kUnitOpen |
                                   lu_flags::kTrailingLengths | lu_flags::kChecksums;
constexpr int32_t kLuFlagsWanted = lu_flags::kOutput | lu_flags::kUnitOpen;
// LR2CRE does not ask whether the unit is open.
constexpr int32_t kLuFlagsLookedAtCreation =
    lu_flags::kOutput | lu_flags::kLis | lu_flags::kTrailingLengths | lu_flags::kChecksums;

// What keeps a segment from being a whole record LX2WRT stamps and keeps.
constexpr int32_t kNotWholeAndWritable =
    sb::kPredecessor | sb::kSuccessor | sb::kUnusable | sb::kEncryption;

}  // namespace

bool write_single_segment_record(int32_t lu_descriptor, int32_t record) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (ld == 0 || r == 0) return false;
  int32_t* const lu = &at(ld, 0);
  if ((lu[lu_words::kFlags] & kLuFlagsLooked) != kLuFlagsWanted) return false;
  if (lu[lw::kOpenOutputRecords] >= 2 || lu[lw::kReadAheadHead] != 0) return false;
  int32_t* const lr = &at(r, 0);
  if ((lr[rw::kFlags] & lr_flags::kEncrypted) != 0) return false;
  const int32_t x = lr[rw::kFirstExtent];
  if (x == 0) return false;
  int32_t* const e = &at(x, 0);
  if (e[xw::kLink] != 0 || (e[xw::kAttributes] & kNotWholeAndWritable) != 0) return false;
  const int32_t vr = e[xw::kRecord];
  if (vr == 0) return false;
  int32_t* const visible = &at(vr, 0);
  if (visible[pw::kNumber] == 0) return false;

  // The segment's end after LX2WRT's padding: up to the shortest segment,
  // then so that the bytes left in the visible record are a multiple of 4.
  const int32_t start = e[xw::kSegmentStart];
  const int32_t data_end = e[xw::kDataEnd];
  const int32_t last = visible[pw::kLastData];
  const int32_t unpadded = data_end - start;
  if (start < 0 || unpadded < 0) return false;
  const int32_t short_zeros = unpadded < kShortestSegment - 1 ? kShortestSegment - 1 - unpadded : 0;
  const int32_t left = last - (data_end + short_zeros) + 1;
  const int32_t m = left > 0 ? left % 4 : 0;
  const int32_t pad = short_zeros + (m > 1 ? m - 1 : 0);
  const bool padded = short_zeros > 0 || m > 0;
  const int32_t end = data_end + pad + (padded ? 1 : 0);
  // Room left for a further segment, else LX2WRT queues the visible record.
  if (last - end < visible_record_minimum_room(ld)) return false;
  const std::span<uint8_t> buffer = record_buffer(vr);
  if (static_cast<std::size_t>(end) > buffer.size()) return false;

  // LR2WRT's step for its one extent: the LU's current output extent.
  lu[lw::kExtentTail] = x;
  // LX2WRT.
  uint8_t* const bytes = buffer.data();
  int32_t attributes = e[xw::kAttributes] & ~sb::kPadding;
  e[xw::kDataLimit] = data_end - 1;
  if (pad > 0) std::memset(bytes + data_end, 0, static_cast<std::size_t>(pad));
  if (padded) {
    attributes |= sb::kPadding;
    bytes[data_end + pad] = static_cast<uint8_t>(pad + 1);
    e[xw::kPadCount] = pad + 1;
  }
  e[xw::kAttributes] = attributes;
  const int32_t length = end - start;
  bytes[start] = static_cast<uint8_t>((length >> 8) & 0xFF);
  bytes[start + 1] = static_cast<uint8_t>(length & 0xFF);
  bytes[start + 2] = static_cast<uint8_t>(attributes & 0xFF);
  bytes[start + 3] = static_cast<uint8_t>(e[xw::kType]);
  e[xw::kDataEnd] = end;
  visible[pw::kUsed] = start + length;
  e[xw::kDataBytes] = end - e[xw::kDataStart] - (padded ? pad + 1 : 0);
  // LRDECO: the descriptor back on its free list; the segment, the last of
  // the record, stays the LU's current output extent.
  give_logical_record(r);
  // LR2WRT's end.
  lu[lw::kRecordListHead] = 0;
  lu[lw::kRecordListTail] = 0;
  --lu[lw::kOpenOutputRecords];
  return true;
}

int32_t create_single_segment_record(int32_t lu_descriptor, int32_t type, int32_t explicit_flag,
                                     int32_t encrypted) {
  const int32_t ld = lu_descriptor;
  if (ld == 0 || encrypted != 0) return 0;
  int32_t* const lu = &at(ld, 0);
  if ((lu[lu_words::kFlags] & kLuFlagsLookedAtCreation) != lu_flags::kOutput) return 0;
  if (lu[lw::kOpenOutputRecords] != 0) return 0;
  const int32_t last = lu[lw::kExtentTail];
  if (last == 0) return 0;
  int32_t* const previous = &at(last, 0);
  if ((previous[xw::kAttributes] & sb::kSuccessor) != 0 || previous[xw::kPacketBlock] > 0 ||
      previous[xw::kHeldRecord] != 0)
    return 0;
  const int32_t vr = previous[xw::kRecord];
  if (vr == 0) return 0;
  descriptor_lists::FreeLists& lists = descriptor_lists::free_lists;
  if (lists.records == 0 || lists.extents == 0) return 0;

  // LR2CRE: a cleared record descriptor, one record open.
  const int32_t r = descriptor_lists::pop(lists.records, rw::kLink);
  int32_t* const lr = &at(r, 0);
  for (int32_t w = 1; w < rw::kSize; ++w) lr[w] = 0;
  ++lu[lw::kOpenOutputRecords];
  // LX2CRE: the segment behind the current output extent, in its visible
  // record.
  const int32_t x = descriptor_lists::pop(lists.extents, xw::kLink);
  int32_t* const e = &at(x, 0);
  int32_t* const visible = &at(vr, 0);
  ++visible[pw::kExtentsMade];
  ++visible[pw::kReferences];
  for (const int32_t w :
       {xw::kLink, xw::kPrevious, xw::kAttributes, xw::kDataBytes, xw::kPadCount,
        xw::kTrailingLength, xw::kChecksum, xw::kHeldRecord, xw::kHeldRecordCopy, xw::kPosition,
        xw::kSegmentNumber, xw::kPacketWords, xw::kPacketBytes, xw::kProducerCode}) {
    e[w] = 0;
  }
  e[xw::kFlags] = 0;
  e[xw::kRecordHandle] = visible[0];
  e[xw::kRecord] = vr;
  const int32_t last_data = visible[pw::kLastData];
  e[xw::kSegmentLength] = last_data;
  e[xw::kType] = type;
  e[xw::kPacketBlock] = -1;
  const int32_t segment_start = previous[xw::kDataEnd];
  e[xw::kSegmentStart] = segment_start;
  // The extent before it finished its record: given back as LXDECO does.
  give_extent(last);
  lu[lw::kExtentTail] = x;
  const int32_t data_start = segment_start + kSegmentHeader;
  e[xw::kDataStart] = data_start;
  e[xw::kDataEnd] = data_start;
  e[xw::kDataBytes] = last_data - data_start + 1;
  e[xw::kDataLimit] = last_data;
  // LR2CRE's record started with it.
  lr[rw::kNumber] = ++lu[lw::kRecordsCreated];
  lr[rw::kCursorExtent] = x;
  lr[rw::kFirstExtent] = x;
  lr[rw::kLastExtent] = x;
  lr[rw::kCursorOffset] = data_start;
  lr[rw::kType] = type;
  lr[rw::kCursorPosition] = 1;
  e[xw::kPosition] = 1;
  lr[rw::kExplicit] = explicit_flag;
  if (explicit_flag == 1) e[xw::kAttributes] |= sb::kExplicit;
  return r;
}

}  // namespace wellio
