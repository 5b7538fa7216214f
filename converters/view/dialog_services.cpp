/*
 * Copies the drives an enumeration found into a vector, and turns a drive into its list line and a
 * chosen line back into its device.
 */
#include "converters/view/dialog_services.h"

#include <array>

#include "converters/shell/shell_texts.h"

namespace converters {

std::vector<TapeDriveEntry> LocalTapeDrives(platform::ui::MessageBoxes& boxes) {
  std::array<TapeDriveEntry, kTapeDriveListCapacity> entries{};
  int count = 0;
  EnumLocalTapeDrives(entries, count, boxes);
  // Slots past `count` are unfilled and stay behind.
  return {entries.begin(), entries.begin() + count};
}

std::string DriveLine(const TapeDriveEntry& drive) {
  return std::string(drive.device) + kDriveLineSeparator + drive.description;
}

std::string DriveOfLine(const std::vector<TapeDriveEntry>& drives, const std::string& line) {
  for (const TapeDriveEntry& drive : drives) {
    if (line.starts_with(drive.device)) return drive.device;
  }
  return {};
}

}  // namespace converters
