/*
 * Walks a storage set's logical files in turn and collects their trimmed ids; an engine exception
 * ends the walk but keeps those already read.
 */
#include "asciiout/logical_files.h"

#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/rp66_file.h"

namespace asciiout {

std::vector<std::string> LogicalFileIds(const std::string& path) {
  std::vector<std::string> ids;
  framesrv::Rp66File file;
  try {
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return ids;
    do {
      std::string id;
      file.GetFileId(id);
      // An all-blank id gives npos, and npos + 1 wraps to 0, so it is listed as empty.
      id.erase(id.find_last_not_of(' ') + 1);
      ids.push_back(id);
    } while (file.NextLogicalFile() == 1);
  } catch (const framesrv::e66_Exception&) {
    // What was read stands.
  }
  file.Close();
  return ids;
}

}  // namespace asciiout
