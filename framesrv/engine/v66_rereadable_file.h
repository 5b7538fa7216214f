#pragma once
// A disk file a reading can read again by offset, beside the device that
// reads it in order: its own descriptor (a duplicate of the device's), so
// that it outlives the device's close, and reads that leave the device's
// position alone. A disk unit open only for reading, unframed, in a
// regular file offers one (v66_VirtualDevice::RereadableFile): the bytes
// of a record standing in one run of the file can be had again from there
// instead of being kept in memory.

#include <cstdint>
#include <memory>

#include "platform/files/file.h"

namespace framesrv {

class v66_RereadableFile {
 public:
  // A duplicate of `descriptor` when it is a regular file; null otherwise
  // (or when no descriptor can be had).
  static std::shared_ptr<v66_RereadableFile> Of(int descriptor);

  v66_RereadableFile(const v66_RereadableFile&) = delete;
  v66_RereadableFile& operator=(const v66_RereadableFile&) = delete;

  // `count` bytes from `offset` into `buffer`: true when all of them were
  // read (false at a failure or when the file ends before them).
  bool ReadAt(int64_t offset, void* buffer, uint32_t count) const;

 private:
  explicit v66_RereadableFile(platform::File file) : file_(std::move(file)) {}

  platform::File file_;
};

}  // namespace framesrv
