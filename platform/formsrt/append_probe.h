#pragma once
// The forms runtime's test whether a file may be written: open the file for
// appending and close it again at once, writing nothing. A read-only file,
// a read-only file system or a file another program holds a lock on fails.
//
// Unlike platform::File's append mode the probe never creates a missing
// file, and nothing about the file changes (no byte, no length, no time).
// It opens only regular files: a FIFO, a device or a folder is refused
// before anything is opened, so no device is rewound and no FIFO blocks.

#include <string>

#include "platform/files/file_status.h"

namespace platform::formsrt {

// Success, or the failure as an errno value: ENOENT for a missing file,
// EISDIR for a folder, EINVAL for any other file that is not a regular
// file, EACCES, EROFS ... as the open answered, and EAGAIN when another
// open file holds a record lock on any part of the file. The descriptor
// is opened through /proc/self/fd, which Linux always has.
FileStatus probe_append_access(const std::string& path);

}  // namespace platform::formsrt
