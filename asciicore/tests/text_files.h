#pragma once
// Text files of the server's tests: written into and read from a private
// folder, the golden files beside the tests, and the server's objects made
// as a client makes them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "asciicore/asciicore.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/random/random_source.h"
#include "testsupport/bytes.h"
#include "testsupport/temp_folder.h"

namespace asciicore_test {

class TextFiles {
 public:
  std::string path(std::string_view name) const { return (folder_.path() / name).string(); }

  std::string write(std::string_view name, std::string_view text) const {
    return folder_.write(name, testsupport::text_bytes(text)).string();
  }

  static std::string read(const std::string& path) {
    const testsupport::Bytes bytes = testsupport::read_file(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // The names in the folder, sorted (no temporary file may be left).
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  testsupport::TempFolder folder_;
};

// A golden file of asciicore/tests/golden.
inline std::string golden(std::string_view name) {
  return TextFiles::read(std::string(ASCIICORE_GOLDEN) + "/" + std::string(name));
}

// The text cut at a random length, with up to seven random bits flipped
// and, one time in four, a run of 300 to 5,000 copies of one byte put in.
inline std::string damaged(const std::string& text, platform::RandomSource& random) {
  std::string damaged = text.substr(0, random.below(text.size() + 1));
  const uint64_t flips = random.below(8);
  for (uint64_t flip = 0; flip < flips && !damaged.empty(); ++flip) {
    damaged[random.below(damaged.size())] ^= static_cast<char>(1u << random.below(8));
  }
  if (random.below(4) == 0) {
    const size_t at = random.below(damaged.size() + 1);
    damaged.insert(at, 300 + random.below(4700), static_cast<char>(random.below(256)));
  }
  return damaged;
}

template <class Interface>
platform::ComPtr<Interface> made(const platform::Guid& clsid) {
  platform::ComPtr<Interface> object;
  EXPECT_EQ(platform::create_instance(asciicore::DllGetClassObject, clsid, object), platform::S_OK);
  return object;
}

}  // namespace asciicore_test
