#pragma once
// What the converter windows' dialogs need of the window: message boxes,
// the file and folder choosers, help, and the list of this machine's tape
// drives; and how a drive reads as a line of a list box.

#include <functional>
#include <string>
#include <vector>

#include "converters/tape/local_tape_drives.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"

namespace converters {

// The local tape drives, at most kTapeDriveListCapacity; a missing device
// library is told through the boxes.
using TapeDriveLister = std::function<std::vector<TapeDriveEntry>(platform::ui::MessageBoxes&)>;

// The drives the device registry library lists (EnumLocalTapeDrives).
std::vector<TapeDriveEntry> LocalTapeDrives(platform::ui::MessageBoxes& boxes);

struct DialogServices {
  platform::ui::MessageBoxes& boxes;
  platform::ui::FileChoosers& choosers;
  platform::ui::HelpService& help;
  TapeDriveLister list_drives = LocalTapeDrives;
};

// "<device> -- <description>".
std::string DriveLine(const TapeDriveEntry& drive);
// The device of the first drive whose device begins the line; empty when
// none does.
std::string DriveOfLine(const std::vector<TapeDriveEntry>& drives, const std::string& line);

}  // namespace converters
