#pragma once
// A folder locked (flock) while a run looks for another run's file beside
// a name and makes its own there: two runs started at once would otherwise
// each make a file and then each see the other's. A folder that cannot be
// opened for it (no read permission, not there) is not locked.
//
// The lock belongs to the open folder, not to the process: a run holds one
// FolderLock at a time, as a second on the same folder would wait for the
// first.

#include <string>

namespace converters {

class FolderLock {
 public:
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace converters
