/*
 * Turns a key path into a folder, a file part and a section, and matches the file part against the
 * names on disk. `locate_key` works on the text and the environment alone and never looks whether
 * the file exists; the `find_` functions list the folder afresh on each call, so files that come
 * or go are noticed. Nothing is kept between calls.
 */
#include "platform/registry/key_location.h"

#include <dirent.h>
#include <errno.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"
#include "platform/registry/ini_document.h"
#include "platform/registry/registry_answers.h"

namespace platform::registry {

namespace {

constexpr std::string_view kFileExtension = ".ini";
constexpr std::string_view kTopParts[] = {"Software", "Veltrane"};

// Empty parts are kept: "A\\B" with a doubled backslash gives "A", "" and "B", and an empty path
// gives one empty part, so the result has at least one element. The parts are views into the
// caller's path and must not outlive it.
std::vector<std::string_view> split_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t slash = path.find('\\');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    path.remove_prefix(slash + 1);
  }
}

bool is_key_file_name(std::string_view name) {
  return name.size() > kFileExtension.size() &&
         same_name(name.substr(name.size() - kFileExtension.size()), kFileExtension) &&
         name.substr(0, name.size() - kFileExtension.size()).find('\\') == std::string_view::npos;
}

// The names of the folder's entries that may be key files.
long list_folder_key_files(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return answer_from_errno(errno);
  while (const dirent* entry = readdir(listing)) {
    // Drops only entries reported as folders. Links and entries whose type the file system doesn't
    // report stay in, so a name listed here need not be a plain file.
    if (entry->d_type != DT_DIR && is_key_file_name(entry->d_name)) names.emplace_back(entry->d_name);
  }
  closedir(listing);
  return kSuccess;
}

}  // namespace

std::string root_folder(Root root) {
  const char* moved = getenv("VELTRANE_CONFIG_ROOT");
  // A variable set to the empty text counts as unset.
  if (moved != nullptr && moved[0] != '\0') return join_path(moved, root == Root::user ? "user" : "machine");
  std::string base = root == Root::user ? xdg_config_home() : xdg_first_config_dir();
  return base.empty() ? std::string() : join_path(base, kSuiteFolderName);
}

long locate_key(Root root, std::string_view path, KeyLocation& location) {
  std::vector<std::string_view> parts = split_parts(path);
  for (std::string_view part : parts) {
    // Checked before the top parts, so a path outside Software\Veltrane with an empty part answers
    // kInvalidParameter, not kNotFound.
    if (part.empty() || part.find('\0') != std::string_view::npos) return kInvalidParameter;
  }
  if (parts.size() < 2 || !same_name(parts[0], kTopParts[0]) || !same_name(parts[1], kTopParts[1])) {
    return kNotFound;
  }
  // Only this part becomes a file name, where "/" would lead into another folder; section names
  // may contain it.
  if (parts.size() > 2 && parts[2].find('/') != std::string_view::npos) return kInvalidParameter;
  location.folder = root_folder(root);
  location.file = parts.size() > 2 ? std::string(parts[2]) : std::string();
  location.section.clear();
  // Software\Veltrane\Lasvet\Printers\Plotter 1 has five parts: parts[2] is the file Lasvet, and
  // parts 3 and 4 join to the section Printers\Plotter 1.
  for (size_t i = 3; i < parts.size(); ++i) {
    if (i > 3) location.section += '\\';
    location.section += parts[i];
  }
  return location.folder.empty() ? kNotFound : kSuccess;
}

std::vector<std::string> find_key_files(const KeyLocation& location) {
  std::vector<std::string> matches;
  if (location.is_root_key()) return matches;
  const std::string wanted = location.file + std::string(kFileExtension);
  std::vector<std::string> names;
  // A folder that can't be listed gives the same empty result as one without a match.
  if (list_folder_key_files(location.folder, names) != kSuccess) return matches;
  for (const std::string& name : names) {
    if (same_name(name, wanted)) matches.push_back(name);
  }
  // For "Lasvet.ini" the names "LASVET.ini", "lasvet.ini" and "Lasvet.ini" sort to "Lasvet.ini",
  // "LASVET.ini", "lasvet.ini". This must run on bare names, before the folder is joined on, or
  // none would equal `wanted`.
  std::sort(matches.begin(), matches.end(), [&wanted](const std::string& first, const std::string& second) {
    return (first == wanted) != (second == wanted) ? first == wanted : first < second;
  });
  for (std::string& match : matches) match = join_path(location.folder, match);
  return matches;
}

std::string find_key_file(const KeyLocation& location) {
  std::vector<std::string> files = find_key_files(location);
  return files.empty() ? std::string() : files.front();
}

long list_key_files(const std::string& folder, std::vector<std::string>& names) {
  long answer = list_folder_key_files(folder, names);
  if (answer != kSuccess) return answer;
  // Can't underflow: `is_key_file_name` let through only names longer than the extension.
  for (std::string& name : names) name.resize(name.size() - kFileExtension.size());
  // `std::unique` drops only neighbours, so the sort must use the same case rule: "lasvet",
  // "Plot", "LASVET" becomes "LASVET", "lasvet", "Plot", then "LASVET", "Plot".
  std::sort(names.begin(), names.end(), name_less);
  auto same = [](const std::string& first, const std::string& second) { return same_name(first, second); };
  names.erase(std::unique(names.begin(), names.end(), same), names.end());
  return kSuccess;
}

std::string new_key_file(const KeyLocation& location) {
  return join_path(location.folder, location.file + std::string(kFileExtension));
}

}  // namespace platform::registry
