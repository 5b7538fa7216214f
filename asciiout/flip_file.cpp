#include "asciiout/flip_file.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>

#include "asciiout/asciiout_texts.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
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
  // Watched before it is made, so that an interruption in between cannot
  // leave it; a name that is taken is never watched (its file is not ours).
  struct stat taken;
  platform::FileStatus status = platform::FileStatus::from_errno(EEXIST);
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
  if (!status.ok()) return status;
  created_ = true;
  // The server's read-while-write marker beside the file goes with it
  // (registered before the server makes it).
  markerRemovedIfInterrupted_.Watch(path_ + std::string(rww::kMarkerSuffix));
  return file.close();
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
  removedIfInterrupted_.Release();
  markerRemovedIfInterrupted_.Release();
}

void FlipFile::Remove() {
  if (!created_) return;
  (void)platform::remove_file(path_);
  Release();
}

}  // namespace asciiout
