/*
 * Splits and rebuilds paths as plain text; only the current-folder lookup and the file test ask
 * the system.
 */
#include "lasvet/rules/path_routines.h"

#include <sys/stat.h>

#include "platform/files/paths.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

constexpr size_t kLongestFileName = 200;

void trimInPlace(std::string& text) { text = std::string(platform::formsrt::trim(text)); }

}  // namespace

// Trims the caller's own string, so the path it holds afterwards may be shorter.
std::string folderOfPath(std::string& path) {
  trimInPlace(path);
  if (!path.empty() && path.back() == '/') return path;
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    std::string folder;
    return platform::current_folder(folder).ok() ? folder : std::string();
  }
  // For "/well.las" the text before the slash is empty, hence the special case.
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string fileNameOfPath(std::string& path) {
  trimInPlace(path);
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1, kLongestFileName);
}

std::string changeExtension(std::string_view name, std::string_view extension) {
  if (platform::formsrt::trim(name).empty()) return std::string(name);
  size_t nameStart = name.rfind('/');
  nameStart = nameStart == std::string_view::npos ? 0 : nameStart + 1;
  size_t dot = name.rfind('.');
  // In "/data/v1.2/well" the last dot is at 8 and the name starts at 11, so nothing is cut and the
  // extension is appended.
  size_t end = dot != std::string_view::npos && dot > nameStart ? dot : name.size();
  std::string changed(name.substr(0, end));
  if (!platform::formsrt::trim(extension).empty()) changed += '.';
  changed += extension;
  return changed;
}

bool fileExists(std::string_view path) {
  if (path.empty()) return false;
  // stat follows links, so a link to a regular file counts.
  struct stat info;
  return stat(std::string(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace lasvet
