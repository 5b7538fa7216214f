// LIS units and their reels: what opening a LIS unit asks of the store and
// the reader, and the continuation of a reel on input and output, with a
// double of the static-data store installed as the upper layers.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/record_io/lis_reel_continuation.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace wellio {
namespace lis_continuation_test {

namespace codes = storage_unit_codes;
namespace lis = testsupport::lis;
using test::signalled;
using testsupport::Bytes;

using Attributes = std::map<std::string, std::string>;
using test::signals;

// The store as these routines see it: the "LISHDR" file with one RHR set,
// the LU's last file with one FHR set; every call is noted.
struct FakeStore {
  // Names with one telling argument, in call order. Tests compare this list exactly, so a new note
  // in one of the doubles changes what they must expect. The finding of sets and objects and the
  // reading and writing of values leave no note.
  std::vector<std::string> calls;
  // The last object of a set is the one read and written: the doubles keep no object position for
  // each context.
  std::vector<Attributes> reels;  // objects of the RHR set
  std::vector<Attributes> files;  // objects of the FHR set
  // Set to false, these make the finding of the set fail, as on an LU whose header file has none.
  bool has_reel_set = true;
  bool has_file_set = true;
  // Written by fake_sfnset when a set is found and looked up by objects_of, which is how the later
  // calls on a context reach the right objects.
  std::map<int32_t, std::string> set_of;             // the set type a context stands on
  // A map does not move its elements, so the pointer fake_context_block hands out stays good while
  // further contexts are added.
  std::map<int32_t, std::array<int32_t, 7>> blocks;  // the contexts' words
  // Numbers below 2 are refused by fake_context_block, so the first context handed out is the
  // lowest valid one.
  int32_t next_context = 2;
};
// Global because the services are installed as plain functions, which have nowhere else to keep
// their state. SetUp replaces it, so no test sees another's calls or objects.
FakeStore store;

// Null for a context that has found no set: the lookup then makes an empty type, which matches
// neither name.
std::vector<Attributes>* objects_of(int32_t context) {
  const std::string& type = store.set_of[context];
  if (type == "RHR") return &store.reels;
  if (type == "FHR") return &store.files;
  return nullptr;
}

void fake_allacx(const int32_t& parent, int32_t& context, int32_t& status) {
  // Numbers go up and are not reused: the first context is 2, the next 3.
  context = store.next_context++;
  store.calls.push_back("ALLACX " + std::to_string(parent));
  status = 0;
}
// Nothing is given back, so a context's words stay readable after its release, until the next test
// starts with a new store.
void fake_deaacx(const int32_t&, int32_t& status) { status = 0; }
int32_t* fake_context_block(int32_t context) {
  // A number that has not been handed out yet has no block.
  if (context < 2 || context >= store.next_context) return nullptr;
  auto [entry, made] = store.blocks.try_emplace(context);
  // The block is made at the first request, with the context's number in front and six words of
  // -1. Later requests return the same words, so what the caller wrote there is kept.
  if (made) entry->second = {context, -1, -1, -1, -1, -1, -1};
  return entry->second.data();
}
void fake_sfnlu(const int32_t&, const int32_t&, const int32_t& mode, int32_t& status) {
  store.calls.push_back("SFNLU " + std::to_string(mode));
  status = 0;
}
void fake_sfnfil(const int32_t&, const int32_t&, std::string_view name, const int32_t&,
                 int32_t& status) {
  store.calls.push_back("SFNFIL " + std::string(name));
  status = 0;
}
void fake_slsfil(const int32_t&, int32_t& status) { status = 0; }
void fake_sfnset(const int32_t& context, std::string_view name, std::string_view type,
                 const int32_t& mode, int32_t& status) {
  const bool exists = type == "RHR" ? store.has_reel_set : store.has_file_set;
  // Finds a set by type alone: mode 0 and the name "*" are needed for success, and everything else
  // gives 264483, the status the refused output below must hand on.
  status = exists && mode == 0 && name == "*" ? 0 : 264483;
  // Noted on success alone, so a failed search leaves the context on the set it stood on before.
  if (status == 0) store.set_of[context] = std::string(type);
}
void fake_slsobj(const int32_t& context, int32_t& status) {
  const std::vector<Attributes>* objects = objects_of(context);
  // A set that exists but is empty is a different case from a missing set: it is found, and then
  // has no object to stand on.
  status = objects != nullptr && !objects->empty() ? 0 : codes::kObjectNotFound;
}
void fake_scgtvl(FixedText result, const int32_t& context, std::string_view label, const int32_t&,
                 std::string_view, const int32_t&, int32_t& status) {
  std::vector<Attributes>* objects = objects_of(context);
  // Reads the last object. A label it does not hold reads as empty text, still with status 0, and
  // is added to the object as an empty attribute.
  result.assign(objects != nullptr && !objects->empty() ? objects->back()[std::string(label)] : "");
  status = 0;
}
void fake_sstcvl(const int32_t& context, std::string_view value, const int32_t&,
                 std::string_view label, const int32_t&, const int32_t&, std::string_view,
                 int32_t& status) {
  // Needs a context that stands on a set with an object in it: neither is checked here. Trailing
  // blanks are dropped, so that tests can compare "REEL02" and not its padded field.
  objects_of(context)->back()[std::string(label)] = std::string(without_trailing_blanks(value));
  status = 0;
}
void fake_scrtob(const int32_t& context, const int32_t&, const int32_t&, std::string_view,
                 int32_t& status) {
  // The new object goes to the end and so becomes the one that the following reads and writes of
  // values use.
  objects_of(context)->push_back({});
  store.calls.push_back("SCRTOB " + store.set_of[context]);
  status = 0;
}
void fake_lishdr(const int32_t&, const int32_t& lu, const int32_t& flag, int32_t& status) {
  store.calls.push_back("LISHDR " + std::to_string(lu) + " " + std::to_string(flag));
  status = 0;
}
void fake_sfmdec(const int32_t&, int32_t& status) {
  store.calls.push_back("SFMDEC");
  status = 0;
}
void fake_lsrrel(const int32_t&, int32_t& status) {
  store.calls.push_back("LSRREL");
  status = 0;
}
void fake_lsrtap(const int32_t&, int32_t& status) {
  store.calls.push_back("LSRTAP");
  status = 0;
}

// Gives the body for a reel header or a tape header, which share one layout. The continuation
// number is text. The fixed fields come back in the tests, "SERVIC" as SNAM and "A COMMENT" as
// CMNT.
Bytes reel(const std::string& name, const std::string& continuation, const std::string& previous) {
  return lis::reel_tape_body({.service_name = "SERVIC",
                              .date = "99/01/02",
                              .origin = "ORIG",
                              .name = name,
                              .continuation = continuation,
                              .neighbour_name = previous,
                              .comments = "A COMMENT"});
}

// A LIS reel: its reel header, a file header, one data record.
Bytes lis_reel(const std::string& name, const std::string& continuation,
               const std::string& previous) {
  lis::LisFile file;
  // There is no tape header and no data format record: a continuation has to go from the reel
  // header straight to the file header, and the first data record brings a warning about the
  // missing format.
  file.record(132, reel(name, continuation, previous))
      .record(128, lis::file_header_body({.name = "MAIN  .001", .version = "V2"}))
      .record(0, Bytes(12, 9));
  return testsupport::tif(file.blocks());
}

// Each test starts with an empty store and with the doubles in place of the upper layers, so what
// opening a unit asks of them can be read from the store's list of calls.
class LisContinuationTest : public test::StorageUnitTest {
 protected:
  void SetUp() override {
    test::StorageUnitTest::SetUp();
    store = FakeStore{};
    // Each service the code under test calls needs a double here; one that is not named is left at
    // its default in the structure.
    install_store_services({.ALLACX = fake_allacx,
                            .DEAACX = fake_deaacx,
                            .context_block = fake_context_block,
                            .SFNLU = fake_sfnlu,
                            .SFNFIL = fake_sfnfil,
                            .SFNSET = fake_sfnset,
                            .SLSFIL = fake_slsfil,
                            .SLSOBJ = fake_slsobj,
                            .SCGTVL = fake_scgtvl,
                            .SSTCVL = fake_sstcvl,
                            .SCRTOB = fake_scrtob});
    install_reader_services({.LISHDR = fake_lishdr, .LSRREL = fake_lsrrel, .LSRTAP = fake_lsrtap});
    install_frame_services({.SFMDEC = fake_sfmdec});
  }

  // Opens a reel on a new input LU as the continuation of set "LIS SET",
  // whose last sequence number is `sequence`.
  int32_t open_continuation(const std::filesystem::path& reel, int32_t sequence) {
    const int32_t lu = new_lu();
    int32_t status = -1;
    // Has to come before OPENSU: the set's name and last sequence number given here are what the
    // reel's own number is compared with during the opening.
    INISUL(lu, sequence, "LIS SET", status);
    std::array<int32_t, 6> parameters = test::input_parameters();
    int32_t format = 0;
    OPENSU(lu, parameters.data(), reel.string(), "", format, status);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(status, 0);
    return lu;
  }

  // A LIS output LU opened on "next.lis".
  int32_t open_output() {
    const int32_t lu = new_lu(0x100);
    // The 1024 is the maximum physical record length. It turns up again in the file header that
    // LSCONT writes and in the stored MPRL.
    std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
    int32_t format = 0;
    int32_t status = -1;
    OPENSU(lu, parameters.data(), path("next.lis").string(), "", format, status);
    EXPECT_EQ(format, 1);
    return lu;
  }
};

TEST_F(LisContinuationTest, AFreshLisInputHasItsHeadersRead) {
  const auto name = write("reel1.tif", lis_reel("REEL01", "1", ""));
  int32_t lu = 0;
  int32_t status = -1;
  EXPECT_EQ(open_input(name.string(), lu, status), 1);
  EXPECT_EQ(status, 0);
  // The order matters as well as the calls: the LU's header file is looked for first, then made,
  // and the reel and tape headers are read last.
  EXPECT_EQ(store.calls,
            (std::vector<std::string>{"ALLACX -1", "SFNLU 0", "LISHDR " + std::to_string(lu) + " 1",
                                      "SFMDEC", "LSRREL", "LSRTAP"}));
  EXPECT_NE(at(ld(lu), lu_words::kFlags) & lu_flags::kLis, 0);
  // The doubles for reading the headers consume nothing, so the reel header is still the first
  // record delivered.
  EXPECT_EQ(test::lu_read(lu).type, 132);
}

TEST_F(LisContinuationTest, ANewLisOutputGetsItsHeaderFileOnce) {
  const int32_t lu = new_lu(0x100);
  std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
  int32_t format = 0;
  int32_t status = -1;
  OPENSU(lu, parameters.data(), path("out.lis").string(), "", format, status);
  EXPECT_EQ(format, 1);
  EXPECT_EQ(status, 0);
  // A new output begins its set at 1.
  EXPECT_EQ(lu_row(lu)->suSequence, 1);
  // Compared with an input there is no SFNLU, LSRREL or LSRTAP: nothing is looked up and there are
  // no headers to read.
  EXPECT_EQ(store.calls, (std::vector<std::string>{
                             "ALLACX -1", "LISHDR " + std::to_string(lu) + " 1", "SFMDEC"}));
  CLSSU(lu, 0, status);
  // Cleared so that the list shows the second opening alone. The same LU already has its header
  // file, so just the context is asked for and LISHDR is not called again.
  store.calls.clear();
  OPENSU(lu, parameters.data(), path("out2.lis").string(), "", format, status);
  EXPECT_EQ(store.calls, (std::vector<std::string>{"ALLACX -1"}));
}

TEST_F(LisContinuationTest, AContinuationReelIsKeptBesideTheEarlierOnes) {
  store.reels.push_back({{"RNAM", "REEL01"}, {"RCON", "1"}});
  store.files.push_back({{"FNAM", "MAIN  .001"}});
  const auto second = write("reel2.tif", lis_reel("REEL02", "2", "REEL01"));
  // The set's last number is 1 and the reel says 2, with REEL01 as its previous reel: 2 is greater
  // than 1 and the stored name matches, so the reel is a continuation and brings no warning.
  const int32_t lu = open_continuation(second, 1);
  EXPECT_TRUE(signals(codes::kSequenceNotGreater).empty());
  ASSERT_EQ(store.reels.size(), 2u);
  EXPECT_EQ(store.reels[1]["RNAM"], "REEL02");
  EXPECT_EQ(store.reels[1]["RCON"], "2");
  // The neighbour name in the reel's header is kept as the previous reel's name.
  EXPECT_EQ(store.reels[1]["PNAM"], "REEL01");
  EXPECT_EQ(store.reels[1]["SNAM"], "SERVIC");
  EXPECT_EQ(store.reels[1]["CMNT"], "A COMMENT");
  // Empty text stands both for an attribute that was stored blank and for one that was not stored,
  // since looking it up makes it.
  EXPECT_EQ(store.reels[1]["NNAM"], "");
  ASSERT_EQ(store.files.size(), 2u);
  EXPECT_EQ(store.files[1]["FNAM"], "MAIN  .001");
  EXPECT_EQ(store.files[1]["VNUM"], "V2");
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  // The reel and file headers were taken as if the reader had read them: the
  // data record comes next, with no header made up before it and no new file.
  const int32_t files = at(ld(lu), lu_words::kFilesMet);
  signalled.clear();
  const test::Read data = test::lu_read(lu);
  EXPECT_EQ(data.type, 0);
  // This reel has no data format specification ahead of its data: only the
  // check's warning.
  EXPECT_EQ(data.status, record_layer_codes::kMissingDataFormat);
  EXPECT_EQ(at(ld(lu), lu_words::kFilesMet), files);
  for (const int32_t missing :
       {record_layer_codes::kMissingReelHeader, record_layer_codes::kMissingTapeHeader,
        record_layer_codes::kMissingFileHeader}) {
    EXPECT_TRUE(signals(missing).empty()) << missing;
  }
}

TEST_F(LisContinuationTest, AContinuationReelWithoutAFileHeaderGetsOneMadeUp) {
  store.reels.push_back({{"RNAM", "REEL01"}, {"RCON", "1"}});
  lis::LisFile file;
  // Reel header, tape header, then data at once. The store's set of files is empty too, so no file
  // header can be taken from either side.
  file.record(132, reel("REEL02", "2", "REEL01"))
      .record(130, reel("TAPE02", "2", "TAPE01"))
      .record(0, Bytes(12, 9));
  const int32_t lu = open_continuation(write("reel2.tif", testsupport::tif(file.blocks())), 1);
  // The reel and tape headers were taken; the file header the reel lacks is
  // missing from its records and is made up as for any LIS file.
  const test::Read first = test::lu_read(lu);
  EXPECT_EQ(first.status, record_layer_codes::kMissingFileHeader);
  EXPECT_EQ(first.type, 128);
  // Type 128 comes twice before the data: the read above carries the warning about the missing
  // header, and the data record follows at the third read.
  EXPECT_EQ(test::lu_read(lu).type, 128);
  EXPECT_EQ(test::lu_read(lu).type, 0);
}

TEST_F(LisContinuationTest, AReelNumberNotAboveTheSetsStartsANewSet) {
  const auto reel = write("reel2.tif", lis_reel("REEL02", "2", "REEL01"));
  const int32_t lu = open_continuation(reel, 5);
  // 2 is not greater than 5, so the set is given up and the reel's own number is taken: 2, not 5 +
  // 1 = 6.
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  // A new set: its header file is made and its headers read, not continued.
  EXPECT_EQ(store.calls.at(2), "LISHDR " + std::to_string(lu) + " 1");
  // A continuation would have added an object for this reel.
  EXPECT_TRUE(store.reels.empty());
}

TEST_F(LisContinuationTest, APreviousReelNameIsComparedAsItStands) {
  // A stored name with a pattern character matches no other name.
  store.reels.push_back({{"RNAM", "REEL*"}, {"RCON", "1"}});
  // The numbers are in order, 2 after 1, so the warning can come only from the names. Read as a
  // pattern, "REEL*" would match "REEL01" and there would be none.
  open_continuation(write("reel2.tif", lis_reel("REEL02", "2", "REEL01")), 1);
  const auto warnings = signals(codes::kSequenceNotGreater);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].routine, "LSCONT");
  // The mismatch is a warning and no refusal: the opening succeeds and the reel is stored beside
  // the earlier one.
  EXPECT_EQ(store.reels.size(), 2u);
}

TEST_F(LisContinuationTest, AnOutputWithoutAReelToContinueIsRefused) {
  // Makes fake_sfnset answer 264483 for the reel set, and LSCONT must hand that very status on,
  // besides one report of its own.
  store.has_reel_set = false;
  const int32_t lu = open_output();
  int32_t status = -1;
  TextBuffer<8> name;
  int32_t sequence = 0;
  LSCONT(lu, name.text_arg(), sequence, status);
  EXPECT_EQ(status, 264483);
  EXPECT_EQ(signals(codes::kErrorWritingReel).size(), 1u);
  CLSSU(lu, 0, status);
  // Looked at after the close, so that output still held back would have reached the file. An
  // LSCONT that fails leaves no part of a header behind.
  EXPECT_TRUE(testsupport::read_file(path("next.lis")).empty());
}

TEST_F(LisContinuationTest, AnOutputWritesTheHeadersOfItsNextReel) {
  // The stored reel has no PNAM: what the new header shows there has to come from this reel's own
  // name.
  store.reels.push_back({{"RNAM", "REEL01"},
                         {"RCON", "1"},
                         {"SNAM", "SERVIC"},
                         {"DATE", "99/01/02"},
                         {"ODAT", "ORIG"},
                         {"CMNT", "KEPT"}});
  // There is no MPRL here, so the length in the new file header cannot be a copy from the store.
  // PNAM is filled, to show that it is carried over.
  store.files.push_back({{"FNAM", "MAIN  .001"},
                         {"SSUB", "SUB"},
                         {"VNUM", "V2"},
                         {"DATE", "99/01/03"},
                         {"FTYP", "LO"},
                         {"PNAM", "OLD"}});
  const int32_t lu = open_output();
  int32_t status = -1;
  TextBuffer<8> name;
  int32_t sequence = 0;
  LSCONT(lu, name.text_arg(), sequence, status);
  EXPECT_EQ(status, 0);
  // The next reel keeps the name of the one it continues, and its number is the stored one plus 1:
  // "1" gives 2.
  EXPECT_EQ(name.trimmed(), "REEL01");
  EXPECT_EQ(sequence, 2);
  EXPECT_EQ(lu_row(lu)->suSequence, 2);
  // The file is read back after the close, when everything written has gone out.
  CLSSU(lu, 0, status);
  const Bytes bytes = testsupport::read_file(path("next.lis"));
  // Two physical records: the reel header body (126) and the file header (56),
  // each behind its 4-byte physical and 2-byte logical header.
  ASSERT_GE(bytes.size(), 4u + 2 + 126);
  // The first two bytes hold the length of the whole physical record, high byte first, so it is
  // also the offset of the second record. Its headers and body alone make 4 + 2 + 126 = 132.
  const std::size_t first = static_cast<std::size_t>(bytes[0] << 8 | bytes[1]);
  // The record type is the first byte of the logical header, behind the 4 bytes of the physical
  // one.
  EXPECT_EQ(bytes[4], 132);
  const std::string reel_body(bytes.begin() + 6, bytes.begin() + 6 + 126);
  // REEL01 stands here twice, as the reel's own name and as the previous reel's, with the
  // continuation number 2 between them. The comment field is blank to the end, hence the resize.
  std::string expected = "SERVIC      99/01/02  ORIG  REEL01    2   REEL01    KEPT";
  expected.resize(126, ' ');
  EXPECT_EQ(reel_body, expected);
  // Stops the test before the iterators below could run past the end of a file that is too short.
  ASSERT_GE(bytes.size(), first + 6 + 56);
  EXPECT_EQ(bytes[first + 4], 128);
  const std::string file_body(bytes.begin() + static_cast<std::ptrdiff_t>(first) + 6,
                              bytes.begin() + static_cast<std::ptrdiff_t>(first) + 6 + 56);
  // The stored fields are carried over in their fixed widths, "OLD" included; 1024 comes from the
  // opening parameters.
  EXPECT_EQ(file_body, "MAIN  .001  SUB   V2      99/01/03 1024   LO  OLD       ");
  // What was written is also stored: a new object is added to each set and the earlier one stays,
  // so the next continuation finds this reel as the last.
  ASSERT_EQ(store.reels.size(), 2u);
  EXPECT_EQ(store.reels[1]["PNAM"], "REEL01");
  ASSERT_EQ(store.files.size(), 2u);
  EXPECT_EQ(store.files[1]["MPRL"], "1024");
}

}  // namespace lis_continuation_test
}  // namespace wellio
