#include "converters/shell/viewer_launcher.h"

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"
#include "platform/shell/process_spawn.h"
#include "platform/tape/tape_names.h"

namespace converters {

bool LaunchViewer(const std::string& file_path, std::ostream& console) {
  // Absolute, so that no file name can read as one of the viewer's switches;
  // a tape keeps its name, which no switch begins like.
  std::string absolute = file_path;
  platform::FileStatus status;
  if (!platform::is_tape_name(file_path)) status = platform::absolute_path(file_path, absolute);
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
