// The standard sets: FILE-HEADER files made by CRTFHS, ORIGIN objects made
// by ICRTDO, the FRAME, CHANNEL, UPDATE and TR templates, and the dummy
// file and ORIGIN set the creators make with them.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/dates.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/tests/standard_sets_fixture.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace rw = row_words;
using test::cursor;

// Each test builds sets with the creators, then reads them back through context blocks whose
// cursors name the LU, file, set and object they stand on. Status variables start at -1 so that a
// routine that never writes its status cannot pass as 0. Signals raised on the way pile up in
// test::signalled, so tests that count them clear it first. expect_store_whole checks the chains
// and returns the counts used as totals.
class StandardSetsTest : public test::StandardSetTest {};

// The number of entries of the template of the set a block stands on.
int32_t standard_attribute_count(int32_t context) {
  // This counts labels, not values: an attribute that is absent in the object still counts, as the
  // dummy ORIGIN set shows with 20 entries and no DESCENT-NUMBER.
  return static_cast<int32_t>(test::template_labels(context).size());
}

TEST_F(StandardSetsTest, TwoFileHeadersMakeTwoFilesInCreationOrder) {
  const int32_t first = new_file(dlis_lu, 1, "FIRST");
  const int32_t second = new_file(dlis_lu, 2, "SECOND");
  struct Expected {
    int32_t context;
    int32_t origin;
    std::string identifier;
    std::string sequence;
    std::string id;
  };
  const Expected expected[] = {{first, 1, "1", "1", "FIRST"}, {second, 2, "2", "2", "SECOND"}};
  const int32_t walker = context_on_lu(dlis_lu);
  int32_t status = -1;
  // The walker stands only on the LU until this call puts it on the first file. The status is
  // carried into the loop, where SNXFIL renews it at the end of each pass, so after two files it
  // must be kNoNextFile, which proves there is no third.
  SINFIL(walker, status);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_EQ(status, 0);
    // The files follow each other on the LU, and each block stands on its
    // file's FILE-HEADER set and object.
    EXPECT_EQ(cursor(walker, cw::kFile), cursor(e.context, cw::kFile));
    // A file and its FILE-HEADER set share one row, so both cursors hold the same number right
    // after creation.
    EXPECT_EQ(cursor(e.context, cw::kSet), cursor(e.context, cw::kFile));
    EXPECT_EQ(test::cursor_text(CGTTYP, e.context), "FILE-HEADER");
    EXPECT_EQ(IGTLT(e.context, status), 0);
    EXPECT_EQ(test::cursor_text(CGTFIL, e.context), e.id);
    EXPECT_EQ(IGTOOR(e.context, status), e.origin);
    EXPECT_EQ(IGTOCN(e.context, status), 0);
    EXPECT_EQ(test::cursor_text(CGTOID, e.context), e.identifier);
    EXPECT_EQ(test::template_labels(e.context),
              (std::vector<std::string>{"SEQUENCE-NUMBER", "ID"}));
    EXPECT_EQ(test::text_value(e.context, "SEQUENCE-NUMBER"), e.sequence);
    // The stored length is fixed, whatever the text: "1" still takes 10 characters here, and
    // "FIRST" takes 65 below.
    EXPECT_EQ(IGTSL(e.context, "SEQUENCE-NUMBER", 0, 1, status), 10);
    EXPECT_EQ(test::text_value(e.context, "ID"), e.id);
    EXPECT_EQ(IGTSL(e.context, "ID", 0, 1, status), 65);
    SNXFIL(walker, status);
  }
  EXPECT_EQ(status, store_codes::kNoNextFile);
  // The counter holds the number the next dummy file will take. It starts at 1, and each CRTFHS
  // file moves it on as well, so two files leave 3 although no dummy file was made.
  EXPECT_EQ(store_state().dummy_files, 3);
  test::expect_store_whole();
}

TEST_F(StandardSetsTest, ARefusedLuMakesNoFile) {
  const int32_t context = new_context();
  int32_t status = -1;
  CRTFHS(context, 33, 1, "NONE", status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  // A refused LU must leave no trace: the LU chain is still empty (-1), and the dummy file counter
  // further down is still at its starting value of 1.
  EXPECT_EQ(store_state().first_lu, -1);
  EXPECT_EQ(test::expect_store_whole().files, 0);
  EXPECT_EQ(store_state().dummy_files, 1);
}

TEST_F(StandardSetsTest, AnOriginObjectTakesTheFileHeadersOriginAndTheFields) {
  // Four draws use up 1 to 4, so the 5 found later can only have come from the header object and
  // not from a fresh start at 1.
  for (int32_t k = 0; k < 4; ++k) IDNEXT(1);  // the file's header object gets origin 5
  const int32_t file = new_file(dlis_lu, 1, "FILE ONE");
  int32_t status = -1;
  // The 2 set here must come back as the second element of CREATION-TIME.
  SETDTZ(2, status);
  test::OriginFields fields;
  fields.field_name = " ";
  fields.file_set_number = -7;
  fields.programs = {"ONE", "TWO", "THREE"};
  const int32_t context = new_context(file);
  // The fields are passed as a variable because the call writes the drawn file set number back
  // into them.
  const int32_t origin = make_origin(context, fields, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(origin, 5);
  EXPECT_EQ(IGTOOR(context, status), 5);
  EXPECT_EQ(IGTDOR(context, status), 5);
  EXPECT_EQ(test::cursor_text(CGTOID, context), "2");  // the process's first CNXTID
  EXPECT_EQ(test::cursor_text(CGTTYP, context), "ORIGIN");
  EXPECT_EQ(test::cursor_text(CGTSNM, context), "0");
  EXPECT_EQ(IGTLT(context, status), 1);
  EXPECT_EQ(standard_attribute_count(context), 20);

  EXPECT_EQ(test::text_value(context, "FILE-ID"), "FILE ONE");
  // The field name was passed blank, so this text is the default that ICRTDO fills in.
  EXPECT_EQ(test::text_value(context, "FIELD-NAME"), "WILDCAT");
  // A FILE-SET-NUMBER below 0 is drawn (1..16383, in order from 100 here)
  // and written back.
  EXPECT_EQ(fields.file_set_number, 100);
  EXPECT_EQ(IGTVL(context, "FILE-SET-NUMBER", 0, "\"", 1, status), 100);
  EXPECT_EQ(IGTCT(context, "PROGRAMS", status), 3);
  EXPECT_EQ(test::text_value(context, "PROGRAMS", 1), "ONE");
  EXPECT_EQ(test::text_value(context, "PROGRAMS", 3), "THREE");
  // RUN-NUMBER 12 reads as "12" in 10 characters.
  TextBuffer<10> run;
  CGTVL(run.text_arg(), context, "RUN-NUMBER", 0, "\"", 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(run.view(), "12        ");
  EXPECT_EQ(IGTVL(context, "FILE-NUMBER", 0, "\"", 1, status), 7);
  EXPECT_EQ(IGTVL(context, "PRODUCER-CODE", 0, "\"", 1, status), 440);
  EXPECT_EQ(IGTVL(context, "NAME-SPACE-VERSION", 0, "\"", 1, status), 3);
  EXPECT_EQ(test::text_value(context, "NAME-SPACE-NAME"), "NS");
  // CREATION-TIME: the fixed clock's local time (TZ=UTC) in the library's
  // zone.
  const int32_t expected_time[] = {97, 2, 3, 5, 13, 4, 7, 0};
  // Element numbers count from 1 and the array from 0, hence s - 1: element 1 must be 97 and
  // element 8 must be 0.
  for (int32_t s = 1; s <= 8; ++s) {
    EXPECT_EQ(IGTVL(context, "CREATION-TIME", s, "\"", 1, status), expected_time[s - 1]) << s;
    EXPECT_EQ(status, 0);
  }
  test::expect_store_whole();
}

TEST_F(StandardSetsTest, BlankTextsAndSmallNumbersLeaveAttributesAbsent) {
  struct Case {
    const char* label;
    bool absent_when_unset;  // what a blank text, no PROGRAMS or a number below 1 does
  };
  // The labels marked false never end up absent: a blank field name, for example, becomes a
  // default text, and FILE-ID is taken from the file's header instead of from the fields.
  const Case cases[] = {{"FILE-SET-NAME", true}, {"ORDER-NUMBER", true}, {"WELL-ID", true},
                        {"COMPANY", true},       {"PROGRAMS", true},     {"DESCENT-NUMBER", true},
                        {"RUN-NUMBER", true},    {"WELL-NAME", false},   {"PRODUCT", false},
                        {"FIELD-NAME", false},   {"FILE-ID", false},     {"CREATION-TIME", false}};
  test::OriginFields unset;
  unset.file_set_name = unset.order_number = unset.well_id = unset.company = " ";
  unset.well_name = unset.product = unset.field_name = " ";
  // Zero and a negative number are both tried, since the rule is "below 1" and not just "zero".
  unset.descent_number = 0;
  unset.run_number = -1;
  test::OriginFields set;
  // PROGRAMS is empty in the fixture's fields, so the filled-in case has to add one.
  set.programs = {"P"};
  const int32_t unset_origin = new_context(new_file(dlis_lu, 1, "UNSET"));
  make_origin(unset_origin, unset);
  const int32_t set_origin = new_context(new_file(dlis_lu, 2, "SET"));
  make_origin(set_origin, set);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int32_t status = -1;
    IGTCT(unset_origin, c.label, status);
    // Comparing the two booleans checks both directions at once: labels marked true must be
    // absent, and the others must not be.
    EXPECT_EQ(status == store_codes::kAbsentValue, c.absent_when_unset);
    IGTCT(set_origin, c.label, status);
    // The same labels in the filled-in object show that an absence above comes from the input and
    // not from a label the template lacks.
    EXPECT_NE(status, store_codes::kAbsentValue);
  }
}

TEST_F(StandardSetsTest, MoreProgramsThanTheArrayHoldsStoresOnlyThoseItHolds) {
  const int32_t context = new_context(new_file(dlis_lu, 1, "F"));
  std::string programs = "AB";
  int32_t file_set_number = 1;
  int32_t status = -1;
  // The array holds two elements of one character, "A" and "B", while the count says 5. The count
  // must be cut to 2, or the read would run past the end of the string.
  ICRTDO(context, " ", 1, " ", " ", " ", TextArray(programs.data(), 1, 2), 5, " ", 0, 0, " ", " ",
         " ", 0, " ", " ", " ", 0, file_set_number, status);
  // The test accepts success or a status of severity 1, and does not fix which one it is.
  EXPECT_LE(severity_of(status), 1);
  EXPECT_EQ(IGTCT(context, "PROGRAMS", status), 2);
  EXPECT_EQ(test::text_value(context, "PROGRAMS", 2), "B");
}

TEST_F(StandardSetsTest, ASecondOriginSetInAFileRenumbersItsObject) {
  const int32_t file = new_file(dlis_lu, 1, "F");
  const int32_t first = make_origin(new_context(file));
  // Only what the second creation signals may count below.
  test::signalled.clear();
  const int32_t context = new_context(file);
  int32_t status = -1;
  test::OriginFields fields;
  const int32_t second = make_origin(context, fields, status);
  EXPECT_EQ(status, store_codes::kOriginRenumbered);
  EXPECT_NE(second, first);
  // The new number is drawn, so only its range and its difference from the first one are checked.
  EXPECT_GE(second, 1);
  EXPECT_LE(second, 16383);
  ASSERT_EQ(test::signals(store_codes::kOriginRenumbered).size(), 1u);
  // The signal's arguments are the old origin, the file's name and the new origin, in that order.
  EXPECT_EQ(test::signals(store_codes::kOriginRenumbered)[0].args,
            (std::vector<std::string>{std::to_string(first), "F", std::to_string(second)}));
  EXPECT_EQ(test::cursor_text(CGTSNM, context), "0");
  EXPECT_NE(cursor(context, cw::kSet), cursor(new_context(file), cw::kSet));
  // The first ORIGIN object took "2", so the second gets the next identifier.
  EXPECT_EQ(test::cursor_text(CGTOID, context), "3");
  test::expect_store_whole();
}

TEST_F(StandardSetsTest, AnOriginNeedsAnLu) {
  const int32_t context = new_context();
  test::OriginFields fields;
  int32_t status = -1;
  // Without an LU there is nowhere to put even a dummy file, so the call returns -1 and makes no
  // set.
  EXPECT_EQ(make_origin(context, fields, status), -1);
  EXPECT_EQ(status, store_codes::kLuUnpositioned);
  ASSERT_EQ(test::signals(store_codes::kLuUnpositioned).size(), 1u);
  EXPECT_EQ(test::signals(store_codes::kLuUnpositioned)[0].routine, "ICRTDO");
  EXPECT_EQ(test::expect_store_whole().sets, 0);
}

TEST_F(StandardSetsTest, AnOriginInAContextWithoutAFileComesAfterADummyFile) {
  new_file(dlis_lu, 1, "F");
  const int32_t context = context_on_lu(dlis_lu);
  test::signalled.clear();
  const int32_t origin = make_origin(context);
  EXPECT_GE(origin, 1);
  // File F moved the counter from 1 to 2, and the dummy file then took that 2 into its name.
  EXPECT_EQ(test::cursor_text(CGTFIL, context), "PELKO .  2");
  EXPECT_EQ(test::signals(store_codes::kDummyFileMade).size(), 1u);
  // The set being made is itself an ORIGIN, so no dummy one may be put in front of it.
  EXPECT_TRUE(test::signals(store_codes::kDummyOriginMade).empty());
  // File F's FILE-HEADER, the dummy file's and its one ORIGIN set.
  EXPECT_EQ(test::expect_store_whole().sets, 3);
}

TEST_F(StandardSetsTest, ASetOutsideAFileGetsADummyFileAndOriginSet) {
  new_file(dlis_lu, 1, "F");
  const int32_t context = context_on_lu(dlis_lu);
  test::signalled.clear();
  int32_t status = -1;
  // The call succeeds although it raises four signals: the missing file and ORIGIN set are
  // supplied, not refused.
  CRTSET(context, 3, "CH", "CHANNEL", 0, status);
  EXPECT_EQ(status, 0);
  std::vector<int32_t> order;
  for (const test::Signalled& s : test::signalled) order.push_back(s.code);
  // The order matters because the dummy ORIGIN set needs a file to stand in, so the file is dealt
  // with first.
  EXPECT_EQ(order,
            (std::vector<int32_t>{store_codes::kOutsideFile, store_codes::kDummyFileMade,
                                  store_codes::kOutsideOrigin, store_codes::kDummyOriginMade}));
  // The dummy file takes the counter after the CRTFHS file, which counted
  // too; the dummy file counts once.
  EXPECT_EQ(test::cursor_text(CGTFIL, context), "PELKO .  2");
  EXPECT_EQ(store_state().dummy_files, 3);
  EXPECT_EQ(test::cursor_text(CGTSNM, context), "CH");
  // A second block does the walking, so that context stays on set CH for the comparison at the
  // end.
  const int32_t walker = new_context(context);
  SINSET(walker, status);
  EXPECT_EQ(test::template_labels(walker), (std::vector<std::string>{"SEQUENCE-NUMBER", "ID"}));
  SINOBJ(walker, status);
  EXPECT_EQ(test::cursor_text(CGTOID, walker), "2");
  EXPECT_EQ(test::text_value(walker, "SEQUENCE-NUMBER"), "2");
  // This is kept before the walker moves on, because the dummy ORIGIN object must carry the same
  // origin as the file header object.
  const int32_t header_origin = IGTOOR(walker, status);
  SNXSET(walker, status);
  EXPECT_EQ(test::cursor_text(CGTTYP, walker), "ORIGIN");
  EXPECT_EQ(standard_attribute_count(walker), 20);
  SINOBJ(walker, status);
  EXPECT_EQ(IGTOOR(walker, status), header_origin);
  EXPECT_EQ(test::text_value(walker, "FILE-ID"), "PELKO .  2");
  EXPECT_EQ(test::text_value(walker, "FIELD-NAME"), "WILDCAT");
  IGTCT(walker, "DESCENT-NUMBER", status);
  EXPECT_EQ(status, store_codes::kAbsentValue);
  SNXSET(walker, status);
  // Set CH comes third, after the FILE-HEADER and ORIGIN sets made on its behalf.
  EXPECT_EQ(cursor(walker, cw::kSet), cursor(context, cw::kSet));
  test::expect_store_whole();
}

TEST_F(StandardSetsTest, AnOriginSetOutsideAnOriginContextMakesNoDummyOrigin) {
  new_file(dlis_lu, 1, "F");
  const int32_t context = new_context(new_file(dlis_lu, 2, "G"));
  test::signalled.clear();
  int32_t status = -1;
  CRTSET(context, 1, "0", "ORIGIN", 0, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(test::signalled.empty());
  // The three sets are the FILE-HEADER sets of F and G and the one ORIGIN set asked for.
  EXPECT_EQ(test::expect_store_whole().sets, 3);
}

TEST_F(StandardSetsTest, FrameAndChannelTemplatesFollowTheLusFormat) {
  struct Case {
    void (*make)(const int32_t&, int32_t&);
    bool lis;
    const char* type;
    int32_t record_type;
    int32_t attributes;
  };
  const Case cases[] = {{CRFRAM, false, "FRAME", 4, 8},
                        {CRFRAM, true, "FRAME", 64, 16},
                        {CRCHAN, false, "CHANNEL", 3, 8},
                        {CRCHAN, true, "CHANNEL", 64, 14}};
  const int32_t dlis_file = new_file(dlis_lu, 1, "D");
  // Each file gets its ORIGIN set first, so that the creators under test need not add a dummy one.
  make_origin(new_context(dlis_file));
  const int32_t lis_file = new_file(lis_lu, 1, "L");
  make_origin(new_context(lis_file));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + std::string(c.lis ? " LIS" : " DLIS"));
    const int32_t context = new_context(c.lis ? lis_file : dlis_file);
    int32_t status = -1;
    c.make(context, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::cursor_text(CGTTYP, context), c.type);
    EXPECT_EQ(IGTLT(context, status), c.record_type);
    EXPECT_EQ(standard_attribute_count(context), c.attributes);
    const std::string name = test::cursor_text(CGTSNM, context);
    EXPECT_FALSE(name.empty());
    EXPECT_LE(name.size(), 6u);
    // Comparing the function pointer picks the attribute to look at: CHANNELS must have count 0 in
    // a FRAME template, AXIS count 1 in a CHANNEL template.
    EXPECT_EQ(IGTCT(context, c.make == CRFRAM ? "CHANNELS" : "AXIS", status),
              c.make == CRFRAM ? 0 : 1);
  }
  EXPECT_TRUE(test::signals(store_codes::kSetNotMade).empty());
  test::expect_store_whole();
}

TEST_F(StandardSetsTest, AFrameOrChannelSetThatCannotBeMadeIsSignalled) {
  const int32_t file = new_file(dlis_lu, 1, "D");
  int32_t status = -1;
  // The LU is released while the store still holds its file, so the blocks look positioned but no
  // set can be made.
  LUDELU(dlis_lu, status);
  struct Case {
    void (*make)(const int32_t&, int32_t&);
    const char* routine;
    const char* type;
  };
  for (const Case& c : {Case{CRFRAM, "CRFRAM", "FRAME"}, Case{CRCHAN, "CRCHAN", "CHANNEL"}}) {
    const std::string routine = c.routine;
    const std::string type = c.type;
    test::signalled.clear();
    const int32_t context = new_context(file);
    c.make(context, status);
    // The caller gets the status of the underlying failure, while kSetNotMade goes out only as a
    // signal naming the creator and the set type.
    EXPECT_EQ(status, record_io_codes::kLuNotOpen) << routine;
    ASSERT_EQ(test::signals(store_codes::kSetNotMade).size(), 1u) << routine;
    EXPECT_EQ(test::signals(store_codes::kSetNotMade)[0],
              (test::Signalled{store_codes::kSetNotMade, routine, {type}}));
  }
}

TEST_F(StandardSetsTest, UpdateSetsTakeTheAttributesTheirSwitchesAskFor) {
  const int32_t file = new_file(dlis_lu, 1, "D");
  make_origin(new_context(file));
  const int32_t context = new_context(file);
  int32_t status = -1;
  // Five of the ten numbers are nonzero, yet nine labels result, so template entries do not match
  // the switches one for one.
  CRTUPS(context, 1, 0, 0, 0, 1, 0, 1, 0, 1, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor_text(CGTTYP, context), "UPDATE");
  EXPECT_EQ(IGTLT(context, status), 7);
  EXPECT_EQ(test::template_labels(context),
            (std::vector<std::string>{"TIME", "OBJECT", "ATTRIBUTE", "NEW", "OLD", "BOREHOLE-DEPTH",
                                      "TAG-CHANNEL", "FRAME-TYPES", "COMMENT"}));
  // The mask keeps the three lowest flag bits. 0x6 means the lowest is clear and the next two are
  // set, and higher bits are left unchecked.
  EXPECT_EQ(SDTSF(context, 0, status) & 0x7, 0x6);
  EXPECT_EQ(IGTCT(context, "FRAME-TYPES", status), 1);
  // The count of 1 comes from the template's default, which this status reports.
  EXPECT_EQ(status, store_codes::kDefaultValue);

  const int32_t outside = context_on_lu(dlis_lu);
  test::signalled.clear();
  // Unlike CRTSET, CRTUPS makes no dummy file for a block outside a file: it refuses with one
  // signal.
  CRTUPS(outside, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, status);
  EXPECT_EQ(status, store_codes::kFileUnpositioned);
  ASSERT_EQ(test::signalled.size(), 1u);
  EXPECT_EQ(test::signalled[0].routine, "CRTUPS");
}

TEST_F(StandardSetsTest, TrSetsTakeTheRecordTypeOfTheLusCurrentRecord) {
  const int32_t file = new_file(dlis_lu, 1, "D");
  make_origin(new_context(file));
  const int32_t context = new_context(file);
  int32_t status = -1;
  // The LU has no current record yet, so there is no type to take. The count of 2 below is the
  // FILE-HEADER and ORIGIN sets alone.
  CRTTRS(context, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(test::expect_store_whole().sets, 2);

  const int32_t ld = lu_row(dlis_lu)->descriptor;
  // This gives the LU a current record of type 47, which the same CRTTRS call then picks up as the
  // set's record type.
  LU2CRE(ld, 47, 0, 0, status);
  ASSERT_EQ(status, 0);
  CRTTRS(context, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::cursor_text(CGTTYP, context), "TR");
  EXPECT_EQ(IGTLT(context, status), 47);
  EXPECT_EQ(test::template_labels(context), std::vector<std::string>{"TR"});
  EXPECT_EQ(IGTLRP(context, "TR", status), 65);
}

}  // namespace
}  // namespace wellio
