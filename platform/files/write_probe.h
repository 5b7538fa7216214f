#pragma once
// Why a file took no more bytes. A writer that only learns that its writes
// failed (a library answering a status word) finds the system's reason
// again on the file it wrote: one byte more at the file's end fails as its
// writes did on a full disk or at the file-size limit.

#include <string>

#include "platform/files/file_status.h"

namespace platform {

// Writes one byte at the end of the file at `path` and takes it back: the
// failed write ("No space left on device", "File too large"), or success
// when the byte went through or the file does not open. The file keeps its
// length and its bytes.
FileStatus probe_one_more_byte(const std::string& path);

}  // namespace platform
