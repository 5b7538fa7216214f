#include "converters/shell/unopened_file.h"

#include <errno.h>

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"

namespace converters {

std::optional<std::string> UnopenedFileLine(const std::string& path, const char* missing_line, const char* role) {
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
