/*
 * Reads and writes a storage unit on a tape drive, where data stands in blocks and file marks
 * divide the files. Open readies the drive, then either finds the format and label of an existing
 * unit or writes the label of a new one. Read and Skip draw on ReadBlock, which serves bytes from
 * one buffered block and fetches the next through read_next_block. File number, block number and
 * offset describe the tape's position together, so whatever moves the tape must adjust them and
 * drop the buffered block. Two marks in a row end the data, which file_mark_flag_ tracks from one
 * block to the next.
 */
#include "framesrv/engine/v66_tape_device.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "platform/tape/tape_names.h"

namespace framesrv {
namespace {

// The block buffer while a unit's label is read, and the largest one after.
constexpr uint32_t kLabelReadingBuffer = 62000;
constexpr uint32_t kLargestBuffer = 32768;
// A drive that keeps answering "media changed" or "bus reset" is asked this
// many times at most.
constexpr int kStatusCalls = 100;
constexpr int kParameterCalls = 101;

}  // namespace

// The drive counts as ready only when it answers and can take blocks of varying length; labels of
// 80 or 128 bytes and longer records stand on the same tape.
int32_t v66_TapeDriveReady(platform::TapeDevice& tape) {
  platform::DriveParameters parameters;
  const platform::TapeResult result = platform::ask_until_settled(
      kParameterCalls, [&] { return tape.get_drive_parameters(parameters); });
  return result.ok() && parameters.variable_blocks ? 1 : 0;
}

int32_t v66_TapeSetVariableBlocks(platform::TapeDevice& tape) {
  // A block size of 0 selects variable-length blocks: each write then makes one block of just its
  // own length.
  return tape.set_block_size(0).ok() ? 1 : 0;
}

v66_TapeDevice::v66_TapeDevice(e66_Root* parent)
    : v66_VirtualDevice(parent),
      file_number_(0),
      block_number_(0),
      block_offset_(0),
      file_mark_flag_(false),
      logical_file_open_(false),
      buffer_size_(0),
      block_length_(0) {
  end_of_data_ = true;
  finish_construction();
}

v66_TapeDevice::~v66_TapeDevice() = default;

int32_t v66_TapeDevice::ClassId() const { return kClassTapeDevice; }

void v66_TapeDevice::SetAccess(const v66_DeviceAccess* access) {
  const v66_DeviceAccess record = copy_access_record(*access);
  check_driver_type(record, DriverName());
  check_unit_name(record);
  // Modes 4 and 5 are taken here and refused when the device opens.
  const int32_t mode = record.accessMode;
  if (mode < kReadShared || mode > kReadWriteExistingLocked ||
      (mode == kWriteNewLocked && behavior_[kBehaviorExclusive] == 0) ||
      (mode >= kReadWriteExistingShared && behavior_[kBehaviorUpdate] == 0)) {
    raise_access_mode(V66::DeviceAccessMode, record);
  }
  // The record is stored only after the checks on the copy, so a refused one leaves the earlier
  // access in place.
  access_ = record;
  access_set_ = true;
}

void v66_TapeDevice::GetAccess(v66_DeviceAccess* out) const { *out = access_; }

void v66_TapeDevice::ClearAccess() { clear_access_record(DriverName()); }

void v66_TapeDevice::InitBehavior() {
  std::fill(std::begin(behavior_), std::end(behavior_), 0);
  // The update entry stays 0 here, and SetAccess refuses the modes from kReadWriteExistingShared
  // on while it is 0.
  behavior_[kBehaviorRandomAccess] = 1;
  behavior_[kBehaviorFileMarks] = 1;
  behavior_[kBehaviorExclusive] = 1;
}

int32_t v66_TapeDevice::Open() {
  if (!ready_to_open()) return 0;
  switch (access_.accessMode) {
    case kReadShared:
    case kReadLocked:
      open_drive(platform::TapeMode::read);
      open_for_reading_ = true;
      new_unit_ = false;
      end_of_data_ = false;
      read_existing_unit();
      return 1;
    case kWriteNewShared:
    case kWriteNewLocked:
      if (!label_valid_) return 1;
      // A fixed-length record shorter than the label cannot hold it.
      if (label_.recordFormat == kFixrec && label_.maxRecordLength < label_length_for_version()) {
        e66_Raise(this, V66::OpenFailed, unit_name(), kLabelDoesNotFitText);
      }
      open_drive(platform::TapeMode::read_write);
      open_for_writing_ = true;
      new_unit_ = true;
      end_of_data_ = true;
      write_new_unit();
      return 1;
    default:
      raise_access_mode(V66::OpenMode, access_);
  }
}

void v66_TapeDevice::open_drive(platform::TapeMode mode) {
  platform::TapeResult result;
  // The drive is held in a local until it has passed the checks. A raise on the way releases it
  // and leaves tape_ as it was.
  std::unique_ptr<platform::TapeDevice> tape =
      platform::open_tape_device(access_.name, mode, result);
  if (tape == nullptr) e66_Raise(this, V66::OpenFailed, unit_name(), kTapeOpenErrorText);
  (void)tape->prepare(platform::TapePreparation::load);
  if (mode == platform::TapeMode::read) {
    platform::TapeStatus status;
    (void)platform::ask_until_settled(kStatusCalls, [&] { return tape->get_status(status); });
  }
  if (v66_TapeDriveReady(*tape) != 1 || v66_TapeSetVariableBlocks(*tape) != 1) {
    e66_Raise(this, V66::OpenFailed, unit_name(), kTapeOpenErrorText);
  }
  tape_ = std::move(tape);
}

void v66_TapeDevice::read_existing_unit() {
  try {
    // The record length is not known until the label is read, so the first buffer is a large one.
    // It must exist before DetectFormat, because a block read goes straight into it.
    use_buffer_of(kLabelReadingBuffer);
    const int32_t structure = DetectFormat();
    if (structure == kStructureUnknown) e66_Raise(this, V66::OpenUnknownFormat, unit_name());
    access_.structure = structure;
    // Finding the format may have moved the tape, and the label has to be read from the beginning.
    RewindToStart();
    if (IsLabelKnown() != 0) ReadSUL();
  } catch (const e66_Exception& thrown) {
    // As on disk, a unit of unknown format stays open.
    if (thrown.id() != V66::OpenUnknownFormat) close_quietly();
    throw;
  }
  const uint32_t longest = label_.maxRecordLength;
  // The buffer follows the label within its limit: 8192 gives 8192 bytes, while 0 or 65536 gives
  // 32768. Changing it also drops what is left of the block last read.
  use_buffer_of(longest == 0 || longest > kLargestBuffer ? kLargestBuffer : longest);
}

void v66_TapeDevice::write_new_unit() {
  try {
    bool marked = true;
    // A V1 unit has a mark before its label as well as after it; a V2 unit begins with the label
    // itself.
    if (label_.majorVersion == 1) marked = WriteTapeMark() == 1;
    WriteSUL();
    // The call stands before "&& marked", so the second mark is written even when the first
    // failed, and either failure is then raised.
    marked = WriteTapeMark() == 1 && marked;
    if (!marked) e66_Raise(this, V66::WriteError, unit_name(), kTapeWriteErrorText);
  } catch (const e66_Exception&) {
    close_quietly();
    throw;
  }
}

// Used when an open fails: no closing mark is written and the result of the close is dropped, so
// the exception under way is the one the caller sees. With closed_ set, a later Close does
// nothing.
void v66_TapeDevice::close_quietly() {
  if (tape_ != nullptr) (void)tape_->close();
  tape_.reset();
  closed_ = true;
}

void v66_TapeDevice::use_buffer_of(uint32_t size) {
  block_ = allocate_array<uint8_t>(this, size);
  buffer_size_ = size;
  // Offset and length describe the old buffer's content, and the new one holds no block yet.
  forget_block();
}

void v66_TapeDevice::forget_block() {
  block_offset_ = 0;
  block_length_ = 0;
}

void v66_TapeDevice::Close() {
  if (closed_) return;
  bool marked = true;
  if (tape_ != nullptr) {
    // The mark is written before the tape moves, since it belongs right after the last data.
    // Together with the mark that ends the last logical file it makes the pair that ends the data.
    if (open_for_writing_) marked = WriteTapeMark() == 1;
    // Unloading takes precedence when both unload and rewind are asked for.
    if (access_.unloadOnClose != 0) {
      (void)tape_->prepare(platform::TapePreparation::unload);
    } else if (access_.rewindOnClose != 0) {
      (void)tape_->rewind();
    }
    (void)tape_->close();
    tape_.reset();
  }
  closed_ = true;
  // A failed mark is reported last, when the drive is already released and the device counts as
  // closed.
  if (!marked) e66_Raise(this, V66::WriteError, unit_name(), kTapeWriteErrorText);
}

uint32_t v66_TapeDevice::Read(void* buffer, uint32_t count) {
  if (!open_for_reading_) e66_Raise(this, V66::NotOpenForRead, unit_name());
  if (tape_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  auto* out = static_cast<uint8_t*>(buffer);
  uint32_t delivered = 0;
  // A single mark does not end a read: it goes on in the next file.
  while (delivered < count && !end_of_data_) {
    // Each pass takes at most the rest of one block. For 100 bytes with 60 left in the block, the
    // first pass brings 60 and the next 40 from the following block, whose offset then stands at
    // 40. A pass that meets a mark brings 0.
    delivered += ReadBlock(out + delivered, count - delivered);
  }
  last_read_count_ = delivered;
  return delivered;
}

uint32_t v66_TapeDevice::Write(const void* buffer, uint32_t count) {
  if (!open_for_writing_) e66_Raise(this, V66::NotOpenForWrite, unit_name());
  if (tape_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  last_write_count_ = 0;
  // A block of no bytes cannot be written (a drive would take it for a mark).
  if (count == 0) return 0;
  // One call makes one block, and last_write_count_ is either the whole count or 0.
  const platform::TapeResult result =
      tape_->write_block(std::span(static_cast<const uint8_t*>(buffer), count));
  if (!result.ok()) {
    if (result.code != platform::TapeCode::end_of_medium) {
      e66_Raise(this, V66::WriteError, unit_name(), kTapeWriteErrorText);
    }
    // The end of the tape is no error: the caller sees a short write.
    end_of_data_ = true;
    return 0;
  }
  last_write_count_ = count;
  ++block_number_;
  forget_block();
  return last_write_count_;
}

uint32_t v66_TapeDevice::WriteRaw(const void* buffer, uint32_t count) {
  if (label_.recordFormat != kFixrec) return Write(buffer, count);
  // A FIXREC unit's blocks all have the maximum length: the bytes are padded
  // with zeros (never cut).
  const uint32_t size = std::max(label_.maxRecordLength, count);
  std::unique_ptr<uint8_t[]> padded = allocate_array<uint8_t>(this, size);
  std::memcpy(padded.get(), buffer, count);
  return Write(padded.get(), size);
}

int32_t v66_TapeDevice::RewindToStart() {
  // The counters change only when the drive did rewind. end_of_data_ is left alone;
  // go_to_file_start clears it for a unit being read.
  if (tape_ == nullptr || !tape_->rewind().ok()) return 0;
  file_number_ = 0;
  block_number_ = 0;
  forget_block();
  file_mark_flag_ = false;
  return 1;
}

void v66_TapeDevice::SkipLabel() {
  // The label is skipped only from the very start of the tape. Once a block has been read or a
  // mark passed, the call does nothing, so repeating it does not eat into the data.
  if (tape_ == nullptr || label_length_ == 0 || file_number_ != 0 || block_number_ != 0) return;
  uint64_t moved = 0;
  // Skip goes through Read, which carries on over a single mark and so reaches a V1 label behind
  // its leading mark.
  Skip(kSkipForward, label_length_, &moved);
}

// An offset equal to the length means the block is used up, so the next ReadBlock fetches a new
// one. The tape itself does not move.
void v66_TapeDevice::SkipRestOfRecord() { block_offset_ = block_length_; }

int32_t v66_TapeDevice::SkipFiles(int32_t count, int32_t* skipped) {
  *skipped = 0;
  if (tape_ == nullptr) return 0;
  if (count == 0) return 1;
  const int64_t from = file_number_;
  // The count skipped comes from file_number_ and not from the request, so a move that stops
  // halfway is reported as far as it got. From file 2, a count of -5 aims at -3: the tape is
  // rewound, -2 is reported and the answer is 0.
  const bool done = go_to_file_start(from + count);
  *skipped = static_cast<int32_t>(file_number_ - from);
  return done ? 1 : 0;
}

bool v66_TapeDevice::go_to_file_start(int64_t target) {
  block_number_ = 0;
  forget_block();
  if (target <= 0) {
    const bool rewound = RewindToStart() == 1 && target == 0;
    if (rewound && !open_for_writing_) end_of_data_ = false;
    return rewound;
  }
  if (target > file_number_) {
    while (file_number_ < target) {
      // The number goes up mark by mark, so it still matches the tape when a later mark cannot be
      // reached.
      if (!tape_->space_file_marks(1).ok()) return false;
      ++file_number_;
    }
  } else {
    // Spacing back over a mark stops on its near side, at the end of the file
    // before it: back over one mark more than the files, then forward over
    // that one.
    for (int64_t marks = file_number_ - target + 1; marks > 0; --marks) {
      if (!tape_->space_file_marks(-1).ok()) {
        // After a failed move back the position is uncertain, and the start of the tape is a place
        // where counters and tape agree again.
        RewindToStart();
        return false;
      }
      --file_number_;
    }
    if (!tape_->space_file_marks(1).ok()) return false;
    ++file_number_;
  }
  // A mark was just passed: a second one would end the data.
  file_mark_flag_ = true;
  if (!open_for_writing_) end_of_data_ = false;
  return true;
}

void v66_TapeDevice::SkipToEndOfData() {
  if (tape_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  uint8_t byte = 0;
  for (;;) {
    // One byte is enough to tell whether the file holds another block. With data there, the tape
    // is spaced over the next mark instead of reading the rest; with none, a mark was passed and
    // the loop looks again until the data ends.
    if (ReadBlock(&byte, 1) == 0) {
      if (!end_of_data_) continue;
      block_number_ = 0;
      forget_block();
      return;
    }
    SkipRestOfRecord();
    if (tape_->space_file_marks(1).ok()) {
      ++file_number_;
      block_number_ = 0;
      forget_block();
      // The mark just spaced over counts as the first of a pair, so another one right behind it
      // ends the data at the next ReadBlock.
      file_mark_flag_ = true;
    }
  }
}

void v66_TapeDevice::BeginLogicalFile() {
  if (!open_for_writing_) e66_Raise(this, V66::LogicalFileOpenError, unit_name());
  if (logical_file_open_) e66_Raise(this, V66::LogicalFileAlreadyOpen, unit_name());
  // A new unit has end_of_data_ set from its open and again after each logical file, so it goes
  // straight on; otherwise writing must first move behind the existing data.
  if (!end_of_data_) SkipToEndOfData();
  logical_file_open_ = true;
}

void v66_TapeDevice::EndLogicalFile() {
  if (!logical_file_open_) e66_Raise(this, V66::LogicalFileNotOpen, unit_name());
  // The mark is written before any state changes, so when it fails the logical file still counts
  // as open.
  if (WriteTapeMark() != 1) e66_Raise(this, V66::WriteError, unit_name(), kTapeWriteErrorText);
  logical_file_open_ = false;
  block_number_ = 0;
  block_offset_ = 0;
  ++file_number_;
  end_of_data_ = true;
}

void v66_TapeDevice::SetLogicalFileOpen(int32_t flag) {
  if (open_for_writing_) logical_file_open_ = flag != 0;
}

int32_t v66_TapeDevice::GetPosition(int64_t out[3]) {
  // block_number_ counts the blocks read in this file, so the block in the buffer is number 1 or
  // more and 0 means that none has been read. After 40 bytes of the first block of file 2 the
  // answer is 2, 1, 40.
  out[0] = file_number_;
  out[1] = block_number_;
  out[2] = block_offset_;
  return 1;
}

int32_t v66_TapeDevice::SetPosition(const int64_t position[3]) {
  const int64_t file = position[0];
  const int64_t block = position[1];
  const int64_t offset = position[2];
  if (tape_ == nullptr || file < 0 || block < 0 || offset < 0) return 0;
  // An earlier block, even in the present file, is reached by returning to the file's start and
  // reading forward again. The same block is still in the buffer and needs only its offset
  // changed.
  if (file != file_number_ || block < block_number_) {
    if (!go_to_file_start(file)) return 0;
  } else if (block > block_number_) {
    SkipRestOfRecord();
  }
  while (block_number_ < block) {
    // Meeting a mark here means that the file has fewer blocks than asked. The call answers 0, and
    // the device is left where the mark put it, not at the old position.
    if (read_next_block() == 0) return 0;
  }
  // An offset equal to the length is allowed: it is the end of the block, and the next read
  // fetches the following one. With block 0 nothing is buffered, so only offset 0 passes.
  if (offset > block_length_) return 0;
  block_offset_ = static_cast<uint32_t>(offset);
  return 1;
}

int32_t v66_TapeDevice::Skip(int32_t direction, uint64_t count, uint64_t* moved) {
  *moved = 0;
  // Moving forward means reading and dropping the bytes, so the unit must be open for reading or
  // Read raises. Backward moves are refused.
  if (count == 0 || tape_ == nullptr || direction == kSkipBackward) return 0;
  *moved = drop_bytes(count, [this](uint8_t* buffer, uint32_t step) { return Read(buffer, step); });
  return 1;
}

void v66_TapeDevice::Flush() {}

uint32_t v66_TapeDevice::ReadBlock(void* buffer, uint32_t count) {
  // A used-up block is replaced first. An answer of 0 for a non-zero count means a mark or the end
  // of the data; end_of_data_ tells which.
  if (block_offset_ >= block_length_ && read_next_block() == 0) return 0;
  const uint32_t step = std::min(count, block_length_ - block_offset_);
  std::memcpy(buffer, block_.get() + block_offset_, step);
  block_offset_ += step;
  return step;
}

uint32_t v66_TapeDevice::read_next_block() {
  if (tape_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  const platform::TapeResult result = tape_->read_block(std::span(block_.get(), buffer_size_));
  if (result.ok() && result.count > 0) {
    // A block between two marks breaks the pair, so only marks with nothing between them end the
    // data.
    file_mark_flag_ = false;
    block_length_ = static_cast<uint32_t>(result.count);
    block_offset_ = 0;
    ++block_number_;
    return block_length_;
  }
  block_number_ = 0;
  forget_block();
  // The drive's own report of the end passes no mark, so the file number stays as it is.
  if (result.code == platform::TapeCode::end_of_data) {
    end_of_data_ = true;
    return 0;
  }
  ++file_number_;
  // A good read of no bytes gets this far too and is treated as a file mark; other failures raise
  // ReadError.
  if (!result.ok() && result.code != platform::TapeCode::file_mark) {
    e66_Raise(this, V66::ReadError, unit_name(), kTapeReadErrorText);
  }
  // Two marks in a row end the data; on a unit being written any mark does.
  if (file_mark_flag_ || open_for_writing_) end_of_data_ = true;
  file_mark_flag_ = true;
  return 0;
}

const char* v66_TapeDevice::DriverName() const { return kTapeDriverName; }

int32_t v66_TapeDevice::WriteTapeMark() {
  // Only the tape is touched: a caller that starts a new file with the mark must move the counters
  // itself, as EndLogicalFile does.
  return tape_ != nullptr && tape_->write_file_marks(1).ok() ? 1 : 0;
}

v66_VirtualDevice* CreateTapeDeviceDriver(e66_Root* parent) {
  return new (std::nothrow) v66_TapeDevice(parent);
}

}  // namespace framesrv
