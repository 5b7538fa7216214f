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
// 4096 (the tail; the head again for a smaller file): 1 with a single blank
// in `ascii` when the head holds a NUL byte; 0 when no verdict can be given
// (CR CR LF or CR LF LF where the first line end stands) or reading failed,
// with the error's description and number in `errorText`; the Unix finding
// in `termination` when the windows show LF alone ending lines (CR alone
// reads the same). Then the whole file is read: an LF without a CR before
// it anywhere gives the Unix finding too (the windows alone let a CR LF
// file with LF-ended lines further in pass), and a byte above 127 anywhere
// a single blank in `ascii`. -1 when both stay empty, else 1.
int16_t checkLineTermination(const std::string& path, std::string& termination, std::string& ascii,
                             std::string& errorText);

}  // namespace lasvet
