#pragma once
// Test helpers of the storage-unit routines: the library started with its
// signals recorded, units opened with OPENSU as the programs open them, and
// a small DLIS storage set of three files built with the fixture builder.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio::test {

using testsupport::Bytes;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;

// What the programs pass to read a unit.
inline std::array<int32_t, 6> input_parameters() { return {0x28000000, 16384, 6250, 128, 128, 2}; }

// One record read with LUREAD.
struct Read {
  int32_t status = 0;
  int32_t type = -1;
  int32_t explicit_flag = -1;
};

inline Read lu_read(int32_t lu) {
  Read r;
  int32_t encrypted = 0;
  LUREAD(lu, r.type, r.explicit_flag, encrypted, r.status);
  return r;
}

// The bytes of the current record (at most 4096).
inline Bytes current_bytes(int32_t lu) {
  std::vector<int32_t> block(4096);
  int32_t count = 0;
  int32_t status = 0;
  LUGBBL(lu, 4096, count, block.data(), status);
  Bytes bytes;
  for (int32_t k = 0; k < count; ++k)
    bytes.push_back(static_cast<uint8_t>(block[static_cast<size_t>(k)]));
  return bytes;
}

// The number and name of the file header the next read delivers, read
// through the skip worker (which makes it current; it is pushed back again).
inline std::pair<int32_t, std::string> next_header(int32_t lu) {
  const int32_t ld = lu_row(lu)->descriptor;
  int32_t number = 0;
  TextBuffer<65> name;
  int32_t status = -1;
  SKPFLW(ld, 0, number, name.text_arg(), status);
  EXPECT_EQ(status, storage_unit_codes::kAlreadyAtHeader);
  int32_t ignored = 0;
  SLURET(ld, ignored);
  return {number, std::string(name.trimmed())};
}

// A DLIS logical file: FILE-HEADER, ORIGIN and `frames` IFLRs of 40 bytes.
inline void add_dlis_file(dlis::DlisFile& file, uint32_t number, const std::string& id,
                          int frames = 3) {
  file.eflr(0, dlis::file_header_body(number, id)).eflr(1, dlis::origin_body({{}}));
  for (int k = 0; k < frames; ++k) {
    Bytes body(40, static_cast<uint8_t>(number * 16 + static_cast<uint32_t>(k)));
    file.iflr(0, body);
  }
}

// Three files, each ended by a mark (which also ends its visible record).
inline dlis::DlisFile three_file_set(int sequence = 1, std::string_view identifier = "SET A") {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(sequence, identifier);
  add_dlis_file(file, 1, "FIRST");
  file.mark();
  add_dlis_file(file, 2, "SECOND");
  file.mark();
  add_dlis_file(file, 3, "THIRD");
  return file;
}

class StorageUnitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_foundation();
    record_signals();
    signalled.clear();
    remove_upper_layer_services();
  }
  void TearDown() override { remove_upper_layer_services(); }

  std::filesystem::path write(const std::string& name, const Bytes& bytes) {
    return folder.write(name, bytes);
  }
  std::filesystem::path path(const std::string& name) const { return folder.path() / name; }

  // A new LU of the mode.
  int32_t new_lu(int32_t mode = 0) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    EXPECT_LE(severity_of(status), 1);
    return lu;
  }
  // Opens a unit on a new input LU; the format found.
  int32_t open_input(const std::string& name, int32_t& lu, int32_t& status) {
    lu = new_lu();
    std::array<int32_t, 6> parameters = input_parameters();
    int32_t format = -1;
    OPENSU(lu, parameters.data(), name, "", format, status);
    return format;
  }
  int32_t ld(int32_t lu) const { return lu_row(lu)->descriptor; }

  std::vector<Signalled> signals(int32_t code) const {
    std::vector<Signalled> found;
    for (const Signalled& s : signalled) {
      if (s.code == code) found.push_back(s);
    }
    return found;
  }

  ConsoleCapture console;
  testsupport::TempFolder folder;
};

}  // namespace wellio::test
