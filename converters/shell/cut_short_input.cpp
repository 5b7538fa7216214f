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
constexpr uint8_t kExplicitlyFormattedBit = 0x80;
constexpr uint8_t kPredecessorBit = 0x40;
constexpr uint8_t kSuccessorBit = 0x20;
constexpr uint8_t kEncryptedBit = 0x10;
// The shortest segment the readers take, and the type of an indirectly
// formatted record that holds frames.
constexpr size_t kSmallestSegment = 16;
constexpr uint8_t kFrameDataType = 0;
// A LIS physical record's attributes (the two bytes after its length): the
// logical record goes on in the next physical record, or comes from the one
// before. Then the logical records that open and close a logical file.
constexpr uint32_t kLisSuccessorBit = 0x0001;
constexpr uint32_t kLisPredecessorBit = 0x0002;
constexpr int64_t kLisLogicalHeaderSize = 2;
constexpr uint8_t kLisFileHeader = 128;
constexpr uint8_t kLisFileTrailer = 129;
constexpr uint8_t kLisTapeTrailer = 131;
constexpr uint8_t kLisReelTrailer = 133;
// The logical-record types a LIS file's first record has, the way the
// reader tells a LIS file from bytes of another kind (a DLIS segment
// without its visible record, say).
constexpr uint8_t kLisFirstRecordTypes[] = {0, 34, 42, 47, 64, 128, 129, 130, 131, 132, 133, 137, 232};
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

// Where the first byte other than zero at or after `at` is (the file's
// size when there is none, or when the rest cannot be read).
int64_t next_nonzero(Reader& file, int64_t at) {
  std::array<uint8_t, 65536> chunk{};
  while (at < file.size()) {
    const auto count = static_cast<size_t>(std::min<int64_t>(file.size() - at, static_cast<int64_t>(chunk.size())));
    if (!file.read(at, chunk.data(), count)) return file.size();
    const auto end = chunk.begin() + static_cast<std::ptrdiff_t>(count);
    const auto found = std::find_if(chunk.begin(), end, [](uint8_t byte) { return byte != 0; });
    if (found != end) return at + (found - chunk.begin());
    at += static_cast<int64_t>(count);
  }
  return file.size();
}

// Whether the bytes from `at` to the file's end are all zeros: padding after
// the last record (a tape image padded to a size of its own).
bool zeros_to_end(Reader& file, int64_t at) { return next_nonzero(file, at) == file.size(); }

// Whether the file ends inside the header at `at` (the bytes left are fewer
// than a header's).
bool header_cut(const Reader& file, int64_t at, int64_t header_size) {
  return at < file.size() && at + header_size > file.size();
}

// The end of the data with a logical record still open: its rest is missing.
// As for a cut, only after a whole record: a file whose first record seems
// to go on may be bytes of another kind.
std::optional<CutShortRecord> rest_missing(std::optional<int64_t> open_record, int64_t file_size, int64_t first) {
  if (!open_record || *open_record <= first) return std::nullopt;
  return CutShortRecord{.record_start = *open_record, .file_size = file_size, .rest_missing = true};
}

// Where the logical record open after a piece of it (a LIS physical record,
// a DLIS segment) starts: the piece starts a record unless it continues
// one, and the record stays open while the piece says another follows.
std::optional<int64_t> open_record_after_piece(int64_t at, bool continues, bool goes_on,
                                               std::optional<int64_t> open) {
  if (!continues) open = at;
  if (!goes_on) open.reset();
  return open;
}

bool lis_continues(const uint8_t* header) { return (big_endian16(header + 2) & kLisPredecessorBit) != 0; }
bool lis_goes_on(const uint8_t* header) { return (big_endian16(header + 2) & kLisSuccessorBit) != 0; }

// Whether the first record of a file (its header and first logical-record
// byte) is one a LIS file starts with. A LIS file never holds the
// visible-record mark after the length: a DLIS file without its label is
// no LIS file.
bool lis_first_record(const uint8_t* header, uint8_t type) {
  return header[2] != kVisibleRecordMark && !lis_continues(header) && std::find(std::begin(kLisFirstRecordTypes), std::end(kLisFirstRecordTypes),
                                             type) != std::end(kLisFirstRecordTypes);
}

// A cut counts only after a whole record: bytes of another kind (a text
// file's first letters read as a length) would seem cut at once.
std::optional<CutShortRecord> after_whole_record(std::optional<CutShortRecord> cut, int64_t at, int64_t first) {
  return at > first ? cut : std::nullopt;
}

// The logical record and the logical file still open where the walk has
// come: a DLIS walk follows only the record.
struct Openings {
  std::optional<int64_t> record;  // the logical record that goes on
  std::optional<int64_t> file;    // the LIS logical file without its trailer yet
};

// What a whole LIS physical record at `at` (`length` bytes, `header` its
// first bytes) tells of the logical record and the logical file still open
// after it.
void follow_lis_record(Reader& file, int64_t at, int64_t length, const uint8_t* header, Openings& open) {
  const bool continues = lis_continues(header);
  open.record = open_record_after_piece(at, continues, lis_goes_on(header), open.record);
  if (continues || length < kRecordHeaderSize + kLisLogicalHeaderSize) return;
  uint8_t type = 0;
  if (!file.read(at + kRecordHeaderSize, &type, 1)) return;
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

// The end of the data (the file's end, or padding) with what is still
// open: a logical record whose rest is missing, else a logical file
// without its trailer.
std::optional<CutShortRecord> data_end(const Openings& open, int64_t file_size, int64_t first) {
  if (open.record) return rest_missing(open.record, file_size, first);
  if (open.file) return CutShortRecord{.record_start = *open.file, .file_size = file_size, .trailer_missing = true};
  return std::nullopt;
}

// A file ending inside the header at `at`: a record cut short (after a
// whole one), unless the bytes left are zeros, which end the data as the
// file's end does (a writer's padding; no header starts with a length of 0).
std::optional<CutShortRecord> end_inside_header(Reader& file, int64_t at, int64_t header_size, const Openings& open,
                                                int64_t first) {
  if (zeros_to_end(file, at)) return data_end(open, file.size(), first);
  return after_whole_record(CutShortRecord{at, at + header_size, file.size()}, at, first);
}

// A TIF record's bytes hold one physical record of the layer inside (and
// perhaps padding behind it). Those of a LIS file say whether its logical
// record goes on and where its logical files begin and end; a DLIS file's
// (its label, or a visible record's 0xFF, in its first record) are not
// looked into.
enum class TifLayer { unknown, lis, other };

std::optional<CutShortRecord> walk_tif(Reader& file) {
  constexpr uint32_t kDataRecord = 0;
  TifLayer layer = TifLayer::unknown;
  Openings open;
  int64_t at = 0;
  for (;;) {
    if (at >= file.size()) return data_end(open, file.size(), kTifHeaderSize);
    if (header_cut(file, at, kTifHeaderSize)) return end_inside_header(file, at, kTifHeaderSize, open, 0);
    std::array<uint8_t, kTifHeaderSize> header{};
    if (!file.read(at, header.data(), header.size())) return std::nullopt;
    const int64_t next = little_endian32(header.data() + 8);
    // The last record points at itself or back; the data ends there.
    if (next <= at) return data_end(open, file.size(), kTifHeaderSize);
    if (next > file.size()) return after_whole_record(CutShortRecord{at, next, file.size()}, at, 0);
    if (little_endian32(header.data()) == kDataRecord && layer != TifLayer::other) {
      // The physical record's header and its first logical-record byte.
      std::array<uint8_t, kRecordHeaderSize + 1> inside{};
      const int64_t room = next - at - kTifHeaderSize;
      const bool read = room >= static_cast<int64_t>(inside.size()) &&
                        file.read(at + kTifHeaderSize, inside.data(), inside.size());
      const int64_t length = read ? big_endian16(inside.data()) : 0;
      if (layer == TifLayer::unknown) {
        const bool lis = read && lis_first_record(inside.data(), inside[kRecordHeaderSize]);
        layer = lis ? TifLayer::lis : TifLayer::other;
      }
      if (layer == TifLayer::lis) {
        // Bytes that are no physical record end the look inside for good.
        if (length <= kRecordHeaderSize || length > room) {
          layer = TifLayer::other;
          open = Openings{};
        } else {
          follow_lis_record(file, at + kTifHeaderSize, length, inside.data(), open);
        }
      }
    }
    at = next;
  }
}

// What the walk found that the readers pass over: the first place of
// bytes that are no record, and the frame records they cannot read.
struct Damage {
  std::optional<DamagedPlace> bytes;
  std::optional<DamagedPlace> frames;
};

// Notes the place of bytes passed over, when it is the first.
void note_bytes(Damage& damage, const DamagedPlace& place) {
  if (!damage.bytes) damage.bytes = place;
}

// Notes a frame record whose first segment at `at` is encrypted.
void note_encrypted_frames(Damage& damage, int64_t at) {
  if (!damage.frames) damage.frames = DamagedPlace{.kind = DamagedPlace::Kind::encrypted_frames, .start = at};
  ++damage.frames->count;
}

// Where the logical record open after a DLIS visible record starts: the
// start of its first segment when the record's last segment has a
// successor; `open` as it was when the segments cannot be walked. The
// bytes of the visible record that hold no whole segment, and frame
// records stored encrypted, go to `damage`. One to three bytes after the
// last segment cannot hold a segment's header: the readers pass them over
// as slack, and so does the walk.
std::optional<int64_t> open_record_after(Reader& file, int64_t at, int64_t length, std::optional<int64_t> open,
                                         Damage& damage) {
  std::vector<uint8_t> body(static_cast<size_t>(length - kRecordHeaderSize));
  if (!file.read(at + kRecordHeaderSize, body.data(), body.size())) return open;
  for (size_t segment = 0; segment < body.size();) {
    if (segment + kSegmentHeaderSize > body.size()) return open;
    const size_t segment_length = big_endian16(body.data() + segment);
    const int64_t segment_at = at + kRecordHeaderSize + static_cast<int64_t>(segment);
    if (segment_length < kSmallestSegment || segment + segment_length > body.size()) {
      note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::no_segment,
                                      .start = segment_at,
                                      .count = static_cast<int64_t>(body.size() - segment),
                                      .record_start = at});
    }
    if (segment_length < kSegmentHeaderSize || segment + segment_length > body.size()) return open;
    const uint8_t attributes = body[segment + 2];
    const bool continues = (attributes & kPredecessorBit) != 0;
    if (!continues && (attributes & (kExplicitlyFormattedBit | kEncryptedBit)) == kEncryptedBit &&
        body[segment + 3] == kFrameDataType) {
      note_encrypted_frames(damage, segment_at);
    }
    open = open_record_after_piece(segment_at, continues, (attributes & kSuccessorBit) != 0, open);
    segment += segment_length;
  }
  return open;
}

// Whether a LIS physical record's header at `at` states a length that
// holds its header and a logical record's header and ends in the file.
bool header_of_record_at(Reader& file, int64_t at) {
  std::array<uint8_t, kRecordHeaderSize> header{};
  if (!file.read(at, header.data(), header.size())) return false;
  const int64_t length = big_endian16(header.data());
  return length >= kRecordHeaderSize + kLisLogicalHeaderSize && at + length <= file.size();
}

// DLIS visible records or LIS physical records from `first` on.
std::optional<CutShortRecord> walk_records(Reader& file, const int64_t first, bool dlis, Damage& damage) {
  Openings open;
  for (int64_t at = first;;) {
    if (at >= file.size()) return data_end(open, file.size(), first);
    if (header_cut(file, at, kRecordHeaderSize)) return end_inside_header(file, at, kRecordHeaderSize, open, first);
    std::array<uint8_t, kRecordHeaderSize> header{};
    if (!file.read(at, header.data(), header.size())) return std::nullopt;
    const int64_t length = big_endian16(header.data());
    // A LIS file never holds the visible-record mark there: a DLIS file
    // without its label is no LIS file to judge.
    if (!dlis && header[2] == kVisibleRecordMark) return std::nullopt;
    // Zeros between a LIS file's records are no record: the reader takes
    // each header's bytes of them for a record too small to be valid and
    // reads on (the walk too, to judge what follows). Zeros to the end are
    // padding after the last record.
    if (!dlis && at > first && std::all_of(header.begin(), header.end(), [](uint8_t byte) { return byte == 0; })) {
      const int64_t nonzero = next_nonzero(file, at);
      if (nonzero == file.size()) return data_end(open, file.size(), first);
      note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::zeros_between_records, .start = at});
      at += (nonzero - at) / kRecordHeaderSize * kRecordHeaderSize;
      // Zeros that are no multiple of a header's bytes leave the reader
      // out of step with the records (a header of the record's last bytes
      // and the next one's first): what follows is no record to judge.
      if (!header_of_record_at(file, at)) return std::nullopt;
      continue;
    }
    if (length <= kRecordHeaderSize || (dlis && header[2] != kVisibleRecordMark)) {
      // Padding after the last record ends the data as the file's end does.
      return zeros_to_end(file, at) ? data_end(open, file.size(), first) : std::nullopt;
    }
    // The reader takes a file for LIS by the type of its first logical
    // record: bytes of another kind (a DLIS segment without its visible
    // record) are no LIS file to judge.
    uint8_t first_type = 0;
    if (!dlis && at == first &&
        !(file.read(at + kRecordHeaderSize, &first_type, 1) && lis_first_record(header.data(), first_type))) {
      return std::nullopt;
    }
    if (at + length > file.size()) return after_whole_record(CutShortRecord{at, at + length, file.size()}, at, first);
    if (dlis) {
      open.record = open_record_after(file, at, length, open.record, damage);
    } else {
      follow_lis_record(file, at, length, header.data(), open);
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

std::string DamagedPlaceText(const DamagedPlace& place) {
  const auto start = static_cast<long long>(place.start);
  const auto count = static_cast<long long>(place.count);
  switch (place.kind) {
    case DamagedPlace::Kind::no_segment:
      return format_text(kBytesHoldNoSegment, count, start, static_cast<long long>(place.record_start));
    case DamagedPlace::Kind::zeros_between_records:
      return format_text(kZerosBetweenRecords, start);
    case DamagedPlace::Kind::encrypted_frames:
      return format_text(kEncryptedFrameRecords, count, start);
  }
  return {};
}

InputWalk WalkInput(const std::string& path) {
  Reader file(path);
  if (!file.ok()) return {};
  // A file shorter than a TIF header is no TIF file (its bytes past the end
  // read as 0xFF, which no TIF header or DLIS label holds there).
  std::array<uint8_t, kTifHeaderSize> start{};
  start.fill(0xFF);
  if (!file.read(0, start.data(), static_cast<size_t>(std::min<int64_t>(file.size(), kTifHeaderSize)))) {
    return {};
  }
  const bool tif = little_endian32(start.data()) == 0 && little_endian32(start.data() + 4) == 0 &&
                   little_endian32(start.data() + 8) > kTifHeaderSize;
  if (tif) return {.cut = walk_tif(file), .damage = std::nullopt};
  const bool dlis = std::memcmp(start.data() + kDlisVersionOffset, kDlisVersion, sizeof kDlisVersion - 1) == 0;
  Damage damage;
  InputWalk walk;
  walk.cut = dlis ? walk_records(file, kDlisLabelSize, true, damage) : walk_records(file, 0, false, damage);
  walk.damage = damage.bytes ? damage.bytes : damage.frames;
  return walk;
}

std::optional<CutShortRecord> FindCutShortRecord(const std::string& path) { return WalkInput(path).cut; }

}  // namespace converters
