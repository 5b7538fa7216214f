#include "plexmoor/file_header_scan.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/tape/tape_names.h"
#include "wellio/record_io/rww_marker.h"

namespace plexmoor {

namespace {

// The V1 storage-unit label: 80 bytes, "V1." at 4, the structure at 9.
constexpr std::size_t kLabelBytes = 80;
constexpr std::string_view kVersionOne = "V1.";
constexpr std::size_t kVersionAt = 4;
constexpr std::string_view kRecordStructure = "RECORD";
constexpr std::size_t kStructureAt = 9;
constexpr std::size_t kMaximumLengthAt = 15;
constexpr std::size_t kMaximumLengthDigits = 5;

// A visible record: its length (2 bytes, most significant first), 0xFF and
// the major version, then its segments. A segment: its length (the header
// and trailer included), its attributes and its record type, then the body
// and the trailer (pad bytes ending with their count, a checksum, the
// length again), each there when its attribute says so.
constexpr std::size_t kHeaderBytes = 4;
constexpr uint32_t kShortestSegment = 16;
constexpr uint8_t kExplicit = 0x80;
constexpr uint8_t kPredecessor = 0x40;
constexpr uint8_t kSuccessor = 0x20;
constexpr uint8_t kEncrypted = 0x10;
constexpr uint8_t kPacket = 0x08;
constexpr uint8_t kChecksum = 0x04;
constexpr uint8_t kTrailingLength = 0x02;
constexpr uint8_t kPadding = 0x01;

// A set component's descriptor (role 111) and its type flag; the type is
// an IDENT (a length byte, then the characters).
constexpr uint8_t kSetDescriptor = 0xE0;
constexpr uint8_t kSetTypeFlag = 0x10;
constexpr std::string_view kFileHeaderType = "FILE-HEADER";

constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kLongestVisibleRecord = 0xFFFF;
constexpr std::size_t kBufferBytes = kBlockBytes + kLongestVisibleRecord;

uint32_t be16(const uint8_t* bytes) { return uint32_t{bytes[0]} << 8 | bytes[1]; }

// The file in large blocks, handed out a piece at a time.
class BlockReader {
 public:
  explicit BlockReader(platform::File& file) : file_(file), bytes_(new uint8_t[kBufferBytes]) {}

  // The next `count` bytes (at most a visible record's longest), or null
  // when the file ends before them or cannot be read.
  const uint8_t* take(std::size_t count) {
    if (!fill(count)) return nullptr;
    const uint8_t* piece = bytes_.get() + begin_;
    begin_ += count;
    return piece;
  }

  // Every byte of the file was taken; false also when it cannot be read.
  bool at_end() { return !fill(1) && !failed_; }

 private:
  bool fill(std::size_t count) {
    while (end_ - begin_ < count && !ended_) {
      if (begin_ > 0) {
        std::memmove(bytes_.get(), bytes_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
      }
      std::size_t got = 0;
      if (!file_.read(bytes_.get() + end_, kBufferBytes - end_, got).ok()) failed_ = true;
      if (got == 0 || failed_) ended_ = true;
      end_ += got;
    }
    return end_ - begin_ >= count;
  }

  platform::File& file_;
  // Not cleared: only bytes read are handed out.
  std::unique_ptr<uint8_t[]> bytes_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

// The label of a V1 unit of "RECORD" structure: its maximum visible-record
// length, or nullopt.
std::optional<uint32_t> maximum_length_of_label(const uint8_t* label) {
  const std::string_view text(reinterpret_cast<const char*>(label), kLabelBytes);
  if (text.substr(kVersionAt, kVersionOne.size()) != kVersionOne ||
      text.substr(kStructureAt, kRecordStructure.size()) != kRecordStructure) {
    return std::nullopt;
  }
  uint32_t length = 0;
  bool digits = false;
  for (const char c : text.substr(kMaximumLengthAt, kMaximumLengthDigits)) {
    if (c == ' ' && !digits) continue;
    if (c < '0' || c > '9') return std::nullopt;
    digits = true;
    length = length * 10 + static_cast<uint32_t>(c - '0');
  }
  if (!digits) return std::nullopt;
  return length;
}

// The first body bytes of an explicitly formatted record: whether a search
// for FILE-HEADER sets may take it as one. A body too short to tell counts.
bool may_be_file_header(const uint8_t* body, uint32_t length) {
  if (length == 0) return true;
  if (body[0] < kSetDescriptor) return false;
  // A set without a type counts as one.
  if ((body[0] & kSetTypeFlag) == 0) return true;
  if (length < 2 || length < 2u + body[1]) return true;
  std::string_view type(reinterpret_cast<const char*>(body + 2), body[1]);
  // The type is compared as a C string: it ends at a NUL.
  type = type.substr(0, type.find('\0'));
  return type == kFileHeaderType;
}

// The body length of a well-formed segment of `length` bytes (its trailer
// consistent with it), or nullopt.
std::optional<uint32_t> body_length_of(const uint8_t* segment, uint32_t length) {
  const uint8_t attributes = segment[2];
  uint32_t end = length;
  if ((attributes & kTrailingLength) != 0) {
    end -= 2;
    if (be16(segment + end) != length) return std::nullopt;
  }
  if ((attributes & kChecksum) != 0) end -= 2;
  if ((attributes & kPadding) != 0) {
    const uint32_t pad = segment[end - 1];
    if (pad == 0 || pad > end - kHeaderBytes) return std::nullopt;
    end -= pad;
  }
  return end - static_cast<uint32_t>(kHeaderBytes);
}

}  // namespace

std::optional<uint32_t> LabelledMaximumRecordLength(const std::string& path) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::read).ok()) return std::nullopt;
  uint8_t label[kLabelBytes];
  std::size_t got = 0;
  if (!file.read(label, kLabelBytes, got).ok() || got != kLabelBytes) return std::nullopt;
  return maximum_length_of_label(label);
}

std::optional<int> ScanFileHeaders(const std::string& path) {
  if (platform::is_tape_name(path)) return std::nullopt;
  if (platform::file_exists(path + std::string(rww::kMarkerSuffix))) return std::nullopt;
  platform::File file;
  if (!file.open(path, platform::OpenMode::read).ok()) return std::nullopt;
  BlockReader reader(file);
  const uint8_t* label = reader.take(kLabelBytes);
  if (label == nullptr) return std::nullopt;
  const std::optional<uint32_t> maximum = maximum_length_of_label(label);
  if (!maximum) return std::nullopt;

  int headers = 0;
  bool inRecord = false;  // the last segment said another follows
  while (!reader.at_end()) {
    const uint8_t* header = reader.take(kHeaderBytes);
    if (header == nullptr) return std::nullopt;
    const uint32_t length = be16(header);
    if (header[2] != 0xFF || header[3] != 1 || length < kHeaderBytes + kShortestSegment ||
        length > *maximum || length % 2 != 0) {
      return std::nullopt;
    }
    const uint32_t room = length - static_cast<uint32_t>(kHeaderBytes);
    const uint8_t* segments = reader.take(room);
    if (segments == nullptr) return std::nullopt;
    for (uint32_t at = 0; at < room;) {
      const uint8_t* segment = segments + at;
      if (room - at < kShortestSegment) return std::nullopt;
      const uint32_t segmentLength = be16(segment);
      const uint8_t attributes = segment[2];
      if (segmentLength < kShortestSegment || segmentLength > room - at || segmentLength % 2 != 0 ||
          (attributes & (kEncrypted | kPacket)) != 0 ||
          ((attributes & kPredecessor) != 0) != inRecord) {
        return std::nullopt;
      }
      const std::optional<uint32_t> body = body_length_of(segment, segmentLength);
      if (!body) return std::nullopt;
      if (!inRecord && (attributes & kExplicit) != 0 &&
          may_be_file_header(segment + kHeaderBytes, *body)) {
        ++headers;
      }
      inRecord = (attributes & kSuccessor) != 0;
      at += segmentLength;
    }
  }
  if (inRecord) return std::nullopt;
  return headers;
}

}  // namespace plexmoor
