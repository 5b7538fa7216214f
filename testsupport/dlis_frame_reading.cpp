/*
 * Reads a V1 storage unit back and counts its frames, listing what it finds wrong as faults.
 * read_frame_data walks the visible records and their segments, strips padding and trailers, joins
 * the data of a logical record and hands it to Reading once its last segment is seen. Reading
 * keeps the channels and frame types of the current logical file and uses them to step through a
 * frame-data record value by value, so the CHANNEL and FRAME sets must come before the frames that
 * use them. A broken length stops the walk, while a fault inside a logical record lets it go on.
 */
#include "testsupport/dlis_frame_reading.h"

#include <cstddef>
#include <optional>
#include <tuple>

namespace testsupport::dlis {
namespace {

constexpr std::size_t kLabelBytes = 80;
constexpr std::size_t kShortestSegment = 16;

// Segment attributes.
constexpr uint8_t kExplicit = 0x80;
constexpr uint8_t kPredecessor = 0x40;
constexpr uint8_t kSuccessor = 0x20;
constexpr uint8_t kEncrypted = 0x10;
constexpr uint8_t kChecksum = 0x04;
constexpr uint8_t kTrailingLength = 0x02;
constexpr uint8_t kPadding = 0x01;

// Component roles.
constexpr int kAbsentAttribute = 0;
constexpr int kAttribute = 1;
constexpr int kInvariantAttribute = 2;
constexpr int kObject = 3;

// Both types are 0; the explicit bit of the record tells them apart.
constexpr uint8_t kFileHeaderType = 0;
constexpr uint8_t kFrameDataType = 0;

// Reads values from a logical record; any read past its end sets `cut`
// and gives zeros.
class Cursor {
 public:
  explicit Cursor(const Bytes& bytes) : bytes_(bytes) {}
  bool at_end() const { return at_ >= bytes_.size(); }
  uint32_t peek() const { return at_end() ? 0 : bytes_[at_]; }
  std::size_t left() const { return bytes_.size() - at_; }
  bool cut() const { return cut_; }

  uint32_t byte() {
    if (at_end()) {
      cut_ = true;
      return 0;
    }
    return bytes_[at_++];
  }
  uint32_t be(int count) {
    uint32_t value = 0;
    for (int k = 0; k < count; ++k) value = value << 8 | byte();
    return value;
  }
  void skip(std::size_t count) {
    if (count > left()) {
      cut_ = true;
      at_ = bytes_.size();
      return;
    }
    at_ += count;
  }
  // The top bits of the first byte give the size: 0 for one byte, 10 for two, 11 for four. 0x81
  // 0x00 is 1 * 256 + 0 = 256, and 0xC0 0x00 0x40 0x00 is 16384.
  uint32_t uvari() {
    const uint32_t first = byte();
    if ((first & 0x80) == 0) return first;
    if ((first & 0x40) == 0) return (first & 0x3F) << 8 | byte();
    return (first & 0x3F) << 24 | be(3);
  }
  std::string text(uint32_t length) {
    std::string value;
    // Stops when the bytes run out, so a wrong length cannot run on; the text may then end in a
    // zero character.
    for (uint32_t k = 0; k < length && !cut_; ++k) value.push_back(static_cast<char>(byte()));
    return value;
  }
  std::string ident() { return text(byte()); }

 private:
  // A reference, so the bytes must outlive the cursor.
  const Bytes& bytes_;
  std::size_t at_ = 0;
  bool cut_ = false;
};

using Name = std::tuple<uint32_t, uint32_t, std::string>;

Name obname(Cursor& c) {
  const uint32_t origin = c.uvari();
  const uint32_t copy = c.byte();
  return {origin, copy, c.ident()};
}

std::string shown(const Name& name) {
  return std::to_string(std::get<0>(name)) + "," + std::to_string(std::get<1>(name)) + "," +
         std::get<2>(name);
}

// The bytes of one value of a code of fixed size; 0 for the codes whose
// values carry their own size, -1 for no code.
int fixed_size(uint32_t code) {
  static const int kSizes[] = {-1, 2, 4, 8, 12, 4, 4, 8, 16, 24, 8, 16, 1, 2, 4,
                               1,  2, 4, 0, 0,  0, 8, 0, 0, 0,  0, 1, 0};
  return code < std::size(kSizes) ? kSizes[code] : -1;
}

// Steps over one value; false for a code that is none.
bool skip_value(Cursor& c, uint32_t code) {
  const int size = fixed_size(code);
  if (size > 0) {
    c.skip(static_cast<std::size_t>(size));
    return true;
  }
  switch (code) {
    case 18:  // UVARI
    case 22:  // ORIGIN
      c.uvari();
      return true;
    case 19:  // IDENT
    case 27:  // UNITS
      c.ident();
      return true;
    case 20:  // ASCII
      c.text(c.uvari());
      return true;
    case 23:  // OBNAME
      obname(c);
      return true;
    case 24:  // OBJREF
      c.ident();
      obname(c);
      return true;
    case 25:  // ATTREF
      c.ident();
      obname(c);
      c.ident();
      return true;
    default:
      // Code 0 and codes above 27 end here, with the cursor unmoved.
      return false;
  }
}

// One value of an integer code, read; nullopt for another code.
std::optional<int64_t> integer_value(Cursor& c, uint32_t code) {
  switch (code) {
    case 12:
      // The casts restore the sign: 0xFF in one byte is -1.
      return static_cast<int8_t>(c.byte());
    case 13:
      return static_cast<int16_t>(c.be(2));
    case 14:
      return static_cast<int32_t>(c.be(4));
    case 15:
      return c.byte();
    case 16:
      return c.be(2);
    case 17:
      return c.be(4);
    case 18:
    case 22:
      return c.uvari();
    default:
      // Other values are stepped over, so that the next one is read from its right place.
      skip_value(c, code);
      return std::nullopt;
  }
}

// An attribute as a template or an object gives it.
struct Attribute {
  std::string label;
  uint32_t count = 1;
  // A component that gives no code has IDENT values.
  uint32_t code = 19;
  // Holds until a value is read, so a template column without a default stays absent.
  bool absent = true;
  std::vector<int64_t> integers;  // integer values
  std::vector<Name> names;        // OBNAME values
};

// Reads a value of `count` elements of `code` into the attribute.
void read_values(Cursor& c, Attribute& a) {
  // An object's value replaces the template's default as a whole.
  a.integers.clear();
  a.names.clear();
  a.absent = false;
  for (uint32_t k = 0; k < a.count && !c.cut(); ++k) {
    if (a.code == 23) {
      a.names.push_back(obname(c));
    } else if (std::optional<int64_t> v = integer_value(c, a.code)) {
      a.integers.push_back(*v);
    }
  }
}

// An attribute component (its descriptor read) on top of what it defaults to.
void read_attribute(Cursor& c, uint8_t descriptor, Attribute& a) {
  // The parts stand in the order of these bits, so the reads must too. Descriptor 0x29 has 0x08
  // and 0x01: a count, then that many values of the code the template gave. Units (0x02) are read
  // past and dropped.
  if ((descriptor & 0x10) != 0) a.label = c.ident();
  if ((descriptor & 0x08) != 0) a.count = c.uvari();
  if ((descriptor & 0x04) != 0) a.code = c.byte();
  if ((descriptor & 0x02) != 0) c.ident();
  if ((descriptor & 0x01) != 0) read_values(c, a);
}

struct Channel {
  // Code 0 is no code, so a channel that gives none is reported when a frame uses it.
  uint32_t code = 0;
  int64_t elements = 1;
};

class Reading {
 public:
  explicit Reading(FrameDataReading& out) : out_(out) {}

  void record(uint8_t type, bool explicitly_formatted, const Bytes& body, int number) {
    number_ = number;
    if (explicitly_formatted) {
      if (type == kFileHeaderType) {
        // A file header begins a new logical file, whose frames must not be read with the channels
        // of the one before.
        channels_.clear();
        frames_.clear();
        ++out_.logical_files;
      }
      set(body);
    } else if (type == kFrameDataType) {
      frame(body);
    }
  }

  void fault(const std::string& what) {
    // number_ is that of the last record handed to record(), so a fault in a visible record or
    // segment carries the number of an earlier record, or 0 at the start.
    out_.faults.push_back("record " + std::to_string(number_) + ": " + what);
  }

 private:
  // The CHANNEL and FRAME objects of a set; other sets are passed over.
  void set(const Bytes& body) {
    Cursor c(body);
    const uint8_t head = static_cast<uint8_t>(c.byte());
    // Roles 5 to 7 pass as set components.
    if ((head >> 5) < 5) return fault("explicitly formatted record without a set component");
    const std::string type = (head & 0x10) != 0 ? c.ident() : std::string();
    if ((head & 0x08) != 0) c.ident();
    if (type != "CHANNEL" && type != "FRAME") return;
    // The template: an attribute before the first object adds a column, and objects are matched to
    // the columns by position.
    std::vector<Attribute> columns;
    while (!c.at_end()) {
      const uint8_t descriptor = static_cast<uint8_t>(c.byte());
      const int role = descriptor >> 5;
      if (role == kObject) {
        const Name name = (descriptor & 0x10) != 0 ? obname(c) : Name{};
        object(c, type, name, columns);
        // Leads to the fault below; the object cut short has been kept by then.
        if (c.cut()) break;
        continue;
      }
      if (role != kAttribute && role != kInvariantAttribute) {
        return fault("unexpected component in the template of a " + type + " set");
      }
      Attribute column;
      read_attribute(c, descriptor, column);
      columns.push_back(column);
    }
    if (c.cut()) fault(type + " set cut short");
  }

  // One object: its attributes up to the next object or the set's end;
  // those it does not give take the template's defaults.
  void object(Cursor& c, const std::string& type, const Name& name,
              const std::vector<Attribute>& columns) {
    std::vector<Attribute> values = columns;
    for (std::size_t k = 0; k < values.size() && !c.at_end() && (c.peek() >> 5) != kObject; ++k) {
      const uint8_t descriptor = static_cast<uint8_t>(c.byte());
      const int role = descriptor >> 5;
      if (role == kAbsentAttribute) {
        // keep() passes over it, whatever default the template left in the lists.
        values[k].absent = true;
        continue;
      }
      if (role != kAttribute) return fault("unexpected component in an object of " + type);
      read_attribute(c, descriptor, values[k]);
    }
    keep(type, name, values);
  }

  void keep(const std::string& type, const Name& name, const std::vector<Attribute>& values) {
    if (type == "CHANNEL") {
      Channel channel;
      for (const Attribute& a : values) {
        if (a.absent) continue;
        if (a.label == "REPRESENTATION-CODE" && !a.integers.empty()) {
          channel.code = static_cast<uint32_t>(a.integers[0]);
        }
        if (a.label == "DIMENSION") {
          channel.elements = 1;
          // Dimensions multiply: 4 and 8 make 32 elements, and an empty list leaves 1.
          for (const int64_t v : a.integers) channel.elements *= v;
        }
      }
      channels_[name] = channel;
    } else {
      std::vector<Name> members;
      for (const Attribute& a : values) {
        if (a.label == "CHANNELS" && !a.absent) members = a.names;
      }
      frames_[name] = members;
    }
  }

  // A frame-data record: the frame type's name, the frame number, one frame.
  void frame(const Bytes& body) {
    Cursor c(body);
    const Name name = obname(c);
    c.uvari();
    if (c.cut()) return fault("frame record cut inside its head");
    const auto found = frames_.find(name);
    if (found == frames_.end()) return fault("frame record of an unknown frame type " + shown(name));
    // The values follow the channel list with nothing between them, so a wrong size shows as a cut
    // or as bytes behind the frame. Four channels of one FSINGL each take 16 bytes.
    for (const Name& member : found->second) {
      const auto channel = channels_.find(member);
      if (channel == channels_.end()) return fault("frame type names an unknown channel " + shown(member));
      for (int64_t k = 0; k < channel->second.elements; ++k) {
        if (!skip_value(c, channel->second.code)) {
          return fault("channel " + shown(member) + " of no representation code");
        }
      }
    }
    // One test after the loop is enough, as a cut stays set once a read has passed the end.
    if (c.cut()) return fault("frame record of " + shown(name) + " ends inside its frame");
    if (!c.at_end()) {
      return fault("frame record of " + shown(name) + " holds " + std::to_string(c.left()) +
                   " bytes behind its frame");
    }
    // Counted by the identifier alone, so frame types of one name add up over logical files: two
    // files with twenty MAIN frames each give 40.
    ++out_.frames[std::get<2>(name)];
  }

  FrameDataReading& out_;
  int number_ = 0;
  std::map<Name, Channel> channels_;
  std::map<Name, std::vector<Name>> frames_;
};

}  // namespace

FrameDataReading read_frame_data(const Bytes& unit) {
  FrameDataReading out;
  Reading reading(out);
  if (unit.size() < kLabelBytes) {
    reading.fault("no storage-unit label");
    return out;
  }
  // The label is skipped by its length; its text is not looked at.
  std::size_t at = kLabelBytes;
  Bytes record;
  uint8_t record_type = 0;
  uint8_t record_attributes = 0;
  bool open = false;
  int number = 0;
  while (at < unit.size()) {
    if (unit.size() - at < 4) return reading.fault("visible record cut in its header"), out;
    const std::size_t length = static_cast<std::size_t>(unit[at] << 8 | unit[at + 1]);
    // A length of 0 would keep the loop in place, and one past the end would read outside the
    // unit.
    if (unit[at + 2] != 0xFF || unit[at + 3] != 1 || length < 4 || at + length > unit.size()) {
      reading.fault("visible record header at byte " + std::to_string(at) + " is wrong");
      return out;
    }
    std::size_t s = at + 4;
    const std::size_t end = at + length;
    while (s < end) {
      if (end - s < 4) return reading.fault("segment cut in its header"), out;
      const std::size_t segment = static_cast<std::size_t>(unit[s] << 8 | unit[s + 1]);
      const uint8_t attributes = unit[s + 2];
      const uint8_t type = unit[s + 3];
      // At 16 bytes or more, 8 are left for data and padding after the 4-byte header and up to 4
      // bytes of trailer, so data_end stays above data_start.
      if (segment % 2 != 0 || segment < kShortestSegment || s + segment > end) {
        reading.fault("segment of length " + std::to_string(segment) + " at byte " +
                      std::to_string(s));
        return out;
      }
      std::size_t data_end = s + segment;
      // Taken off from the back, trailing length before checksum, so that the byte before data_end
      // is the pad count. Neither value is compared with the bytes.
      if ((attributes & kTrailingLength) != 0) data_end -= 2;
      if ((attributes & kChecksum) != 0) data_end -= 2;
      std::size_t data_start = s + 4;
      if ((attributes & kPadding) != 0 && (attributes & kEncrypted) == 0) {
        const std::size_t pad = unit[data_end - 1];
        if (pad == 0 || pad > data_end - data_start) {
          reading.fault("padding of " + std::to_string(pad) + " bytes at byte " + std::to_string(s));
          return out;
        }
        data_end -= pad;
      }
      // A segment without a predecessor starts a record; its type, explicit bit and encryption bit
      // stand for the whole record, whatever later segments say.
      if ((attributes & kPredecessor) == 0) {
        if (open) reading.fault("logical record without its last segment");
        record.clear();
        record_type = type;
        record_attributes = attributes;
        open = true;
      } else if (!open) {
        reading.fault("segment continues no logical record");
      }
      // The data of a segment that continues nothing is dropped.
      if (open) record.insert(record.end(), unit.begin() + static_cast<std::ptrdiff_t>(data_start),
                              unit.begin() + static_cast<std::ptrdiff_t>(data_end));
      if (open && (attributes & kSuccessor) == 0) {
        open = false;
        // Encrypted records are counted too, so the numbers keep step with the unit, but their
        // bodies are not read.
        ++number;
        if ((record_attributes & kEncrypted) == 0) {
          reading.record(record_type, (record_attributes & kExplicit) != 0, record, number);
        }
      }
      s += segment;
    }
    at = end;
  }
  if (open) reading.fault("the unit ends inside a logical record");
  return out;
}

}  // namespace testsupport::dlis
