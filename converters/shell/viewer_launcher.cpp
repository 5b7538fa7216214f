#include "converters/shell/viewer_launcher.h"

#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"
#include "platform/shell/process_spawn.h"

namespace converters {

bool LaunchViewer(const std::string& file_path, std::ostream& console) {
  // Absolute, so that no file name can read as one of the viewer's
  // switches; a tape drive's name goes as it is.
  std::string absolute = file_path;
  platform::FileStatus status =
      IsTapeDevice(file_path) ? platform::FileStatus::success() : platform::absolute_path(file_path, absolute);
  pid_t viewer = 0;
  if (status.ok()) status = platform::start_program({kViewerProgram, absolute}, viewer);
  if (!status.ok()) {
    console << format_text(kViewerNotStartedLine, static_cast<unsigned>(status.code));
    return false;
  }
  platform::reap_later(viewer);
  return true;
}

}  // namespace converters
