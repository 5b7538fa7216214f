/*
 * Lends out one private file at a time and copies its bytes onto the end of the log. given_ names
 * the file on loan and is empty between loans: Begin sets it, End copies and removes the file, and
 * the destructor removes one never ended. A second Begin without End drops the earlier file's
 * lines.
 */
#include "converters/shell/appended_log.h"

#include <vector>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace converters {

namespace {

constexpr char kPartPrefix[] = ".veltrane-log-";
constexpr size_t kCopyChunk = 65536;

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash is kept, so "/run.log" gives "/" and not an empty name; "run.log" gives ".".
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

}  // namespace

AppendedLog::~AppendedLog() {
  if (!given_.empty()) static_cast<void>(platform::remove_file(given_));
}

std::string AppendedLog::Begin() {
  if (!given_.empty()) static_cast<void>(platform::remove_file(given_));
  given_.clear();
  if (path_.empty()) return {};
  platform::File part;
  if (!platform::make_temp_file(folder_of(path_), kPartPrefix, part).ok()) return {};
  given_ = part.path();
  return given_;
}

bool AppendedLog::End() {
  if (given_.empty()) return false;
  platform::File part;
  platform::File log;
  platform::FileStatus status = part.open(given_, platform::OpenMode::read);
  if (status.ok()) status = log.open(path_, platform::OpenMode::append);
  std::vector<char> chunk(kCopyChunk);
  for (std::size_t done = 0; status.ok();) {
    status = part.read(chunk.data(), chunk.size(), done);
    // A read that succeeds with 0 bytes is the end of the file.
    if (!status.ok() || done == 0) break;
    status = log.write(chunk.data(), done);
  }
  // A failed close counts as a failed append.
  if (status.ok()) status = log.close();
  static_cast<void>(part.close());
  static_cast<void>(platform::remove_file(given_));
  given_.clear();
  return status.ok();
}

}  // namespace converters
