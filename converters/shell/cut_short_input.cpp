#include "converters/shell/cut_short_input.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/file.h"

namespace converters {

namespace {

constexpr int64_t kTifHeaderSize = 12;
constexpr int64_t kDlisLabelSize = 80;
constexpr int64_t kRecordHeaderSize = 4;  // DLIS visible records and LIS physical records
constexpr char kDlisVersion[] = "V1.00";
constexpr int kDlisVersionOffset = 4;
constexpr uint8_t kVisibleRecordMark = 0xFF;
constexpr size_t kSegmentHeaderSize = 4;  // length, attributes, type
constexpr uint8_t kPredecessorBit = 0x40;
constexpr uint8_t kSuccessorBit = 0x20;
// LIS physical record attributes (the second half of its header) and the
// logical records that open and close a logical file.
constexpr uint32_t kLisSuccessorBit = 0x0001;
constexpr uint32_t kLisPredecessorBit = 0x0002;
constexpr int64_t kLisLogicalHeaderSize = 2;
constexpr uint8_t kLisFileHeader = 128;
constexpr uint8_t kLisFileTrailer = 129;
constexpr uint8_t kLisTapeTrailer = 131;
constexpr uint8_t kLisReelTrailer = 133;
// The sub-level name in a file header's body, and what a picture file's holds.
constexpr int64_t kLisSubLevelOffset = 12;
constexpr size_t kLisSubLevelSize = 6;
constexpr char kLisPictureSubLevel[] = "PICT";

class Reader {
 public:
  explicit Reader(const std::string& path) {
    if (file_.open(path, platform::OpenMode::read).ok() && file_.size(size_).ok()) ok_ = true;
  }
  bool ok() const { return ok_; }
  int64_t size() const { return size_; }
  // `count` bytes at `offset`; false when fewer are there.
  bool read(int64_t offset, uint8_t* bytes, size_t count) {
    size_t done = 0;
    return file_.seek(offset).ok() && file_.read(bytes, count, done).ok() && done == count;
  }

 private:
  platform::File file_;
  int64_t size_ = 0;
  bool ok_ = false;
};

uint32_t little_endian32(const uint8_t* bytes) {
  return bytes[0] | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

uint32_t big_endian16(const uint8_t* bytes) { return (uint32_t{bytes[0]} << 8) | bytes[1]; }

// A header cut by the file's end is a record cut short as well, unless the
// bytes left are zeros: padding after the last record (a tape image padded
// to a size of its own).
std::optional<CutShortRecord> header_cut(Reader& file, int64_t at, int64_t header_size) {
  const int64_t size = file.size();
  if (at >= size || at + header_size <= size) return std::nullopt;
  std::vector<uint8_t> rest(static_cast<size_t>(size - at));
  if (file.read(at, rest.data(), rest.size()) &&
      std::all_of(rest.begin(), rest.end(), [](uint8_t byte) { return byte == 0; })) {
    return std::nullopt;
  }
  return CutShortRecord{at, at + header_size, size};
}

// A cut counts only after a whole record: bytes of another kind (a text
// file's first letters read as a length) would seem cut at once.
std::optional<CutShortRecord> after_whole_record(std::optional<CutShortRecord> cut, int64_t at, int64_t first) {
  return at > first ? cut : std::nullopt;
}

std::optional<CutShortRecord> walk_tif(Reader& file) {
  int64_t at = 0;
  for (;;) {
    if (at >= file.size()) return std::nullopt;
    if (auto cut = header_cut(file, at, kTifHeaderSize)) return after_whole_record(cut, at, 0);
    std::array<uint8_t, kTifHeaderSize> header{};
    if (!file.read(at, header.data(), header.size())) return std::nullopt;
    const int64_t next = little_endian32(header.data() + 8);
    // The last record points at itself or back; the walk ends there.
    if (next <= at) return std::nullopt;
    if (next > file.size()) return after_whole_record(CutShortRecord{at, next, file.size()}, at, 0);
    at = next;
  }
}

// Where the logical record open after a DLIS visible record starts: the
// start of its first segment when the record's last segment has a
// successor; `open` as it was when the segments cannot be walked.
std::optional<int64_t> open_record_after(Reader& file, int64_t at, int64_t length, std::optional<int64_t> open) {
  std::vector<uint8_t> body(static_cast<size_t>(length - kRecordHeaderSize));
  if (!file.read(at + kRecordHeaderSize, body.data(), body.size())) return open;
  for (size_t segment = 0; segment < body.size();) {
    if (segment + kSegmentHeaderSize > body.size()) return open;
    const size_t segment_length = big_endian16(body.data() + segment);
    if (segment_length < kSegmentHeaderSize || segment + segment_length > body.size()) return open;
    const uint8_t attributes = body[segment + 2];
    if ((attributes & kPredecessorBit) == 0) open = at + kRecordHeaderSize + static_cast<int64_t>(segment);
    if ((attributes & kSuccessorBit) == 0) open.reset();
    segment += segment_length;
  }
  return open;
}

// What a LIS physical record at `at` (whole, `length` bytes with its
// header `attributes`) tells of the logical record and the logical file
// still open after it.
struct LisOpenings {
  std::optional<int64_t> record;  // the logical record that goes on
  std::optional<int64_t> file;    // the logical file without its trailer yet
};

void follow_lis_record(Reader& file, int64_t at, int64_t length, uint32_t attributes, LisOpenings& open) {
  if ((attributes & kLisPredecessorBit) == 0 && length >= kRecordHeaderSize + kLisLogicalHeaderSize) {
    uint8_t type = 0;
    if (!file.read(at + kRecordHeaderSize, &type, 1)) return;
    open.record = at;
    if (type == kLisFileHeader) {
      std::array<char, kLisSubLevelSize> sub_level{};
      const int64_t sub_level_at = at + kRecordHeaderSize + kLisLogicalHeaderSize + kLisSubLevelOffset;
      const bool read = sub_level_at + static_cast<int64_t>(sub_level.size()) <= at + length &&
                        file.read(sub_level_at, reinterpret_cast<uint8_t*>(sub_level.data()), sub_level.size());
      const bool picture =
          read && std::string_view(sub_level.data(), sub_level.size()).find(kLisPictureSubLevel) != std::string_view::npos;
      open.file = picture ? std::nullopt : std::optional<int64_t>(at);
    }
    if (type == kLisFileTrailer || type == kLisTapeTrailer || type == kLisReelTrailer) open.file.reset();
  }
  if ((attributes & kLisSuccessorBit) == 0) open.record.reset();
}

// DLIS visible records or LIS physical records from `first` on.
std::optional<CutShortRecord> walk_records(Reader& file, const int64_t first, bool dlis) {
  std::optional<int64_t> open_record;
  LisOpenings lis;
  for (int64_t at = first;;) {
    if (at >= file.size()) {
      if (!dlis) open_record = lis.record;
      if (open_record) {
        return CutShortRecord{.record_start = *open_record, .file_size = file.size(), .rest_missing = true};
      }
      if (lis.file) return CutShortRecord{.record_start = *lis.file, .file_size = file.size(), .trailer_missing = true};
      return std::nullopt;
    }
    if (auto cut = header_cut(file, at, kRecordHeaderSize)) return after_whole_record(cut, at, first);
    std::array<uint8_t, kRecordHeaderSize> header{};
    if (!file.read(at, header.data(), header.size())) return std::nullopt;
    const int64_t length = big_endian16(header.data());
    if (length <= kRecordHeaderSize || (dlis && header[2] != kVisibleRecordMark)) return std::nullopt;
    if (at + length > file.size()) return after_whole_record(CutShortRecord{at, at + length, file.size()}, at, first);
    if (dlis) {
      open_record = open_record_after(file, at, length, open_record);
    } else {
      follow_lis_record(file, at, length, big_endian16(header.data() + 2), lis);
    }
    at += length;
  }
}

}  // namespace

std::string CutShortPlace(const CutShortRecord& cut) {
  const auto size = static_cast<long long>(cut.file_size);
  const auto start = static_cast<long long>(cut.record_start);
  if (cut.trailer_missing) {
    return format_text(kEndsWithoutFileTrailer, size, start);
  }
  if (cut.rest_missing) {
    return format_text(kEndsInsideRecordWithoutRest, size, start);
  }
  return format_text(kEndsInsideRecord, size, start, static_cast<long long>(cut.record_end));
}

std::optional<CutShortRecord> FindCutShortRecord(const std::string& path) {
  Reader file(path);
  if (!file.ok()) return std::nullopt;
  // A file shorter than a TIF header is no TIF file (its bytes past the end
  // read as 0xFF, which no TIF header or DLIS label holds there).
  std::array<uint8_t, kTifHeaderSize> start{};
  start.fill(0xFF);
  if (!file.read(0, start.data(), static_cast<size_t>(std::min<int64_t>(file.size(), kTifHeaderSize)))) {
    return std::nullopt;
  }
  const bool tif = little_endian32(start.data()) == 0 && little_endian32(start.data() + 4) == 0 &&
                   little_endian32(start.data() + 8) > kTifHeaderSize;
  if (tif) return walk_tif(file);
  const bool dlis = std::memcmp(start.data() + kDlisVersionOffset, kDlisVersion, sizeof kDlisVersion - 1) == 0;
  if (dlis) return walk_records(file, kDlisLabelSize, true);
  return walk_records(file, 0, false);
}

}  // namespace converters
