#include "converters/shell/folder_checks.h"

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace converters {

namespace {

constexpr char kProbePrefix[] = ".veltrane-probe-";

}  // namespace

platform::FileStatus ProbeFolderWritable(const std::string& folder) {
  platform::File probe;
  platform::FileStatus status =
      platform::make_temp_file(folder.empty() ? "." : folder, kProbePrefix, probe);
  if (!status.ok()) return status;
  const std::string made = probe.path();
  static_cast<void>(probe.close());
  return platform::remove_file(made);
}

platform::FileStatus ProbeFileWritable(const std::string& path) {
  if (platform::file_exists(path)) {
    platform::File existing;
    return existing.open(path, platform::OpenMode::read_write);
  }
  const std::size_t slash = path.rfind('/');
  return ProbeFolderWritable(slash == std::string::npos ? std::string()
                                                        : path.substr(0, slash + 1));
}

}  // namespace converters
