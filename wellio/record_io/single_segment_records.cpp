#include "wellio/record_io/single_segment_records.h"

#include "wellio/record_io/input_extents.h"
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

// What keeps a segment from being a record LR2REA takes whole and keeps: a
// record part before or after it, or a segment it cannot use (an encrypted
// one is unusable too).
constexpr int32_t kNotWholeAndUsable =
    sb::kPredecessor | sb::kSuccessor | sb::kUnusable | sb::kEncryption;

bool is_dlis_input(int32_t flags) { return (flags & (lu_flags::kOutput | lu_flags::kLis)) == 0; }

}  // namespace

int32_t read_single_segment_record(int32_t lu_descriptor) {
  const int32_t ld = lu_descriptor;
  if (ld == 0) return 0;
  const int32_t flags = at(ld, lu_words::kFlags);
  if (!is_dlis_input(flags)) return 0;
  const int32_t x = at(ld, lw::kExtentHead);
  if (x == 0 || has(x, xw::kAttributes, kNotWholeAndUsable)) return 0;
  const int32_t r = descriptor_lists::pop(descriptor_lists::free_lists.records, rw::kLink);
  if (r == 0) return 0;
  take_listed_extent(ld);
  // As take_first_extent fills it; a buffered LU's record is complete, its
  // cursor already where rewinding puts it.
  int32_t* const words = &at(r, 0);
  for (int32_t w = 1; w < rw::kSize; ++w) words[w] = 0;
  if ((flags & lu_flags::kBuffered) != 0) words[rw::kFlags] = lr_flags::kComplete;
  words[rw::kLength] = at(x, xw::kDataBytes);
  words[rw::kCursorOffset] = at(x, xw::kDataStart);
  words[rw::kType] = at(x, xw::kType);
  words[rw::kFirstExtent] = x;
  words[rw::kLastExtent] = x;
  words[rw::kCursorExtent] = x;
  words[rw::kCursorPosition] = 1;
  at(x, xw::kPosition) = 1;
  words[rw::kFirstSegment] = at(x, xw::kSegmentNumber);
  const int32_t prn = at(at(x, xw::kRecord), pw::kNumberSinceHeader);
  words[rw::kFirstPrn] = prn;
  words[rw::kCursorPrn] = prn;
  words[rw::kNumber] = ++at(ld, lu_words::kLogicalRecordNumber);
  words[rw::kExplicit] = has(x, xw::kAttributes, sb::kExplicit) ? 1 : 0;
  append_to_queue(ld, {lw::kRecordListHead, lw::kRecordListTail, rw::kLink}, r);
  return r;
}

bool give_back_single_segment_record(int32_t lu_descriptor, int32_t record) {
  const int32_t ld = lu_descriptor;
  const int32_t r = record;
  if (ld == 0 || r == 0 || !is_dlis_input(at(ld, lu_words::kFlags))) return false;
  const int32_t x = at(r, rw::kFirstExtent);
  if (x == 0 || has(x, xw::kAttributes, sb::kSuccessor)) return false;
  give_logical_record(r);
  at(r, rw::kFirstExtent) = at(x, xw::kLink);
  // As release_record_extent releases an input extent.
  if (at(x, xw::kHeldRecord) != 0 || at(x, xw::kPacketBlock) > 0) {
    int32_t ignored = 0;
    LXDECO(ld, x, ignored);
  } else {
    give_extent(x);
  }
  return true;
}

}  // namespace wellio
