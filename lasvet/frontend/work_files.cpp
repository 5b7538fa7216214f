/*
 * Work file paths are built on one per-process folder, while the copying passes a file status from
 * step to step, so the first failure skips the rest and is what the caller gets.
 */
#include "lasvet/frontend/work_files.h"

#include <memory>

#include "lasvet/frontend/frontend_texts.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace lasvet {

namespace {

constexpr size_t kCopyBlock = 1024 * 1024;
constexpr std::string_view kFolderPrefix = "lasvet";

}  // namespace

const std::string& workFolder() {
  static platform::PrivateTempDir folder;
  // An empty path means no folder exists yet, so a failed creation is tried again at the next
  // call.
  if (folder.path().empty()) (void)folder.create(kFolderPrefix);
  return folder.path();
}

std::string workFilePath(std::string_view name) {
  const std::string& folder = workFolder();
  return folder.empty() ? std::string() : platform::join_path(folder, name);
}

std::string repairCopyPath() { return workFilePath(frontend_texts::kRepairCopyName); }

platform::FileStatus appendFileTail(const std::string& path, int64_t offset, platform::File& to) {
  platform::File from;
  platform::FileStatus status = from.open(path, platform::OpenMode::read);
  if (status.ok()) status = from.seek(offset);
  const std::unique_ptr<char[]> block(new char[kCopyBlock]);
  while (status.ok()) {
    size_t done = 0;
    status = from.read(block.get(), kCopyBlock, done);
    if (status.ok() && done > 0) status = to.write(block.get(), done);
    // A short read marks the end of the file. A tail of exactly 2 MiB takes two full reads and a
    // third that yields 0 bytes and writes nothing.
    if (done < kCopyBlock) break;
  }
  return status;
}

void stopIfFailed(const platform::FileStatus& status) {
  // Turns a status into an exception, which writeVersion3File catches and returns as its answer.
  if (!status.ok()) throw WorkStop{status.text};
}

platform::FileStatus replaceWithCopy(const std::string& source, const std::string& target) {
  platform::AtomicWriter writer;
  platform::FileStatus status = writer.open(target);
  if (status.ok()) status = appendFileTail(source, 0, writer.file());
  // Reached only after a complete copy; otherwise the writer is destroyed uncommitted.
  if (status.ok()) status = writer.commit();
  return status;
}

}  // namespace lasvet
