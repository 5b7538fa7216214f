// A disk file read again by offset through a descriptor of its own.

#include "framesrv/engine/v66_rereadable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <string>
#include <utility>

namespace framesrv {

// Duplicates the descriptor of a regular file and reads byte ranges from the duplicate by absolute
// offset. Of refuses pipes, terminals and the like, where reading by offset has no meaning. ReadAt
// uses pread, which leaves alone the file position that the duplicate shares with the original
// descriptor.
std::shared_ptr<v66_RereadableFile> v66_RereadableFile::Of(int descriptor) {
  struct stat status {};
  if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    return nullptr;
  }
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  platform::File file = platform::File::adopt(own, std::string());
  std::shared_ptr<v66_RereadableFile> made(new (std::nothrow) v66_RereadableFile(std::move(file)));
  return made;
}

bool v66_RereadableFile::ReadAt(int64_t offset, void* buffer, uint32_t count) const {
  auto* at = static_cast<uint8_t*>(buffer);
  uint32_t left = count;
  // pread may bring fewer bytes than asked, so pointer, remainder and offset advance together
  // until nothing is left. A result of 0 is the end of the file and fails the call; a count of 0
  // succeeds without reading.
  while (left > 0) {
    const ssize_t got = ::pread(file_.descriptor(), at, left, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    at += got;
    left -= static_cast<uint32_t>(got);
    offset += got;
  }
  return true;
}

}  // namespace framesrv
