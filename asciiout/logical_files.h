#pragma once
// The logical files of a DLIS storage set, for telling which of them a
// conversion (which takes the first) left out.

#include <string>
#include <vector>

namespace asciiout {

// The ids of the storage set's logical files in order, trailing blanks
// dropped; empty when the file does not open as a DLIS storage set. Reads
// the whole set.
std::vector<std::string> LogicalFileIds(const std::string& path);

}  // namespace asciiout
