#pragma once
// The temporary file a batch conversion writes when its rows must be turned
// around afterwards: named as the ASCII output with "Temp" appended, beside
// it. It is created exclusively, so no file of that name is ever
// truncated: a name that is taken gets a unique suffix ("<ascii>Temp.x7Q2pa").
// The file is removed when the object goes, on every path of the run.

#include <string>

#include "platform/files/file_status.h"

namespace asciiout {

class FlipFile {
 public:
  FlipFile() = default;
  ~FlipFile() { Remove(); }
  FlipFile(const FlipFile&) = delete;
  FlipFile& operator=(const FlipFile&) = delete;

  // Creates the file for the ASCII output `asciiFile` and closes it again;
  // on failure there is no file and `path` names the one that was tried.
  platform::FileStatus Create(const std::string& asciiFile) { return Create(asciiFile, ""); }
  // The same, with `tail` after "Temp" (the window's row number).
  platform::FileStatus Create(const std::string& asciiFile, const std::string& tail);

  const std::string& path() const { return path_; }

  // Removes the file made by Create (once).
  void Remove();

 private:
  std::string path_;
  bool created_ = false;
};

}  // namespace asciiout
