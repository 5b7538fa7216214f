#pragma once
// Where lasvet's front end keeps the files it works on (the repair's
// working copy, the unwrapped copy, an unwrap in place before it replaces
// its file), how it copies files, and how its routines stop at a failed
// read or write. Work files live in a private folder of this process, never
// in a fixed shared place or beside the program, and a file a user keeps is
// only ever replaced whole.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace lasvet {

// The process's private folder (platform::PrivateTempDir), made at the
// first call and removed with its contents when the program ends; empty
// text when it cannot be made.
const std::string& workFolder();

// The path of the named work file in that folder; empty text without one.
std::string workFilePath(std::string_view name);

// The repair's working copy ("templas.~#~").
std::string repairCopyPath();

// Appends the bytes of the file at `path` from the 0-based `offset` to its
// end to `to`, in large blocks.
platform::FileStatus appendFileTail(const std::string& path, int64_t offset, platform::File& to);

// Why a routine working on files stopped: the system's text of a failed
// read or write, or a reason of the routine's own (empty for none).
struct WorkStop {
  std::string text;
};

// Throws WorkStop with the status's text when the status is a failure.
void stopIfFailed(const platform::FileStatus& status);

// Makes `target` a copy of `source` through platform::AtomicWriter: the
// target keeps its old content (and its permission bits) unless the whole
// copy succeeded.
platform::FileStatus replaceWithCopy(const std::string& source, const std::string& target);

}  // namespace lasvet
