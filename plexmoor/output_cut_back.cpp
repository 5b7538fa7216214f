/*
 * Remembers the output's length on disk at the start of a logical file and truncates the file to
 * it on request, so the caller marks first and cuts only after closing the output.
 */
#include "plexmoor/output_cut_back.h"

#include <filesystem>
#include <system_error>

#include "platform/files/file.h"
#include "plexmoor/file_header_scan.h"

namespace plexmoor {

namespace {

// A visible record this long holds the longest FILE-HEADER record.
constexpr uint32_t kShortestCutBackRecord = 1024;

}  // namespace

void OutputCutBack::MarkFileStart() {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(path_, error);
  // On an error the length is no real size, so CutBack tests this flag before it looks at
  // fileStart_.
  markFailed_ = static_cast<bool>(error);
  fileStart_ = length;
}

bool OutputCutBack::CutBack() {
  if (markFailed_) return false;
  if (!fileStart_) return true;
  platform::File file;
  return file.open(path_, platform::OpenMode::read_write).ok() &&
         file.truncate(static_cast<int64_t>(*fileStart_)).ok() && file.close().ok();
}

bool CombineCanCutBack(const std::string& firstInput) {
  const std::optional<uint32_t> maximum = LabelledMaximumRecordLength(firstInput);
  return maximum && *maximum >= kShortestCutBackRecord;
}

}  // namespace plexmoor
