#pragma once
// Test helpers of the file reader: the foundation started with its signals
// recorded, the store set up and handed to the record layers, units opened
// with OPENSU on files the fixture builder writes, and short ways to read
// what the store then holds (the sets of a file, an object's values).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/readwrite/lis_file_routines.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/number_sources.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_services.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio::test {

using testsupport::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// A status a reader may end in on any input: one the message catalogue
// holds, or a direct report (those carry a severity alone).
inline bool known_reader_status(int32_t status) {
  return in_catalogue(status) || (status >= 0 && status <= 7);
}

// A set of a file as the store holds it.
struct StoredSet {
  std::string type;
  std::string name;
  int32_t objects = 0;
  bool operator==(const StoredSet&) const = default;
};

inline void PrintTo(const StoredSet& s, std::ostream* out) {
  *out << s.type << " \"" << s.name << "\" (" << s.objects << " objects)";
}

// Every set of the file at the context's file cursor, in store order; the
// context is left as it was.
inline std::vector<StoredSet> sets_of_file(int32_t context) {
  std::vector<StoredSet> sets;
  int32_t walker = -1;
  int32_t status = -1;
  ALLACX(context, walker, status);
  for (SINSET(walker, status); status == 0; SNXSET(walker, status)) {
    StoredSet s;
    TextBuffer<255> text;
    int32_t ignored = 0;
    CGTTYP(text.text_arg(), walker, ignored);
    s.type = text.trimmed();
    CGTSNM(text.text_arg(), walker, ignored);
    s.name = text.trimmed();
    for (SINOBJ(walker, ignored); ignored == 0; SNXOBJ(walker, 0, ignored)) ++s.objects;
    sets.push_back(s);
  }
  DEAACX(walker, status);
  return sets;
}

// Puts the context on the first object of the file's first set of the
// type (and name, when given); false when there is none.
inline bool on_first_object(int32_t context, std::string_view type, std::string_view name = "*") {
  int32_t status = -1;
  SFNSET(context, name, type, 2, status);
  if (status != 0) return false;
  SINOBJ(context, status);
  return status == 0;
}

// An attribute's element as text and as an integer, as stored.
inline std::string text_value(int32_t context, std::string_view label, int32_t element = 1,
                              int32_t subfield = 0) {
  TextBuffer<255> text;
  int32_t status = -1;
  CGTVL(text.text_arg(), context, label, subfield, "\"", element, status);
  return std::string(text.trimmed());
}

inline int32_t integer_value(int32_t context, std::string_view label, int32_t element = 1,
                             int32_t subfield = 0, int32_t* status_out = nullptr) {
  int32_t status = -1;
  const int32_t value = IGTVL(context, label, subfield, "\"", element, status);
  if (status_out != nullptr) *status_out = status;
  return value;
}

// What programs pass to read a unit.
inline std::array<int32_t, 6> reading_parameters() { return {0x28000000, 16384, 6250, 128, 128, 2}; }

// A DLIS logical file: FILE-HEADER (at the start of a visible record),
// ORIGIN (origin 1), then the bodies of further sets, then `frames` IFLRs.
struct FileContents {
  uint32_t number = 1;
  std::string id = "MAIN";
  std::vector<std::pair<uint8_t, Bytes>> sets{};
  int frames = 0;
};

inline void add_file(dlis::DlisFile& unit, const FileContents& file) {
  // A FILE-HEADER begins a visible record, where file skipping looks for it.
  unit.logical_file(file.number);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(file.number, file.id));
  unit.eflr(dlis::kOriginType, dlis::origin_body({{}}));
  for (const auto& [type, body] : file.sets) unit.eflr(type, body);
  for (int k = 0; k < file.frames; ++k) {
    Bytes frame{0x01, 0x00, 0x01, 'F'};
    rp66::put_uvari(frame, static_cast<uint32_t>(k + 1));
    frame.resize(frame.size() + 8, static_cast<uint8_t>(k));
    unit.iflr(0, frame);
  }
}

inline dlis::DlisFile unit_of(const std::vector<FileContents>& files) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label();
  for (const FileContents& file : files) add_file(unit, file);
  return unit;
}

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_foundation();
    record_signals();
    int32_t status = -1;
    GDBINI(status);
    ASSERT_EQ(status, 0);
    register_store_services();
    IDMODE(0);
    signalled.clear();
  }
  void TearDown() override {
    remove_upper_layer_services();
    install_lis_file_routines({});
  }

  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    return folder.write(name, bytes);
  }

  // An input LU on a file of the bytes, opened as the programs open units.
  int32_t open_input(const Bytes& bytes, const std::string& name = "in.dlis", int32_t mode = 0) {
    return open_path(write(name, bytes), mode);
  }
  int32_t open_path(const std::filesystem::path& path, int32_t mode = 0) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    EXPECT_LE(severity_of(status), 1);
    std::array<int32_t, 6> parameters = reading_parameters();
    int32_t format = -1;
    OPENSU(lu, parameters.data(), path.string(), "", format, status);
    EXPECT_NE(format, 0) << path << " " << status;
    return lu;
  }

  // A DLIS output LU on a new file of the test's folder.
  int32_t open_output(const std::string& name) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, open_modes::kDlisOutput, status);
    EXPECT_LE(severity_of(status), 1);
    std::array<int32_t, 6> parameters = {0, 8192, 0, 0, 0, 0};
    int32_t format = -1;
    OPENSU(lu, parameters.data(), folder.path().string() + "/" + name, "", format, status);
    EXPECT_EQ(format, 2) << status;
    return lu;
  }

  // An input LU whose current record is an EFLR of the type holding `body`.
  int32_t reading_record(const Bytes& body, uint8_t type = dlis::kChannelType) {
    dlis::DlisFile unit;
    unit.label().eflr(type, body);
    const int32_t lu = open_input(unit.bytes(), "record" + std::to_string(++records_) + ".dlis");
    int32_t read_type = 0;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    int32_t status = -1;
    LUREAD(lu, read_type, explicit_flag, encrypted, status);
    EXPECT_EQ(status, 0);
    signalled.clear();
    return lu;
  }

  static int32_t new_context() {
    int32_t context = -1;
    int32_t status = -1;
    ALLACX(-1, context, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  ConsoleCapture console;
  testsupport::TempFolder folder;
  int records_ = 0;
  // Origin numbers are drawn only where a file repeats one.
  platform::SeededRandom random{19};
  platform::ScopedRandomOverride random_in_force{random};
};

}  // namespace wellio::test
