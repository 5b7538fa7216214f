// LIS text records and user records written, and text records carried
// through "TR" sets: read into the store, written back, refusals.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/tests/test_handlers.h"
#include "wellio/readwrite/comment_sets.h"
#include "wellio/readwrite/lis_text_records.h"
#include "wellio/readwrite/lis_text_sets.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_flags.h"

namespace wellio {
namespace {

using test::Bytes;
using test::LisRecord;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace text_codes = readwrite_codes;

// Text is followed both ways: WRTSO, WRTCC and their kin write it straight to an LU, while reading
// a unit gathers text records into TR sets that WRTSET can write out again. Output tests begin
// with started_output, so that the reel, tape and file headers precede the records under test, and
// the unit has to be closed before its bytes are taken apart into types and bodies. For input,
// text_sets_of renders the stored sets as strings, so that one comparison covers names, types,
// order and texts.
class LisTextRecordsTest : public test::LisTest {
 protected:
  // The TR sets of a file: each as its name, record type and the texts of
  // its objects ("identifier=text").
  static std::vector<std::string> text_sets_of(int32_t file) {
    std::vector<std::string> sets;
    int32_t block = -1;
    int32_t status = -1;
    // The walk moves a block of its own, so the caller's block on the file stays where it was; it
    // is given back below.
    ALLACX(file, block, status);
    // The search argument 2 finds the first TR set, and 1 goes on from the set the block is on.
    // The inner walk over objects therefore has to stay within that set.
    for (SFNSET(block, "*", "TR", 2, status); status == 0; SFNSET(block, "*", "TR", 1, status)) {
      TextBuffer<255> text;
      int32_t ignored = 0;
      CGTSNM(text.text_arg(), block, ignored);
      // Six characters of the name are kept, padding included: a set named 2 appears as the digit
      // and five blanks. The number after it is the record type held by the set, which can differ
      // from the identifiers of its objects.
      std::string set = "\"" + std::string(text.view().substr(0, 6)) + "\" " +
                        std::to_string(IGTLT(block, ignored)) + ":";
      int32_t walked = 0;
      for (SINOBJ(block, walked); walked == 0; SNXOBJ(block, 0, walked)) {
        CGTOID(text.text_arg(), block, ignored);
        set += " " + std::string(text.trimmed()) + "=" + test::header_value(block, "TR");
      }
      sets.push_back(set);
    }
    DEAACX(block, status);
    return sets;
  }
};

TEST_F(LisTextRecordsTest, ATextRecordHoldsTheTextWithoutTrailingBlanks) {
  // The record layer writes the encrypted kinds of records (224, 225, 227)
  // without record numbers when a handler accepts that.
  int32_t file = -1;
  const int32_t lu = started_output("out.lis", file, open_modes::kNoLisRecordNumbers);
  int32_t status = -1;
  // The handler has to stand before the first WRTSO, since that already writes one of the
  // encrypted kinds.
  ADDHDW(record_layer_codes::kBadRecordNumber, test::handler<1, 0>, 0, status);
  // 12 characters and 68 blanks make 80; only the 12 reach the record.
  WRTSO(lu, "SYSTEM READY" + std::string(68, ' '), status);
  EXPECT_EQ(status, 0);
  // A text of blanks alone still gives a record, with an empty body.
  WRTOC(lu, std::string(80, ' '), status);
  EXPECT_EQ(status, 0);
  // The length 8 is stated because a string built from the bare literal would end at the first
  // null. The two trailing nulls are dropped as blanks are, leaving six characters.
  WRTOR(lu, std::string("ANSWER\0\0", 8), status);
  EXPECT_EQ(status, 0);
  WRTFC(lu, "A COMMENT.", status);
  // These 11 characters are written as 11: the direct writers do not pad an odd text, unlike the
  // writing of a TR set.
  WRTCC(lu, "ANOTHER ONE", status);
  EXPECT_EQ(status, 0);
  // Nothing stays pending on the LU.
  EXPECT_EQ(at(lu_row(lu)->descriptor, lu_words::kCurrentRecord), 0);
  EXPECT_EQ(without_headers(closed_records(lu, "out.lis")),
            (std::vector<LisRecord>{{227, "SYSTEM READY"},
                                    {224, ""},
                                    {225, "ANSWER"},
                                    {232, "A COMMENT."},
                                    {234, "ANOTHER ONE"}}));
}

TEST_F(LisTextRecordsTest, ARecordTheLuCannotTakeIsReportedAsNotWritten) {
  // Without pass-through the record layer refuses records of the
  // encrypted kinds.
  int32_t file = -1;
  const int32_t lu = started_output("out.lis", file);
  int32_t status = -1;
  WRTSO(lu, "SYSTEM READY", status);
  EXPECT_TRUE(is_failure(status));
  // started_output clears the recorded signals at its end, so this one comes from WRTSO alone. Its
  // arguments are the LU and the refused record type.
  ASSERT_EQ(signals(text_codes::kErrorProcessingRecord).size(), 1u);
  EXPECT_EQ(signals(text_codes::kErrorProcessingRecord)[0].routine, "WRTSO");
  EXPECT_EQ(signals(text_codes::kErrorProcessingRecord)[0].args,
            (std::vector<std::string>{std::to_string(lu), "227"}));
  // The refusal leaves no partial record behind in the unit.
  EXPECT_EQ(without_headers(closed_records(lu, "out.lis")), std::vector<LisRecord>{});
}

TEST_F(LisTextRecordsTest, ACommentOfALisFileIsACommentRecord) {
  int32_t file = -1;
  const int32_t lu = started_output("out.lis", file);
  const int32_t context = new_context(file);
  int32_t status = -1;
  // The third argument selects the kind of comment record: 0 gives type 232 here, and 1 below
  // gives type 234.
  WRTCMT(context, lu, 0, "FIRST NOTE", 0, status);
  EXPECT_EQ(status, 0);
  WRTCMT(context, lu, 1, "SECOND NOTE", 0, status);
  EXPECT_EQ(status, 0);
  int32_t ignored = 0;
  // SETMKL tells whether the set is marked as written to this LU; after a refused write it is
  // false, as the last test shows.
  EXPECT_TRUE(SETMKL(context, lu, ignored));
  EXPECT_EQ(without_headers(closed_records(lu, "out.lis")),
            (std::vector<LisRecord>{{232, "FIRST NOTE"}, {234, "SECOND NOTE"}}));
}

TEST_F(LisTextRecordsTest, TextRecordsAreRefusedOnADlisLuAndAnLuNotOpen) {
  const int32_t dlis_lu = output_unit("out.dlis");
  int32_t status = -1;
  WRTFC(dlis_lu, "A COMMENT", status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  ASSERT_EQ(signals(record_layer_codes::kOnlyOnFormat).size(), 1u);
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat)[0].routine, "WRTFC");
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat)[0].args,
            (std::vector<std::string>{"WRTFC", "LIS"}));
  EXPECT_EQ(closed(dlis_lu, "out.dlis").size(), 0u);

  // 33 is refused as a number, whereas 20 is a valid LU number with nothing open on it, so the two
  // statuses differ.
  WRTSO(33, "TEXT", status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  WRTSO(20, "TEXT", status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
}

TEST_F(LisTextRecordsTest, AUserRecordUpToTheBlockSizeGoesOutAsOnePhysicalRecord) {
  const int32_t lu = lis_output("out.lis", 256);
  std::vector<int32_t> bytes(257);
  // Each integer carries one byte in its low eight bits; adding 0x300 shows that the higher bits
  // are ignored. For k = 255 the value is 0x3FF, written as 0xFF.
  for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<int32_t>(k + 0x300);
  int32_t status = -1;
  WRUREC(lu, bytes.data(), 256, status);
  EXPECT_EQ(status, 0);
  // One byte more than the block size of 256 is refused.
  WRUREC(lu, bytes.data(), 257, status);
  EXPECT_EQ(status, text_codes::kUserRecordTooLarge);
  EXPECT_EQ(signals(text_codes::kUserRecordTooLarge).at(0).args,
            (std::vector<std::string>{std::to_string(lu), "257"}));
  CLSSU(lu, 0, status);
  const Bytes written = file_bytes("out.lis");
  // Exactly the 256 bytes given: the record goes out without a physical record header, and the
  // refused one added nothing.
  ASSERT_EQ(written.size(), 256u);
  EXPECT_EQ(written[0], 0x00);  // the low byte of 0x300
  EXPECT_EQ(written[255], 0xFF);
}

TEST_F(LisTextRecordsTest, TheSoftwareEndOfFileGoesToDisksOnly) {
  const int32_t disk = lis_output("out.lis");
  int32_t status = -1;
  W7SEOF(disk, status);
  EXPECT_EQ(status, 0);
  CLSSU(disk, 0, status);
  EXPECT_EQ(file_bytes("out.lis"), lis::software_end_of_file());

  const int32_t tape = lis_output("sim:out.tape");
  W7SEOF(tape, status);
  EXPECT_EQ(status, text_codes::kNoSoftwareEofOnTape);
  // On tape 13 bytes are too few and 14 are enough, so these two calls stand on either side of the
  // limit.
  std::vector<int32_t> thirteen(13, 0x41);
  WRUREC(tape, thirteen.data(), 13, status);
  EXPECT_EQ(status, text_codes::kUserRecordTooSmall);
  thirteen.push_back(0x42);
  WRUREC(tape, thirteen.data(), 14, status);
  EXPECT_EQ(status, 0);

  // An input LU refuses the same 14 bytes that the tape has just taken, so the refusal is not
  // about their length.
  const int32_t input = lis_input(test::two_file_unit().bytes());
  WRUREC(input, thirteen.data(), 14, status);
  EXPECT_EQ(status, record_io_codes::kNotOnInput);
}

TEST_F(LisTextRecordsTest, TextRecordsInARowMakeOneSet) {
  // The LU lets the encrypted kinds 224 and 227 through, as stored.
  const int32_t lu = lis_input(test::lis_unit_with({{232, testsupport::text_bytes("FIRST.")},
                                                    {232, testsupport::text_bytes("SECOND")},
                                                    {227, testsupport::text_bytes("OUTPUT")},
                                                    {224, testsupport::text_bytes("INPUT.")}})
                                   .bytes(),
                               "in.lis", open_modes::kPassThrough);
  int32_t status = -1;
  // Reads up to the first data record, by which time the four text records are in the store.
  const int32_t file = read_static_records(lu, status);
  EXPECT_LE(severity_of(status), 2);
  // Named by the place of the first record in the file, counted from the
  // file header (1).
  EXPECT_EQ(
      text_sets_of(file),
      (std::vector<std::string>{"\"2     \" 232: 232=FIRST. 232=SECOND 227=OUTPUT 224=INPUT."}));
  const int32_t set = new_context(file);
  SFNSET(set, "*", "TR", 2, status);
  EXPECT_EQ(SDTSF(set, 0, status) & 1, 0);
}

TEST_F(LisTextRecordsTest, ATableBetweenTextRecordsStartsANewSet) {
  const Bytes table =
      lis::table_body({lis::table_type_component("CONS"), lis::row_component("APIN"),
                       lis::text_component("VALU", "1")});
  const int32_t lu = lis_input(test::lis_unit_with({{232, testsupport::text_bytes("FIRST.")},
                                                    {lis::kWellsiteDataType, table},
                                                    {232, testsupport::text_bytes("SECOND")}})
                                   .bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  // The file header is record 1, the first text 2, the table 3 and the second text 4, hence the
  // names 2 and 4.
  EXPECT_EQ(text_sets_of(file),
            (std::vector<std::string>{"\"2     \" 232: 232=FIRST.", "\"4     \" 232: 232=SECOND"}));
}

TEST_F(LisTextRecordsTest, ALongTextComesBackWholeAndAShortOneEvenInLength) {
  std::string long_text;
  for (int k = 0; k < 600; ++k) long_text += static_cast<char>('A' + k % 26);
  // With physical records of at most 256 bytes, 4 of them header, the 600 characters need at least
  // three, so reading has to join the pieces.
  const int32_t lu = lis_input(
      test::lis_unit_with({{232, testsupport::text_bytes(long_text)}, {234, {}}}, 256).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  const int32_t set = new_context(file);
  ASSERT_TRUE(test::on_first_object(set, "TR"));
  EXPECT_EQ(IGTSL(set, "TR", 0, 1, status), 600);
  std::string back(600, ' ');
  int32_t length = 0;
  GETLSA(set, "TR", 0, 1, 1, 600, FixedText(back), length, status);
  EXPECT_EQ(back, long_text);
  // An empty body stores nothing.
  SNXOBJ(set, 0, status);
  EXPECT_EQ(test::header_value(set, "TR"), "absent");
  // A text of 5 characters stated in the set.
  const int32_t added = new_object(set, IGTDOR(set, status), "232");
  SETCVL(added, "HELLO", "TR", 0, 1, "\"", status);

  int32_t out_file = -1;
  const int32_t out = started_output("out.lis", out_file);
  // The block was moved on to the second object above, yet the whole set is written from its first
  // object. The absent value becomes an empty 234 record, and the 5 characters of HELLO are padded
  // with a blank to 6.
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(set, out, ignored));
  EXPECT_EQ(without_headers(closed_records(out, "out.lis")),
            (std::vector<LisRecord>{{232, long_text}, {234, ""}, {232, "HELLO "}}));
}

TEST_F(LisTextRecordsTest, ATextSetWhoseIdentifierIsNoTextRecordTypeIsRefused) {
  int32_t file = -1;
  const int32_t lu = started_output("out.lis", file);
  // The set's own type is a valid 232, so the refusal can only come from an object's identifier.
  const int32_t set = new_set(file, "TR", "1", {{"TR", 65, 1}}, 232);
  int32_t status = -1;
  // The valid object comes first, which lets the test see what is kept when a later one is
  // refused.
  for (const std::string_view identifier : {"232", "34"}) {
    const int32_t object = new_object(set, IGTDOR(set, status), identifier);
    SETCVL(object, "TEXT", "TR", 0, 1, "\"", status);
  }
  signalled.clear();
  WRTSET(set, lu, status);
  EXPECT_TRUE(is_failure(status));
  ASSERT_EQ(signals(text_codes::kRecordNotProcessed).size(), 1u);
  // The signal names W7STR although the test calls WRTSET, and its second argument is the refused
  // identifier.
  EXPECT_EQ(signals(text_codes::kRecordNotProcessed)[0].routine, "W7STR");
  EXPECT_EQ(signals(text_codes::kRecordNotProcessed)[0].args,
            (std::vector<std::string>{std::to_string(lu), "34"}));
  int32_t ignored = 0;
  // A set written only in part is not marked as written, even though its first record stays in the
  // unit.
  EXPECT_FALSE(SETMKL(set, lu, ignored));
  // The record before the refused one is written out.
  EXPECT_EQ(without_headers(closed_records(lu, "out.lis")),
            (std::vector<LisRecord>{{232, "TEXT"}}));
}

}  // namespace
}  // namespace wellio
