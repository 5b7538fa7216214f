// Storage sets of several units: the end-of-storage-unit handler closes a
// unit and opens the next on the same LU, and reading, skipping and
// searching go on there; positions on an earlier unit are refused.

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/tape/sim_tape.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace storage_set_test {

namespace codes = storage_unit_codes;
namespace dlis = testsupport::dlis;
using test::signalled;
using testsupport::Bytes;
using test::signals;

// The units the handler mounts, in turn; none left ends the set.
std::deque<std::string> next_units;
int switches = 0;

int32_t mount_next_unit(const PackedArgs& args, int32_t&, std::string_view, std::string_view,
                        const ArgWords&) {
  if (next_units.empty()) return 3;
  const int32_t lu = *static_cast<const int32_t*>(args[0].address);
  std::array<int32_t, 6> parameters{};
  std::copy_n(static_cast<const int32_t*>(args[2].address), 6, parameters.begin());
  int32_t status = 0;
  CLSSU(lu, 0, status);
  int32_t format = 0;
  OPENSU(lu, parameters.data(), next_units.front(), "", format, status);
  next_units.pop_front();
  if (is_failure(status)) return 3;
  const int32_t ld = lu_row(lu)->descriptor;
  if ((at(ld, lu_words::kFlags) & lu_flags::kOutput) != 0) WRTSUL(lu, status);
  ++switches;
  return 0;
}

class StorageSetTest : public test::StorageUnitTest {
 protected:
  void SetUp() override {
    test::StorageUnitTest::SetUp();
    next_units.clear();
    switches = 0;
    int32_t status = -1;
    ADDHDW(record_layer_codes::kStorageUnitEnded, mount_next_unit, 0, status);
  }

  // Skips through the set from its start; the names of the headers reached.
  std::vector<std::string> skip_through(int32_t lu, int32_t& last_status) {
    std::vector<std::string> names = {test::next_header(lu).second};
    for (int k = 0; k < 10; ++k) {
      SKPFIL(lu, 1, last_status);
      if (is_failure(last_status)) break;
      names.push_back(test::next_header(lu).second);
    }
    return names;
  }
};

TEST_F(StorageSetTest, DiskUnitsOfASetAreReadInTurn) {
  dlis::DlisFile one({.max_visible_record_length = 1024});
  one.label(1, "SET A");
  test::add_dlis_file(one, 1, "FIRST");
  one.mark();
  test::add_dlis_file(one, 2, "SECOND");
  dlis::DlisFile two({.max_visible_record_length = 1024});
  two.label(2, "SET A");
  test::add_dlis_file(two, 3, "THIRD");
  const auto first = write("unit1.dlis", one.bytes());
  next_units.push_back(write("unit2.dlis", two.bytes()).string());

  int32_t lu = 0;
  int32_t status = -1;
  open_input(first.string(), lu, status);
  std::array<int32_t, 4> on_first{};
  GETLRA(lu, on_first.data(), status);
  SKPFIL(lu, 1, status);
  EXPECT_EQ(test::next_header(lu).second, "SECOND");
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(test::next_header(lu).second, "THIRD");
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 2);
  // The files of the first unit are out of reach now.
  signalled.clear();
  SKPFIL(lu, -1, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  EXPECT_EQ(signals(codes::kNotOnStorageUnit).at(0).args,
            (std::vector<std::string>{"FILE HEADER", "2"}));
  FNDLR(lu, on_first.data(), status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  EXPECT_EQ(signals(codes::kNotOnStorageUnit).at(1).args,
            (std::vector<std::string>{"Logical Record", "2"}));
  FNDFHR(lu, "*", "THI*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "THIRD");
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
}

class TapeSetTest : public StorageSetTest {
 protected:
  std::string image(const std::string& name) { return "sim:" + path(name).string(); }
  void blank_tape(const std::string& name, uint64_t capacity) {
    platform::SimTape tape(path(name).string(), {.capacity = capacity});
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    tape.close();
  }

  // Records the blocks of a file built by the fixture builder on an image.
  void record(const std::string& name, const dlis::DlisFile& file) {
    platform::SimTape tape(path(name).string());
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& b : file.blocks()) {
      ASSERT_TRUE((b.mark ? tape.write_file_marks(1) : tape.write_block(b.data)).ok());
    }
    tape.close();
  }

  // Writes one DLIS logical file through the LU routines, ended by a mark.
  void write_file(int32_t lu, uint32_t number, const std::string& id) {
    auto put = [lu](int32_t type, int32_t explicit_flag, const Bytes& body) {
      int32_t status = -1;
      LUCREA(lu, type, explicit_flag, 0, status);
      ASSERT_EQ(status, 0);
      std::vector<int32_t> words(body.begin(), body.end());
      LUPBBL(lu, static_cast<int32_t>(words.size()), words.data(), status);
      ASSERT_EQ(status, 0);
      LUWRIT(lu, status);
      ASSERT_LE(severity_of(status), 2);
    };
    put(0, 1, dlis::file_header_body(number, id));
    put(1, 1, dlis::origin_body({{}}));
    for (int k = 0; k < 3; ++k) put(0, 0, Bytes(200, static_cast<uint8_t>(number)));
    int32_t status = -1;
    LUFLUS(lu, status);
    ASSERT_EQ(status, 0);
    DCWEOF(device_control_of(ld(lu)), status);
  }

  // Writes the three files on `first`, going on on `second` when it is full.
  void write_set(const std::string& first, const std::string& second) {
    const int32_t lu = new_lu(0x200);
    int32_t status = -1;
    INISUL(lu, 1, "TAPE SET", status);
    std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
    int32_t format = 0;
    OPENSU(lu, parameters.data(), first, "", format, status);
    ASSERT_EQ(status, 0);
    WRTSUL(lu, status);
    ASSERT_EQ(status, 0);
    next_units.push_back(second);
    write_file(lu, 1, "FIRST");
    write_file(lu, 2, "SECOND");
    write_file(lu, 3, "THIRD");
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
};

TEST_F(TapeSetTest, ASetWrittenAcrossTwoTapesIsReadAcrossThem) {
  // A tape with room for the label and about two files.
  blank_tape("one.tap", 1900);
  blank_tape("two.tap", 0);
  write_set(image("one.tap"), image("two.tap"));
  ASSERT_EQ(switches, 1);
  const Bytes second_tape = testsupport::read_file(path("two.tap"));
  ASSERT_GT(second_tape.size(), 200u);

  switches = 0;
  next_units.push_back(image("two.tap"));
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(image("one.tap"), lu, status), 2);
  EXPECT_EQ(status, 0);
  EXPECT_NE(at(ld(lu), lu_words::kFlags) & lu_flags::kMarkBeforeData, 0);
  int32_t last = 0;
  EXPECT_EQ(skip_through(lu, last), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));
  EXPECT_EQ(last, codes::kNotOnStorageUnit);
  EXPECT_EQ(switches, 1);
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
}

TEST_F(TapeSetTest, FilesOnOneTapeAreSpacedOverByMarks) {
  blank_tape("one.tap", 0);
  write_set(image("one.tap"), image("unused.tap"));
  ASSERT_EQ(switches, 0);
  int32_t lu = 0;
  int32_t status = -1;
  open_input(image("one.tap"), lu, status);
  SKPFIL(lu, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "THIRD");
  // Back to the first file: the tape is rewound and scanned.
  SKPFIL(lu, -2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "FIRST");
  SKPFIL(lu, 1, status);
  EXPECT_EQ(test::next_header(lu).second, "SECOND");
  std::array<int32_t, 4> second{};
  GETLRA(lu, second.data(), status);
  EXPECT_EQ(second[0], 1);
  EXPECT_EQ(second[1], kMissingPosition);
  SKPFIL(lu, 1, status);
  FNDLR(lu, second.data(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "SECOND");
  SKPFIL(lu, 5, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
}

TEST_F(TapeSetTest, RewindPassesOverAnEmptyFirstFile) {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TAPE SET").mark();
  test::add_dlis_file(file, 1, "FIRST");
  file.mark();
  record("empty.tap", file);
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(image("empty.tap"), lu, status), 2);
  EXPECT_EQ(status, 0);
  EXPECT_NE(at(ld(lu), lu_words::kFlags) & lu_flags::kMarkAfterLabel, 0);
  EXPECT_EQ(test::lu_read(lu).type, 0);
  test::lu_read(lu);
  REWSU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(at(ld(lu), lu_words::kFlags) & lu_flags::kLabelFirst, 0);
  const test::Read first = test::lu_read(lu);
  EXPECT_EQ(first.type, 0);
  EXPECT_EQ(first.explicit_flag, 1);
  // Back to the header of the file being read: spaced back over its mark.
  test::lu_read(lu);
  SKPFIL(lu, 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "FIRST");
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 0);
}

TEST_F(TapeSetTest, HeadersOnATapeAreFoundAgainThroughTheTable) {
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TAPE SET");
  test::add_dlis_file(file, 1, "FIRST");
  file.mark();
  test::add_dlis_file(file, 2, "SECOND");
  record("two.tap", file);
  int32_t lu = 0;
  int32_t status = -1;
  open_input(image("two.tap"), lu, status);
  SKPFIL(lu, 1, status);
  ASSERT_EQ(status, 0);
  FNDFHR(lu, "1", "*", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(test::next_header(lu).second, "FIRST");
  FNDFHR(lu, "2", "*", status);
  ASSERT_EQ(status, 0);
  const test::Read header = test::lu_read(lu);
  EXPECT_EQ(header.type, 0);
  EXPECT_EQ(header.explicit_flag, 1);
  // The entry names the header by its place in its file, as GETLRA does, so
  // meeting it again adds no second entry.
  std::vector<HeaderEntry> entries;
  ASSERT_TRUE(header_entries(ld(lu), entries));
  ASSERT_EQ(entries.size(), 2u);
  std::array<int32_t, 4> second{};
  GETLRA(lu, second.data(), status);
  EXPECT_EQ(second[0], 1);
  EXPECT_EQ(entries[1].address, second);
  // Back to the first file, then to the second header by its entry.
  FNDFHR(lu, "1", "*", status);
  FNDLR(lu, entries[1].address.data(), status);
  EXPECT_EQ(status, 0);
  GETLRA(lu, second.data(), status);
  EXPECT_EQ(second, entries[1].address);
  ASSERT_TRUE(header_entries(ld(lu), entries));
  EXPECT_EQ(entries.size(), 2u);
}

}  // namespace storage_set_test
}  // namespace wellio
