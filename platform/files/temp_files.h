#pragma once
// Temporary files live in a folder of their own that only this user can
// enter, never under a fixed shared name, so no other user can guess a name
// and plant a file or a link there first.

#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace platform {

// Where temporary folders are made: $TMPDIR, or /tmp when that is unset or
// empty.
std::string temp_root();

// A fresh folder (mode 0700) under temp_root(), removed with everything in
// it when the object goes away, or when an interruption ends the process
// meanwhile (interrupt_cleanup.h); once that has begun, no folder is made.
class PrivateTempDir {
 public:
  PrivateTempDir() = default;
  ~PrivateTempDir();
  PrivateTempDir(PrivateTempDir&& other) noexcept;
  PrivateTempDir& operator=(PrivateTempDir&& other) noexcept;
  PrivateTempDir(const PrivateTempDir&) = delete;
  PrivateTempDir& operator=(const PrivateTempDir&) = delete;

  // Makes the folder, named `prefix` followed by '-' and six random
  // characters. A folder made before is removed first.
  FileStatus create(std::string_view prefix = "veltrane");

  // The folder's absolute path; empty while there is none.
  const std::string& path() const { return path_; }

  // Removes the folder and its contents now; the object is then empty.
  FileStatus remove();

 private:
  std::string path_;
  int cleanup_slot_ = -1;
};

// Creates a new file in `folder`, named `prefix` followed by six random
// characters, with mode 0600, and opens it for reading and writing.
FileStatus make_temp_file(const std::string& folder, std::string_view prefix, File& file);

// Whether a file can be made in `folder`: one is made without a name, so
// nothing is left there whatever stops the program meanwhile. A file system
// that cannot make a file without a name is asked with a file named
// `prefix` and six random characters, removed at once (and by an
// interruption while it stands).
FileStatus probe_folder_writable(const std::string& folder, std::string_view prefix);

}  // namespace platform
