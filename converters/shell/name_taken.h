#pragma once
// Whether a batch run's output name is already taken.

#include <string>

namespace converters {

// Whether anything stands under the name: a file, a folder, a pipe, a
// device, a link (also one that leads nowhere: writing there would write
// through the link or replace it). Looked at, never opened: opening a pipe
// waits for a writer.
bool NameTaken(const std::string& path);

}  // namespace converters
