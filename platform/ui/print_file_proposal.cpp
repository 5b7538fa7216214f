/*
 * Builds the proposed path from the document's name and the first folder that exists, without
 * creating anything.
 */
#include "platform/ui/print_file_proposal.h"

#include <filesystem>
#include <system_error>

namespace platform::ui {

std::string ProposedPrintFile(const std::string& document, const std::string& fallback_folder) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const auto is_folder = [&ignored](const fs::path& candidate) {
    return !candidate.empty() && fs::is_directory(candidate, ignored);
  };
  const fs::path path(document);
  fs::path folder = path.parent_path();
  // A bare "notes.txt" has an empty parent, so it goes to the fallback.
  if (!is_folder(folder))
    folder = is_folder(fallback_folder) ? fs::path(fallback_folder) : fs::current_path(ignored);
  // Only the last extension is replaced: "log.tar.gz" gives "log.tar.pdf".
  const fs::path name = fs::path(path.filename()).replace_extension(".pdf");
  return (fs::absolute(folder, ignored) / name).lexically_normal().string();
}

}  // namespace platform::ui
