#include "asciiout/flip_file.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include "asciiout/asciiout_texts.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "wellio/record_io/rww_marker.h"

namespace asciiout {

platform::FileStatus FlipFile::Create(const std::string& asciiFile, const std::string& tail) {
  Remove();
  path_ = asciiFile + std::string(texts::kFlipSuffix) + tail;
  platform::File file;
  platform::FileStatus status = file.open(path_, platform::OpenMode::create_new);
  if (status.code == EEXIST) {
    // The name is taken: a new file beside it ("<name>.XXXXXX").
    status = platform::make_temp_file("", path_ + ".", file);
    if (status.ok()) path_ = file.path();
  }
  if (!status.ok()) return status;
  created_ = true;
  removedIfInterrupted_.Watch(path_);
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
