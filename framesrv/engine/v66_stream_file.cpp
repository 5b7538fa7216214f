/*
 * Maps a C library mode string to an open of a platform::File. Modes are compared whole, so a
 * different spelling such as "rb+" is refused with EINVAL. Three modes go to the file class
 * itself; "w+b" is opened here and its descriptor adopted.
 */
#include "framesrv/engine/v66_stream_file.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

namespace framesrv {

platform::FileStatus open_in_mode(platform::File& file, const std::string& path, const char* mode) {
  if (mode == nullptr) return platform::FileStatus::from_errno(EINVAL);
  if (std::strcmp(mode, "rb") == 0) return file.open(path, platform::OpenMode::read);
  if (std::strcmp(mode, "wb") == 0) return file.open(path, platform::OpenMode::write);
  if (std::strcmp(mode, "r+b") == 0) return file.open(path, platform::OpenMode::read_write);
  if (std::strcmp(mode, "w+b") != 0) return platform::FileStatus::from_errno(EINVAL);
  // platform::File has no mode that empties a file and keeps it readable.
  int descriptor;
  // A signal can interrupt the open before it has done anything, so it is tried again. The
  // process's umask still takes its bits from 0666.
  do {
    descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return platform::FileStatus::from_errno(errno);
  file = platform::File::adopt(descriptor, path);
  return platform::FileStatus::success();
}

}  // namespace framesrv
