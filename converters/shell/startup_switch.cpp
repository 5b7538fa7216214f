/*
 * Both functions read the flag from the profile at each call and keep no copy.
 */
#include "converters/shell/startup_switch.h"

#include "converters/shell/shell_texts.h"

namespace converters {

bool IsStartupDialogShown(const platform::registry::Profile& profile) {
  return profile.get_int(kSettingsSection, kShowStartupDialogEntry, 1) != 0;
}

long ToggleStartupDialog(const platform::registry::Profile& profile, int missing_reads_as) {
  const int shown = profile.get_int(kSettingsSection, kShowStartupDialogEntry, missing_reads_as);
  // Any nonzero value counts as shown: a stored 5 becomes 0, then 1.
  return profile.write_int(kSettingsSection, kShowStartupDialogEntry, shown == 0 ? 1 : 0);
}

}  // namespace converters
