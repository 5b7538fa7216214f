/*
 * Opens, writes, closes and registers in that order, so a slot is handed out only for a file that
 * took its first text whole.
 */
#include "platform/files/failure_text_file.h"

#include <cerrno>

#include "platform/files/file.h"
#include "platform/files/interrupt_cleanup.h"

namespace platform {

FileStatus write_failure_text_file(const std::string& path, std::string_view text,
                                   std::string_view failed_text, int& slot) {
  slot = -1;
  const InterruptCleanupHold hold;
  if (hold.late()) return FileStatus::from_errno(EINTR);
  File file;
  FileStatus status = file.open(path, OpenMode::write);
  if (status.ok()) status = file.write(text.data(), text.size());
  // Runs after a failed write too, whose error then outranks this one.
  const FileStatus closed = file.close();
  if (status.ok()) status = closed;
  if (status.ok()) slot = register_failure_text(path, failed_text);
  return status;
}

}  // namespace platform
