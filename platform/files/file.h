#pragma once
// A disk file: an owned POSIX descriptor with 64-bit positions.
//
// There is no buffer of our own: each read and write is a system call, so
// what `write` returned is already with the system and there is nothing to
// flush; `sync` makes it durable. Callers that read many small records put a
// buffer of their own in front (the access library's input disks read ahead in
// large blocks), so the number of calls stays small.
//
// Every operation returns a FileStatus; nothing throws. Reads and writes are
// retried after an interrupted system call and go on until the whole count is
// moved, so a short read means end of file and a short write means failure.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/file_status.h"

namespace platform {

enum class OpenMode {
  read,        // existing file, reading only
  write,       // created, or truncated to 0 bytes; writing only
  read_write,  // existing file, kept as it is
  append,      // created when missing; every write goes to the end
  create_new,  // created; fails with EEXIST when the name is taken; reading and writing
};

enum class Whence { start, current, end };

class File {
 public:
  File() = default;
  ~File();
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Takes ownership of an open descriptor; `path` is only remembered.
  static File adopt(int descriptor, std::string path);

  // Opens `path`; a file already open is closed first (and a failure of
  // that close is returned instead). New files get mode 0666 less the umask.
  // A folder is refused with EISDIR at once rather than at the first read.
  FileStatus open(const std::string& path, OpenMode mode);

  bool is_open() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  const std::string& path() const { return path_; }

  // Reads up to `count` bytes; `done` receives how many arrived. Fewer than
  // `count` with success means the end of the file was reached.
  FileStatus read(void* buffer, size_t count, size_t& done);

  // Writes all `count` bytes or fails; `written` receives how many went out
  // before a failure (all of them on success).
  FileStatus write(const void* data, size_t count, size_t& written);
  FileStatus write(const void* data, size_t count);

  FileStatus seek(int64_t offset, Whence whence = Whence::start);
  FileStatus tell(int64_t& position) const;
  FileStatus size(int64_t& bytes) const;

  // Cuts or extends (with zero bytes) the file to `length`; the position stays.
  FileStatus truncate(int64_t length);

  // Hands everything written so far to the storage device (fsync).
  FileStatus sync();

  // Closes the descriptor. It is released even when the close reports an
  // error (a late write-back failure), so the File is closed afterwards.
  FileStatus close();

 private:
  File(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}

  int descriptor_ = -1;
  std::string path_;
};

}  // namespace platform
