/*
 * Exercises the calls that work on an LU's current record: reading, returning, getting and
 * putting, creating, writing and copying, and the table of file headers kept with the LU. Input
 * tests build a file, open it as a unit and step through it with the fixture's next, after which
 * the get calls take bytes from the record made current. Output tests write inside an inner block,
 * so that the unit is gone before the file is read back. The fixture's status is shared by next
 * and most direct calls, so a test has to check it before the following call overwrites it.
 */
#include "wellio/record_io/lu_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/string_items.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/disk_formats.h"
#include "wellio/record_io/file_header_table.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/tests/record_io_setup.h"
#include "wellio/record_io/tests/test_units.h"

namespace wellio {
namespace {

using test::signalled;
using testsupport::Bytes;
using testsupport::from_hex;
namespace lis = testsupport::lis;
namespace dlis = testsupport::dlis;
namespace layer_codes = record_layer_codes;
namespace io_codes = record_io_codes;

class LuRecordsTest : public test::RecordTest {
 protected:
  // Reads the next record of an LU: its type (or -1) and the status.
  int32_t next(int32_t lu) {
    // The results start at -1, so a read that sets no type cannot be mistaken for one that gave
    // type 0.
    int32_t type = -1;
    int32_t explicit_flag = -1;
    int32_t encrypted = -1;
    LUREAD(lu, type, explicit_flag, encrypted, status);
    last_explicit = explicit_flag;
    return type;
  }
  // The current record's characters from its cursor.
  std::string characters(int32_t lu, int32_t count) {
    // Places that receive no character stay '#', so a short get shows up in the comparison.
    std::string text(static_cast<std::size_t>(count), '#');
    int32_t got = 0;
    // The get has a status of its own, which leaves the one from the last read for the test to
    // check.
    int32_t step = 0;
    LUGCBL(lu, count, got, FixedText(text), step);
    return text;
  }
  // The file-header position table of an LU: its entries in use.
  static std::vector<std::vector<int32_t>> header_entries(int32_t ld) {
    int32_t size = 0;
    int32_t step = 0;
    // MMGMMP gives an index into the pool and the block's size in words. An entry takes seven
    // words, and one whose first word is kMissingPosition is free.
    const int32_t index = MMGMMP(library_pool(), at(ld, lu_words::kHeaderTable), 0, size, step);
    std::vector<std::vector<int32_t>> entries;
    for (int32_t e = 0; e + 7 <= size; e += 7) {
      const int32_t* entry = library_pool() + index + e;
      if (entry[0] != kMissingPosition) entries.emplace_back(entry, entry + 7);
    }
    return entries;
  }
  static int32_t header_table_size(int32_t ld) {
    int32_t size = 0;
    int32_t step = 0;
    MMGMMP(library_pool(), at(ld, lu_words::kHeaderTable), 0, size, step);
    // Counts the entries the table has room for, whether in use or not.
    return size / 7;
  }
  int32_t status = -1;
  int32_t last_explicit = -1;
};

TEST_F(LuRecordsTest, MissingLisHeadersAreMadeUpAheadOfTheRecord) {
  // The file holds one data record and no reel, tape or file header. Each missing header takes two
  // reads, the first to report it with its type and the second to deliver the made-up record.
  const auto path = write("data-first.lis", lis::LisFile().record(0, from_hex("01 02 03")).bytes());
  test::TestUnit in = test::TestUnit::input(path, test::Format::kLis);
  EXPECT_EQ(next(in.lu), 132);
  EXPECT_EQ(status, layer_codes::kMissingReelHeader);
  EXPECT_EQ(next(in.lu), 132);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(last_explicit, 1);
  // The made-up headers are numbered in one run: the reel is 1, the tape 2 and the file header
  // below 3.
  EXPECT_EQ(characters(in.lu, 126).substr(28, 8), "PELK-1  ");
  EXPECT_EQ(next(in.lu), 130);
  EXPECT_EQ(status, layer_codes::kMissingTapeHeader);
  EXPECT_EQ(next(in.lu), 130);
  EXPECT_EQ(characters(in.lu, 126).substr(28, 8), "PELK-2  ");
  EXPECT_EQ(next(in.lu), 128);
  EXPECT_EQ(status, layer_codes::kMissingFileHeader);
  EXPECT_EQ(next(in.lu), 128);
  EXPECT_EQ(status, 0);
  const std::string header = characters(in.lu, 56);
  EXPECT_EQ(header.substr(0, 10), "PELK  .003");
  EXPECT_EQ(header.substr(10), std::string(46, ' '));
  // A made-up file header counts as a file met, just as a real one would.
  EXPECT_EQ(at(in.ld, lu_words::kFilesMet), 1);
  // The data record itself, with the missing data format specification
  // reported beside it.
  EXPECT_EQ(next(in.lu), 0);
  EXPECT_EQ(status, layer_codes::kMissingDataFormat);
  int32_t bytes[3] = {};
  int32_t got = 0;
  LUGBBL(in.lu, 3, got, bytes, status);
  EXPECT_EQ(bytes[2], 3);
}

TEST_F(LuRecordsTest, HeadersMadeUpLeaveTheRecordsReadAheadAlone) {
  // A record whose physical record is shorter than its length says: the
  // reader reads on in case the rest follows, and has the next record's
  // extent read ahead when it makes the headers up.
  lis::LisFile file;
  // The length says 200 where the physical record really has 4 + 2 + 3 = 9 bytes.
  file.block(lis::physical_record(0, lis::logical_record(0, {1, 2, 3}), {.length = 200}))
      .block(lis::physical_record(0, lis::logical_record(34, {4, 5, 6})));
  test::TestUnit in =
      test::TestUnit::input(write("ahead.tif", testsupport::tif(file.blocks())), test::Format::kLis);
  std::vector<int32_t> types;
  std::vector<int32_t> last(3);
  // The limit of 12 turns a reader that never gets to the end into a failed comparison, not an
  // endless loop.
  for (int k = 0; k < 12; ++k) {
    const int32_t type = next(in.lu);
    if (status == io_codes::kEndOfStorageSet) break;
    // A read that merely reports a missing header fails and leaves no current record, so it is
    // passed over. A failure with a current record is kept, as a data record can arrive with a
    // report beside it.
    if (is_failure(status) && at(in.ld, lu_words::kCurrentRecord) == 0) continue;
    types.push_back(type);
    int32_t got = 0;
    LUGBBL(in.lu, 3, got, last.data(), status);
  }
  // Each made-up header comes once, and type 34 comes after the data record. Since `last` is
  // overwritten at each turn, it ends with the bytes of the record that had been read ahead, which
  // the made-up headers must not have touched.
  EXPECT_EQ(types, (std::vector<int32_t>{132, 130, 128, 0, 34}));
  EXPECT_EQ(last, (std::vector<int32_t>{4, 5, 6}));
}

TEST_F(LuRecordsTest, AReturnedFileHeaderIsReadAgainFromItsFirstByte) {
  const auto path = write("two.dlis", dlis::DlisFile()
                                          .eflr(0, dlis::file_header_body(1, "MAIN"))
                                          .iflr(0, from_hex("05 06"))
                                          .bytes());
  test::TestUnit in = test::TestUnit::input(path, test::Format::kDlis);
  EXPECT_EQ(next(in.lu), 0);
  EXPECT_EQ(last_explicit, 1);
  EXPECT_EQ(at(in.ld, lu_words::kFilesMet), 1);
  const std::string start = characters(in.lu, 6);
  LURET(in.lu, status);
  EXPECT_EQ(status, 0);
  // Returning the header also takes back the count made when it was read; otherwise reading it
  // again would count the file twice.
  EXPECT_EQ(at(in.ld, lu_words::kFilesMet), 0);
  EXPECT_EQ(next(in.lu), 0);
  // Six characters were taken before the return, so the same text shows that the cursor went back
  // to the start.
  EXPECT_EQ(characters(in.lu, 6), start);
  EXPECT_EQ(at(in.ld, lu_words::kFilesMet), 1);
  // The header was read twice but has one entry in the table.
  EXPECT_EQ(header_entries(in.ld).size(), 1u);
  EXPECT_EQ(header_entries(in.ld)[0][0], 1);
  EXPECT_EQ(next(in.lu), 0);
  EXPECT_EQ(last_explicit, 0);
}

TEST_F(LuRecordsTest, AShortGetIsAWarningWithTheCounts) {
  test::TestUnit in = test::TestUnit::input(
      write("forty.dlis", dlis::DlisFile().iflr(0, Bytes(40, 7)).bytes()), test::Format::kDlis);
  next(in.lu);
  std::vector<int32_t> bytes(100, -1);
  int32_t got = 0;
  LUGBBL(in.lu, 100, got, bytes.data(), status);
  EXPECT_EQ(got, 40);
  EXPECT_EQ(status, kStatusBytesReturned);
  // The signal names the count asked for, the count delivered and the LU.
  EXPECT_EQ(signalled.back().args, (std::vector<std::string>{"100", "40", std::to_string(in.lu)}));
  EXPECT_EQ(bytes[39], 7);
  // The get writes just the 40 places it has bytes for; the rest of the caller's array stays as it
  // was.
  EXPECT_EQ(bytes[40], -1);
}

TEST_F(LuRecordsTest, LugcblWithANegativeCountFillsTheText) {
  test::TestUnit in = test::TestUnit::input(
      write("text.dlis", dlis::DlisFile().iflr(0, testsupport::text_bytes("ABCDEFGH")).bytes()),
      test::Format::kDlis);
  next(in.lu);
  char text[5];
  int32_t got = 0;
  // A negative count stands for the length of the text, here 5 of the record's 8 characters. The
  // text was filled, so there is no short-get warning.
  LUGCBL(in.lu, -1, got, FixedText(text), status);
  EXPECT_EQ(got, 5);
  EXPECT_EQ(std::string(text, 5), "ABCDE");
  EXPECT_EQ(status, 0);
}

TEST_F(LuRecordsTest, CreatingARecordWritesTheOneBeforeIt) {
  const auto path = file("two-out.dlis");
  {
    test::TestUnit out = test::TestUnit::output(path, test::Format::kDlis);
    LUCREA(out.lu, 0, 0, 0, status);
    LUPCBL(out.lu, -1, "ONE", status);
    // The first record is never written by a call of its own: creating the second one writes it
    // out.
    LUCREA(out.lu, 0, 0, 0, status);
    LUPBBL(out.lu, 2, std::vector<int32_t>{0x54, 0x57}.data(), status);
    LUWRIT(out.lu, status);
    EXPECT_EQ(status, 0);
  }
  test::TestUnit in = test::TestUnit::input(path, test::Format::kDlis);
  next(in.lu);
  EXPECT_EQ(characters(in.lu, 3), "ONE");
  next(in.lu);
  EXPECT_EQ(characters(in.lu, 2), "TW");
}

TEST_F(LuRecordsTest, CriflrPutsTheObjectNameFirst) {
  const auto path = file("iflr.dlis");
  {
    test::TestUnit out = test::TestUnit::output(path, test::Format::kDlis);
    CRIFLR(out.lu, 0, 0, 300, 2, "FRAME", status);
    EXPECT_EQ(status, 0);
    LUWRIT(out.lu, status);
  }
  test::TestUnit in = test::TestUnit::input(path, test::Format::kDlis);
  next(in.lu);
  std::vector<int32_t> bytes(9);
  int32_t got = 0;
  LUGBBL(in.lu, 9, got, bytes.data(), status);
  // The origin 300 is over 127, so it takes the two-byte form, 0x8000 + 0x012C = 0x812C. The copy
  // number 2 and the name's length 5 take a byte each, and the characters follow.
  EXPECT_EQ(bytes, (std::vector<int32_t>{0x81, 0x2C, 0x02, 0x05, 'F', 'R', 'A', 'M', 'E'}));
}

TEST_F(LuRecordsTest, CriflrRefusesLisAndInputLus) {
  test::TestUnit out = test::TestUnit::output(file("lis.lis"), test::Format::kLis);
  // Opening the unit may have signalled, so the list is cleared to make entry 0 the first signal
  // of the call itself.
  signalled.clear();
  CRIFLR(out.lu, 0, 0, 1, 0, "X", status);
  // The status says only that creating failed; the reason, a call that belongs to another format,
  // is in the signal. For an input LU below, the status itself gives the reason.
  EXPECT_EQ(status, kStatusErrorCreating);
  EXPECT_EQ(signalled[0].code, layer_codes::kOnlyOnFormat);
  test::TestUnit in = test::TestUnit::input(
      write("in.dlis", dlis::DlisFile().iflr(0, from_hex("01")).bytes()), test::Format::kDlis);
  CRIFLR(in.lu, 0, 0, 1, 0, "X", status);
  EXPECT_EQ(status, io_codes::kNotOnInput);
}

TEST_F(LuRecordsTest, DirectionsAndMissingRecordsAreRefused) {
  test::TestUnit out = test::TestUnit::output(file("out.dlis"), test::Format::kDlis);
  test::TestUnit in = test::TestUnit::input(
      write("in.dlis", dlis::DlisFile().iflr(0, from_hex("01")).bytes()), test::Format::kDlis);
  next(out.lu);
  EXPECT_EQ(status, io_codes::kNotOnOutput);
  LUCREA(in.lu, 0, 0, 0, status);
  EXPECT_EQ(status, io_codes::kNotOnInput);
  // The output unit has no record created yet and the input unit has none read, so both calls find
  // no current record.
  LUWRIT(out.lu, status);
  EXPECT_EQ(status, layer_codes::kRecordNotOpen);
  LURET(in.lu, status);
  EXPECT_EQ(status, layer_codes::kRecordNotOpen);
  // No unit in this test has the number 40.
  LUCREA(40, 0, 0, 0, status);
  EXPECT_EQ(status, kStatusErrorCreating);
}

TEST_F(LuRecordsTest, LucopyRefusesToMixFormats) {
  test::TestUnit source = test::TestUnit::input(
      write("in.lis", lis::LisFile().record(132, lis::reel_tape_body({})).bytes()),
      test::Format::kLis);
  test::TestUnit target = test::TestUnit::output(file("out.dlis"), test::Format::kDlis);
  // The copy takes the source's current record, so one has to be read first.
  next(source.lu);
  signalled.clear();
  LUCOPY(source.lu, target.lu, status);
  EXPECT_EQ(status, kStatusCannotCopy);
  ASSERT_EQ(signalled.size(), 1u);
  // The message names the call, then the format and number of the source and of the target, in
  // that order.
  EXPECT_EQ(signalled[0].args, (std::vector<std::string>{"LUCOPY", "LIS", std::to_string(source.lu),
                                                         "DLIS", std::to_string(target.lu)}));
}

TEST_F(LuRecordsTest, ACopiedLisFileHeaderGetsAMarkBeforeIt) {
  const auto in_path =
      write("in.lis", lis::LisFile()
                          .record(132, lis::reel_tape_body({.name = "REEL"}))
                          .record(130, lis::reel_tape_body({.name = "TAPE"}))
                          .record(128, lis::file_header_body({.name = "MAIN  .001"}))
                          .bytes());
  const auto out_path = file("out.tif");
  {
    test::TestUnit source = test::TestUnit::input(in_path, test::Format::kLis);
    test::TestUnit target = test::TestUnit::output(out_path, test::Format::kLis, true);
    for (int k = 0; k < 3; ++k) {
      next(source.lu);
      ASSERT_FALSE(is_failure(status));
      LUCOPY(source.lu, target.lu, status);
      ASSERT_FALSE(is_failure(status)) << k;
    }
  }
  // The output is read as raw blocks, because the mark lies between records and is no part of one.
  test::DeviceBlock device;
  ASSERT_EQ(device.open(out_path), 0);
  std::vector<std::string> kinds;
  for (const testsupport::Block& b : test::read_all(device.dcb()).blocks) {
    // A block's byte 4 follows the 4-byte physical record header and is the logical record's type;
    // -1 stands for a block too short to have one.
    kinds.push_back(b.mark ? "mark" : std::to_string(b.data.size() > 4 ? b.data[4] : -1));
  }
  ASSERT_GE(kinds.size(), 4u);
  // Just the first four blocks are compared, so what the closing of the unit adds behind them does
  // not matter.
  EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 4),
            (std::vector<std::string>{"132", "130", "mark", "128"}));
}

TEST_F(LuRecordsTest, TheHeaderTableGrowsAndLaterLusStartWithItsSize) {
  // Every file header starts a visible record (the marks are no part of a
  // disk file's bytes).
  dlis::DlisFile headers;
  for (uint32_t n = 1; n <= 11; ++n) {
    headers.eflr(0, dlis::file_header_body(n, "FILE" + std::to_string(n))).mark();
  }
  test::TestUnit in =
      test::TestUnit::input(write("eleven.dlis", headers.bytes()), test::Format::kDlis);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(next(in.lu), 0);
    EXPECT_EQ(status, 0);
  }
  // Eleven headers are in use in a table of 20, so it has grown in one step past what was needed
  // at the time.
  EXPECT_EQ(header_table_size(in.ld), 20);
  const std::vector<std::vector<int32_t>> entries = header_entries(in.ld);
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[10][0], 11);
  EXPECT_EQ(entries[10][2], 11);
  // Word 1 of an entry leads to the header's name, and the top byte of word 6 holds the number of
  // the LU.
  EXPECT_EQ(header_name(entries[10][1]), "FILE11");
  EXPECT_EQ(entries[10][6] >> 24, in.lu);
  test::TestUnit later = test::TestUnit::output(file("later.dlis"), test::Format::kDlis);
  // The output unit has met no header, yet its table starts with 20 entries: the size one LU grew
  // to is taken over for those opened after it.
  EXPECT_EQ(header_table_size(later.ld), 20);
}

TEST_F(LuRecordsTest, AHeaderMetAgainAddsNoEntry) {
  test::TestUnit in = test::TestUnit::input(
      write("one.dlis", dlis::DlisFile().eflr(0, dlis::file_header_body(4, "MAIN")).bytes()),
      test::Format::kDlis);
  next(in.lu);
  // As after a rewind: the same header is entered again with the count moved on.
  at(in.ld, lu_words::kFilesMet) = 1;
  // The current record is still the header that next read, so it is one the table already holds.
  // Neither the entries nor the count of files met may move.
  register_file_header(in.ld, in.current(), status);
  EXPECT_EQ(header_entries(in.ld).size(), 1u);
  EXPECT_EQ(at(in.ld, lu_words::kFilesMet), 1);
}

}  // namespace
}  // namespace wellio
