/*
 * Stores a window placement as ten comma-separated numbers in the profile, reads it back, and
 * picks the frame's first rectangle. Reading is all or nothing: the numbers are gathered in a
 * local array and the caller's placement is written only when all ten are good. InitialFrameRect
 * depends on that answer to choose between the stored rectangle and a computed one.
 */
#include "converters/shell/window_placement.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>
#include <optional>

#include "converters/shell/shell_texts.h"

namespace converters {

namespace {

constexpr int kDefaultWidth = 770;
constexpr int kDefaultHeight = 400;
// Only the width shrinks on a small screen; the height stays kDefaultHeight.
constexpr int kSmallScreenWidth = 600;
constexpr WindowPoint kSmallScreenOrigin{40, 80};

// Reads one number as the format's "%u" or "%d" does: white space first, a
// sign, digits. A number beyond its field's range does not read.
std::optional<int64_t> read_number(std::string_view& text, int64_t lowest, int64_t highest) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  // std::from_chars accepts a minus sign but not a plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The error covers missing digits and numbers beyond 64 bits; the comparisons hold the field's
  // own range. 2147483648 parses without error but is refused for an int field.
  if (error != std::errc() || number < lowest || number > highest) return std::nullopt;
  // Leaves the text at the first character after the digits, where read_placement expects the
  // comma.
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return number;
}

// The ten numbers in their order, separated by commas; false unless all ten
// read. What follows them is not looked at.
bool read_placement(std::string_view text, WindowPlacement& placement) {
  constexpr size_t kFields = 10;
  constexpr size_t kUnsignedFields = 2;  // flags and show command
  // 64 bits hold both the unsigned range of the first two fields and the int range of the rest.
  int64_t numbers[kFields];
  for (size_t i = 0; i < kFields; ++i) {
    if (i > 0) {
      // The comma must follow the digits directly: "0 ,1" fails here, while in "0, 1" the blank is
      // skipped by the next read_number.
      if (text.empty() || text.front() != ',') return false;
      text.remove_prefix(1);
    }
    std::optional<int64_t> number =
        i < kUnsignedFields ? read_number(text, 0, std::numeric_limits<uint32_t>::max())
                            : read_number(text, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!number) return false;
    numbers[i] = *number;
  }
  // The cast loses nothing for fields 2 to 9, which were read within int's range.
  auto field = [&](size_t i) { return static_cast<int>(numbers[i]); };
  placement.length = WindowPlacement().length;
  placement.flags = static_cast<uint32_t>(numbers[0]);
  placement.show_command = static_cast<uint32_t>(numbers[1]);
  placement.min_position = {field(2), field(3)};
  placement.max_position = {field(4), field(5)};
  placement.normal = {field(6), field(7), field(8), field(9)};
  return true;
}

}  // namespace

bool LoadWindowPlacement(const platform::registry::Profile& profile, WindowPlacement& placement) {
  return read_placement(profile.get_string(kSettingsSection, kWindowPosEntry, ""), placement);
}

long SaveWindowPlacement(const platform::registry::Profile& profile, WindowPlacement placement, bool maximized) {
  // Replaces whatever flags came in; the placement is a copy, so the caller's own flags stay.
  placement.flags = maximized ? kRestoreToMaximized : 0;
  // Ten numbers of at most 11 characters, nine commas and the closing null need 120 bytes.
  char text[160];
  std::snprintf(text, sizeof text, kWindowPosFormat, placement.flags, placement.show_command,
                placement.min_position.x, placement.min_position.y, placement.max_position.x,
                placement.max_position.y, placement.normal.left, placement.normal.top, placement.normal.right,
                placement.normal.bottom);
  return profile.write_string(kSettingsSection, kWindowPosEntry, text);
}

WindowRect InitialFrameRect(const platform::registry::Profile& profile, int screen_width, int screen_height) {
  WindowPlacement placement;
  // A stored rectangle is returned as it is, without regard to the screen's size.
  if (LoadWindowPlacement(profile, placement)) return placement.normal;
  if (screen_width <= kDefaultWidth) {
    return {kSmallScreenOrigin.x, kSmallScreenOrigin.y, kSmallScreenOrigin.x + kSmallScreenWidth,
            kSmallScreenOrigin.y + kDefaultHeight};
  }
  // Integer division drops an odd pixel: a width of 1921 gives 575, as 1920 does.
  const int left = (screen_width - kDefaultWidth) / 2;
  const int top = (screen_height - kDefaultHeight) / 2;
  return {left, top, left + kDefaultWidth, top + kDefaultHeight};
}

}  // namespace converters
