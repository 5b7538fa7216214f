// The fixes that rewrite single header values: VERS, WRAP, the index
// values and the index units.

#include "lasvet/frontend/value_repairs.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;
using test_support::certifiable;
using test_support::withReplaced;

// Checks the repairs by their effect on the file itself. A test builds a LAS text, often with a
// wrong value put in, turns it into a file through prepared, calls one repair on the path and
// reads the lines back with lineOf, valueOf and unitOf. The repairs answer -1 once they have run
// their course, even if the value ends up empty, and 0 where they leave the file as it was. Host
// and run state belong to the fixture and live through a whole test, so a loop over cases has to
// set batch mode, typed answers and recorded boxes anew for each case.
class ValueRepairs : public test_support::FrontendRuns {
 protected:
  // Declaring this overload hides the base class's prepared in this fixture, so the call has to be
  // qualified. Every case is built under the one name well.las.
  std::string prepared(const std::string& text) { return FrontendRuns::prepared("well.las", text); }
  // The line of the file whose mnemonic is `mnemonic`.
  std::string lineOf(const std::string& path, const std::string& mnemonic) const {
    // The first match wins, and a file without the mnemonic gives an empty string instead of a
    // failure. A test that expects an empty value or unit therefore can't tell a blank field from
    // a lost line unless it checks the line too.
    for (const std::string& line : linesOf(path)) {
      if (lineMnemonic(line) == mnemonic) return line;
    }
    return {};
  }
  std::string valueOf(const std::string& path, const std::string& mnemonic) const {
    return lineValue(lineOf(path, mnemonic));
  }
  std::string unitOf(const std::string& path, const std::string& mnemonic) const {
    return lineUnit(lineOf(path, mnemonic));
  }
};

// A file whose ~Well section holds `wellLines` (after STRT, STOP, STEP and
// NULL), with a VERS value to replace.
std::string withWellLines(const std::vector<std::array<const char*, 3>>& wellLines) {
  // The VERS value 9.9 is none of the values the cases expect, so a repair that did nothing would
  // show in each of them, the one that expects an empty value included.
  LasFile las;
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "9.9", "CWLS LOG ASCII STANDARD")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section("WELL INFORMATION")
      .parameter("STRT", "M", "1000.0", "START DEPTH")
      .parameter("STOP", "M", "1001.0", "STOP DEPTH")
      .parameter("STEP", "M", "0.5", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE");
  for (const auto& [mnemonic, value, description] : wellLines) las.parameter(mnemonic, "", value, description);
  test_support::addCurvesAndData(las);
  return las.text();
}

TEST_F(ValueRepairs, TheVersionIsTheOneTheWellSectionsTextsSuggest) {
  struct Case {
    const char* what;
    std::vector<std::array<const char*, 3>> wellLines;
    const char* version;
  };
  const Case cases[] = {
      {"descriptions of a 2.0 file", {{"COMP", "ANY OIL", "COMPANY NAME"}, {"DATE", "13-DEC-86", "LOG DATE"}}, "2.0"},
      {"values of a 1.2 file",
       {{"COMP", "COMPANY NAME ANY OIL", "COMP"}, {"LOC", "LOCATION 12-34", "LOC"}}, "1.2"},
      {"a tie", {{"PROV", "ALBERTA", "PROV"}, {"DATE", "DATE 13-DEC-86", "D"}}, "2.0"},
      {"nothing recognised", {{"COMP", "ANY OIL", "COMP"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = prepared(withWellLines(c.wellLines));
    EXPECT_EQ(repairVersionValue(path), -1);
    // The last case expects an empty value, which a missing VERS line could also produce, so the
    // line's presence is checked first.
    ASSERT_NE(lineOf(path, "VERS"), "");
    EXPECT_EQ(valueOf(path, "VERS"), c.version);
  }
}

TEST_F(ValueRepairs, WrapIsWrittenAsTheDataAreShaped) {
  std::string irregular = certifiable().text();
  // One record loses its last value and the others keep theirs, so the data fit neither one line a
  // record nor a regular wrap.
  irregular = withReplaced(irregular, "1000.5 46.25 0.21", "1000.5 46.25");
  struct Case {
    const char* what;
    std::string text;
    int16_t answer;
    const char* value;
    const char* description;
  };
  // The capitals in the expected descriptions tell a rewritten line from an untouched one: the
  // repair writes "One Line per Depth Step", while the irregular file keeps its own "One line per
  // depth step" along with the answer 0.
  const Case cases[] = {
      {"one line a record", withReplaced(certifiable().text(), "NO                  : One line", "MAYBE               : One line"),
       -1, "NO", "One Line per Depth Step"},
      {"wrapped records", withReplaced(certifiable("2.0", true).text(), "YES  ", "NO   "), -1, "YES",
       "Multiple Lines per Depth Step"},
      {"no pattern", irregular, 0, "NO", "One line per depth step"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = prepared(c.text);
    EXPECT_EQ(repairWrapValue(path), c.answer);
    EXPECT_EQ(valueOf(path, "WRAP"), c.value);
    EXPECT_EQ(lineDescription(lineOf(path, "WRAP")), c.description);
  }
}

TEST_F(ValueRepairs, IndexValuesAreWrittenAsTheDataShowThem) {
  // All four header values are made wrong at once. A case that repairs a single value then also
  // proves that the other three were not touched, since they must still hold 999.0, 1003.0, 0.25
  // or -9999.
  std::string wrong = certifiable().text();
  wrong = withReplaced(wrong, "1000.0              : START", "999.0               : START");
  wrong = withReplaced(wrong, "1002.0              : STOP", "1003.0              : STOP");
  wrong = withReplaced(wrong, "0.5                 : STEP", "0.25                : STEP");
  wrong = withReplaced(wrong, "-999.25             : NULL", "-9999               : NULL");
  // Moving 1001.5 to 1001.7 turns the even spacing of 0.5 into steps of 0.5, 0.5, 0.7 and 0.3. It
  // starts from the wrong header, so STEP still holds 0.25 before the repair.
  std::string changingStep = withReplaced(wrong, "1001.5 48.25", "1001.7 48.25");
  struct Case {
    std::string text;
    int16_t mode;
    std::array<const char*, 4> values;  // STRT, STOP, STEP, NULL afterwards
  };
  // Repaired values come back with five decimals, 1000.0 as 1000.00000, which sets them apart from
  // the values the file was built with. Mode 12 selects no value: the answer is 0 and the header
  // keeps its four wrong values.
  const Case cases[] = {
      {wrong, kAllIndexValues, {"1000.00000", "1002.00000", "0.50000", "-999.25000"}},
      {wrong, kStrtValue, {"1000.00000", "1003.0", "0.25", "-9999"}},
      {wrong, kStopValue, {"999.0", "1002.00000", "0.25", "-9999"}},
      {wrong, kStepValue, {"999.0", "1003.0", "0.50000", "-9999"}},
      // A step that changes is written as 0.
      {changingStep, kStepValue, {"999.0", "1003.0", "0.00000", "-9999"}},
      {wrong, 12, {"999.0", "1003.0", "0.25", "-9999"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const std::string path = prepared(c.text);
    EXPECT_EQ(repairIndexValues(path, c.mode), c.mode == 12 ? 0 : -1);
    const char* mnemonics[] = {"STRT", "STOP", "STEP", "NULL"};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(valueOf(path, mnemonics[i]), c.values[i]) << mnemonics[i];
  }
}

// A file with these units on STRT, STOP and STEP and this first curve line,
// its sections titled in full or by their first letter.
std::string withUnits(const std::array<const char*, 3>& units, const char* index, const char* indexUnit,
                      bool shortTitles = false) {
  // shortTitles changes the titles of ~Well and ~Curve alone. The ~Version and data titles are the
  // same either way, so a different outcome can come just from how those two sections are found.
  LasFile las;
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section(shortTitles ? "W" : "WELL INFORMATION")
      .parameter("STRT", units[0], "1000.0", "START DEPTH")
      .parameter("STOP", units[1], "1001.0", "STOP DEPTH")
      .parameter("STEP", units[2], "0.5", "STEP")
      .parameter("NULL", "", "-999.25", "NULL VALUE")
      .section(shortTitles ? "C" : "CURVE INFORMATION")
      .parameter(index, indexUnit, "", "INDEX CHANNEL")
      .parameter("GR", "GAPI", "", "GAMMA RAY")
      .section("A  INDEX  GR")
      .record({"1000.0", "45.25"})
      .record({"1000.5", "46.25"})
      .record({"1001.0", "47.25"});
  return las.text();
}

// The comparison minds upper and lower case: the index unit is listed as FT although the file has
// ft, so four units spelled alike in the file still differ. Units missing everywhere count as
// missing for DEPT and TIME but as a match for GR, which needs none.
TEST_F(ValueRepairs, IndexUnitsAreCompared) {
  struct Case {
    std::array<const char*, 3> units;
    const char* index;
    const char* indexUnit;
    int16_t answer;
    const char* unitList;
  };
  const Case cases[] = {
      {{"M", "M", "M"}, "DEPT", "M", kUnitsMatch, "STRT.M STOP.M STEP.M DEPT.M"},
      {{"FT", "FT", "M"}, "DEPT", "F", kUnitsDiffer, "STRT.FT STOP.FT STEP.M DEPT.F"},
      {{"ft", "ft", "ft"}, "DEPT", "ft", kUnitsDiffer, "STRT.ft STOP.ft STEP.ft DEPT.FT"},
      {{"FT", "", "FT"}, "DEPT", "FT", kUnitsPartlyMissing, "STRT.FT STOP. STEP.FT DEPT.FT"},
      {{"", "", ""}, "DEPT", "", kUnitsMissingOnDepth, "STRT. STOP. STEP. DEPT."},
      {{"", "", ""}, "TIME", "", kUnitsMissingOnDepth, "STRT. STOP. STEP. TIME."},
      {{"", "", ""}, "GR", "", kUnitsMatch, "STRT. STOP. STEP. GR."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unitList);
    const std::string path = prepared(withUnits(c.units, c.index, c.indexUnit));
    TextTable curve(6, 1);
    // The index unit reaches the comparison through this table, while the units of STRT, STOP and
    // STEP are taken from the file at the path. The table must therefore be read from the same
    // file beforehand.
    ASSERT_EQ(readSectionTable(curve, path, "C"), -1);
    std::string unitList;
    EXPECT_EQ(compareIndexUnits(path, curve, unitList), c.answer);
    EXPECT_EQ(unitList, c.unitList);
  }
  // STRT does not stand before the data.
  const std::string path =
      prepared(withReplaced(withUnits({"M", "M", "M"}, "DEPT", "M"), "STRT.M", "XSTRT.M"));
  TextTable curve(6, 1);
  readSectionTable(curve, path, "C");
  std::string unitList;
  EXPECT_EQ(compareIndexUnits(path, curve, unitList), kUnitsNotFound);
}

// FT stands on two of the four lines against one M and one F, so it wins and is written to all
// four. With no unit at all, batch mode takes F unasked; otherwise the user is asked, the answer "
// M " loses its blanks, and a cancel leaves the units empty although the answer is still -1.
TEST_F(ValueRepairs, OneUnitIsWrittenToTheIndexLines) {
  struct Case {
    const char* what;
    std::string text;
    bool batch;
    std::optional<std::string> typed;
    int16_t answer;
    const char* unit;  // on STRT, STOP, STEP and the index line afterwards
  };
  const Case cases[] = {
      {"the most frequent", withUnits({"FT", "FT", "M"}, "DEPT", "F"), true, std::nullopt, -1, "FT"},
      {"titles by their first letter", withUnits({"FT", "FT", "M"}, "DEPT", "F", true), true, std::nullopt, -1,
       "FT"},
      {"none on a depth index, unattended", withUnits({"", "", ""}, "DEPT", ""), true, std::nullopt, -1, "F"},
      {"none on a depth index, typed", withUnits({"", "", ""}, "DEPT", ""), false, std::string(" M "), -1, "M"},
      {"none on a depth index, cancelled", withUnits({"", "", ""}, "DEPT", ""), false, std::nullopt, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = prepared(c.text);
    runState().batchMode = c.batch;
    // Boxes recorded by an earlier case would otherwise count towards this one, and the size
    // checks below would fail.
    host_.inputBoxes.clear();
    host_.typedAnswers = {c.typed};
    EXPECT_EQ(repairIndexUnits(path), c.answer);
    for (const char* mnemonic : {"STRT", "STOP", "STEP", "DEPT"}) EXPECT_EQ(unitOf(path, mnemonic), c.unit) << mnemonic;
    if (c.batch) {
      EXPECT_TRUE(host_.inputBoxes.empty());
    } else {
      // A fatal check, because the lines after it read element 0.
      ASSERT_EQ(host_.inputBoxes.size(), 1u);
      EXPECT_EQ(host_.inputBoxes[0].prompt, "Please enter the index units (FT, M, S etc) ");
      EXPECT_EQ(host_.inputBoxes[0].title, "Supply Index Units");
      EXPECT_EQ(host_.inputBoxes[0].defaultAnswer, "F");
    }
  }
}

// Both files are compared as whole texts, so a rewrite that changed just the spacing of a line
// would fail too. The second has no units, but its index GR doesn't call for one.
TEST_F(ValueRepairs, UnitsThatMatchOrAreNotNeededAreLeftAlone) {
  for (const std::string& text : {withUnits({"M", "M", "M"}, "DEPT", "M"), withUnits({"", "", ""}, "GR", "")}) {
    const std::string path = prepared(text);
    EXPECT_EQ(repairIndexUnits(path), 0);
    EXPECT_EQ(read(path), text);
  }
}

}  // namespace
