#pragma once
// Whether a folder takes new output files, and making a missing one.

#include <string>

#include "platform/files/file_status.h"

namespace plexmoor {

// Tries the folder with a new file of a name nobody uses (made, then
// removed at once), never with a fixed name that may be a user's file.
// ENOENT: the folder (or one above it) is missing.
platform::FileStatus ProbeOutputFolder(const std::string& folder);

// Makes the folder, one level (its parent must exist): true when made.
bool MakeOutputFolder(const std::string& folder);

}  // namespace plexmoor
