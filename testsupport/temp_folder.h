#pragma once
// A private temporary folder for one test, removed with everything in it when
// the object goes; and whole-file reads and writes of byte vectors. Failures
// throw std::runtime_error.

#include <filesystem>
#include <string_view>

#include "testsupport/bytes.h"

namespace testsupport {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes a file of that name in the folder and returns its path.
  std::filesystem::path write(std::string_view name, const Bytes& bytes) const;

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, const Bytes& bytes);
Bytes read_file(const std::filesystem::path& path);

}  // namespace testsupport
