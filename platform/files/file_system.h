#pragma once
// Questions about files by name, and deleting them.

#include <cstdint>
#include <string>

#include "platform/files/file_status.h"

namespace platform {

// True when something exists under `path` (a file, a folder, ...), following
// symbolic links: a link whose target is gone does not exist.
bool file_exists(const std::string& path);

// Deletes a file (not a folder). Deleting works while another process still
// has the file open; that process keeps reading it until it closes it.
FileStatus remove_file(const std::string& path);

// Gives the file `from` the name `to` unless something already has that
// name: an existing file is never replaced (EEXIST then).
FileStatus rename_without_replacing(const std::string& from, const std::string& to);

// Bytes an ordinary user may still write on the file system that holds
// `path`. The path need not exist yet (an output file about to be made):
// the nearest folder above it that exists is asked instead.
FileStatus free_space_bytes(const std::string& path, uint64_t& bytes);

// True when both paths name the same file (same device and inode), through
// hard links and symbolic links alike; false when either does not exist.
bool same_file(const std::string& first, const std::string& second);

}  // namespace platform
