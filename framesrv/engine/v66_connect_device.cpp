/*
 * Reads and writes a storage unit through the descriptor of a FILE* that the caller opened.
 * SetAccess has to accept the record before Open can use it; Open then either detects the format
 * and reads the label, or writes the label of a new unit. Reads and forward skips share one path,
 * deliver, which hands out bytes kept from detection before it asks the descriptor for more, and
 * RewindToStart switches it from keeping to replaying. Close gives up the stream, after which Read
 * and Write raise StorageUnitNotOpen on a unit that had been opened for them. Calls that would
 * need a stream to move back do nothing or return 0.
 */
#include "framesrv/engine/v66_connect_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "platform/files/file_status.h"

namespace framesrv {
namespace {

// An interrupted read while exactly a visible-record header's length was
// still wanted ends the read: the peer has gone quiet.
constexpr uint32_t kHeaderWanted = 4;

// What the stream's descriptor was opened for: O_RDONLY, O_WRONLY, O_RDWR,
// or -1 when the system cannot tell.
int access_of(FILE* stream) {
  // A stream need not have a descriptor; one made by fmemopen has none, and fileno gives -1.
  const int descriptor = fileno(stream);
  if (descriptor < 0) return -1;
  const int flags = fcntl(descriptor, F_GETFL);
  // The mask drops flags such as O_APPEND, so O_RDWR | O_APPEND still compares equal to O_RDWR.
  return flags < 0 ? -1 : flags & O_ACCMODE;
}

}  // namespace

v66_ConnectDevice::v66_ConnectDevice(e66_Root* parent)
    : v66_VirtualDevice(parent),
      logical_position_(0),
      call_count_(0),
      stream_(nullptr),
      kept_{},
      replay_mode_(false),
      kept_pending_(false),
      kept_length_(0) {
  finish_construction();
}

void v66_ConnectDevice::SetAccess(const v66_DeviceAccess* access) {
  // All checks work on this copy and access_ is assigned last, so a refused record leaves the
  // earlier access in place.
  v66_DeviceAccess record = copy_access_record(*access);
  check_driver_type(record, kConnectDriverName);
  if (record.stream == nullptr) e66_Raise(this, V66::DeviceAccessNoName);
  // The trimming is done on a second copy because it only decides whether the name is blank; a
  // name with text in it stays in the record as given.
  char name[sizeof record.name];
  std::memcpy(name, record.name, sizeof name);
  trim_label_text(name);
  if (name[0] == '\0') std::snprintf(record.name, sizeof record.name, "%s", kAnonymousStreamName);
  check_access_mode(record, false);
  // The value -1 equals none of the O_ values, so a stream whose access cannot be told is refused
  // in both modes checked here.
  const int opened_for = access_of(record.stream);
  if ((record.accessMode == kReadShared && opened_for != O_RDONLY && opened_for != O_RDWR) ||
      (record.accessMode == kWriteNewShared && opened_for != O_WRONLY && opened_for != O_RDWR)) {
    raise_access_mode(V66::DeviceAccessMode, record);
  }
  access_ = record;
  access_set_ = true;
}

void v66_ConnectDevice::GetAccess(v66_DeviceAccess* out) const { *out = access_; }

void v66_ConnectDevice::ClearAccess() { clear_access_record(kConnectDriverName); }

void v66_ConnectDevice::InitBehavior() { std::fill(std::begin(behavior_), std::end(behavior_), 0); }

int32_t v66_ConnectDevice::Open() {
  if (!ready_to_open()) return 0;
  if (access_.accessMode == kReadShared) {
    // Both must be set before detection, because Read raises while either is missing.
    stream_ = access_.stream;
    open_for_reading_ = true;
    const int32_t structure = DetectFormat();
    if (structure == kStructureUnknown) e66_Raise(this, V66::OpenUnknownFormat, unit_name());
    // The detected structure is stored in the access record: GetAccess reports it, and Skip
    // depends on it.
    access_.structure = structure;
    // A unit without a label begins with its data: nothing is read as one.
    if (IsLabelKnown() != 0) ReadSUL();
    return 1;
  }
  if (access_.accessMode != kWriteNewShared) raise_access_mode(V66::OpenMode, access_);
  // Without a label stream_ stays null, so Write raises NotOpenForWrite and Close leaves the
  // caller's stream open.
  if (!label_valid_) return 1;
  stream_ = access_.stream;
  open_for_writing_ = true;
  new_unit_ = true;
  WriteSUL();
  return 1;
}

void v66_ConnectDevice::Close() {
  int closed = 0;
  int error = 0;
  if (stream_ != nullptr) {
    closed = std::fclose(stream_);
    // Taken at once, before another call can change errno.
    error = errno;
  }
  // Cleared before the possible raise, so a second Close cannot pass the same stream to fclose
  // again.
  stream_ = nullptr;
  closed_ = true;
  if (closed != 0 && open_for_writing_) {
    e66_Raise(this, V66::WriteError, unit_name(), platform::error_text(error).c_str());
  }
}

uint32_t v66_ConnectDevice::Read(void* buffer, uint32_t count) {
  if (!open_for_reading_) e66_Raise(this, V66::NotOpenForRead, unit_name());
  if (stream_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  last_read_count_ = deliver(static_cast<uint8_t*>(buffer), count);
  return last_read_count_;
}

// Take 33 kept bytes and two reads of 20. The first gets 20 kept bytes and moves the other 13 to
// the front; the second gets those 13, and read_descriptor adds 7 behind them. call_count_ is both
// the count so far and the place in the buffer where the next bytes go.
uint32_t v66_ConnectDevice::deliver(uint8_t* buffer, uint32_t count) {
  call_count_ = 0;
  if (kept_pending_) {
    const uint32_t step = std::min(kept_length_, count);
    std::memcpy(buffer, kept_, step);
    std::memmove(kept_, kept_ + step, kept_length_ - step);
    kept_length_ -= step;
    kept_pending_ = kept_length_ > 0;
    call_count_ = step;
    if (!kept_pending_) read_descriptor(buffer, count);
  } else {
    read_descriptor(buffer, count);
    if (!replay_mode_) {
      // Kept to be handed out again after the rewind: only what came (the
      // store has room for what detection reads).
      const uint32_t kept = std::min(call_count_, kKeptRoom - kept_length_);
      std::memcpy(kept_ + kept_length_, buffer, kept);
      kept_length_ += kept;
      kept_pending_ = kept_length_ > 0;
    }
  }
  logical_position_ += call_count_;
  return call_count_;
}

// A pipe or socket may give less than was asked for, so the loop goes on until count is reached or
// the data ends. end_of_data_ stays set, and later calls return without touching the descriptor.
void v66_ConnectDevice::read_descriptor(uint8_t* buffer, uint32_t count) {
  const int descriptor = fileno(stream_);
  while (call_count_ < count && !end_of_data_) {
    const ssize_t got = ::read(descriptor, buffer + call_count_, count - call_count_);
    if (got > 0) {
      call_count_ += static_cast<uint32_t>(got);
    } else if (got == 0) {
      end_of_data_ = true;
    } else if (errno == EINTR) {
      e66_Notify(this, V66::TCPInputPortTimeout);
      // With 96 of 100 bytes in, an interruption leaves 4 wanted and the call ends with 96; with
      // any other remainder the read is tried again. The end of data is not marked, so a later
      // read can go on.
      if (count - call_count_ == kHeaderWanted) return;
    } else {
      e66_Raise(this, V66::ReadError, unit_name(), platform::error_text(errno).c_str());
    }
  }
}

uint32_t v66_ConnectDevice::Write(const void* buffer, uint32_t count) {
  if (!open_for_writing_) e66_Raise(this, V66::NotOpenForWrite, unit_name());
  if (stream_ == nullptr) e66_Raise(this, V66::StorageUnitNotOpen, unit_name());
  const int descriptor = fileno(stream_);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  uint32_t written = 0;
  // A descriptor may take only part of the bytes. The call either writes all of them or raises,
  // and the counters below change only after the whole count is out.
  while (written < count) {
    const ssize_t put = ::write(descriptor, bytes + written, count - written);
    if (put > 0) {
      written += static_cast<uint32_t>(put);
      continue;
    }
    if (put < 0 && errno == EINTR) continue;
    // A descriptor that takes nothing without saying why is full.
    const int error = put < 0 ? errno : ENOSPC;
    e66_Raise(this, V66::WriteError, unit_name(), platform::error_text(error).c_str());
  }
  last_write_count_ = count;
  logical_position_ += count;
  return count;
}

uint32_t v66_ConnectDevice::WriteRaw(const void* buffer, uint32_t count) {
  return Write(buffer, count);
}

int32_t v66_ConnectDevice::RewindToStart() {
  replay_mode_ = true;
  return 1;
}

int32_t v66_ConnectDevice::Rewind() { return 0; }

void v66_ConnectDevice::SkipLabel() {
  // The last test also keeps the difference below positive before it is made unsigned: at position
  // 30 of an 80-byte label, 50 bytes are dropped.
  if (stream_ == nullptr || label_length_ == 0 || logical_position_ >= label_length_) return;
  uint64_t moved = 0;
  Skip(kSkipForward, static_cast<uint64_t>(label_length_ - logical_position_), &moved);
}

void v66_ConnectDevice::SkipRestOfRecord() {}

int32_t v66_ConnectDevice::SkipFiles(int32_t /*count*/, int32_t* skipped) {
  *skipped = 0;
  return 0;
}

void v66_ConnectDevice::SkipToEndOfData() {}

void v66_ConnectDevice::BeginLogicalFile() {}

void v66_ConnectDevice::EndLogicalFile() {}

void v66_ConnectDevice::SetLogicalFileOpen(int32_t /*flag*/) {}

// The array is left untouched, so a caller has to look at the result before using it.
int32_t v66_ConnectDevice::GetPosition(int64_t /*out*/[3]) { return 0; }

int32_t v66_ConnectDevice::SetPosition(const int64_t /*position*/[3]) { return 0; }

int32_t v66_ConnectDevice::Skip(int32_t direction, uint64_t count, uint64_t* moved) {
  *moved = 0;
  // This comes before the direction is checked: a skip of 0 bytes succeeds even backwards.
  if (count == 0 || stream_ == nullptr) return 1;
  if (direction == kSkipBackward || access_.structure != kStructureVisibleRecord) {
    raise_access_mode(V66::DeviceAccessMode, access_);
  }
  // A pipe cannot seek, and bytes kept from detection come first: skipping
  // reads and drops.
  *moved =
      drop_bytes(count, [this](uint8_t* buffer, uint32_t step) { return deliver(buffer, step); });
  // The result is 1 even if the stream ended early; *moved has to be compared with count.
  // last_read_count_ is unchanged, since deliver does not set it.
  return 1;
}

void v66_ConnectDevice::Flush() {}

v66_VirtualDevice* CreateCONNECTDeviceDriver(e66_Root* parent) {
  // The nothrow form covers only the allocation; an exception from the constructor would still
  // reach the caller.
  return new (std::nothrow) v66_ConnectDevice(parent);
}

}  // namespace framesrv
