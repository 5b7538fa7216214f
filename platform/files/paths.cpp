/*
 * Joins and splits path texts by their '/'s alone; only current_folder asks the system anything.
 * parent_folder and file_name both measure the path without its trailing '/'s first, so they agree
 * on where the last part starts. absolute_path puts current_folder's answer in front of a relative
 * path through join_path, leaving any ".." in it.
 */
#include "platform/files/paths.h"

#include <errno.h>
#include <unistd.h>

#include <climits>
#include <vector>

namespace platform {

namespace {

// Length of `path` without its trailing '/'s; a path of only '/'s keeps one.
size_t trimmed_length(std::string_view path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  return end;
}

static_assert(kLongestPath == PATH_MAX - 1);

}  // namespace

bool path_too_long(std::string_view path) { return path.size() > kLongestPath; }

std::string join_path(std::string_view folder, std::string_view tail) {
  if (folder.empty() || (!tail.empty() && tail.front() == '/')) return std::string(tail);
  if (tail.empty()) return std::string(folder);
  std::string joined(folder);
  if (joined.back() != '/') joined += '/';
  joined += tail;
  return joined;
}

std::string parent_folder(std::string_view path) {
  size_t end = trimmed_length(path);
  if (end == 0) return ".";
  // The search starts before the trailing '/'s: "a/b//" has end 3, so the '/' at 1 is found and
  // "a" comes back.
  size_t slash = path.rfind('/', end - 1);
  if (slash == std::string_view::npos) return ".";
  while (slash > 0 && path[slash - 1] == '/') --slash;
  if (slash == 0) return "/";
  return std::string(path.substr(0, slash));
}

std::string file_name(std::string_view path) {
  size_t end = trimmed_length(path);
  if (end == 1 && path[0] == '/') return {};
  size_t slash = end == 0 ? std::string_view::npos : path.rfind('/', end - 1);
  size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  return std::string(path.substr(start, end - start));
}

FileStatus current_folder(std::string& folder) {
  folder.clear();
  std::vector<char> buffer(256);
  // ERANGE means the buffer was too small, so 256 bytes become 512 and so on; another error ends
  // the search with `folder` empty.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return FileStatus::from_errno(errno);
    buffer.resize(buffer.size() * 2);
  }
  folder = buffer.data();
  return FileStatus::success();
}

FileStatus absolute_path(const std::string& path, std::string& absolute) {
  absolute.clear();
  if (path.empty()) return FileStatus::from_errno(ENOENT);
  if (path.front() == '/') {
    absolute = path;
    return FileStatus::success();
  }
  std::string folder;
  FileStatus status = current_folder(folder);
  if (!status.ok()) return status;
  absolute = join_path(folder, path);
  return FileStatus::success();
}

}  // namespace platform
