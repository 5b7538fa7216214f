// LIS headers and trailers written from the header sets: the fields in
// their slots, the block size for MPRL, the current header, refusals and
// failures, a whole unit compared with the fixture builder's bytes on disk
// and on tape, and units read back into the same header sets.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/lis_header_writers.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_copies.h"
#include "wellio/store/store_flags.h"

namespace wellio {
namespace {

using test::Bytes;
using test::header_objects;
using test::LisRecord;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace writing_codes = readwrite_codes;

// "NNAM=absent" and "NNAM=" are the same header field on a record.
std::vector<std::string> as_written(std::vector<std::string> objects) {
  for (std::string& o : objects) {
    // A header set in the store can leave NNAM absent, but a record has just a blank slot for it,
    // which reads back as an empty value. The twelve characters replaced include the semicolon, so
    // the fields after it keep their place.
    const std::size_t at = o.find("NNAM=absent;");
    if (at != std::string::npos) o.replace(at, 12, "NNAM=;");
  }
  return objects;
}

// The header sets of a unit read file by file: the pseudo file's RHR and
// THR, then every file's FHR and FTR, then the last file's TTR and RTR.
std::vector<std::string> header_sets_of(int32_t lu) {
  // The strings come out with each file's FHR and FTR first, in file order, and the RHR, THR, TTR
  // and RTR after the last file. Callers that look at index 0 therefore get the first file's FHR.
  std::vector<std::string> sets;
  int32_t status = -1;
  int32_t file = -1;
  for (int k = 0; k < 10; ++k) {
    int32_t opened = -1;
    ALLACX(-1, opened, status);
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(opened, lu, "*", "*", sequence, name.text_arg(), status);
    // A failing OPNFIL is the normal way out, met when the unit has no further file; the bound of
    // 10 merely stops a runaway loop. Since the block is copied to file after this check, file
    // still stands on the last file that opened, and the TTR and RTR below are looked up there.
    if (is_failure(status)) break;
    file = opened;
    int32_t last = 0;
    RDFILE(file, lu, 2, last, status);
    CLSFIL(lu, status);
    for (const std::string_view type : {"FHR", "FTR"}) {
      for (const std::string& o : header_objects(file, type))
        sets.push_back(std::string(type) + " " + o);
    }
  }
  // The reel and tape headers belong to no file of the unit, so a fresh block is placed on the LU
  // first and then on its LISHDR pseudo file.
  int32_t pseudo = -1;
  ALLACX(-1, pseudo, status);
  SFNLU(pseudo, lu, 2, status);
  SFNFIL(pseudo, -1, "LISHDR", 2, status);
  for (const std::string_view type : {"RHR", "THR"}) {
    for (const std::string& o : header_objects(pseudo, type))
      sets.push_back(std::string(type) + " " + o);
  }
  for (const std::string_view type : {"TTR", "RTR"}) {
    for (const std::string& o : header_objects(file, type))
      sets.push_back(std::string(type) + " " + o);
  }
  return sets;
}

class LisHeaderWritingTest : public test::LisTest {
 protected:
  std::vector<LisRecord> records_of(int32_t lu, const std::string& name) {
    return closed_records(lu, name);
  }

  // States the reel header in the store without writing a record; WRTREL does that later. A second
  // call for the same LU makes its own header the current one.
  static void reel_header(int32_t lu, const std::string& service, const std::string& name) {
    int32_t status = -1;
    CRTREL(lu, service, "97/03/05", "ORIG", name, "01", "", "A COMMENT", status);
    EXPECT_EQ(status, 0);
  }
  static void tape_header(int32_t lu) {
    int32_t status = -1;
    // The date differs from the reel header's 97/03/05, so a tape record filled from the reel's
    // set would not match the expected bytes.
    CRTTAP(lu, "SERVIC", "97/02/01", "ORIG", "TAPE01", "01", "", "A COMMENT", status);
    EXPECT_EQ(status, 0);
  }
  // A file stated and its header written; a block on its FHR set.
  static int32_t file_written(int32_t lu, const std::string& name, const std::string& previous) {
    // CRTFIL leaves the block on the new FHR set, which is what WRTSET then writes. The block is
    // returned still on that set, so a caller can ask whether the set was marked as written.
    const int32_t context = new_context();
    int32_t status = -1;
    CRTFIL(context, lu, name, "SUB", "V1.5", "97/03/06", "1024", "LO", previous, status);
    EXPECT_EQ(status, 0);
    WRTSET(context, lu, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  // Reel and tape headers, two files with their trailers, tape and reel
  // trailers, stated and written through the routines.
  void write_whole_unit(int32_t lu) {
    // The order matters: each trailer is written from a header stated earlier, and WRTFTR takes
    // the file whose header was written last. The LU stays open, so the caller has to close it
    // before looking at the bytes.
    int32_t status = -1;
    reel_header(lu, "SERVIC", "REEL01");
    WRTREL(lu, status);
    EXPECT_EQ(status, 0);
    tape_header(lu);
    WRTTAP(lu, status);
    EXPECT_EQ(status, 0);
    file_written(lu, "MAIN  .001", "");
    WRTFTR(lu, status);
    EXPECT_EQ(status, 0);
    file_written(lu, "REPEAT.002", "MAIN  .001");
    WRTFTR(lu, status);
    EXPECT_EQ(status, 0);
    WRTTTR(lu, status);
    EXPECT_EQ(status, 0);
    WRTRTR(lu, status);
    EXPECT_EQ(status, 0);
  }

  // The fixture builder's unit of write_whole_unit, marks where the writers
  // put them and the two the close writes.
  static lis::LisFile expected_whole_unit() {
    lis::LisFile unit({.max_physical_record_length = 1024, .base_attributes = lis::kAlwaysWritten});
    // The second name in a file header is the previous file's, and it does not carry over to the
    // trailer: REPEAT.002 has MAIN  .001 in its header and nothing there in its trailer. Marks
    // follow the tape header and each file trailer, and the last two end the unit.
    unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
        .record(lis::kTapeHeaderType, test::reel_tape("TAPE01", "01", "", "97/02/01"))
        .mark()
        .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
        .record(lis::kFileTrailerType, test::file_header("MAIN  .001"))
        .mark()
        .record(lis::kFileHeaderType, test::file_header("REPEAT.002", "MAIN  .001"))
        .record(lis::kFileTrailerType, test::file_header("REPEAT.002"))
        .mark()
        .record(lis::kTapeTrailerType, test::reel_tape("TAPE01", "01", "", "97/02/01"))
        .record(lis::kReelTrailerType, test::reel_tape("REEL01"))
        .mark()
        .mark();
    return unit;
  }
};

// The service name has six bytes of its own and a gap of six before the date at byte 12. SERVIC
// fills the slot exactly, SERVICE12 takes three bytes of the gap, and the 20-character name is cut
// at twelve so that it cannot reach the date.
TEST_F(LisHeaderWritingTest, AFieldFillsItsSlotAndALongerOneRunsIntoTheGap) {
  struct Case {
    std::string service;
    std::string first_twelve;
  };
  int n = 0;
  for (const Case& c : std::vector<Case>{{"SERVIC", "SERVIC      "},
                                         {"SERVICE12", "SERVICE12   "},
                                         {"A-SERVICE-NAME-OF-16", "A-SERVICE-NA"}}) {
    // Each case gets its own output, because fetching the records closes the LU.
    const std::string name = "reel" + std::to_string(++n) + ".lis";
    const int32_t lu = lis_output(name);
    reel_header(lu, c.service, "REEL01");
    int32_t status = -1;
    WRTREL(lu, status);
    EXPECT_EQ(status, 0);
    const std::vector<LisRecord> records = records_of(lu, name);
    ASSERT_EQ(records.size(), 1u) << c.service;
    EXPECT_EQ(records[0].type, 132);
    ASSERT_EQ(records[0].body.size(), 126u);
    EXPECT_EQ(records[0].body.substr(0, 12), c.first_twelve);
    // Bytes 28 to 35 are the reel name's slot and the next two its gap. The name is still in place
    // after the longest service name, which shows that the overrun moved nothing behind it.
    EXPECT_EQ(records[0].body.substr(28, 10), "REEL01    ");
  }
}

// No trailer is stated here: WRTTTR builds it from the tape header's set. The ten bytes from 42
// are the eight of the next name and a gap of two, and an absent name must give blanks there, not
// the word absent.
TEST_F(LisHeaderWritingTest, ATapeTrailerOfAHeaderWithoutNextNameLeavesItsSlotBlank) {
  const int32_t lu = lis_output("out.lis");
  reel_header(lu, "SERVIC", "REEL01");
  tape_header(lu);
  int32_t status = -1;
  WRTREL(lu, status);
  WRTTAP(lu, status);
  WRTTTR(lu, status);
  EXPECT_EQ(status, 0);
  const std::vector<LisRecord> records = records_of(lu, "out.lis");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].type, 131);
  EXPECT_EQ(records[2].body.substr(28, 6), "TAPE01");
  EXPECT_EQ(records[2].body.substr(42, 10), std::string(10, ' '));
}

// The header is stated with an MPRL of 1024 on an LU opened with blocks of 8192, and the record
// must carry the device's figure.
TEST_F(LisHeaderWritingTest, AFileHeaderCarriesTheDevicesBlockSize) {
  const int32_t lu = lis_output("out.lis", 8192);
  reel_header(lu, "SERVIC", "REEL01");
  tape_header(lu);
  int32_t status = -1;
  WRTREL(lu, status);
  WRTTAP(lu, status);
  // Drops what the reel and tape writers signalled, so the count below belongs to the file header
  // alone.
  signalled.clear();
  const int32_t file = file_written(lu, "MAIN  .001", "");
  // The set is marked as written to the LU; the name was announced.
  EXPECT_TRUE(SETMKL(file, lu, status));
  ASSERT_EQ(signals(writing_codes::kFileNameToBeWritten).size(), 1u);
  EXPECT_EQ(signals(writing_codes::kFileNameToBeWritten)[0].routine, "WR128");
  // The ten-character name is announced padded to twelve.
  EXPECT_EQ(signals(writing_codes::kFileNameToBeWritten)[0].args.at(0), "MAIN  .001  ");
  const std::vector<LisRecord> records = records_of(lu, "out.lis");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2].type, 128);
  EXPECT_EQ(records[2].body.substr(35, 7), "8192   ");
  const Bytes expected = test::file_header("MAIN  .001");
  std::string with_block_size(expected.begin(), expected.end());
  // MPRL has five bytes from offset 35, filled from the left. Swapping just those in the builder's
  // record and comparing whole bodies shows that no other field changed with the block size.
  with_block_size.replace(35, 5, "8192 ");
  EXPECT_EQ(records[2].body, with_block_size);
}

TEST_F(LisHeaderWritingTest, OnlyTheLastReelHeaderIsWritten) {
  const int32_t lu = lis_output("out.lis");
  reel_header(lu, "SERVIC", "REEL01");
  reel_header(lu, "SERVIC", "REEL02");
  int32_t status = -1;
  WRTREL(lu, status);
  EXPECT_EQ(status, 0);
  const std::vector<LisRecord> records = records_of(lu, "out.lis");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].body.substr(28, 6), "REEL02");
}

TEST_F(LisHeaderWritingTest, ADlisLuIsRefusedAndNothingWritten) {
  // No reel header is stated on this LU, yet the failure is the one for the wrong format, so the
  // format is checked before a header is looked for.
  const int32_t lu = open_output("out.dlis");
  int32_t status = -1;
  WRTREL(lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  ASSERT_EQ(signals(record_layer_codes::kOnlyOnFormat).size(), 1u);
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat)[0].args,
            (std::vector<std::string>{"WRTREL", "LIS"}));
  WRTTAP(lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  CLSSU(lu, 0, status);
  EXPECT_TRUE(file_bytes("out.dlis").empty());
}

TEST_F(LisHeaderWritingTest, TrailersThatCannotBeWrittenGiveTheirFailure) {
  // A new output holds no reel or tape header, and its current file no FHR
  // set.
  const int32_t lu = lis_output("out.lis");
  // The three writers share one signature, so one loop covers them. Status starts at 0, a success,
  // so a writer that left it untouched would fail the test, and clearing the signals makes the
  // count of one hold for each writer by itself.
  for (void (*writer)(const int32_t&, int32_t&) : {WRTFTR, WRTTTR, WRTRTR}) {
    signalled.clear();
    int32_t status = 0;
    writer(lu, status);
    EXPECT_TRUE(is_failure(status)) << status;
    EXPECT_EQ(signals(writing_codes::kErrorWritingEndOfStructure).size(), 1u);
  }
  int32_t status = -1;
  // An LU number that is not open gives its own code instead of the general end-of-structure
  // failure.
  WRTRTR(40, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  CLSSU(lu, 0, status);
  EXPECT_TRUE(file_bytes("out.lis").empty());
}

TEST_F(LisHeaderWritingTest, AWholeUnitMatchesTheFixtureBuildersBytes) {
  const int32_t lu = lis_output("unit.lis");
  write_whole_unit(lu);
  int32_t status = -1;
  CLSSU(lu, 0, status);
  // Hex text makes a mismatch readable in the test's output.
  EXPECT_EQ(testsupport::to_hex(file_bytes("unit.lis")),
            testsupport::to_hex(expected_whole_unit().bytes()));
  // Read back, it holds the header sets it was written from.
  const int32_t in = open_path(folder.path() / "unit.lis");
  const std::vector<std::string> read = header_sets_of(in);
  // The output's header file can still be read after the LU is closed. Its sets pass through
  // as_written because the store says NNAM=absent where the set read back has an empty value.
  const std::vector<std::string> reels = as_written(header_objects(header_file(lu), "RHR"));
  ASSERT_EQ(reels.size(), 1u);
  EXPECT_NE(std::find(read.begin(), read.end(), "RHR " + reels[0]), read.end()) << reels[0];
  const std::vector<std::string> tapes = as_written(header_objects(header_file(lu), "THR"));
  EXPECT_NE(std::find(read.begin(), read.end(), "THR " + tapes.at(0)), read.end()) << tapes[0];
  EXPECT_EQ(std::count_if(read.begin(), read.end(),
                          [](const std::string& s) { return s.starts_with("FHR "); }),
            2);
  EXPECT_EQ(read.at(0),
            "FHR FNAM=MAIN  .001;SSUB=SUB;VNUM=V1.5;DATE=97/03/06;MPRL=1024;FTYP=LO;PNAM=;"
            "NNAM=;");
}

TEST_F(LisHeaderWritingTest, AWholeUnitOnTapeHasItsMarks) {
  const int32_t lu = lis_output("sim:unit.tape");
  write_whole_unit(lu);
  int32_t status = -1;
  CLSSU(lu, 0, status);
  EXPECT_EQ(status, 0);
  platform::SimTape tape((folder.path() / "unit.tape").string());
  ASSERT_TRUE(tape.open(platform::TapeMode::read).ok());
  const std::vector<testsupport::Block> expected = expected_whole_unit().blocks();
  // The counter lives outside the loop so that the check after it notices a tape that ends early.
  std::size_t k = 0;
  for (; k < expected.size(); ++k) {
    std::vector<uint8_t> block(16384);
    const platform::TapeResult read = tape.read_block(block);
    if (read.code == platform::TapeCode::end_of_data) break;
    SCOPED_TRACE(k);
    // This stops the test on a mismatch, since comparing a mark with a data block further down
    // would mean nothing.
    ASSERT_EQ(read.code == platform::TapeCode::file_mark, expected[k].mark);
    if (expected[k].mark) continue;
    // A tape block is the record rounded up with zero bytes.
    ASSERT_GE(read.count, expected[k].data.size());
    EXPECT_EQ(
        Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(expected[k].data.size())),
        expected[k].data);
    EXPECT_TRUE(std::all_of(block.begin() + static_cast<std::ptrdiff_t>(expected[k].data.size()),
                            block.begin() + static_cast<std::ptrdiff_t>(read.count),
                            [](uint8_t b) { return b == 0; }));
  }
  EXPECT_EQ(k, expected.size());
}

// A file header restarts the record numbers at 1, while the trailers of tape and reel do not: they
// carry on from the last file trailer's 2 with 3 and 4.
TEST_F(LisHeaderWritingTest, FileHeadersStartTheRecordNumbersOfTheirFile) {
  const int32_t lu = lis_output("numbered.lis", 1024, open_modes::kNoLisFileNumbers);
  write_whole_unit(lu);
  int32_t status = -1;
  CLSSU(lu, 0, status);
  const Bytes bytes = file_bytes("numbered.lis");
  std::vector<std::pair<int, int>> numbered;  // record type, record number
  // A physical record starts with its length, two bytes with the high one first, counting header
  // and trailer. The record type is at byte 4 and the record number in the last two bytes. A reel
  // header has 4 + 2 + 126 + 2 = 134 bytes, so its number is at 132 and 133 and the next record
  // starts at 134.
  for (std::size_t at = 0; at + 6 <= bytes.size();) {
    const std::size_t length = static_cast<std::size_t>(bytes[at] << 8 | bytes[at + 1]);
    // Eight bytes are the two headers and the number with no body. A smaller length would put the
    // number inside the headers, and a length of 0 would keep the loop from advancing.
    ASSERT_GE(length, 8u);
    numbered.emplace_back(bytes[at + 4], bytes[at + length - 2] << 8 | bytes[at + length - 1]);
    at += length;
  }
  EXPECT_EQ(numbered,
            (std::vector<std::pair<int, int>>{
                {132, 1}, {130, 2}, {128, 1}, {129, 2}, {128, 1}, {129, 2}, {131, 3}, {133, 4}}));
}

TEST_F(LisHeaderWritingTest, AUnitReadIntoTheStoreIsWrittenAndReadBackTheSame) {
  const int32_t in = lis_input(test::two_file_unit().bytes());
  const std::vector<std::string> original = header_sets_of(in);
  // Two files with an FHR and an FTR each, and one each of RHR, THR, TTR and RTR. Checking the
  // count keeps the final comparison from passing on two empty lists.
  ASSERT_EQ(original.size(), 8u);

  const int32_t out = lis_output("copy.lis");
  int32_t status = -1;
  // The reel and tape headers are copied into the output's own header
  // file, which its writers write from; each file header is written from
  // the input's FHR set and its trailer from that file's.
  const int32_t source = header_file(in);
  const int32_t target = header_file(out);
  for (const std::string_view type : {"RHR", "THR"}) {
    const int32_t set = new_context(source);
    SFNSET(set, "*", type, 2, status);
    ASSERT_EQ(status, 0);
    const int32_t copy = new_context(target);
    CPYSET(set, copy, "\"", -77, status);
    ASSERT_EQ(status, 0) << type;
  }
  WRTREL(out, status);
  EXPECT_EQ(status, 0);
  WRTTAP(out, status);
  EXPECT_EQ(status, 0);
  for (const std::string_view name : {"MAIN  .001", "REPEAT.002"}) {
    const int32_t file = new_context();
    SFNLU(file, in, 2, status);
    SFNFIL(file, -1, name, 2, status);
    ASSERT_EQ(status, 0) << name;
    SFNSET(file, "*", "FHR", 2, status);
    // Writing the FHR set makes this the output's current file, so WRTFTR must follow before the
    // next header is written.
    WRTSET(file, out, status);
    EXPECT_EQ(status, 0);
    WRTFTR(out, status);
    EXPECT_EQ(status, 0);
  }
  WRTTTR(out, status);
  WRTRTR(out, status);
  EXPECT_EQ(status, 0);
  CLSSU(out, 0, status);

  const int32_t back = open_path(folder.path() / "copy.lis");
  // Both sides were read from records, so absent and empty names agree without as_written. MPRL is
  // taken from the output's block size, so it matches as long as that equals the input's figure.
  EXPECT_EQ(header_sets_of(back), original);
}

}  // namespace
}  // namespace wellio
