#pragma once
// Test helpers of the converters: the frame layer's set-up with the reader
// and writers registered, doubles of the converter routines other work
// provides (the frame passes), DLIS input units with every set type the DLIS-to-LIS
// conversion reads, and the LIS output read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/dlcutl.h"
#include "wellio/foundation/output_units.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_search.h"

namespace wellio::test {

namespace rp66 = testsupport::rp66;

// ---- Doubles ------------------------------------------------------------

// The frame passes: every frame type the set-up names; each pass converts
// the first frame type not yet finished and reads no frame.
inline int32_t& double_frame_types() {
  static int32_t count = 1;
  return count;
}
inline int32_t& double_frame_setup_status() {
  static int32_t status = 0;
  return status;
}
inline std::vector<int32_t>& double_passes_written() {
  static std::vector<int32_t> passes;
  return passes;
}

inline void double_frame_setup(int32_t& status) {
  ConverterState& state = converter_state();
  if (state.frameTypeCount == 0) state.frameTypeCount = double_frame_types();
  status = double_frame_setup_status();
}

// The scan after the last frame meets a frame of a type still to convert:
// a further pass is needed. Each pass counts as having written frames.
inline void double_frame_writer(int32_t& status) {
  ConverterState& state = converter_state();
  status = 0;
  ++state.lisFramesWritten;
  bool marked = false;
  for (int32_t k = 0; k < state.frameTypeCount; ++k) {
    if ((state.frameTypes[k].flags & 0x10) != 0) continue;
    if (marked) {
      state.furtherPassNeeded = 1;
      return;
    }
    state.frameTypes[k].flags |= 0x10;
    double_passes_written().push_back(k + 1);
    marked = true;
  }
}

inline ConverterServices converter_doubles() {
  ConverterServices services;
  services.DLDATA = double_frame_setup;
  services.DLWRIT = double_frame_writer;
  return services;
}

// ---- Input files ------------------------------------------------------------

// An attribute of a template: label, code and units.
inline dlis::Attribute column(std::string label, uint8_t code, std::string units = "") {
  dlis::Attribute a{.label = std::move(label), .representation_code = code};
  if (!units.empty()) a.units = std::move(units);
  return a;
}

// An object's attribute value in the template's code.
inline dlis::Attribute values(rp66::RepCode code, const std::vector<rp66::Element>& elements) {
  return {.count = static_cast<uint32_t>(elements.size()),
          .representation_code = code,
          .value = rp66::encode(code, elements)};
}
inline dlis::Attribute values_in(rp66::RepCode code, const std::vector<rp66::Element>& elements,
                                 std::string units) {
  return {.count = static_cast<uint32_t>(elements.size()),
          .representation_code = code,
          .units = std::move(units),
          .value = rp66::encode(code, elements)};
}

// An EQUIPMENT set of two parts: P1 (HEIGHT 10, LENGTH 4 ft) and a second
// part of the given name (HEIGHT 2, LENGTH 28 ft).
inline Bytes two_part_equipment(const std::string& second_part) {
  dlis::Eflr body;
  body.set("EQUIPMENT")
      .attribute(column("HEIGHT", rp66::FSINGL, "ft"))
      .attribute(column("LENGTH", rp66::FSINGL, "ft"))
      .object({1, 0, "P1"})
      .attribute(values_in(rp66::FSINGL, {10.0}, "ft"))
      .attribute(values_in(rp66::FSINGL, {4.0}, "ft"))
      .object({1, 0, second_part})
      .attribute(values_in(rp66::FSINGL, {2.0}, "ft"))
      .attribute(values_in(rp66::FSINGL, {28.0}, "ft"));
  return body.bytes();
}

// An object reference (OBJREF) to a channel.
inline dlis::Attribute channel_reference(const std::string& identifier) {
  Bytes bytes;
  rp66::put_ident(bytes, "CHANNEL");
  rp66::put_obname(bytes, {1, 0, identifier});
  return {.count = 1, .representation_code = 24, .value = bytes};
}

// A DLIS input file: FILE-HEADER, ORIGIN (field and well names) and the
// sets given; `frames` frame records when asked.
struct InputFile {
  uint32_t number = 1;
  std::vector<std::pair<uint8_t, Bytes>> sets{};
  int frames = 0;
};

inline Bytes origin_with_names() {
  dlis::Eflr body;
  body.set("ORIGIN")
      .attribute(column("FILE-TYPE", rp66::IDENT))
      .attribute(column("VERSION", rp66::ASCII))
      .attribute(column("FIELD-NAME", rp66::ASCII))
      .attribute(column("WELL-NAME", rp66::ASCII))
      .attribute(column("CREATION-TIME", rp66::DTIME))
      .object({1, 0, "1"})
      .attribute(values(rp66::IDENT, {std::string("PLAYBACK")}))
      .attribute(values(rp66::ASCII, {std::string("V2")}))
      .attribute(values(rp66::ASCII, {std::string("FIELD A")}))
      .attribute(values(rp66::ASCII, {std::string("WELL 7")}))
      .attribute(values(rp66::DTIME, {rp66::DateTime{2000, 2, 2, 1, 0, 0, 0, 0}}));
  return body.bytes();
}

inline Bytes input_unit(const std::vector<InputFile>& files, uint32_t visible_record_length = 8192) {
  dlis::DlisFile unit({.max_visible_record_length = visible_record_length});
  unit.label();
  for (const InputFile& file : files) {
    unit.logical_file(file.number);
    unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(file.number, "MAIN"));
    unit.eflr(dlis::kOriginType, origin_with_names());
    for (const auto& [type, body] : file.sets) unit.eflr(type, body);
    for (int k = 0; k < file.frames; ++k) {
      Bytes frame;
      rp66::put_obname(frame, {1, 0, "F"});
      rp66::put_uvari(frame, static_cast<uint32_t>(k + 1));
      rp66::put_fsingl(frame, static_cast<float>(k));
      unit.iflr(0, frame);
    }
  }
  return unit.bytes();
}

// A set of one object "H" whose attributes are texts (ASCII): label and
// value; as carried LIS headers and tables are.
inline Bytes set_of_texts(const std::string& type,
                          const std::vector<std::pair<std::string, std::string>>& fields) {
  dlis::Eflr body;
  body.set(type);
  for (const auto& field : fields) body.attribute(column(field.first, rp66::ASCII));
  body.object({1, 0, "H"});
  for (const auto& field : fields) body.attribute(values(rp66::ASCII, {field.second}));
  return body.bytes();
}

// A CHANNEL object of an input: an empty units text, property list or long
// name leaves that attribute absent, as an empty ELEMENT-LIMIT does.
struct ChannelObject {
  std::string name;
  uint8_t code = rp66::FSINGL;
  std::string units{};
  std::vector<std::string> properties{};
  std::string long_name{};
  std::vector<int64_t> dimension{1};
  std::vector<int64_t> limit{1};
};

inline Bytes channel_objects(const std::vector<ChannelObject>& channels) {
  dlis::Eflr set;
  set.set("CHANNEL", "CHANNELS")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI});
  const auto text_or_absent = [](const std::string& text) {
    return text.empty() ? std::vector<rp66::Element>{} : std::vector<rp66::Element>{text};
  };
  for (const ChannelObject& c : channels) {
    set.object({1, 0, c.name});
    put_values_or_absent(set, rp66::ASCII, text_or_absent(c.long_name));
    put_values_or_absent(set, rp66::IDENT, {c.properties.begin(), c.properties.end()});
    set.attribute({.value = rp66::encode(rp66::USHORT, {int64_t{c.code}})});
    put_values_or_absent(set, rp66::UNITS, text_or_absent(c.units));
    put_values_or_absent(set, rp66::UVARI, integer_elements(c.dimension));
    put_values_or_absent(set, rp66::UVARI, integer_elements(c.limit));
  }
  return set.bytes();
}

// A frame record at its depth, and the records of several frame types put
// in depth order (those of one depth in the order given).
struct DepthRecord {
  double depth;
  Bytes body;
};
inline void in_depth_order(std::vector<DepthRecord>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const DepthRecord& a, const DepthRecord& b) { return a.depth < b.depth; });
}

// A DLIS unit begun with one logical file "MAIN": its FILE-HEADER and the
// ORIGIN set given.
inline dlis::DlisFile main_file_unit(const Bytes& origins) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, origins);
  return unit;
}

// ---- The output read back ----------------------------------------------------

// The LIS records of the output file, by type and body.
inline std::vector<LisRecord> records_of_type(const std::vector<LisRecord>& records, int type) {
  std::vector<LisRecord> kept;
  for (const LisRecord& r : records) {
    if (r.type == type) kept.push_back(r);
  }
  return kept;
}

// The records of a unit but its reel, tape and file headers and trailers.
inline std::vector<LisRecord> without_lis_headers(const std::vector<LisRecord>& records) {
  std::vector<LisRecord> kept;
  for (const LisRecord& r : records) {
    if (r.type < 128 || r.type > 133) kept.push_back(r);
  }
  return kept;
}

class ConvertTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    register_readwrite_services();
    // The fixture started the layers itself.
    install_converter_library_start(nullptr);
    install_converter_services(converter_doubles());
    dlc_ClearAliases();
    signalled.clear();
  }
  void TearDown() override {
    install_converter_services({});
    install_lis_record_readers({});
    FrameTest::TearDown();
  }

  std::string path_of(const std::string& name) const { return (folder.path() / name).string(); }

  // DLINIT without a log, OPNLISO on an unencapsulated output, CNVDLIS of
  // each input, CLOSLISO; the statuses of the converts.
  std::vector<int32_t> convert(const std::vector<Bytes>& inputs, const std::string& output = "out.lis",
                               int32_t first_flag_of_later = 0) {
    int32_t status = -1;
    OPNLISO(path_of(output), 1024, 0, status);
    EXPECT_EQ(status, 0);
    std::vector<int32_t> statuses;
    for (std::size_t k = 0; k < inputs.size(); ++k) {
      const std::string name = "in" + std::to_string(k) + ".dlis";
      write(name, inputs[k]);
      CNVDLIS(path_of(name), 16384, k == 0 ? 1 : first_flag_of_later, status);
      statuses.push_back(status);
    }
    CLOSLISO(status);
    return statuses;
  }

  // The names of a LIS output's files (their headers' first 10 characters).
  std::vector<std::string> lis_file_names(const std::string& name) const {
    std::vector<std::string> names;
    for (const LisRecord& r : records_of_type(lis_records_of(file_bytes(name)), 128)) {
      names.push_back(r.body.substr(0, 10));
    }
    return names;
  }
  // Whether the test's folder holds an output of the name, or a file a
  // conversion wrote beside it (".NAME.tmp-..."): a conversion that fails
  // leaves neither.
  bool output_left(const std::string& name) const {
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      const std::string file = entry.path().filename().string();
      if (file == name || file.starts_with("." + name + ".tmp-")) return true;
    }
    return false;
  }
  // A file of the test's folder as text (a log).
  std::string text_of(const std::string& name) const {
    std::ifstream in(folder.path() / name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // An input LU on the LIS output, to read it back through the LIS reader.
  int32_t read_back(const std::string& name) { return open_input(file_bytes(name), "back-" + name); }

  // Opens the next LIS file of an input LU and reads its static records.
  int32_t next_lis_file(int32_t lu, std::string* file_name = nullptr) {
    const int32_t context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    EXPECT_LE(severity_of(status), 2) << status;
    int32_t last = 0;
    RDFILE(context, lu, 1, last, status);
    if (file_name != nullptr) *file_name = std::string(name.trimmed());
    return context;
  }
};

// Every row of the file's first table of a type: "NAME LABEL=value;...".
inline std::vector<std::string> table_rows(int32_t file, std::string_view type, int which = 1) {
  std::vector<std::string> rows;
  int32_t block = -1;
  int32_t status = -1;
  ALLACX(file, block, status);
  SFNSET(block, "*", type, 2, status);
  for (int k = 1; k < which && status == 0; ++k) SFNSET(block, "*", type, 1, status);
  if (status == 0) {
    const std::vector<std::string> labels = template_labels_of(block);
    for (SINOBJ(block, status); status == 0; SNXOBJ(block, 0, status)) {
      TextBuffer<255> id;
      int32_t ignored = 0;
      CGTOID(id.text_arg(), block, ignored);
      std::string row(id.trimmed());
      for (const std::string& label : labels) {
        if (label == "MNEM") continue;
        row += " " + label + "=" + header_value(block, label);
      }
      rows.push_back(row);
    }
  }
  DEAACX(block, status);
  return rows;
}

}  // namespace wellio::test
