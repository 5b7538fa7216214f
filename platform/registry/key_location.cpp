#include "platform/registry/key_location.h"

#include <dirent.h>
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

std::vector<std::string_view> split_parts(std::string_view path) {
  std::vector<std::string_view> parts;
  while (true) {
    size_t slash = path.find('\\');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace

std::string root_folder(Root root) {
  const char* moved = getenv("VELTRANE_CONFIG_ROOT");
  if (moved != nullptr && moved[0] != '\0') return join_path(moved, root == Root::user ? "user" : "machine");
  std::string base = root == Root::user ? xdg_config_home() : xdg_first_config_dir();
  return base.empty() ? std::string() : join_path(base, kSuiteFolderName);
}

long locate_key(Root root, std::string_view path, KeyLocation& location) {
  std::vector<std::string_view> parts = split_parts(path);
  for (std::string_view part : parts) {
    if (part.empty() || part.find('\0') != std::string_view::npos) return kInvalidParameter;
  }
  if (parts.size() < 3 || !same_name(parts[0], kTopParts[0]) || !same_name(parts[1], kTopParts[1])) {
    return kNotFound;
  }
  if (parts[2].find('/') != std::string_view::npos) return kInvalidParameter;
  location.folder = root_folder(root);
  location.file = std::string(parts[2]);
  location.section.clear();
  for (size_t i = 3; i < parts.size(); ++i) {
    if (i > 3) location.section += '\\';
    location.section += parts[i];
  }
  return location.folder.empty() ? kNotFound : kSuccess;
}

std::string find_key_file(const KeyLocation& location) {
  const std::string wanted = location.file + std::string(kFileExtension);
  DIR* folder = opendir(location.folder.c_str());
  if (folder == nullptr) return {};
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(folder)) {
    if (same_name(entry->d_name, wanted)) matches.emplace_back(entry->d_name);
  }
  closedir(folder);
  if (matches.empty()) return {};
  auto exact = std::find(matches.begin(), matches.end(), wanted);
  if (exact == matches.end()) exact = std::min_element(matches.begin(), matches.end());
  return join_path(location.folder, *exact);
}

std::string new_key_file(const KeyLocation& location) {
  return join_path(location.folder, location.file + std::string(kFileExtension));
}

}  // namespace platform::registry
