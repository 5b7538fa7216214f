#pragma once
// A conversion that made no row because its input gives it no frame to
// read: the file describes no frame, only frames whose index is no number,
// or holds no frame data of the frames it describes. What the batch run and
// the window say of it, naming the input.

#include <optional>
#include <string>

#include "asciicore/convert_interface.h"

namespace asciiout {

// "The ROLE PATH describes no frame ... Nothing was converted." (or "...
// has no frame whose first channel, the index, is a number ...", or "...
// holds no frame data ...") when the finished conversion read no frame;
// none when it read one (or the server cannot say).
std::optional<std::string> NoFrameDataLine(asciicore::IasciioutConvert& convert,
                                           const std::string& input, const char* role);

}  // namespace asciiout
