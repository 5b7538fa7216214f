/*
 * Finds a standards document by trying folders in order of preference. One function builds the
 * list without checking that the folders exist; the other takes a list from its caller, joins the
 * name to each folder and stops at the first regular file.
 */
#include "lasvet/help/standards_documents.h"

#include <sys/stat.h>

#include "platform/files/paths.h"
#include "platform/files/xdg_data_folders.h"
#include "platform/files/xdg_folders.h"

namespace lasvet {

namespace {

constexpr std::string_view kProgramName = "lasvet";

std::string suiteDataFolder(const std::string& base) {
  return platform::join_path(platform::join_path(base, platform::kSuiteFolderName), kProgramName);
}

}  // namespace

std::vector<std::string> standardsDocumentFolders(const std::string& programFolder) {
  std::vector<std::string> folders;
  if (!programFolder.empty()) folders.push_back(programFolder);
  const std::string dataHome = platform::xdg_data_home();
  if (!dataHome.empty()) folders.push_back(suiteDataFolder(dataHome));
  for (const std::string& base : platform::xdg_data_dirs())
    folders.push_back(suiteDataFolder(base));
  return folders;
}

DocumentSearch findStandardsDocument(std::string_view name,
                                     const std::vector<std::string>& folders) {
  DocumentSearch search;
  for (const std::string& folder : folders) {
    std::string path = platform::join_path(folder, name);
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file counts. A path that cannot be
    // examined is treated like a missing one, and the search goes on.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      search.path = std::move(path);
      return search;
    }
    search.searched.push_back(std::move(path));
  }
  return search;
}

}  // namespace lasvet
