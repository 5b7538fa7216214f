/*
 * Finds the reason by appending a zero byte to the end of the existing file, then truncating back
 * to the measured length if it went through.
 */
#include "asciiout/write_refusal.h"

#include "platform/files/file.h"

namespace asciiout {

std::string WriteRefusalReason(const std::string& path) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::read_write).ok()) return {};
  int64_t length = 0;
  if (!file.size(length).ok() || !file.seek(length).ok()) return {};
  const char probe = 0;
  const platform::FileStatus written = file.write(&probe, 1);
  if (written.ok()) {
    (void)file.truncate(length);
    return {};
  }
  return written.text;
}

}  // namespace asciiout
