// COMMENT and MESSAGE sets made from arguments and written at once, and the
// end-of-data record of a frame type.

#include "wellio/readwrite/comment_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "wellio/readwrite/end_of_data.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_flags.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
namespace rw_codes = readwrite_codes;

using CommentRecordTest = test::OutputFileTest;

// Builds the expected record body by hand and compares it byte for byte. The ten characters of
// "RUN ONE   " must arrive as the seven of "RUN ONE", without the trailing blanks.
TEST_F(CommentRecordTest, CommentIsAScriptRecordOfOneObject) {
  const int32_t context = new_context(file);
  // Starts at -1 so that a call that leaves status untouched cannot pass for success.
  int32_t status = -1;
  WRTCMT(context, out, 0, "RUN ONE   ", 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor_text_of(CGTTYP, context), "COMMENT");
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(context, out, ignored));
  TextBuffer<10> identifier;
  // The object's identifier is not among the arguments, so it is read back from the store for use
  // in the expected record.
  CGTOID(identifier.text_arg(), context, ignored);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, dlis::kScriptType);
  dlis::Eflr expected;
  expected.set("COMMENT")
      .attribute({.label = "TEXT", .count = 1, .representation_code = rp66::ASCII})
      .object({static_cast<uint32_t>(origin), 0, std::string(identifier.trimmed())})
      .attribute({.value = rp66::encode(rp66::ASCII, {"RUN ONE"})});
  // Compared as hex text so that a mismatch shows the differing bytes.
  EXPECT_EQ(testsupport::to_hex(written[0].body), testsupport::to_hex(expected.bytes()));
}

// Shared by the two stub writers and the test that installs them. It outlives a single test, hence
// the clear at the start of that test.
std::vector<std::string> comment_writes;

// The brackets make trailing blanks visible in the recorded text. Answering status 0 makes the
// comment count as written, which the test then checks through the set's mark.
void note_first_comment(const int32_t& lu, std::string_view text, int32_t& status) {
  comment_writes.push_back("WRTFC " + std::to_string(lu) + " [" + std::string(text) + "]");
  status = 0;
}

void note_other_comment(const int32_t& lu, std::string_view text, int32_t& status) {
  comment_writes.push_back("WRTCC " + std::to_string(lu) + " [" + std::string(text) + "]");
  status = 0;
}

// The third argument of WRTCMT picks the writer: 0 reaches WRTFC and 1 reaches WRTCC. Both must
// receive the text as given, blanks included.
TEST_F(CommentRecordTest, CommentOfALisFileGoesToTheLisCommentWriters) {
  comment_writes.clear();
  install_lis_writer_routines({.WRTFC = note_first_comment, .WRTCC = note_other_comment});
  int32_t lis = 0;
  int32_t status = -1;
  // The LU is only allotted, with no unit opened on it; that is enough here because the stubs
  // write nothing out.
  GETDLU(lis, open_modes::kLisOutput, status);
  const int32_t lis_file = new_file(lis, 1, "LISFILE");
  const int32_t first = new_context(lis_file);
  WRTCMT(first, lis, 0, "FIRST  ", 0, status);
  EXPECT_EQ(status, 0);
  const int32_t other = new_context(lis_file);
  WRTCMT(other, lis, 1, "OTHER", 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(comment_writes,
            (std::vector<std::string>{"WRTFC " + std::to_string(lis) + " [FIRST  ]",
                                      "WRTCC " + std::to_string(lis) + " [OTHER]"}));
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(first, lis, ignored));
  // The store holds "FIRST" although the writer was handed "FIRST  ": the blanks are dropped for
  // the set but not for the LIS record.
  EXPECT_EQ(test::text_value(new_context(first), "TEXT"), "FIRST");
  // Without a LIS writer the set stays unmarked.
  install_lis_writer_routines({});
  // A fresh context, so that the mark tested below cannot stem from the comments written before.
  const int32_t refused = new_context(lis_file);
  WRTCMT(refused, lis, 0, "NOT WRITTEN", 0, status);
  EXPECT_EQ(status, rw_codes::kNotWritableHere);
  EXPECT_FALSE(SETMKL(refused, lis, ignored));
}

TEST_F(CommentRecordTest, CommentWhoseSetTheStoreRefusesWritesNothing) {
  // A block without a file: the store has no file to make the set in.
  const int32_t nowhere = new_context();
  int32_t status = -1;
  WRTCMT(nowhere, out, 0, "LOST", 0, status);
  EXPECT_TRUE(is_failure(status));
  // The empty list shows that the failure came before anything reached the LU.
  EXPECT_TRUE(records().empty());
}

TEST_F(CommentRecordTest, MessageHoldsWhatItsArgumentsAskFor) {
  const int32_t context = new_context(file);
  int32_t status = -1;
  // In order after the LU: message type 1 gives "RESPONSE", time type 1 a DTIME value, " " the
  // time's units, depth type 0 BOREHOLE-DEPTH, then the depth, its units and the text. The
  // expected time is a fixed date, so the test depends on the fixture's clock and not on the
  // system's.
  WRTMSG(context, out, 1, 1, " ", 0, 1234.5f, "m", "TOOL STUCK", 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor_text_of(CGTTYP, context), "MESSAGE");
  int32_t ignored = 0;
  TextBuffer<10> identifier;
  CGTOID(identifier.text_arg(), context, ignored);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  // The depth's bytes can be checked by hand: 1234.5 is 0.602783203125 times 2 to the 11th, so the
  // exponent field is 128 + 11 = 139. With the sign bit and the first seven fraction bits after
  // the hidden one, that makes 0x459A; the remaining bits 0101 followed by zeros make 0x5000.
  dlis::Eflr expected;
  expected.set("MESSAGE")
      .attribute({.label = "TYPE", .count = 1, .representation_code = rp66::IDENT})
      .attribute({.label = "TIME", .count = 1, .representation_code = rp66::DTIME})
      .attribute({.label = "BOREHOLE-DEPTH", .count = 1, .representation_code = 6, .units = "m"})
      .attribute({.label = "TEXT", .count = 1, .representation_code = rp66::ASCII})
      .object({static_cast<uint32_t>(origin), 0, std::string(identifier.trimmed())})
      .attribute({.value = rp66::encode(rp66::IDENT, {"RESPONSE"})})
      .attribute({.value = rp66::encode(rp66::DTIME, {rp66::DateTime{1997, 0, 3, 5, 13, 4, 7, 0}})})
      // 1234.5 as a VAX single: the words 0x459A 0x5000, each low byte first.
      .attribute({.value = testsupport::from_hex("9A 45 00 50")})
      .attribute({.value = rp66::encode(rp66::ASCII, {"TOOL STUCK"})});
  EXPECT_EQ(testsupport::to_hex(written[0].body), testsupport::to_hex(expected.bytes()));
}

TEST_F(CommentRecordTest, MessageOfBadArgumentsIsStillWritten) {
  const int32_t context = new_context(file);
  int32_t status = -1;
  // Moves the clock 75 seconds past the file's creation, which is the value TIME must hold below.
  clock.advance(std::chrono::seconds(75));
  WRTMSG(context, out, 5, 2, "s", 9, 0.0f, " ", "ODD", 0, status);
  // The bad arguments decide the status even though the record is written, so a caller cannot take
  // this failure to mean that nothing was output.
  EXPECT_EQ(status, rw_codes::kBadArgument);
  const std::vector<test::Signalled> bad = test::signals(rw_codes::kBadArgument);
  ASSERT_EQ(bad.size(), 2u);
  EXPECT_EQ(bad[0].routine, "WRTMSG");
  EXPECT_EQ(bad[0].args, (std::vector<std::string>{"MESSAGE TYPE", "5"}));
  EXPECT_EQ(bad[1].args, (std::vector<std::string>{"DEPTH TYPE", "9"}));
  // TIME of type 2 holds the seconds since the file was made.
  EXPECT_EQ(test::template_labels_of(context), (std::vector<std::string>{"TIME", "TEXT"}));
  const int32_t object = new_context(context);
  // Selects the first object before a value is read from it.
  SINOBJ(object, status);
  EXPECT_EQ(test::integer_value(object, "TIME"), 75);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, dlis::kScriptType);
}

TEST_F(CommentRecordTest, MessageIsNoLisRecord) {
  int32_t lis = 0;
  int32_t status = -1;
  GETDLU(lis, open_modes::kLisOutput, status);
  std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
  int32_t format = -1;
  OPENSU(lis, parameters.data(), (folder.path() / "out.lis").string(), "", format, status);
  // Format 1 is the LIS answer. The unit is really opened here, so the refusal below is about the
  // format and not about an LU that is not open.
  ASSERT_EQ(format, 1);
  const int32_t context = new_context(new_file(lis, 1, "LISFILE"));
  // Drops signals from the setup, so that index 0 below belongs to WRTMSG.
  test::signalled.clear();
  WRTMSG(context, lis, 0, -1, " ", -1, 0.0f, " ", "NOT FOR LIS", 0, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  // The refusal names GENWRT: messages have no LIS writer of their own and go straight to the DLIS
  // record writer, unlike comments.
  EXPECT_EQ(test::signals(record_layer_codes::kOnlyOnFormat)[0].args,
            (std::vector<std::string>{"GENWRT", "DLIS"}));
  int32_t ignored = 0;
  // Left unmarked, the set would also be refused by WRTCST and WRTRST.
  EXPECT_FALSE(SETMKL(context, lis, ignored));
}

TEST_F(CommentRecordTest, EndOfDataRecordNamesTheFrame) {
  int32_t status = -1;
  WRTEOD(out, 200, 0, "F1", 0, status);
  EXPECT_EQ(status, 0);
  // 127 and -1 are both refused as record types, and the signal carries the LU and the offending
  // type.
  WRTEOD(out, 200, 0, "F1", 127, status);
  EXPECT_EQ(status, rw_codes::kIllegalRecordType);
  EXPECT_EQ(test::signals(rw_codes::kIllegalRecordType)[0].args,
            (std::vector<std::string>{std::to_string(out), "127"}));
  WRTEOD(out, 200, 0, "F1", -1, status);
  EXPECT_EQ(status, rw_codes::kIllegalRecordType);
  WRTEOD(40, 200, 0, "F1", 0, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  const std::vector<test::WrittenRecord> written = records();
  // Four calls but one record: the three refused ones must leave no bytes behind.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, dlis::kEndOfDataType);
  // End of data is an implicitly formatted record, so the explicit flag must be off.
  EXPECT_FALSE(written[0].eflr);
  EXPECT_EQ(testsupport::to_hex(written[0].body),
            testsupport::to_hex(dlis::end_of_data_body({200, 0, "F1"})));
  // Spelled out as a check independent of the helper. Origin 200 exceeds 127 and so takes the
  // two-byte form, 0x8000 + 200 = 80 C8; then copy 00, length 02 with "F1" as 46 31, and the type
  // byte 00.
  EXPECT_EQ(testsupport::to_hex(written[0].body), "80 C8 00 02 46 31 00");
}

TEST_F(CommentRecordTest, EndOfDataIsRefusedOnALisLu) {
  int32_t lis = 0;
  int32_t status = -1;
  GETDLU(lis, open_modes::kLisOutput, status);
  // No unit is open on this LU either, yet the status must name the format.
  WRTEOD(lis, 1, 0, "F1", 0, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  ASSERT_EQ(test::signals(record_layer_codes::kOnlyOnFormat).size(), 1u);
  EXPECT_EQ(test::signals(record_layer_codes::kOnlyOnFormat)[0].args,
            (std::vector<std::string>{"WRTEOD", "DLIS"}));
}

TEST_F(CommentRecordTest, EndOfDataThatCannotBeBuiltIsDiscarded) {
  int32_t status = -1;
  // An origin is a UVARI, whose largest value is 2 to the 30th less 1, so 1 << 30 is the first
  // that does not fit. The copy number below is one byte, so 256 is likewise one too many.
  WRTEOD(out, 1 << 30, 0, "F1", 0, status);
  EXPECT_EQ(status, rw_codes::kErrorProcessingRecord);
  WRTEOD(out, 200, 256, "F1", 0, status);
  EXPECT_EQ(status, rw_codes::kErrorProcessingRecord);
  ASSERT_EQ(test::signals(rw_codes::kErrorProcessingRecord).size(), 2u);
  EXPECT_EQ(test::signals(rw_codes::kErrorProcessingRecord)[1].args,
            (std::vector<std::string>{std::to_string(out), "0"}));
  // The LU goes on: the next record is written whole.
  WRTEOD(out, 3, 1, "F2", 0, status);
  EXPECT_EQ(status, 0);
  const std::vector<test::WrittenRecord> written = records();
  // The two discarded records must leave no partial bytes in front of this one.
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(testsupport::to_hex(written[0].body),
            testsupport::to_hex(dlis::end_of_data_body({3, 1, "F2"})));
}

}  // namespace
}  // namespace wellio
