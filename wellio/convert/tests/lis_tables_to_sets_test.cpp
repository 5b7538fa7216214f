// LIS tables to DLIS sets: names and copy numbers, the tool string, left-out
// rows, phases, begin times, encrypted tables; and the calendar arithmetic
// both converter directions share.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "wellio/convert/calendar_dates.h"
#include "wellio/convert/lis_tables_to_sets.h"
#include "wellio/convert/tests/lis_to_dlis_setup.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/standard_sets.h"

namespace wellio::test {
namespace {

lis::Component xnam_row_name(const std::string& name) { return lis::text_component("NAME", name); }

// An XNAM table giving TOOL mnemonics long names.
Bytes tool_names(const std::vector<std::pair<std::string, std::string>>& names) {
  std::vector<TableRow> rows;
  for (const auto& [mnemonic, name] : names) {
    rows.push_back({"X" + mnemonic, {lis::text_component("MNEM", mnemonic), xnam_row_name(name),
                                     lis::text_component("TYPE", "TOOL")}});
  }
  return lis_table("XNAM", rows);
}

Bytes tools(const std::vector<std::string>& names) {
  std::vector<TableRow> rows;
  for (const std::string& name : names) rows.push_back({name, {lis::text_component("DESC", name)}});
  return lis_table("TOOL", rows);
}

class LisTablesTest : public LisToDlisRun {
 protected:
  // The only output file of a one-file input of these records.
  int32_t converted(const LisRecords& records) {
    EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = records, .data = false}})),
              0);
    const std::vector<int32_t> files = output_files();
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? -1 : files[0];
  }
  // The log's lines that begin with a text.
  std::vector<std::string> log_lines_starting(const std::string& head) const {
    std::vector<std::string> lines;
    std::istringstream in(log_text());
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(" " + head, 0) == 0) lines.push_back(line.substr(1));
    }
    return lines;
  }
};

TEST_F(LisTablesTest, OneLongNameTakesTheNextCopyNumbers) {
  const int32_t file = converted({{34, tool_names({{"GR", "GAMMA"}, {"GR2", "GAMMA"}})},
                                  {34, tools({"GR", "GR2", "SON"})}});
  const std::vector<std::string> expected = {"GAMMA/0", "GAMMA/1", "SON/0"};
  EXPECT_EQ(object_names(file, "TOOL"), expected);
  EXPECT_EQ(object_names(file, "EQUIPMENT"), expected);
  // PARTS names the row itself.
  EXPECT_EQ(subfield_text(object_in(file, "TOOL", "GAMMA", 1, 1), "PARTS", 3), "GR2");
}

TEST_F(LisTablesTest, ToolStringIsCutIntoLinesOfSixtyFiveCharacters) {
  const std::string a(30, 'A');
  const std::string b(30, 'B');
  const std::string c(40, 'C');
  const std::string d(70, 'D');
  converted({{34, tool_names({{"T1", a}, {"T2", b}, {"T3", c}, {"T4", d}})},
             {34, tools({"T1", "T2", "T3", "T4"})}});
  // Mended: a name longer than a line is cut to what a line can hold.
  const std::vector<std::string> expected = {a + "/" + b, "/" + c, "/" + d.substr(0, 63)};
  std::vector<std::string> lines;
  for (const std::string& line : log_lines_starting("A")) lines.push_back(line);
  for (const std::string& line : log_lines_starting("/")) lines.push_back(line);
  // Each line is in the log twice: the console unit is the log.
  ASSERT_EQ(lines.size(), 6u) << log_text();
  EXPECT_EQ(lines[0], expected[0]);
  EXPECT_EQ(lines[2], expected[1]);
  EXPECT_EQ(lines[4], expected[2]);
}

// A table the input marks encrypted is neither converted nor carried: it
// would be written in clear. Its record number in the file (after the file
// header) names it in the log.
TEST_F(LisTablesTest, AnEncryptedTableIsLeftOutWithALogLine) {
  const int32_t file = converted({{42, tools({"GR"})}});
  EXPECT_TRUE(logged("%LDTOOL-W    No TOOL Tables found in current input File")) << log_text();
  EXPECT_TRUE(logged("%LDTABS-W    Encrypted LIS table left out: TOOL 2")) << log_text();
  const std::vector<std::string> types = set_types(file);
  for (const char* type : {"TOOL", "EQUIPMENT", "372-LIS-TOOL", "372-ELIS-TOOL"}) {
    EXPECT_EQ(std::count(types.begin(), types.end(), type), 0) << type;
  }
}

TEST_F(LisTablesTest, PhasesAreSpelledOut) {
  const std::vector<std::pair<std::string, std::string>> phases = {
      {"BEFO", "BEFORE"}, {"AFTE", "AFTER"},   {"MAST", "MASTER"},
      {"MASTER", "MASTER"}, {"CALIB", "CALIB"}, {"MASTE", "MASTE"}};
  std::vector<TableRow> rows;
  for (std::size_t k = 0; k < phases.size(); ++k) {
    rows.push_back({"C" + std::to_string(k), {lis::text_component("DESC", "M" + std::to_string(k)),
                                              lis::text_component("PHAS", phases[k].first)}});
  }
  const int32_t file = converted({{34, lis_table("CMEA", rows)}});
  for (std::size_t k = 0; k < phases.size(); ++k) {
    EXPECT_EQ(header_value(object_in(file, "CALIBRATION-MEASUREMENT", "M" + std::to_string(k)),
                           "PHASE"),
              phases[k].second);
  }
}

TEST_F(LisTablesTest, CalibrationSourceTakesTheChannelsCopyNumber) {
  // Without a CHANNEL set in the input the copy number is 0.
  const int32_t file = converted(
      {{34, lis_table("CMEA", {{"C1", {lis::text_component("DESC", "M1"),
                                       lis::text_component("CHAN", "GR")}},
                               {"C2", {lis::text_component("DESC", "M2")}}})}});
  const int32_t first = object_in(file, "CALIBRATION-MEASUREMENT", "M1");
  EXPECT_EQ(subfield_text(first, "MEASUREMENT-SOURCE", 3), "0");
  EXPECT_EQ(header_value(object_in(file, "CALIBRATION-MEASUREMENT", "M2"), "MEASUREMENT-SOURCE"),
            "absent");
}

// Mended: BTIM is broken down by calendar arithmetic, not in local time,
// so the time zone of the process does not shift the date.
TEST_F(LisTablesTest, BeginTimeIgnoresTheTimeZone) {
  setenv("TZ", "JST-9", 1);
  tzset();
  constexpr int32_t kBegin = 946782245;  // 2000-01-02 03:04:05
  const int32_t file = converted(
      {{34, lis_table("CMEA", {{"C1", {lis::text_component("DESC", "M1"),
                                       integer_component("BTIM", kBegin)}}})}});
  const int32_t measurement = object_in(file, "CALIBRATION-MEASUREMENT", "M1");
  int32_t fields[6] = {};
  const int32_t subfields[6] = {1, 3, 4, 5, 6, 7};
  for (int k = 0; k < 6; ++k) {
    int32_t status = -1;
    fields[k] = IGTVL(measurement, "BEGIN-TIME", subfields[k], "\"", 1, status);
    EXPECT_EQ(status, 0);
  }
  // The DLIS-to-LIS side's arithmetic takes it back to the same BTIM.
  EXPECT_EQ(seconds_since_1970(fields[0] + 1900, fields[1], fields[2], fields[3], fields[4],
                               fields[5]),
            kBegin);
  setenv("TZ", "UTC", 1);
  tzset();
}

TEST_F(LisTablesTest, ParameterNamesComeFromParameterThenConsLongNames) {
  const int32_t file = converted(
      {{34, lis_table("XNAM", {{"X1", {lis::text_component("MNEM", "A"), xnam_row_name("PAR-A"),
                                       lis::text_component("TYPE", "PARAMETER")}},
                               {"X2", {lis::text_component("MNEM", "A"), xnam_row_name("CONS-A"),
                                       lis::text_component("TYPE", "CONS")}},
                               {"X3", {lis::text_component("MNEM", "B"), xnam_row_name("CONS-B"),
                                       lis::text_component("TYPE", "CONS")}}})},
       {34, lis_table("CONS", {{"A", {lis::real_component("VALU", 1.0f)}},
                               {"B", {lis::real_component("VALU", 2.0f)}},
                               {"C", {lis::text_component("VALU", "TEXT")}},
                               {"D", {lis::text_component("VALU", "    ")}},
                               {"E", {lis::real_component("VALU", -50000.0f)}}})}});
  EXPECT_EQ(object_names(file, "PARAMETER"),
            (std::vector<std::string>{"PAR-A/0", "CONS-B/0", "C/0"}));
}

TEST(CalendarDates, SecondsAndDatesAreInverses) {
  const int64_t moments[] = {0,          -1,          86399,       951782400 /* 2000-02-29 */,
                             4102444799, -2208988800, 253402300799, 946782245};
  for (const int64_t seconds : moments) {
    CalendarDate date;
    ASSERT_TRUE(date_of_seconds(seconds, date)) << seconds;
    EXPECT_EQ(seconds_since_1970(date.year, date.month, date.day, date.hour, date.minute,
                                 date.second),
              seconds);
  }
  CalendarDate leap;
  ASSERT_TRUE(date_of_seconds(951782400, leap));
  EXPECT_EQ(std::vector<int32_t>({leap.year, leap.month, leap.day}),
            std::vector<int32_t>({2000, 2, 29}));
  CalendarDate before;
  ASSERT_TRUE(date_of_seconds(-1, before));
  EXPECT_EQ(std::vector<int32_t>({before.year, before.month, before.day, before.hour, before.second}),
            std::vector<int32_t>({1969, 12, 31, 23, 59}));
}

// Free copy numbers in a set of the output file.
class FreeCopyNumberTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    const int32_t lu = output_unit("copies.dlis");
    set = new_context();
    int32_t status = -1;
    CRTFHS(set, lu, 1, "F", status);
    ASSERT_LE(severity_of(status), 1);
    converter_state().outputContext = set;
    converter_state().carriedOriginNumber = origin_of_file();
    static constexpr std::array<SetColumn, 1> kColumns = {{{"STATUS", "", 26}}};
    make_output_set(set, 5, "TOOL", kColumns);
  }
  int32_t origin_of_file() {
    int32_t status = -1;
    int32_t file_set = -1;
    TextBuffer<8> program;
    return ICRTDO(set, "S", 1, "", "", "", TextArray(program.text_arg()), 0, " ", -1, -1, "", "",
                  "", 372, "", "", " ", 0, file_set, status);
  }
  void add(std::string_view name, int32_t copy) {
    int32_t status = -1;
    CRTOBJ(set, converter_state().carriedOriginNumber, copy, name, status);
    ASSERT_LE(severity_of(status), 1);
  }
  int32_t set = -1;
};

TEST_F(FreeCopyNumberTest, CopyNumbersGoRoundModulo255) {
  add("T", 254);
  int32_t copy = 254;
  EXPECT_EQ(LDFCPY(set, "T", copy, converter_state().carriedOriginNumber), 0);
  EXPECT_EQ(copy, 0);
  add("T", 0);
  copy = 254;
  EXPECT_EQ(LDFCPY(set, "T", copy, converter_state().carriedOriginNumber), 1);
}

// Mended: with no free copy number the object is left out (the design made
// a second object under the last number tried).
TEST_F(FreeCopyNumberTest, NoFreeCopyNumberLeavesTheObjectOut) {
  for (int32_t copy = 0; copy < 255; ++copy) add("T", copy);
  int32_t copy = 7;
  EXPECT_EQ(LDFCPY(set, "T", copy, converter_state().carriedOriginNumber), -1);
  EXPECT_EQ(copy, 7);
  EXPECT_FALSE(make_named_object(set, "T", 7));
  EXPECT_TRUE(make_named_object(set, "U", 7));
}

}  // namespace
}  // namespace wellio::test
