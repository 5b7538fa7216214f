#include "asciiout/flip_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "asciiout/asciiout_texts.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "wellio/record_io/rww_marker.h"

namespace asciiout {

namespace {

// What may be added to the flip file's name: the unique suffix of a name
// that is taken (".XXXXXX") and the server's marker beside it.
constexpr std::size_t kAddedLater = 7 + rww::kMarkerSuffix.size();

// `asciiFile` with "Temp" and `tail` appended. An output whose name is near
// the longest a folder entry may have (NAME_MAX bytes) gives up the end of
// its name (between two UTF-8 characters), so that the flip file and what
// may be added to its name stay within the limit.
std::string FlipName(const std::string& asciiFile, const std::string& tail) {
  const std::string added = std::string(texts::kFlipSuffix) + tail;
  const std::size_t nameLength = platform::file_name(asciiFile).size();
  std::string kept = asciiFile;
  if (nameLength + added.size() + kAddedLater > NAME_MAX) {
    const std::size_t excess = nameLength + added.size() + kAddedLater - NAME_MAX;
    std::size_t cut = kept.size() - std::min(excess, nameLength - 1);
    while ((static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
    kept.resize(cut);
  }
  return kept + added;
}

}  // namespace

platform::FileStatus FlipFile::Create(const std::string& asciiFile, const std::string& tail) {
  Remove();
  path_ = FlipName(asciiFile, tail);
  platform::File file;
  platform::FileStatus status = platform::FileStatus::from_errno(EEXIST);
  {
    // Made and watched under one hold: an interruption in this thread or
    // another finds the file watched or not made at all. A name that is
    // taken is never watched (its file is not ours).
    const platform::InterruptCleanupHold hold;
    if (hold.late()) return platform::FileStatus::from_errno(EINTR);
    struct stat taken;
    if (lstat(path_.c_str(), &taken) != 0) {
      removedIfInterrupted_.Watch(path_);
      status = file.open(path_, platform::OpenMode::create_new);
      if (!status.ok()) removedIfInterrupted_.Release();
    }
    if (status.code == EEXIST) {
      // The name is taken: a new file beside it ("<name>.XXXXXX").
      status = platform::make_temp_file("", path_ + ".", file);
      if (status.ok()) {
        path_ = file.path();
        removedIfInterrupted_.Watch(path_);
      }
    }
  }
  if (!status.ok()) return status;
  created_ = true;
  // The lock is the file's own (its open description): a new file, so
  // nobody else holds one.
  if (flock(file.descriptor(), LOCK_EX | LOCK_NB) != 0)
    return platform::FileStatus::from_errno(errno);
  held_ = std::move(file);
  return platform::FileStatus::success();
}

std::string FlipFile::LiveOne(const std::string& asciiFile) {
  const std::string folder = platform::parent_folder(asciiFile);
  // A batch run's flip file, a taken name's ("<name>.XXXXXX") and a window
  // row's ("<name>3") all begin so; the markers beside them hold no lock.
  const std::string lead = platform::file_name(FlipName(asciiFile, ""));
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return {};
  std::string found;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    if (!name.starts_with(lead)) continue;
    const std::string path = platform::join_path(folder, name);
    // Never waits: a pipe of that name is not a flip file.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) continue;
    struct stat info;
    const bool held = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) &&
                      flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    if (held) {
      found = path;
      break;
    }
  }
  closedir(entries);
  return found;
}

platform::FileStatus FlipFile::PutInPlace(const std::string& output, ExistingOutput existing) {
  if (!created_) return platform::FileStatus::from_errno(ENOENT);
  // The server wrote through a handle of its own: its bytes reach the disk
  // before the name is given, so a machine that stops keeps the earlier
  // output rather than an empty one.
  {
    platform::File written;
    platform::FileStatus status = written.open(path_, platform::OpenMode::read);
    if (status.ok()) status = written.sync();
    if (!status.ok()) return status;
  }
  platform::FileStatus named;
  if (existing == ExistingOutput::kept) {
    named = platform::rename_without_replacing(path_, output);
  } else {
    struct stat replaced;
    if (lstat(output.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
      (void)chmod(path_.c_str(), replaced.st_mode & 07777);
    }
    named = ::rename(path_.c_str(), output.c_str()) == 0 ? platform::FileStatus::success()
                                                        : platform::FileStatus::from_errno(errno);
  }
  if (named.ok()) Release();
  return named;
}

void FlipFile::Release() {
  created_ = false;
  (void)held_.close();
  removedIfInterrupted_.Release();
}

void FlipFile::Remove() {
  if (!created_) return;
  (void)platform::remove_file(path_);
  Release();
}

}  // namespace asciiout
