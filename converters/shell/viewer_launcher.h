#pragma once
// Starts the listing viewer on a file a program has just written, so the
// user can check it.

#include <ostream>
#include <string>

namespace converters {

// The variable that names the viewer to start instead (its path as it
// stands): the tests' recording viewer, which the build's real dlispeek
// beside the test programs would otherwise stand in front of.
inline constexpr char kViewerOverrideVariable[] = "VELTRANE_LISTING_VIEWER";

// The viewer to start: the override's program when the variable is set and
// not empty; else dlispeek beside the program's own executable (in
// `own_folder`) when it is there and may be run, as the build and an
// installation put the suite's programs together; else the bare name,
// found through PATH.
std::string ViewerProgram(const std::string& own_folder);

// Starts the viewer (ViewerProgram of this program's folder) on the file:
// detached, in a session of its own, with the file's absolute path (a tape
// drive's name as it is) as its one argument (never a command line a shell
// would read). The viewer is reaped when it ends. When it cannot be
// started, the console gets "CreateProcess failed: GetLastError returned
// <errno>"; false.
bool LaunchViewer(const std::string& file_path, std::ostream& console);

}  // namespace converters
