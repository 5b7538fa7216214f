#include "asciiout/flip_file.h"

#include <errno.h>

#include "asciiout/asciiout_texts.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace asciiout {

platform::FileStatus FlipFile::Create(const std::string& asciiFile, const std::string& tail) {
  Remove();
  path_ = asciiFile + std::string(texts::kFlipSuffix) + tail;
  platform::File file;
  platform::FileStatus status = file.open(path_, platform::OpenMode::create_new);
  if (status.code == EEXIST) {
    // The name is taken: a new file beside it ("<name>.XXXXXX").
    status = platform::make_temp_file("", path_ + ".", file);
    if (status.ok()) path_ = file.path();
  }
  if (!status.ok()) return status;
  created_ = true;
  return file.close();
}

void FlipFile::Remove() {
  if (!created_) return;
  created_ = false;
  (void)platform::remove_file(path_);
}

}  // namespace asciiout
