// The binding's construction and its reading half: visible records read
// whole into reusable buffers, segments parsed in them, and logical records
// assembled from the segments' bodies without copying them until the caller
// asks for bytes.

#include "framesrv/engine/b66_binding.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {
namespace {

// The copy buffer of an encrypted record, and the first visible record of a
// reading list.
constexpr uint32_t kFirstBlock = 8198;
// A visible record the binding adds to its list starts with a block of the
// label's maximum length, but never more than this: a label may state up to
// 4 GiB, and a record grows to a longer length when one comes.
constexpr uint32_t kLargestFirstBlock = 65536;
constexpr uint32_t kListCapacity = 10;
// The visible records a binding keeps for reading, the one in hand with them.
constexpr uint32_t kSpareReadRecords = 16;
// What a maximum visible-record length of 0 becomes.
constexpr uint32_t kUnstatedMaximum = 16384;
// A V1 header of this length is passed over: the next four bytes are read
// as a header.
constexpr uint32_t kPassedOverV1Length = 0xFFFF;

constexpr int32_t kNoOperation = -1;
constexpr int32_t kReadOperation = 0;
constexpr int32_t kWriteOperation = 1;

template <typename T>
void delete_queue(std::unique_ptr<e66_ObjectQueue<T>>& queue, e66_Root* origin) {
  if (queue == nullptr) return;
  queue->DeleteAll(origin);
  queue.reset();
}

}  // namespace

b66_Binding::b66_Binding(e66_Root* parent) : e66_Root(parent) { Init(); }

b66_Binding::~b66_Binding() { Tini(); }

void b66_Binding::Init() {
  end_of_unit_ = {};
  device_.reset();
  access_ = {};
  label_ = {};
  label_.majorVersion = -1;
  label_.recordFormat = -1;
  unit_number_ = 0;
  first_unit_ = true;
  new_unit_ = readable_ = writable_ = false;
  append_mode_ = record_written_ = false;
  std::fill(std::begin(append_position_), std::end(append_position_), 0);
  append_position_known_ = false;
  records_lost_ = false;
  read_record_ = nullptr;
  read_index_ = read_offset_ = 0;
  write_offset_ = write_end_ = 0;
  write_serial_ = 1;
  last_operation_ = kNoOperation;
  update_index_ = update_last_index_ = update_room_end_ = update_end_offset_ = 0;
  update_address_ = {};
  largest_length_ = 0;
  lf_sequence_number_ = 0;
  lf_section_number_ = 0;
  lf_open_ = false;
  after_seek_ = false;
  record_ = {};
  address_ = {};
  write_address_ = {};
  sequential_only_ = false;
  delivered_ = 0;
  record_open_ = false;
  minimum_body_ = 0;
  adopted_packet_ = {};
  first_piece_ = nullptr;
  current_piece_ = nullptr;
  piece_index_ = pieces_known_ = taken_ = 0;
  read_segment_ = {};
  segments_[0] = segments_[1] = {};
  current_segment_ = &segments_[0];
  pending_segment_ = &segments_[1];
  body_room_ = body_written_ = 0;

  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) == 0) e66_Raise(this, E66::NoSuper, kBindingInitName);
  ClearRecordState();
  copy_buffer_ = std::make_unique<b66_ByteBuffer>(kFirstBlock, kFirstBlock);
  parent->OnChildAttached(this, kClassBinding);
}

void b66_Binding::Tini() {
  // A file still open is ended, so the visible record in hand is not lost.
  // Its failure was reported when it was raised; a destructor cannot pass
  // it on.
  try {
    if (record_open_ || lf_open_) CloseLogicalFile();
  } catch (const e66_Exception&) {
  }
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) {
    try {
      parent->OnChildDetached(this, kClassBinding);
    } catch (const e66_Exception&) {
    }
  }
  device_.reset();
  write_record_.reset();
  delete_queue(pieces_, this);
  delete_queue(read_records_, this);
  copy_buffer_.reset();
}

int32_t b66_Binding::ClassId() const { return kClassBinding; }

int32_t b66_Binding::OnChildAttached(e66_Root* /*child*/, int32_t /*code*/) { return 1; }

int32_t b66_Binding::OnChildDetached(e66_Root* child, int32_t code) {
  // The device is going away on its own: it is no longer ours to delete.
  if (code == kClassDevice && child == device_.get()) (void)device_.release();
  return 1;
}

int32_t b66_Binding::HasLabel() const { return device_ != nullptr ? device_->IsLabelKnown() : 0; }

int32_t b66_Binding::HasLabelToWrite() const { return device_ != nullptr ? device_->HasSUL() : 0; }

v66_VirtualDevice& b66_Binding::device_for(const char* operation) const {
  if (device_ == nullptr) {
    e66_Raise(const_cast<b66_Binding*>(this), B66::NoDeviceToAccess, operation);
  }
  return *device_;
}

uint32_t b66_Binding::first_block_for_label() const {
  const uint32_t maximum = label_.maxRecordLength;
  return maximum == 0 ? kFirstBlock : std::min(maximum, kLargestFirstBlock);
}

uint32_t b66_Binding::QryFileSequenceNumber() const {
  return is_v2() ? file_sequence_number_ : static_cast<uint32_t>(unit_number_);
}

uint16_t b66_Binding::QryFileSectionNumber() const { return file_section_number_; }

bool b66_Binding::FirstWarningAtCurrentRecord(std::string_view warning) {
  if (device_ == nullptr) return true;
  std::string placed(warning);
  if (current_piece_ != nullptr) {
    // Field by field: the address's padding holds no set bytes.
    const int64_t place[] = {address_.unit_number, address_.first_segment_offset,
                             address_.device_position[0], address_.device_position[1],
                             address_.device_position[2]};
    placed.append(reinterpret_cast<const char*>(place), sizeof place);
  }
  return device_->FirstWarning(placed);
}

void b66_Binding::NotifyVisibleRecordTooBig(uint32_t length) {
  // The device's position just past the record's header tells the record
  // apart from another of the same length.
  int64_t position[3] = {};
  const bool placed = device_ != nullptr && device_->GetPosition(position) == 1;
  const std::string_view place(reinterpret_cast<const char*>(position),
                               placed ? sizeof position : 0);
  e66_NotifyOnceOnUnit(
      this, unit_name(),
      [this](std::string_view key) { return device_ == nullptr || device_->FirstWarning(key); },
      place, B66::VisibleRecordTooBig, static_cast<int>(length),
      static_cast<int>(label_.maxRecordLength));
}

uint32_t b66_Binding::QryVisibleRecordsKept() const {
  return read_records_ != nullptr ? read_records_->Size() : 0;
}

void b66_Binding::ClearRecordState() {
  file_sequence_number_ = 0;
  file_section_number_ = 0;
  lf_trailing_length_ = false;
  reread_ = false;
  consumed_ = 0;
}

void b66_Binding::ResetPieceList() {
  delete_queue(pieces_, this);
  first_piece_ = nullptr;
  pieces_ = std::make_unique<e66_ObjectQueue<b66_BodyPiece>>(kListCapacity);
  pieces_->Append(this, new b66_BodyPiece());
  first_piece_ = pieces_->GetAt(0);
  current_piece_ = nullptr;
  piece_index_ = pieces_known_ = taken_ = 0;
}

void b66_Binding::ResetVisibleRecordList() {
  if (!readable_) return;
  // The pieces point into the records about to go.
  current_piece_ = nullptr;
  delete_queue(read_records_, this);
  read_records_ = std::make_unique<e66_ObjectQueue<b66_VisibleRecord>>(kListCapacity);
  read_records_->Append(
      this, new b66_VisibleRecord(this, label_.majorVersion, kFirstBlock, kVisibleRecordIncrement));
  read_record_ = nullptr;
  read_index_ = 0;
  read_offset_ = 0;
  ResetPieceList();
}

b66_VisibleRecord* b66_Binding::read_record_at(uint32_t index) {
  b66_VisibleRecord* vr = read_records_->GetAt(index);
  if (vr == nullptr) {
    vr = new b66_VisibleRecord(this, label_.majorVersion, first_block_for_label(),
                               kVisibleRecordIncrement);
    read_records_->Append(this, vr);
    vr = read_records_->GetAt(index);
  }
  return vr;
}

void b66_Binding::rotate_read_records() {
  for (uint32_t turn = 0; turn < read_index_; ++turn) {
    read_records_->Append(this, read_records_->RemoveAt(this, 0));
  }
  read_index_ = 0;
  // The records behind the one in hand held the record just passed. A long
  // record (a set of a million channels spans thousands of visible records)
  // would otherwise leave them all to the end of the file: a few are kept
  // for the records to come.
  while (read_records_->Size() > kSpareReadRecords) {
    delete read_records_->RemoveAt(this, read_records_->Size() - 1);
  }
}

uint32_t b66_Binding::bytes_left_in_read_record() const {
  if (read_record_ == nullptr || read_offset_ >= read_record_->used()) return 0;
  return read_record_->used() - read_offset_;
}

bool b66_Binding::is_cut_header(const uint8_t* bytes, uint32_t got) const {
  // The length (V1 2 bytes, V2 4), the marker and the format version.
  const uint32_t marker = is_v2() ? 4 : 2;
  if (got <= marker || bytes[marker] != 0xFF) return false;
  return got == marker + 1 || bytes[marker + 1] == (is_v2() ? 2 : 1);
}

void b66_Binding::KeepOwnCopies() {
  if (read_records_ == nullptr) return;
  for (uint32_t index = 0; index < read_records_->Size(); ++index) {
    read_records_->GetAt(index)->KeepOwnCopy();
  }
}

uint32_t b66_Binding::NextVisibleRecord(int32_t readAhead, b66_VisibleRecord* vr) {
  for (;;) {
    v66_VirtualDevice& device = device_for(kNextVisibleRecordOperation);
    // A record read over: what stood in place is no longer its.
    vr->ForgetInPlace();
    device.GetPosition(vr->device_position);
    vr->end_known = false;
    read_offset_ = 0;
    device.SkipRestOfRecord();
    const uint32_t header = vr->header_size;
    vr->set_used(0);
    if (vr->EnsureRoom(header) == 0) {
      e66_Raise(this, B66::VisibleRecordTooBig, static_cast<int>(header),
                static_cast<int>(label_.maxRecordLength));
    }
    bool continued = false;
    header_cut_ = false;
    do {
      if (last_operation_ == kWriteOperation) device.Flush();
      vr->set_used(0);
      const uint32_t got = device.Read(vr->data(), header);
      if (got == header) {
        last_operation_ = kReadOperation;
        vr->set_used(header);
        vr->DecodeHeader();
        read_offset_ = header;
        // Until the end of the data was met, the highest file number read
        // is the one a new logical file must pass.
        if (!append_position_known_ && vr->file_sequence_number > lf_sequence_number_) {
          lf_sequence_number_ = vr->file_sequence_number;
          lf_section_number_ = vr->file_section_number;
        }
        continue;
      }
      header_cut_ = is_cut_header(vr->data(), got);
      if (!append_position_known_) {
        device.GetPosition(append_position_);
        append_position_known_ = true;
      }
      if (readAhead != 0 && end_of_unit_.function != nullptr && !record_written_ &&
          end_of_unit_.function(this, end_of_unit_.user_data) == 1) {
        continued = true;
        break;
      }
      return 0;
    } while (vr->length == 0);
    // A continuation unit is open: the record begins there, where its
    // device stands.
    if (continued) continue;

    uint32_t length = vr->length;
    // A length that does not even cover the header holds nothing.
    if (length < header) e66_Raise(this, B66::NullVisibleRecord);
    if (length > label_.maxRecordLength) {
      NotifyVisibleRecordTooBig(length);
      if (!is_v2() && length == kPassedOverV1Length) continue;
      if (label_.maxRecordLength == 0) {
        label_.maxRecordLength = kUnstatedMaximum;
      } else {
        // The rest is met as the next header.
        records_lost_ = true;
        length = label_.maxRecordLength;
        vr->length = length;
      }
    }
    if (is_fixrec() && length != label_.maxRecordLength) {
      e66_Raise(this, B66::FIXRECViolated, static_cast<int>(length),
                static_cast<int>(label_.maxRecordLength));
    }
    largest_length_ = std::max(largest_length_, length);
    return length;
  }
}

void b66_Binding::ReadVisibleRecord(b66_VisibleRecord* vr) {
  v66_VirtualDevice& device = device_for(kReadVisibleRecordOperation);
  const uint32_t header = vr->header_size;
  const uint32_t body = vr->length - header;
  // The header stays where it was read.
  vr->set_used(header);
  if (vr->EnsureRoom(body) == 0) {
    // A record the buffer cannot hold is given up like a damaged one.
    vr->set_used(0);
    e66_Raise(this, B66::VisibleRecordTooBig, static_cast<int>(vr->length),
              static_cast<int>(label_.maxRecordLength));
  }
  // Where the device holds the record whole behind the header just read,
  // it is read there; the header is compared with the one read, in case
  // anything moved the device between them.
  uint8_t* const in_place = device.ReadInPlace(body, header, this);
  if (in_place != nullptr) {
    if (std::memcmp(in_place, vr->data(), header) == 0) {
      vr->SetInPlace(in_place);
    } else {
      std::memcpy(vr->data() + header, in_place + header, body);
    }
  }
  if (in_place != nullptr || device.Read(vr->data() + header, body) == body) {
    vr->set_used(vr->length);
    device.GetPosition(vr->device_end);
    vr->end_known = true;
    return;
  }
  vr->set_used(0);
  append_mode_ = true;
  records_lost_ = true;
  e66_Raise(this, B66::UnexpectedEndOfSU, unit_name());
}

void b66_Binding::SkipVisibleRecord(b66_VisibleRecord* vr) {
  v66_VirtualDevice& device = device_for(kSkipVisibleRecordOperation);
  uint64_t moved = 0;
  device.Skip(kSkipForward, vr->length - vr->header_size, &moved);
}

uint16_t b66_Binding::Checksum(const uint8_t* bytes, uint32_t count) {
  if (count % 2 != 0) e66_Raise(this, B66::ChecksumBadCount, static_cast<int>(count));
  uint32_t sum = 0;
  for (uint32_t i = 0; i < count; i += 2) {
    sum += bytes[i] | uint32_t{bytes[i + 1]} << 8;
    if ((sum & 0x10000) != 0) {
      sum += 1;
      sum <<= 1;
      if ((sum & 0x10000) != 0) sum += 1;
      sum &= 0xFFFF;
    } else {
      sum <<= 1;
      if ((sum & 0x10000) != 0) sum = (sum + 1) & 0xFFFF;
    }
  }
  return static_cast<uint16_t>(sum);
}

uint32_t b66_Binding::PeekSegmentHeader(const uint8_t* bytes, uint32_t available) {
  const uint32_t header = segment_header_size();
  // A header cut off by the end of its visible record has no length.
  if (available < header) {
    e66_RaiseOnUnit(this, unit_name(), B66::BadSegmentLength, static_cast<int>(available));
  }
  const uint32_t length = is_v2() ? load_be(bytes, 4) : load_be(bytes, 2);
  const uint8_t attributes = bytes[header - 2];
  read_segment_.length = length;
  read_segment_.predecessor = (attributes & kSegmentPredecessor) != 0;
  read_segment_.successor = (attributes & kSegmentSuccessor) != 0;
  if (length > available || length < kShortestSegment) {
    e66_RaiseOnUnit(this, unit_name(), B66::BadSegmentLength, static_cast<int>(length));
  }
  return length;
}

int32_t b66_Binding::ParseSegmentHeader(const uint8_t* bytes, uint32_t available,
                                        int32_t lengthKnown, int32_t verify) {
  if (lengthKnown == 0) PeekSegmentHeader(bytes, available);
  b66_SegmentDescriptor& s = read_segment_;
  const uint32_t length = s.length;
  const uint32_t header = segment_header_size();
  s.trailing_length = length;
  const uint8_t attributes = bytes[header - 2];
  s.explicitly_formatted = (attributes & kSegmentExplicit) != 0;
  s.predecessor = (attributes & kSegmentPredecessor) != 0;
  s.successor = (attributes & kSegmentSuccessor) != 0;
  s.encrypted = (attributes & kSegmentEncrypted) != 0;
  s.checksum_present = (attributes & kSegmentChecksum) != 0;
  s.trailing_length_present = (attributes & kSegmentTrailingLength) != 0;
  s.padding_present = (attributes & kSegmentPadding) != 0;
  if (is_v2()) {
    s.packet_present = s.encrypted && !s.predecessor;
    s.type = 0;
  } else {
    s.packet_present = (attributes & kSegmentPacket) != 0;
    s.type = bytes[3];
  }

  s.body_offset = header;
  s.packet = {};
  if (s.packet_present) {
    const uint32_t size = load_be(bytes + header, 2);
    if (size > ((length - header) & 0xFFFF)) {
      e66_RaiseOnUnit(this, unit_name(), B66::BadPacketSize, size);
    }
    s.packet.size = static_cast<uint16_t>(size);
    // The packet is kept as it stands; a V2 one shows its producer code.
    const uint32_t lead = is_v2() ? 6 : 2;
    if (size >= lead) {
      if (is_v2()) s.packet.producer_code = load_be(bytes + header + 2, 4);
      s.packet.info = bytes + header + lead;
      s.packet.info_length = static_cast<uint16_t>(size - lead);
    }
    s.body_offset = header + size;
  }

  // The trailer, from the end: trailing length, checksum, padding.
  int64_t end = length;
  if (s.trailing_length_present) {
    const uint32_t size = is_v2() ? 4 : 2;
    end -= size;
    s.trailing_length = load_be(bytes + end, static_cast<int>(size));
  }
  if (s.checksum_present) {
    end -= 2;
    const uint32_t stored = load_be(bytes + end, 2);
    if (verify == 1 && Checksum(bytes, static_cast<uint32_t>(end)) != stored) {
      e66_Raise(this, B66::ChecksumError);
    }
  }
  s.pad_count = 0;
  // An encrypted V1 segment's padding is part of what was encrypted.
  if (s.padding_present && (is_v2() || !s.encrypted)) {
    s.pad_count = is_v2() ? load_be(bytes + end - 4, 4) : bytes[end - 1];
    end -= s.pad_count;
  }
  // A pad count or packet that leaves less than nothing for the body.
  if (end < s.body_offset) {
    e66_RaiseOnUnit(this, unit_name(), B66::BadSegmentLength, static_cast<int>(length));
  }
  s.body_length = static_cast<uint32_t>(end - s.body_offset);
  s.offset = read_offset_;
  return 1;
}

void b66_Binding::begin_record(const b66_RecordDescriptor& request) {
  const b66_SegmentDescriptor& s = read_segment_;
  file_sequence_number_ = read_record_->file_sequence_number;
  file_section_number_ = read_record_->file_section_number;
  // Every field of the description and the address is stored, none
  // cleared first.
  record_.explicitly_formatted = s.explicitly_formatted ? 1 : 0;
  record_.encrypted = s.encrypted ? 1 : 0;
  record_.undecryptable = record_.encrypted;
  record_.checksum = request.checksum;
  record_.type = s.type;
  record_.packet = s.packet;
  if (record_.encrypted != 0) copy_buffer_->set_used(0);
  sequential_only_ = false;
  consumed_ = s.length;
  delivered_ = 0;
  address_.unit_number = unit_number_;
  address_.first_segment_offset = read_offset_;
  address_.writer_serial = 0;
  std::copy(std::begin(read_record_->device_position), std::end(read_record_->device_position),
            address_.device_position);
  *first_piece_ = {read_record_, read_offset_ + s.body_offset, s.body_length};
  current_piece_ = first_piece_;
  piece_index_ = pieces_known_ = taken_ = 0;
  read_offset_ += s.length;
}

bool b66_Binding::search_step(b66_RecordDescriptor* request) {
  if (read_index_ != 0) rotate_read_records();
  const uint32_t left = bytes_left_in_read_record();
  if (left <= read_record_->header_size) {
    read_record_ = nullptr;
    return false;
  }
  const uint8_t* at = read_record_->data() + read_offset_;
  const uint32_t length = PeekSegmentHeader(at, left);
  if (read_segment_.predecessor) {
    // The rest of a record that began before the read position.
    read_offset_ += length;
    return false;
  }
  ParseSegmentHeader(at, left, 1, request->checksum);
  begin_record(*request);
  return true;
}

int32_t b66_Binding::NextLogicalRecord(b66_RecordDescriptor* d) {
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
#ifdef NDEBUG
  if (take_record_at_hand(d)) return 1;
#else
  if (take_record_at_hand_checked(d)) return 1;
#endif
  return search_next_record(d);
}

int32_t b66_Binding::search_next_record(b66_RecordDescriptor* d) {
  found_at_hand_ = false;
  const bool wrote = record_open_;
  if (record_open_) CloseLogicalRecord();
  if (reread_) {
    reread_ = false;
    record_.checksum = d->checksum;
    *d = record_;
    return 1;
  }
  // The record read so far is left behind.
  drop_current_piece();
  bool read_visible = false;
  for (;;) {
    if (read_record_ == nullptr) {
      read_visible = true;
      read_record_ = read_records_->GetAt(0);
      read_index_ = 0;
      read_offset_ = 0;
      const DeviceMark before = device_mark();
      try {
        if (NextVisibleRecord(1, read_record_) == 0) {
          read_record_ = nullptr;
          // The data ends: the records read so far are what the unit
          // holds. A visible record cut short by the end was reported when
          // it was given up; a header cut short is reported here.
          if (header_cut_) {
            header_cut_ = false;
            records_lost_ = true;
            e66_Notify(this, B66::UnexpectedEndOfSU, unit_name());
          }
          return 0;
        }
        ReadVisibleRecord(read_record_);
      } catch (const e66_Exception&) {
        read_record_ = nullptr;
        // A failure that read nothing would come back at once (a device
        // that cannot read): it is the caller's, not a damaged visible
        // record to pass over.
        if (!moved_since(before)) throw;
        records_lost_ = true;
        continue;
      }
    }
    try {
      if (search_step(d)) break;
    } catch (const e66_Exception&) {
      // A damaged segment: the records that begin in this visible record
      // are lost; the search goes on with the next one.
      read_record_ = nullptr;
      records_lost_ = true;
    }
  }
  found_at_hand_ = !wrote && !read_visible;
  *d = record_;
  return 1;
}

b66_Binding::DeviceMark b66_Binding::device_mark() const {
  DeviceMark mark;
  mark.device = device_.get();
  if (device_ != nullptr) device_->GetPosition(mark.position);
  return mark;
}

bool b66_Binding::moved_since(const DeviceMark& mark) const {
  if (device_ == nullptr) return false;
  if (device_.get() != mark.device) return true;
  int64_t now[3] = {0, 0, 0};
  device_->GetPosition(now);
  return !std::equal(std::begin(now), std::end(now), std::begin(mark.position));
}

bool b66_Binding::fetch_segment(int32_t verify, int32_t readAhead) {
  if (!read_segment_.successor) return false;
  for (;;) {
    const uint32_t left = bytes_left_in_read_record();
    if (read_record_ != nullptr && left > read_record_->trailer_size) {
      // The segment is the record's next; its predecessor bit is not asked.
      ParseSegmentHeader(read_record_->data() + read_offset_, left, 0, verify);
      const b66_SegmentDescriptor& s = read_segment_;
      if (!sequential_only_) {
        // Behind every piece known, also while they are read again.
        piece_index_ = ++pieces_known_;
        if (pieces_->GetAt(piece_index_) == nullptr) pieces_->Append(this, new b66_BodyPiece());
      }
      current_piece_ = pieces_->GetAt(piece_index_);
      *current_piece_ = {read_record_, read_offset_ + s.body_offset, s.body_length};
      taken_ = 0;
      read_offset_ += s.length;
      consumed_ += s.length;
      return true;
    }
    const uint32_t next = read_index_ + 1;
    b66_VisibleRecord* vr = read_record_at(next);
    read_record_ = vr;
    if (NextVisibleRecord(readAhead, vr) == 0) return false;
    ReadVisibleRecord(vr);
    read_index_ = next;
  }
}

uint32_t b66_Binding::NextSegment(int32_t verify) {
  // Empty pieces are passed over: only the end of the record answers 0.
  for (;;) {
    if (piece_index_ < pieces_known_) {
      current_piece_ = pieces_->GetAt(++piece_index_);
      taken_ = 0;
    } else if (!fetch_segment(verify, 1)) {
      if (read_segment_.successor) {
        // The unit ends inside the record: the read at the cut ends with
        // the id, and the record ends here for good.
        read_segment_.successor = false;
        header_cut_ = false;
        records_lost_ = true;
        e66_Raise(this, B66::UnexpectedEndOfSU, unit_name());
      }
      return 0;
    }
    if (current_piece_->length > 0) return current_piece_->length;
  }
}

uint32_t b66_Binding::ReadLogicalRecordBytes(void* buffer, uint32_t size, int32_t sequential,
                                             uint32_t* left, int32_t* end) {
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  if (current_piece_ == nullptr) e66_Raise(this, B66::NoCurrentLogicalRecord, unit_name());
  if (sequential == 1) sequential_only_ = true;
  *end = 0;
  if (record_.undecryptable != 0) {
    *left = 0;
    *end = 1;
    return 0;
  }
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t copied = 0;
  *left = current_piece_->length - taken_;
  while ((size > 0 || *left == 0) && *end == 0) {
    if (size == 0 || *left == 0) {
      // The last piece of a record whose segment has no successor is its
      // end: NextSegment would find no piece and no segment after it.
      const bool last = piece_index_ >= pieces_known_ && !read_segment_.successor;
      *left = last ? 0 : NextSegment(record_.checksum);
      if (*left == 0) *end = 1;
      continue;
    }
    const uint32_t step = std::min(*left, size);
    std::memcpy(out + copied, current_piece_->record->data() + current_piece_->offset + taken_,
                step);
    taken_ += step;
    delivered_ += step;
    copied += step;
    size -= step;
    *left -= step;
  }
  return copied;
}

uint32_t b66_Binding::SeekInLogicalRecord(uint32_t count, int32_t backward, int32_t sequential) {
  if (current_piece_ == nullptr || reread_) {
    e66_Raise(this, B66::NoCurrentLogicalRecord, unit_name());
  }
  if (sequential == 1) sequential_only_ = true;
  // An encrypted body cannot be moved in.
  if (record_.undecryptable != 0) return 0;
  if (backward != 0) {
    if (sequential_only_) e66_Raise(this, B66::RandomDisabled);
    if (count <= taken_) {
      taken_ -= count;
      delivered_ -= count;
      return count;
    }
    const uint64_t moved = std::min<uint64_t>(count, delivered_);
    const uint64_t target = delivered_ - moved;
    piece_index_ = 0;
    current_piece_ = first_piece_;
    taken_ = 0;
    delivered_ = 0;
    uint64_t ahead = target;
    while (ahead > 0) {
      const uint32_t step = static_cast<uint32_t>(std::min<uint64_t>(ahead, UINT32_MAX));
      const uint32_t passed = SeekInLogicalRecord(step, 0, 0);
      if (passed == 0) break;
      ahead -= passed;
    }
    return static_cast<uint32_t>(moved);
  }
  uint32_t moved = 0;
  while (count > 0) {
    const uint32_t left = current_piece_->length - taken_;
    if (left == 0) {
      if (NextSegment(record_.checksum) == 0) break;
      continue;
    }
    const uint32_t step = std::min(left, count);
    taken_ += step;
    delivered_ += step;
    count -= step;
    moved += step;
  }
  return moved;
}

void b66_Binding::RereadLogicalRecord() {
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  if (sequential_only_) e66_Raise(this, B66::RandomDisabled);
  if (current_piece_ == nullptr) return;
  piece_index_ = 0;
  current_piece_ = first_piece_;
  taken_ = 0;
  delivered_ = 0;
  after_seek_ = true;
  reread_ = true;
}

void b66_Binding::CopyLogicalRecordBody(int32_t sequential, b66_Binding* target,
                                        const b66_RecordDescriptor* d) {
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  if (current_piece_ == nullptr || reread_) {
    e66_Raise(this, B66::NoCurrentLogicalRecord, unit_name());
  }
  if (record_.encrypted != 0 && !is_v2()) e66_Raise(this, B66::NoCopyV1Undecryptable);
  if (d->explicitly_formatted != record_.explicitly_formatted) {
    e66_Raise(this, d->explicitly_formatted != 0 ? B66::EFLRForIFLRCopy : B66::IFLRForEFLRCopy,
              unit_name());
  }
  // Back to the record's first byte.
  RereadLogicalRecord();
  b66_RecordDescriptor own = record_;
  NextLogicalRecord(&own);
  if (sequential == 1) sequential_only_ = true;

  std::unique_ptr<uint8_t[]> packet_bytes;
  try {
    if (record_.encrypted != 0) {
      if (d->encrypted == 0) e66_Raise(this, B66::NoDecryptUndecryptable, unit_name());
      const b66_EncryptionPacket& read = record_.packet;
      // A V2 packet holds at least its size and the producer code.
      if (read.info == nullptr) e66_RaiseOnUnit(this, unit_name(), B66::BadPacketSize, read.size);
      packet_bytes = allocate_array<uint8_t>(this, std::max<size_t>(read.info_length, 1));
      std::memcpy(packet_bytes.get(), read.info, read.info_length);
      b66_EncryptionPacket copy = read;
      copy.info = packet_bytes.get();
      target->AdoptEncryptionPacket(&copy);
    }
    target->OpenLogicalRecord(d);
    const b66_BodyPiece* piece = current_piece_;
    do {
      target->WriteLogicalRecordBytes(piece->record->data() + piece->offset, piece->length);
      piece = NextSegment(record_.checksum) > 0 ? current_piece_ : nullptr;
    } while (piece != nullptr);
    target->CloseLogicalRecord();
  } catch (const e66_Exception&) {
    target->AdoptEncryptionPacket(nullptr);
    throw;
  }
  target->AdoptEncryptionPacket(nullptr);
}

bool b66_Binding::read_to_end_of_record() const {
  return readable_ && !record_open_ && !reread_ && current_piece_ != nullptr &&
         read_record_ != nullptr && read_index_ == 0 && !read_segment_.successor;
}

}  // namespace framesrv
