#pragma once
// What a program does with a DLIS or LIS file through wellio: open the
// unit, and for each logical file read its static data, every attribute's
// value as text, every frame type's channels bound as reals, and every
// frame.

#include <string>

namespace fuzz {

void read_with_wellio(const std::string& path);

}  // namespace fuzz
