#include "tailpane/tail_document.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "platform/files/terminal_text.h"
#include "tailpane/viewer_texts.h"

namespace tailpane {

bool same_identity(const FileIdentity& a, const FileIdentity& b) {
  if (a.device != b.device || a.inode != b.inode) return false;
  if (a.has_birth && b.has_birth) {
    return a.birth_seconds == b.birth_seconds && a.birth_nanoseconds == b.birth_nanoseconds;
  }
  return true;
}

platform::FileStatus query_file(const platform::File& file, FileFacts& facts) {
  struct statx status {};
  if (statx(file.descriptor(), "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &status) != 0) {
    return platform::FileStatus::from_errno(errno);
  }
  facts.identity.device =
      (static_cast<uint64_t>(status.stx_dev_major) << 32) | status.stx_dev_minor;
  facts.identity.inode = status.stx_ino;
  facts.identity.has_birth = (status.stx_mask & STATX_BTIME) != 0;
  facts.identity.birth_seconds = facts.identity.has_birth ? status.stx_btime.tv_sec : 0;
  facts.identity.birth_nanoseconds = facts.identity.has_birth ? status.stx_btime.tv_nsec : 0;
  facts.size = static_cast<int64_t>(status.stx_size);
  facts.last_write = status.stx_mtime.tv_sec;
  return platform::FileStatus::success();
}

namespace {

// How much of the text shown is read again with each growth to tell an
// append from a file emptied and written anew past its old size: the same
// file, larger, whose size alone tells nothing.
constexpr size_t kCheckedTailBytes = 4096;

// A pipe, a socket or a device under the path is looked at, never opened:
// opening a pipe waits for a writer, and the viewer would stand still until
// one came; a device such as /dev/zero never ends. The number only marks
// the failure; the text says what stands there.
platform::FileStatus open_for_reading(platform::File& file, const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    const char* kind = S_ISFIFO(status.st_mode)   ? texts::kIsAPipe
                       : S_ISSOCK(status.st_mode) ? texts::kIsASocket
                                                  : texts::kIsADevice;
    return platform::FileStatus{EINVAL, kind};
  }
  return file.open(path, platform::OpenMode::read);
}

}  // namespace

platform::FileStatus CScrivletDoc::read_part(platform::File& file, const std::string& path,
                                             int64_t offset, int64_t count, std::string& block) {
  block.clear();
  if (count <= 0) return platform::FileStatus::success();
  sink_.show_status_text(texts::kReadingPrefix + platform::quoted_name(path));
  try {
    block.resize(static_cast<size_t>(count));
  } catch (const std::bad_alloc&) {
    return platform::FileStatus::from_errno(ENOMEM);
  } catch (const std::length_error&) {
    return platform::FileStatus::from_errno(ENOMEM);
  }
  if (offset != 0) {
    platform::FileStatus sought = file.seek(offset);
    if (!sought.ok()) return sought;
  }
  size_t done = 0;
  platform::FileStatus read = file.read(block.data(), block.size(), done);
  block.resize(done);
  return read;
}

bool CScrivletDoc::open(const std::string& path, platform::FileStatus& failure) {
  failure = platform::FileStatus::success();
  if (path.empty()) return false;
  platform::File file;
  failure = open_for_reading(file, path);
  if (!failure.ok()) return false;
  FileFacts facts;
  failure = query_file(file, facts);
  if (!failure.ok()) return false;
  std::string block;
  failure = read_part(file, path, 0, facts.size, block);
  if (!failure.ok()) return false;
  path_ = path;
  identity_ = facts.identity;
  last_write_ = facts.last_write;
  // What was read is what the view shows: a file that was still growing
  // while it was read goes on at the next update from there.
  size_ = static_cast<int64_t>(block.size());
  shown_tail_.clear();
  remember_tail(block);
  sink_.set_view_text(std::move(block));
  return true;
}

void CScrivletDoc::remember_tail(std::string_view shown) {
  if (shown.size() >= kCheckedTailBytes) {
    shown_tail_.assign(shown.substr(shown.size() - kCheckedTailBytes));
    return;
  }
  shown_tail_.append(shown);
  if (shown_tail_.size() > kCheckedTailBytes)
    shown_tail_.erase(0, shown_tail_.size() - kCheckedTailBytes);
}

UpdateOutcome CScrivletDoc::update(platform::FileStatus& failure) {
  failure = platform::FileStatus::success();
  if (!tailing_ || path_.empty()) return UpdateOutcome::skipped;
  platform::File file;
  failure = open_for_reading(file, path_);
  if (!failure.ok()) {
    tailing_ = false;
    return UpdateOutcome::failed;
  }
  FileFacts facts;
  if (!query_file(file, facts).ok()) return UpdateOutcome::quiet;
  if (!same_identity(facts.identity, identity_) || facts.size < size_) {
    file.close().ok();
    return open(path_, failure) ? UpdateOutcome::reread : UpdateOutcome::reread_failed;
  }
  if (facts.size == size_) return UpdateOutcome::quiet;
  // One read takes the tail shown and the growth behind it.
  const int64_t checked_from = size_ - static_cast<int64_t>(shown_tail_.size());
  std::string block;
  failure = read_part(file, path_, checked_from, facts.size - checked_from, block);
  if (!failure.ok()) {
    tailing_ = false;
    return UpdateOutcome::failed;
  }
  if (block.compare(0, shown_tail_.size(), shown_tail_) != 0) {
    file.close().ok();
    return open(path_, failure) ? UpdateOutcome::reread : UpdateOutcome::reread_failed;
  }
  const std::string_view growth = std::string_view(block).substr(shown_tail_.size());
  // Only the bytes that arrived count, so none is skipped or read twice.
  size_ += static_cast<int64_t>(growth.size());
  if (growth.empty()) return UpdateOutcome::quiet;
  remember_tail(growth);
  sink_.append_view_text(growth);
  return UpdateOutcome::appended;
}

}  // namespace tailpane
