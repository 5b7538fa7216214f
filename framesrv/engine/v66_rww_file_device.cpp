#include "framesrv/engine/v66_rww_file_device.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {

v66_RwwFileDevice::v66_RwwFileDevice(e66_Root* parent)
    : v66_FileDevice(parent), end_reason_(kRwwWriterFinished) {
  // The FILE constructor named its own driver in the access record.
  ClearAccess();
}

v66_RwwFileDevice::~v66_RwwFileDevice() {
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

const char* v66_RwwFileDevice::DriverName() const { return kRwwFileDriverName; }

bool v66_RwwFileDevice::OpenStream(const char* path, const char* mode) {
  const int32_t role = std::strncmp(mode, "rb", 2) == 0 ? rww::kReader : rww::kWriter;
  rww_.marker = rww::smf_NewMarker(path, role);
  if (rww_.marker == nullptr) {
    rww_.lastStatus = platform::FileStatus::from_errno(ENOMEM);
    return false;
  }
  if (v66_RwwOpen(&rww_, mode) == 1) return true;
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
  return false;
}

bool v66_RwwFileDevice::CloseStream() {
  const bool closed = v66_RwwClose(&rww_, 0) == 0;
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
  return closed;
}

size_t v66_RwwFileDevice::ReadBytes(void* buffer, size_t count) {
  return v66_RwwRead(buffer, 1, count, &rww_, &end_reason_);
}

size_t v66_RwwFileDevice::WriteBytes(const void* buffer, size_t count) {
  return v66_RwwWrite(buffer, 1, count, &rww_);
}

int32_t v66_RwwFileDevice::AtEndOfFile() const {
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
  (void)v66_RwwClose(&rww_, 1);
  rww::smf_FreeMarker(rww_.marker);
  rww_.marker = nullptr;
}

v66_VirtualDevice* CreateRwwFileDeviceDriver(e66_Root* parent) {
  return new (std::nothrow) v66_RwwFileDevice(parent);
}

}  // namespace framesrv
