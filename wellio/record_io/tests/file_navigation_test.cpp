// A three-file DLIS storage set navigated file by file, forwards and
// backwards, by address and by name; file headers of other layouts; the
// growth of the file-header position table; LIS header searches.

#include <gtest/gtest.h>

#include <string>

#include "testsupport/fixtures.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/string_items.h"
#include "wellio/record_io/file_header_table.h"
#include "wellio/record_io/file_skipping.h"
#include "wellio/record_io/header_search.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace file_navigation_test {

namespace codes = storage_unit_codes;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
namespace rp66 = testsupport::rp66;
using test::Signalled;
using test::signalled;
using testsupport::Bytes;
using test::signals;

// Checks the moves of an LU between the files of a storage set by count, by saved address and by
// header pattern, and the table that keeps the headers met. The fixture writes a unit, opens it
// and lets each test judge a move by what the next read delivers. next_header looks at that record
// and pushes it back, so another move or read can follow from the same place; address names where
// the LU stands, which shows that a refused move left it there. Recorded signals are cleared
// before a call whose reports are counted.
class FileNavigationTest : public test::StorageUnitTest {
 protected:
  // The checks in here are EXPECTs, so a failed opening still hands back an LU and the test goes
  // on with it. The 2 is the format number of a DLIS unit; the LIS units below open as 1.
  int32_t open_set() {
    const auto file = write("set.dlis", test::three_file_set().bytes());
    int32_t lu = 0;
    int32_t status = -1;
    EXPECT_EQ(open_input(file.string(), lu, status), 2);
    EXPECT_EQ(status, 0);
    return lu;
  }
  // The number and name of the header the next read delivers, read through
  // the worker (which leaves it current; it is pushed back again).
  std::pair<int32_t, std::string> next_header(int32_t lu) {
    int32_t number = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    // A count of 0 asks for the header the LU is at. The helper is therefore for places where a
    // header comes next: anywhere else the status differs and the expectation below fails.
    SKPFLW(ld(lu), 0, number, name.text_arg(), status);
    EXPECT_EQ(status, codes::kAlreadyAtHeader);
    int32_t ignored = 0;
    // Without this push-back the header would stay consumed and the next read would deliver the
    // record behind it, so calling the helper would change the test it serves.
    SLURET(ld(lu), ignored);
    return {number, std::string(name.trimmed())};
  }
  std::array<int32_t, 4> address(int32_t lu) {
    std::array<int32_t, 4> a{};
    int32_t status = -1;
    // The status is not looked at here: a caller that needs to know whether there was a record to
    // name calls GETLRA itself, as the test at the end of the unit does.
    GETLRA(lu, a.data(), status);
    return a;
  }
};

TEST_F(FileNavigationTest, SkippingZeroRightAfterOpeningLeavesTheFirstHeader) {
  const int32_t lu = open_set();
  int32_t status = -1;
  // Opening leaves the LU in front of the first header, so a skip of 0 has nothing to move over
  // and says so with its own status instead of 0.
  SKPFIL(lu, 0, status);
  EXPECT_EQ(status, codes::kAlreadyAtHeader);
  EXPECT_EQ(next_header(lu), (std::pair<int32_t, std::string>{1, "FIRST"}));
  const test::Read r = test::lu_read(lu);
  // Type 0 alone does not tell a file header from a frame, which also reads as type 0. The
  // explicit flag does: 1 here, 0 for the frame read in the test of skipping past the last file.
  EXPECT_EQ(r.type, 0);
  EXPECT_EQ(r.explicit_flag, 1);
}

TEST_F(FileNavigationTest, FilesForwardsAndBackwards) {
  const int32_t lu = open_set();
  int32_t status = -1;
  // The count is taken from the file the LU is at, even when its header has not been read yet: 1
  // from in front of FIRST gives SECOND, not FIRST.
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "SECOND");
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "THIRD");
  // Back through the headers met, straight from the table.
  SKPFIL(lu, -1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "SECOND");
  SKPFIL(lu, -1, status);
  EXPECT_EQ(next_header(lu).second, "FIRST");
  // Forward again to a header met before, from inside its file.
  test::lu_read(lu);
  // Two reads take the header of file 1 and the record after it, so the skip starts inside the
  // file. 1 + 2 still gives file 3: the records already read do not change the count.
  test::lu_read(lu);
  SKPFIL(lu, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu), (std::pair<int32_t, std::string>{3, "THIRD"}));
  EXPECT_EQ(test::lu_read(lu).type, 0);
  // The word follows the LU's place and does not add up visits: file 3 has been reached twice and
  // it is 3. After a return to file 2 it is 2 again, as the address test shows.
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 3);
}

TEST_F(FileNavigationTest, SkippingPastTheLastFileLeavesTheLuWhereItWas) {
  const int32_t lu = open_set();
  int32_t status = -1;
  // From file 1 to file 3, the last. The two reads that follow put the LU on a record inside it,
  // so that there is a position to lose.
  SKPFIL(lu, 2, status);
  test::lu_read(lu);
  test::lu_read(lu);
  const auto before = address(lu);
  // The count of reports below must come from the refused skip alone.
  signalled.clear();
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  const std::vector<Signalled> reports = signals(codes::kNotOnStorageUnit);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].args, (std::vector<std::string>{"FILE HEADER", "1"}));
  // The search for a fourth header fails, and the LU must be put back on the very record it stood
  // on, not left at the end of the unit.
  EXPECT_EQ(address(lu), before);
  // The record after the one the LU stood on comes next.
  const test::Read next = test::lu_read(lu);
  EXPECT_EQ(next.status, 0);
  // A frame of file 3: type 0 without the explicit flag, so the refused skip neither jumped to a
  // header nor lost a record.
  EXPECT_EQ(next.type, 0);
  EXPECT_EQ(next.explicit_flag, 0);
  // Backwards the limit is the first file: 3 - 5 = -2 names no file and gives the same status as
  // running off the end.
  SKPFIL(lu, -5, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
}

TEST_F(FileNavigationTest, AddressesTakeTheLuBackToTheirRecords) {
  const int32_t lu = open_set();
  // Taken before any read, so it names a record still to come; the end of the test goes back to
  // it.
  const auto start = address(lu);
  int32_t status = -1;
  // Records packed into one visible record: the second frame of file 2.
  SKPFIL(lu, 1, status);
  // The reads start in front of the header of file 2: the header, one more record, the first
  // frame, and with k = 3 the second frame, which is then current.
  for (int k = 0; k < 4; ++k) test::lu_read(lu);
  const auto frame = address(lu);
  const Bytes frame_bytes = test::current_bytes(lu);
  // The fourth word is packed: bit 16 is a flag, clear for this record, and the low 16 bits hold a
  // number, 2 here. The bits from 24 up are tied to the LU, as the next test shows.
  EXPECT_EQ(frame[3] & 0x10000, 0);
  EXPECT_EQ(frame[3] & 0xFFFF, 2);
  // Moves to file 3 and makes another record current, so that equal bytes below can come only from
  // a true return.
  SKPFIL(lu, 1, status);
  test::lu_read(lu);
  FNDLR(lu, frame.data(), status);
  EXPECT_EQ(status, 0);
  // No read comes between: FNDLR itself makes the addressed record current again.
  EXPECT_EQ(test::current_bytes(lu), frame_bytes);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), 2);
  // The address taken at opening names the record the next read delivers.
  FNDLR(lu, start.data(), status);
  EXPECT_EQ(status, 0);
  // Unlike the frame's address, this one leaves no record current; the header is delivered by the
  // read that follows.
  EXPECT_EQ(at(ld(lu), lu_words::kCurrentRecord), 0);
  EXPECT_EQ(next_header(lu).second, "FIRST");
}

TEST_F(FileNavigationTest, AnAddressOfAnotherUnitOrLuIsRefused) {
  const int32_t lu = open_set();
  auto other = address(lu);
  // Adds 1 to the upper half of the third word and leaves its low 16 bits alone, which is enough
  // for the address to belong to another unit.
  other[2] += 1 << 16;
  int32_t status = -1;
  signalled.clear();
  FNDLR(lu, other.data(), status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  ASSERT_EQ(signals(codes::kNotOnStorageUnit).size(), 1u);
  EXPECT_EQ(signals(codes::kNotOnStorageUnit)[0].args,
            (std::vector<std::string>{"Logical Record", "1"}));
  // Taken afresh, so that the third word is right again and the change to the fourth is the one
  // cause of the refusal.
  other = address(lu);
  other[3] += 1 << 24;
  FNDLR(lu, other.data(), status);
  // A wrong LU has its own status, so a caller can tell it from a record that is not on the unit.
  EXPECT_EQ(status, codes::kAddressNotOnLu);
}

TEST_F(FileNavigationTest, AtTheEndOfTheUnitThereIsNoRecordToName) {
  const int32_t lu = open_set();
  // The bound keeps the loop finite if the end is not reported. Should it run out first, a record
  // would be current and the status check below would fail.
  for (int k = 0; k < 40; ++k) {
    if (test::lu_read(lu).status == record_io_codes::kEndOfStorageSet) break;
  }
  int32_t a[4] = {};
  int32_t status = -1;
  GETLRA(lu, a, status);
  EXPECT_EQ(status, codes::kNoCurrentRecord);
  // The address is filled in even though the status says there is no record. Those missing
  // positions are what FNDLR takes below as the end of the unit.
  EXPECT_EQ(a[0], kMissingPosition);
  EXPECT_EQ(a[1], kMissingPosition);
  // Going back there reads on to the end of the unit.
  FNDLR(lu, a, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::lu_read(lu).status, record_io_codes::kEndOfStorageSet);
}

TEST_F(FileNavigationTest, HeadersFoundByNameAndNumber) {
  const int32_t lu = open_set();
  int32_t status = -1;
  // Both criteria are text patterns, the number first and then the name, and a header has to
  // satisfy both; "*" accepts anything.
  FNDFHR(lu, "*", "TH*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "THIRD");
  // File 2 lies behind the LU, which stands in front of THIRD: a search is not limited to the
  // headers ahead.
  FNDFHR(lu, "2", "*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "SECOND");
  FNDFHR(lu, "*", "F*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "FIRST");
  test::lu_read(lu);
  // With the header of FIRST just read, the pattern that fits every header gives the next one,
  // SECOND, and not the header the LU stands on.
  FNDFHR(lu, "*", "*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "SECOND");
  const auto before = address(lu);
  signalled.clear();
  FNDFHR(lu, "9", "*", status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  EXPECT_EQ(signals(codes::kNotOnStorageUnit).at(0).args,
            (std::vector<std::string>{"FILE HEADER", "1"}));
  // A search without a match puts the LU back, as a refused skip does.
  EXPECT_EQ(address(lu), before);
}

// A FILE-HEADER of another writer: a named set, a longer object name and the
// ID before the SEQUENCE-NUMBER, so the fixed places hold other bytes.
Bytes other_file_header(uint32_t number, const std::string& id) {
  dlis::Eflr body;
  // The values of an object follow the order of the template's attributes, so the ID comes before
  // the number in both places; swapping one pair alone would put the text under SEQUENCE-NUMBER.
  body.set("FILE-HEADER", "FH")
      .attribute({.label = "ID", .representation_code = rp66::ASCII})
      .attribute({.label = "SEQUENCE-NUMBER", .representation_code = rp66::ULONG})
      .object({7, 3, "HEADER-OBJECT"})
      .attribute({.value = rp66::encode(rp66::ASCII, {id})})
      .attribute({.value = rp66::encode(rp66::ULONG, {int64_t{number}})});
  return body.bytes();
}

// Two files whose headers another writer made (41 "ELSEWHERE", 42 "AGAIN"),
// opened.
class OtherWritersTest : public FileNavigationTest {
 protected:
  // The opening status is not checked here; a set that failed to open shows in the header checks
  // of the tests. The mark stands between the two files, none after the second.
  int32_t open_other_writers_set() {
    dlis::DlisFile file({.max_visible_record_length = 1024});
    file.label();
    file.eflr(0, other_file_header(41, "ELSEWHERE")).iflr(0, Bytes(30, 1)).mark();
    file.eflr(0, other_file_header(42, "AGAIN")).iflr(0, Bytes(30, 2));
    const auto name = write("other.dlis", file.bytes());
    int32_t lu = 0;
    int32_t status = -1;
    open_input(name.string(), lu, status);
    return lu;
  }
};

TEST_F(OtherWritersTest, HeadersAreReadByTheirComponents) {
  const int32_t lu = open_other_writers_set();
  int32_t status = -1;
  EXPECT_EQ(next_header(lu), (std::pair<int32_t, std::string>{41, "ELSEWHERE"}));
  // The skip counts headers and takes no notice of their sequence numbers: the second file is one
  // step on although it is number 42.
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu), (std::pair<int32_t, std::string>{42, "AGAIN"}));
  // ELSEWHERE lies behind the LU, so this goes back to a header already met, found by its ID and
  // not by bytes at fixed places.
  FNDFHR(lu, "*", "ELSE*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).first, 41);
}

TEST_F(OtherWritersTest, TheHeaderTableKeepsTheirValues) {
  const int32_t lu = open_other_writers_set();
  int32_t status = -1;
  // Reaching the second file enters both headers in the table, in the order they were met.
  SKPFIL(lu, 1, status);
  ASSERT_EQ(status, 0);
  std::vector<HeaderEntry> entries;
  ASSERT_TRUE(header_entries(ld(lu), entries));
  std::vector<std::pair<int32_t, std::string>> kept;
  // The table is read directly, not through next_header, which would show what the header record
  // says and not what was kept of it.
  for (const HeaderEntry& e : entries) {
    kept.emplace_back(e.number, header_name(e.name));
  }
  EXPECT_EQ(kept, (std::vector<std::pair<int32_t, std::string>>{{41, "ELSEWHERE"}, {42, "AGAIN"}}));
}

TEST_F(FileNavigationTest, TheHeaderTableGrowsAndLaterLusStartLarger) {
  dlis::DlisFile file({.max_visible_record_length = 512});
  file.label();
  // Eleven files, one more than the 10 entries a table starts with, so the last header forces it
  // to grow.
  for (uint32_t k = 1; k <= 11; ++k) {
    test::add_dlis_file(file, k, "F" + std::to_string(k), 1);
    file.mark();
  }
  const auto name = write("many.dlis", file.bytes());
  // The starting size belongs to the library and not to one LU: the growth below raises it from 10
  // to 20 for LUs made later.
  EXPECT_EQ(header_table_start_entries(), 10);
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  // Ten steps on from file 1 reach file 11. A step that fails would leave the LU short of it, and
  // the name check below would show that.
  for (int k = 0; k < 10; ++k) SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu), (std::pair<int32_t, std::string>{11, "F11"}));
  EXPECT_EQ(header_table_start_entries(), 20);
  std::vector<HeaderEntry> entries;
  ASSERT_TRUE(header_entries(ld(lu), entries));
  // The entries in use are counted, not the room: 11 of the 20.
  EXPECT_EQ(entries.size(), 11u);
  // Back to the first file through the grown table.
  SKPFIL(lu, -10, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(next_header(lu).second, "F1");
  const int32_t later = new_lu();
  int32_t size = 0;
  int32_t ignored = 0;
  MMGMMP(library_pool(), at(ld(later), lu_words::kHeaderTable), 0, size, ignored);
  // The size of the pool block that holds the new LU's table: 20 entries of 7 words, 140 words,
  // without a header having been read.
  EXPECT_EQ(size, 20 * 7);
}

TEST_F(FileNavigationTest, LisFilesAreSkippedAndAnnounced) {
  const auto name = write("unit.tif", testsupport::tif(test::lis_unit().blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(name.string(), lu, status), 1);
  EXPECT_EQ(status, 0);
  // The LU stands in front of the reel header, which belongs to no file, so a skip of 1 gives the
  // first file's header and not the second's.
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::lu_read(lu).type, 128);
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  // Headers passed earlier may have been announced as well, so the last signal is the one that
  // counts.
  const std::vector<Signalled> names = signals(codes::kFileNameRead);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back().args.at(0), "REPEAT.002");
  // The unit has two files; the refusal leaves the LU able to search back for MAIN* below.
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, codes::kNotOnStorageUnit);
  FNDFHR(lu, "*", "MAIN*", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::lu_read(lu).type, 128);
}

TEST_F(FileNavigationTest, AContinuedLisRecordDoesNotStartAFile) {
  lis::LisFile file({.max_physical_record_length = 256});
  file.record(132, lis::reel_tape_body({.name = "REEL01"}))
      .record(130, lis::reel_tape_body({.name = "TAPE01"}))
      .record(128, lis::file_header_body({.name = "FIRST .001"}))
      .record(0, Bytes(20, 1))
      // A physical record that continues a record of an earlier one, with
      // the bytes of a file header type where a first record's type stands.
      .block(lis::physical_record(
          lis::kPredecessorContinuation,
          lis::logical_record(128, lis::file_header_body({.name = "FALSE .001"}))))
      .record(129, lis::file_header_body({.name = "FIRST .001"}))
      .mark()
      .record(128, lis::file_header_body({.name = "SECOND.002"}))
      .record(129, lis::file_header_body({.name = "SECOND.002"}));
  const auto name = write("continued.tif", testsupport::tif(file.blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  // Goes to the header of FIRST; the two reads then take it and the data record, so the
  // continuation record is the next thing the second skip has to pass.
  SKPFIL(lu, 1, status);
  test::lu_read(lu);
  test::lu_read(lu);
  signalled.clear();
  SKPFIL(lu, 1, status);
  EXPECT_EQ(status, 0);
  // Taking the continuation record for a header would stop the skip there or announce FALSE .001;
  // one signal, with the name of the second file, rules out both.
  ASSERT_EQ(signals(codes::kFileNameRead).size(), 1u);
  EXPECT_EQ(signals(codes::kFileNameRead)[0].args.at(0), "SECOND.002");
}

TEST_F(FileNavigationTest, AtAReelHeaderThereIsNoCurrentFile) {
  const auto name = write("unit.tif", testsupport::tif(test::lis_unit().blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  signalled.clear();
  // A skip of 0 asks for the header of the current file, and in front of the reel header no file
  // has begun.
  SKPFIL(lu, 0, status);
  EXPECT_EQ(status, codes::kNoCurrentFileHeader);
  ASSERT_EQ(signals(codes::kNoCurrentFileHeader).size(), 1u);
  EXPECT_EQ(signals(codes::kNoCurrentFileHeader)[0].args, (std::vector<std::string>{"0"}));
}

TEST_F(FileNavigationTest, HeaderSearchesByName) {
  const auto name = write("unit.tif", testsupport::tif(test::lis_unit().blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  // The reel header (pushed back at opening), then the tape header by name.
  LUFREL(ld(lu), "REEL*", 0, status);
  EXPECT_EQ(status, 0);
  LUFTAP(ld(lu), "TAPE01", 0, status);
  EXPECT_EQ(status, 0);
  // The one tape header has been used up. The search stops at the file header behind it and pushes
  // that back, so the read below still delivers type 128.
  LUFTAP(ld(lu), "*", 0, status);
  EXPECT_EQ(status, codes::kLogicalTapeNotFound);
  EXPECT_EQ(test::lu_read(lu).type, 128);
}

TEST_F(FileNavigationTest, TapeSearchEndsAtTheReelTrailer) {
  const auto name = write("unit.tif", testsupport::tif(test::lis_unit(false).blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  // Type 129 is a file trailer. After the second one both files lie behind the LU; k bounds the
  // reads if a trailer is missing.
  for (int trailers = 0, k = 0; trailers < 2 && k < 20; ++k) {
    if (test::lu_read(lu).type == 129) ++trailers;
  }
  LUFTAP(ld(lu), "*", 0, status);
  // A different status from the one given when a file header stops the search: here the reel
  // itself ends. Its trailer, type 133, is left for the next read.
  EXPECT_EQ(status, codes::kTapeNotFound);
  EXPECT_EQ(test::lu_read(lu).type, 133);
}

TEST_F(FileNavigationTest, ReelSearchStopsAtAnotherHeader) {
  const auto name = write("unit.tif", testsupport::tif(test::lis_unit().blocks()));
  int32_t lu = 0;
  int32_t status = -1;
  open_input(name.string(), lu, status);
  // With 1 as third argument the reel header pushed back at opening does not satisfy "*", whereas
  // 0 accepted it in the test before last. The search goes past it and stops at the tape header,
  // type 130, which stays to be read.
  LUFREL(ld(lu), "*", 1, status);
  EXPECT_EQ(status, codes::kLogicalReelNotFound);
  EXPECT_EQ(test::lu_read(lu).type, 130);
}

}  // namespace file_navigation_test
}  // namespace wellio
