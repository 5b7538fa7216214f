#pragma once
// Test helpers of the LIS-to-DLIS conversion: a double of the frame work
// of a file for the tests of the statuses it returns,
// a LIS input of every table, header and transient the sets are made from,
// the run through the entry points with a log, and the DLIS output read
// back through the DLIS reader.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/record_io/storage_unit_label.h"

namespace wellio::test {

// ---- Doubles -------------------------------------------------------------

// What the frame work of a file was asked and answers.
struct FrameWorkDouble {
  int32_t setupStatus = 0;
  int32_t writeStatus = -19;
  int setups = 0;
  int writes = 0;
  int releases = 0;
};
inline FrameWorkDouble& frame_work() {
  static FrameWorkDouble work;
  return work;
}
inline void double_frame_types(int32_t& status) {
  ++frame_work().setups;
  status = frame_work().setupStatus;
}
inline void double_frames(int32_t& status) {
  ++frame_work().writes;
  status = frame_work().writeStatus;
}
inline void double_release_buffers() { ++frame_work().releases; }

// Every routine of the LIS-to-DLIS side is the library's own.
inline ConverterServices lis_to_dlis_services() { return {}; }

// The frame work of a file as the double above, for tests of what the file
// conversion does with its statuses.
inline ConverterServices frame_work_doubles() {
  ConverterServices services = lis_to_dlis_services();
  services.LDFRAM = double_frame_types;
  services.LDWRIT = double_frames;
  services.LDFBUF = double_release_buffers;
  return services;
}

// ---- LIS inputs --------------------------------------------------------------

namespace lis = testsupport::lis;

inline lis::Component integer_component(const std::string& mnemonic, int32_t value,
                                        const std::string& units = "") {
  Bytes bytes;
  lis::put_lis73(bytes, value);
  return {.type = lis::kValueComponent, .representation_code = lis::LIS73, .mnemonic = mnemonic,
          .units = units, .value = bytes};
}

// A table of a type: each row its name and its value components.
using TableRow = std::pair<std::string, std::vector<lis::Component>>;
inline Bytes lis_table(const std::string& type, const std::vector<TableRow>& rows) {
  std::vector<lis::Component> components = {lis::table_type_component(type)};
  for (const auto& [name, values] : rows) {
    components.push_back(lis::row_component(name));
    components.insert(components.end(), values.begin(), values.end());
  }
  return lis::table_body(components);
}

inline Bytes text_body(const std::string& text) { return Bytes(text.begin(), text.end()); }

// A LIS file's records between its header and its data: type and body.
using LisRecords = std::vector<std::pair<uint8_t, Bytes>>;

// One logical file of a unit: its records and whether a data record of 24
// bytes follows them (a file with data but without a data format
// specification, whose frames the conversion cannot set up).
struct LisInputFile {
  std::string name;
  LisRecords records{};
  bool data = true;
};

// Reel and tape headers, the files, tape and reel trailers.
inline Bytes lis_input(const std::vector<LisInputFile>& files) {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, reel_tape("TAPE01", "01", "", "97/02/01"));
  for (const LisInputFile& file : files) {
    unit.record(lis::kFileHeaderType, file_header(file.name));
    for (const auto& [type, body] : file.records) unit.record(type, body);
    if (file.data) unit.record(lis::kNormalDataType, Bytes(24, 1));
    unit.record(lis::kFileTrailerType, file_header(file.name)).mark();
  }
  unit.record(lis::kTapeTrailerType, reel_tape("TAPE01", "01", "", "97/02/01"))
      .record(lis::kReelTrailerType, reel_tape("REEL01", "01", ""));
  return unit.bytes();
}

// ---- The run and its output ------------------------------------------------

// A block on the next logical file of an input LU, its static data read
// (its name into `name` when given); -1 when there is none.
inline int32_t next_logical_file(int32_t lu, std::string* name = nullptr) {
  int32_t context = -1;
  int32_t status = -1;
  ALLACX(-1, context, status);
  int32_t sequence = 0;
  TextBuffer<65> file_name;
  OPNFIL(context, lu, "*", "*", sequence, file_name.text_arg(), status);
  if (severity_of(status) > 2) return -1;
  int32_t last = 0;
  RDFILE(context, lu, 1, last, status);
  if (name != nullptr) *name = std::string(file_name.trimmed());
  return context;
}

// Blocks on the logical files of an input LU, each file's static data read;
// their names into `names` when given.
inline std::vector<int32_t> logical_files_of(int32_t lu, std::vector<std::string>* names = nullptr) {
  std::vector<int32_t> files;
  for (int k = 0; k < 20; ++k) {
    std::string name;
    const int32_t file = next_logical_file(lu, &name);
    if (file < 0) break;
    files.push_back(file);
    if (names != nullptr) names->push_back(name);
  }
  return files;
}

class LisToDlisRun : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    install_converter_services(lis_to_dlis_services());
    frame_work() = {};
  }

  // LDINIT with a log, OPNDLOT, CNVLIS of the input, CLOSDLOT, LDEND: the
  // status of CNVLIS.
  int32_t convert_lis(const Bytes& input, const std::string& output = "out.dlis") {
    TextBuffer<255> log_name(path_of("convert.log"));
    int32_t status = -1;
    LDINIT(log_name.text_arg(), status);
    EXPECT_EQ(status, 0);
    OPNDLOT(path_of(output), status);
    EXPECT_EQ(status, 0);
    write("in.lis", input);
    int32_t converted = -1;
    CNVLIS(path_of("in.lis"), 16384, converted);
    CLOSDLOT(status);
    LDEND(status);
    return converted;
  }

  // DLINIT with a log, OPNLISO, CNVDLIS of the bytes, CLOSLISO, DLEND: the
  // status of CNVDLIS; its log in "to_lis.log".
  int32_t dlis_to_lis(const Bytes& dlis, const std::string& lis) {
    TextBuffer<255> log_name(path_of("to_lis.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    EXPECT_EQ(status, 0);
    const std::vector<int32_t> statuses = convert({dlis}, lis);
    DLEND(status);
    return statuses.front();
  }

  std::string log_text() const {
    std::ifstream in(folder.path() / "convert.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool logged(const std::string& line) const {
    return log_text().find(" " + line + "\n") != std::string::npos;
  }

  // Blocks on the logical files of the DLIS output, read back.
  std::vector<int32_t> output_files() {
    return logical_files_of(open_input(file_bytes("out.dlis"), "back.dlis"));
  }
};

// A block on the object of a set type in a file (the first of its name
// when one is given); -1 when there is none.
inline int32_t object_in(int32_t file, std::string_view type, std::string_view name = "*",
                         int which_set = 1, int32_t copy = -1) {
  int32_t block = -1;
  int32_t status = -1;
  ALLACX(file, block, status);
  SFNSET(block, "*", type, 2, status);
  for (int k = 1; k < which_set && status == 0; ++k) SFNSET(block, "*", type, 1, status);
  if (status != 0) return -1;
  FNDOBJ(block, name, copy, -1, 0, 2, status);
  return status == 0 ? block : -1;
}

// The identifiers (and copy numbers) of a set's objects: "NAME/copy".
inline std::vector<std::string> object_names(int32_t file, std::string_view type,
                                             int which_set = 1) {
  std::vector<std::string> names;
  const int32_t block = object_in(file, type, "*", which_set);
  if (block < 0) return names;
  int32_t status = 0;
  for (INIOBJ(block, status); status == 0; NXTOBJ(block, 0, status)) {
    TextBuffer<255> id;
    int32_t ignored = 0;
    CGTOID(id.text_arg(), block, ignored);
    names.push_back(std::string(id.trimmed()) + "/" + std::to_string(IGTOCN(block, ignored)));
  }
  return names;
}

// The set types of a file in store order.
inline std::vector<std::string> set_types(int32_t file) {
  std::vector<std::string> types;
  int32_t block = -1;
  int32_t status = -1;
  ALLACX(file, block, status);
  for (INISET(block, status); status == 0; NXTSET(block, status)) {
    TextBuffer<255> type;
    int32_t ignored = 0;
    CGTTYP(type.text_arg(), block, ignored);
    types.emplace_back(type.trimmed());
  }
  return types;
}

// A subfield of an attribute's first element as text; "absent" when the
// attribute is.
inline std::string subfield_text(int32_t block, std::string_view label, int32_t subfield) {
  TextBuffer<255> text;
  int32_t status = -1;
  CGTVL(text.text_arg(), block, label, subfield, "\"", 1, status);
  if (status == store_codes::kAbsentValue) return "absent";
  return std::string(text.trimmed());
}

// An attribute's code, units and first value: "code units value".
inline std::string code_units_value(int32_t block, std::string_view label) {
  int32_t status = -1;
  const int32_t code = IGTLRP(block, label, status);
  if (status == store_codes::kAbsentValue) return "absent";
  TextBuffer<255> units;
  CGTUT(units.text_arg(), block, label, status);
  return std::to_string(code) + " " + std::string(units.trimmed()) + " " +
         subfield_text(block, label, 0);
}

}  // namespace wellio::test
