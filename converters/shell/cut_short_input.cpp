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
constexpr int64_t kRecordHeaderSize = 4;  // LIS physical records
constexpr uint8_t kVisibleRecordMark = 0xFF;

// The framing of a DLIS storage unit by the major version its label names
// ("V1.00" or "V2.nn" from byte 4): the label; a visible record's header
// (length, 0xFF, the version; in V2 the file numbers too) and trailer (V2:
// the length again); a segment's header (length, attributes, type). The
// bytes after a record's last segment that cannot hold a segment are slack
// the readers pass over (V2: what the reader takes for too few to hold a
// visible record's header).
struct DlisLayout {
  int64_t label_size;
  int64_t record_header;
  int64_t record_trailer;
  size_t length_size;  // of a visible record's and a segment's length
  uint8_t version;
  size_t segment_header;
  size_t slack;
};
constexpr DlisLayout kDlisV1{80, 4, 0, 2, 1, 4, 3};
constexpr DlisLayout kDlisV2{128, 12, 4, 4, 2, 6, 8};
constexpr int64_t kLargestRecordHeader = 12;
constexpr int kDlisVersionOffset = 4;
constexpr uint8_t kExplicitlyFormattedBit = 0x80;
constexpr uint8_t kPredecessorBit = 0x40;
constexpr uint8_t kSuccessorBit = 0x20;
constexpr uint8_t kEncryptedBit = 0x10;
// The shortest segment the readers take, and the type of an indirectly
// formatted record that holds frames.
constexpr size_t kSmallestSegment = 16;
constexpr uint8_t kFrameDataType = 0;
constexpr uint8_t kFileHeaderType = 0;
// A segment's header as far as its type: (V2) a 4-byte length, attributes, type.
constexpr size_t kLargestSegmentHead = 4 + 2;
// A LIS physical record's attributes (the two bytes after its length): the
// logical record goes on in the next physical record, or comes from the one
// before. Then the logical records that open and close a logical file.
constexpr uint32_t kLisSuccessorBit = 0x0001;
constexpr uint32_t kLisPredecessorBit = 0x0002;
constexpr int64_t kLisLogicalHeaderSize = 2;
constexpr uint8_t kLisFileHeader = 128;
constexpr uint8_t kLisFileTrailer = 129;
constexpr uint8_t kLisTapeHeader = 130;
constexpr uint8_t kLisTapeTrailer = 131;
constexpr uint8_t kLisReelHeader = 132;
constexpr uint8_t kLisReelTrailer = 133;
constexpr uint8_t kLisNormalData = 0;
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

// A length of `size` bytes (2 or 4), big-endian.
int64_t big_endian(const uint8_t* bytes, size_t size) {
  int64_t value = 0;
  for (size_t k = 0; k < size; ++k) value = (value << 8) | bytes[k];
  return value;
}

// The layout of a DLIS storage unit whose label starts at `label`, or none.
const DlisLayout* dlis_layout(const uint8_t* label) {
  const uint8_t* version = label + kDlisVersionOffset;
  if (version[0] != 'V' || version[2] != '.') return nullptr;
  if (version[1] == '1' && version[3] == '0' && version[4] == '0') return &kDlisV1;
  if (version[1] == '2') return &kDlisV2;
  return nullptr;
}

// Whether a visible record's header holds the mark and its unit's version.
bool marked(const uint8_t* header, const DlisLayout& dlis) {
  return header[dlis.length_size] == kVisibleRecordMark && header[dlis.length_size + 1] == dlis.version;
}

// Where the first byte other than `fill` at or after `at` is (the file's
// size when there is none, or when the rest cannot be read).
int64_t next_other_than(Reader& file, int64_t at, uint8_t fill) {
  std::array<uint8_t, 65536> chunk{};
  while (at < file.size()) {
    const auto count = static_cast<size_t>(std::min<int64_t>(file.size() - at, static_cast<int64_t>(chunk.size())));
    if (!file.read(at, chunk.data(), count)) return file.size();
    const auto end = chunk.begin() + static_cast<std::ptrdiff_t>(count);
    const auto found = std::find_if(chunk.begin(), end, [fill](uint8_t byte) { return byte != fill; });
    if (found != end) return at + (found - chunk.begin());
    at += static_cast<int64_t>(count);
  }
  return file.size();
}

int64_t next_nonzero(Reader& file, int64_t at) { return next_other_than(file, at, 0); }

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

// Whether the first bytes of a file (`count` of them) hold the whole
// header a LIS file starts with: a physical record's header whose length
// is even (our writers pad physical records to an even length) and holds
// a logical record's header, and that logical record's header, a type a
// LIS file starts with and the 0 byte writers put after it. Bytes of
// another kind seldom read so (no text holds a 0 byte there; a DLIS
// fragment of an odd length does not), so a file that starts so and ends
// inside that record is a LIS file cut short.
bool lis_start_read_whole(const uint8_t* bytes, size_t count) {
  if (count < static_cast<size_t>(kRecordHeaderSize + kLisLogicalHeaderSize)) return false;
  const uint32_t length = big_endian16(bytes);
  return length % 2 == 0 && length >= kRecordHeaderSize + kLisLogicalHeaderSize &&
         lis_first_record(bytes, bytes[kRecordHeaderSize]) && bytes[kRecordHeaderSize + 1] == 0;
}

// Whether the record of the layer inside a TIF file's first TIF record, at
// `at`, reads as what a LIS file or a DLIS storage unit starts with (its
// whole header, or a label as far as its version).
bool tif_layer_start_read_whole(Reader& file, int64_t at) {
  std::array<uint8_t, kDlisVersionOffset + 5> start{};
  start.fill(0xFF);
  const auto count = static_cast<size_t>(std::clamp<int64_t>(file.size() - at, 0, start.size()));
  if (!file.read(at, start.data(), count)) return false;
  return dlis_layout(start.data()) != nullptr || lis_start_read_whole(start.data(), count);
}

// A cut counts only after a whole record: bytes of another kind (a text
// file's first letters read as a length) would seem cut at once.
std::optional<CutShortRecord> after_whole_record(std::optional<CutShortRecord> cut, int64_t at, int64_t first) {
  return at > first ? cut : std::nullopt;
}

// What the walk found that the readers pass over: the first place of
// bytes that are no record, and the frame records they cannot read; and
// the first LIS data record that no file header has opened a logical file
// for.
struct Damage {
  std::optional<DamagedPlace> bytes;
  std::optional<DamagedPlace> frames;
  std::optional<int64_t> data_outside_file;
};

// The logical record and the logical file still open where the walk has
// come: a DLIS walk follows only the record.
struct Openings {
  std::optional<int64_t> record;  // the logical record that goes on
  std::optional<int64_t> file;    // the LIS logical file without its trailer yet
  // The LIS reel or tape header no logical file has followed yet (nor its
  // trailer): a reel or tape begun and nothing in it.
  std::optional<int64_t> before_file;
  // A file header met and no trailer nor reel or tape header since (a
  // picture file's too, which needs no trailer).
  bool inside_file = false;
};

// What a whole LIS physical record at `at` (`length` bytes, `header` its
// first bytes) tells of the logical record and the logical file still open
// after it. A data record outside any logical file (a damaged header's
// type byte read as 0, say) goes to `damage`: the reader makes a file
// header up for it, a logical file the input never held, and has no data
// format specification to read its frames by.
void follow_lis_record(Reader& file, int64_t at, int64_t length, const uint8_t* header, Openings& open,
                       Damage& damage) {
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
    open.before_file.reset();
    open.inside_file = true;
  }
  if (type == kLisReelHeader || type == kLisTapeHeader) {
    open.before_file = at;
    open.inside_file = false;
  }
  if (type == kLisFileTrailer || type == kLisTapeTrailer || type == kLisReelTrailer) {
    open.file.reset();
    open.before_file.reset();
    open.inside_file = false;
  }
  if (type == kLisNormalData && !open.inside_file && !damage.data_outside_file) damage.data_outside_file = at;
}

// The end of the data (the file's end, or padding) with what is still
// open: a logical record whose rest is missing, else a logical file
// without its trailer, else a reel or tape header with no logical file
// after it.
std::optional<CutShortRecord> data_end(const Openings& open, int64_t file_size, int64_t first) {
  if (open.record) return rest_missing(open.record, file_size, first);
  if (open.file) return CutShortRecord{.record_start = *open.file, .file_size = file_size, .trailer_missing = true};
  if (open.before_file) {
    return CutShortRecord{.record_start = *open.before_file, .file_size = file_size, .file_missing = true};
  }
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
std::optional<int64_t> open_record_after(Reader& file, int64_t at, int64_t length, const DlisLayout& dlis,
                                         std::optional<int64_t> open, Damage& damage) {
  std::vector<uint8_t> body(static_cast<size_t>(length - dlis.record_header - dlis.record_trailer));
  if (!file.read(at + dlis.record_header, body.data(), body.size())) return open;
  for (size_t segment = 0; segment < body.size();) {
    if (body.size() - segment <= dlis.slack) return open;
    const auto segment_length = static_cast<size_t>(big_endian(body.data() + segment, dlis.length_size));
    const int64_t segment_at = at + dlis.record_header + static_cast<int64_t>(segment);
    if (segment_length < kSmallestSegment || segment + segment_length > body.size()) {
      note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::no_segment,
                                      .start = segment_at,
                                      .count = static_cast<int64_t>(body.size() - segment),
                                      .record_start = at});
    }
    if (segment_length < dlis.segment_header || segment + segment_length > body.size()) return open;
    const uint8_t attributes = body[segment + dlis.length_size];
    const bool continues = (attributes & kPredecessorBit) != 0;
    if (!continues && (attributes & (kExplicitlyFormattedBit | kEncryptedBit)) == kEncryptedBit &&
        body[segment + dlis.length_size + 1] == kFrameDataType) {
      note_encrypted_frames(damage, segment_at);
    }
    open = open_record_after_piece(segment_at, continues, (attributes & kSuccessorBit) != 0, open);
    segment += segment_length;
  }
  return open;
}

// Notes the visible record at `at` whose header lacks the mark or its
// unit's version (the version the message names goes as the count).
void note_unmarked(Damage& damage, int64_t at, const DlisLayout& dlis) {
  note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::unmarked_record,
                                  .start = at,
                                  .count = dlis.version,
                                  .record_start = at});
}

// Whether the bytes from `from` to `to` are all zeros (none at all too).
bool zeros_between(Reader& file, int64_t from, int64_t to) { return next_nonzero(file, from) >= to; }

// Notes bytes of the TIF record at `tif_at` from `from` to its end `to`
// that hold no record of the layer inside, unless they are zeros: a TIF
// record may be padded behind its record, and the readers pass padding
// over.
void note_no_record(Reader& file, int64_t tif_at, int64_t from, int64_t to, Damage& damage) {
  if (zeros_between(file, from, to)) return;
  note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::no_record_in_tif, .start = from, .count = to - from,
                                  .record_start = tif_at});
}

// Whether the bytes from `from` to `to` behind a LIS physical record in
// its TIF record are a writer's padding: one to three bytes (too few for a
// physical record's header: the record rounded to a multiple of 4), or
// one byte repeated (blanks, "XX", zeros filling the TIF record to a size
// of its own); none at all too. A physical record the reader would not
// take has a header and a body of its own.
bool lis_padding(Reader& file, int64_t from, int64_t to) {
  uint8_t fill = 0;
  if (to - from < kRecordHeaderSize) return true;
  return file.read(from, &fill, 1) && next_other_than(file, from, fill) >= to;
}

// Whether the TIF record at `at` is where the next one, at `next`, says
// the record before it is (or the file ends at `next`): the bytes up to
// `next` are the record's own, as the reader takes them.
bool chained_to_next(Reader& file, int64_t at, int64_t next) {
  std::array<uint8_t, kTifHeaderSize> header{};
  if (next == file.size()) return true;
  return file.read(next, header.data(), header.size()) && little_endian32(header.data() + 4) == at;
}

// The visible records a TIF record from `tif_at` holds in its bytes from
// `from` to `to`, looked into as a plain file's are. A visible record
// whose length does not fit, or bytes behind the last one other than
// padding, are no record the readers can take.
void look_into_dlis_tif_record(Reader& file, int64_t tif_at, int64_t from, int64_t to, const DlisLayout& dlis,
                               Damage& damage) {
  for (int64_t at = from; at < to;) {
    std::array<uint8_t, kLargestRecordHeader> header{};
    const bool read = to - at >= dlis.record_header && file.read(at, header.data(), static_cast<size_t>(dlis.record_header));
    const int64_t length = read ? big_endian(header.data(), dlis.length_size) : 0;
    if (length <= dlis.record_header + dlis.record_trailer || at + length > to) {
      note_no_record(file, tif_at, at, to, damage);
      return;
    }
    if (!marked(header.data(), dlis)) note_unmarked(damage, at, dlis);
    open_record_after(file, at, length, dlis, std::nullopt, damage);
    at += length;
  }
}

// A TIF record's bytes hold one physical record of the layer inside (and
// perhaps padding behind it): a LIS physical record, or a DLIS storage
// unit's label or one of its visible records. Those of a LIS file say
// whether its logical record goes on and where its logical files begin and
// end; those of both are looked into for what the readers pass over.
enum class TifLayer { unknown, lis, dlis, other };

std::optional<CutShortRecord> walk_tif(Reader& file, Damage& damage) {
  constexpr uint32_t kDataRecord = 0;
  TifLayer layer = TifLayer::unknown;
  const DlisLayout* dlis = nullptr;
  Openings open;
  // A logical record left open counts after a whole record; the first LIS
  // record is one when its header reads as a LIS file's in full.
  int64_t whole_before = kTifHeaderSize;
  int64_t at = 0;
  for (;;) {
    if (at >= file.size()) return data_end(open, file.size(), whole_before);
    if (header_cut(file, at, kTifHeaderSize)) return end_inside_header(file, at, kTifHeaderSize, open, 0);
    std::array<uint8_t, kTifHeaderSize> header{};
    if (!file.read(at, header.data(), header.size())) return std::nullopt;
    const int64_t next = little_endian32(header.data() + 8);
    // The last record points at itself or back; the data ends there.
    if (next <= at) return data_end(open, file.size(), whole_before);
    if (next > file.size()) {
      // The first TIF record counts as whole when its header and the
      // header of the record inside read as a LIS file's or a DLIS unit's.
      const bool first_known = at == 0 && tif_layer_start_read_whole(file, kTifHeaderSize);
      return after_whole_record(CutShortRecord{at, next, file.size()}, at, first_known ? -1 : 0);
    }
    const int64_t inside_at = at + kTifHeaderSize;
    const int64_t room = next - inside_at;
    if (little_endian32(header.data()) == kDataRecord && layer == TifLayer::dlis) {
      look_into_dlis_tif_record(file, at, inside_at, next, *dlis, damage);
    } else if (little_endian32(header.data()) == kDataRecord && layer != TifLayer::other) {
      // The physical record's header and its first logical-record byte
      // (a label's first bytes, as far as its version).
      std::array<uint8_t, kDlisVersionOffset + 5> inside{};
      inside.fill(0xFF);
      const bool read = room >= static_cast<int64_t>(kRecordHeaderSize + 1) &&
                        file.read(inside_at, inside.data(), static_cast<size_t>(std::min<int64_t>(room, inside.size())));
      const int64_t length = read ? big_endian16(inside.data()) : 0;
      if (layer == TifLayer::unknown) {
        dlis = read ? dlis_layout(inside.data()) : nullptr;
        const bool lis = read && dlis == nullptr && lis_first_record(inside.data(), inside[kRecordHeaderSize]);
        layer = dlis != nullptr ? TifLayer::dlis : lis ? TifLayer::lis : TifLayer::other;
        if (lis && lis_start_read_whole(inside.data(), static_cast<size_t>(std::min<int64_t>(room, inside.size())))) {
          whole_before = kTifHeaderSize - 1;
        }
      }
      if (layer == TifLayer::lis && (length <= kRecordHeaderSize || length > room)) {
        // Bytes that are no physical record end the look inside for good.
        note_no_record(file, at, inside_at, next, damage);
        layer = TifLayer::other;
        open = Openings{};
      }
      if (layer == TifLayer::lis) {
        follow_lis_record(file, inside_at, length, inside.data(), open, damage);
        // The reader takes the physical record and passes over the rest of
        // the TIF record: a writer's padding there is no damage, other
        // bytes may be a record it loses.
        const int64_t record_end = inside_at + length;
        if (!(lis_padding(file, record_end, next) && chained_to_next(file, at, next))) {
          note_no_record(file, at, record_end, next, damage);
        }
      }
    }
    at = next;
  }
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
std::optional<CutShortRecord> walk_records(Reader& file, const int64_t first, const DlisLayout* dlis,
                                           Damage& damage) {
  const int64_t header_size = dlis != nullptr ? dlis->record_header : kRecordHeaderSize;
  Openings open;
  // A cut, or a logical record left open, counts after a whole record; a
  // LIS file's first record is one when its header reads as a LIS file's
  // in full.
  int64_t whole_before = first;
  for (int64_t at = first;;) {
    if (at >= file.size()) return data_end(open, file.size(), whole_before);
    if (header_cut(file, at, header_size)) return end_inside_header(file, at, header_size, open, whole_before);
    std::array<uint8_t, kLargestRecordHeader> header{};
    if (!file.read(at, header.data(), static_cast<size_t>(header_size))) return std::nullopt;
    const int64_t length = big_endian(header.data(), dlis != nullptr ? dlis->length_size : 2);
    // A LIS file never holds the visible-record mark there: a DLIS file
    // without its label is no LIS file to judge.
    if (!dlis && header[2] == kVisibleRecordMark) return std::nullopt;
    // Zeros between a LIS file's records are no record: the reader takes
    // each header's bytes of them for a record too small to be valid and
    // reads on (the walk too, to judge what follows). Zeros to the end are
    // padding after the last record.
    if (!dlis && at > first &&
        std::all_of(header.begin(), header.begin() + kRecordHeaderSize, [](uint8_t byte) { return byte == 0; })) {
      const int64_t nonzero = next_nonzero(file, at);
      if (nonzero == file.size()) return data_end(open, file.size(), whole_before);
      note_bytes(damage, DamagedPlace{.kind = DamagedPlace::Kind::zeros_between_records, .start = at});
      at += (nonzero - at) / kRecordHeaderSize * kRecordHeaderSize;
      // Zeros that are no multiple of a header's bytes leave the reader
      // out of step with the records (a header of the record's last bytes
      // and the next one's first): what follows is no record to judge.
      if (!header_of_record_at(file, at)) return std::nullopt;
      continue;
    }
    const int64_t shortest = dlis != nullptr ? dlis->record_header + dlis->record_trailer : kRecordHeaderSize;
    const bool unmarked = dlis != nullptr && !marked(header.data(), *dlis);
    if (length <= shortest || unmarked) {
      // Padding after the last record ends the data as the file's end does.
      if (zeros_to_end(file, at)) return data_end(open, file.size(), whole_before);
      if (length <= shortest) return std::nullopt;
    }
    // A visible record without the mark and its unit's version in its header
    // is no visible record the format knows: wellio refuses it (its mark is
    // how the reader knows it), framesrv reads it as any other. The walk
    // takes it by its length to judge what follows.
    if (unmarked) note_unmarked(damage, at, *dlis);
    // The reader takes a file for LIS by the type of its first logical
    // record: bytes of another kind (a DLIS segment without its visible
    // record) are no LIS file to judge.
    if (!dlis && at == first) {
      std::array<uint8_t, kRecordHeaderSize + kLisLogicalHeaderSize> start{};
      const auto count = static_cast<size_t>(std::min<int64_t>(file.size() - at, start.size()));
      if (!(file.read(at, start.data(), count) && count > kRecordHeaderSize &&
            lis_first_record(start.data(), start[kRecordHeaderSize]))) {
        return std::nullopt;
      }
      if (lis_start_read_whole(start.data(), count)) whole_before = first - 1;
    }
    if (at + length > file.size()) {
      // A storage unit's label, its version read, is a whole record already:
      // a marked first visible record that runs past the end is cut short
      // as a later one is (its length made too long, or the file cut in it).
      const int64_t known_before = dlis != nullptr && !unmarked ? 0 : whole_before;
      return after_whole_record(CutShortRecord{at, at + length, file.size()}, at, known_before);
    }
    if (dlis != nullptr) {
      open.record = open_record_after(file, at, length, *dlis, open.record, damage);
    } else {
      follow_lis_record(file, at, length, header.data(), open, damage);
    }
    at += length;
  }
}

// The storage unit's label is at the file's start: its first logical
// record, from the headers of its first visible record and segment.
std::optional<FirstDlisRecord> first_dlis_record(Reader& file, const DlisLayout& dlis) {
  std::array<uint8_t, kLargestRecordHeader + kLargestSegmentHead> head{};
  const auto wanted = static_cast<size_t>(dlis.record_header) + dlis.length_size + 2;
  const auto got = static_cast<size_t>(std::clamp<int64_t>(file.size() - dlis.label_size, 0, wanted));
  if (!file.read(dlis.label_size, head.data(), got)) return std::nullopt;
  FirstDlisRecord first{.major_version = dlis.version};
  const auto end = head.begin() + static_cast<std::ptrdiff_t>(got);
  if (std::all_of(head.begin(), end, [](uint8_t byte) { return byte == 0; })) {
    first.label_alone = true;
    return first;
  }
  if (got < wanted) return std::nullopt;
  const uint8_t* segment = head.data() + dlis.record_header;
  const uint8_t attributes = segment[dlis.length_size];
  first.file_header = (attributes & (kExplicitlyFormattedBit | kPredecessorBit)) == kExplicitlyFormattedBit &&
                      segment[dlis.length_size + 1] == kFileHeaderType;
  return first;
}

// The file's first bytes, as far as a TIF header (0xFF past the file's end,
// which no TIF header or DLIS label holds there); none when they cannot be
// read.
std::optional<std::array<uint8_t, kTifHeaderSize>> file_start(Reader& file) {
  std::array<uint8_t, kTifHeaderSize> start{};
  start.fill(0xFF);
  if (!file.read(0, start.data(), static_cast<size_t>(std::min<int64_t>(file.size(), kTifHeaderSize)))) {
    return std::nullopt;
  }
  return start;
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
  if (cut.file_missing) {
    return format_text(kEndsBeforeAnyLogicalFile, size, start);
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
    case DamagedPlace::Kind::unmarked_record:
      return format_text(kUnmarkedVisibleRecord, start, count);
    case DamagedPlace::Kind::no_record_in_tif:
      return format_text(kBytesHoldNoRecordInTif, count, start, static_cast<long long>(place.record_start));
  }
  return {};
}

InputWalk WalkInput(const std::string& path) {
  Reader file(path);
  if (!file.ok()) return {};
  // A file shorter than a TIF header is no TIF file.
  const std::optional<std::array<uint8_t, kTifHeaderSize>> first_bytes = file_start(file);
  if (!first_bytes) return {};
  const std::array<uint8_t, kTifHeaderSize>& start = *first_bytes;
  const bool tif = little_endian32(start.data()) == 0 && little_endian32(start.data() + 4) == 0 &&
                   little_endian32(start.data() + 8) > kTifHeaderSize;
  Damage damage;
  InputWalk walk;
  if (tif) {
    walk.cut = walk_tif(file, damage);
  } else {
    const DlisLayout* dlis = dlis_layout(start.data());
    if (dlis != nullptr && file.size() < dlis->label_size) {
      // A storage unit's label cut short: its version is there, its rest
      // is not.
      walk.cut = CutShortRecord{0, dlis->label_size, file.size()};
    } else {
      walk.cut = walk_records(file, dlis != nullptr ? dlis->label_size : 0, dlis, damage);
      if (dlis != nullptr) walk.first_record = first_dlis_record(file, *dlis);
    }
  }
  walk.damage = damage.bytes ? damage.bytes : damage.frames;
  walk.data_outside_file = damage.data_outside_file;
  return walk;
}

std::optional<FirstDlisRecord> FindFirstDlisRecord(const std::string& path) {
  Reader file(path);
  if (!file.ok()) return std::nullopt;
  const std::optional<std::array<uint8_t, kTifHeaderSize>> start = file_start(file);
  const DlisLayout* dlis = start ? dlis_layout(start->data()) : nullptr;
  if (dlis == nullptr || file.size() < dlis->label_size) return std::nullopt;
  return first_dlis_record(file, *dlis);
}

std::optional<CutShortRecord> FindCutShortRecord(const std::string& path) { return WalkInput(path).cut; }

}  // namespace converters
