#include "testsupport/dlis_file.h"

#include <algorithm>
#include <stdexcept>

#include "testsupport/dlis_envelope.h"
#include "testsupport/dlis_label.h"

namespace testsupport::dlis {

namespace {

// A visible record with this many bytes left or fewer takes no further segment.
constexpr std::size_t kMinimumRoom = 16;

}  // namespace

DlisFile::DlisFile(DlisLayout layout) : layout_(layout) {
  if (layout_.max_visible_record_length < 20 || layout_.max_visible_record_length > 0xFFFF) {
    throw std::invalid_argument("visible-record length must be 20 to 65535");
  }
  if (layout_.segment_align != 1 && layout_.segment_align != 2 && layout_.segment_align != 4) {
    throw std::invalid_argument("segment alignment must be 1, 2 or 4");
  }
}

DlisFile& DlisFile::label(int sequence_number, std::string_view set_identifier) {
  close_visible_record();
  blocks_.push_back(data_block(storage_unit_label(
      sequence_number, "V1.00", "RECORD", static_cast<int>(layout_.max_visible_record_length),
      set_identifier)));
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
  const std::size_t max = layout_.max_visible_record_length;
  const std::size_t align = layout_.segment_align;
  const std::size_t trailer = (layout_.checksums ? 2 : 0) + (layout_.trailing_lengths ? 2 : 0);
  SegmentOptions options{.checksum = layout_.checksums,
                         .trailing_length = layout_.trailing_lengths,
                         .min_length = 16,
                         .align = align};
  std::size_t position = 0;
  bool first = true;
  do {
    if (!open_segments_.empty() && max - open_length_ <= kMinimumRoom) close_visible_record();
    std::size_t room = max - open_length_;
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

void DlisFile::close_visible_record() {
  if (open_segments_.empty()) return;
  blocks_.push_back(data_block(visible_record(open_segments_)));
  open_segments_.clear();
  open_length_ = 4;
}

std::vector<Block> DlisFile::blocks() const {
  std::vector<Block> all = blocks_;
  if (!open_segments_.empty()) all.push_back(data_block(visible_record(open_segments_)));
  return all;
}

Bytes DlisFile::bytes() const { return unencapsulated(blocks()); }

}  // namespace testsupport::dlis
