#pragma once
// The superuser reads and writes whatever a file's or folder's permissions
// say: a run that must meet them is started as the user "nobody" (through
// setpriv) when the tests run as root.

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace asciiout_test {

// Makes `folder` and what it holds readable to others, and gives the words
// that start `arguments` (the program first) as "nobody" when this process
// is root; the words as they are otherwise. Empty when that cannot be done
// (no setpriv, a folder above `folder` or the program closed to others):
// the run cannot be tried.
inline std::vector<std::string> as_unprivileged_user(const std::vector<std::string>& arguments,
                                                     const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (geteuid() != 0) return arguments;
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) return {};
  const auto open_to_others = [](fs::path path) {
    for (path = path.parent_path(); !path.empty() && path != path.root_path();
         path = path.parent_path()) {
      struct stat info {};
      if (stat(path.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
    }
    return true;
  };
  if (!open_to_others(folder) || !open_to_others(arguments.front())) return {};
  fs::permissions(folder, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const fs::perms others = entry.is_directory() ? fs::perms::others_read | fs::perms::others_exec
                                                  : fs::perms::others_read;
    fs::permissions(entry.path(), others, fs::perm_options::add);
  }
  std::vector<std::string> words = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                                    "--"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  return words;
}

}  // namespace asciiout_test
