#pragma once
// The windows' check that a tape drive is ready before it is used: the
// drive opens (for reading, without sharing), settles, holds a tape (the
// user may put one in and retry) and loads it.

#include <string>

#include "platform/ui/message_boxes.h"

namespace converters {

// False, after telling the user, when the drive cannot be opened, or when
// the user cancels while it has no tape or is not ready; else whether the
// load succeeded. The drive is closed again either way.
bool PrepareTapeDrive(const std::string& device, platform::ui::MessageBoxes& boxes);

}  // namespace converters
