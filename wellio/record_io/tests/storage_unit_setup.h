#pragma once
// Test helpers of the storage-unit routines: the library started with its
// signals recorded, units opened with OPENSU as the programs open them, a
// small DLIS storage set of three files and a LIS unit of two built with the
// fixture builder, and records read with their addresses and gone back to.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <ostream>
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
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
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

// A record as a reader met it: where it was (GETLRA), and what it held.
struct Visit {
  std::array<int32_t, 4> address{};
  int32_t type = 0;
  int32_t explicit_flag = 0;
  Bytes bytes;
  bool operator==(const Visit&) const = default;
};

inline void PrintTo(const Visit& v, std::ostream* out) {
  *out << "address " << std::hex << v.address[0] << " " << v.address[1] << " " << v.address[2]
       << " " << v.address[3] << std::dec << ", type " << v.type << ", mark " << v.explicit_flag
       << ", " << v.bytes.size() << " bytes";
}

// The LU's current record as a visit (its address left alone); false when
// there is none.
inline bool current_visit(int32_t lu, Visit& v) {
  int32_t status = 0;
  LUGLRT(lu, v.type, v.explicit_flag, status);
  if (is_failure(status)) return false;
  int32_t length = 0;
  LUGSLR(lu, length, status);
  std::vector<int32_t> words(static_cast<std::size_t>(std::clamp(length, 0, 1 << 20)));
  int32_t count = 0;
  LUGBBL(lu, static_cast<int32_t>(words.size()), count, words.data(), status);
  v.bytes.assign(words.begin(), words.begin() + std::max(count, 0));
  return true;
}

// Reads an LU to the end of its unit as a reader that goes on after every
// failure does (giving up after 100 failures in a row); every record
// delivered, with the address GETLRA gives for it.
inline std::vector<Visit> read_visits(int32_t lu, int most = 200000) {
  std::vector<Visit> visits;
  for (int k = 0, failures = 0; k < most && failures < 100; ++k) {
    if (lu_read(lu).status == record_io_codes::kEndOfStorageSet) break;
    Visit v;
    if (!current_visit(lu, v)) {
      ++failures;
      continue;
    }
    failures = 0;
    int32_t status = -1;
    GETLRA(lu, v.address.data(), status);
    EXPECT_EQ(status, 0);
    visits.push_back(std::move(v));
  }
  return visits;
}

// Goes back to a record met before (FNDLR, and the read that delivers it
// when the address named the next record); what is found there. A failed
// return fails the test and finds nothing.
inline Visit return_to(int32_t lu, const Visit& wanted) {
  Visit found;
  int32_t status = -1;
  FNDLR(lu, wanted.address.data(), status);
  EXPECT_EQ(status, 0) << ::testing::PrintToString(wanted);
  if (status != 0) return found;
  if ((wanted.address[3] & 0x10000) != 0) lu_read(lu);
  found.address = wanted.address;
  EXPECT_TRUE(current_visit(lu, found));
  return found;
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

// A LIS unit: reel and tape headers, two files (header, a data record,
// trailer), each ended by a mark, then a tape trailer when asked and a reel
// trailer.
inline lis::LisFile lis_unit(bool tape_trailer = true) {
  lis::LisFile file({.max_physical_record_length = 256});
  file.record(132, lis::reel_tape_body({.name = "REEL01"}))
      .record(130, lis::reel_tape_body({.name = "TAPE01"}))
      .record(128, lis::file_header_body({.name = "MAIN  .001"}))
      .record(0, Bytes(20, 1))
      .record(129, lis::file_header_body({.name = "MAIN  .001"}))
      .mark()
      .record(128, lis::file_header_body({.name = "REPEAT.002"}))
      .record(0, Bytes(20, 2))
      .record(129, lis::file_header_body({.name = "REPEAT.002"}))
      .mark();
  if (tape_trailer) file.record(131, lis::reel_tape_body({.name = "TAPE01"}));
  file.record(133, lis::reel_tape_body({.name = "REEL01"}));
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

  ConsoleCapture console;
  testsupport::TempFolder folder;
};

}  // namespace wellio::test
