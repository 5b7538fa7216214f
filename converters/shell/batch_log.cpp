#include "converters/shell/batch_log.h"

#include "converters/shell/batch_paths.h"
#include "converters/shell/folder_lock.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"

namespace converters {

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
