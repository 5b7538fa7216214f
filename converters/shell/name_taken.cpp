/*
 * Takes the status of the name itself, links not followed; a failed lookup answers false.
 */
#include "converters/shell/name_taken.h"

#include <filesystem>
#include <system_error>

namespace converters {

bool NameTaken(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace converters
