#pragma once
// The frames a conversion made its rows without: those of records the
// server's reading lost (a damaged visible record), those of frame records
// that name a frame type no FRAME object of their file describes (the
// server's reading passes them over) and those whose reading failed (a
// frame record shorter than its frame, say). A conversion that met one
// ends failed. What the batch run and the window say of it, naming the
// input; and of the frames passed over for a damaged index, which do not
// fail it.

#include <optional>
#include <string>

#include "asciicore/convert_interface.h"

namespace asciiout {

// "The ROLE PATH is damaged: N of its frame data records ... Nothing was
// converted." (or "...: records of it were lost while it was read", or
// "...: N of its frames could not be read", those met joined by "; ") when
// the finished conversion met such frames; none when it met none (or the
// server cannot say).
std::optional<std::string> DamagedFramesLine(asciicore::IasciioutConvert& convert,
                                             const std::string& input, const char* role);

// "In the ROLE PATH, N frames whose index is damaged ... were passed over;
// the rows at their places were made from the frames around them" when
// the finished conversion passed such frames over (it keeps its rows: each
// is made from frames in the index's order); none when it passed none over
// (or the server cannot say).
std::optional<std::string> PassedOverFramesLine(asciicore::IasciioutConvert& convert,
                                                const std::string& input, const char* role);

// "In the ROLE PATH, N frames whose index is damaged ... were passed over;
// the frames left gave no row." for a conversion that failed without
// another reason after passing such frames over (a wild first index the
// frames after it could not tell); none when it passed none over.
std::optional<std::string> PassedOverNoRowsLine(asciicore::IasciioutConvert& convert,
                                                const std::string& input, const char* role);

}  // namespace asciiout
