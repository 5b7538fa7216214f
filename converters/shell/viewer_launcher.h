#pragma once
// Starts the listing viewer on a file a program has just written, so the
// user can check it.

#include <ostream>
#include <string>

namespace converters {

// Starts dlispeek, found through PATH, on the file: detached, in a session
// of its own, with the file's absolute path (a tape drive's name as it is)
// as its one argument (never a command line a shell would read). The viewer is reaped when it ends. When
// it cannot be started, the console gets "CreateProcess failed:
// GetLastError returned <errno>"; false.
bool LaunchViewer(const std::string& file_path, std::ostream& console);

}  // namespace converters
