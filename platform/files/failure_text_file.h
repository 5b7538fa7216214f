#pragma once
// A file that says a write is running until the write ends, and says it
// failed when an interruption ends the program first (a read-while-write
// marker).

#include <string>
#include <string_view>

#include "platform/files/file_status.h"

namespace platform {

// Writes `text` to `path` (made when missing, emptied when there) and
// registers `failed_text` for it with the interrupt cleanup, both under one
// InterruptCleanupHold: an interruption taken by any thread finds the file
// written and registered, and rewrites it, or began before and nothing is
// written. `slot` receives the registration to give back with
// unregister_cleanup once the write has ended; -1 when nothing was written
// or registered.
FileStatus write_failure_text_file(const std::string& path, std::string_view text,
                                   std::string_view failed_text, int& slot);

}  // namespace platform
