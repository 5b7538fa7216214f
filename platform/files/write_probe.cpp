/*
 * Writes one zero byte at the measured end and cuts the file back to that length; only a refused
 * write is reported, other failures count as success.
 */
#include "platform/files/write_probe.h"

#include <cstdint>

#include "platform/files/file.h"

namespace platform {

FileStatus probe_one_more_byte(const std::string& path) {
  File file;
  if (!file.open(path, OpenMode::read_write).ok()) return FileStatus::success();
  int64_t length = 0;
  if (!file.size(length).ok() || !file.seek(length).ok()) return FileStatus::success();
  const char probe = 0;
  const FileStatus written = file.write(&probe, 1);
  if (written.ok()) (void)file.truncate(length);
  return written;
}

}  // namespace platform
