#include "converters/shell/batch_log.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "converters/shell/batch_paths.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"

namespace converters {

namespace {

// The log's folder, locked while a run looks for another run's log and
// makes its own file beside the name: both runs of a pair started at once
// would otherwise each make a file and then each see the other's. A folder
// that cannot be opened for it (no read permission) is not locked.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    while (flock(descriptor_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace

int BatchLog::Claim(const std::string& path, std::ostream& errors) {
  const FolderLock lock(platform::parent_folder(path));
  const std::string writing = platform::AtomicWriter::live_temporary_file(path);
  if (!writing.empty()) {
    PrintLine(errors,
              format_text(kOutputBeingWrittenLine, kLogFileRole, path.c_str(), writing.c_str()));
    return kExitOutputExists;
  }
  beside_ = writer_.open(path).ok();
  write_path_ = beside_ ? writer_.file().path() : path;
  return 0;
}

bool BatchLog::Place() {
  if (!beside_) return true;
  beside_ = false;
  return writer_.commit().ok();
}

}  // namespace converters
