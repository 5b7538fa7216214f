/*
 * Gives a fuzz run its place on disk: one private folder for the process, with inputs, emptied
 * output folders and settings beneath it. Failing to make the folder, an input or an output folder
 * aborts with a message, so a disk problem is not taken for a quiet run.
 */
#include "fuzz/input_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"

namespace fuzz {

const std::string& work_folder() {
  static platform::PrivateTempDir folder;
  static const std::string path = [] {
    if (!folder.create("veltrane-fuzz").ok()) {
      std::fprintf(stderr, "fuzz: no temporary folder\n");
      std::abort();
    }
    return folder.path();
  }();
  return path;
}

std::string write_input(const uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = work_folder() + "/" + name;
  platform::File out;
  std::size_t written = 0;
  // An empty input skips the write and still leaves a file. A folder within the name must already
  // exist.
  if (!out.open(path, platform::OpenMode::write).ok() ||
      (size > 0 && !out.write(data, size, written).ok()) || !out.close().ok()) {
    std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

void keep_settings_apart() {
  static const bool kept_apart = [] {
    setenv("XDG_STATE_HOME", (work_folder() + "/state").c_str(), 1);
    setenv("VELTRANE_CONFIG_ROOT", (work_folder() + "/config").c_str(), 1);
    return true;
  }();
  (void)kept_apart;
}

std::string empty_folder(const std::string& name) {
  const std::string path = work_folder() + "/" + name;
  std::error_code failed;
  std::filesystem::remove_all(path, failed);
  // A folder that was not there is no error for remove_all, so first use works too.
  if (failed || !std::filesystem::create_directory(path, failed)) {
    std::fprintf(stderr, "fuzz: cannot empty %s\n", path.c_str());
    std::abort();
  }
  return path;
}

}  // namespace fuzz
