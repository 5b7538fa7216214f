// The flags the store keeps: set flags and LU marks, object application
// flags, enable flags and the invariant test; and renaming an object and
// marking an origin, which change a record in place.

#include "wellio/store/store_flags.h"

#include <gtest/gtest.h>

#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/object_renaming.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace codes = store_codes;

// The shared state of these tests: `file_` ends on object "X" of the PARAMETER set "P1", whose
// attributes are "A" and the invariant "FIXED", while `unpositioned_` is a valid block that was
// never placed on anything. A test uses the first for the working case and the second for the
// refusals.
class StoreFlagsTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = channel_file({"A"});
    // An invariant attribute needs a set without objects.
    make_set(file_, "PARAMETER", "P1", {"A"});
    int32_t status = -1;
    // The sixth argument, 1 here and 0 in the fixture's helpers, makes the attribute invariant. It
    // has to come before the object "X" is added to the set.
    CRTATB(file_, "FIXED", " ", 2, 1, 1, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(add_object(file_, "X", 2), 0);
    unpositioned_ = new_context();
    // Tests read `signalled` by position, so whatever the setup recorded must be gone before they
    // start.
    test::signalled.clear();
  }
  // The words of the set row at the block's set cursor.
  int32_t* row() const { return sdt_row(cursor(file_, cw::kSet)); }

  int32_t file_ = -1;
  int32_t unpositioned_ = -1;
};

// Bit 0x8 of the answer is not kept in the row's flag word. It stands for the mark of the set's
// own LU, held in the LU-mark words, so setting or clearing it changes word 21 instead.
TEST_F(StoreFlagsTest, SetFlagsAndTheOwnLuMark) {
  const int32_t lu = new_lu(open_modes::kDlisOutput);
  // The fixture took LUs 1 and 2. The number matters below, since LU 3 is marked by bit 2 of word
  // 21.
  ASSERT_EQ(lu, 3);
  const int32_t third = make_file(lu, 1, "T");
  ASSERT_EQ(add_origin(third, 4), 0);
  int32_t status = -1;
  CRTSET(third, 3, "S", "CHANNEL", 1, status);  // set flags 0x2 and 0x4
  int32_t* words = sdt_row(cursor(third, cw::kSet));
  // Setting no bits is a way to read the flags: 0x2 and 0x4 from the creation give 0x6.
  EXPECT_EQ(SDTSF(third, 0, status), 0x6);
  // 0x6 with 0x8 and 0x1 added gives 0xF, and the bits 0x30 are dropped. The next checks show
  // where they went: 0x7 in the flag word and 1 << 2 in the mark word.
  EXPECT_EQ(SDTSF(third, 0x8 | 0x1 | 0x30, status), 0xF);
  EXPECT_EQ(words[21], 1 << 2);
  EXPECT_EQ(words[row_words::kFlags] & 0xFF, 0x7);
  EXPECT_EQ(SDTSF(third, 0, status), 0xF);
  // Taking 0x8 and 0x2 from 0xF leaves 0x5, and the LU's mark goes with the 0x8.
  EXPECT_EQ(SDTCF(third, 0x8 | 0x2, status), 0x5);
  EXPECT_EQ(words[21], 0);
  EXPECT_EQ(status, 0);

  // A cursor outside the SDT, at either end.
  for (int32_t bad : {-1, store_state().row_count}) {
    test::signalled.clear();
    // The cursor is written straight into the block to reach a state outside the table;
    // `row_count` itself is the first index past the last row.
    context_block(unpositioned_)[cw::kSet] = bad;
    EXPECT_EQ(SDTSF(unpositioned_, 8, status), 0);
    EXPECT_EQ(SDTCF(unpositioned_, 8, status), 0);
    EXPECT_EQ(status, codes::kBadSetIndex);
    EXPECT_EQ(test::signalled,
              (std::vector<test::Signalled>{{codes::kBadSetIndex, "SDTSF", {std::to_string(bad)}},
                                            {codes::kBadSetIndex, "SDTCF", {std::to_string(bad)}}}));
  }
}

TEST_F(StoreFlagsTest, LuMarksOfAnyLuAndWhatTheyRefuse) {
  int32_t status = -1;
  // Kept to show that clearing both marks brings the two words back to what they were.
  const int32_t marks[] = {row()[21], row()[22]};
  // LUs 31 and 32 lie on either side of the word boundary: LU 31 is bit 30 of word 21, and LU 32
  // is bit 0 of word 22.
  PUTMKL(file_, 31, status);
  EXPECT_EQ(row()[21], 1 << 30);
  PUTMKL(file_, 32, status);
  EXPECT_EQ(row()[22], 1);
  EXPECT_TRUE(SETMKL(file_, 32, status));
  CLRSTW(file_, 31, status);
  EXPECT_EQ(row()[21], 0);
  EXPECT_FALSE(SETMKL(file_, 31, status));
  EXPECT_EQ(status, 0);
  CLRSTW(file_, 32, status);
  EXPECT_EQ(row()[21], marks[0]);
  EXPECT_EQ(row()[22], marks[1]);

  // Nothing outside the two mark words ever changes.
  const std::vector<int32_t> before(row(), row() + row_words::kWords);
  struct Refusal {
    int32_t context;
    int32_t lu;
    int32_t code;
  };
  // 0 and 33 are the nearest numbers outside the accepted range 1 to 32. The last case has a good
  // LU number but no set under the cursor.
  const Refusal refusals[] = {{file_, 0, record_io_codes::kBadLuNumber},
                              {file_, 33, record_io_codes::kBadLuNumber},
                              {file_, -5, record_io_codes::kBadLuNumber},
                              {unpositioned_, 5, codes::kSetUnpositioned}};
  for (const Refusal& r : refusals) {
    test::signalled.clear();
    PUTMKL(r.context, r.lu, status);
    EXPECT_EQ(status, r.code) << r.lu;
    EXPECT_FALSE(SETMKL(r.context, r.lu, status));
    CLRSTW(r.context, r.lu, status);
    // One signal per call, in call order, which is why the list is emptied for each case.
    ASSERT_EQ(test::signalled.size(), 3u) << r.lu;
    EXPECT_EQ(test::signalled[0].routine, "PUTMKL");
    EXPECT_EQ(test::signalled[1].routine, "SETMKL");
    EXPECT_EQ(test::signalled[2].routine, "CLRSTW");
  }
  EXPECT_EQ(std::vector<int32_t>(row(), row() + row_words::kWords), before);
  int32_t freed = -1;
  // A released block is refused as an invalid context, not as a live block without a set. `freed`
  // merely receives the status of the release.
  DEAACX(unpositioned_, freed);
  CLRSTW(unpositioned_, 5, status);
  EXPECT_EQ(status, codes::kInvalidContext);
}

// The marks sit in sets of two files on different LUs, so clearing LU 5 has to reach rows across
// LUs. LU 6 has the neighbouring bit in the same word and must keep its mark.
TEST_F(StoreFlagsTest, AReleasedLuLeavesNoMarkBehind) {
  int32_t status = -1;
  const int32_t second = make_file(lis_lu, 1, "L");
  for (int32_t context : {file_, second}) {
    PUTMKL(context, 5, status);
    PUTMKL(context, 6, status);
  }
  clear_lu_in_static_data(5);
  for (int32_t context : {file_, second}) {
    EXPECT_FALSE(SETMKL(context, 5, status));
    EXPECT_TRUE(SETMKL(context, 6, status));
  }
}

TEST_F(StoreFlagsTest, ApplicationFlagsOfObjects) {
  int32_t status = -1;
  SETOAF(file_, 0x2, status);
  // One common bit is enough for a true answer: 0x3 matches although just 0x2 is set, while 0x1
  // alone does not.
  EXPECT_TRUE(TSTOAF(file_, 0x3, status));
  EXPECT_FALSE(TSTOAF(file_, 0x1, status));
  // Clearing 0x3 when 0x2 is set is no error; bits that are already off stay off.
  CLROAF(file_, 0x3, status);
  EXPECT_FALSE(TSTOAF(file_, 0x2, status));
  EXPECT_EQ(status, 0);
  SETOAF(unpositioned_, 1, status);
  CLROAF(unpositioned_, 1, status);
  EXPECT_FALSE(TSTOAF(unpositioned_, 1, status));
  EXPECT_EQ(status, codes::kObjectUnpositioned);
  ASSERT_EQ(test::signalled.size(), 3u);
  EXPECT_EQ(test::signalled[0].routine, "SETOAF");
  EXPECT_EQ(test::signalled[1].routine, "CLROAF");
  EXPECT_EQ(test::signalled[2].routine, "TSTOAF");
}

// The enable flags are information for the caller. They do not hide a set, object or attribute
// from the searches or from the walk over sets.
TEST_F(StoreFlagsTest, DisabledEntriesAreStillWalkedAndFound) {
  int32_t status = -1;
  ENBLST(file_, 0, status);
  EXPECT_FALSE(ENBLDS(file_, status));
  ENBLOB(file_, 0, status);
  EXPECT_FALSE(ENBLDO(file_, status));
  SFNTAB(file_, "A", 2, status);
  ENBLAT(file_, 0, status);
  EXPECT_FALSE(ENBLDA(file_, status));
  EXPECT_EQ(status, 0);

  const int32_t x = new_context(file_);
  FNDSET(x, "P1", "PARAMETER", 2, status);
  EXPECT_EQ(status, 0);
  FNDOBJ(x, "X", -1, -1, 0, 2, status);
  EXPECT_EQ(status, 0);
  FNDATB(x, "A", 2, status);
  EXPECT_EQ(status, 0);
  int32_t sets = 0;
  for (INISET(x, status); status == 0; NXTSET(x, status)) ++sets;
  // The file holds FILE-HEADER, ORIGIN, CHANNEL "C1" and the disabled PARAMETER "P1", which the
  // walk still counts.
  EXPECT_EQ(sets, 4);

  ENBLST(file_, 1, status);
  // Any nonzero value such as 7 enables, just as 1 does.
  ENBLOB(file_, 7, status);
  ENBLAT(file_, 1, status);
  EXPECT_TRUE(ENBLDS(file_, status));
  EXPECT_TRUE(ENBLDO(file_, status));
  EXPECT_TRUE(ENBLDA(file_, status));
}

TEST_F(StoreFlagsTest, UnpositionedEnableFlagsAreSignalledUnderTheirNames) {
  struct Case {
    std::string_view routine;  // signalled under
    int32_t code;
    bool (*test)(int32_t context, int32_t& status);
  };
  // The setters return nothing, so their lambdas use the comma operator to yield a constant true.
  // `ENBLDO` signals under the name `ENBLOB`, so its row carries that name.
  const Case cases[] = {
      {"ENBLST", codes::kSetUnpositioned,
       [](int32_t c, int32_t& s) { return ENBLST(c, 0, s), true; }},
      {"ENBLDS", codes::kSetUnpositioned, [](int32_t c, int32_t& s) { return ENBLDS(c, s); }},
      {"ENBLOB", codes::kObjectUnpositioned,
       [](int32_t c, int32_t& s) { return ENBLOB(c, 0, s), true; }},
      {"ENBLOB", codes::kObjectUnpositioned, [](int32_t c, int32_t& s) { return ENBLDO(c, s); }},
      {"ENBLAT", codes::kAttributeUnpositioned,
       [](int32_t c, int32_t& s) { return ENBLAT(c, 0, s), true; }},
      {"ENBLDA", codes::kAttributeUnpositioned, [](int32_t c, int32_t& s) { return ENBLDA(c, s); }},
  };
  for (const Case& k : cases) {
    test::signalled.clear();
    int32_t status = -1;
    const bool answer = k.test(unpositioned_, status);
    EXPECT_EQ(status, k.code) << k.routine;
    EXPECT_EQ(test::signalled.at(0).routine, k.routine);
    // The constant true of the setters says nothing, so the answer is checked for the rows whose
    // name starts with `ENBLD`.
    if (k.routine.substr(0, 5) == "ENBLD") {
      EXPECT_FALSE(answer) << k.routine;
    }
  }
}

TEST_F(StoreFlagsTest, InvariantAttributes) {
  int32_t status = -1;
  SFNTAB(file_, "FIXED", 2, status);
  EXPECT_TRUE(INVAT(file_, status));
  SFNTAB(file_, "A", 2, status);
  EXPECT_FALSE(INVAT(file_, status));
  EXPECT_EQ(status, 0);
  // Without an attribute the answer is true, yet for a released block, below, it is false. The
  // answer means something only when the status is 0.
  EXPECT_TRUE(INVAT(unpositioned_, status));
  EXPECT_EQ(status, codes::kAttributeUnpositioned);
  EXPECT_EQ(test::signalled.at(0).routine, "INVAT");
  int32_t freed = -1;
  DEAACX(unpositioned_, freed);
  EXPECT_FALSE(INVAT(unpositioned_, status));
  EXPECT_EQ(status, codes::kInvalidContext);
}

TEST_F(StoreFlagsTest, RenamingChangesOnlyWhatIsGiven) {
  const int32_t* ob = object_record(cursor(file_, cw::kObject));
  const std::vector<int32_t> before(ob, ob + ob_words::kWords);
  int32_t status = -1;
  // -77 as origin or copy and a lone quotation mark as identifier mean "leave as it is". Comparing
  // the whole record shows that the copy number alone changed.
  RNMOBJ(file_, -77, 3, "\"", status);
  EXPECT_EQ(status, 0);
  std::vector<int32_t> expected = before;
  expected[ob_words::kCopy] = 3;
  EXPECT_EQ(std::vector<int32_t>(ob, ob + ob_words::kWords), expected);

  // Origin 9 is not among the file's origins, and the renaming still takes it.
  RNMOBJ(file_, 9, -77, "renamed", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ob[ob_words::kOrigin], 9);
  EXPECT_EQ(ob[ob_words::kCopy], 3);
  TextBuffer<20> identifier;
  CGTOID(identifier.text_arg(), file_, status);
  EXPECT_EQ(identifier.trimmed(), "renamed");

  RNMOBJ(unpositioned_, 1, 1, "Y", status);
  EXPECT_EQ(status, codes::kObjectUnpositioned);
  EXPECT_EQ(test::signalled.at(0).routine, "RNMOBJ");
}

TEST_F(StoreFlagsTest, AnOriginListedTwiceIsMarkedAtItsLaterEntry) {
  ASSERT_EQ(add_origin(file_, 5), 0);
  OriginTable table;
  ASSERT_TRUE(origin_table_of(row(), table));
  ASSERT_EQ(table.entries(), 2);
  // Entry 1 was made for origin 5; giving it the number 2 makes the table list origin 2 twice.
  table.at(1, origin_words::kNumber) = 2;
  // Different values in the two entries tell which one `SCLOPR` changes: the later becomes -1 and
  // the earlier keeps 40.
  table.at(0, origin_words::kAskedFor) = 40;
  table.at(1, origin_words::kAskedFor) = 41;
  int32_t status = -1;
  SCLOPR(file_, 2, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(table.at(0, origin_words::kAskedFor), 40);
  EXPECT_EQ(table.at(1, origin_words::kAskedFor), -1);
  // An origin missing from the table is a quiet failure with no signal, unlike the unpositioned
  // block below.
  SCLOPR(file_, 77, status);
  EXPECT_EQ(status, codes::kPlainFailure);
  EXPECT_TRUE(test::signalled.empty());
  SCLOPR(unpositioned_, 2, status);
  EXPECT_EQ(status, codes::kSetUnpositioned);
  EXPECT_EQ(test::signalled.at(0).routine, "SCLOPR");
}

}  // namespace
}  // namespace wellio
