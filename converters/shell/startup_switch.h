#pragma once
// The start-up dialog switch: the View menu's "Show Startup Dialog" command
// shows the profile value "Show Startup Dlg" (section "Settings") as its
// check mark and flips it.

#include "platform/registry/profile.h"

namespace converters {

// The check mark: the value, a missing one read as 1.
bool IsStartupDialogShown(const platform::registry::Profile& profile);
// Stores the opposite of the value, a missing one read as `missing_reads_as`
// (1 in tolis and todlis, so the first choice clears the mark; asciiout and
// plexmoor read it as 0 here); the profile's answer.
long ToggleStartupDialog(const platform::registry::Profile& profile, int missing_reads_as = 1);

}  // namespace converters
