/*
 * Chooses the viewer program and starts it on a file. LaunchViewer makes the path absolute, gets
 * the program from ViewerProgram and starts it, and one status carries the outcome through both
 * steps, so a failure in either prints the same console line.
 */
#include "converters/shell/viewer_launcher.h"

#include <unistd.h>

#include <cstdlib>

#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"
#include "platform/shell/process_spawn.h"
#include "platform/utilbase/search_path.h"

namespace converters {

std::string ViewerProgram(const std::string& own_folder) {
  const char* chosen = std::getenv(kViewerOverrideVariable);
  // Returned unchecked: an override that cannot run shows only when the start fails.
  if (chosen != nullptr && *chosen != '\0') return chosen;
  if (own_folder.empty()) return kViewerProgram;
  const std::string beside = own_folder + "/" + kViewerProgram;
  return ::access(beside.c_str(), X_OK) == 0 ? beside : std::string(kViewerProgram);
}

bool LaunchViewer(const std::string& file_path, std::ostream& console) {
  // Absolute, so that no file name can read as one of the viewer's
  // switches; a tape drive's name goes as it is.
  std::string absolute = file_path;
  // If the path cannot be made absolute, the start is skipped and this status's code is printed.
  platform::FileStatus status =
      IsTapeDevice(file_path) ? platform::FileStatus::success() : platform::absolute_path(file_path, absolute);
  pid_t viewer = 0;
  if (status.ok()) status = platform::start_program({ViewerProgram(platform::program_folder()), absolute}, viewer);
  if (!status.ok()) {
    console << format_text(kViewerNotStartedLine, static_cast<unsigned>(status.code));
    return false;
  }
  // The viewer is handed over for reaping, so this returns while it may still be running.
  platform::reap_later(viewer);
  return true;
}

}  // namespace converters
