/*
 * Wraps POSIX descriptor calls and turns their errno into a FileStatus. One descriptor decides the
 * state: -1 means closed, and then reading, writing, seeking and the like answer EBADF, while
 * close succeeds. open and adopt fill it, a move hands it over, and close, also run by the
 * destructor, gives it up. The path outlives a close, which AtomicWriter needs to rename or unlink
 * its temporary file by name afterwards.
 */
#include "platform/files/file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

// With a 32-bit off_t, the int64_t offsets handed to lseek and ftruncate would be cut off from 2
// GiB on.
static_assert(sizeof(off_t) == 8, "file positions must be 64-bit");

namespace {

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::read:
      return O_RDONLY;
    case OpenMode::write:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::read_write:
      return O_RDWR;
    case OpenMode::append:
      return O_WRONLY | O_CREAT | O_APPEND;
    case OpenMode::create_new:
      // O_EXCL makes the check for the name and the creation one step; AtomicWriter takes the
      // EEXIST as its cue to try the next name.
      return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

int whence_of(Whence whence) {
  switch (whence) {
    case Whence::start:
      return SEEK_SET;
    case Whence::current:
      return SEEK_CUR;
    case Whence::end:
      return SEEK_END;
  }
  return SEEK_SET;
}

FileStatus not_open() { return FileStatus::from_errno(EBADF); }

}  // namespace

File::~File() { (void)close(); }

// The source is left at -1, so its destructor closes nothing and the descriptor keeps a single
// owner.
File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
  // Without this test a self-move would close the very descriptor it is meant to keep.
  if (this != &other) {
    (void)close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

File File::adopt(int descriptor, std::string path) { return File(descriptor, std::move(path)); }

FileStatus File::open(const std::string& path, OpenMode mode) {
  if (is_open()) {
    FileStatus closed = close();
    if (!closed.ok()) return closed;
  }
  int descriptor;
  do {
    descriptor = ::open(path.c_str(), open_flags(mode) | O_CLOEXEC, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) return FileStatus::from_errno(errno);

  // The system lets a folder be opened for reading, so the type is checked here, on the
  // descriptor, which a rename of the path cannot change.
  struct stat info;
  if (fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    return FileStatus::from_errno(EISDIR);
  }
  descriptor_ = descriptor;
  path_ = path;
  return FileStatus::success();
}

FileStatus File::read(void* buffer, size_t count, size_t& done) {
  done = 0;
  if (!is_open()) return not_open();
  auto* bytes = static_cast<unsigned char*>(buffer);
  // With a count of 65536, a file of 70000 bytes gives 65536, then 4464, then 0, and that 0 is
  // what ends the loop in atomic_copy.
  while (done < count) {
    ssize_t n = ::read(descriptor_, bytes + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileStatus::from_errno(errno);
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return FileStatus::success();
}

FileStatus File::write(const void* data, size_t count, size_t& written) {
  written = 0;
  if (!is_open()) return not_open();
  const auto* bytes = static_cast<const unsigned char*>(data);
  // A count of 0 makes no system call and succeeds, so `data` is not touched for empty content.
  while (written < count) {
    ssize_t n = ::write(descriptor_, bytes + written, count - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return FileStatus::from_errno(errno);
    }
    // A device that takes nothing without saying why would make us loop
    // for ever; call it full.
    if (n == 0) return FileStatus::from_errno(ENOSPC);
    written += static_cast<size_t>(n);
  }
  return FileStatus::success();
}

FileStatus File::write(const void* data, size_t count) {
  size_t written;
  return write(data, count, written);
}

FileStatus File::seek(int64_t offset, Whence whence) {
  if (!is_open()) return not_open();
  if (lseek(descriptor_, offset, whence_of(whence)) < 0) return FileStatus::from_errno(errno);
  return FileStatus::success();
}

FileStatus File::tell(int64_t& position) const {
  position = 0;
  if (!is_open()) return not_open();
  // Moving by 0 from the current place reports the position without changing it.
  off_t at = lseek(descriptor_, 0, SEEK_CUR);
  if (at < 0) return FileStatus::from_errno(errno);
  position = at;
  return FileStatus::success();
}

FileStatus File::size(int64_t& bytes) const {
  bytes = 0;
  if (!is_open()) return not_open();
  struct stat info;
  if (fstat(descriptor_, &info) != 0) return FileStatus::from_errno(errno);
  bytes = info.st_size;
  return FileStatus::success();
}

FileStatus File::truncate(int64_t length) {
  if (!is_open()) return not_open();
  int result;
  do {
    result = ftruncate(descriptor_, length);
  } while (result != 0 && errno == EINTR);
  if (result != 0) return FileStatus::from_errno(errno);
  return FileStatus::success();
}

FileStatus File::sync() {
  if (!is_open()) return not_open();
  if (fsync(descriptor_) != 0) return FileStatus::from_errno(errno);
  return FileStatus::success();
}

FileStatus File::close() {
  if (!is_open()) return FileStatus::success();
  // Linux releases the descriptor even when close fails (EINTR included), so
  // it is never closed twice: a second close could hit a descriptor that
  // another thread has opened meanwhile.
  int result = ::close(std::exchange(descriptor_, -1));
  if (result != 0) return FileStatus::from_errno(errno);
  return FileStatus::success();
}

}  // namespace platform
