/*
 * Collects a storage unit as a list of blocks while the caller adds labels, records and marks in
 * the order wanted. Records are cut into segments that gather in an open visible record;
 * open_length_ counts its bytes, header included, and decides what still fits. Closing it turns
 * the segments into one block, and label, logical_file, mark and block close it first, so the
 * order on disk is the order of the calls. V1 segments are built at once, while V2 segments keep
 * their data and pad count until the visible record is built.
 */
#include "testsupport/dlis_file.h"

#include <algorithm>
#include <stdexcept>

#include "testsupport/dlis_envelope.h"
#include "testsupport/dlis_label.h"

namespace testsupport::dlis {

namespace {

// A visible record with this many bytes left or fewer takes no further segment.
constexpr std::size_t kMinimumRoom = 16;

// RP66 V2: visible-record header and trailer, segment header, and the room a
// record needs to begin in a visible record (the shortest segment and a pad
// count).
constexpr std::size_t kV2Header = 12;
constexpr std::size_t kV2Trailer = 4;
constexpr std::size_t kV2SegmentHeader = 6;
constexpr std::size_t kV2SegmentStart = 20;
constexpr std::size_t kShortestSegment = 16;
constexpr std::size_t kV2PadCount = 4;

}  // namespace

DlisFile::DlisFile(DlisLayout layout) : layout_(layout) {
  const std::size_t max = layout_.max_visible_record_length;
  if (layout_.version == 2) {
    if (max < 32 || max > 0xFFFFFFFEu || max % 2 != 0) {
      throw std::invalid_argument("V2 visible-record length must be even, 32 to 4294967294");
    }
  } else if (layout_.version != 1 || layout_.fixrec) {
    throw std::invalid_argument("FIXREC and versions other than 1 and 2 are V2 only");
  } else if (max < 20 || max > 0xFFFF) {
    // The V1 minimum is the 4-byte header and one shortest segment of 16 bytes.
    throw std::invalid_argument("visible-record length must be 20 to 65535");
  }
  if (layout_.segment_align != 1 && layout_.segment_align != 2 && layout_.segment_align != 4) {
    throw std::invalid_argument("segment alignment must be 1, 2 or 4");
  }
  // open_length_ starts at the V1 header's 4 bytes, so V2 sets its own 12.
  if (v2()) open_length_ = kV2Header;
}

DlisFile& DlisFile::label(int sequence_number, std::string_view set_identifier) {
  close_visible_record();
  if (!v2()) {
    blocks_.push_back(data_block(storage_unit_label(
        sequence_number, "V1.00", "RECORD", static_cast<int>(layout_.max_visible_record_length),
        set_identifier)));
    return *this;
  }
  // A label inside a logical file begins its next section.
  if (file_begun_) ++file_section_number_;
  LabelV2 label;
  label.sequence_number = sequence_number;
  label.structure = layout_.fixrec ? "FIXREC" : "RECORD";
  label.max_record_length = static_cast<int64_t>(layout_.max_visible_record_length);
  label.set_identifier = set_identifier;
  blocks_.push_back(data_block(storage_unit_label_v2(label)));
  return *this;
}

DlisFile& DlisFile::logical_file(uint32_t sequence_number) {
  // The open record is closed before the numbers change, since v2_visible_record stamps a record
  // with the numbers current when it is built.
  close_visible_record();
  file_sequence_number_ = sequence_number;
  file_section_number_ = 1;
  file_begun_ = true;
  return *this;
}

DlisFile& DlisFile::eflr(uint8_t type, const Bytes& body) {
  add_record(true, type, body);
  return *this;
}

DlisFile& DlisFile::iflr(uint8_t type, const Bytes& body) {
  add_record(false, type, body);
  return *this;
}

DlisFile& DlisFile::mark() {
  close_visible_record();
  blocks_.push_back(file_mark());
  return *this;
}

DlisFile& DlisFile::block(const Bytes& bytes) {
  close_visible_record();
  blocks_.push_back(data_block(bytes));
  return *this;
}

void DlisFile::add_record(bool explicitly_formatted, uint8_t type, const Bytes& body) {
  if (v2()) {
    add_record_v2(explicitly_formatted, type, body);
    return;
  }
  const std::size_t max = layout_.max_visible_record_length;
  const std::size_t align = layout_.segment_align;
  const std::size_t trailer = (layout_.checksums ? 2 : 0) + (layout_.trailing_lengths ? 2 : 0);
  SegmentOptions options{.checksum = layout_.checksums,
                         .trailing_length = layout_.trailing_lengths,
                         .min_length = 16,
                         .align = align};
  std::size_t position = 0;
  bool first = true;
  // Runs once for an empty body too, which gives one segment of header and padding.
  do {
    // An empty visible record is kept even with 16 bytes left, which is what the minimum length of
    // 20 gives; a new one would have no more.
    if (!open_segments_.empty() && max - open_length_ <= kMinimumRoom) close_visible_record();
    std::size_t room = max - open_length_;
    // What the segment can hold once the room is cut to a multiple of the alignment, so padding
    // cannot run past the visible record. With 1024 bytes, nothing placed yet and no trailer: 1020
    // - 0 - 4 = 1016.
    std::size_t capacity = room - room % align - 4 - trailer;
    std::size_t take = std::min(body.size() - position, capacity);
    bool last = position + take == body.size();
    uint8_t attributes = static_cast<uint8_t>((explicitly_formatted ? kExplicitlyFormatted : 0) |
                                              (first ? 0 : kPredecessor) |
                                              (last ? 0 : kSuccessor));
    Bytes data(body.begin() + static_cast<std::ptrdiff_t>(position),
               body.begin() + static_cast<std::ptrdiff_t>(position + take));
    Bytes piece = segment(attributes, type, data, options);
    open_length_ += piece.size();
    open_segments_.push_back(std::move(piece));
    position += take;
    first = false;
    if (!last) close_visible_record();
  } while (position < body.size());
}

void DlisFile::add_record_v2(bool explicitly_formatted, uint8_t type, const Bytes& body) {
  const std::size_t end = layout_.max_visible_record_length - kV2Trailer;
  const std::size_t trailer = (layout_.checksums ? 2 : 0) + (layout_.trailing_lengths ? 4 : 0);
  const std::size_t needed = std::max(kV2SegmentStart, kV2SegmentHeader + trailer + 1);
  std::size_t position = 0;
  bool first = true;
  for (;;) {
    const std::size_t space = end - open_length_;
    if (space < needed) {
      // Closing does nothing on an empty record, so without this throw the loop would not end.
      if (open_v2_segments_.empty()) throw std::invalid_argument("no room for a segment");
      close_visible_record();
      continue;
    }
    std::size_t room = space - kV2SegmentHeader - trailer;
    if ((kV2SegmentHeader + room) % 2 != 0) --room;
    std::size_t take = std::min(body.size() - position, room);
    bool last = position + take == body.size();
    std::size_t pad = 0;
    // Padding is worked out here and not in segment(), as it can decide where the data is cut.
    // `left` becomes the room behind data and padding, and is even once the length is.
    if (last && take < room) {
      std::size_t left = room - take;
      const std::size_t length = kV2SegmentHeader + trailer + take;
      if (length < kShortestSegment) pad = kShortestSegment - length;
      if ((length + pad) % 2 != 0) ++pad;
      left -= pad;
      bool move = false;
      if (pad > 0) {
        // No pad count fits. With room 14 and 13 bytes to go, pad is 1 and left 0, so the cut
        // below takes 10 bytes and leaves 3 for the next visible record.
        if (pad + left < kV2PadCount) {
          move = true;
        } else if (pad < kV2PadCount) {
          // Becomes 5, 4 or 5. This fits because left is even: a pad of 1 has at least 4 bytes
          // behind it, a pad of 2 or 3 at least 2.
          pad += kV2PadCount - (pad & ~std::size_t{1});
        }
      } else if (left > 0 && left < kV2PadCount && layout_.fixrec) {
        // FIXREC would have to fill these bytes with padding too short for its count. Without
        // FIXREC they stay unused and the next record begins a new visible record.
        move = true;
      }
      if (move) {
        // The last bytes go on in the next visible record.
        take -= kV2PadCount - (pad + left);
        pad = 0;
        last = false;
      }
    }
    const auto attributes =
        static_cast<uint8_t>((explicitly_formatted ? kExplicitlyFormatted : 0) |
                             (first ? 0 : kPredecessor) | (last ? 0 : kSuccessor));
    Bytes data(body.begin() + static_cast<std::ptrdiff_t>(position),
               body.begin() + static_cast<std::ptrdiff_t>(position + take));
    open_length_ += kV2SegmentHeader + trailer + take + pad;
    open_v2_segments_.push_back({attributes, type, std::move(data), pad});
    position += take;
    first = false;
    if (last) return;
    close_visible_record();
  }
}

// Builds a visible record from at least one segment. The vector is a copy, so the FIXREC padding
// does not reach the open segments, and blocks() can show the record while more may be added to
// it.
Bytes DlisFile::v2_visible_record(std::vector<V2Segment> segments) const {
  // FIXREC: the last segment takes the rest of the visible record as
  // padding.
  if (layout_.fixrec) {
    std::size_t used = kV2Header;
    for (const V2Segment& s : segments) {
      used += kV2SegmentHeader + s.data.size() + s.pad + (layout_.checksums ? 2 : 0) +
              (layout_.trailing_lengths ? 4 : 0);
    }
    // add_record_v2 leaves either no rest or enough for a pad count, so segment() does not refuse
    // the sum.
    segments.back().pad += layout_.max_visible_record_length - kV2Trailer - used;
  }
  std::vector<Bytes> built;
  for (const V2Segment& s : segments) {
    built.push_back(segment(s.attributes, s.type, s.data,
                            {.checksum = layout_.checksums,
                             .trailing_length = layout_.trailing_lengths,
                             .pad = s.pad,
                             .version = 2}));
  }
  return visible_record_v2(built, {.file_sequence_number = file_sequence_number_,
                                   .file_section_number = file_section_number_});
}

void DlisFile::close_visible_record() {
  if (v2()) {
    if (open_v2_segments_.empty()) return;
    blocks_.push_back(data_block(v2_visible_record(open_v2_segments_)));
    open_v2_segments_.clear();
    open_length_ = kV2Header;
    return;
  }
  if (open_segments_.empty()) return;
  blocks_.push_back(data_block(visible_record(open_segments_)));
  open_segments_.clear();
  open_length_ = 4;
}

std::vector<Block> DlisFile::blocks() const {
  // The version is fixed at construction, so at most one of the two open lists holds anything.
  std::vector<Block> all = blocks_;
  if (!open_segments_.empty()) all.push_back(data_block(visible_record(open_segments_)));
  if (!open_v2_segments_.empty()) {
    all.push_back(data_block(v2_visible_record(open_v2_segments_)));
  }
  return all;
}

Bytes DlisFile::bytes() const { return unencapsulated(blocks()); }

}  // namespace testsupport::dlis
