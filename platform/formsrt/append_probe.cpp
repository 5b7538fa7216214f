#include "platform/formsrt/append_probe.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace platform::formsrt {

namespace {

// A descriptor that closes itself.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return descriptor_; }
  bool ok() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

int openRetrying(const char* path, int flags) {
  int descriptor;
  do {
    descriptor = ::open(path, flags);
  } while (descriptor < 0 && errno == EINTR);
  return descriptor;
}

}  // namespace

FileStatus probe_append_access(const std::string& path) {
  // An O_PATH descriptor names the file without opening it, so a device or
  // a FIFO found there is refused before its driver sees an open. The file
  // is then opened through that very descriptor, so nothing can be put in
  // its place between the test and the open.
  const Descriptor named(openRetrying(path.c_str(), O_PATH | O_CLOEXEC));
  if (!named.ok()) return FileStatus::from_errno(errno);
  struct stat info;
  if (fstat(named.get(), &info) != 0) return FileStatus::from_errno(errno);
  if (S_ISDIR(info.st_mode)) return FileStatus::from_errno(EISDIR);
  if (!S_ISREG(info.st_mode)) return FileStatus::from_errno(EINVAL);

  // No O_CREAT, no O_TRUNC: the file stays exactly as it is.
  const std::string reopen = "/proc/self/fd/" + std::to_string(named.get());
  const Descriptor opened(openRetrying(reopen.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC));
  if (!opened.ok()) return FileStatus::from_errno(errno);

  // Record locks are advisory on Linux and never stop an open; a lock held
  // by another open file is what "locked by another program" is here.
  // Asking takes no lock of our own. A file system that keeps no locks
  // cannot answer, and has no lock to report.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  if (fcntl(opened.get(), F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK)
    return FileStatus::from_errno(EAGAIN);
  return FileStatus::success();
}

}  // namespace platform::formsrt
