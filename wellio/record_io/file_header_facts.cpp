#include "wellio/record_io/file_header_facts.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/storage_unit_codes.h"

namespace wellio {
namespace {

constexpr int32_t kLisFormat = 1;
constexpr int32_t kDlisFileHeader = 0;
constexpr int32_t kLisFileHeader = 128;

// Our writers' FILE-HEADER: the record's first segment header at byte 4 of
// the visible record; the two values as ASCII behind an attribute component
// with a value only (0x21) and their one-byte length.
constexpr std::size_t kFirstSegmentAt = 4;
constexpr std::size_t kNumberAt = 51, kNumberLength = 10;
constexpr std::size_t kNameAt = 63, kNameLength = 65;
constexpr uint8_t kValueOnly = 0x21;

constexpr std::size_t kLisBodyAt = 6, kLisBodyLength = 56, kLisNameLength = 10;

constexpr std::string_view kNumberLabel = record_io_texts::kFileHeaderNumberLabel;
constexpr std::string_view kNameLabel = record_io_texts::kFileHeaderIdLabel;

// RP66 representation codes the parser needs by name.
constexpr uint8_t kUshort = 15, kUnorm = 16, kUlong = 17, kUvari = 18, kIdent = 19, kAscii = 20,
                  kOrigin = 22, kObname = 23, kObjref = 24, kAttref = 25, kUnits = 27, kSshort = 12,
                  kSnorm = 13, kSlong = 14;

// The bytes of the physical record that holds the record's first segment,
// as far as the device delivered them, and where that segment's data lie.
struct FirstSegment {
  std::span<const uint8_t> record;
  std::size_t segment = 0;   // offset of the segment header
  std::size_t data = 0;      // offset of the first data byte
  std::size_t data_end = 0;  // offset after the last data byte
};

std::optional<FirstSegment> first_segment(int32_t record) {
  const int32_t x = at(record, lr_words::kFirstExtent);
  if (x == 0) return std::nullopt;
  const int32_t pr = at(x, extent_words::kRecord);
  if (pr == 0) return std::nullopt;
  const std::span<const uint8_t> buffer = record_buffer(pr);
  const auto delivered = static_cast<std::size_t>(std::max(at(pr, pr_words::kDelivered), 0));
  FirstSegment s;
  s.record = buffer.first(std::min(delivered, buffer.size()));
  s.segment = static_cast<std::size_t>(std::max(at(x, extent_words::kSegmentStart), 0));
  s.data = static_cast<std::size_t>(std::max(at(x, extent_words::kDataStart), 0));
  s.data_end =
      std::min(s.record.size(),
               s.data + static_cast<std::size_t>(std::max(at(x, extent_words::kDataBytes), 0)));
  return s;
}

std::string_view without_leading_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

std::string_view chars(std::span<const uint8_t> bytes, std::size_t at, std::size_t length) {
  if (at >= bytes.size()) return {};
  length = std::min(length, bytes.size() - at);
  return {reinterpret_cast<const char*>(bytes.data() + at), length};
}

int32_t number_of(std::string_view text) {
  int32_t ignored = 0;
  return CTOI(text, ignored);
}

// A bounded reader of an explicitly formatted record body; every read past
// the end fails and leaves the reader failed.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  bool at_end() const { return at_ >= bytes_.size(); }
  uint8_t peek() const { return at_ < bytes_.size() ? bytes_[at_] : 0; }

  uint32_t byte() {
    if (at_ >= bytes_.size()) return fail();
    return bytes_[at_++];
  }
  uint32_t uvari() {
    const uint32_t first = byte();
    if ((first & 0x80) == 0) return first;
    if ((first & 0x40) == 0) return ((first & 0x3F) << 8) | byte();
    uint32_t value = first & 0x3F;
    for (int k = 0; k < 3; ++k) value = (value << 8) | byte();
    return value;
  }
  std::string_view text(std::size_t length) {
    if (length > bytes_.size() - std::min(at_, bytes_.size())) {
      fail();
      return {};
    }
    std::string_view t = chars(bytes_, at_, length);
    at_ += length;
    return t;
  }
  std::string_view ident() { return text(byte()); }
  std::string_view ascii() { return text(uvari()); }
  void skip(std::size_t n) { text(n); }

 private:
  uint32_t fail() {
    ok_ = false;
    at_ = bytes_.size();
    return 0;
  }
  std::span<const uint8_t> bytes_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

// Sizes of the fixed-size codes; 0 for the variable ones and unknown codes.
std::size_t fixed_size(uint8_t code) {
  static constexpr uint8_t kSizes[28] = {0, 2, 4, 8, 12, 4, 4, 8, 16, 24, 8, 16, 1, 2,
                                         4, 1, 2, 4, 0,  0, 0, 8, 0,  0,  0, 0,  1, 0};
  return code < 28 ? kSizes[code] : 0;
}

// One element of a value: its text for text codes, its digits for integers;
// other codes are passed over. False when the code cannot be passed over.
bool element(Reader& in, uint8_t code, std::string& out) {
  switch (code) {
    case kAscii:
      out = in.ascii();
      return in.ok();
    case kIdent:
    case kUnits:
      out = in.ident();
      return in.ok();
    case kUvari:
    case kOrigin:
      out = std::to_string(in.uvari());
      return in.ok();
    case kUshort:
      out = std::to_string(in.byte());
      return in.ok();
    case kUnorm:
      out = std::to_string((in.byte() << 8) | in.byte());
      return in.ok();
    case kUlong:
    case kSlong: {
      uint32_t v = 0;
      for (int k = 0; k < 4; ++k) v = (v << 8) | in.byte();
      out = std::to_string(code == kSlong ? static_cast<int32_t>(v) : static_cast<int64_t>(v));
      return in.ok();
    }
    case kSshort:
      out = std::to_string(static_cast<int8_t>(in.byte()));
      return in.ok();
    case kSnorm:
      out = std::to_string(static_cast<int16_t>((in.byte() << 8) | in.byte()));
      return in.ok();
    case kObname:
      in.uvari();
      in.byte();
      in.ident();
      return in.ok();
    case kObjref:
      in.ident();
      in.uvari();
      in.byte();
      in.ident();
      return in.ok();
    case kAttref:
      in.ident();
      in.uvari();
      in.byte();
      in.ident();
      in.ident();
      return in.ok();
    default:
      if (fixed_size(code) == 0) return false;
      in.skip(fixed_size(code));
      return in.ok();
  }
}

struct Attribute {
  std::string label;
  uint32_t count = 1;
  uint8_t code = kIdent;
  std::string first_value;
  bool has_value = false;
};

// Component role bits and format bits.
constexpr uint8_t kRoleMask = 0xE0;
constexpr uint8_t kRoleSet = 0xE0, kRoleObject = 0x60, kRoleAbsent = 0x00;
constexpr uint8_t kHasLabel = 0x10, kHasCount = 0x08, kHasCode = 0x04, kHasUnits = 0x02,
                  kHasValue = 0x01;
constexpr uint8_t kSetHasName = 0x08;
constexpr uint8_t kObjectHasName = 0x10;

// An attribute component over `a` (its label, count, code, units, value).
bool read_attribute(Reader& in, uint8_t descriptor, Attribute& a) {
  if ((descriptor & kHasLabel) != 0) a.label = in.ident();
  if ((descriptor & kHasCount) != 0) a.count = in.uvari();
  if ((descriptor & kHasCode) != 0) a.code = static_cast<uint8_t>(in.byte());
  if ((descriptor & kHasUnits) != 0) in.ident();
  if ((descriptor & kHasValue) != 0) {
    a.has_value = true;
    for (uint32_t k = 0; k < a.count; ++k) {
      std::string value;
      if (!element(in, a.code, value)) return false;
      if (k == 0) a.first_value = value;
    }
  }
  return in.ok();
}

// The two values of the first object of a FILE-HEADER body.
FileHeaderFacts parse_components(std::span<const uint8_t> body) {
  FileHeaderFacts facts;
  Reader in(body);
  const uint8_t set = static_cast<uint8_t>(in.byte());
  if ((set & kRoleMask) != kRoleSet) return facts;
  in.ident();
  if ((set & kSetHasName) != 0) in.ident();
  std::vector<Attribute> columns;
  while (in.ok() && !in.at_end() && (in.peek() & kRoleMask) != kRoleObject) {
    Attribute a;
    if (!read_attribute(in, static_cast<uint8_t>(in.byte()), a)) return facts;
    columns.push_back(a);
  }
  const uint8_t object = static_cast<uint8_t>(in.byte());
  if (!in.ok() || (object & kRoleMask) != kRoleObject) return facts;
  if ((object & kObjectHasName) != 0) {
    in.uvari();
    in.byte();
    in.ident();
  }
  for (const Attribute& column : columns) {
    if (!in.ok() || in.at_end() || (in.peek() & kRoleMask) == kRoleObject) break;
    const uint8_t descriptor = static_cast<uint8_t>(in.byte());
    Attribute a = column;
    a.has_value = false;
    if ((descriptor & kRoleMask) != kRoleAbsent && !read_attribute(in, descriptor, a)) break;
    if (!a.has_value) a.first_value = column.first_value;
    if (column.label == kNumberLabel) facts.number = number_of(a.first_value);
    if (column.label == kNameLabel) facts.name = without_leading_blanks(a.first_value);
  }
  return facts;
}

// A DLIS FILE-HEADER's values: from the fixed places when the record holds
// our writers' form, else from its components.
FileHeaderFacts dlis_file_header_facts(int32_t record) {
  FileHeaderFacts facts;
  const std::optional<FirstSegment> s = first_segment(record);
  if (!s) return facts;
  const std::span<const uint8_t> bytes = s->record;
  const bool fixed_form = s->segment == kFirstSegmentAt && bytes.size() > kNameAt &&
                          bytes[kNumberAt - 2] == kValueOnly &&
                          bytes[kNumberAt - 1] == kNumberLength &&
                          bytes[kNameAt - 2] == kValueOnly && bytes[kNameAt - 1] == kNameLength;
  if (fixed_form) {
    facts.number = number_of(chars(bytes, kNumberAt, kNumberLength));
    facts.name =
        without_trailing_blanks(without_leading_blanks(chars(bytes, kNameAt, kNameLength)));
    return facts;
  }
  if (s->data >= s->data_end) return facts;
  facts = parse_components(bytes.subspan(s->data, s->data_end - s->data));
  facts.name = without_trailing_blanks(facts.name);
  return facts;
}

// The 56-character body of a LIS file header record, blank beyond what the
// record holds.
std::string lis_file_header_body(int32_t record) {
  std::string body(kLisBodyLength, ' ');
  const std::optional<FirstSegment> s = first_segment(record);
  if (!s) return body;
  const std::string_view text = chars(s->record, kLisBodyAt, kLisBodyLength);
  std::copy(text.begin(), text.end(), body.begin());
  return body;
}

}  // namespace

bool is_file_header_record(int32_t ld, int32_t record) {
  // Asked of every record read: most are not explicit, which settles it.
  if (at(record, lr_words::kExplicit) == 0) return false;
  const bool lis = lu_format_of(ld) == kLisFormat;
  return at(record, lr_words::kType) == (lis ? kLisFileHeader : kDlisFileHeader);
}

bool is_waiting_file_header(int32_t ld, int32_t record) {
  if (lu_format_of(ld) == kLisFormat) return at(record, lr_words::kType) == kLisFileHeader;
  return is_file_header_record(ld, record);
}

FileHeaderFacts file_header_facts(int32_t ld, int32_t record) {
  if (lu_format_of(ld) != kLisFormat) return dlis_file_header_facts(record);
  FileHeaderFacts facts;
  facts.number = at(ld, lu_words::kFilesMet);
  const std::string body = lis_file_header_body(record);
  facts.name = without_leading_blanks(std::string_view(body).substr(0, kLisNameLength));
  return facts;
}

FileHeaderFacts current_header_facts(int32_t ld, bool announce) {
  const int32_t r = at(ld, lu_words::kCurrentRecord);
  if (r == 0) return {};
  const FileHeaderFacts facts = file_header_facts(ld, r);
  if (announce && lu_format_of(ld) == kLisFormat) {
    std::string shown = facts.name;
    shown.resize(kLisNameLength, ' ');
    SIGNLCCII(GETEDT(), storage_unit_codes::kFileNameRead, "SKPFIL", "CCII ", shown,
              lis_file_header_body(r), lu_number_of(ld), at(r, lr_words::kNumber));
  }
  return facts;
}

}  // namespace wellio
