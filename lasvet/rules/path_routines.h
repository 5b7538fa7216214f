#pragma once
// The parts of a path, a changed extension and the file-exists test. Paths
// are Linux paths: "/" is the only separator and ":" an ordinary character.

#include <string>
#include <string_view>

namespace lasvet {

// The folder of a path. The path is trimmed in place. A path ending in "/"
// is a folder and comes back whole; a path without "/" lies in the current
// folder, which comes back; otherwise the text before the last "/" ("/" for
// a file in the root).
std::string folderOfPath(std::string& path);

// The file name of a path, at most 200 characters. The path is trimmed in
// place; a path ending in "/" has none (empty text).
std::string fileNameOfPath(std::string& path);

// The name with its file name's last extension replaced: "/data/v1.2/well.las"
// with "log" gives "/data/v1.2/well.log", "a.b.las" gives "a.b.log". A "."
// in a folder name or at the start of the file name begins no extension. An
// empty extension (once trimmed) leaves the name without one; a name that
// trims to nothing comes back as it is.
std::string changeExtension(std::string_view name, std::string_view extension);

// True only for a regular file (through links); a folder, a FIFO or a
// device does not count, and the path is taken literally, without
// wildcards.
bool fileExists(std::string_view path);

}  // namespace lasvet
