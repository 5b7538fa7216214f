// Making sets: names, types, flags, templates, the rows they fill and the
// dummy file and ORIGIN set of an incomplete context.

#include "wellio/store/set_creation.h"

#include <gtest/gtest.h>

#include "wellio/foundation/memory_codes.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
namespace cw = context_words;
namespace rw = row_words;
using test::signals;

// Exercises CRTSET: how it settles a set's name, which types it refuses, how it fills the new row
// and template, and how it completes a block that lacks a file or an origin. SetUp gives each test
// a file with one origin on the DLIS LU, so sets made through file_ need no dummies. CRTSET leaves
// the block on the set it made, which is why the checks read the row and the name back through the
// same block.
class SetCreationTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = make_file(dlis_lu, 1, "MAIN FILE");
    ASSERT_EQ(add_origin(file_, 5), 0);
    test::signalled.clear();
  }
  static std::string set_name(int32_t context) {
    TextBuffer<255> name;
    int32_t status = -1;
    CGTSNM(name.text_arg(), context, status);
    return std::string(name.trimmed());
  }
  int32_t file_ = -1;
};

// A replaced name is no failure: the status stays 0 and one signal carries the new name. The cases
// share a file and depend on their order: zones is stored as ZONES, so the ZONES after it is a
// duplicate. Replacements run 50, 51, 52, counting replaced names and not sets.
TEST_F(SetCreationTest, NamesAreKeptRaisedOrReplaced) {
  struct Case {
    const char* given;
    const char* stored;
    int32_t signal;  // 0: none
  };
  const Case cases[] = {
      {"0.ABC", "50", store_codes::kSetNameInvalid},  // a digit and a dot
      {"A.BC", "A.BC", 0},
      {"zones", "ZONES", 0},
      {"ZONES", "51", store_codes::kSetNameExists},
      {"5", "5", 0},
      {"5.", "52", store_codes::kSetNameInvalid},
  };
  for (const Case& c : cases) {
    test::signalled.clear();
    int32_t status = -1;
    CRTSET(file_, 3, c.given, "CHANNEL", 0, status);
    EXPECT_EQ(status, 0) << c.given;
    EXPECT_EQ(set_name(file_), c.stored) << c.given;
    if (c.signal == 0) {
      EXPECT_TRUE(test::signalled.empty()) << c.given;
    } else {
      ASSERT_EQ(test::signalled.size(), 1u) << c.given;
      EXPECT_EQ(test::signalled[0].code, c.signal);
      EXPECT_EQ(test::signalled[0].routine, "CRTSET");
      EXPECT_EQ(test::signalled[0].args.at(1), c.stored);
    }
  }
  // The same name in another file is kept.
  const int32_t other = make_file(dlis_lu, 2, "OTHER");
  add_origin(other, 5);
  int32_t status = -1;
  CRTSET(other, 3, "ZONES", "CHANNEL", 0, status);
  EXPECT_EQ(set_name(other), "ZONES");
  test::expect_store_whole();
}

// The short and the long spelling are refused whatever their case. The unchanged next_free_row
// shows that a refusal leaves no row taken.
TEST_F(SetCreationTest, FileHeadersAreRefused) {
  const int32_t rows_before = store_state().next_free_row;
  for (const char* type : {"fhr", "File-Header", "FHR"}) {
    test::signalled.clear();
    int32_t status = -1;
    CRTSET(file_, 0, "X", type, 0, status);
    EXPECT_EQ(status, store_codes::kUseFileHeaderRoutines) << type;
    EXPECT_EQ(test::signalled,
              (std::vector<test::Signalled>{{store_codes::kUseFileHeaderRoutines, "CRTSET", {}}}));
  }
  EXPECT_EQ(store_state().next_free_row, rows_before);
}

// Three unnamed sets of one type sit in one file without clashing. Each has -1 as its name word,
// and asking for the name yields kBlankString with empty text.
TEST_F(SetCreationTest, BlankOrStarNamesLeaveTheSetUnnamed) {
  for (const char* name : {"", "   ", "*"}) {
    int32_t status = -1;
    CRTSET(file_, 3, name, "CHANNEL", 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(set_row(file_)[rw::kSetName], -1) << '"' << name << '"';
    EXPECT_EQ(set_row(file_)[rw::kContents], row_contents::kType);
    TextBuffer<20> text;
    CGTSNM(text.text_arg(), file_, status);
    EXPECT_EQ(status, memory_codes::kBlankString);
    EXPECT_EQ(text.trimmed(), "");
  }
}

TEST_F(SetCreationTest, RowsCopyTheirFileAndTemplatesHaveRoomByRecordType) {
  const int32_t* file = sdt_row(cursor(file_, cw::kFile));
  struct Case {
    int32_t lu_kind;  // 0 DLIS, 1 LIS
    int32_t record_type;
    int32_t flag;
    const char* type;
    int32_t entries;
    int32_t flags;
  };
  const Case cases[] = {
      {0, 4, 0, "FRAME", 11, 0},     {0, 3, 1, "CHANNEL", 8, 0x6},   {0, 1, 1, "ORIGIN", 20, 0},
      {0, 99, 0, "PARAMETER", 5, 0}, {1, 64, 0, "FRAME", 20, 0x100}, {1, 34, 1, "TOOL", 8, 0x106},
      {1, 4, 0, "OTHER", 5, 0x100},
  };
  const int32_t lis_file = make_file(lis_lu, 1, "LIS FILE");
  add_origin(lis_file, 3);
  for (const Case& c : cases) {
    const int32_t context = c.lu_kind == 0 ? file_ : lis_file;
    int32_t status = -1;
    // Each case asks for the name S, so repeats within a file are given other names; that does not
    // matter here, as the status stays 0.
    CRTSET(context, c.record_type, "S", c.type, c.flag, status);
    ASSERT_EQ(status, 0) << c.type;
    const int32_t* row = set_row(context);
    // One leading word plus 11 words per entry: a CHANNEL template with room for 8 entries has 1 +
    // 11 * 8 = 89 words.
    EXPECT_EQ(row[rw::kTemplateWords], 1 + 11 * c.entries) << c.type;
    // A flag argument of 1 becomes 0x6 in the row, except for an ORIGIN set, which ignores it. A
    // set on the LIS LU adds 0x100, so the TOOL case ends at 0x106.
    EXPECT_EQ(row[rw::kFlags], c.flags) << c.type;
    EXPECT_EQ(row[rw::kRecordType], c.record_type);
    EXPECT_EQ(row[rw::kLu], c.lu_kind == 0 ? dlis_lu : lis_lu);
    EXPECT_EQ(stored_text(row[rw::kSetType]), c.type);
    TemplateWords sh;
    ASSERT_TRUE(template_of(row, sh));
    // Word 0 is the offset at which the entries end, so 1 means that none has been added yet.
    EXPECT_EQ(sh.words[0], 1);
    EXPECT_TRUE(sh.empty());
    EXPECT_EQ(sh.words[2], -1);
    EXPECT_EQ(sh.words[7], kValueInside);
    EXPECT_EQ(cursor(context, cw::kObject), -1);
    EXPECT_EQ(sdt_row(cursor(context, cw::kFile))[rw::kLastSet], cursor(context, cw::kSet));
  }
  const int32_t* row = set_row(file_);
  for (int32_t w : {rw::kOriginTable, rw::kSequence, rw::kFileName, rw::kFid}) {
    EXPECT_EQ(row[w], file[w]) << w;
  }
  EXPECT_EQ(row[rw::kNextLu], -1);
  EXPECT_EQ(row[rw::kNextFile], -1);
  EXPECT_EQ(row[rw::kLastSet], -1);
  const test::StoreCounts counts = test::expect_store_whole();
  EXPECT_EQ(counts.files, 2);
  EXPECT_EQ(counts.sets, 4 + 7);
}

// The block stands on an LU but on no file, even though that LU already has one. CRTSET fills both
// gaps before it makes the CHANNEL set: a dummy file through SCRTFH, then an ORIGIN set through
// SCRTDO, each announced by a pair of signals.
TEST_F(SetCreationTest, AContextWithoutAFileGetsADummyFileAndOriginSet) {
  const int32_t context = context_on_lu(dlis_lu);
  int32_t status = -1;
  test::signalled.clear();
  test::builder_calls.clear();
  CRTSET(context, 3, "CH", "CHANNEL", 0, status);
  EXPECT_EQ(status, 0);
  const std::vector<test::Signalled> expected = {
      {store_codes::kOutsideFile, "CRSTCX", {"CHANNEL"}},
      {store_codes::kDummyFileMade, "CRSTCX", {}},
      {store_codes::kOutsideOrigin, "CRSTCX", {"CHANNEL"}},
      {store_codes::kDummyOriginMade, "CRSTCX", {}},
  };
  EXPECT_EQ(test::signalled, expected);
  EXPECT_EQ(test::builder_calls, (std::vector<std::string>{"SCRTFH", "SCRTDO"}));
  // The counter holds the next number to give: this file took 1, as its name shows, and left 2.
  EXPECT_EQ(store_state().dummy_files, 2);
  TextBuffer<65> name;
  CGTFIL(name.text_arg(), context, status);
  EXPECT_EQ(name.trimmed(), "PELKO .  1");
  EXPECT_EQ(IGTFSN(context, status), 1);
  EXPECT_EQ(set_name(context), "CH");
  // The dummy file is the LU's second file and its current one.
  const int32_t dummy = cursor(context, cw::kFile);
  EXPECT_EQ(sdt_row(cursor(file_, cw::kFile))[rw::kNextFile], dummy);
  const int32_t ld = lu_row(dlis_lu)->descriptor;
  EXPECT_EQ(library_pool()[ld + lu_words::kFileCursor], dummy);
  // Its sets: FILE-HEADER, ORIGIN, CHANNEL; the ORIGIN object has the file's
  // FILE-HEADER origin.
  SINSET(context, status);
  SINOBJ(context, status);
  const int32_t origin = IGTOOR(context, status);
  SNXSET(context, status);
  TextBuffer<255> type;
  CGTTYP(type.text_arg(), context, status);
  EXPECT_EQ(type.trimmed(), "ORIGIN");
  SINOBJ(context, status);
  EXPECT_EQ(IGTOOR(context, status), origin);
  EXPECT_EQ(IGTDOR(context, status), origin);
  SNXSET(context, status);
  CGTTYP(type.text_arg(), context, status);
  EXPECT_EQ(type.trimmed(), "CHANNEL");
  test::expect_store_whole();
}

// The new block does not stand on the file just made on its LU, so a dummy file is still needed. A
// set that is itself of type ORIGIN does not call for SCRTDO.
TEST_F(SetCreationTest, AnOriginSetNeedsNoDummyOriginSet) {
  make_file(lis_lu, 1, "L");
  const int32_t context = context_on_lu(lis_lu);
  int32_t status = -1;
  test::signalled.clear();
  test::builder_calls.clear();
  CRTSET(context, 1, "0", "ORIGIN", 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::builder_calls, (std::vector<std::string>{"SCRTFH"}));
  EXPECT_EQ(set_row(context)[rw::kFlags], row_flags::kLisSet);  // the flag is not taken
  EXPECT_TRUE(signals(store_codes::kOutsideOrigin).empty());
  EXPECT_EQ(signals(store_codes::kDummyFileMade).size(), 1u);
}

TEST_F(SetCreationTest, ARefusedLuGivesTheRowBack) {
  int32_t status = -1;
  int32_t probe = -1;
  // Taking a row and giving it back tells which row comes next. The CRSTAI after the failed CRTSET
  // must return the same one, which it could not if the row had been kept.
  CRSTAI(probe, status);
  give_row_back(probe);
  LUDELU(dlis_lu, status);
  test::signalled.clear();
  CRTSET(file_, 3, "CH", "CHANNEL", 0, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  ASSERT_EQ(test::signalled.size(), 1u);
  EXPECT_EQ(test::signalled[0].routine, "SLULDP");
  int32_t row = -1;
  CRSTAI(row, status);
  EXPECT_EQ(row, probe);

  // A block without an LU leads to two signals in order: IGTLU reports that none is positioned,
  // then SLULDP refuses the LU number.
  const int32_t fresh = new_context();
  test::signalled.clear();
  CRTSET(fresh, 3, "CH", "CHANNEL", 0, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  ASSERT_EQ(test::signalled.size(), 2u);
  EXPECT_EQ(test::signalled[0], (test::Signalled{store_codes::kLuUnpositioned, "IGTLU", {}}));
  EXPECT_EQ(test::signalled[1].routine, "SLULDP");
}

}  // namespace
}  // namespace wellio
