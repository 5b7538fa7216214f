#pragma once
// Whether a disk input is an RP66 version 2 storage unit: its label (at
// the file's start, or inside the first TIF record) names version 2,
// "V2.nn" from byte 4, the way the RP66 engine tells the two labels apart
// (bytes 4 and 6 "V" and ".", byte 5 the major version). The access
// library reads version 1 units only: it takes a version 2 label for a
// version 1 one, finds no logical file behind it and reports a
// conversion of nothing as a success. The programs whose reader it is
// refuse such a unit before they read it.

#include <optional>
#include <string>

namespace converters {

// The label's version text ("V2.00"; a control byte in it shown as \xHH,
// TerminalText), or none: no such label, a file that
// does not open, no regular file (a tape drive is not read).
std::optional<std::string> Rp66Version2Label(const std::string& path);

}  // namespace converters
