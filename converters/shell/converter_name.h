#pragma once
// The name a conversion job hands the converter for a file the user named.
// The converter reads a name that begins with "@" as a list of input
// names, and drops a double quote at a name's start (and then one at its
// end): an input "@x.lis" was read as a list and failed as "not a LIS
// file"; an output "\"o.dlis" was written as o.dlis and left there. Such a
// disk name is handed over as "./NAME", the same file, which the
// converter takes as it stands. Blanks at a name's end it drops too, and
// no form of the name keeps them: "in.lis " was read as in.lis.

#include <string>

namespace converters {

// `path` itself, or "./" and `path` for a relative disk path that begins
// with "@" or a double quote. A tape's name is handed as it is.
std::string ConverterName(const std::string& path);

// Whether the converter would take `path` without its end (it ends in a
// blank): another file's name, which a run must not convert or write.
bool ConverterCutsName(const std::string& path);

}  // namespace converters
