#pragma once
// Whether the windows may write where a user points them, found out without
// touching any file of the user's: a folder is tried with a fresh file of a
// name no one else holds, removed at once; a file is opened without being
// changed, or, when it does not exist yet, its folder is tried.

#include <string>

#include "platform/files/file_status.h"

namespace converters {

// Success when a file can be made in the folder (ENOENT when the folder
// does not exist).
platform::FileStatus ProbeFolderWritable(const std::string& folder);

// Success when the file can be written: an existing file opens for writing
// (its bytes untouched), a new one could be made in its folder.
platform::FileStatus ProbeFileWritable(const std::string& path);

}  // namespace converters
