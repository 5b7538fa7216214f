#include "converters/shell/unopened_file.h"

#include <errno.h>
#include <sys/stat.h>

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"

namespace converters {

namespace {

// What a name that is no file and no folder holds, as the lines say it.
const char* special_file_kind(mode_t mode) {
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

}  // namespace

std::optional<std::string> UnopenedFileLine(const std::string& path, const char* missing_line, const char* role) {
  // Looked at before it is opened: opening a pipe waits for its writer.
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    return format_text(kReadFileNotRegularLine, role, path.c_str(), special_file_kind(status.st_mode));
  }
  platform::File file;
  const platform::FileStatus opened = file.open(path, platform::OpenMode::read);
  if (opened.ok()) return std::nullopt;
  switch (opened.code) {
    case ENOENT:
    case ENOTDIR:
      return format_text(missing_line, path.c_str());
    case EISDIR:
      return format_text(kReadFileIsFolderLine, role, path.c_str());
    default:
      return format_text(kReadFileNotOpenedLine, role, path.c_str(), opened.text.c_str());
  }
}

}  // namespace converters
