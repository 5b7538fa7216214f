/*
 * Examines a LIS input before it is converted and works out the names its row will show. A tape is
 * judged by the lengths of its first blocks, a disk file by its first physical record.
 * VerifyLisTape and ReadLisHeaderDate both store the header date as text, replacing the previous
 * one, and ParseLisDate turns whichever was read last into a time. LisInputNames keeps no state
 * and takes the header name as an argument.
 */
#include "converters/todlis/lis_input_checks.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <vector>

#include "converters/tape/tape_module.h"
#include "converters/todlis/todlis_texts.h"
#include "platform/files/xdg_folders.h"
#include "platform/tape/tape_names.h"

namespace todlis {

namespace {

// LIS record types: file header, tape header, reel header.
constexpr uint8_t kFileHeader = 128;
constexpr uint8_t kTapeHeader = 130;
constexpr uint8_t kReelHeader = 132;
// A file header's physical record: 4 bytes of physical record header, the
// type and attribute bytes, then the file name (bytes 6 to 15) and, after
// the service sub-level and version, the date (bytes 32 to 39).
constexpr std::size_t kNameOffset = 6;
constexpr std::size_t kNameLength = 10;
constexpr std::size_t kDateOffset = 32;
constexpr std::size_t kDateLength = 8;
constexpr std::size_t kHeaderWithDate = kDateOffset + kDateLength;
constexpr std::size_t kRecordStart = 5;  // the physical record header and the type
constexpr std::size_t kTifHeaderSize = 12;
// The logical record types of LIS: data, job and well-site information,
// tables, specifications, calibrations, the headers and trailers, logical
// marks, operator messages and comments.
constexpr std::array<uint8_t, 31> kLisRecordTypes = {0,   1,   3,   4,   5,   6,   32,  34,  39,  42,  47,
                                                     64,  65,  85,  86,  95,  128, 129, 130, 131, 132, 133,
                                                     137, 138, 139, 141, 224, 225, 227, 232, 234};
// Block lengths in bytes; that the first equals the record type kReelHeader is a coincidence. The
// second is 132 plus the 4 bytes of a trailer.
constexpr std::size_t kReelRecord = 132;
constexpr std::size_t kReelRecordWithTrailer = 136;
constexpr int kBlocksRead = 4;

// Answers -1 unless both characters are digits, so "07" gives 7 and " 7" gives -1. The caller must
// make sure that `at` + 1 lies within the text; ParseLisDate does so by checking the length first.
int two_digits(const std::string& text, std::size_t at) {
  const char high = text[at];
  const char low = text[at + 1];
  if (high < '0' || high > '9' || low < '0' || low > '9') return -1;
  return (high - '0') * 10 + (low - '0');
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, since it indexes the table unchecked.
int days_in_month(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

}  // namespace

bool LisInputChecks::VerifyLisTape(const std::string& device_path) {
  headerName_.clear();
  headerDate_.clear();
  platform::TapeResult opened;
  std::unique_ptr<platform::TapeDevice> drive =
      platform::open_tape_device(device_path, platform::TapeMode::read, opened);
  if (drive == nullptr) {
    boxes_.warn(texts::kTapeNotOpened);
    return false;
  }
  drive->prepare(platform::TapePreparation::load);
  converters::RewindTape(*drive);
  std::array<std::vector<uint8_t>, kBlocksRead> blocks;
  std::array<std::size_t, kBlocksRead> lengths{};
  for (int k = 0; k < kBlocksRead; ++k) {
    blocks[k].assign(kBufferSize, 0);
    // A failed read counts with the length it gives (a file mark, 0).
    lengths[k] = drive->read_block(blocks[k]).count;
  }
  converters::RewindTape(*drive);
  // The two lengths must also agree with each other: 132 and 132 pass, 132 and 136 do not.
  const bool lis = lengths[0] == lengths[1] && (lengths[0] == kReelRecord || lengths[0] == kReelRecordWithTrailer);
  if (!lis) {
    boxes_.warn(texts::kNotLis);
    // Only a refused tape is unloaded; an accepted one stays in the drive, rewound.
    converters::UnloadTape(*drive);
    return false;
  }
  // The fourth block. The third is read only to get past it, and its length is not looked at. When
  // the fourth is no usable file header the tape still counts as LIS, with name and date left
  // empty.
  const std::vector<uint8_t>& header = blocks[kBlocksRead - 1];
  if (lengths[kBlocksRead - 1] >= kHeaderWithDate && header[4] == kFileHeader) {
    headerName_ = converters::OutputNameFromTapeName(
        std::string(header.begin() + kNameOffset, header.begin() + kNameOffset + kNameLength));
    headerDate_.assign(header.begin() + kDateOffset, header.begin() + kDateOffset + kDateLength);
  }
  return true;
}

bool LisInputChecks::IsLisDiskFile(platform::File& file) {
  // 17 bytes, enough to reach the record's type byte whether or not a TIF header comes first.
  std::array<uint8_t, kTifHeaderSize + kRecordStart> head{};
  std::size_t done = 0;
  int64_t size = 0;
  const bool read = file.seek(0).ok() && file.read(head.data(), head.size(), done).ok() && file.size(size).ok();
  // Done before any result is tested, so that every return leaves the file at its start.
  static_cast<void>(file.seek(0));
  if (!read || done < kRecordStart) return false;
  const auto word = [&head](std::size_t at) {
    return static_cast<uint32_t>(head[at]) | static_cast<uint32_t>(head[at + 1]) << 8 |
           static_cast<uint32_t>(head[at + 2]) << 16 | static_cast<uint32_t>(head[at + 3]) << 24;
  };
  // A TIF header is read as three little-endian words: two zeros, then a value beyond the header's
  // own 12 bytes. A bare LIS record cannot pass for one, because its length of at least 5 keeps
  // its first two bytes from both being zero.
  const bool tif = done == head.size() && word(0) == 0 && word(4) == 0 && word(8) > kTifHeaderSize;
  const std::size_t at = tif ? kTifHeaderSize : 0;
  // The length is big-endian and counts from the record's own first byte: bytes 0 and 132 mean
  // 132, so behind a TIF header the file must hold at least 12 + 132 = 144 bytes.
  const int64_t length = static_cast<int64_t>(head[at]) << 8 | head[at + 1];
  const uint8_t type = head[at + 4];
  return length >= static_cast<int64_t>(kRecordStart) && static_cast<int64_t>(at) + length <= size &&
         std::find(kLisRecordTypes.begin(), kLisRecordTypes.end(), type) != kLisRecordTypes.end();
}

void LisInputChecks::ReadLisHeaderDate(platform::File& file) {
  headerDate_.clear();
  std::vector<uint8_t> record(kBufferSize);
  // `at_start` does not change inside the loop, so only a break ends it. Each pass reads one whole
  // record, which leaves the file at the next one when a reel or tape header is passed over.
  for (bool at_start = file.seek(0).ok(); at_start;) {
    std::size_t done = 0;
    if (!file.read(record.data(), kRecordStart, done).ok() || done < kRecordStart) break;
    const std::size_t length = static_cast<std::size_t>(record[0]) << 8 | record[1];
    // Both limits protect the read below: under 5 the unsigned subtraction would wrap round to a
    // huge count, and over the buffer's size the read would run past its end.
    if (length < kRecordStart || length > record.size()) break;
    if (!file.read(record.data() + kRecordStart, length - kRecordStart, done).ok() ||
        done < length - kRecordStart) {
      break;
    }
    const uint8_t type = record[4];
    if (type == kReelHeader || type == kTapeHeader) continue;
    if (type == kFileHeader && length >= kHeaderWithDate) {
      headerDate_.assign(record.begin() + kDateOffset, record.begin() + kDateOffset + kDateLength);
    }
    break;
  }
  // A file that cannot seek has told its failure to the reads already.
  static_cast<void>(file.seek(0));
}

std::optional<int64_t> LisInputChecks::ParseLisDate() const {
  if (headerDate_.size() != kDateLength) return std::nullopt;
  const int yy = two_digits(headerDate_, 0);
  const int month = two_digits(headerDate_, 3);
  const int day = two_digits(headerDate_, 6);
  // A month or day that is not numeric comes back as -1 and fails the tests against 1, so only the
  // year needs a test for negatives.
  if (yy < 0 || month < 1 || month > 12 || day < 1) return std::nullopt;
  // 39 becomes 1939 and 38 becomes 2038. The full year is needed before the day can be checked:
  // "00/02/29" passes as 2000 is a leap year, "87/02/29" does not.
  const int year = yy >= 39 ? 1900 + yy : 2000 + yy;
  if (day > days_in_month(year, month)) return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_isdst = -1;  // daylight saving as the system decides
  const std::time_t time = std::mktime(&local);
  // mktime rewrites the fields to the time it settled on. Where the local zone skips that midnight
  // it may land on another day, and then no date is answered.
  if (local.tm_year != year - 1900 || local.tm_mon != month - 1 || local.tm_mday != day) return std::nullopt;
  return static_cast<int64_t>(time);
}

converters::RowNames LisInputNames(const std::string& input, const std::string& output, bool combined,
                                   bool tape_input, const std::string& header_name) {
  const std::string default_name = std::string(texts::kDefaultOutputBase) + ".dlis";
  // `combined` matters only for a disk input; the tape names below ignore it.
  if (!tape_input) return converters::DiskInputNames(input, output, combined, texts::kDefaultOutputBase, ".dlis");
  converters::RowNames names;
  names.input_folder = input;
  names.input_name = header_name;
  if (output.empty()) {
    names.output_folder = platform::home_folder() + "/";
    names.output_name = header_name.empty() ? default_name : header_name;
  } else {
    converters::SplitPath(output, names.output_folder, names.output_name);
    if (names.output_name.empty()) names.output_name = default_name;
  }
  return names;
}

}  // namespace todlis
