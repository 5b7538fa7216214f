/*
 * Checks the readers that turn a section's lines into rows of a TextTable, and the calls that pick
 * a single value out of a table or a file. A test of a reader writes a small file, runs the reader
 * and compares whole rows through rowsOf, so leftover or extra rows show up too. The readers
 * differ in what ends a section and in what they answer when it is missing. The shared run state
 * supplies the index, the version and the delimiter.
 */
#include "lasvet/rules/section_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/forms_error.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;
using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const TextTable& table, int columns) {
  Rows rows;
  for (int row = 0; row < table.rows(); ++row) {
    rows.emplace_back();
    for (int column = 0; column < columns; ++column) rows.back().push_back(table.cell(column, row));
  }
  return rows;
}

class SectionTables : public test_support::LasFiles {
 protected:
  // A ~Well section and what follows it.
  std::string writeWell(const std::vector<std::string>& wellLines) {
    LasFile las;
    las.section("Version").parameter("VERS", "", "2.0", "x").section("Well");
    for (const std::string& line : wellLines) las.line(line);
    las.section("Curve").parameter("DEPT", "M", "", "Depth").section("A").line("1000 1");
    const std::string path = write("well.las", las);
    runState().lasFile = path;
    return path;
  }
};

TEST_F(SectionTables, ReadSectionTableTakesTheWellFormedLinesInCapitals) {
  struct Case {
    std::vector<std::string> lines;
    Rows rows;
  };
  // "BAD LINE" has neither dot nor colon and is passed over without ending the section. With no
  // usable line the table is left with one empty row, and the answer is still -1.
  const Case cases[] = {
      {{"strt.m   1000.0 : start depth", "BAD LINE", "  STOP.M 1002.0 : stop",
        "comp.  any oil : company"},
       {{"STRT", "M", "1000.0", "START DEPTH", ""},
        {"STOP", "M", "1002.0", "STOP", ""},
        {"COMP", "", "ANY OIL", "COMPANY", ""}}},
      // The first empty line ends the section, as does a line holding "~".
      {{"STRT.M 1 : a", "   ", "STOP.M 2 : b"}, {{"STRT", "M", "1", "A", ""}}},
      {{"STRT.M 1 : a", "NULL.  -999.25 : see ~A", "STOP.M 2 : b"}, {{"STRT", "M", "1", "A", ""}}},
      {{"# only a comment"}, {{"", "", "", "", ""}}},
  };
  for (const Case& c : cases) {
    const std::string path = writeWell(c.lines);
    // A lookup answers from whatever index is there, so the one of the previous case's file is cut
    // back to entry 0.
    runState().sectionIndex.resize(1);
    TextTable table(5, 3);
    EXPECT_EQ(readSectionTable(table, path, "W"), -1) << c.lines.front();
    EXPECT_EQ(table.columns(), 5);
    EXPECT_EQ(rowsOf(table, 5), c.rows) << c.lines.front();
  }
}

TEST_F(SectionTables, ReadSectionTableOfAMissingSectionOrTooNarrowATable) {
  const std::string path = writeWell({"STRT.M 1 : a"});
  TextTable table(4, 3);
  // The mark in row 2 must vanish: a missing section also brings the table back to one empty row.
  table.cell(0, 2) = "old";
  EXPECT_EQ(readSectionTable(table, path, "P"), 0);
  EXPECT_EQ(rowsOf(table, 4), (Rows{{"", "", "", ""}}));
  TextTable narrow(3, 1);
  EXPECT_EQ(readSectionTable(narrow, path, "Well"), 0);
  EXPECT_EQ(readSectionTable(table, pathOf("missing.las"), "Well"), 0);
}

TEST_F(SectionTables, ReadSectionLines) {
  LasFile las;
  las.section("Version")
      .line("VERS.   2.0 : CWLS")
      .line("# note.x : y")
      .line("NOCOLON. 1")
      .line(".M 1 : no mnemonic")
      .line("WRAP.   NO : One line")
      .line("DE PT.M 1 : broken")
      .line("")
      .line("GR\t.GAPI 1 : tabs")
      .section("Log_Definition")
      .line("TIME.  10:30 : Start time {hh:mm} | Run1 Run2")
      .section("Empty")
      .section("A");
  const std::string path = write("lines.las", las);
  // The section's body is found through the index.
  ASSERT_EQ(buildSectionIndex(path), -1);

  TextTable table;
  EXPECT_EQ(readSectionLines(path, table, "Version"), -1);
  EXPECT_EQ(table.columns(), 6);
  // Row 0 gathers the mnemonics between blanks, and the lines follow from row 1. "DE PT" gets a
  // row but no place in that list. The comment, the empty line and the lines without a colon or a
  // mnemonic are passed over, and reading goes on behind them.
  EXPECT_EQ(rowsOf(table, 6), (Rows{{" VERS WRAP GR ", "", "", "", "", ""},
                                    {"VERS", "", "2.0", "CWLS", "", ""},
                                    {"WRAP", "", "NO", "One line", "", ""},
                                    {"DE PT", "M", "", "broken", "", ""},
                                    {"GR", "GAPI", "1", "tabs", "", ""}}));

  // With the TAB as delimiter TABs stay in the lines.
  runState().dlmChar = "\t";
  EXPECT_EQ(readSectionLines(path, table, "Version"), -1);
  // Row 4 is the GR line; its TAB is now part of the mnemonic, in the list of row 0 too.
  EXPECT_EQ(table.cell(0, 4), "GR\t");
  EXPECT_EQ(table.cell(2, 4), "");
  EXPECT_EQ(table.cell(0, 0), " VERS WRAP GR\t ");

  runState().dlmChar = " ";
  // The colon in 10:30 does not end the value. The text in braces and the text behind "|" go to
  // columns 4 and 5.
  EXPECT_EQ(readSectionLines(path, table, "Log_Definition"), -1);
  EXPECT_EQ(rowsOf(table, 6), (Rows{{" TIME ", "", "", "", "", ""},
                                    {"TIME", "", "10:30", "Start time", "hh:mm", "Run1 Run2"}}));

  for (const char* name : {"Empty", "Missing"}) {
    // Starts from another shape, so the check shows that an empty or missing section still gives 6
    // columns and one empty row.
    table.reset(2, 5);
    EXPECT_EQ(readSectionLines(path, table, name), 1) << name;
    EXPECT_EQ(rowsOf(table, 6), (Rows{{"", "", "", "", "", ""}})) << name;
  }
}

TEST_F(SectionTables, ReadSectionLinesLetsAFailureReachTheCaller) {
  LasFile las;
  // The only colon is inside the braces. readLasVersion answers 0.0 for such a line, while this
  // reader lets the exception out.
  las.section("Version").line("VERS.  2.0 {a:b}").section("A");
  const std::string path = write("failing.las", las);
  ASSERT_EQ(buildSectionIndex(path), -1);
  TextTable table;
  try {
    readSectionLines(path, table, "Version");
    ADD_FAILURE() << "no failure";
  } catch (const platform::formsrt::FormsError& error) {
    EXPECT_EQ(error.number(), 5);
  }
}

TEST_F(SectionTables, TableValueOf) {
  TextTable table(6, 3);
  table.cell(0, 0) = " VERS WRAP ";
  table.cell(2, 0) = "row 0 is not searched";
  table.cell(0, 1) = "VERS";
  table.cell(2, 1) = "2.0";
  table.cell(0, 2) = "WRAP";
  table.cell(2, 2) = "";
  EXPECT_EQ(tableValueOf(table, "vers"), "2.0");
  EXPECT_EQ(tableValueOf(table, "WRAP"), "");
  // An unknown mnemonic gives one blank, a known one without a value an empty string, so the
  // caller can tell them apart.
  EXPECT_EQ(tableValueOf(table, "DLM"), " ");
  EXPECT_EQ(tableValueOf(table, " VERS WRAP "), " ");
}

TEST_F(SectionTables, GetParamValue) {
  LasFile las;
  las.section("Version")
      .parameter("VERS", "", "1.2", "x")
      .section("Well")
      .parameter("STRT", "M", "1000.0", "start")
      .line("COMP.   : ANY OIL COMPANY")
      .section("Curve")
      .parameter("DEPT", "M", "", "Depth")
      .section("Parameter")
      .parameter("BHT", "DEGC", "35.5", "temperature")
      .section("A")
      .line("LATE.  1 : after the data");
  const std::string path = write("params.las", las);
  struct Case {
    float version;
    const char* mnemonic;
    const char* section;
    const char* value;
    const char* status;
    const char* unit;
  };
  // For version 1.2 and the name "W" the value of COMP is taken from behind the colon; with "Well"
  // or version 2.0 it stays empty. STRT keeps the text before the colon even then. A mnemonic not
  // met before the ~A title gives one blank and the status NOT, and leaves unit alone.
  const Case cases[] = {
      {1.2f, "COMP", "W", "ANY OIL COMPANY", "", ""},
      {1.2f, "COMP", "Well", "", "", ""},
      {1.2f, "STRT", "W", "1000.0", "", "M"},
      {2.0f, "COMP", "W", "", "", ""},
      {-999.25f, "strt", "", "1000.0", "", "M"},
      // The search goes on past the section's end, up to the data.
      {2.0f, "BHT", "Well", "35.5", "", "DEGC"},
      {2.0f, "LATE", "Well", " ", "NOT", "unchanged"},
      {2.0f, "NONE", "Well", " ", "NOT", "unchanged"},
  };
  for (const Case& c : cases) {
    runState() = RunState();
    runState().lasVersion = c.version;
    std::string status = "old";
    std::string unit = "unchanged";
    EXPECT_EQ(getParamValue(path, c.mnemonic, c.section, status, unit), c.value)
        << c.mnemonic << " " << c.section;
    EXPECT_EQ(status, c.status) << c.mnemonic;
    EXPECT_EQ(unit, c.unit) << c.mnemonic;
  }
  std::string status = "old";
  std::string unit;
  EXPECT_EQ(getParamValue(pathOf("missing.las"), "STRT", "", status, unit), "");
  EXPECT_EQ(status, "");
}

TEST_F(SectionTables, GetParamValueDoesNotStopAtVersionThreeDataTitles) {
  LasFile las;
  // Here ~Log_Data is no stop, so the search runs to the file's end and answers as for a missing
  // file: empty value, empty status.
  las.section("Version").parameter("VERS", "", "3.0", "x").section("Log_Data").line("1.0 2.0");
  runState().lasVersion = 3.0f;
  std::string status = "old";
  std::string unit;
  EXPECT_EQ(getParamValue(write("v3.las", las), "STRT", "Well", status, unit), "");
  EXPECT_EQ(status, "");
}

TEST_F(SectionTables, ReadWellIndexValues) {
  struct Case {
    std::vector<std::string> lines;
    Rows rows;
  };
  // The four rows stand for STRT, STOP, STEP and NULL in that order, whatever the file holds.
  // STEPPING fills the STEP row, so the first letters are enough, and the second STRT line does
  // not replace 1000.0. In the second case the "~" in the STOP line ends the reading, so STOP and
  // STEP stay empty.
  const Case cases[] = {
      {{"strt.m 1000.0 : a", "STOP.M 1002.0 : b", "STEPPING.M 0.5 : c", "NULL.   -999.25 : d",
        "STRT.FT 1 : e"},
       {{"1000.0", "M"}, {"1002.0", "M"}, {"0.5", "M"}, {"-999.25", ""}}},
      {{"STRT.M 1 : a", "BAD", "STOP.M 2 : see ~A", "STEP.M 3 : c"},
       {{"1", "M"}, {"", ""}, {"", ""}, {"", ""}}},
      {{}, {{"", ""}, {"", ""}, {"", ""}, {"", ""}}},
  };
  for (const Case& c : cases) {
    LasFile las;
    las.section("V").parameter("VERS", "", "2.0", "x").section("W");
    for (const std::string& line : c.lines) las.line(line);
    las.section("C").parameter("DEPT", "M", "", "x");
    runState() = RunState();
    runState().lasFile = write("index.las", las);
    TextTable table(6, 9);
    EXPECT_EQ(readWellIndexValues(runState().lasFile, table), "DEPT");
    EXPECT_EQ(rowsOf(table, 2), c.rows);
  }
}

TEST_F(SectionTables, ReadWellIndexValuesWithoutAWSectionReadsFromTheTop) {
  // The index has entries, none named "W": the file's first title ends the
  // reading.
  const std::string path = writeWell({"STRT.M 1 : a"});
  TextTable table;
  // The first curve's mnemonic is still found, although the index values stay empty.
  EXPECT_EQ(readWellIndexValues(path, table), "DEPT");
  EXPECT_EQ(rowsOf(table, 2), (Rows{{"", ""}, {"", ""}, {"", ""}, {"", ""}}));
  EXPECT_EQ(readWellIndexValues(pathOf("missing.las"), table), "");
}

}  // namespace
