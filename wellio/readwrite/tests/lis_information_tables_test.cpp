// LIS information tables (records of types 34 and 42) read into sets and
// written back: rows and columns, tables without row names, damaged
// component headers, refusals, the sizes the writer gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/tests/test_handlers.h"
#include "wellio/readwrite/lis_information_tables.h"
#include "wellio/readwrite/read_filter.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"

namespace wellio {
namespace {

using test::Bytes;
using test::header_objects;
using test::LisRecord;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace table_codes = readwrite_codes;

// A component is a 12-byte header and its value, so the parts start at 0 (type), 16 (APIN), 32
// (its VALU, 12 characters), 56 (UWID) and 72 (its VALU, 9 characters), and the body ends at 93.
// The tests that damage or cut this table rely on these offsets.
Bytes cons_table() {
  return lis::table_body({lis::table_type_component("CONS"), lis::row_component("APIN"),
                          lis::text_component("VALU", "50-123-45678"), lis::row_component("UWID"),
                          lis::text_component("VALU", "WELL-0001", "NONE")});
}

class LisInformationTablesTest : public test::LisTest {
 protected:
  // An input LU whose current record is the unit's first static record; a
  // block on the file (the LU's current file).
  int32_t at_first_static_record(const test::StaticRecords& records, int32_t& file,
                                 int32_t mode = 0) {
    // The counter in the name gives every unit a file of its own, so one test can call this
    // several times.
    const int32_t lu = lis_input(test::lis_unit_with(records).bytes(),
                                 "at" + std::to_string(++units_) + ".lis", mode);
    int32_t status = -1;
    file = open_next(lu, &status);
    int32_t type = 0;
    // Finds the type of the coming record and leaves its body to be read by R734, which the tests
    // call next.
    SLUREA(lu_row(lu)->descriptor, type, status);
    EXPECT_EQ(type, records.at(0).first);
    // Signals from opening the unit are dropped, so the tests count those of their own calls.
    signalled.clear();
    return lu;
  }

  // Number of units made so far by this fixture; it serves to keep their file names apart.
  int units_ = 0;
};

TEST_F(LisInformationTablesTest, AConstantTableIsASetOfRowsAndColumns) {
  const int32_t lu =
      lis_input(test::lis_unit_with({{lis::kWellsiteDataType, cons_table()}}).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  // Warnings are accepted here; what counts is the set that was stored.
  EXPECT_LE(severity_of(status), 2);
  EXPECT_EQ(header_objects(file, "CONS"), (std::vector<std::string>{"MNEM=APIN;VALU=50-123-45678;",
                                                                    "MNEM=UWID;VALU=WELL-0001;"}));
  const int32_t set = new_context(file);
  ASSERT_TRUE(test::on_first_object(set, "CONS"));
  EXPECT_EQ(test::cursor_text_of(CGTSNM, set), "2");
  EXPECT_EQ(IGTLT(set, status), 34);
  EXPECT_EQ(test::cursor_text_of(CGTOID, set), "APIN");
  // The second row is the one whose VALU was built with units, so the block has to move on from
  // APIN before they are asked for.
  SNXOBJ(set, 0, status);
  TextBuffer<4> units;
  CGTUT(units.text_arg(), set, "VALU", status);
  EXPECT_EQ(units.trimmed(), "NONE");
  EXPECT_EQ(IGTLRP(set, "VALU", status), 65);
}

// The columns of a set are shared by all its rows, but a record names a column where it first has
// a value. B turns up in R3, after R1 and R2 are already stored, and both must then show it as
// absent.
TEST_F(LisInformationTablesTest, AColumnFirstMetInALaterRowReachesTheRowsBeforeAbsent) {
  const Bytes body = lis::table_body(
      {lis::table_type_component("TOOL"), lis::row_component("R1"), lis::text_component("A", "1"),
       lis::row_component("R2"), lis::text_component("A", "2"), lis::row_component("R3"),
       lis::text_component("A", "3"), lis::real_component("B", 2.5f, "F")});
  const int32_t lu = lis_input(test::lis_unit_with({{lis::kWellsiteDataType, body}}).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  EXPECT_EQ(header_objects(file, "TOOL"),
            (std::vector<std::string>{"MNEM=R1;A=1;B=absent;", "MNEM=R2;A=2;B=absent;",
                                      "MNEM=R3;A=3;B=2.5;"}));
  const int32_t set = new_context(file);
  ASSERT_TRUE(test::on_first_object(set, "TOOL"));
  // R3 holds the one real value, so the representation code is asked for on the last row: 68, the
  // code of the value in the record, and not the 65 of the text column.
  SLSOBJ(set, status);
  EXPECT_EQ(IGTLRP(set, "B", status), 68);
}

// With no type component, the set's type is made up from the record type, giving 34SP. With blank
// mnemonics, column and rows take numbers from one counter: if the column were 40, the rows would
// be 41 and 42.
TEST_F(LisInformationTablesTest, ATableWithoutTypeGivesRowsWithGeneratedNames) {
  // Rows of one component each, blank mnemonics, the second of code 73.
  Bytes number;
  lis::put_lis73(number, 7);
  const Bytes body = lis::table_body(
      {{.type = lis::kRowComponent, .value = testsupport::text_bytes("FIRST")},
       {.type = lis::kRowComponent, .representation_code = lis::LIS73, .value = number}});
  const int32_t lu = lis_input(test::lis_unit_with({{lis::kWellsiteDataType, body}}).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  const std::vector<std::string> rows = header_objects(file, "34SP");
  ASSERT_EQ(rows.size(), 2u);
  const int32_t set = new_context(file);
  ASSERT_TRUE(test::on_first_object(set, "34SP"));
  const std::vector<std::string> labels = test::template_labels_of(set);
  ASSERT_EQ(labels.size(), 1u);
  // The column and both rows are named by the counter, in that order.
  const int32_t column = std::stoi(labels[0]);
  EXPECT_EQ(test::cursor_text_of(CGTOID, set), std::to_string(column + 1));
  EXPECT_EQ(rows[0], labels[0] + "=FIRST;");
  SNXOBJ(set, 0, status);
  EXPECT_EQ(test::cursor_text_of(CGTOID, set), std::to_string(column + 2));
  // The column was set up by a text value, and the integer of the second row still goes into it
  // with its own value.
  EXPECT_EQ(rows[1], labels[0] + "=7;");
}

TEST_F(LisInformationTablesTest, ADamagedComponentHeaderIsSkippedToTheNextOne) {
  Bytes body = cons_table();
  // The first VALU component's type byte (after 16 + 16 bytes).
  body[32] = 0x12;
  int32_t file = -1;
  const int32_t lu = at_first_static_record({{lis::kWellsiteDataType, body}}, file);
  int32_t status = -1;
  // Damage to one component does not fail the table: the reader signals it, looks for the next
  // believable component header and goes on from there.
  R734(file, lu, status);
  EXPECT_EQ(status, 0);
  ASSERT_EQ(signals(table_codes::kComponentBlockError).size(), 1u);
  // After the LU come the fields of the bad header: type 18, which is the 0x12 put in above, code
  // 65, size 12, and its place as the third component, after the table type and APIN.
  EXPECT_EQ(signals(table_codes::kComponentBlockError)[0].args,
            (std::vector<std::string>{std::to_string(lu), "18", "65", "12", "3"}));
  EXPECT_EQ(signals(table_codes::kErrorInRecord).size(), 1u);
  // The 12 header bytes and 12 value bytes of the damaged component, less
  // the first header byte, which the window already held.
  ASSERT_EQ(signals(table_codes::kBytesSkipped).size(), 1u);
  EXPECT_EQ(signals(table_codes::kBytesSkipped)[0].args.at(0), "24");
  // The damaged VALU costs its own row that value and nothing else. Reading resumes at UWID's row
  // component, so the second row is complete.
  EXPECT_EQ(header_objects(file, "CONS"),
            (std::vector<std::string>{"MNEM=APIN;VALU=absent;", "MNEM=UWID;VALU=WELL-0001;"}));
}

TEST_F(LisInformationTablesTest, ARecordEndingBeforeAnyRowFails) {
  struct Case {
    std::string what;
    Bytes body;
  };
  const Bytes whole = cons_table();
  // Neither record reaches a row. The second keeps 14 bytes: the 12 of the type component's header
  // and two of the four letters of CONS.
  const std::vector<Case> cases = {
      {"only its type", lis::table_body({lis::table_type_component("CONS")})},
      {"its type cut short", Bytes(whole.begin(), whole.begin() + 14)}};
  for (const Case& c : cases) {
    int32_t file = -1;
    const int32_t lu = at_first_static_record({{lis::kWellsiteDataType, c.body}}, file);
    int32_t status = -1;
    signalled.clear();
    R734(file, lu, status);
    EXPECT_EQ(status, record_layer_codes::kEndOfRecord) << c.what;
    EXPECT_EQ(signals(table_codes::kNoDatumBlock).size(), 1u) << c.what;
    EXPECT_EQ(signals(table_codes::kUnableToProcessRecord).size(), 1u) << c.what;
  }
  // A table cut inside its second row keeps its rows: R7 348.
  const Bytes cut(whole.begin(), whole.end() - 3);
  // Three bytes less leave 6 of the 9 characters of WELL-0001. The piece is not stored: the value
  // becomes absent, while both rows stay.
  int32_t file = -1;
  const int32_t lu = at_first_static_record({{lis::kWellsiteDataType, cut}}, file);
  int32_t status = -1;
  R734(file, lu, status);
  EXPECT_EQ(status, table_codes::kTemplateBuilt);
  EXPECT_EQ(header_objects(file, "CONS"),
            (std::vector<std::string>{"MNEM=APIN;VALU=50-123-45678;", "MNEM=UWID;VALU=absent;"}));
}

TEST_F(LisInformationTablesTest, AComponentWhoseValueTheRecordsEndCutsIsNamed) {
  struct Case {
    std::string what;
    Bytes body;
    int32_t status;
    std::vector<std::string> named;  // type, code, size, component number
    std::vector<std::string> rows;
  };
  // A CONS table whose first row's name has 2 of its 4 bytes, and the
  // same table cut inside its last value (9 characters, 6 there).
  const Bytes whole = cons_table();
  // The first cut is at 30 bytes: 16 for the type, 12 for the row's header, 2 of its name. That is
  // component 2, and with no row complete the read fails. The second cut hits component 5, after
  // the type, two rows and one VALU, and what was stored before it is kept.
  const std::vector<Case> cases = {
      {"the first row's name", Bytes(whole.begin(), whole.begin() + 16 + 12 + 2),
       record_layer_codes::kEndOfRecord, {"0", "65", "4", "2"}, {}},
      {"the last value", Bytes(whole.begin(), whole.end() - 3), table_codes::kTemplateBuilt,
       {"69", "65", "9", "5"}, {"MNEM=APIN;VALU=50-123-45678;", "MNEM=UWID;VALU=absent;"}}};
  for (const Case& c : cases) {
    int32_t file = -1;
    const int32_t lu = at_first_static_record({{lis::kWellsiteDataType, c.body}}, file);
    int32_t status = -1;
    R734(file, lu, status);
    EXPECT_EQ(status, c.status) << c.what;
    // The LU number is known once the unit is open, so it is put in front of the case's other
    // arguments here.
    std::vector<std::string> named = {std::to_string(lu)};
    named.insert(named.end(), c.named.begin(), c.named.end());
    ASSERT_EQ(signals(table_codes::kComponentBlockError).size(), 1u) << c.what;
    EXPECT_EQ(signals(table_codes::kComponentBlockError)[0].args, named) << c.what;
    EXPECT_EQ(signals(table_codes::kUnableToProcessRecord).size(), 1u) << c.what;
    EXPECT_EQ(header_objects(file, "CONS"), c.rows) << c.what;
  }
}

TEST_F(LisInformationTablesTest, AScratchTableIsSkippedUnlessAHandlerAnswersThree) {
  const Bytes body = lis::table_body(
      {lis::table_type_component("#SCR"), lis::row_component("R1"), lis::text_component("A", "1")});
  int32_t file = -1;
  int32_t lu = at_first_static_record({{lis::kWellsiteDataType, body}}, file);
  int32_t status = -1;
  R734(file, lu, status);
  EXPECT_EQ(status, table_codes::kRecordFiltered);
  EXPECT_EQ(signals(table_codes::kScratchTable).size(), 1u);
  EXPECT_EQ(signals(table_codes::kRecordFiltered).at(0).args,
            (std::vector<std::string>{std::to_string(lu), "34", "#SCR", "2"}));
  // Filtering leaves no trace of the table in the file, not even a set without rows.
  EXPECT_EQ(header_objects(file, "#SCR"), std::vector<std::string>{});

  // The handler's answer of 3 overrides the default of skipping a scratch table.
  ADDHDW(table_codes::kScratchTable, test::handler<1, 3>, 0, status);
  // The skipped record has been passed on the first LU, so the same table is offered again from a
  // new unit.
  lu = at_first_static_record({{lis::kWellsiteDataType, body}}, file);
  R734(file, lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(header_objects(file, "#SCR"), (std::vector<std::string>{"MNEM=R1;A=1;"}));
}

TEST_F(LisInformationTablesTest, AFilteredTableAndADlisLuStoreNothing) {
  int32_t file = -1;
  const int32_t lu = at_first_static_record({{lis::kWellsiteDataType, cons_table()}}, file);
  int32_t status = -1;
  // The filter is set before the read and belongs to this LU; it names the table by its type, with
  // the other names left open.
  RDFILT(lu, "CONS", "*", "*", "*", -1, 0, status);
  R734(file, lu, status);
  EXPECT_EQ(status, table_codes::kRecordFiltered);
  EXPECT_EQ(header_objects(file, "CONS"), std::vector<std::string>{});

  // Reader and writer both check the format of the LU, so neither direction can put a LIS table on
  // a DLIS unit.
  const int32_t dlis_lu = output_unit("out.dlis");
  R734(file, dlis_lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  W734(file, dlis_lu, status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
}

// A component's size is one byte, so 255 is the most it can say. Sizes are rounded up to a
// multiple of four while that fits: 5 becomes 8 and 7 becomes 8, but 253 would become 256 and so
// stays 253, and a name of 255 stays as it is.
TEST_F(LisInformationTablesTest, WrittenSizesFollowTheValuesAndStayInOneByte) {
  int32_t file = -1;
  const int32_t lu = started_output("out.lis", file);
  const int32_t set = new_set(file, "TOOL", "1", {{"TEXT", 65, 1}});
  int32_t status = -1;
  const std::string long_name(255, 'N');
  struct Row {
    std::string identifier;
    std::string text;
  };
  for (const Row& r : std::vector<Row>{{"A", "HELLO"},
                                       {"ABCDEFG", "ABCD"},
                                       {"ABCDEFGH", std::string(253, 'T')},
                                       {long_name, ""}}) {
    const int32_t object = new_object(set, IGTDOR(file, status), r.identifier);
    // The last row gets no value, and the writer then leaves out its TEXT component altogether:
    // the expected list ends with the row's name.
    if (!r.text.empty()) SETCVL(object, r.text, "TEXT", 0, 1, "\"", status);
  }
  W734(set, lu, status);
  EXPECT_EQ(status, 0);
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(set, lu, ignored));
  const std::vector<LisRecord> written = without_headers(closed_records(lu, "out.lis"));
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, 34);
  // The components' (type, size, mnemonic) in order.
  std::vector<std::string> components;
  const std::string& b = written[0].body;
  for (std::size_t at = 0; at + 12 <= b.size();) {
    // Size is byte 2 of the header and the mnemonic bytes 4 to 7. Without the cast to an unsigned
    // byte, a size of 253 could be taken for -3 where char is signed, and the step to the next
    // component would go wrong.
    const auto size = static_cast<uint8_t>(b[at + 2]);
    components.push_back(std::to_string(static_cast<uint8_t>(b[at])) + " " + std::to_string(size) +
                         " " + b.substr(at + 4, 4));
    at += 12 + size;
  }
  EXPECT_EQ(components,
            (std::vector<std::string>{"73 4 TYPE", "0 4 MNEM", "69 8 TEXT", "0 8 MNEM", "69 4 TEXT",
                                      "0 8 MNEM", "69 253 TEXT", "0 255 MNEM"}));
  // The first TEXT value follows 16 bytes of table type, 16 of row A and its own 12-byte header.
  // HELLO is filled up with blanks to the rounded size of 8.
  EXPECT_EQ(b.substr(16 + 16 + 12, 8), "HELLO   ");
}

TEST_F(LisInformationTablesTest, ATableReadWrittenAndReadAgainGivesTheSameSet) {
  // SP has no LEN, so the round trip also covers an absent value, and GAMMA has five letters, so
  // the blanks added in writing must be gone again after reading.
  const Bytes tool =
      lis::table_body({lis::table_type_component("TOOL"), lis::row_component("GR"),
                       lis::real_component("LEN", 3.5f, "F"), lis::text_component("NAME", "GAMMA"),
                       lis::row_component("SP"), lis::text_component("NAME", "SPONT")});
  const int32_t lu = lis_input(test::lis_unit_with({{lis::kWellsiteDataType, tool}}).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  const int32_t set = new_context(file);
  SFNSET(set, "*", "TOOL", 2, status);
  const std::string read = test::set_contents(set);

  int32_t out_file = -1;
  const int32_t out = started_output("out.lis", out_file);
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  // Closing comes before file_bytes, so that the unit is complete on disk when it is read again.
  CLSSU(out, 0, status);
  const int32_t again = lis_input(file_bytes("out.lis"), "again.lis");
  const int32_t file_again = read_static_records(again, status);
  const int32_t set_again = new_context(file_again);
  SFNSET(set_again, "*", "TOOL", 2, status);
  ASSERT_EQ(status, 0);
  // The new file has an origin of its own.
  EXPECT_EQ(test::without_origins(test::set_contents(set_again)), test::without_origins(read));
}

}  // namespace
}  // namespace wellio
