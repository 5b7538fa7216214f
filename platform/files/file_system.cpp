/*
 * Answers questions about paths and changes names through direct system calls. Nothing is kept
 * between calls, so an answer holds only for the moment it was asked. AtomicWriter's commit relies
 * on the rename here when an existing target must stay.
 */
#include "platform/files/file_system.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/files/paths.h"

namespace platform {

bool file_exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

FileStatus remove_file(const std::string& path) {
  if (unlink(path.c_str()) != 0) return FileStatus::from_errno(errno);
  return FileStatus::success();
}

FileStatus rename_without_replacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return FileStatus::success();
  // A file system without the no-replace rename: a new link fails on an
  // existing name as well.
  if (errno != EINVAL) return FileStatus::from_errno(errno);
  // Until `from` is removed both names share one inode, so `to` shows the whole file at once.
  if (link(from.c_str(), to.c_str()) != 0) return FileStatus::from_errno(errno);
  return remove_file(from);
}

FileStatus free_space_bytes(const std::string& path, uint64_t& bytes) {
  bytes = 0;
  std::string asked = path.empty() ? "." : path;
  struct statvfs info;
  while (statvfs(asked.c_str(), &info) != 0) {
    if (errno != ENOENT) return FileStatus::from_errno(errno);
    std::string parent = parent_folder(asked);
    // A folder that is its own parent ends the climb, which would otherwise never stop.
    if (parent == asked) return FileStatus::from_errno(ENOENT);
    asked = std::move(parent);
  }
  // Blocks are counted in f_frsize units: 1000 of 4096 bytes give 4096000. Widening first keeps
  // the product from overflowing.
  bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  return FileStatus::success();
}

bool same_file(const std::string& first, const std::string& second) {
  struct stat a, b;
  if (stat(first.c_str(), &a) != 0 || stat(second.c_str(), &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform
