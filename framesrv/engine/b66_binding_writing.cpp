// The writing half of the binding: logical records cut into segments, the
// segments laid into visible records of the unit's maximum length, and each
// finished visible record written to the device.
//
// A segment being written always reaches to the end of its visible record's
// room; closing its record fixes its length, and the next record's first
// segment begins behind it when at least the minimum is left (17 bytes in
// V1, 20 in V2: a segment of 16 and room for a pad count). RECORD units get
// visible records as long as what they hold; in FIXREC units every visible
// record has the maximum length, the last segment of each padded to its end
// (the segment that may still take that padding waits as the pending one).

#include <algorithm>
#include <cstring>
#include <utility>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {
namespace {

constexpr int32_t kReadOperation = 0;
constexpr int32_t kWriteOperation = 1;
// A V2 encryption packet begins with its size (2 bytes) and the producer
// code (4 bytes).
constexpr uint32_t kV2PacketLead = 6;

}  // namespace

uint32_t b66_Binding::trailer_size_of(const b66_SegmentDescriptor& s) const {
  return (s.trailing_length_present ? (is_v2() ? 4 : 2) : 0) + (s.checksum_present ? 2 : 0);
}

void b66_Binding::add_padding(b66_SegmentDescriptor* s, uint32_t gap) {
  s->pad_count += gap;
  s->length += gap;
  s->padding_present = true;
}

bool b66_Binding::is_copying_encrypted() const { return record_.encrypted != 0; }

b66_VisibleRecord* b66_Binding::segment_record() const {
  return append_mode_ ? write_record_.get() : read_records_->GetAt(update_index_);
}

uint8_t* b66_Binding::current_segment_start() const {
  return segment_record()->data() + current_segment_->offset;
}

void b66_Binding::start_segment(b66_SegmentDescriptor* s, bool predecessor) const {
  *s = {};
  s->explicitly_formatted = record_.explicitly_formatted != 0;
  s->encrypted = record_.encrypted != 0;
  s->type = record_.type;
  s->checksum_present = record_.checksum != 0;
  s->trailing_length_present = lf_trailing_length_;
  s->predecessor = predecessor;
}

void b66_Binding::OpenLogicalFile(int32_t trailingLength, uint32_t sequenceNumber) {
  if (!writable_) e66_Raise(this, B66::NotOpenForWrite, unit_name());
  v66_VirtualDevice& device = device_for(kOpenLogicalFileOperation);
  CloseLogicalFile();
  if (sequenceNumber <= lf_sequence_number_) {
    e66_Raise(this, B66::BadLFSequenceNumber, static_cast<int>(sequenceNumber),
              static_cast<int>(lf_sequence_number_));
  }
  lf_trailing_length_ = trailingLength != 0;
  lf_sequence_number_ = sequenceNumber;
  lf_section_number_ = 1;
  device.BeginLogicalFile();
  lf_open_ = true;
}

void b66_Binding::CloseLogicalFile() {
  if (!writable_ || !lf_open_) return;
  device_for(kCloseLogicalFileOperation);
  SeekAppendPosition();
  if (write_end_ != 0 && write_offset_ > write_record_->header_size) {
    WriteVisibleRecord(write_record_.get());
  }
  device_->EndLogicalFile();
  lf_open_ = false;
}

void b66_Binding::OpenLogicalRecord(const b66_RecordDescriptor* d) {
  if (!writable_) e66_Raise(this, B66::NotOpenForWrite, unit_name());
  if (append_mode_ && !lf_open_) e66_Raise(this, B66::LogicalFileNotOpen, unit_name());
  device_for(kOpenLogicalRecordOperation);
  if (record_open_) CloseLogicalRecord();
  // Records are encrypted only as copies of V2 ones, which bring their
  // packet.
  if (d->encrypted != 0 && (!is_v2() || adopted_packet_.info == nullptr)) {
    e66_Raise(this, B66::NoEncryptionCallback);
  }
  if (!append_mode_) {
    open_update(d);
    return;
  }
  if (write_end_ == 0) NextWriteVisibleRecord();
  drop_current_piece();
  record_ = *d;
  start_segment(current_segment_, false);
  if (is_copying_encrypted()) {
    // The body is gathered first and laid into segments at the close.
    copy_buffer_->set_used(0);
  } else if (AllocateSegment() == 0) {
    NextWriteVisibleRecord();
    AllocateSegment();
  }
  note_write_address();
  record_open_ = true;
}

void b66_Binding::note_write_address() {
  write_address_ = {};
  write_address_.unit_number = unit_number_;
  write_address_.first_segment_offset = write_offset_;
  write_address_.writer_serial = write_serial_;
  std::copy(std::begin(append_position_), std::end(append_position_),
            write_address_.device_position);
}

void b66_Binding::WriteLogicalRecordBytes(const void* bytes, uint32_t count) {
  if (record_open_ && is_copying_encrypted()) {
    if (copy_buffer_->EnsureRoom(count) == 0) {
      e66_Raise(this, B66::SegmentAllocationFailed, unit_name());
    }
    std::memcpy(copy_buffer_->data() + copy_buffer_->used(), bytes, count);
    copy_buffer_->set_used(copy_buffer_->used() + count);
    return;
  }
  WriteSegmentBytes(static_cast<const uint8_t*>(bytes), count);
}

void b66_Binding::WriteSegmentBytes(const uint8_t* bytes, uint32_t count) {
  if (!record_open_) e66_Raise(this, B66::LogicalRecordNotOpen, unit_name());
  while (count > 0) {
    b66_SegmentDescriptor& s = *current_segment_;
    const uint32_t step = std::min(count, body_room_ - body_written_);
    std::memcpy(current_segment_start() + s.body_offset + body_written_, bytes, step);
    body_written_ += step;
    s.length += step;
    count -= step;
    bytes += step;
    if (count > 0) write_ended_segment();
  }
}

void b66_Binding::write_ended_segment() {
  // The segment is full and the record goes on.
  current_segment_->successor = true;
  if (append_mode_) {
    if (is_fixrec()) {
      write_offset_ += current_segment_->length;
      std::swap(current_segment_, pending_segment_);
    } else {
      BuildSegment(current_segment_start(), current_segment_);
      write_offset_ += current_segment_->length;
    }
    WriteVisibleRecord(write_record_.get());
    NextWriteVisibleRecord();
  } else {
    BuildSegment(current_segment_start(), current_segment_);
    NextWriteVisibleRecord();
  }
  start_segment(current_segment_, true);
  AllocateSegment();
}

int32_t b66_Binding::AllocateSegment() {
  b66_SegmentDescriptor& s = *current_segment_;
  // Appending, a segment is begun only with room for a pad count besides
  // the shortest segment. Rewriting in place, the old record's room is what
  // there is, and a segment of the shortest length fits it.
  const uint64_t minimum = append_mode_ ? pad_count_size() + kShortestSegment : kShortestSegment;
  const uint32_t trailer = trailer_size_of(s);
  s.pad_count = 0;
  s.padding_present = false;
  s.packet_present = false;
  uint64_t header = segment_header_size();
  if (s.encrypted && !s.predecessor) {
    s.packet_present = true;
    header += kV2PacketLead + adopted_packet_.info_length;
  }
  const uint64_t minimum_body = std::max<uint32_t>(append_mode_ ? minimum_body_ : 0, 1);
  const uint64_t needed = std::max(minimum, header + trailer + minimum_body);
  const uint32_t at = append_mode_ ? write_offset_ : read_offset_;
  const uint32_t end = append_mode_ ? write_end_ : update_room_end_;
  const uint64_t space = end > at ? end - at : 0;
  uint64_t room = 0;
  if (needed <= space) {
    room = space - header - trailer;
    // Segments are of even length.
    if ((header + room) % 2 != 0) --room;
  }
  if (room > 0) {
    body_written_ = 0;
    body_room_ = static_cast<uint32_t>(room);
    s.length = static_cast<uint32_t>(header + trailer);
    s.body_offset = static_cast<uint32_t>(header);
    s.offset = at;
    if (append_mode_ && is_fixrec() && pending_segment_->length > 0) {
      // Another segment follows it in this visible record: it takes no
      // padding.
      BuildSegment(write_record_->data() + pending_segment_->offset, pending_segment_);
      pending_segment_->length = 0;
    }
    return 1;
  }
  if (!append_mode_ || write_offset_ <= write_record_->header_size) {
    e66_Raise(this, B66::SegmentAllocationFailed, unit_name());
  }
  WriteVisibleRecord(write_record_.get());
  return 0;
}

void b66_Binding::PadSegment() {
  b66_SegmentDescriptor& s = *current_segment_;
  int64_t left = int64_t{body_room_} - body_written_;
  if (left == 0) return;
  if (s.length < kShortestSegment) {
    const uint32_t gap = kShortestSegment - s.length;
    add_padding(&s, gap);
    left -= gap;
  }
  if (s.length % 2 != 0) {
    add_padding(&s, 1);
    left -= 1;
  }
  if (!is_v2() && s.pad_count > kLargestV1PadCount) {
    e66_Raise(this, B66::V1PadCountTooBig, static_cast<int>(s.pad_count), unit_name());
  }
  bool move = false;
  if (is_v2()) {
    if (s.padding_present) {
      if (s.pad_count + left < kShortestV2Padding) {
        move = true;
      } else if (s.pad_count < kShortestV2Padding) {
        // 1 becomes 5, 2 becomes 4, 3 becomes 5: the length stays even.
        const uint32_t more = kShortestV2Padding - (s.pad_count & ~1u);
        add_padding(&s, more);
        left -= more;
      }
    } else if (left > 0 && left < kShortestV2Padding && (is_fixrec() || !append_mode_)) {
      // What is left would be padding too short for its count.
      move = true;
    }
  }
  if (!move) return;
  // The last bytes of the body go on in a new segment, so that this one
  // ends where its room ends.
  const uint32_t moved = std::min<uint32_t>(
      body_written_, static_cast<uint32_t>(kShortestV2Padding - (s.pad_count + left)));
  uint8_t held[kShortestV2Padding];
  std::memcpy(held, current_segment_start() + s.body_offset + body_written_ - moved, moved);
  s.length -= s.pad_count + moved;
  body_written_ -= moved;
  body_room_ = body_written_;
  s.pad_count = 0;
  s.padding_present = false;
  WriteSegmentBytes(held, moved);
  PadSegment();
}

void b66_Binding::BuildSegment(uint8_t* segment, const b66_SegmentDescriptor* s) {
  const uint32_t header = segment_header_size();
  if (is_v2()) {
    store_be(segment, s->length, 4);
  } else {
    store_be(segment, s->length & 0xFFFF, 2);
  }
  uint8_t attributes = 0;
  if (s->explicitly_formatted) attributes |= kSegmentExplicit;
  if (s->predecessor) attributes |= kSegmentPredecessor;
  if (s->successor) attributes |= kSegmentSuccessor;
  if (s->encrypted) attributes |= kSegmentEncrypted;
  if (s->packet_present && !is_v2()) attributes |= kSegmentPacket;
  if (s->checksum_present) attributes |= kSegmentChecksum;
  if (s->trailing_length_present) attributes |= kSegmentTrailingLength;
  if (s->padding_present) attributes |= kSegmentPadding;
  segment[header - 2] = attributes;
  segment[header - 1] = s->type;
  if (s->packet_present && is_v2()) {
    // The packet of the record copied, as it was.
    const uint32_t size = kV2PacketLead + adopted_packet_.info_length;
    store_be(segment + header, size, 2);
    store_be(segment + header + 2, adopted_packet_.producer_code, 4);
    std::memcpy(segment + header + kV2PacketLead, adopted_packet_.info,
                adopted_packet_.info_length);
  }
  uint32_t end = s->length;
  if (s->trailing_length_present) {
    const int size = is_v2() ? 4 : 2;
    end -= size;
    store_be(segment + end, is_v2() ? s->length : s->length & 0xFFFF, size);
  }
  if (s->checksum_present) end -= 2;
  if (s->padding_present) {
    if (!is_v2() && s->pad_count > kLargestV1PadCount) {
      e66_Raise(this, B66::V1PadCountTooBig, static_cast<int>(s->pad_count), unit_name());
    }
    const uint32_t count_size = pad_count_size();
    // The pad bytes besides the count are zeros.
    std::memset(segment + end - s->pad_count, 0, s->pad_count - count_size);
    store_be(segment + end - count_size, s->pad_count, static_cast<int>(count_size));
  }
  if (s->checksum_present) store_be(segment + end, Checksum(segment, end), 2);
}

void b66_Binding::CloseLogicalRecord() {
  if (!record_open_) return;
  try {
    if (is_copying_encrypted()) {
      if (copy_buffer_->used() == 0 || adopted_packet_.info == nullptr) {
        e66_Raise(this, B66::EncryptionFailed);
      }
      if (AllocateSegment() == 0) {
        NextWriteVisibleRecord();
        AllocateSegment();
      }
      if (append_mode_) note_write_address();
      WriteSegmentBytes(copy_buffer_->data(), copy_buffer_->used());
    }
    PadSegment();
    if (append_mode_) {
      current_segment_->successor = false;
      record_written_ = true;
      write_offset_ += current_segment_->length;
      if (is_fixrec()) {
        // It may still take the padding of its visible record.
        std::swap(current_segment_, pending_segment_);
      } else {
        BuildSegment(current_segment_start(), current_segment_);
        current_segment_->length = 0;
      }
    } else {
      FinishUpdate();
    }
  } catch (const e66_Exception&) {
    // The record is given up, so that the next one can be written; a
    // record being replaced is left as it was.
    record_open_ = false;
    if (!append_mode_) return_to_update_record();
    throw;
  }
  record_open_ = false;
}

void b66_Binding::FinishVisibleRecord() {
  const uint32_t gap = write_end_ - write_offset_;
  if (is_fixrec()) {
    if (pending_segment_->length > 0) {
      if (gap > 0) add_padding(pending_segment_, gap);
      BuildSegment(write_record_->data() + pending_segment_->offset, pending_segment_);
      pending_segment_->length = 0;
    }
    return;
  }
  if (write_offset_ > write_record_->header_size) write_record_->length -= gap;
}

void b66_Binding::NextWriteVisibleRecord() {
  if (!append_mode_) {
    next_update_record();
    return;
  }
  b66_VisibleRecord& vr = *write_record_;
  ++write_serial_;
  vr.length = label_.maxRecordLength;
  vr.file_sequence_number = lf_sequence_number_;
  vr.file_section_number = lf_section_number_;
  write_offset_ = vr.header_size;
  write_end_ = vr.length - vr.trailer_size;
  vr.set_used(0);
  if (vr.EnsureRoom(vr.length) == 0) {
    write_end_ = write_offset_ = 0;
    e66_Raise(this, B66::SegmentAllocationFailed, unit_name());
  }
  vr.set_used(vr.length);
}

void b66_Binding::WriteVisibleRecord(b66_VisibleRecord* vr) {
  device_for(kWriteVisibleRecordOperation);
  if (append_mode_) FinishVisibleRecord();
  vr->EncodeHeader();
  for (;;) {
    v66_VirtualDevice& device = device_for(kWriteVisibleRecordOperation);
    if (last_operation_ == kReadOperation) device.Flush();
    if (device.Write(vr->data(), vr->length) == vr->length) {
      last_operation_ = kWriteOperation;
      if (append_mode_) {
        device.GetPosition(append_position_);
        append_position_known_ = true;
        write_end_ = write_offset_ = 0;
      }
      return;
    }
    // The unit is full: the record is written again on the next one.
    if (end_of_unit_.function == nullptr ||
        end_of_unit_.function(this, end_of_unit_.user_data) != 1) {
      e66_Raise(this, B66::EndOfStorageSet, unit_name());
    }
    write_serial_ = 1;
    if (is_v2()) {
      vr->file_section_number = lf_section_number_;
      vr->EncodeHeader();
    }
    device_for(kWriteVisibleRecordOperation).SetLogicalFileOpen(lf_open_ ? 1 : 0);
  }
}

void b66_Binding::Flush() {
  device_for(kFlushOperation);
  if (record_open_) CloseLogicalRecord();
  if (append_mode_ && write_end_ != 0 && write_offset_ > write_record_->header_size) {
    WriteVisibleRecord(write_record_.get());
  }
  // Asked again: a full unit's callback may have put another device in place.
  device_for(kFlushOperation).Flush();
}

void b66_Binding::GatherDeviceWrites(bool on) {
  if (device_ != nullptr) device_->GatherWrites(on);
}

void b66_Binding::SetMinimumSegmentBody(uint32_t bytes) { minimum_body_ = bytes; }

void b66_Binding::AdoptEncryptionPacket(const b66_EncryptionPacket* packet) {
  adopted_packet_ = packet != nullptr ? *packet : b66_EncryptionPacket{};
}

}  // namespace framesrv
