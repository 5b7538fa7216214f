#pragma once
// Why the conversion server could not write its output. The server answers
// only that the run failed; the system's reason is found again on the file
// it wrote: one byte more at the file's end fails as the server's write
// did on a full disk or at the file-size limit.

#include <string>

namespace asciiout {

// The system's reason ("No space left on device", "File too large") why
// the file at `path` takes no more bytes, or empty when a byte goes through
// (the run failed for another reason) or the file does not open. The file
// keeps its length and its bytes.
std::string WriteRefusalReason(const std::string& path);

}  // namespace asciiout
