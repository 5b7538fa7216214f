/*
 * Finds the XDG base folders from the environment and makes missing folders one level at a time. A
 * variable counts only when it holds an absolute path; otherwise the per-user folders fall back to
 * a place below home_folder, and the lists to fixed system folders. An empty string means that no
 * folder was found, and program_state_folder turns that into ENOENT before it makes anything.
 */
#include "platform/files/xdg_folders.h"

#include <errno.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/files/paths.h"
#include "platform/files/xdg_data_folders.h"

namespace platform {

namespace {

std::string absolute_variable(const char* name) {
  const char* value = getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

// The absolute entries of a colon-separated list of folders, in order.
std::vector<std::string> absolute_entries(const char* name) {
  const char* value = getenv(name);
  std::string_view list = value == nullptr ? std::string_view() : value;
  std::vector<std::string> folders;
  while (!list.empty()) {
    size_t colon = list.find(':');
    std::string_view entry = list.substr(0, colon);
    if (!entry.empty() && entry.front() == '/') folders.emplace_back(entry);
    // Without this stop, npos + 1 would wrap to 0 and remove_prefix would take nothing off, so the
    // loop would never end.
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return folders;
}

// Joining with an empty home would give a relative path, so the empty string is passed on instead.
std::string below_home(std::string_view tail) {
  std::string home = home_folder();
  return home.empty() ? std::string() : join_path(home, tail);
}

}  // namespace

std::string home_folder() {
  std::string home = absolute_variable("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(4096);
  struct passwd entry;
  struct passwd* found = nullptr;
  // ERANGE means the buffer is too small for the entry's strings, so it doubles from 4096 until
  // they fit. The strings lie in buffer, so pw_dir must be copied out before the function returns.
  while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
  return found->pw_dir;
}

std::string xdg_config_home() {
  std::string folder = absolute_variable("XDG_CONFIG_HOME");
  return folder.empty() ? below_home(".config") : folder;
}

std::string xdg_first_config_dir() {
  const std::vector<std::string> folders = absolute_entries("XDG_CONFIG_DIRS");
  return folders.empty() ? "/etc/xdg" : folders.front();
}

std::string xdg_data_home() {
  std::string folder = absolute_variable("XDG_DATA_HOME");
  return folder.empty() ? below_home(".local/share") : folder;
}

std::vector<std::string> xdg_data_dirs() {
  std::vector<std::string> folders = absolute_entries("XDG_DATA_DIRS");
  if (folders.empty()) folders = {"/usr/local/share", "/usr/share"};
  return folders;
}

std::string xdg_state_home() {
  std::string folder = absolute_variable("XDG_STATE_HOME");
  return folder.empty() ? below_home(".local/state") : folder;
}

FileStatus make_folders(const std::string& path, mode_t mode) {
  if (path.empty()) return FileStatus::from_errno(ENOENT);
  size_t end = 0;
  // Each round takes the path up to the next slash: "/a/b/" gives "/a", then "/a/b", then "/a/b/",
  // which is skipped for its closing slash. Searching from end + 1 steps over a leading slash.
  while (end != std::string::npos) {
    end = path.find('/', end + 1);
    std::string folder = path.substr(0, end);
    if (folder.empty() || folder.back() == '/') continue;
    if (mkdir(folder.c_str(), mode) == 0) {
      // mkdir leaves out what the umask forbids; the mode asked for is the
      // mode wanted.
      if (chmod(folder.c_str(), mode) != 0) return FileStatus::from_errno(errno);
      continue;
    }
    // A folder that already exists is fine and keeps its mode; stat follows links, so a link to a
    // folder passes too.
    if (errno != EEXIST) return FileStatus::from_errno(errno);
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return FileStatus::from_errno(errno);
    if (!S_ISDIR(info.st_mode)) return FileStatus::from_errno(ENOTDIR);
  }
  return FileStatus::success();
}

FileStatus program_state_folder(std::string_view program, std::string& folder) {
  folder.clear();
  std::string state = xdg_state_home();
  if (state.empty()) return FileStatus::from_errno(ENOENT);
  std::string wanted = join_path(join_path(state, kSuiteFolderName), program);
  FileStatus status = make_folders(wanted, 0700);
  // folder was cleared at the start, so it stays empty after a failure.
  if (status.ok()) folder = wanted;
  return status;
}

}  // namespace platform
