#pragma once
// The rewriting behind the asciioutLAS class's Fix (las_interface.h): a
// finished LAS file brought into a wanted index direction, its STOP value
// corrected to the index of the last data row. The rules are in
// docs/architecture/asciicore.md ("The LAS rewriter").

#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace asciicore {

// Rewrites `las_file` into `new_file` (replaced whole), or, with an empty
// `new_file`, corrects its STOP line in place. `desired_direction` is
// "INCREASING", "DECREASING" or anything else (no direction). S_OK when it
// ran; E_FAIL when a file could not be read or written, or when the rows
// would have to be reversed without a new file; nothing is changed then.
platform::HRESULT rewrite_las_file(const std::string& las_file, const std::string& new_file,
                                   std::string_view desired_direction);

}  // namespace asciicore
