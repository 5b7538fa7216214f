#pragma once
// Why a file a batch run must read does not open, said truly: the
// programs' own "does not exist" line is kept for a name nothing stands
// under, and a folder or a file the system will not open for the user is
// named as what it is (the line said "does not exist" for both).

#include <optional>
#include <string>

namespace converters {

// Opens `path` for reading and closes it again. Nothing when it opens; else
// the line that refuses the run: `missing_line` (its "%s" takes the path)
// when no file is under the name or a folder of its path is missing, else
// a line naming the file by its `role` ("/dlis input file") and the
// reason: it is a folder, a pipe, a device or a socket (never opened: a
// pipe would hold the run), or the system's text (a file the user may not
// read). The callers take tape drives apart before they ask.
std::optional<std::string> UnopenedFileLine(const std::string& path, const char* missing_line, const char* role);

}  // namespace converters
