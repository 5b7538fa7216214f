#pragma once
// Test helpers of the frame layer: the writer's set-up (the store
// registered, units on files of the test's folder, the clock fixed) with
// the frame layer registered; DLIS units whose CHANNEL and FRAME sets and
// frames the fixture builder writes, read into the store; FRAME and CHANNEL
// objects made in the store of an output or LIS unit; and short ways to
// reach an LU's descriptors, frame-map entries and subfield descriptors.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/pool_test_support.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/frame_services.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/storage_units.h"

namespace wellio::test {

namespace lis = testsupport::lis;

// ---- DLIS sets written by the fixture builder ----

// A CHANNEL object: an empty units text, DIMENSION or ELEMENT-LIMIT leaves
// that attribute absent.
struct ChannelSpec {
  rp66::ObName name{};
  uint8_t code = rp66::FSINGL;
  std::string units{};
  std::vector<int64_t> dimension{1};
  std::vector<int64_t> element_limit{1};
};

inline void put_values_or_absent(dlis::Eflr& set, rp66::RepCode code,
                                 const std::vector<rp66::Element>& values) {
  if (values.empty()) {
    set.absent_attribute();
  } else {
    set.attribute(
        {.count = static_cast<uint32_t>(values.size()), .value = rp66::encode(code, values)});
  }
}

inline std::vector<rp66::Element> integer_elements(const std::vector<int64_t>& values) {
  return {values.begin(), values.end()};
}

inline Bytes channel_set(const std::vector<ChannelSpec>& channels) {
  dlis::Eflr set;
  set.set("CHANNEL", "CHANNELS")
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI});
  for (const ChannelSpec& c : channels) {
    set.object(c.name).attribute({.value = rp66::encode(rp66::USHORT, {int64_t{c.code}})});
    if (c.units.empty()) {
      set.absent_attribute();
    } else {
      set.attribute({.value = rp66::encode(rp66::UNITS, {c.units})});
    }
    put_values_or_absent(set, rp66::UVARI, integer_elements(c.dimension));
    put_values_or_absent(set, rp66::UVARI, integer_elements(c.element_limit));
  }
  return set.bytes();
}

// A FRAME object: an empty text or a spacing not given leaves the attribute
// absent.
struct FrameSpec {
  rp66::ObName name{1, 0, "F1"};
  std::vector<rp66::ObName> channels{};
  std::string index_type{};
  std::string direction{};
  std::optional<double> spacing{};
  std::string spacing_units{};
  bool encrypted = false;
};

inline Bytes frame_set(const std::vector<FrameSpec>& frames) {
  dlis::Eflr set;
  set.set("FRAME", "FRAMES")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "DIRECTION", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL})
      .attribute({.label = "ENCRYPTED", .representation_code = rp66::USHORT});
  for (const FrameSpec& f : frames) {
    set.object(f.name);
    put_values_or_absent(set, rp66::OBNAME, {f.channels.begin(), f.channels.end()});
    put_values_or_absent(set, rp66::IDENT,
                         f.index_type.empty() ? std::vector<rp66::Element>{}
                                              : std::vector<rp66::Element>{f.index_type});
    put_values_or_absent(set, rp66::IDENT,
                         f.direction.empty() ? std::vector<rp66::Element>{}
                                             : std::vector<rp66::Element>{f.direction});
    if (f.spacing) {
      dlis::Attribute spacing{.value = rp66::encode(rp66::FDOUBL, {*f.spacing})};
      if (!f.spacing_units.empty()) spacing.units = f.spacing_units;
      set.attribute(spacing);
    } else {
      set.absent_attribute();
    }
    put_values_or_absent(
        set, rp66::USHORT,
        f.encrypted ? std::vector<rp66::Element>{int64_t{1}} : std::vector<rp66::Element>{});
  }
  return set.bytes();
}

// ORIGIN objects with FILE-ID and, when given, PRODUCER-CODE.
struct OriginSpec {
  uint32_t origin = 1;
  std::optional<int64_t> producer_code{};
};

inline Bytes origin_set(const std::vector<OriginSpec>& origins) {
  dlis::Eflr set;
  set.set("ORIGIN", "0")
      .attribute({.label = "FILE-ID", .representation_code = rp66::ASCII})
      .attribute({.label = "PRODUCER-CODE", .representation_code = rp66::UNORM});
  for (const OriginSpec& o : origins) {
    set.object({o.origin, 0, std::to_string(o.origin)})
        .attribute({.value = rp66::encode(rp66::ASCII, {std::string("MAIN")})});
    put_values_or_absent(set, rp66::UNORM,
                         o.producer_code ? std::vector<rp66::Element>{*o.producer_code}
                                         : std::vector<rp66::Element>{});
  }
  return set.bytes();
}

// An UPDATE object: what OBJECT names (a set type and an object name),
// ATTRIBUTE, FRAME-TYPES, FRAME-NUMBERS, OLD and NEW (UVARI); an empty
// text or list leaves that attribute absent.
struct UpdateSpec {
  rp66::ObName name{1, 0, "UP"};
  std::string object_type = "CHANNEL";
  rp66::ObName object{1, 0, "B"};
  std::string attribute = "DIMENSION";
  std::vector<rp66::ObName> frame_types{{1, 0, "U1"}};
  std::vector<int64_t> frame_numbers{};
  std::vector<int64_t> old_values{};
  std::vector<int64_t> new_values{};
};

inline Bytes update_set(const std::vector<UpdateSpec>& updates) {
  constexpr uint8_t kObjref = 24;
  dlis::Eflr set;
  set.set("UPDATE", "U")
      .attribute({.label = "OBJECT", .representation_code = kObjref})
      .attribute({.label = "ATTRIBUTE", .representation_code = rp66::IDENT})
      .attribute({.label = "FRAME-TYPES", .representation_code = rp66::OBNAME})
      .attribute({.label = "FRAME-NUMBERS", .representation_code = rp66::UVARI})
      .attribute({.label = "OLD", .representation_code = rp66::UVARI})
      .attribute({.label = "NEW", .representation_code = rp66::UVARI});
  for (const UpdateSpec& u : updates) {
    // OBJREF: the set type as IDENT, then the object name.
    Bytes reference;
    rp66::put_ident(reference, u.object_type);
    rp66::put_obname(reference, u.object);
    set.object(u.name).attribute({.value = reference});
    put_values_or_absent(set, rp66::IDENT,
                         u.attribute.empty() ? std::vector<rp66::Element>{}
                                             : std::vector<rp66::Element>{u.attribute});
    put_values_or_absent(set, rp66::OBNAME, {u.frame_types.begin(), u.frame_types.end()});
    put_values_or_absent(set, rp66::UVARI, integer_elements(u.frame_numbers));
    put_values_or_absent(set, rp66::UVARI, integer_elements(u.old_values));
    put_values_or_absent(set, rp66::UVARI, integer_elements(u.new_values));
  }
  return set.bytes();
}

// A DLIS unit of one logical file "MAIN": FILE-HEADER, ORIGIN, CHANNEL and
// FRAME sets, then the frame records given (bodies of type-0 IFLRs) with
// the UPDATE sets given among them and, when a frame is named, its
// end-of-data record.
struct DlisUnitSpec {
  std::vector<OriginSpec> origins{{}};
  std::vector<ChannelSpec> channels{};
  std::vector<FrameSpec> frames{};
  std::vector<Bytes> frame_records{};
  std::optional<rp66::ObName> end_of_data{};
  // UPDATE set bodies, each before the frame record of its index (after the
  // last for an index past them).
  std::vector<std::pair<std::size_t, Bytes>> update_sets{};
};

inline Bytes dlis_unit_bytes(const DlisUnitSpec& spec) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, origin_set(spec.origins));
  unit.eflr(dlis::kChannelType, channel_set(spec.channels));
  unit.eflr(dlis::kFrameType, frame_set(spec.frames));
  const std::size_t frames = spec.frame_records.size();
  for (std::size_t k = 0; k <= frames; ++k) {
    for (const auto& [before, body] : spec.update_sets) {
      if (before == k || (k == frames && before > frames)) unit.eflr(dlis::kUpdateType, body);
    }
    if (k < frames) unit.iflr(dlis::kFrameDataType, spec.frame_records[k]);
  }
  if (spec.end_of_data) unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body(*spec.end_of_data));
  return unit.bytes();
}

// The head of a frame record body: the frame type's name (origin 1, copy
// 0) and the frame number.
inline Bytes frame_record_head(std::string_view frame, uint32_t number) {
  return dlis::frame_data_body({1, 0, std::string(frame)}, number, {});
}

// ---- FRAME and CHANNEL objects made in the store ----

// An attribute's values for stored_object: integers, reals (doubles) or
// texts, element 1 on; units other than one double quote are set first.
using StoredValue = std::variant<int32_t, double, std::string>;
struct StoredAttribute {
  std::string label{};
  std::vector<StoredValue> values{};
  std::string units = "\"";
};

// Sets the attributes of the object at the block.
inline void store_values(int32_t object, const std::vector<StoredAttribute>& attributes) {
  for (const StoredAttribute& a : attributes) {
    int32_t status = -1;
    if (a.units != "\"") {
      SETUT(object, a.label, a.units, status);
      EXPECT_EQ(status, 0) << a.label;
    }
    for (std::size_t k = 0; k < a.values.size(); ++k) {
      const auto element = static_cast<int32_t>(k + 1);
      const StoredValue& v = a.values[k];
      if (const int32_t* i = std::get_if<int32_t>(&v)) {
        SETIVL(object, *i, a.label, 0, element, "\"", status);
      } else if (const double* d = std::get_if<double>(&v)) {
        SETDVL(object, *d, a.label, 0, element, "\"", status);
      } else {
        SETCVL(object, std::get<std::string>(v), a.label, 0, element, "\"", status);
      }
      EXPECT_LE(severity_of(status), 1) << a.label << " " << element;
    }
  }
}

// CHANNELS of the FRAME object at the block: element k names channel k.
inline void store_channels(int32_t frame, const std::vector<rp66::ObName>& channels) {
  for (std::size_t k = 0; k < channels.size(); ++k) {
    const auto element = static_cast<int32_t>(k + 1);
    int32_t status = -1;
    SETIVL(frame, static_cast<int32_t>(channels[k].origin), "CHANNELS", 1, element, "\"", status);
    EXPECT_LE(severity_of(status), 1);
    SETIVL(frame, static_cast<int32_t>(channels[k].copy), "CHANNELS", 2, element, "\"", status);
    EXPECT_LE(severity_of(status), 1);
    SETCVL(frame, channels[k].identifier, "CHANNELS", 3, element, "\"", status);
    EXPECT_LE(severity_of(status), 1);
  }
}

// ---- The frame layer's records ----

inline int32_t lu_descriptor_of(int32_t lu) { return lu_row(lu)->descriptor; }

// Ends a test's reading of an LU: its frame layer released (which must
// succeed), the unit closed and the LU given back.
inline void close_read_unit(int32_t lu) {
  int32_t status = -1;
  SFMDEC(lu_descriptor_of(lu), status);
  EXPECT_EQ(status, 0);
  CLSSU(lu, 0, status);
  RETDLU(lu, status);
}

// The LU's descriptors from the head of its list.
inline std::vector<int32_t> descriptors_of(int32_t lu) {
  std::vector<int32_t> found;
  for (int32_t d = at(lu_descriptor_of(lu), lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    found.push_back(d);
  }
  return found;
}

// The descriptor of an FTID, 0 for none.
inline int32_t descriptor_of(int32_t lu, int32_t ftid) {
  for (const int32_t d : descriptors_of(lu)) {
    if (frame_word(d, fd_words::kFtid) == ftid) return d;
  }
  return 0;
}

inline int32_t entry_of(int32_t descriptor, int32_t slot) {
  return frame_map_entry(descriptor, slot);
}
// Subfield descriptor s (from 1) of an entry.
inline int32_t subfield_of(int32_t entry, int32_t s) {
  int32_t subfield = entry + fm_words::kFirstSubfield;
  for (int32_t k = 1; k < s; ++k) subfield = frame_word(subfield, sf_words::kNext);
  return subfield;
}

// What FMGCHI gives of a slot (texts without trailing blanks) and its
// status; the numbers stay -9 when nothing is given.
struct ChannelDefinition {
  int32_t origin = -9;
  int32_t copy = -9;
  std::string name{};
  int32_t code = -9;
  std::string units{};
  int32_t dimensions = -9;
  int32_t elements = -9;
  int32_t limits = -9;
  int32_t maximum = -9;
  int32_t status = -1;
};

inline ChannelDefinition channel_definition(int32_t lu, int32_t ftid, int32_t slot) {
  ChannelDefinition c;
  TextBuffer<255> name;
  TextBuffer<64> units;
  FMGCHI(lu, ftid, slot, c.origin, c.copy, name.text_arg(), c.code, units.text_arg(), c.dimensions,
         c.elements, c.limits, c.maximum, c.status);
  c.name = name.trimmed();
  c.units = units.trimmed();
  return c;
}

// What FMGFI gives of a frame type and its status.
struct IndexDefinition {
  int32_t channels = -9;
  int32_t type = -9;
  int32_t direction = -9;
  double spacing = -9.0;
  int32_t encrypted = -9;
  int32_t origin = -9;
  int32_t copy = -9;
  std::string name{};
  int32_t code = -9;
  std::string units{};
  int32_t status = -1;
};

inline IndexDefinition index_definition(int32_t lu, int32_t ftid) {
  IndexDefinition i;
  TextBuffer<255> name("x");
  TextBuffer<64> units("x");
  FMGFI(lu, ftid, i.channels, i.type, i.direction, i.spacing, i.encrypted, i.origin, i.copy,
        name.text_arg(), i.code, units.text_arg(), i.status);
  i.name = name.trimmed();
  i.units = units.trimmed();
  return i;
}

// "" while the pool's blocks, handles and lists are whole, else what is
// wrong.
inline std::string pool_faults() { return pool_check::walk_pool(library_pool()); }

// The pool's free words.
inline int32_t pool_free_words() {
  int32_t count = 0;
  int32_t total = 0;
  int32_t largest = 0;
  int32_t status = 0;
  LMMSTS(count, total, largest, status);
  return total;
}

class FrameTest : public WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    register_frame_services();
  }
  void TearDown() override {
    install_frame_data_routines({});
    WriterTest::TearDown();
  }

  // An input LU on the unit with its first logical file opened and its
  // static data read up to the first frame record; `file` gets a block on
  // that file.
  // `mode` is GETDLU's open-mode word.
  int32_t read_unit(const Bytes& bytes, int32_t* file = nullptr,
                    const std::string& name = "frames.dlis", int32_t mode = 0) {
    const int32_t lu = open_input(bytes, name, mode);
    const int32_t context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> file_name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, file_name.text_arg(), status);
    EXPECT_LE(severity_of(status), 2) << status;
    int32_t last_type = 0;
    RDFILE(context, lu, 1, last_type, status);
    signalled.clear();
    if (file != nullptr) *file = context;
    return lu;
  }
  int32_t read_unit(const DlisUnitSpec& spec, int32_t* file = nullptr) {
    return read_unit(dlis_unit_bytes(spec), file);
  }

  // A FRAME or CHANNEL set made with CRFRAM or CRCHAN in the file at the
  // block; a block on it.
  static int32_t frame_set_in(int32_t file) {
    const int32_t set = new_context(file);
    int32_t status = -1;
    CRFRAM(set, status);
    EXPECT_EQ(status, 0);
    return set;
  }
  static int32_t channel_set_in(int32_t file) {
    const int32_t set = new_context(file);
    int32_t status = -1;
    CRCHAN(set, status);
    EXPECT_EQ(status, 0);
    return set;
  }
  // A new object of the set at the block with its values; a block on it.
  static int32_t stored_object(int32_t set, int32_t origin, std::string_view identifier,
                               const std::vector<StoredAttribute>& attributes, int32_t copy = 0) {
    const int32_t object = new_object(set, origin, identifier, copy);
    store_values(object, attributes);
    return object;
  }

  // The FTID of the FRAME object named on the LU (origin 1, copy 0 unless
  // given).
  static int32_t ftid_of(int32_t lu, std::string_view name, int32_t* status_out = nullptr,
                         int32_t origin = 1, int32_t copy = 0) {
    int32_t status = -1;
    const int32_t ftid = IGTFT(lu, origin, copy, name, status);
    if (status_out != nullptr) *status_out = status;
    return ftid;
  }

  // A LIS output LU on a new file of the test's folder (record length
  // 1024).
  int32_t lis_output_unit(const std::string& name) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, open_modes::kLisOutput, status);
    EXPECT_LE(severity_of(status), 1);
    std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
    int32_t format = -1;
    OPENSU(lu, parameters.data(), folder.path().string() + "/" + name, "", format, status);
    EXPECT_EQ(format, 1) << status;
    signalled.clear();
    return lu;
  }
  // A LIS output LU on a new file of the test's folder with its reel and
  // tape headers written and the logical file "MAIN  .001" made (the LIS
  // reader and writer registered); `file` gets a block on the file.
  int32_t started_lis_output(const std::string& name, int32_t& file) {
    const int32_t lu = lis_output_unit(name);
    int32_t status = -1;
    CRTREL(lu, "SERVIC", "97/03/05", "ORIG", "REEL01", "01", "", "", status);
    WRTREL(lu, status);
    CRTTAP(lu, "SERVIC", "97/03/05", "ORIG", "TAPE01", "01", "", "", status);
    WRTTAP(lu, status);
    EXPECT_EQ(status, 0);
    file = new_context();
    CRTFIL(file, lu, "MAIN  .001", "SUB", "V1.5", "97/03/06", "1024", "LO", "", status);
    EXPECT_EQ(status, 0);
    return lu;
  }
  // A LIS input LU on a unit of one file header, and a file of the store on
  // it (made with CRTFHS: the LIS reader is not there to read one); `open`
  // is GETDLU's open-mode word.
  int32_t lis_input_unit(int32_t* file, int32_t mode = 0) {
    lis::LisFile unit;
    unit.record(128, lis::file_header_body({.name = "MAIN  .001"}));
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    const std::filesystem::path path = write("in.lis", unit.bytes());
    std::array<int32_t, 6> parameters = reading_parameters();
    int32_t format = -1;
    OPENSU(lu, parameters.data(), path.string(), "", format, status);
    EXPECT_EQ(format, 1) << status;
    *file = new_file(lu, 1, "MAIN");
    signalled.clear();
    return lu;
  }
};

}  // namespace wellio::test
