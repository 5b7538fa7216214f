#pragma once
// The devices' disk files are platform::Files opened in the C library's
// binary modes, as the drivers name them.

#include <string>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace framesrv {

// "rb" an existing file for reading; "wb" created or emptied for writing;
// "w+b" the same for reading and writing; "r+b" an existing file for reading
// and writing. Any other mode is EINVAL.
platform::FileStatus open_in_mode(platform::File& file, const std::string& path, const char* mode);

}  // namespace framesrv
