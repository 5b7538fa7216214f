#pragma once
// Path texts. '/' is the only separator. The text helpers look at the text
// alone and never at the file system, so symbolic links and ".." stay as
// written.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files/file_status.h"

namespace platform {

// `tail` below `folder`, with one '/' between them. An absolute tail, or an
// empty folder, gives the tail; an empty tail gives the folder.
std::string join_path(std::string_view folder, std::string_view tail);

// The folder part of a path, trailing '/'s ignored: "a/b" -> "a", "a" -> ".",
// "/a" -> "/", "/" -> "/", "" -> ".".
std::string parent_folder(std::string_view path);

// The last part of a path, trailing '/'s ignored: "a/b" -> "b", "/" -> "".
std::string file_name(std::string_view path);

// The longest path the system takes whole (PATH_MAX less its ending zero):
// a longer one is refused by every call that takes a path (ENAMETOOLONG).
inline constexpr std::size_t kLongestPath = 4095;

// True when the system refuses `path` for its length alone.
bool path_too_long(std::string_view path);

// The process's current folder.
FileStatus current_folder(std::string& folder);

// `path` resolved against the current folder (an absolute path is returned
// as it is). Nothing changes folder, so other threads are not disturbed. An
// empty path is ENOENT, as the system says for opening "".
FileStatus absolute_path(const std::string& path, std::string& absolute);

}  // namespace platform
