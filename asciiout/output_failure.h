#pragma once
// The system's reason why a conversion's output could not be written (a
// full disk, the file-size limit), as the server kept it from the write
// that failed. What the batch run and the window add to a failed run.

#include <string>

#include "asciicore/convert_interface.h"

namespace asciiout {

// The reason ("No space left on device"); empty when the output's writes
// did not fail (or the server cannot say).
std::string OutputFailureReason(asciicore::IasciioutConvert& convert);

}  // namespace asciiout
