// Runs of plain records copied: after a record read and copied whole, the
// plain frame-data records behind it in its visible record go to the target
// without being read as records. Each segment is laid in the target as the
// record path would lay it (append_plain_segment); where the segments of a
// run already are byte for byte what it would lay (same version, the
// target's trailing lengths and padding), the run is moved in one piece
// instead of a segment at a time.

#include <algorithm>
#include <atomic>
#include <cstring>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_byte_order.h"

namespace framesrv {
namespace {

// The size of the trailing length a segment with these attributes ends with.
uint32_t trailer_size(uint8_t attributes, bool v2) {
  return (attributes & kSegmentTrailingLength) != 0 ? (v2 ? 4 : 2) : 0;
}

// The pad count stored just before `end` (where its trailing length
// starts), 0 for a segment without padding.
uint32_t pad_count_before(const uint8_t* segment, uint32_t end, uint8_t attributes, bool v2) {
  if ((attributes & kSegmentPadding) == 0) return 0;
  return v2 ? load_be(segment + end - 4, 4) : segment[end - 1];
}

// A plain segment's form: what its head (length, attributes, pad count)
// says, and the checks of the bytes it cannot tell. A segment of the same
// head is laid as this one wherever the room allows the same layout.
class PlainSegmentForm {
 public:
  PlainSegmentForm(const uint8_t* segment, uint32_t length, bool v2)
      : length(length),
        attributes(segment[header_of(v2) - 2]),
        end(length - trailer_size(attributes, v2)),
        pad(pad_count_before(segment, end, attributes, v2)),
        v2_(v2) {}

  // Its length, attributes and pad count are this one's (the caller knows
  // `length` bytes stand at `at`).
  bool same_head(const uint8_t* at) const {
    const uint32_t stored = v2_ ? load_be(at, 4) : load_be(at, 2);
    return stored == length && at[header_of(v2_) - 2] == attributes &&
           pad_count_before(at, end, attributes, v2_) == pad;
  }

  // The segment of this head at `at` is byte for byte what
  // append_plain_segment lays: its V2 type 0, its pad bytes zeros, its
  // trailing length right.
  bool laid_as_it_stands(const uint8_t* at) const {
    if (v2_ && at[header_of(v2_) - 1] != 0) return false;
    const uint32_t count_size = v2_ ? 4 : 1;
    if (pad > count_size) {
      for (const uint8_t* zero = at + end - pad; zero < at + end - count_size; ++zero) {
        if (*zero != 0) return false;
      }
    }
    if (end == length) return true;
    return v2_ ? load_be(at + end, 4) == length : load_be(at + end, 2) == (length & 0xFFFF);
  }

  const uint32_t length;
  const uint8_t attributes;
  // Where its trailing length begins, and its pad count.
  const uint32_t end;
  const uint32_t pad;

 private:
  static uint32_t header_of(bool v2) { return v2 ? 6 : 4; }

  const bool v2_;
};

// What a segment of a plain form repeats of one laid as it stands: its
// head (length and attributes, and the V2 type byte, written 0) and its
// end (pad bytes, pad count and trailing length), taken from a segment
// checked in full and compared a machine word at a time. Every layout the
// target makes ends in at most 12 such bytes.
class RepeatedSegment {
 public:
  // The end of a form fits when it is no longer than the two words.
  static bool fits(const PlainSegmentForm& form) {
    return fixed_end_size(form) <= sizeof end_mask_;
  }

  RepeatedSegment(const uint8_t* laid, const PlainSegmentForm& form, bool v2)
      : length_(form.length) {
    uint8_t head_mask[sizeof(uint64_t)] = {};
    std::memset(head_mask, 0xFF, v2 ? 6 : 3);
    std::memcpy(&head_mask_, head_mask, sizeof head_mask_);
    head_ = word_at(laid) & head_mask_;
    uint8_t end_mask[sizeof end_mask_] = {};
    const uint32_t fixed = fixed_end_size(form);
    std::memset(end_mask + sizeof end_mask - fixed, 0xFF, fixed);
    std::memcpy(end_mask_, end_mask, sizeof end_mask);
    const uint8_t* end = laid + length_ - sizeof end_mask;
    for (int k = 0; k < 2; ++k) end_[k] = word_at(end + 8 * k) & end_mask_[k];
  }

  // A segment of this length at `at` begins as the laid one.
  bool begins(const uint8_t* at) const { return (word_at(at) & head_mask_) == head_; }

  // A segment of this length at `at` ends as the laid one.
  bool ends(const uint8_t* at) const {
    const uint8_t* end = at + length_ - sizeof end_mask_;
    return (static_cast<unsigned>((word_at(end) & end_mask_[0]) == end_[0]) &
            static_cast<unsigned>((word_at(end + 8) & end_mask_[1]) == end_[1])) != 0;
  }

 private:
  static uint32_t fixed_end_size(const PlainSegmentForm& form) {
    return form.length - form.end + form.pad;
  }
  static uint64_t word_at(const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }

  // Segments are at least kShortestSegment (16) bytes: the words read
  // stay inside the segment, and the head's inside the one after it.
  const uint32_t length_;
  uint64_t head_mask_ = 0;
  uint64_t head_ = 0;
  uint64_t end_mask_[2] = {};
  uint64_t end_[2] = {};
};

}  // namespace

bool b66_Binding::takes_plain_segments() const {
  return writable_ && append_mode_ && lf_open_ && device_ != nullptr && !record_open_ &&
         !is_fixrec() && write_end_ != 0 && adopted_packet_.info == nullptr;
}

bool b66_Binding::plain_segment_layout(uint32_t at, uint32_t length,
                                       PlainSegmentLayout& layout) const {
  // OpenLogicalRecord with a visible record in hand: the segment's place
  // as AllocateSegment finds it at once.
  const uint32_t header = segment_header_size();
  const uint32_t trailer = lf_trailing_length_ ? (is_v2() ? 4 : 2) : 0;
  const uint64_t minimum = pad_count_size() + kShortestSegment;
  const uint64_t minimum_body = std::max<uint32_t>(minimum_body_, 1);
  const uint64_t needed = std::max<uint64_t>(minimum, header + trailer + minimum_body);
  const uint64_t space = write_end_ > at ? write_end_ - at : 0;
  if (needed > space) return false;
  uint64_t room = space - header - trailer;
  if ((header + room) % 2 != 0) --room;
  // WriteSegmentBytes would go on into another segment.
  if (room == 0 || length > room) return false;
  // PadSegment, without moving bytes into a segment of their own.
  uint32_t segment = header + trailer + length;
  int64_t left = static_cast<int64_t>(room) - length;
  uint32_t pad = 0;
  if (left != 0) {
    if (segment < kShortestSegment) {
      const uint32_t gap = kShortestSegment - segment;
      pad += gap;
      segment += gap;
      left -= gap;
    }
    if (segment % 2 != 0) {
      pad += 1;
      segment += 1;
      left -= 1;
    }
    if (is_v2() && pad > 0) {
      if (pad + left < kShortestV2Padding) return false;
      if (pad < kShortestV2Padding) {
        const uint32_t more = kShortestV2Padding - (pad & ~1u);
        pad += more;
        segment += more;
        left -= more;
      }
    }
  }
  // A segment that would pass its room is left to the full path.
  if (left < 0 || (!is_v2() && pad > kLargestV1PadCount)) return false;
  layout.segment = segment;
  layout.pad = pad;
  layout.trailer = trailer;
  return true;
}

bool b66_Binding::append_plain_segment(const uint8_t* body, uint32_t length, uint8_t type) {
  PlainSegmentLayout layout;
  if (!takes_plain_segments() || !plain_segment_layout(write_offset_, length, layout)) {
    return false;
  }
  const uint32_t header = segment_header_size();
  const uint32_t segment = layout.segment;
  const uint32_t pad = layout.pad;
  const uint32_t trailer = layout.trailer;
  // BuildSegment.
  uint8_t* at = write_record_->data() + write_offset_;
  if (is_v2()) {
    store_be(at, segment, 4);
  } else {
    store_be(at, segment & 0xFFFF, 2);
  }
  at[header - 2] = static_cast<uint8_t>((trailer != 0 ? kSegmentTrailingLength : 0) |
                                        (pad != 0 ? kSegmentPadding : 0));
  at[header - 1] = type;
  std::memcpy(at + header, body, length);
  const uint32_t end = segment - trailer;
  if (pad != 0) {
    const uint32_t count_size = pad_count_size();
    std::memset(at + end - pad, 0, pad - count_size);
    store_be(at + end - count_size, pad, static_cast<int>(count_size));
  }
  if (trailer != 0) {
    store_be(at + end, is_v2() ? segment : segment & 0xFFFF, static_cast<int>(trailer));
  }
  // What the record's opening and closing leave behind them.
  drop_current_piece();
  record_written_ = true;
  write_offset_ += segment;
  return true;
}

b66_Binding::WholeSegment b66_Binding::whole_segment_at(uint32_t offset, uint8_t refused) const {
  // The tests search_step, PeekSegmentHeader and ParseSegmentHeader make.
  const uint32_t used = read_record_->used();
  const uint32_t left = offset < used ? used - offset : 0;
  const uint32_t header = segment_header_size();
  if (left <= read_record_->header_size || left < header) return {};
  const uint8_t* at = read_record_->data() + offset;
  const uint32_t length = is_v2() ? load_be(at, 4) : load_be(at, 2);
  if (length > left || length < kShortestSegment) return {};
  WholeSegment segment;
  segment.attributes = at[header - 2];
  if ((segment.attributes & refused) != 0) return {};
  // A segment is at least 16 bytes: its trailer and pad count stand
  // behind its header.
  segment.end = length - trailer_size(segment.attributes, is_v2());
  segment.pad = pad_count_before(at, segment.end, segment.attributes, is_v2());
  if (segment.pad > segment.end - header) return {};
  segment.length = length;
  return segment;
}

uint32_t b66_Binding::CopyPlainRecords(int32_t sequential, b66_Binding* target,
                                       std::atomic<int>* stop, std::atomic<int>* count) {
  uint32_t copied = 0;
  const uint32_t header = segment_header_size();
  // The last segment the target laid at another length than it has
  // (another padding or trailing length), while 0 is none. Segments of
  // its head after it are laid so too wherever the room is ample, so they
  // go straight to append_plain_segment; moved or appended, their bytes in
  // the target are the same.
  uint32_t relaid_length = 0;
  uint32_t relaid_offset = 0;
  while (read_to_end_of_record() && (stop == nullptr || stop->load() != 1)) {
    const bool relaid_again =
        relaid_length != 0 &&
        same_plain_segment_at(read_offset_, read_record_->data() + relaid_offset, relaid_length);
    // Records the target would lay as they stand go in one piece.
    if (!relaid_again) {
      if (const uint32_t moved = move_identical_segments(target, stop, count); moved != 0) {
        copied += moved;
        continue;
      }
    }
    const uint32_t length = relaid_again ? relaid_length : plain_segment_at(read_offset_);
    if (length == 0) break;
    // A plain record only needs its bytes moved; one the target declines
    // is read and copied in full.
    const uint8_t* at = read_record_->data() + read_offset_;
    const uint8_t attributes = at[header - 2];
    const uint32_t before_trailer = length - trailer_size(attributes, is_v2());
    const uint32_t end = before_trailer - pad_count_before(at, before_trailer, attributes, is_v2());
    const uint8_t type = is_v2() ? 0 : at[3];
    const uint32_t laid_at = target->write_offset_;
    if (target->append_plain_segment(at + header, end - header, type)) {
      const bool relaid = target->write_offset_ - laid_at != length;
      relaid_length = relaid ? length : 0;
      relaid_offset = read_offset_;
      read_offset_ += length;
    } else {
      relaid_length = 0;
      // The descriptor a record read through the storage set asks with.
      b66_RecordDescriptor d;
      d.explicitly_formatted = 1;
      NextLogicalRecord(&d);
      CopyLogicalRecordBody(sequential, target, &d);
    }
    ++copied;
    if (count != nullptr) count->fetch_add(1);
  }
  return copied;
}

bool b66_Binding::same_plain_segment_at(uint32_t offset, const uint8_t* plain,
                                        uint32_t length) const {
  // Its header as the plain one's, the same pad count, all of it in the
  // visible record: plain_segment_at would give it the same length.
  const uint32_t used = read_record_->used();
  if (offset >= used || used - offset < length || used - offset <= read_record_->header_size) {
    return false;
  }
  return PlainSegmentForm(plain, length, is_v2()).same_head(read_record_->data() + offset);
}

uint32_t b66_Binding::move_identical_segments(b66_Binding* target, std::atomic<int>* stop,
                                              std::atomic<int>* count) {
  if (target->is_v2() != is_v2() || !target->takes_plain_segments()) return 0;
  const bool v2 = is_v2();
  const uint32_t header = segment_header_size();
  const uint8_t* const data = read_record_->data();
  const uint32_t used = read_record_->used();
  const uint32_t write_end = target->write_end_;
  // The target's offset stays this far from the reading one.
  const int64_t shift = int64_t{target->write_offset_} - read_offset_;
  uint32_t from = read_offset_;
  uint32_t moved = 0;
  auto stopped = [stop] { return stop != nullptr && stop->load() == 1; };
  uint32_t length = plain_segment_at(from);
  while (length != 0 && !stopped()) {
    const PlainSegmentForm form(data + from, length, v2);
    // The run ends with this one when no plain record follows it.
    const uint32_t next = same_plain_segment_at(from + length, data + from, length)
                              ? length
                              : plain_segment_at(from + length);
    // The bytes it would lay there: the same length, attributes and type
    // (V2 types are written 0), padding and trailing length.
    const uint32_t to = static_cast<uint32_t>(from + shift);
    const uint32_t body = form.end - form.pad - header;
    PlainSegmentLayout layout;
    if (!target->plain_segment_layout(to, body, layout)) break;
    const uint8_t laid = static_cast<uint8_t>((layout.trailer != 0 ? kSegmentTrailingLength : 0) |
                                              (layout.pad != 0 ? kSegmentPadding : 0));
    if (layout.segment != length || laid != form.attributes ||
        length - layout.trailer != form.end || layout.pad != form.pad ||
        !form.laid_as_it_stands(data + from)) {
      break;
    }
    from += length;
    ++moved;
    if (count != nullptr) count->fetch_add(1);
    length = next;
    if (next == 0) break;
    if (next != form.length || !form.same_head(data + from)) continue;
    // Segments of the same head are laid as this one was wherever the room
    // left holds more than the body and any padding: from there on only
    // what a head cannot tell is checked, and that the one after it has
    // the same head (else the full check above decides).
    const uint32_t ample = form.length + 64;
    PlainSegmentLayout roomy;
    if (write_end < ample || !target->plain_segment_layout(write_end - ample, body, roomy) ||
        roomy.segment != layout.segment || roomy.pad != layout.pad ||
        !RepeatedSegment::fits(form)) {
      continue;
    }
    const RepeatedSegment repeated(data + from - form.length, form, v2);
    if (!repeated.begins(data + from)) continue;
    const int64_t room_last = int64_t{write_end} - ample - shift;
    const int64_t next_last =
        std::min<int64_t>(int64_t{used} - length, int64_t{used} - read_record_->header_size - 1) -
        length;
    const int64_t last = std::min(room_last, next_last);
    // Each segment moved begins as the laid one (checked before it is
    // reached) and ends as it; the one it stops at begins so but may end
    // otherwise, and is taken up again as any other.
    while (from <= last && !stopped() && repeated.ends(data + from) &&
           repeated.begins(data + from + length)) {
      from += length;
      ++moved;
      if (count != nullptr) count->fetch_add(1);
    }
    length = plain_segment_at(from);
  }
  if (moved == 0) return 0;
  std::memcpy(target->write_record_->data() + target->write_offset_, data + read_offset_,
              from - read_offset_);
  // What the records' opening and closing leave behind them.
  target->drop_current_piece();
  target->record_written_ = true;
  target->write_offset_ = static_cast<uint32_t>(from + shift);
  read_offset_ = from;
  return moved;
}

}  // namespace framesrv
