// What the cursor getters read, how they fit texts into the caller's
// variables, and what they report for unpositioned or stale cursors.

#include "wellio/store/cursor_getters.h"

#include <gtest/gtest.h>

#include "wellio/foundation/memory_codes.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;

// Reads a file back through the number getters and the text getters, which all take a context
// number and report through a status argument. SetUp builds one file with two origins, a set and
// an object, leaves its cursors positioned, and empties the list of signals last, so a test sees
// no signal from the building. The tests then compare what each call returns, its status and what
// it signalled. Failures come from contexts that are fresh, given back, or filled with cursors on
// nothing.
class CursorGettersTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = make_file(dlis_lu, 12, "TWENTY CHARACTERS ID");
    ASSERT_EQ(add_origin(file_, 7), 0);
    ASSERT_EQ(add_origin(file_, 123), 0);
    make_set(file_, "CHANNEL", "MEASURED", {"DEPTH"}, 3);
    ASSERT_EQ(add_object(file_, "GR", 123, 4), 0);
    int32_t status = -1;
    // Making an object leaves the attribute cursor at -1, so it has to be positioned here or CGTLB
    // would find no label to read.
    SINTAB(file_, status);
    test::signalled.clear();
  }
  int32_t file_ = -1;
};

// The defining origin is 7 and the object's own origin 123, so a getter that mixed up the two
// would show.
TEST_F(CursorGettersTest, NumbersAndTextsAtTheCursors) {
  int32_t status = -1;
  EXPECT_EQ(IGTLU(file_, status), dlis_lu);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTFSN(file_, status), 12);
  EXPECT_EQ(IGTDOR(file_, status), 7);
  int32_t fid = 0;
  GTIUFN(file_, fid, status);
  EXPECT_EQ(status, 0);
  // The expected FID is taken from the file's own row, so the test does not depend on which FID
  // was handed out.
  EXPECT_EQ(fid, sdt_row(cursor(file_, cw::kFile))[row_words::kFid]);
  EXPECT_EQ(IGTLT(file_, status), 3);
  EXPECT_EQ(IGTOOR(file_, status), 123);
  EXPECT_EQ(IGTOCN(file_, status), 4);

  struct Text {
    void (*getter)(FixedText, const int32_t&, int32_t&);
    const char* expected;
  };
  const Text texts[] = {
      {CGTLU, "1"},        {CGTFSN, "12"},       {CGTFIL, "TWENTY CHARACTERS ID"},
      {CGTTYP, "CHANNEL"}, {CGTSNM, "MEASURED"}, {CGTLT, "3"},
      {CGTOID, "GR"},      {CGTOOR, "123"},      {CGTOCN, "4"},
      {CGTLB, "DEPTH"},
  };
  for (const Text& t : texts) {
    // Eighty characters hold the longest expected text, so no cut can disturb the status of 0.
    TextBuffer<80> result;
    t.getter(result.text_arg(), file_, status);
    EXPECT_EQ(status, 0) << t.expected;
    EXPECT_EQ(result.trimmed(), t.expected);
  }
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(CursorGettersTest, LongTextsAreCutByEachRoutinesRule) {
  int32_t status = -1;
  TextBuffer<10> name;
  CGTFIL(name.text_arg(), file_, status);
  // The file's name is exactly 20 characters and the buffer takes 10, so the first half is what
  // must remain.
  EXPECT_EQ(name.view(), "TWENTY CHA");
  EXPECT_EQ(status, store_codes::kValueTruncated);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kValueTruncated, "CGTFIL", {}}}));

  test::signalled.clear();
  TextBuffer<2> two;
  // Origin "123" is cut to "12", and the file number read next into the same buffer is "12" as
  // well; the status alone tells a cut text from one that fits.
  CGTOOR(two.text_arg(), file_, status);
  EXPECT_EQ(two.view(), "12");
  EXPECT_EQ(status, store_codes::kValueTruncated);
  CGTFSN(two.text_arg(), file_, status);
  EXPECT_EQ(status, 0);  // "12" fits
  TextBuffer<1> one;
  CGTOCN(one.text_arg(), file_, status);
  EXPECT_EQ(status, 0);
  TextBuffer<3> three;
  CGTTYP(three.text_arg(), file_, status);  // cut without a word
  EXPECT_EQ(three.view(), "CHA");
  EXPECT_EQ(status, 0);
  CGTLT(one.text_arg(), file_, status);
  EXPECT_EQ(one.view(), "3");
  // CGTOOR reported its cut in the status but signalled nothing, unlike CGTFIL, which does both.
  // CGTTYP does neither.
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(CursorGettersTest, AnUnnamedSetReadsBlank) {
  int32_t status = -1;
  // The new set becomes the current one, so CGTSNM reads its blank name and not "MEASURED".
  CRTSET(file_, 3, " ", "CHANNEL", 0, status);
  TextBuffer<20> name;
  // Filled with 'x' first, so a getter that returned without writing would be caught; blanks must
  // replace every character.
  name.text_arg().fill('x');
  CGTSNM(name.text_arg(), file_, status);
  EXPECT_EQ(name.trimmed(), "");
  EXPECT_EQ(status, memory_codes::kBlankString);
}

TEST_F(CursorGettersTest, UnpositionedCursorsAreSignalledUnderEachRoutinesName) {
  const int32_t fresh = new_context();
  struct Number {
    int32_t (*getter)(const int32_t&, int32_t&);
    int32_t code;
    const char* routine;
  };
  // The routine is the name expected in the signal, which need not be the getter called: IGTLT is
  // signalled as CGTTYP, IGTOOR as CGTOOR and IGTOCN as CGTOCN.
  const Number numbers[] = {
      {IGTLU, store_codes::kLuUnpositioned, "IGTLU"},
      {IGTFSN, store_codes::kFileUnpositioned, "IGTFSN"},
      {IGTDOR, store_codes::kFileUnpositioned, "IGTDOR"},
      {IGTLT, store_codes::kSetUnpositioned, "CGTTYP"},
      {IGTOOR, store_codes::kObjectUnpositioned, "CGTOOR"},
      {IGTOCN, store_codes::kObjectUnpositioned, "CGTOCN"},
  };
  int32_t status = -1;
  for (const Number& n : numbers) {
    test::signalled.clear();
    EXPECT_EQ(n.getter(fresh, status), -1) << n.routine;
    EXPECT_EQ(status, n.code);
    EXPECT_EQ(test::signalled, (std::vector<test::Signalled>{{n.code, n.routine, {}}}));
  }
  struct Text {
    void (*getter)(FixedText, const int32_t&, int32_t&);
    int32_t code;
    const char* routine;
  };
  // Here the borrowed names run the other way for the file number: CGTFSN is signalled as IGTFSN.
  // CGTLT again goes under CGTTYP.
  const Text texts[] = {
      {CGTLU, store_codes::kLuUnpositioned, "CGTLU"},
      {CGTFSN, store_codes::kFileUnpositioned, "IGTFSN"},
      {CGTFIL, store_codes::kFileUnpositioned, "CGTFIL"},
      {CGTTYP, store_codes::kSetUnpositioned, "CGTTYP"},
      {CGTSNM, store_codes::kSetUnpositioned, "CGTSNM"},
      {CGTLT, store_codes::kSetUnpositioned, "CGTTYP"},
      {CGTOID, store_codes::kObjectUnpositioned, "CGTOID"},
      {CGTOOR, store_codes::kObjectUnpositioned, "CGTOOR"},
      {CGTOCN, store_codes::kObjectUnpositioned, "CGTOCN"},
      {CGTLB, store_codes::kAttributeUnpositioned, "CGTLB"},
  };
  for (const Text& t : texts) {
    test::signalled.clear();
    TextBuffer<8> result;
    result.text_arg().fill('x');
    t.getter(result.text_arg(), fresh, status);
    EXPECT_EQ(status, t.code) << t.routine;
    EXPECT_EQ(result.trimmed(), "") << t.routine;
    EXPECT_EQ(test::signalled, (std::vector<test::Signalled>{{t.code, t.routine, {}}}));
  }
  int32_t fid = 0;
  test::signalled.clear();
  // A fresh context is a valid one, so GTIUFN complains of the missing file, not of the context as
  // it does for a block given back.
  GTIUFN(fresh, fid, status);
  EXPECT_EQ(fid, -1);
  EXPECT_EQ(status, store_codes::kFileUnpositioned);
}

TEST_F(CursorGettersTest, TheFileIdOfAFreeBlockIsRefused) {
  int32_t status = -1;
  const int32_t held = new_context(file_);
  // Giving the block back leaves its cursors readable, which is why IGTLU still answers for it at
  // the end of this test while GTIUFN refuses.
  DEAACX(held, status);
  // One block that was given back, then a number below the range and one above it.
  for (int32_t context : {held, -1, 100000}) {
    int32_t fid = 0;
    test::signalled.clear();
    GTIUFN(context, fid, status);
    EXPECT_EQ(fid, -1);
    EXPECT_EQ(status, store_codes::kInvalidContext);
    EXPECT_EQ(test::signalled.at(0).routine, "GTIUFN");
  }
  // The other getters look only at the number.
  EXPECT_EQ(IGTLU(held, status), dlis_lu);
}

TEST_F(CursorGettersTest, AnLuEntryWithoutNumberIsNotFound) {
  int32_t status = -1;
  int32_t* entry = sdt_row(cursor(file_, cw::kLu));
  // The number is kept because the entry is altered in place in the store and has to be put back
  // before the test ends.
  const int32_t lu = entry[row_words::kLu];
  entry[row_words::kLu] = -1;
  test::signalled.clear();
  EXPECT_EQ(IGTLU(file_, status), -1);
  EXPECT_EQ(status, store_codes::kLuNotFound);
  EXPECT_EQ(test::signalled,
            (std::vector<test::Signalled>{{store_codes::kLuNotFound, "IGTLU", {}}}));
  entry[row_words::kLu] = lu;
}

TEST_F(CursorGettersTest, CursorsOnNothingAreReported) {
  int32_t status = -1;
  // Apart from the -1, these cursors count as positioned but name nothing, so the getters pass the
  // check for an unpositioned cursor and fail at the lookup behind it.
  const int32_t cursors[6] = {99999, 99999, 99999, 4, -1, 5};
  const int32_t stale = new_context();
  PUTCXT(cursors, stale, status);
  test::signalled.clear();
  // The codes differ for the same kind of damage: IGTLU gives kBadSetIndex, IGTOOR gives
  // kInvalidContext, and the other getters called here give kReportFault.
  EXPECT_EQ(IGTLU(stale, status), -1);
  EXPECT_EQ(status, store_codes::kBadSetIndex);
  EXPECT_EQ(IGTFSN(stale, status), -1);
  EXPECT_EQ(status, store_codes::kReportFault);
  TextBuffer<20> text;
  for (auto getter : {CGTFIL, CGTTYP, CGTSNM, CGTOID, CGTLB}) {
    text.text_arg().fill('x');
    getter(text.text_arg(), stale, status);
    EXPECT_EQ(status, store_codes::kReportFault);
    EXPECT_EQ(text.trimmed(), "");
  }
  EXPECT_EQ(IGTDOR(stale, status), -1);
  EXPECT_EQ(status, store_codes::kReportFault);
  EXPECT_EQ(IGTOOR(stale, status), -1);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  // The console text has gathered the reports of all the calls above, so one search for each
  // message at the end is enough, whatever their order.
  for (const char* text_of_report :
       {"NO VALUE FOR FSN. SDT MAY BE CORRUPTED.", "NO SH FOR FILE. SDT MAY BE CORRUPTED.",
        "NO SH FOR TYPE. SDT MAY BE CORRUPTED.", "NO SH FOR SET. SDT MAY BE CORRUPTED.",
        "NO SH FOR OBJECT. SDT MAY BE CORRUPTED.",
        "NO SH FOR ATTRIBUTE LABEL. SDT MAY BE CORRUPTED.", "MMGMMP FAILED TO RETURN OB"}) {
    EXPECT_NE(console.text().find(text_of_report), std::string::npos) << text_of_report;
  }
}

}  // namespace
}  // namespace wellio
