/*
 * Finds a support file by joining its name to each folder in turn and taking the first result that
 * is a regular file. relative_lookup_name vets the name first, and a refused name skips the
 * search. The list of folders is built anew on each sms_searchPathName call, starting from the
 * Linux link /proc/self/exe.
 */
#include "platform/utilbase/search_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/paths.h"

namespace platform {
namespace {

// The name with '\' read as '/', or empty when it may not be looked up:
// absolute, or climbing out of the folder with "..".
std::string relative_lookup_name(std::string_view name) {
  std::string relative(name);
  for (char& c : relative) {
    if (c == '\\') c = '/';
  }
  if (relative.empty() || relative.front() == '/') return {};
  size_t start = 0;
  // Compares whole parts between slashes: "a/../b" is refused, while "a..b" passes. After the last
  // part, `start` becomes size + 1 and ends the loop.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(start, end - start, "..") == 0) return {};
    start = end + 1;
  }
  return relative;
}

bool is_regular_file(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link to a regular file counts.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string program_folder() {
  char program[PATH_MAX];
  // readlink adds no NUL, so the length it returns must bound the text.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return {};
  return parent_folder(std::string_view(program, static_cast<size_t>(length)));
}

std::vector<std::string> search_path_folders() {
  std::vector<std::string> folders;
  const std::string folder = program_folder();
  if (!folder.empty()) {
    folders.push_back(folder);
    folders.push_back(parent_folder(folder));
  }
  folders.emplace_back(kMachineSupportFolder);
  return folders;
}

std::string search_folders_for(std::string_view name, const std::vector<std::string>& folders) {
  const std::string relative = relative_lookup_name(name);
  if (!relative.empty()) {
    for (const std::string& folder : folders) {
      std::string candidate = join_path(folder, relative);
      if (is_regular_file(candidate)) return candidate;
    }
  }
  // Gives back the caller's spelling, with any '\' still in it.
  return std::string(name);
}

std::string sms_searchPathName(std::string_view name) {
  return search_folders_for(name, search_path_folders());
}

}  // namespace platform
