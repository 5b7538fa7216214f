#pragma once
// The shared reader suite of DLIS and LIS files (beside the project, where
// VELTRANE_TESTDATA points): its folder and its files by extension. Tests
// that use it skip when it is not there.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace framesrv::test {

inline std::filesystem::path reader_suite_folder() {
  const char* root = std::getenv("VELTRANE_TESTDATA");
  return root == nullptr ? std::filesystem::path()
                         : std::filesystem::path(root) / "dlis-lis-reader-suite";
}

inline bool reader_suite_missing() {
  return reader_suite_folder().empty() || !std::filesystem::exists(reader_suite_folder());
}

// The suite's files with one of the extensions, in name order.
inline std::vector<std::filesystem::path> reader_suite_files(
    const std::vector<std::string>& extensions) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(reader_suite_folder())) {
    if (!entry.is_regular_file()) continue;
    if (std::find(extensions.begin(), extensions.end(), entry.path().extension().string()) !=
        extensions.end()) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace framesrv::test
