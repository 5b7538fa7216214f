/*
 * Drives a plain disk file, either as bare bytes or with RMS or TIF framing stripped on the way.
 * Read goes to RawRead, or for framed units to RecordRead, which calls RawRead for bodies and
 * headers alike; RawRead takes bytes from the block read ahead and refills it through read_more.
 * physical_position_ counts file bytes, headers included, logical_position_ counts data bytes, and
 * record_remaining_ is what the current record still holds. The file itself may stand further on
 * than physical_position_ while the block has unread bytes, so moves go through SeekStream, which
 * allows for that and empties the block.
 */
#include "framesrv/engine/v66_file_device.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "framesrv/engine/e66_byte_order.h"
#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_rereadable_file.h"
#include "framesrv/engine/v66_stream_file.h"

namespace framesrv {
namespace {

constexpr uint32_t kRmsHeaderBytes = 2;
constexpr uint32_t kTifHeaderBytes = 12;
constexpr uint32_t kTifData = 0;
// A single system read moves at most this much.
constexpr size_t kLargestRead = std::numeric_limits<int32_t>::max();
// A reader takes the file in blocks of this size (visible records are
// read as a header and a body, two small reads each otherwise). Each block
// read straight after the one before is twice as long, up to
// kLongestReadAhead: a file read through takes a quarter of the system
// reads (about 2 microseconds each where measured, as much as copying
// 20 KB). A move of the stream starts again from the short block.
constexpr uint32_t kReadAheadBytes = 64 * 1024;
constexpr uint32_t kLongestReadAhead = 256 * 1024;

}  // namespace

v66_FileDevice::v66_FileDevice(e66_Root* parent)
    : v66_VirtualDevice(parent),
      at_end_of_file_(false),
      physical_position_(0),
      logical_position_(0),
      record_remaining_(0),
      file_end_(0),
      raw_count_(0),
      ahead_length_(kReadAheadBytes) {
  finish_construction();
}

// The block goes with the device, so a reader still using bytes in it must copy them first.
v66_FileDevice::~v66_FileDevice() { hand_back_in_place(); }

int32_t v66_FileDevice::ClassId() const { return kClassFileDevice; }

void v66_FileDevice::SetAccess(const v66_DeviceAccess* access) {
  const v66_DeviceAccess record = copy_access_record(*access);
  check_driver_type(record, DriverName());
  check_unit_name(record);
  check_access_mode(record, true);
  // Stored only after every check has passed; a refused record leaves the earlier one in force.
  access_ = record;
  access_set_ = true;
}

void v66_FileDevice::GetAccess(v66_DeviceAccess* out) const { *out = access_; }

int32_t v66_FileDevice::Open() {
  if (!ready_to_open()) return 0;
  const char* mode = nullptr;
  bool reads = false;
  bool writes = false;
  switch (access_.accessMode) {
    case kReadShared:
      mode = "rb";
      reads = true;
      break;
    case kWriteNewShared:
      mode = "wb";
      writes = true;
      break;
    case kReadWriteNewShared:
      mode = "w+b";
      reads = writes = true;
      break;
    case kReadWriteExistingShared:
      mode = "r+b";
      reads = writes = true;
      break;
    default:
      raise_access_mode(V66::OpenMode, access_);
  }
  const bool new_unit =
      access_.accessMode == kWriteNewShared || access_.accessMode == kReadWriteNewShared;
  // A new unit is made only once it has a label to begin with.
  if (new_unit && !label_valid_) return 1;
  if (!OpenStream(access_.name, mode)) {
    e66_Raise(this, V66::OpenFailed, unit_name(), stream_error_text().c_str());
  }
  open_for_reading_ = reads;
  open_for_writing_ = writes;
  new_unit_ = new_unit;
  end_of_data_ = false;

  try {
    if (new_unit) {
      WriteSUL();
    } else {
      // What the caller said of the framing is replaced by what the bytes
      // say; detection reads them as they stand.
      access_.structure = kStructureUnknown;
      const int32_t structure = DetectFormat();
      if (structure == kStructureUnknown) e66_Raise(this, V66::OpenUnknownFormat, unit_name());
      // From here on reads are framed where the structure says so; record_remaining_ is 0 after
      // the rewind, so ReadSUL then begins by taking the first record header.
      access_.structure = structure;
      file_end_ = known_file_end();
      if (IsLabelKnown() != 0) ReadSUL();
    }
  } catch (const e66_Exception& thrown) {
    // A unit of unknown format stays open, as it was found.
    if (thrown.id() != V66::OpenUnknownFormat) close_quietly();
    throw;
  }
  return 1;
}

// The block's memory is kept, so bytes handed out by ReadInPlace still stand after Close. A failed
// close is raised only for a unit open for writing, where it may mean lost data; closed_ is set
// first, so the device cannot be opened again even then.
void v66_FileDevice::Close() {
  ahead_used_ = ahead_filled_ = 0;
  const bool wrote = open_for_writing_;
  const bool closed = !has_stream() || CloseStream();
  closed_ = true;
  if (!closed && wrote) e66_Raise(this, V66::WriteError, unit_name(), stream_error_text().c_str());
}

void v66_FileDevice::close_quietly() {
  ahead_used_ = ahead_filled_ = 0;
  if (has_stream()) (void)CloseStream();
  closed_ = true;
}

uint32_t v66_FileDevice::Read(void* buffer, uint32_t count) {
  if (!open_for_reading_) e66_Raise(this, V66::NotOpenForRead, unit_name());
  if (!has_stream()) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  uint32_t delivered = 0;
  if (is_framed()) {
    delivered = RecordRead(buffer, count);
  } else {
    delivered = RawRead(buffer, count);
    // RawRead moves only physical_position_; RecordRead counts its data bytes itself, so the
    // framed branch adds nothing.
    logical_position_ += raw_count_;
  }
  last_read_count_ = delivered;
  return delivered;
}

uint32_t v66_FileDevice::Write(const void* buffer, uint32_t count) {
  if (!open_for_writing_) e66_Raise(this, V66::NotOpenForWrite, unit_name());
  if (!has_stream()) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  const size_t written = WriteBytes(buffer, count);
  // Counted before a short write is raised, so the positions agree with what was written.
  physical_position_ += static_cast<int64_t>(written);
  logical_position_ += static_cast<int64_t>(written);
  file_end_ = std::max(file_end_, physical_position_);
  last_write_count_ = static_cast<uint32_t>(written);
  // A disk file takes everything or failed: a short write is an error.
  if (written < count) e66_Raise(this, V66::WriteError, unit_name(), stream_error_text().c_str());
  return last_write_count_;
}

uint32_t v66_FileDevice::WriteRaw(const void* buffer, uint32_t count) {
  return Write(buffer, count);
}

int32_t v66_FileDevice::RewindToStart() {
  if (!has_stream() || !SeekStream(data_start_, platform::Whence::start)) return 0;
  physical_position_ = data_start_;
  logical_position_ = 0;
  // Makes the next framed read start with a record header. end_of_data_ is left to the callers:
  // Rewind and DetectFormat deal with it.
  record_remaining_ = 0;
  return 1;
}

void v66_FileDevice::SkipLabel() {
  if (!has_stream() || label_length_ == 0 || logical_position_ >= label_length_) return;
  uint64_t moved = 0;
  // From position 33 with an 80-byte label this moves 47. It takes the forward branch of Skip,
  // which does not call Rewind, so Rewind can call SkipLabel without going round in circles.
  Skip(kSkipForward, static_cast<uint64_t>(label_length_ - logical_position_), &moved);
}

void v66_FileDevice::SkipRestOfRecord() {
  if (record_remaining_ <= 0) return;
  drop_bytes(static_cast<uint64_t>(record_remaining_), [this](uint8_t* buffer, uint32_t step) {
    const uint32_t got = RawRead(buffer, step);
    logical_position_ += got;
    return got;
  });
  record_remaining_ = 0;
}

void v66_FileDevice::ClearAccess() { clear_access_record(DriverName()); }

void v66_FileDevice::InitBehavior() {
  std::fill(std::begin(behavior_), std::end(behavior_), 0);
  behavior_[kBehaviorRandomAccess] = 1;
  // Exclusive access stays 0, so SetAccess refuses modes 3, 5 and 7 on this device.
  behavior_[kBehaviorUpdate] = 1;
}

int32_t v66_FileDevice::SkipFiles(int32_t count, int32_t* skipped) {
  *skipped = count;
  return 0;
}

void v66_FileDevice::SkipToEndOfData() {
  // A skip that moves nothing ends it too: an empty file would otherwise be
  // skipped for ever.
  for (;;) {
    const int64_t end = known_file_end();
    uint64_t moved = 0;
    // Asking for the whole file's length is enough from any position. Only a skip from the very
    // start can move that much, and then the size is asked again in case the file has grown.
    Skip(kSkipForward, static_cast<uint64_t>(end), &moved);
    if (moved == 0 || moved < static_cast<uint64_t>(end)) return;
  }
}

void v66_FileDevice::BeginLogicalFile() {}

void v66_FileDevice::EndLogicalFile() {}

void v66_FileDevice::SetLogicalFileOpen(int32_t /*flag*/) {}

int32_t v66_FileDevice::GetPosition(int64_t out[3]) {
  out[0] = physical_position_;
  out[1] = logical_position_;
  out[2] = record_remaining_;
  return 1;
}

int32_t v66_FileDevice::SetPosition(const int64_t position[3]) {
  // A position in the block read ahead, before the end known so far, needs
  // no move of the file.
  if (ahead_filled_ != 0 && has_stream()) {
    // Both counts move together through the block: at position 1000 with 200 bytes used of 65536,
    // it covers 800 up to 66336.
    const int64_t block_start = physical_position_ - ahead_used_;
    const int64_t block_end = block_start + ahead_filled_;
    if (position[0] >= block_start && position[0] < block_end && position[0] < file_end_) {
      ahead_used_ = static_cast<uint32_t>(position[0] - block_start);
      physical_position_ = position[0];
      logical_position_ = position[1];
      record_remaining_ = position[2];
      end_of_data_ = false;
      return 1;
    }
  }
  if (!has_stream() || position[0] < 0 || position[0] > known_file_end()) return 0;
  if (!SeekStream(position[0], platform::Whence::start)) return 0;
  physical_position_ = position[0];
  logical_position_ = position[1];
  record_remaining_ = position[2];
  end_of_data_ = position[0] == file_end_;
  return 1;
}

int32_t v66_FileDevice::Skip(int32_t direction, uint64_t count, uint64_t* moved) {
  *moved = 0;
  if (count == 0) return 1;
  if (!has_stream()) return 0;
  const int64_t label_end = label_length_;
  if (direction == kSkipBackward) {
    // Going back stops at the end of the label. With an 80-byte label and position 200, 120 bytes
    // can be passed: a request for 150 rewinds and reports 120.
    const int64_t passed = std::max<int64_t>(0, logical_position_ - label_end);
    if (static_cast<uint64_t>(passed) < count) {
      Rewind();
      *moved = static_cast<uint64_t>(passed);
      return 1;
    }
    const int64_t from = logical_position_;
    if (is_framed()) {
      // Framed records are found only going forward: from the label again.
      Rewind();
      uint64_t forward = 0;
      // In the same case a request for 50 skips 120 - 50 = 70 bytes forward from the label,
      // landing at 150.
      RecordSkip(static_cast<uint64_t>(passed) - count, &forward);
    } else if (SeekStream(-static_cast<int64_t>(count), platform::Whence::current)) {
      physical_position_ -= static_cast<int64_t>(count);
      logical_position_ -= static_cast<int64_t>(count);
    }
    *moved = static_cast<uint64_t>(std::max<int64_t>(0, from - logical_position_));
    if (*moved > 0) end_of_data_ = false;
    return 1;
  }

  // Cuts the skip at the end of the file. For a framed unit the bytes left include headers, so
  // this is only an upper bound and RecordSkip stops where the data does.
  count = std::min(
      count, static_cast<uint64_t>(std::max<int64_t>(0, known_file_end() - physical_position_)));
  if (is_framed()) {
    RecordSkip(count, moved);
  } else if (count > 0 && SeekStream(static_cast<int64_t>(count), platform::Whence::current)) {
    physical_position_ += static_cast<int64_t>(count);
    logical_position_ += static_cast<int64_t>(count);
    *moved = count;
  }
  return 1;
}

void v66_FileDevice::Flush() {
  // Nothing is held back: every write went to the system when it was made.
}

uint32_t v66_FileDevice::RecordRead(void* buffer, uint32_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t delivered = 0;
  last_read_count_ = 0;
  while (delivered < count && !end_of_data_) {
    const uint32_t wanted = count - delivered;
    // A record holding exactly what is wanted does not count as ending, so the header after it
    // waits for the next call. With 30 bytes left and 100 wanted, 30 are read, then a header, then
    // 70 from the next record if it holds them. With nothing left the step is 0 and only the
    // header is read.
    const bool record_ends = record_remaining_ < wanted;
    const uint32_t step = record_ends ? static_cast<uint32_t>(record_remaining_) : wanted;
    const uint32_t got = RawRead(out + delivered, step);
    delivered += got;
    logical_position_ += got;
    record_remaining_ -= got;
    if (record_ends && !end_of_data_) NextRecordHeader();
  }
  return delivered;
}

void v66_FileDevice::RecordSkip(uint64_t count, uint64_t* moved) {
  *moved = 0;
  if (!has_stream()) return;
  auto header_found = [this] {
    NextRecordHeader();
    return !end_of_data_;
  };
  while (*moved < count && physical_position_ < file_end_ &&
         (record_remaining_ > 0 || header_found())) {
    const int64_t step =
        static_cast<int64_t>(std::min<uint64_t>(count - *moved, record_remaining_));
    if (!SeekStream(step, platform::Whence::current)) return;
    physical_position_ += step;
    logical_position_ += step;
    record_remaining_ -= step;
    *moved += static_cast<uint64_t>(step);
  }
}

uint32_t v66_FileDevice::take_ahead(uint8_t* out, uint32_t count) {
  const uint32_t taken = std::min(count, ahead_filled_ - ahead_used_);
  if (taken != 0) std::memcpy(out, ahead_.get() + ahead_used_, taken);
  ahead_used_ += taken;
  return taken;
}

uint8_t* v66_FileDevice::ReadInPlace(uint32_t count, uint32_t before, v66_InPlaceReader* reader) {
  // The request has to lie wholly in the block, with its `before` bytes still there behind
  // ahead_used_. With 100 bytes used, before 8 and count 50, the answer points at byte 92 and 150
  // are used afterwards.
  if (!open_for_reading_ || end_of_data_ || is_framed() || ahead_used_ < before ||
      count > ahead_filled_ - ahead_used_) {
    return nullptr;
  }
  uint8_t* const at = ahead_.get() + (ahead_used_ - before);
  ahead_used_ += count;
  physical_position_ += count;
  logical_position_ += count;
  file_end_ = std::max(file_end_, physical_position_);
  raw_count_ = count;
  last_read_count_ = count;
  in_place_reader_ = reader;
  return at;
}

const std::shared_ptr<v66_RereadableFile>* v66_FileDevice::RereadableFile() {
  if (!rereadable_asked_) {
    // The first answer is kept, null included, so the first ask has to come after Open.
    rereadable_asked_ = true;
    if (open_for_reading_ && !open_for_writing_ && !is_framed() && has_stream()) {
      rereadable_ = v66_RereadableFile::Of(stream().descriptor());
    }
  }
  return rereadable_ != nullptr ? &rereadable_ : nullptr;
}

void v66_FileDevice::hand_back_in_place() {
  v66_InPlaceReader* const reader = in_place_reader_;
  // Forgotten before the call, so a reader is told once even if its work leads back here.
  in_place_reader_ = nullptr;
  if (reader != nullptr) reader->KeepOwnCopies();
}

size_t v66_FileDevice::read_more(uint8_t* out, uint32_t count) {
  // Reading ahead serves small reads of units open only for reading. With writes in play the file
  // must stand where the caller does, and a larger read goes straight into the caller's buffer.
  const bool ahead = open_for_reading_ && !open_for_writing_ && count < kReadAheadBytes;
  if (ahead && ahead_ == nullptr) ahead_ = e66_AllocatePlaced(kLongestReadAhead, e66_PagePlace::read_ahead);
  if (!ahead || ahead_ == nullptr) {
    // The block read ahead no longer lies behind the position.
    ahead_used_ = ahead_filled_ = 0;
    return ReadBytes(out, std::min<size_t>(count, kLargestRead));
  }
  hand_back_in_place();
  ahead_used_ = 0;
  ahead_filled_ = static_cast<uint32_t>(ReadBytes(ahead_.get(), ahead_length_));
  ahead_length_ = std::min(ahead_length_ * 2, kLongestReadAhead);
  return take_ahead(out, count);
}

uint32_t v66_FileDevice::RawRead(void* buffer, uint32_t count) {
  auto* out = static_cast<uint8_t*>(buffer);
  raw_count_ = 0;
  while (raw_count_ < count && !end_of_data_) {
    size_t got = take_ahead(out + raw_count_, count - raw_count_);
    if (got == 0) got = read_more(out + raw_count_, count - raw_count_);
    physical_position_ += static_cast<int64_t>(got);
    raw_count_ += static_cast<uint32_t>(got);
    if (got != 0) continue;
    // Nothing read is either the end or an error, and only the outcome of the last ReadBytes tells
    // them apart. A short read is not yet the end: the loop asks once more and gets 0.
    if (AtEndOfFile() == 0) {
      e66_Raise(this, V66::ReadError, unit_name(), stream_error_text().c_str());
    }
    end_of_data_ = true;
  }
  file_end_ = std::max(file_end_, physical_position_);
  return raw_count_;
}

void v66_FileDevice::NextRecordHeader() {
  if (access_.structure == kStructureRms) {
    record_remaining_ = ReadRMSHeader();
    if (record_remaining_ == 0) end_of_data_ = true;
    return;
  }
  record_remaining_ = ReadTIFHeader();
  // A header that gives 0 may be a file mark, so one more is tried; two in a row end the data.
  // After a header cut short end_of_data_ is already set, and the second try reads nothing.
  if (record_remaining_ == 0) record_remaining_ = ReadTIFHeader();
  if (record_remaining_ == 0) end_of_data_ = true;
}

uint32_t v66_FileDevice::ReadRMSHeader() {
  uint8_t header[kRmsHeaderBytes];
  if (RawRead(header, kRmsHeaderBytes) < kRmsHeaderBytes) return 0;
  // Low byte first: 50 00 is a record of 80 bytes, its own two header bytes not counted.
  const uint32_t length = header[0] | uint32_t{header[1]} << 8;
  if (length == 0) e66_Raise(this, V66::ReadBadRMSRecord, unit_name());
  return length;
}

uint32_t v66_FileDevice::ReadTIFHeader() {
  uint8_t header[kTifHeaderBytes];
  if (RawRead(header, kTifHeaderBytes) < kTifHeaderBytes) return 0;
  if (load_le(header, 4) != kTifData) return 0;
  const int64_t next = load_le(header + 8, 4);
  // physical_position_ is now just past this header. One at offset 0 whose next offset is 92 has
  // 92 - 12 = 80 data bytes; an offset behind the position would turn into a huge unsigned length.
  if (next < physical_position_) {
    e66_Raise(this, V66::ReadError, unit_name(), kBackwardTifHeaderText);
  }
  return static_cast<uint32_t>(next - physical_position_);
}

const char* v66_FileDevice::DriverName() const { return kFileDriverName; }

bool v66_FileDevice::OpenStream(const char* path, const char* mode) {
  last_status_ = open_in_mode(file_, path, mode);
  return last_status_.ok();
}

bool v66_FileDevice::CloseStream() {
  last_status_ = file_.close();
  return last_status_.ok();
}

bool v66_FileDevice::SeekStream(int64_t offset, platform::Whence whence) {
  // The file stands behind the bytes read ahead: a move from where the
  // caller stands is made from there.
  if (whence == platform::Whence::current && ahead_used_ < ahead_filled_) {
    // With a 65536-byte block read from 0 and the caller at 100, a move of 50 becomes an absolute
    // one to 150.
    offset += physical_position_;
    whence = platform::Whence::start;
  }
  last_status_ = stream().seek(offset, whence);
  if (!last_status_.ok()) return false;
  ahead_used_ = ahead_filled_ = 0;
  ahead_length_ = kReadAheadBytes;
  return true;
}

size_t v66_FileDevice::ReadBytes(void* buffer, size_t count) {
  size_t done = 0;
  last_status_ = file_.read(buffer, count, done);
  // A read that exactly reaches the last byte does not set this; the next one, which gets nothing,
  // does.
  at_end_of_file_ = last_status_.ok() && done < count;
  return done;
}

size_t v66_FileDevice::WriteBytes(const void* buffer, size_t count) {
  size_t written = 0;
  last_status_ = file_.write(buffer, count, written);
  return written;
}

int32_t v66_FileDevice::AtEndOfFile() const { return at_end_of_file_ ? 1 : 0; }

platform::File& v66_FileDevice::stream() { return file_; }

std::string v66_FileDevice::stream_error_text() const { return last_status_.text; }

bool v66_FileDevice::is_framed() const {
  return access_.structure == kStructureRms || access_.structure == kStructureTif;
}

int64_t v66_FileDevice::known_file_end() {
  int64_t size = 0;
  // Never lowers the end: a size that is smaller or cannot be had leaves the largest value seen so
  // far.
  if (has_stream() && stream().size(size).ok()) file_end_ = std::max(file_end_, size);
  return file_end_;
}

v66_VirtualDevice* CreateFileDeviceDriver(e66_Root* parent) {
  // nothrow covers the memory only: the answer is null when there is none, while an id raised in
  // the constructor still reaches the caller.
  return new (std::nothrow) v66_FileDevice(parent);
}

std::optional<v66_UnitIdentity> v66_FileDevice::UnitIdentity() {
  // Without an open stream there is no identity, and FirstWarning then lets every warning through.
  if (!has_stream()) return std::nullopt;
  return v66_IdentifyUnit(stream().descriptor());
}

}  // namespace framesrv
