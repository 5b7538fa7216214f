// Coming back to a record (its address), moving to the end of the data to
// append, passing over data without reading it, and replacing a record by
// one of the same size or smaller in place.
//
// Skipping stops, unless the caller crosses files, where another logical
// file begins: in V2 at a visible record of another file sequence number;
// in V1 at a visible record whose first segment begins a FILE-HEADER record
// (an explicitly formatted record of type 0), unless the binding has just
// been set onto that record (after-seek), which must not count as the start
// of a further file.

#include <algorithm>
#include <limits>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_device_names.h"

namespace framesrv {
namespace {

constexpr uint8_t kFileHeaderType = 0;
constexpr uint32_t kAllBytes = std::numeric_limits<uint32_t>::max();
// What SkipToEnd steps by when no visible record was met yet.
constexpr uint32_t kFirstEndStep = 8198;
constexpr uint32_t kLargestEndStep = 0x7FFFFFFF;

}  // namespace

void b66_Binding::add_bytes(b66_SkipResult* result, uint64_t bytes) {
  const uint64_t sum = uint64_t{result->bytes} + bytes;
  if (sum > kAllBytes) {
    result->bytes = kAllBytes;
    result->overflow = 1;
  } else {
    result->bytes = static_cast<uint32_t>(sum);
  }
}

bool b66_Binding::is_file_header_start(const b66_SegmentDescriptor& s, bool encryptedCounts) const {
  return !s.predecessor && s.explicitly_formatted && s.type == kFileHeaderType &&
         (encryptedCounts || !s.encrypted) && !after_seek_;
}

void b66_Binding::QryCurrentLogicalRecordVA(b66_VirtualAddress* out) {
  device_for(kQryCurrentLogicalRecordVAOperation);
  if (current_piece_ != nullptr) {
    *out = address_;
  } else if (record_open_) {
    *out = append_mode_ ? write_address_ : update_address_;
  } else {
    e66_Raise(this, B66::NoCurrentLogicalRecord, unit_name());
  }
}

void b66_Binding::SeekVA(const b66_VirtualAddress* va) {
  v66_VirtualDevice& device = device_for(kSeekVAOperation);
  if (device.QryDeviceBehavior(kBehaviorRandomAccess) == 0) {
    e66_Raise(this, B66::NotRandomAccessDevice, unit_name());
  }
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  // The visible record it points into may still be the one being written.
  if (va->writer_serial == write_serial_) Flush();
  if (va->unit_number != unit_number_) {
    e66_Raise(this, B66::InvalidVA, unit_number_, va->unit_number);
  }
  drop_current_piece();
  consumed_ = 0;
  reread_ = false;
  b66_VisibleRecord* first = read_records_->GetAt(0);
  if (holds_whole(first, va->device_position) && device_->SetPosition(first->device_end) != 0) {
    // The visible record in hand is the one named: taken again as it
    // was read, the device behind it.
    append_mode_ = false;
    read_record_ = first;
    read_index_ = 0;
    read_offset_ = 0;
  } else {
    // A position the device cannot reach names no record.
    if (device_->SetPosition(va->device_position) == 0) {
      read_record_ = nullptr;
      e66_Raise(this, B66::RecordNotAvailable);
    }
    append_mode_ = false;
    read_record_ = first;
    read_index_ = 0;
    read_offset_ = 0;
    if (NextVisibleRecord(0, read_record_) == 0) {
      read_record_ = nullptr;
      return;
    }
    ReadVisibleRecord(read_record_);
  }
  if (va->first_segment_offset < read_record_->header_size ||
      va->first_segment_offset > read_record_->used()) {
    read_record_ = nullptr;
    e66_Raise(this, B66::RecordNotAvailable);
  }
  read_offset_ = static_cast<uint32_t>(va->first_segment_offset);
  after_seek_ = true;
  file_sequence_number_ = read_record_->file_sequence_number;
  file_section_number_ = read_record_->file_section_number;
}

bool b66_Binding::holds_whole(const b66_VisibleRecord* vr, const int64_t position[3]) const {
  // Only a unit that is not written stays as it was read; a visible record
  // that was cut or refused when read is read again (and says so again).
  return vr != nullptr && !writable_ && vr->end_known && vr->used() == vr->length &&
         std::equal(position, position + 3, vr->device_position) &&
         vr->length <= label_.maxRecordLength &&
         (!is_fixrec() || vr->length == label_.maxRecordLength);
}

void b66_Binding::SeekAppendPosition() {
  if (!writable_) e66_Raise(this, B66::NotOpenForWrite, unit_name());
  v66_VirtualDevice& device = device_for(kSeekAppendPositionOperation);
  if (record_open_) CloseLogicalRecord();
  drop_current_piece();
  if (append_mode_) return;
  if (append_position_known_) {
    if (device.SetPosition(append_position_) == 0) e66_Raise(this, B66::RecordNotAvailable);
  } else {
    // Reading to the end notes where the data end.
    b66_SkipResult result;
    do {
      SkipFormatBytes(kAllBytes, 1, &result);
    } while (result.end_of_data == 0);
  }
  append_mode_ = true;
}

void b66_Binding::Rewind() {
  if (device_ == nullptr) return;
  if (device_->QryDeviceBehavior(kBehaviorRandomAccess) == 0) {
    e66_Raise(this, B66::NotRandomAccessDevice, unit_name());
  }
  if (!readable_) e66_Raise(this, B66::NoWriteOnlyRewind, unit_name());
  if (record_open_) CloseLogicalRecord();
  device_->Rewind();
  append_mode_ = false;
  // Reading begins again with the unit's first visible record: what was
  // held of the old position would otherwise be read first.
  read_record_ = nullptr;
  read_index_ = 0;
  read_offset_ = 0;
  drop_current_piece();
  consumed_ = 0;
  reread_ = false;
}

void b66_Binding::SkipFormatBytes(uint32_t count, int32_t crossFiles, b66_SkipResult* result) {
  v66_VirtualDevice& device = device_for(kSkipFormatBytesOperation);
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  *result = {};
  if (record_open_) CloseLogicalRecord();
  if (is_fixrec() && (crossFiles != 0 || device.QryDeviceBehavior(kBehaviorRandomAccess) != 0)) {
    SkipBytesFIXREC(count, crossFiles, result);
  } else {
    SkipBytes(count, crossFiles, result);
  }
  count -= std::min(count, result->bytes);
  b66_SkipResult total = *result;
  while (count > 0 && (result->boundary == 0 || crossFiles != 0) && result->end_of_data == 0) {
    b66_SkipResult one;
    const uint32_t skipped = SkipLogicalRecords(1, crossFiles, &one);
    result->end_of_data = one.end_of_data;
    result->boundary = one.boundary;
    count -= std::min(count, one.bytes);
    add_bytes(&total, one.bytes);
    if (one.overflow != 0) total.overflow = 1;
    if (skipped == 0 && one.bytes == 0 && one.end_of_data == 0 && one.boundary == 0) break;
  }
  result->bytes = total.bytes;
  result->overflow = total.overflow;
}

uint32_t b66_Binding::SkipLogicalRecords(uint32_t count, int32_t crossFiles,
                                         b66_SkipResult* result) {
  if (!readable_) e66_Raise(this, B66::NotOpenForRead, unit_name());
  if (record_open_) CloseLogicalRecord();
  *result = {};
  if (count == 0) {
    RereadLogicalRecord();
    return 0;
  }
  reread_ = false;
  uint32_t skipped = 0;
  // A record read to its end counts as passed.
  if (current_piece_ != nullptr && !read_segment_.successor) {
    add_bytes(result, consumed_);
    drop_current_piece();
    consumed_ = 0;
    ++skipped;
    if (read_index_ != 0) rotate_read_records();
  }
  bool first_examined = true;
  while ((result->boundary == 0 || crossFiles != 0) && result->end_of_data == 0 &&
         skipped < count) {
    bool fresh = false;
    if (read_record_ == nullptr) {
      read_record_ = read_records_->GetAt(0);
      read_index_ = 0;
      read_offset_ = 0;
      if (NextVisibleRecord(0, read_record_) == 0) {
        result->end_of_data = 1;
        // A record the data end in counts as passed.
        if (consumed_ > 0) {
          add_bytes(result, consumed_);
          consumed_ = 0;
          ++skipped;
        }
        drop_current_piece();
        read_record_ = nullptr;
        break;
      }
      ReadVisibleRecord(read_record_);
      fresh = true;
    }
    const uint32_t left = bytes_left_in_read_record();
    if (left <= read_record_->header_size) {
      read_record_ = nullptr;
      continue;
    }
    const uint8_t* at = read_record_->data() + read_offset_;
    const uint32_t length = PeekSegmentHeader(at, left);
    if ((first_examined || fresh) && !read_segment_.predecessor) {
      bool boundary = false;
      if (is_v2()) {
        if (crossFiles != 0) {
          file_sequence_number_ = read_record_->file_sequence_number;
          file_section_number_ = read_record_->file_section_number;
        } else {
          boundary = read_record_->file_sequence_number != file_sequence_number_;
        }
      } else {
        ParseSegmentHeader(at, left, 1, 0);
        boundary = crossFiles == 0 && is_file_header_start(read_segment_, false);
      }
      if (boundary) {
        // The record that begins the next file is left to be read.
        result->boundary = 1;
        consumed_ = 0;
        drop_current_piece();
        break;
      }
    }
    first_examined = false;
    consumed_ += length;
    read_offset_ += length;
    if (!read_segment_.successor) {
      after_seek_ = false;
      add_bytes(result, consumed_);
      consumed_ = 0;
      drop_current_piece();
      ++skipped;
    }
  }
  return skipped;
}

void b66_Binding::SkipToEnd(b66_SkipResult* result) {
  uint32_t step =
      largest_length_ == label_.maxRecordLength ? label_.maxRecordLength : largest_length_;
  if (step == 0) step = kFirstEndStep;
  b66_SkipResult total;
  *result = {};
  while (result->boundary == 0 && result->end_of_data == 0) {
    SkipFormatBytes(step, 0, result);
    add_bytes(&total, result->bytes);
    if (result->overflow != 0) total.overflow = 1;
    // A step that passes nothing would be taken again for ever.
    if (result->bytes == 0) break;
    if (step < kLargestEndStep) step *= 2;
  }
  result->bytes = total.bytes;
  result->overflow = total.overflow;
}

uint32_t b66_Binding::skip_header() {
  read_record_ = read_records_->GetAt(0);
  read_index_ = 0;
  const uint32_t length = NextVisibleRecord(0, read_record_);
  if (length == 0) read_record_ = nullptr;
  return length;
}

void b66_Binding::SkipBytes(uint32_t count, int32_t crossFiles, b66_SkipResult* result) {
  if (crossFiles == 0 && read_record_ != nullptr) {
    if (is_v2()) {
      if (read_record_->file_sequence_number != file_sequence_number_) result->boundary = 1;
    } else {
      // The rest of the current record first: a file never begins inside it.
      SkipLogicalRecords(1, 0, result);
    }
  }
  const uint64_t rest = consumed_ + (read_record_ != nullptr && read_record_->length > read_offset_
                                         ? read_record_->length - read_offset_
                                         : 0);
  if (rest > count || result->boundary != 0 || result->end_of_data != 0) return;
  add_bytes(result, rest);
  count -= static_cast<uint32_t>(rest);
  consumed_ = 0;
  drop_current_piece();
  for (;;) {
    const uint32_t length = skip_header();
    if (length == 0) {
      result->end_of_data = 1;
      return;
    }
    if (count <= length) {
      // The rest is passed record by record.
      ReadVisibleRecord(read_record_);
      return;
    }
    bool read = false;
    if (crossFiles == 0) {
      if (is_v2()) {
        if (read_record_->file_sequence_number != file_sequence_number_) {
          result->boundary = 1;
          ReadVisibleRecord(read_record_);
          add_bytes(result, read_record_->header_size);
          return;
        }
      } else {
        ReadVisibleRecord(read_record_);
        read = true;
        const uint32_t header = read_record_->header_size;
        const uint32_t left = bytes_left_in_read_record();
        if (left > header) {
          ParseSegmentHeader(read_record_->data() + read_offset_, left, 0, 0);
          if (is_file_header_start(read_segment_, true)) {
            result->boundary = 1;
            add_bytes(result, header);
            return;
          }
        }
      }
    }
    if (!read) SkipVisibleRecord(read_record_);
    count -= std::min(count, length);
    add_bytes(result, length);
    after_seek_ = false;
  }
}

bool b66_Binding::fixrec_jump(uint32_t visibleRecords, int64_t* skippedBytes) {
  // The device stands behind the header of the visible record in hand.
  const uint64_t wanted =
      uint64_t{visibleRecords} * label_.maxRecordLength - read_record_->header_size;
  uint64_t moved = 0;
  device_->Skip(kSkipForward, wanted, &moved);
  *skippedBytes = static_cast<int64_t>(moved);
  return moved == wanted && NextVisibleRecord(0, read_record_) != 0;
}

void b66_Binding::fixrec_search(const int64_t start[3], uint32_t sameFile, uint32_t nextFile,
                                b66_SkipResult* result) {
  const uint32_t maximum = label_.maxRecordLength;
  // Visible record `index` after the one at `start`, its header in hand.
  auto land_on = [&](uint32_t index) {
    if (device_->SetPosition(start) == 0) e66_Raise(this, B66::RecordNotAvailable);
    uint64_t moved = 0;
    device_->Skip(kSkipForward, uint64_t{index} * maximum, &moved);
    if (NextVisibleRecord(0, read_record_) == 0) e66_Raise(this, B66::RecordNotAvailable);
  };
  // File numbers only grow: halve the stretch between a visible record
  // known to be of this file and one known to be of the next.
  while (nextFile - sameFile > 1) {
    const uint32_t middle = sameFile + (nextFile - sameFile) / 2;
    land_on(middle);
    if (read_record_->file_sequence_number == file_sequence_number_) {
      sameFile = middle;
    } else {
      nextFile = middle;
    }
  }
  land_on(nextFile);
  result->boundary = 1;
  add_bytes(result, uint64_t{nextFile} * maximum + read_record_->header_size);
  after_seek_ = false;
}

void b66_Binding::SkipBytesFIXREC(uint32_t count, int32_t crossFiles, b66_SkipResult* result) {
  device_for(kSkipBytesFIXRECOperation);
  const uint32_t maximum = label_.maxRecordLength;
  if (crossFiles == 0 && read_record_ != nullptr &&
      read_record_->file_sequence_number != file_sequence_number_) {
    result->boundary = 1;
    return;
  }
  const uint64_t rest =
      read_record_ == nullptr
          ? 0
          : consumed_ +
                (read_record_->length > read_offset_ ? read_record_->length - read_offset_ : 0);
  if (rest > count) return;
  add_bytes(result, rest);
  count -= static_cast<uint32_t>(rest);
  consumed_ = 0;
  drop_current_piece();
  if (skip_header() == 0) {
    result->end_of_data = 1;
    return;
  }
  if (crossFiles == 0 && read_record_->file_sequence_number != file_sequence_number_) {
    result->boundary = 1;
    add_bytes(result, read_record_->header_size);
    ReadVisibleRecord(read_record_);
    return;
  }
  const uint32_t jump = count / maximum;
  if (jump > 0) {
    int64_t start[3];
    std::copy(std::begin(read_record_->device_position), std::end(read_record_->device_position),
              start);
    int64_t skipped = 0;
    if (fixrec_jump(jump, &skipped)) {
      if (crossFiles != 0 || read_record_->file_sequence_number == file_sequence_number_) {
        add_bytes(result, uint64_t{jump} * maximum + read_record_->header_size);
        after_seek_ = false;
      } else {
        fixrec_search(start, 0, jump, result);
      }
    } else {
      // The data end before: the whole visible records that are there.
      const uint64_t present = (read_record_->header_size + skipped) / maximum;
      bool next_file_found = false;
      if (crossFiles == 0 && present > 1) {
        const auto last = static_cast<uint32_t>(present - 1);
        if (device_->SetPosition(start) == 0) e66_Raise(this, B66::RecordNotAvailable);
        uint64_t moved = 0;
        device_->Skip(kSkipForward, uint64_t{last} * maximum, &moved);
        if (NextVisibleRecord(0, read_record_) != 0 &&
            read_record_->file_sequence_number != file_sequence_number_) {
          fixrec_search(start, 0, last, result);
          next_file_found = true;
        } else {
          device_->SkipToEndOfData();
        }
      }
      if (!next_file_found) {
        add_bytes(result, read_record_->header_size + static_cast<uint64_t>(skipped));
        result->end_of_data = 1;
        read_record_ = nullptr;
        after_seek_ = false;
        return;
      }
    }
  }
  ReadVisibleRecord(read_record_);
}

int32_t b66_Binding::IsRecordComplete() {
  update_end_offset_ = 0;
  while (read_segment_.successor) {
    if (!fetch_segment(0, 0)) {
      RereadLogicalRecord();
      return 0;
    }
  }
  update_end_offset_ = read_offset_;
  return 1;
}

void b66_Binding::open_update(const b66_RecordDescriptor* d) {
  if (!readable_) e66_Raise(this, B66::NotOpenForUpdate, unit_name());
  if (access_.structure != kStructureVisibleRecord) {
    const v66_CodeText structure(v66_StructureName(access_.structure), access_.structure);
    e66_Raise(this, B66::UpdateInvalidBinding, structure.text(), unit_name());
  }
  b66_RecordDescriptor old;
  // There must be a record to replace.
  if (NextLogicalRecord(&old) == 0) e66_Raise(this, B66::NoCurrentLogicalRecord, unit_name());
  if (old.explicitly_formatted != d->explicitly_formatted) {
    RereadLogicalRecord();
    e66_Raise(this, old.explicitly_formatted != 0 ? B66::IFLRForEFLRUpdate : B66::EFLRForIFLRUpdate,
              unit_name());
  }
  update_address_ = address_;
  if (IsRecordComplete() == 0) e66_Raise(this, B66::NoSpanUpdate, unit_name());
  update_last_index_ = read_index_;
  try {
    if (device_->SetPosition(update_address_.device_position) == 0) {
      e66_Raise(this, B66::RecordNotAvailable);
    }
    update_index_ = 0;
    const b66_VisibleRecord* first = read_records_->GetAt(0);
    read_offset_ = static_cast<uint32_t>(update_address_.first_segment_offset);
    update_room_end_ =
        update_last_index_ > 0 ? first->length - first->trailer_size : update_end_offset_;
    drop_current_piece();
    record_ = *d;
    start_segment(current_segment_, false);
    if (is_copying_encrypted()) {
      copy_buffer_->set_used(0);
    } else {
      AllocateSegment();
    }
    record_open_ = true;
  } catch (const e66_Exception&) {
    return_to_update_record();
    throw;
  }
}

void b66_Binding::next_update_record() {
  if (update_index_ >= update_last_index_) {
    record_open_ = false;
    return_to_update_record();
    e66_Raise(this, B66::UpdateTooBig, unit_name());
  }
  ++update_index_;
  const b66_VisibleRecord* vr = read_records_->GetAt(update_index_);
  read_offset_ = vr->header_size;
  update_room_end_ =
      update_index_ == update_last_index_ ? update_end_offset_ : vr->length - vr->trailer_size;
}

void b66_Binding::return_to_update_record() {
  // The failure that brought us here is the one reported.
  try {
    SeekVA(&update_address_);
  } catch (const e66_Exception&) {
  }
}

void b66_Binding::FinishUpdate() {
  for (;;) {
    b66_SegmentDescriptor& s = *current_segment_;
    const bool last = update_index_ == update_last_index_;
    // Segments of padding alone may follow in the old record's further
    // visible records: this one and all but the last of them lead on, so
    // none of them reads as a record of its own.
    s.successor = !last;
    const uint32_t end = s.offset + s.length;
    if (update_room_end_ > end) {
      add_padding(&s, update_room_end_ - end);
      if (!is_v2() && s.pad_count > kLargestV1PadCount)
        e66_Raise(this, B66::UpdateTooSmall, unit_name());
    }
    BuildSegment(current_segment_start(), &s);
    read_offset_ = s.offset + s.length;
    if (last) break;
    // A V1 pad count cannot fill a whole visible record.
    if (!is_v2()) e66_Raise(this, B66::UpdateTooSmall, unit_name());
    next_update_record();
    start_segment(current_segment_, true);
    AllocateSegment();
  }
  for (uint32_t i = 0; i <= update_last_index_; ++i) WriteVisibleRecord(read_records_->GetAt(i));
  SeekVA(&update_address_);
}

const std::shared_ptr<v66_RereadableFile>* b66_Binding::BodyInFile(const uint8_t* body,
                                                                   uint32_t length,
                                                                   int64_t* offset) const {
  if (device_ == nullptr || current_piece_ == nullptr || read_segment_.successor) return nullptr;
  if (piece_index_ != 0 || record_.encrypted != 0 || taken_ != length) return nullptr;
  const b66_BodyPiece& piece = *current_piece_;
  const b66_VisibleRecord* vr = piece.record;
  // The visible record was read whole: it stands in the file just before
  // where the device stood behind it.
  if (vr == nullptr || !vr->end_known || piece.length != length ||
      body != vr->data() + piece.offset || vr->used() != vr->length ||
      uint64_t{piece.offset} + length > vr->length || vr->device_end[0] < vr->length) {
    return nullptr;
  }
  const std::shared_ptr<v66_RereadableFile>* file = device_->RereadableFile();
  if (file == nullptr) return nullptr;
  *offset = vr->device_end[0] - vr->length + piece.offset;
  return file;
}

}  // namespace framesrv
