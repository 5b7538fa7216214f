/*
 * Answers both questions with the status of a real attempt. The file test hands a missing file on
 * to the folder test, where an empty folder means the current one.
 */
#include "converters/shell/folder_checks.h"

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace converters {

namespace {

constexpr char kProbePrefix[] = ".veltrane-probe-";

}  // namespace

platform::FileStatus ProbeFolderWritable(const std::string& folder) {
  return platform::probe_folder_writable(folder.empty() ? "." : folder, kProbePrefix);
}

platform::FileStatus ProbeFileWritable(const std::string& path) {
  if (platform::file_exists(path)) {
    platform::File existing;
    return existing.open(path, platform::OpenMode::read_write);
  }
  // The cut keeps the slash, so "/new" probes "/" rather than an empty name, which would mean ".".
  const std::size_t slash = path.rfind('/');
  return ProbeFolderWritable(slash == std::string::npos ? std::string()
                                                        : path.substr(0, slash + 1));
}

}  // namespace converters
