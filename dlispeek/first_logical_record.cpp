#include "dlispeek/first_logical_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

namespace {

constexpr size_t kLabelSize = 80;
constexpr size_t kVersionAt = 4;
constexpr std::string_view kVersion1 = "V1.00";
constexpr size_t kVisibleHeaderSize = 4;
constexpr size_t kSegmentHeaderSize = 4;
constexpr uint8_t kExplicitlyFormatted = 0x80;
constexpr uint8_t kHasPredecessor = 0x40;
constexpr uint8_t kFileHeaderType = 0;

}  // namespace

FirstLogicalRecord FindFirstLogicalRecord(const std::string& path) {
  constexpr size_t kWanted = kLabelSize + kVisibleHeaderSize + kSegmentHeaderSize;
  std::array<char, kWanted> head{};
  std::ifstream file(path, std::ios::binary);
  if (!file) return FirstLogicalRecord::no_verdict;
  file.read(head.data(), head.size());
  const auto got = static_cast<size_t>(file.gcount());
  if (got < kLabelSize || std::string_view(head.data() + kVersionAt, kVersion1.size()) != kVersion1) {
    return FirstLogicalRecord::no_verdict;
  }
  // Zeros after the label are padding, as they are after a last record.
  if (std::all_of(head.begin() + kLabelSize, head.begin() + got, [](char byte) { return byte == 0; })) {
    return FirstLogicalRecord::none;
  }
  if (got < kWanted) return FirstLogicalRecord::no_verdict;
  const auto attributes = static_cast<uint8_t>(head[kLabelSize + kVisibleHeaderSize + 2]);
  const auto type = static_cast<uint8_t>(head[kLabelSize + kVisibleHeaderSize + 3]);
  const bool file_header =
      (attributes & kExplicitlyFormatted) != 0 && (attributes & kHasPredecessor) == 0 && type == kFileHeaderType;
  return file_header ? FirstLogicalRecord::file_header : FirstLogicalRecord::other;
}
