#pragma once
// Group 1 of both catalogues: whether the LAS file exists, is not empty,
// may be written, ends its lines with CR LF, is plain ASCII and is named
// ".las". These checks look at bytes and at the file system, not at LAS.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Checks 1.1 to 1.6 into outcomes 0 to 5, which the caller passes empty.
// A missing file, a path that is no regular file (Linux has no hidden
// attribute: a folder, FIFO or device takes that finding), an empty file
// or one that may not be written ends the group before the line ends are
// looked at. Answers -1 when all six passed, else 1.
int16_t checkFileGroup(const std::string& path, GroupOutcomes& outcomes);

// Looks at the first 4096 bytes of the file (the head) and at its last
// 4096 (the tail; the head again for a smaller file): -1 when both end
// their lines cleanly in CR LF; 1 with the Unix finding in `termination`
// when LF alone ends them (CR alone reads the same), or with a single blank
// in `ascii` when the head holds a NUL byte; 0 when no verdict can be given
// (CR CR LF or CR LF LF where the first line end stands) or reading failed,
// with the error's description and number in `errorText`.
int16_t checkLineTermination(const std::string& path, std::string& termination, std::string& ascii,
                             std::string& errorText);

}  // namespace lasvet
