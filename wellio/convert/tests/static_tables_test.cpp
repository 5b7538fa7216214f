// The tables one pass builds from the input's static data, read back
// through the LIS reader: TOOL, CONS, CMEA and XNAM tables, carried LIS
// tables and transient records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/output_file.h"
#include "wellio/convert/static_tables.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/value_setters.h"

namespace wellio::test {
namespace {

using rp66::ObName;

Bytes tool_set(bool second) {
  dlis::Eflr body;
  body.set("TOOL").attribute(column("STATUS", rp66::STATUS)).attribute(column("PARTS", rp66::OBNAME));
  body.object({1, 0, "GR"})
      .attribute(values(rp66::STATUS, {int64_t{1}}))
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "P1"}, ObName{1, 0, "P2"}}));
  if (!second) {
    body.object({1, 0, "T2"})
        .attribute(values(rp66::STATUS, {int64_t{0}}))
        .attribute(values(rp66::OBNAME, {ObName{1, 0, "P9"}}));
    body.object({1, 0, "T3"}).absent_attribute().absent_attribute();
  }
  return body.bytes();
}

Bytes parameter_set() {
  dlis::Eflr body;
  body.set("PARAMETER")
      .attribute(column("LONG-NAME", rp66::ASCII))
      .attribute(dlis::Attribute{.label = "VALUES"})
      .attribute(column("ZONES", rp66::OBNAME));
  body.object({1, 0, "GR"})
      .absent_attribute()
      .attribute(values(rp66::FSINGL, {3.5}))
      .absent_attribute();
  body.object({1, 0, "BS"})
      .absent_attribute()
      .attribute(values_in(rp66::FSINGL, {7.0}, "in"))
      .absent_attribute();
  body.object({1, 0, "DT"})
      .attribute(values(rp66::ASCII, {std::string("Date of the run")}))
      .attribute(values(rp66::DTIME, {rp66::DateTime{1999, 0, 3, 5, 0, 0, 0, 0}}))
      .absent_attribute();
  body.object({1, 0, "ZP"})
      .absent_attribute()
      .attribute(values(rp66::FSINGL, {10.0, 20.0, 30.0, 40.0, 50.0, 60.0}))
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "Z1"}, ObName{1, 0, "Z2"}, ObName{1, 0, "Z3"}}));
  body.object({1, 0, "OB"})
      .absent_attribute()
      .attribute(values(rp66::OBNAME, {ObName{1, 0, "X"}}))
      .absent_attribute();
  return body.bytes();
}

Bytes zone_set() {
  dlis::Eflr body;
  body.set("ZONE")
      .attribute(column("DOMAIN", rp66::IDENT))
      .attribute(column("MINIMUM", rp66::FSINGL))
      .attribute(column("MAXIMUM", rp66::FSINGL));
  for (int k = 0; k < 3; ++k) {
    body.object({1, 0, "Z" + std::to_string(k + 1)})
        .attribute(values(rp66::IDENT, {std::string("BOREHOLE-DEPTH")}))
        .attribute(values(rp66::FSINGL, {100.0 * k}))
        .attribute(values(rp66::FSINGL, {100.0 * (k + 1)}));
  }
  return body.bytes();
}

Bytes calibration_set() {
  dlis::Eflr body;
  body.set("CALIBRATION-MEASUREMENT")
      .attribute(column("PHASE", rp66::IDENT))
      .attribute(dlis::Attribute{.label = "MEASUREMENT-SOURCE", .representation_code = 24})
      .attribute(column("MEASUREMENT", rp66::FSINGL))
      .attribute(column("REFERENCE", rp66::FSINGL))
      .attribute(column("DURATION", rp66::FSINGL))
      .attribute(column("BEGIN-TIME", rp66::DTIME))
      .object({1, 0, "C1"})
      .attribute(values(rp66::IDENT, {std::string("BEFORE")}))
      .attribute(channel_reference("GR"))
      .attribute(values_in(rp66::FSINGL, {2.0, 4.0, 6.0}, "in"))
      .attribute(values_in(rp66::FSINGL, {1.0, 3.0}, "in"))
      .attribute(values_in(rp66::FSINGL, {30.0}, "s"))
      .attribute(values(rp66::DTIME, {rp66::DateTime{1970, 0, 1, 2, 0, 0, 0, 0}}));
  return body.bytes();
}

Bytes message_set() {
  dlis::Eflr body;
  body.set("MESSAGE")
      .attribute(column("TYPE", rp66::IDENT))
      .attribute(column("TEXT", rp66::ASCII))
      .object({1, 0, "M1"})
      .attribute(values(rp66::IDENT, {std::string("SYSTEM")}))
      .attribute(values(rp66::ASCII, {std::string("ONE"), std::string("TWO"), std::string("THREE")}));
  return body.bytes();
}

Bytes comment_set() {
  dlis::Eflr body;
  body.set("COMMENT")
      .attribute(column("TEXT", rp66::ASCII))
      .object({1, 0, "K1"})
      .attribute(values(rp66::ASCII, {std::string("A REMARK")}));
  return body.bytes();
}

Bytes carried_set(const std::string& type) {
  dlis::Eflr body;
  body.set(type)
      .attribute(column("VALU", rp66::ASCII))
      .object({1, 0, "R1"})
      .attribute(values(rp66::ASCII, {std::string("CARRIED")}));
  return body.bytes();
}

// The frame set-up of the pass: the output index 150 in a depth index
// counted upward; the data format specification: depth-scale units 1.
struct ZoneCase {
  double index;
  int32_t index_type;
  const char* direction;
  const char* value;  // the zoned parameter's VALU
};
ZoneCase& zone_case() {
  static ZoneCase c{150.0, 1, "INCREASING", "30."};
  return c;
}
void table_frame_setup(int32_t& status) {
  double_frame_setup(status);
  ConverterState& state = converter_state();
  state.outputIndex = zone_case().index;
  state.primaryIndexType = zone_case().index_type;
  state.indexDirection.text_arg().assign(zone_case().direction);
}
void table_frame_definition(int32_t& status) {
  int32_t block = -1;
  ALLACX(converter_state().outputContext, block, status);
  CRTSET(block, 4, "*", "FRAME", 0, status);
  CRTATB(block, "OPTICAL-LOG-DEPTH-SCALE-UNITS", "", 15, 1, 0, status);
  CRTOBJ(block, converter_state().outputDefiningOrigin, 0, "F", status);
  SETIVL(block, 1, "OPTICAL-LOG-DEPTH-SCALE-UNITS", 0, 1, "\"", status);
  DEAACX(block, status);
  status = 0;
}

class StaticTablesTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    ConverterServices services = converter_doubles();
    services.DLDATA = table_frame_setup;
    services.DLDFSR = table_frame_definition;
    install_converter_services(services);
  }

  // Converts a file of every set type; a block on the LIS file read back.
  int32_t converted_file() {
    const Bytes input = input_unit({{.number = 1,
                                     .sets = {{5, two_part_equipment("P2")},
                                              {5, tool_set(false)},
                                              {5, tool_set(true)},
                                              {5, parameter_set()},
                                              {5, zone_set()},
                                              {5, calibration_set()},
                                              {6, message_set()},
                                              {6, comment_set()},
                                              {5, carried_set("372-LIS-ABCD")},
                                              {5, carried_set("372-LIS-ABCDE")},
                                              {5, carried_set("372-LIS-CONS")},
                                              {5, carried_set("372-ELIS-ABCF")}},
                                     .frames = 1}});
    EXPECT_EQ(convert({input}), std::vector<int32_t>{0});
    return next_lis_file(read_back("out.lis"));
  }
};

TEST_F(StaticTablesTest, ToolTablesSummUpTheParts) {
  const int32_t file = converted_file();
  EXPECT_EQ(table_rows(file, "TOOL"),
            (std::vector<std::string>{
                // HEIGHT 10 and 2 FT, HEIGHT + LENGTH 14 and 30 FT: the
                // lowest height in inches and the lowest top less it.
                "GR STAT=ALLO HEIG=24. LENG=144. VOLU=-50000. WEIG=-50000. PRES=-50000. "
                "TEMP=-50000.",
                // STATUS false, no part found.
                "T2 STAT=DISA HEIG=-50000. LENG=absent VOLU=-50000. WEIG=-50000. PRES=-50000. "
                "TEMP=-50000.",
                // No STATUS, no PARTS.
                "T3 STAT=DISA HEIG=absent LENG=absent VOLU=absent WEIG=absent PRES=absent "
                "TEMP=absent"}));
  // The second TOOL set's GR takes the first generated name and an XNAM row.
  EXPECT_EQ(table_rows(file, "TOOL", 2),
            (std::vector<std::string>{"1A STAT=ALLO HEIG=24. LENG=144. VOLU=-50000. "
                                      "WEIG=-50000. PRES=-50000. TEMP=-50000."}));
  EXPECT_EQ(table_rows(file, "XNAM"),
            std::vector<std::string>{"1A TYPE=TOOL NAME=GR ORIG=1 CNUM=0"});
}

TEST_F(StaticTablesTest, ConsTablesHoldParametersAndTheExtraRows) {
  const int32_t file = converted_file();
  EXPECT_EQ(table_rows(file, "CONS"),
            (std::vector<std::string>{
                // A PARAMETER GR does not collide with the TOOL GR.
                "GR TUNI= DESC= VALU=3.5",
                "BS TUNI=IN DESC= VALU=7.",
                "DT TUNI= DESC=Date of the run VALU=05/03/1999",
                // Three zones, six values, the index in zone 2: element 3.
                "ZP TUNI= DESC= VALU=30.",
                // VALUES of object names (OB) have no LIS code: no row.
                "FN TUNI=absent DESC= VALU=FIELD A",
                "WN TUNI=absent DESC= VALU=WELL 7",
                "ORDU TUNI=absent DESC= VALU=FEET"}));
}

TEST_F(StaticTablesTest, CalibrationMeasurementsBecomeCmeaRows) {
  const int32_t file = converted_file();
  EXPECT_EQ(table_rows(file, "CMEA"),
            std::vector<std::string>{"1A CHAN=GR DURA=30 MEAS=4. REFE=2. BTIM=86400 PHAS=BEFO "
                                     "TUNI=IN DESC=C1"});
}

// An encrypted carried table (ELIS) is left out (see the log's test): it
// would be a LIS record of an encrypted kind, written in clear.
TEST_F(StaticTablesTest, CarriedTablesAreCopiedUnlessThePassBuiltTheirType) {
  const int32_t file = converted_file();
  EXPECT_EQ(table_rows(file, "ABCD"), std::vector<std::string>{"R1 VALU=CARRIED"});
  EXPECT_TRUE(table_rows(file, "ABCDE").empty());
  EXPECT_TRUE(table_rows(file, "ABCF").empty());
  int consTables = 0;
  for (const StoredSet& s : sets_of_file(file)) consTables += s.type == "CONS" ? 1 : 0;
  EXPECT_EQ(consTables, 1);
}

// A comment becomes a comment record. A message would be a record of an
// encrypted kind (227, system output), which is never written in clear:
// each of its texts is left out with a log line.
TEST_F(StaticTablesTest, CommentsBecomeCommentRecordsAndMessagesAreLeftOut) {
  TextBuffer<255> log(path_of("transients.log"));
  int32_t status = -1;
  DLINIT(log.text_arg(), "", status);
  int32_t file = -1;
  read_unit(input_unit({{.sets = {{6, message_set()}, {6, comment_set()}}}}), &file);
  ConverterState& state = converter_state();
  state.inputContext = file;
  GETDLU(state.outputLu, open_modes::kLisOutput, status);
  state.outputBlockSize = 1024;
  state.outputName.text_arg().assign(path_of("transients.lis"));
  CVOPEN(state.outputLu, open_modes::kLisOutput, status);
  ASSERT_EQ(status, 0);
  const int32_t output = new_context();
  CRTFIL(output, state.outputLu, "SNAM  .001", "", "", "", "1024", "DL", "", status);
  WRTSET(output, state.outputLu, status);
  DLTRNS(status);
  EXPECT_EQ(status, 0);
  CLSSU(state.outputLu, 0, status);
  finish_output(!is_failure(status));
  DLEND(status);
  const std::vector<LisRecord> records = lis_records_of(file_bytes("transients.lis"));
  EXPECT_TRUE(records_of_type(records, 227).empty());
  ASSERT_EQ(records_of_type(records, 232).size(), 1u);
  EXPECT_EQ(records_of_type(records, 232)[0].body, "A REMARK");
  const std::string text = text_of("transients.log");
  const std::string line = "%DLTRN1-W MESSAGE of an encrypted kind of LIS record left out: M1\n";
  std::size_t lines = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
    ++lines;
  }
  EXPECT_EQ(lines, 3u) << text;
}

TEST_F(StaticTablesTest, IncompatibleValuesAreLoggedAndOmitted) {
  TextBuffer<255> log(path_of("tables.log"));
  int32_t status = -1;
  DLINIT(log.text_arg(), "", status);
  converted_file();
  DLEND(status);
  const Bytes text = testsupport::read_file(folder.path() / "tables.log");
  const std::string log_text(text.begin(), text.end());
  EXPECT_NE(log_text.find(" %DLCCT-W    Omitting PARAMETER [1,0,OB] (Incompatible Rep Code)\n"),
            std::string::npos);
  EXPECT_NE(log_text.find(" %DLCTT-W  No PARTS Attribute for TOOL [1,0,T3]\n"), std::string::npos);
  EXPECT_NE(log_text.find("  TOOL and EQUIPMENT Sets converted to TOOL Tables\n"),
            std::string::npos);
  EXPECT_NE(log_text.find("  CALIBRATION-MEASUREMENT Sets converted to CMEA Tables\n"),
            std::string::npos);
  EXPECT_NE(log_text.find("  MESSAGE and COMMENT Sets converted to Transient Records\n"),
            std::string::npos);
  EXPECT_NE(log_text.find(" %DLLISC-W Encrypted LIS table left out: 372-ELIS-ABCF\n"),
            std::string::npos);
}

TEST(ConverterCalendar, SecondsSince1970) {
  EXPECT_EQ(seconds_since_1970(1970, 1, 1, 0, 0, 0), 0);
  EXPECT_EQ(seconds_since_1970(1970, 1, 2, 0, 0, 1), 86401);
  EXPECT_EQ(seconds_since_1970(2000, 3, 1, 0, 0, 0), 951868800);
  EXPECT_EQ(seconds_since_1970(1969, 12, 31, 0, 0, 0), -86400);
  EXPECT_EQ(seconds_since_1970(2100, 1, 1, 0, 0, 0), 4102444800);
}

Bytes calibration_times_set() {
  dlis::Eflr body;
  body.set("CALIBRATION-MEASUREMENT")
      .attribute(dlis::Attribute{.label = "BEGIN-TIME"})
      .object({1, 0, "EARLY"})
      .attribute(values(rp66::DTIME, {rp66::DateTime{1969, 0, 12, 31, 0, 0, 0, 0}}))
      .object({1, 0, "AFTER"})
      .attribute(values_in(rp66::FSINGL, {3600.0}, "s"));
  return body.bytes();
}

// A begin time before 1970 gives 0; a number of seconds counts from the
// creation of the file of its origin (1 February 2000, 00:00).
TEST_F(StaticTablesTest, BeginTimesAreSecondsAfter1970) {
  EXPECT_EQ(convert({input_unit({{.sets = {{5, calibration_times_set()}}}})}),
            std::vector<int32_t>{0});
  const int32_t file = next_lis_file(read_back("out.lis"));
  std::vector<std::string> times;
  for (const std::string& row : table_rows(file, "CMEA")) {
    times.push_back(row.substr(0, row.find(' ')) + " " +
                    row.substr(row.find("BTIM="), row.find(' ', row.find("BTIM=")) - row.find("BTIM=")));
  }
  EXPECT_EQ(times, (std::vector<std::string>{"1A BTIM=0", "2A BTIM=949366800"}));
}

// Without PARAMETER sets the CONS table holds only the rows taken from the
// ORIGIN (no frame data: no ORDU). No row has TUNI, so the table has no
// such column.
TEST_F(StaticTablesTest, FileWithoutParametersGetsOnlyTheOriginRows) {
  EXPECT_EQ(convert({input_unit({{}})}), std::vector<int32_t>{0});
  const int32_t file = next_lis_file(read_back("out.lis"));
  EXPECT_EQ(table_rows(file, "CONS"),
            (std::vector<std::string>{"FN DESC= VALU=FIELD A", "WN DESC= VALU=WELL 7"}));
}

// The headers a LIS-to-DLIS conversion carried: the file header's fields
// come from the carried FHR set, a carried reel header is asked for once.
std::vector<std::pair<int32_t, int32_t>>& header_requests() {
  static std::vector<std::pair<int32_t, int32_t>> requests;
  return requests;
}
void recording_header_writer(const int32_t&, const int32_t& reel, const int32_t& tape,
                             int32_t& status) {
  header_requests().emplace_back(reel, tape);
  status = 0;
}

TEST_F(StaticTablesTest, CarriedHeadersNameTheLisFile) {
  ConverterServices services = converter_doubles();
  services.CVLHDR = recording_header_writer;
  install_converter_services(services);
  const Bytes input = input_unit(
      {{.sets = {{5, set_of_texts("372-LIS-RHR", {{"SNAM", "CARRY"}})},
                 {5, set_of_texts("372-LIS-FHR", {{"FNAM", "CARRY .005"},
                                                  {"VNUM", "V9"},
                                                  {"DATE", "99/01/02"},
                                                  {"MPRL", "1024"},
                                                  {"FTYP", "LO"},
                                                  {"PNAM", ""}})}}}});
  EXPECT_EQ(convert({input}), std::vector<int32_t>{0});
  EXPECT_EQ(header_requests(), (std::vector<std::pair<int32_t, int32_t>>{{1, 0}}));
  const std::vector<LisRecord> headers = records_of_type(lis_records_of(file_bytes("out.lis")), 128);
  ASSERT_EQ(headers.size(), 1u);
  EXPECT_EQ(headers[0].body.substr(0, 10), "CARRY .005");
  EXPECT_NE(headers[0].body.find("BASIC V9"), std::string::npos) << headers[0].body;
  EXPECT_NE(headers[0].body.find("99/01/02"), std::string::npos);
}

// Zones 0-100, 100-200, 200-300 over six values: the zone that holds the
// index, else the last one reached going the index's way, else the first;
// a domain other than the index's gives the first element.
TEST_F(StaticTablesTest, ZonedParameterTakesTheElementOfItsZone) {
  const ZoneCase cases[] = {
      {150.0, 1, "INCREASING", "30."}, {250.0, 1, "DECREASING", "50."},
      {500.0, 1, "DECREASING", "50."}, {500.0, 1, "INCREASING", "10."},
      {150.0, 3, "INCREASING", "10."}, {-5.0, 1, "", "10."},
  };
  for (const ZoneCase& c : cases) {
    zone_case() = c;
    converter_state().frameTypeCount = 0;
    dlc_ClearAliases();  // each conversion is a job of its own
    const int32_t file = converted_file();
    std::string zoned;
    for (const std::string& row : table_rows(file, "CONS")) {
      if (row.starts_with("ZP ")) zoned = row.substr(row.find("VALU=") + 5);
    }
    EXPECT_EQ(zoned, c.value) << c.index << " " << c.direction << " " << c.index_type;
  }
}

}  // namespace
}  // namespace wellio::test
