// Group 4 of version 3.0: the delimiter scan of the data sections, the
// grammar of each line by its section, the report entries and the
// data-line test.

#include "lasvet/rules/line_grammar_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/random/random_source.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// Findings by check number (1 to 10).
using GrammarFindings = std::vector<std::pair<size_t, std::string>>;

// Fixture for the group 4 tests. A test goes through load() first, since checkLineGrammar3 and
// checkLineTokens3 work on the run state it leaves, and then calls run() for the whole group or
// checkLineTokens3 for a single line. Findings of check 4.n sit at index n - 1, both in
// LineFindings and in the slots; slot 10 holds the test for a data line.
class LineGrammarChecks : public test_support::LasFiles {
 protected:
  // The run state as the sequence leaves it for group 4: the file's
  // sections found, version 3.0 and the delimiter.
  std::string load(const LasFile& las, const std::string& delimiter = " ") {
    // Each call writes the same file name again and points the run state at it, so a path from an
    // earlier load() now holds the later text.
    return load3("grammar.las", las, delimiter);
  }

  // The group's slots after a run, preset as the sequence presets them.
  GroupOutcomes run(const std::string& path, int16_t expectedStatus) {
    GroupOutcomes slots;
    // Slot 3 is left out of the presets and starts empty. A slot that still holds a blank after
    // the run was not reached by its check, while a check that ran and passed leaves an empty
    // string.
    for (size_t slot : {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}) slots[slot] = " ";
    // The status is -1 when the group passes and 1 when it ends with a finding.
    EXPECT_EQ(checkLineGrammar3(path, slots), expectedStatus);
    return slots;
  }
};

// Sections of every kind with one line each, and a data section.
LasFile grammarFile(const std::string& parameterLine, const std::vector<std::string>& dataLines = {"1.0 2.0"}) {
  LasFile las;
  // DLM stays SPACE whatever a test needs, because the delimiter the checks use is the one load()
  // puts in the run state.
  las.section("Version").parameter("VERS", "", "3.0", "x").parameter("DLM", "", "SPACE", "x");
  las.section("Well").parameter("STRT", "M", "1.0", "x");
  las.section("Parameter").line(parameterLine);
  las.section("Log_Definition").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
  las.section("Log_Data | Log_Definition");
  for (const std::string& line : dataLines) las.line(line);
  return las;
}

TEST_F(LineGrammarChecks, OneLineByTheGrammarOfItsSection) {
  // Each case lists its expected findings by check number, so {10, ...} is check 4.10 and lands at
  // index 9. An empty list means the line must pass.
  struct Case {
    const char* line;
    const char* section;
    GrammarFindings findings;
  };
  // The cases pin where a line is cut. In "GR.G API 1 : text" the unit ends at the first blank, so
  // it is "G" and passes. In "RUN.  1 | GR : description" the bar stands before the last colon, so
  // "1 | GR" is taken as the value and fails check 3, and the misplaced bar fails check 5 as well.
  // The same line can also differ by section: "x" against {F} is a finding in Parameter but not in
  // Log_Parameter[1].
  const Case cases[] = {
      {"RUN.  1 : description | GR", "Parameter", {}},
      {"RUN.  1 : description {F} | GR", "Parameter", {}},
      {"  # a comment", "Parameter", {}},
      {"   ", "Other", {}},
      {"STRT.M 100", "Well", {{10, "Unknown line type"}}},
      {"STRT.:100", "Well", {{10, "Unrecognizable line"}}},
      {":STRT.M 1", "Well", {{10, "Unrecognizable line"}}},
      {"MY PARAM.M 1 : text", "Parameter", {{1, "MY PARAM"}}},
      {"GR.G API 1 : text", "Log_Definition", {}},
      {"GR.G{ 1 : text", "Well", {{2, "G{"}}},
      {"GR.M 1;2 : text", "Well", {{3, "1;2"}}},
      {"GR.M 1 : a;b", "Well", {{4, "a;b"}}},
      {"RUN.  1 | GR : description", "Parameter", {{3, "1 | GR"}, {5, "| (bar) must occur AFTER last colon"}}},
      {"RUN.  1 : description {}", "Parameter", {{7, "Format delimiters empty"}}},
      {"RUN.  1 : description {F}}", "Parameter", {{6, "More than one of either { } format delimiter"}}},
      {"RUN.  1 : description {X}", "Parameter", {{7, "Illegal Format"}, {6, "Bad Format: 1 doesn't look like this format: {X}"}}},
      {"RUN.  x : description {F}", "Parameter", {{6, "Bad Format: x doesn't look like this format: {F}"}}},
      {"RUN.  x : description {F}", "Log_Parameter[1]", {}},
      {"DEPT.M : depth {X}", "Log_Definition", {{7, "Illegal Format"}}},
      {"RUN.  1 : description {F", "Parameter", {{6, "Missing either { or }"}}},
      {"RUN.  1 : description }F{", "Parameter", {{4, "description }F"}, {6, "Wrong order of { and }"}}},
      {"RUN.  1 : description | GR {F}",
       "Parameter",
       {{4, "description | GR"},
        {5, "| (bar) must occur AFTER format {} characters"},
        {6, "{ or } found after | delimiter"},
        {8, "RUN.  1 : description | GR {F}"}}},
      {"RUN.  1 : description | A,B", "Parameter", {{8, "RUN.  1 : description | A,B"}}},
      {"1.0 2.0", "Log_Data", {}},
      {"1.0", "Log_Data", {{10, "Expected COL_DATA line, but no Delimiter found. "}}},
      {"1.0", "Core_Data[2]", {{10, "Expected COL_DATA line, but no Delimiter found. "}}},
      {"anything", "Other", {{10, "Line in un-defined tilde (~) section. "}}},
      {"X.M 1 : x", "Tops", {{10, "Line in un-defined tilde (~) section. "}}},
  };
  // Loaded for the run state: its blank delimiter is what makes "1.0 2.0" a column line and "1.0"
  // a finding in the data sections.
  const std::string path = load(grammarFile("X.M 1 : x"));
  for (const Case& c : cases) {
    LineFindings expected;
    for (const auto& [check, finding] : c.findings) expected[check - 1] = finding;
    LineFindings findings;
    // A leftover text must be cleared by the call. Without this, a function that merely added
    // findings would still pass the cases whose list is empty.
    findings[0] = "from before";
    checkLineTokens3(c.line, c.section, findings);
    // Comparing the whole set also catches an extra finding in a check the case does not list.
    EXPECT_EQ(findings, expected) << c.line << " in " << c.section;
  }
}

TEST_F(LineGrammarChecks, AValueThatCannotBeTakenLeavesTheFindingsMadeBefore) {
  load(grammarFile("X.M 1 : x"));
  LineFindings findings;
  // The only colon stands in the format: the value cannot be taken.
  checkLineTokens3("T,I.S 10 {hh:mm}", "Well", findings);
  // The mnemonic is judged before the value is taken, so "T,I" with its comma is already recorded
  // under check 1 when the line is given up.
  LineFindings expected;
  expected[0] = "T,I";
  EXPECT_EQ(findings, expected);
}

TEST_F(LineGrammarChecks, FindingsBecomeEntriesOfTheirChecks) {
  // The blanks around the line are there to show that an entry quotes it trimmed.
  const std::string path = load(grammarFile("  MY PARAM.M 1 : text  "));
  const GroupOutcomes slots = run(path, 1);
  // An entry is a label, the finding, the section reference and then the line itself, each of the
  // two rows closed by CR LF.
  EXPECT_EQ(slots[0], "Mnem :MY PARAM ( in ~Parameter)\r\nMY PARAM.M 1 : text\r\n");
  for (size_t slot = 1; slot <= 10; ++slot) EXPECT_EQ(slots[slot], "") << slot;

  // One line can fail two checks, and each of them then gets its own entry quoting the same line.
  const GroupOutcomes barSlots = run(load(grammarFile("RUN.  1 | GR : description")), 1);
  EXPECT_EQ(barSlots[2], "Value:1 | GR ( in ~Parameter)\r\nRUN.  1 | GR : description\r\n");
  EXPECT_EQ(barSlots[4], "| (bar) must occur AFTER last colon ( in ~Parameter)\r\nRUN.  1 | GR : description\r\n");
  // Check 4.8 shows the line as its finding, with a wider reference.
  const GroupOutcomes listSlots = run(load(grammarFile("RUN.  1 : description | A,B")), 1);
  EXPECT_EQ(listSlots[7], "RUN.  1 : description | A,B (  in ~Parameter)\r\nRUN.  1 : description | A,B\r\n");

  // Every line is judged, and entries follow in file order.
  LasFile two = grammarFile("A B.M 1 : x");
  // These lines follow the data section, and the second mnemonic finding is appended to the entry
  // already in slot 0 instead of replacing it.
  two.section("Log_Parameter").line("C D.M 1 : x").line("STRT.M 100");
  const GroupOutcomes twoSlots = run(load(two), 1);
  EXPECT_EQ(twoSlots[0], "Mnem :A B ( in ~Parameter)\r\nA B.M 1 : x\r\nMnem :C D ( in ~Log_Parameter)\r\nC D.M 1 : x\r\n");
  EXPECT_EQ(twoSlots[9], "Unknown line type ( in ~Log_Parameter)\r\nSTRT.M 100\r\n");

  // A clean file passes every check; check 4.9 never has a finding.
  const GroupOutcomes clean = run(load(grammarFile("RUN.  1 : description {F} | GR")), -1);
  // Equality with a fresh GroupOutcomes shows that every blank preset was overwritten with an
  // empty string.
  EXPECT_EQ(clean, GroupOutcomes());
}

TEST_F(LineGrammarChecks, EverySectionIsJudgedWhereverItStands) {
  // Each section is read from its own body start: the section right before
  // the data and one after it are judged like any other.
  const std::string bad = "GR.G{ 1 : text";
  // The bad line has the unit "G{", a finding of check 2, and is placed in a different section
  // position by each case.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> sections;  // title, line
    std::string section;  // where the bad line stands
  };
  const Case cases[] = {
      {"~Log_Definition right before the data",
       {{"Parameter", "X.M 1 : x"}, {"Log_Definition", bad}, {"Log_Data | Log_Definition", "1.0 2.0"}},
       "Log_Definition"},
      {"~Parameter right before the data",
       {{"Log_Definition", "DEPT.M : x"}, {"Parameter", bad}, {"Log_Data | Log_Definition", "1.0 2.0"}},
       "Parameter"},
      {"~Parameter after the data",
       {{"Log_Definition", "DEPT.M : x"}, {"Log_Data | Log_Definition", "1.0 2.0"}, {"Parameter", bad}},
       "Parameter"},
  };
  for (const Case& c : cases) {
    LasFile las;
    las.section("Version").parameter("VERS", "", "3.0", "x").parameter("DLM", "", "SPACE", "x");
    las.section("Well").parameter("STRT", "M", "1.0", "x");
    for (const auto& [title, line] : c.sections) las.section(title).line(line);
    const GroupOutcomes slots = run(load(las), 1);
    // The exact text holds one entry, so the section must be read once: a skipped section would
    // leave the slot empty and one read twice would double the entry.
    EXPECT_EQ(slots[1], "Unit :G{ ( in ~" + c.section + ")\r\n" + bad + "\r\n") << c.what;
    for (size_t slot : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}) EXPECT_EQ(slots[slot], "") << c.what << " slot " << slot;
  }
}

TEST_F(LineGrammarChecks, DataLinesWithoutTheDelimiterStopTheGroup) {
  struct Case {
    const char* what;
    std::string delimiter;
    std::vector<std::string> dataLines;
    std::string finding;
  };
  // The wording tells the cases apart: "Delimiters" with a capital when the sole data line lacks
  // one, "delimiters" when a later line does. In the third case a comment also stands between data
  // lines, yet the missing delimiter is what gets reported.
  const Case cases[] = {
      {"the only data line", ",", {"1.0 2.0"}, "No Delimiters found in section Log_Data"},
      {"a later data line too", ",", {"1.0 2.0", "2.0 3.0"}, "No delimiters found in section Log_Data"},
      {"only a later line", ",", {"1.0,2.0", "# note", "2.0 3.0"}, "No delimiters found in section Log_Data"},
      {"a blank line between data lines", " ", {"1.0 2.0", "", "2.0 3.0"},
       " Comment or blank line within Column Data lines in section Log_Data"},
      {"a comment between data lines", " ", {"1.0 2.0", "# note", "2.0 3.0", "3.0 4.0"},
       " Comment or blank line within Column Data lines in section Log_Data"},
  };
  for (const Case& c : cases) {
    // "MY PARAM" would be a finding of check 1, so a blank left in slot 0 proves that the group
    // stopped before the token checks.
    const std::string path = load(grammarFile("MY PARAM.M 1 : text", c.dataLines), c.delimiter);
    const GroupOutcomes slots = run(path, 1);
    EXPECT_EQ(slots[9], c.finding) << c.what;
    // No token check ran: the other checks keep their preset texts.
    EXPECT_EQ(slots[0], " ") << c.what;
    // Empty because run() does not preset this slot.
    EXPECT_EQ(slots[3], "") << c.what;
    EXPECT_EQ(slots[10], " ") << c.what;
  }
  // Blank and comment lines before the first data line and after the last
  // give nothing.
  const std::string path = load(grammarFile("X.M 1 : x", {"", "# head", "1.0 2.0", "2.0 3.0", "", "# tail"}));
  EXPECT_EQ(run(path, -1)[9], "");
}

TEST_F(LineGrammarChecks, ADataSectionMustHoldADataLine) {
  // The first list fills Log_Data; each further list adds a Core_Definition and a Core_Data
  // section holding its lines.
  auto withData = [](const std::vector<std::vector<std::string>>& sections) {
    LasFile las = grammarFile("X.M 1 : x", sections.front());
    for (size_t s = 1; s < sections.size(); ++s) {
      las.section("Core_Definition").parameter("DEPT", "M", "", "x");
      las.section("Core_Data | Core_Definition");
      for (const std::string& line : sections[s]) las.line(line);
    }
    return las;
  };
  const std::string none = "\r\nNo Data lines found in section ";
  EXPECT_EQ(run(load(withData({{"# only a note"}})), 1)[10], none + "Log_Data");
  // Only when no data section holds a data line, and then the last is named.
  EXPECT_EQ(run(load(withData({{}, {""}})), 1)[10], none + "Core_Data");
  // One data line in either section is enough, whichever comes first.
  EXPECT_EQ(run(load(withData({{"1.0 2.0"}, {}})), -1)[10], "");
  EXPECT_EQ(run(load(withData({{}, {"1.0 2.0"}})), -1)[10], "");

  // Without a data section the check keeps what the caller preset.
  LasFile noData;
  noData.section("Version").parameter("VERS", "", "3.0", "x").section("Well").parameter("STRT", "M", "1.0", "x");
  // The blank preset stays in the slot and the group ends with status 1.
  EXPECT_EQ(run(load(noData), 1)[10], " ");
}

TEST_F(LineGrammarChecks, SectionKindsByName) {
  load(grammarFile("X.M 1 : x"));
  // Case does not matter, but the name must come without its association: "Log_Data |
  // Log_Definition" gives -1, as an unknown name does.
  EXPECT_EQ(sectionKindOf("well"), kHeaderKind);
  EXPECT_EQ(sectionKindOf("Log_Data"), kDataKind);
  EXPECT_EQ(sectionKindOf("LOG_DEFINITION"), kCurveDefinitionKind);
  EXPECT_EQ(sectionKindOf("Parameter"), kParameterKind);
  EXPECT_EQ(sectionKindOf("Log_Data | Log_Definition"), -1);
  EXPECT_EQ(sectionKindOf("Curve"), -1);
}

TEST_F(LineGrammarChecks, DamagedLinesEndInFindings) {
  load(grammarFile("X.M 1 : x"));
  // The fixed seed gives the same damaged lines on every run, so a failure can be repeated.
  platform::SeededRandom random(3811);
  const std::string samples[] = {"RUN_DEPTH.M      0, 1500  : Run 1 Depth Interval  {F}    | Run[1]",
                                 "TIME.S  10:30 : Start {hh:mm} | A B", "NMR[1] .ms  123 : Echo {AF10.4;0.5}",
                                 "1670.0,\"a,b\",10:30"};
  for (const std::string& sample : samples) {
    for (int round = 0; round < 300; ++round) {
      // The sample is cut anywhere from empty to full length and then has at most five bits
      // flipped.
      const std::string line = test_support::damagedText(sample, random, 6);
      // One section each for the header, parameter and data grammars, and one with no grammar of
      // its own.
      for (const char* section : {"Well", "Log_Parameter", "Log_Data", "Other"}) {
        LineFindings findings;
        checkLineTokens3(line, section, findings);
        LineFindings again;
        checkLineTokens3(line, section, again);
        // A second call with fresh findings must agree, so a result cannot depend on what an
        // earlier line left behind.
        EXPECT_EQ(findings, again) << line;
        // Findings come from the line: a blank line has none.
        if (line.find_first_not_of(' ') == std::string::npos) {
          // This covers the empty string too, and holds in every section, even Other, where a line
          // with text is a finding.
          EXPECT_EQ(findings, LineFindings()) << line;
        }
      }
    }
  }
}

}  // namespace
