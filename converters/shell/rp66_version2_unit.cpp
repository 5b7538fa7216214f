#include "converters/shell/rp66_version2_unit.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "converters/shell/terminal_text.h"

namespace converters {

namespace {

constexpr std::size_t kTifHeaderSize = 12;
constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kVersionSize = 5;

uint32_t little_endian32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

std::optional<std::string> Rp66Version2Label(const std::string& path) {
  // A tape, a pipe or another device is not read: reading would move or
  // drain it.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  std::array<uint8_t, kTifHeaderSize + kVersionOffset + kVersionSize> start{};
  file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size()));
  const std::size_t read = static_cast<std::size_t>(file.gcount());
  // A TIF record's header: type 0, no previous record, the next one past it.
  const bool tif = read >= kTifHeaderSize && little_endian32(start.data()) == 0 &&
                   little_endian32(start.data() + 4) == 0 &&
                   little_endian32(start.data() + 8) > kTifHeaderSize;
  const std::size_t label = tif ? kTifHeaderSize : 0;
  if (read < label + kVersionOffset + kVersionSize) return std::nullopt;
  const uint8_t* version = start.data() + label + kVersionOffset;
  if (version[0] != 'V' || version[1] != '2' || version[2] != '.') return std::nullopt;
  // The edition's two bytes are the file's: shown safely in a message.
  return TerminalText(std::string(version, version + kVersionSize));
}

}  // namespace converters
