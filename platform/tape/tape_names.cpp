/*
 * Turns the names users give tape drives into a device path or an image path, and opens the
 * matching kind of device. A name is first searched for a drive number; a number leads through the
 * environment to a path, while device nodes and image names are taken as they stand. Opening
 * builds on that answer and hands out a device only after its open succeeded. The environment is
 * read on each lookup, so a changed setting counts from the next call.
 */
#include "platform/tape/tape_names.h"

#include "platform/tape/linux_tape.h"
#include "platform/tape/sim_tape.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace platform {

namespace {

constexpr std::string_view windows_prefix = "\\\\.\\TAPE";
constexpr std::string_view list_prefix = "TAPE";
constexpr std::string_view image_prefix = "sim:";

// Changes ASCII letters only and ignores the locale, so names compare alike everywhere.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (upper(text[i]) != upper(prefix[i])) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The whole text must be one number: "12" gives 12 and "03" gives 3, while "", "3x" and a value
// too large for unsigned give nothing.
std::optional<unsigned> parse_number(std::string_view digits) {
  unsigned number = 0;
  if (digits.empty() || !is_digit(digits.front())) return std::nullopt;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return number;
}

// The drive number of "\\.\TapeN" or "TAPEN:".
std::optional<unsigned> drive_number(std::string_view name) {
  if (starts_with_ignoring_case(name, windows_prefix)) {
    return parse_number(name.substr(windows_prefix.size()));
  }
  // At least one character must stand between "TAPE" and the colon. For "TAPE12:" the size is 7,
  // so 7 - 4 - 1 = 2 characters, "12", are parsed.
  if (starts_with_ignoring_case(name, list_prefix) && name.size() > list_prefix.size() + 1 &&
      name.back() == ':') {
    return parse_number(name.substr(list_prefix.size(), name.size() - list_prefix.size() - 1));
  }
  return std::nullopt;
}

bool is_device_node(std::string_view name) {
  for (std::string_view prefix : {std::string_view("/dev/nst"), std::string_view("/dev/st")}) {
    // The digit keeps out names such as "/dev/stdin", which also begin with "/dev/st". What
    // follows that digit is not checked, so "/dev/nst0a" passes.
    if (name.starts_with(prefix) && name.size() > prefix.size() && is_digit(name[prefix.size()])) {
      return true;
    }
  }
  return false;
}

bool is_image_name(std::string_view name) {
  return name.starts_with(image_prefix) && name.size() > image_prefix.size();
}

TapeTarget image_or_device(std::string_view name) {
  if (is_image_name(name))
    return {TapeTarget::Kind::image, std::string(name.substr(image_prefix.size()))};
  return {TapeTarget::Kind::device, std::string(name)};
}

}  // namespace

bool is_tape_name(std::string_view name) {
  return starts_with_ignoring_case(name, windows_prefix) || drive_number(name) ||
         is_device_node(name) || is_image_name(name);
}

TapeTarget resolve_tape_name(std::string_view name) {
  if (std::optional<unsigned> number = drive_number(name)) {
    const std::string setting = "VELTRANE_TAPE" + std::to_string(*number);
    const char* value = std::getenv(setting.c_str());
    // An empty setting counts as unset and falls back to the /dev/nst node.
    if (value != nullptr && *value != '\0') return image_or_device(value);
    return {TapeTarget::Kind::device, "/dev/nst" + std::to_string(*number)};
  }
  if (is_device_node(name) || is_image_name(name)) return image_or_device(name);
  return {};
}

std::unique_ptr<TapeDevice> open_tape_device(std::string_view name, TapeMode mode,
                                             TapeResult& result) {
  TapeTarget target = resolve_tape_name(name);
  std::unique_ptr<TapeDevice> device;
  switch (target.kind) {
    case TapeTarget::Kind::none:
      // A name such as "\\.\TAPEx" counts as a tape name but has no number, so it answers
      // no_device; "notes.txt" answers not_a_tape.
      result = tape_failure(is_tape_name(name) ? TapeCode::no_device : TapeCode::not_a_tape, name);
      return nullptr;
    case TapeTarget::Kind::device:
      device = std::make_unique<LinuxTape>(target.path);
      break;
    case TapeTarget::Kind::image:
      device = std::make_unique<SimTape>(target.path);
      break;
  }
  result = device->open(mode);
  // The failed device is destroyed here; the reason lives on in `result`.
  if (!result.ok()) return nullptr;
  return device;
}

}  // namespace platform
