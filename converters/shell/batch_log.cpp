/*
 * Settles where a run's log lines go, then gives the log its name. Claim tries a file beside the
 * name, then the existing log itself, then no log at all; write_path_ and beside_ hold the outcome
 * for Place, and unwritable_reason_ the cause for NotWrittenLine.
 */
#include "converters/shell/batch_log.h"

#include "converters/shell/batch_paths.h"
#include "converters/shell/folder_checks.h"
#include "converters/shell/folder_lock.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"

namespace converters {

int BatchLog::Claim(const std::string& path, bool named, std::ostream& errors) {
  path_ = path;
  const std::string folder = platform::parent_folder(path);
  // Held until Claim returns, so the look for another run's file and the making of this one's are
  // a single step.
  const FolderLock lock(folder);
  const std::string writing = platform::AtomicWriter::live_temporary_file(path);
  if (!writing.empty()) {
    PrintLine(errors,
              format_text(kOutputBeingWrittenLine, kLogFileRole, path.c_str(), writing.c_str()));
    return kExitOutputExists;
  }
  const platform::FileStatus beside = writer_.open(path);
  beside_ = beside.ok();
  if (beside_) {
    write_path_ = writer_.file().path();
    return 0;
  }
  if (platform::file_exists(path) && ProbeFileWritable(path).ok()) {
    write_path_ = path;
    return 0;
  }
  // The converter would write the log's lines on standard output instead.
  if (named) {
    PrintLine(errors, format_text(kLogCannotBeWrittenLine, path.c_str(), folder.c_str(),
                                  beside.text.c_str()));
    return kExitNoDiskSpace;
  }
  // write_path_ stays empty here, which means no log, yet the claim succeeds.
  unwritable_reason_ = beside.text;
  return 0;
}

bool BatchLog::Place() {
  // Lines written straight into the log, or no log: nothing to rename.
  if (!beside_) return true;
  // Cleared first, so the commit is tried only once.
  beside_ = false;
  return writer_.commit().ok();
}

std::string BatchLog::NotWrittenLine() const {
  if (unwritable_reason_.empty()) return format_text(kLogNotWrittenLine, path_.c_str());
  return format_text(kLogNotWrittenReasonLine, path_.c_str(), unwritable_reason_.c_str());
}

}  // namespace converters
