#pragma once
// Frame records that name a frame type no FRAME object of their file
// describes: the server's reading passes them over, so a conversion that
// met one made its rows without their frames and ends failed. What the
// batch run and the window say of it, naming the input.

#include <optional>
#include <string>

#include "asciicore/convert_interface.h"

namespace asciiout {

// "The ROLE PATH is damaged: N of its frame data records ... Nothing was
// converted." when the finished conversion read past such records; none
// when it met none (or the server cannot say).
std::optional<std::string> UndescribedFramesLine(asciicore::IasciioutConvert& convert,
                                                 const std::string& input, const char* role);

}  // namespace asciiout
