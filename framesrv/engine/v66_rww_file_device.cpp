/*
 * Runs the file device's stream operations over the read-while-write stream, with an optional
 * block that collects small writes. OpenStream makes the marker, and CloseStream or abandon_stream
 * frees it, so a non-null marker means that a stream is open. Collected bytes pass through
 * write_gathered, which reports failure by its result; hand_on_gathered turns that failure into a
 * raised WriteError for callers that cannot return it. Anything that reads or moves the stream
 * must hand on the collected bytes first.
 */
#include "framesrv/engine/v66_rww_file_device.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {

v66_RwwFileDevice::v66_RwwFileDevice(e66_Root* parent)
    : v66_FileDevice(parent), end_reason_(kRwwWriterFinished) {
  // The FILE constructor named its own driver in the access record.
  ClearAccess();
}

v66_RwwFileDevice::~v66_RwwFileDevice() {
  // A marker still present means that neither CloseStream nor abandon_stream has run. The work is
  // done here because virtual calls made from the base destructor no longer reach this class.
  if (rww_.marker != nullptr) abandon_stream();
}

int32_t v66_RwwFileDevice::ClassId() const { return kClassRwwFileDevice; }

uint32_t v66_RwwFileDevice::Write(const void* buffer, uint32_t count) {
  try {
    return v66_FileDevice::Write(buffer, count);
  } catch (const e66_Exception& thrown) {
    // Readers must learn that this file will not be completed.
    if (thrown.id() == V66::WriteError) abandon_stream();
    throw;
  }
}

void v66_RwwFileDevice::Flush() {
  if (gathered_count_ != 0) hand_on_gathered();
}

void v66_RwwFileDevice::GatherWrites(bool on) {
  if (!on) {
    gathering_ = false;
    if (gathered_count_ != 0) hand_on_gathered();
    return;
  }
  if (!open_for_writing_ || !has_stream()) return;
  if (gathered_ == nullptr) gathered_.reset(new (std::nothrow) uint8_t[kGatheredWriteBytes]);
  // Without the block the writes go out as they come.
  gathering_ = gathered_ != nullptr;
}

const char* v66_RwwFileDevice::DriverName() const { return kRwwFileDriverName; }

bool v66_RwwFileDevice::OpenStream(const char* path, const char* mode) {
  // The comparison covers two characters, so "rb" makes a reader, while "r+b", "wb" and "w+b" make
  // a writer.
  const int32_t role = std::strncmp(mode, "rb", 2) == 0 ? rww::kReader : rww::kWriter;
  rww_.marker = rww::smf_NewMarker(path, role);
  if (rww_.marker == nullptr) {
    rww_.lastStatus = platform::FileStatus::from_errno(ENOMEM);
    return false;
  }
  if (v66_RwwOpen(&rww_, mode) == 1) return true;
  // The marker goes when the open fails, or the destructor would take the stream for an open one.
  // The reason stays in lastStatus.
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
  return false;
}

bool v66_RwwFileDevice::CloseStream() {
  gathering_ = false;
  const bool kept = write_gathered();
  // v66_RwwClose overwrites lastStatus, so the outcome of the last block is saved before it.
  const platform::FileStatus failure = rww_.lastStatus;
  bool closed = v66_RwwClose(&rww_, kept ? 0 : 1) == 0;
  // The close reports the write that failed, not its own success.
  if (!kept) {
    rww_.lastStatus = failure;
    closed = false;
  }
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
  return closed;
}

bool v66_RwwFileDevice::SeekStream(int64_t offset, platform::Whence whence) {
  // The held bytes belong at the present position; after the move they would land at the new one.
  if (gathered_count_ != 0) hand_on_gathered();
  return v66_FileDevice::SeekStream(offset, whence);
}

size_t v66_RwwFileDevice::ReadBytes(void* buffer, size_t count) {
  if (gathered_count_ != 0) hand_on_gathered();
  return v66_RwwRead(buffer, 1, count, &rww_, &end_reason_);
}

size_t v66_RwwFileDevice::WriteBytes(const void* buffer, size_t count) {
  if (!gathering_) {
    // Bytes can still be held after gathering is switched off. They go out before the new ones, so
    // that the file keeps the order of the calls.
    if (gathered_count_ != 0 && !write_gathered()) return 0;
    return v66_RwwWrite(buffer, 1, count, &rww_);
  }
  // With 1,000,000 bytes held there is room for 48,576 more, so a write of 60,000 first sends the
  // held block out and is then held itself.
  if (count > kGatheredWriteBytes - gathered_count_ && !write_gathered()) return 0;
  // A write as large as the block goes straight to the file. Nothing is held by then, since such a
  // count exceeds the room left beside even one held byte.
  if (count >= kGatheredWriteBytes) return v66_RwwWrite(buffer, 1, count, &rww_);
  std::memcpy(gathered_.get() + gathered_count_, buffer, count);
  gathered_count_ += count;
  return count;
}

int32_t v66_RwwFileDevice::AtEndOfFile() const {
  // end_reason_ starts as finished, and a read changes it only when it brings nothing, so a failed
  // read has to be told apart through lastStatus.
  return rww_.lastStatus.ok() && end_reason_ == kRwwWriterFinished ? 1 : 0;
}

platform::File& v66_RwwFileDevice::stream() { return rww_.file; }

std::string v66_RwwFileDevice::stream_error_text() const {
  if (!rww_.lastStatus.ok()) return rww_.lastStatus.text;
  if (end_reason_ == kRwwWriterFailed) return kWriterFailedText;
  if (end_reason_ == kRwwTimedOut) {
    char text[128];
    std::snprintf(text, sizeof text, kWriterSilentText, rww_.timeoutSeconds);
    return text;
  }
  return {};
}

void v66_RwwFileDevice::abandon_stream() {
  gathering_ = false;
  (void)write_gathered();
  (void)v66_RwwClose(&rww_, 1);
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
}

bool v66_RwwFileDevice::write_gathered() {
  if (gathered_count_ == 0) return true;
  const size_t count = gathered_count_;
  // What the file did not take is lost with the failure reported.
  gathered_count_ = 0;
  return v66_RwwWrite(gathered_.get(), 1, count, &rww_) == count;
}

void v66_RwwFileDevice::hand_on_gathered() {
  if (write_gathered()) return;
  // The text is taken before the stream is abandoned, because the close in abandon_stream replaces
  // the status it is made from.
  const std::string reason = stream_error_text();
  // Readers must learn that this file will not be completed.
  abandon_stream();
  e66_Raise(this, V66::WriteError, unit_name(), reason.c_str());
}

v66_VirtualDevice* CreateRwwFileDeviceDriver(e66_Root* parent) {
  return new (std::nothrow) v66_RwwFileDevice(parent);
}

}  // namespace framesrv
