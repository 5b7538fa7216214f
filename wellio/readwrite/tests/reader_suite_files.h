#pragma once
// The DLIS and LIS files of the shared reader suite (../shared/testdata
// beside the project, VELTRANE_TESTDATA in tests), for the tests that read
// or write them all; empty when the suite is absent.

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace wellio::test {

inline std::filesystem::path reader_suite() {
  const char* root = std::getenv("VELTRANE_TESTDATA");
  return root == nullptr ? std::filesystem::path()
                         : std::filesystem::path(root) / "dlis-lis-reader-suite";
}

inline bool reader_suite_present() {
  return !reader_suite().empty() && std::filesystem::exists(reader_suite());
}

// The suite's whole files of an extension (".dlis", ".lis", in any case;
// its .part files are fragments), sorted.
inline std::vector<std::filesystem::path> reader_suite_files(const std::string& wanted) {
  std::vector<std::filesystem::path> found;
  if (!reader_suite_present()) return found;
  for (const auto& e : std::filesystem::recursive_directory_iterator(reader_suite())) {
    if (!e.is_regular_file()) continue;
    std::string extension = e.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == wanted) found.push_back(e.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

inline std::vector<std::filesystem::path> reader_suite_dlis_files() {
  return reader_suite_files(".dlis");
}

// The suite names the files it damaged on purpose.
inline bool damaged_on_purpose(const std::filesystem::path& file) {
  const std::string name = file.string();
  for (const char* mark :
       {"truncated", "wrong", "zeroed", "error", "too-small", "broken", "invalid", "missing", "bad",
        "disaligned", "incomplete", "inconsistency"}) {
    if (name.find(mark) != std::string::npos) return true;
  }
  return false;
}

}  // namespace wellio::test
