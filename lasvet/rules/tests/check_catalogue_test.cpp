/*
 * Checks the titles that initCheckCatalogue writes into the two result tables, and the two helpers
 * that fill and scan the outcomes beside them. A cell is addressed as check, column, group: column
 * 0 holds outcomes and, at check 0, the group's title, while column 2 holds the check titles. The
 * tables and the settings that shape the titles live in the shared runState(), so the fixture
 * renews it before a test, and dataSectionName and doWrap must be set before initCheckCatalogue
 * runs. One list of expected titles also tells which cells must stay empty.
 */
#include "lasvet/rules/check_catalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;

// One expected title, compared as a whole text. Groups and checks count from 1, so {3, 6, 2, ...}
// is check 6.2 of the version 3.0 table. Check 0 stands for the group itself and selects another
// column, see titleCell.
struct TitleCase {
  int table;  // 3 or 2
  int group;
  int check;  // 0: the group's title
  const char* title;
};

// Every title of both catalogues, with "Log_Data" as the data section.
const TitleCase kTitles[] = {
    {3, 1, 0, "File Naming, Availability, Termination and Size"},
    {3, 1, 1, "File exists"},
    {3, 1, 2, "File has more than 0 bytes"},
    {3, 1, 3, "File can be accessed"},
    {3, 1, 4, "File is correctly PC Windows (CR LF) terminated"},
    {3, 1, 5, "File has pure ASCII structure"},
    {3, 1, 6, "File extension is .LAS"},
    {3, 1, 7, "Correct tilde (~) Section Title line formatting"},
    {3, 2, 0, "~Version VERS, WRAP, DLM present and correct Values"},
    {3, 2, 1, "~Version section present"},
    {3, 2, 2, "VERS Parameter present in ~Version section"},
    {3, 2, 3, "WRAP Parameter present in ~Version section"},
    {3, 2, 4, "DLM Parameter present in ~Version section"},
    {3, 2, 5, "VERS Value is 3.0"},
    {3, 2, 6, "WRAP Value is NO"},
    {3, 2, 7, "DLM Value is SPACE COMMA or TAB"},
    {3, 2, 8, "VERS WRAP and DLM are first parameters in ~Version section"},
    {3, 2, 9, "Only one VERS, WRAP and DLM mnemonic in ~Version section"},
    {3, 3, 0, "Section Title Check"},
    {3, 3, 1, "Minimum required ~ (tilde) sections present"},
    {3, 3, 2, "Section titles use recognized names"},
    {3, 3, 3, "~Version and ~Well are the first and second sections"},
    {3, 3, 4, "No duplicate section titles"},
    {3, 3, 5, "Data Column Data section titles uses a correct delimiter ( | bar))"},
    {3, 3, 6, "Column Data section title contains matching Associated Column Definition title"},
    {3, 3, 7, "Associated Column Definition section title contains \"_Definition\" suffix"},
    {3, 3, 8, "The associated Column Definition section exists in file"},
    {3, 3, 9, "Column Definition section has matching Column Data section in file"},
    {3, 3, 10,
     "Parameter Data or Column Definition section titles have no association delimiter and/or "
     "associated section title"},
    {3, 3, 11, "All data section sets have sections in correct order (_Para  _Def  _Data)"},
    {3, 3, 12, "~Version/~Well/~Curve/~Parameter/~Ascii section titles do have [ ] indexes"},
    {3, 3, 13, "Multiple identical section titles each have index [ ] suffixes"},
    {3, 3, 14, "Section title indexes [ ] sequential starting with one [1]"},
    {3, 4, 0, "Line Structure Syntax Check"},
    {3, 4, 1, "Legal Mnemonic"},
    {3, 4, 2, "Legal UNIT"},
    {3, 4, 3, "Legal VALUE"},
    {3, 4, 4, "Legal DESCRIPTION"},
    {3, 4, 5, "Correct use of association delimiter | and association formatting"},
    {3, 4, 6, "Correct use of formats and format delimiters {}"},
    {3, 4, 7, "Legal {} FORMAT"},
    {3, 4, 8, "Legal ASSOCIATED Mnemonics"},
    {3, 4, 9, "Column Data section contains no Parameter Data lines"},
    {3, 4, 10, "Legal line type for section type"},
    {3, 4, 11, "Log Data section(s) contains data lines"},
    {3, 5, 0, "~Well Section Mnemonics and Content Checks"},
    {3, 5, 1, "Well section contains required mnemonics"},
    {3, 5, 2, "CTRY Parameter Data line present"},
    {3, 5, 3, "CTRY 2 char. Internet country code Value exactly 2 characters"},
    {3, 5, 4, "CTRY 2 char. Internet country code Value two letters"},
    {3, 5, 5, "CTRY () based required mnemonics present"},
    {3, 5, 6, "Either X/Y/GDAT/HZCS or LATI/LONG/GDAT location parameters present"},
    {3, 6, 0, "Log_Data Section STRT/STOP/STEP Checks"},
    {3, 6, 1, "STRT/STOP/STEP have Value(s) present"},
    {3, 6, 2, "STRT Value matches Log_Data section first index"},
    {3, 6, 3, "STOP Value matches Log_Data section last index"},
    {3, 6, 4, "STEP Value matches Log_Data section index increment"},
    {3, 6, 5, "Index channel format has sufficient decimal places to carry STEP precision"},
    {3, 6, 6, "Possible STEP Rounding error"},
    {3, 6, 7, "Units on STRT/STOP/STEP and Log_Data section first indexes match"},
    {3, 7, 0, "Column Data Section Checks"},
    {3, 7, 1, "Column Data section channel count matches Column Definition line count"},
    {3, 7, 2, "Delimited channel count consistent for all lines of Column Data section"},
    {3, 7, 3, "Stated Column Definition Format matches data items in Column Data section"},
    {3, 8, 0, "Association Mnemonics Checks"},
    {3, 8, 1, "Referenced Association mnemonic(s) found"},
    {3, 8, 2, "No Circular Association References"},
    {3, 9, 0, "Array Channel Checks"},
    {3, 9, 1, "Channels indicated as Array channels have [n] appended to channel names"},
    {3, 9, 2, "Array channels have sequential indexes from [1] to [n]"},
    {3, 9, 3, "Array channels are grouped together"},
    {3, 9, 4, "Array channel spacing indexes in {} format field consistent for all"},
    {3, 9, 5, "Array channels of a group have same units"},
    {2, 1, 0, "File Naming, Availability, Termination and Size"},
    {2, 1, 1, "File exists"},
    {2, 1, 2, "File has more than 0 bytes"},
    {2, 1, 3, "File can be accessed. Locked by any other program??"},
    {2, 1, 4, "File is correctly PC Windows (CR LF) terminated"},
    {2, 1, 5, "File has pure ASCII structure"},
    {2, 1, 6, "File extension is .LAS"},
    {2, 2, 0, "~Version section VERS and WRAP Checks"},
    {2, 2, 1, "~Version section present"},
    {2, 2, 2, "VERS parameter present in ~Version section"},
    {2, 2, 3, "WRAP parameter present in ~Version section"},
    {2, 2, 4, "VERS Value is 1.2, 2 or 3"},
    {2, 2, 5, "WRAP Value is YES or NO"},
    {2, 2, 6, "Only one VERS and WRAP mnemonic in ~Version section"},
    {2, 3, 0, "Section Title Checks"},
    {2, 3, 1, "Minimum required ~ (tilde) sections present"},
    {2, 3, 2, "No duplicate section titles"},
    {2, 3, 3, "Correct tilde (~) section title line formatting"},
    {2, 4, 0, "Line Structure and Syntax Checks"},
    {2, 4, 1, "Legal MNEMONIC"},
    {2, 4, 2, "Legal UNIT"},
    {2, 4, 3, "Legal VALUE"},
    {2, 4, 4, "Legal DESCRIPTION"},
    {2, 4, 5, "Legal line type for section"},
    {2, 4, 6, "ASCII section contains only data lines"},
    {2, 4, 7, "ASCII section structure matches WRAP value"},
    {2, 5, 0, "~Well Section Mnemonics and Content Checks"},
    {2, 5, 1, "Well Section STRT/STOP/STEP/NULL and key Wellsite mnemonics present"},
    {2, 5, 2, "Well section contains required Country specific mnemonics"},
    {2, 6, 0, "~Well Section STRT/STOP/STEP Checks"},
    {2, 6, 1, "STRT/STOP/STEP/NULL have Value(s) present"},
    {2, 6, 2, "STRT Value matches ~ASCII section first index"},
    {2, 6, 3, "STOP Value matches ~ASCII section last index"},
    {2, 6, 4, "STEP Value matches ~ASCII section index increment"},
    {2, 6, 5, "Index channel format has sufficient decimal places to carry STEP precision"},
    {2, 6, 6, "Possible STEP Rounding error"},
    {2, 6, 7, "Units on STRT/STOP/STEP and ~C index channel match"},
    {2, 7, 0, "~ASCII Section Checks"},
    {2, 7, 1, "~ASCII channel count matches ~Curve section channel count"},
    {2, 7, 2, "Space delimited channel count consistent for all lines of ~Ascii section"},
    {2, 7, 3, "ASCII section is final ~ section"},
    {2, 7, 4, "~ASCII line length conforms to WRAP line length requirements (256 NO, 80 YES)"},
};

class CheckCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    // Replaces the whole state, so that an outcome, a dataSectionName or a doWrap set by one test
    // cannot reach the next.
    runState() = RunState();
    initTables();
  }
};

// Hides that group titles and check titles sit in different columns: group 6, check 0 is read from
// cell(0, 0, 6), group 6, check 2 from cell(2, 2, 6). The result refers into the live table, so a
// later write to that cell shows through it.
const std::string& titleCell(int table, int check, int group) {
  const ResultTable& result = table == 3 ? runState().resultTable3 : runState().resultTable2;
  return result.cell(check, check == 0 ? 0 : 2, group);
}

// Works in two passes: the first compares the listed titles and marks their cells, the second
// demands that check titles without a mark are empty. A title added to the catalogue but not to
// kTitles therefore fails here too.
TEST_F(CheckCatalogue, WritesEveryTitleOfBothTablesAndNoOther) {
  // Both settings are needed before the call: the name becomes part of the group 6 titles of
  // version 3.0, and without doWrap check 7.4 of the other table would have no title.
  runState().dataSectionName = "Log_Data";
  runState().doWrap = true;
  initCheckCatalogue();
  // The first index is 0 for the version 3.0 table and 1 for the other. Sizes 10 and 16 let groups
  // up to 9 and checks up to 15 be used as indexes directly, leaving the places for group 0
  // unused. A larger group or check in kTitles needs larger bounds.
  int written[2][10][16] = {};
  for (const TitleCase& c : kTitles) {
    EXPECT_EQ(titleCell(c.table, c.check, c.group), c.title)
        << c.table << ": " << c.group << "." << c.check;
    written[c.table == 3 ? 0 : 1][c.group][c.check] = 1;
  }
  for (int table : {3, 2}) {
    // The version 3.0 catalogue has nine groups, the other one seven.
    const int lastGroup = table == 3 ? 9 : 7;
    for (int group = 1; group <= lastGroup; ++group) {
      // Starts at 1 because group titles are all listed and so were compared in the first pass. In
      // group 2 of version 3.0, for example, checks 1 to 9 are marked and checks 10 to 15 must be
      // empty.
      for (int check = 1; check <= 15; ++check) {
        if (written[table == 3 ? 0 : 1][group][check] == 0) {
          EXPECT_EQ(titleCell(table, check, group), "") << table << ": " << group << "." << check;
        }
      }
    }
  }
}

// The fresh state holds no data section name, and the titles are built all the same, with nothing
// where the name goes. That leaves a leading blank in the group title and two blanks in a row in
// checks 6.2, 6.3, 6.4 and 6.7. A caller that learns the name later has to run initCheckCatalogue
// again.
TEST_F(CheckCatalogue, TheDataSectionsNameIsEmptyBeforeItIsKnown) {
  initCheckCatalogue();
  const ResultTable& table = runState().resultTable3;
  EXPECT_EQ(table.cell(0, 0, 6), " Section STRT/STOP/STEP Checks");
  EXPECT_EQ(table.cell(2, 2, 6), "STRT Value matches  section first index");
  EXPECT_EQ(table.cell(3, 2, 6), "STOP Value matches  section last index");
  EXPECT_EQ(table.cell(4, 2, 6), "STEP Value matches  section index increment");
  EXPECT_EQ(table.cell(7, 2, 6), "Units on STRT/STOP/STEP and  section first indexes match");
  // The 1.2/2.0 titles never name it.
  EXPECT_EQ(runState().resultTable2.cell(2, 2, 6), "STRT Value matches ~ASCII section first index");
}

// doWrap is read at each call of initCheckCatalogue, so changing the flag alone does not change
// the table.
TEST_F(CheckCatalogue, CheckSevenFourHasItsTitleOnlyWhileWrapChecksAreOn) {
  const std::string title =
      "~ASCII line length conforms to WRAP line length requirements (256 NO, 80 YES)";
  runState().doWrap = false;
  initCheckCatalogue();
  EXPECT_EQ(runState().resultTable2.cell(4, 2, 7), "");
  runState().doWrap = true;
  initCheckCatalogue();
  EXPECT_EQ(runState().resultTable2.cell(4, 2, 7), title);
  // Switching off after on is the telling step: the cell now holds a title, so it is empty
  // afterwards only if the call clears it. In the first step it could have been empty from the
  // start.
  runState().doWrap = false;
  initCheckCatalogue();
  EXPECT_EQ(runState().resultTable2.cell(4, 2, 7), "");
}

// Covers a second call in the middle of a run: titles in column 2 are rewritten from scratch,
// while outcomes in column 0 from check 1 on must survive.
TEST_F(CheckCatalogue, RunningItAgainGivesTheSameTitlesAndKeepsOutcomes) {
  initCheckCatalogue();
  // A copy by value and not a reference, because the live tables are changed below and then
  // compared with it.
  const RunState first = runState();
  // Text added to a title must be gone after the next call, which shows that titles are assigned
  // and not appended to.
  runState().resultTable2.cell(2, 2, 5) += " (CDN Requirements)";
  runState().resultTable2.cell(2, 0, 5) = "Country Specific mnemonics missing";
  // A single blank is an outcome as well, the mark of a check not performed, and must not be taken
  // for an empty cell.
  runState().resultTable3.cell(1, 0, 1) = " ";
  initCheckCatalogue();
  for (int group = 0; group <= 9; ++group) {
    for (int check = 0; check <= 15; ++check) {
      EXPECT_EQ(runState().resultTable3.cell(check, 2, group),
                first.resultTable3.cell(check, 2, group));
      // Row 0 of column 0 holds the group titles, which are not empty, so outcomes are looked at
      // from check 1 on.
      if (check > 0) {
        // The only outcome in this table is the blank set for check 1.1, so every other cell has
        // to be empty.
        EXPECT_EQ(runState().resultTable3.cell(check, 0, group) != "", group == 1 && check == 1);
      }
      if (group <= 7) {
        EXPECT_EQ(runState().resultTable2.cell(check, 2, group),
                  first.resultTable2.cell(check, 2, group));
      }
    }
  }
  EXPECT_EQ(runState().resultTable2.cell(2, 2, 5),
            "Well section contains required Country specific mnemonics");
  EXPECT_EQ(runState().resultTable2.cell(2, 0, 5), "Country Specific mnemonics missing");
}

// The array counts from 0 and the checks from 1, so outcomes[0] lands in check 1 and outcomes[14]
// in check 15.
TEST_F(CheckCatalogue, SetGroupOutcomesCopiesTheFifteenTexts) {
  GroupOutcomes outcomes;
  for (size_t k = 0; k < outcomes.size(); ++k) outcomes[k] = "finding " + std::to_string(k + 1);
  // The empty text belongs to check 3, whose cell is given an older outcome below. It must replace
  // that outcome and not be skipped as nothing to write.
  outcomes[2] = "";
  outcomes[3] = " ";
  ResultTable& table = runState().resultTable2;
  table.cell(3, 0, 4) = "old";
  setGroupOutcomes(table, 4, outcomes);
  // Changed after the call, so the table shows "finding 1" only if it holds its own copy of the
  // text.
  outcomes[0] = "changed by the caller";
  EXPECT_EQ(table.cell(1, 0, 4), "finding 1");
  EXPECT_EQ(table.cell(3, 0, 4), "");
  EXPECT_EQ(table.cell(4, 0, 4), " ");
  EXPECT_EQ(table.cell(15, 0, 4), "finding 15");
  // The group's title row and the neighbouring group 3 must stay untouched.
  EXPECT_EQ(table.cell(0, 0, 4), "");
  EXPECT_EQ(table.cell(1, 0, 3), "");
}

// The result is -1 when at least one outcome cell is not empty and 0 otherwise. A single blank
// counts, so a check not performed keeps a run from passing.
TEST_F(CheckCatalogue, AnyCheckFailedLooksAtEveryOutcomeOfGroupsOneToTheLast) {
  struct Case {
    int table;
    int check;
    int column;
    int group;
    const char* text;
    int16_t failed;
  };
  // The cases with check 15 of group 9 and of group 7 sit in the last cells of the two tables,
  // where a loop that ends one step early would miss them. The last four put text just outside the
  // range: in group 0, in row 0 and in columns 2 and 1.
  const Case cases[] = {
      {3, 1, 0, 1, "", 0},     // a passing run records nothing
      {3, 15, 0, 9, " ", -1},  // not performed, on a check without title
      {2, 15, 0, 7, " ", -1},
      {2, 3, 0, 1, "File is not there", -1},
      {3, 1, 0, 0, "group 0", 0},  // group 0 never counts
      {3, 0, 0, 2, "a group title", 0},
      {3, 1, 2, 2, "a check title", 0},
      {2, 1, 1, 2, "another column", 0},
  };
  for (const Case& c : cases) {
    // Each case starts over, so its text is the only outcome in the tables.
    runState() = RunState();
    // The titles are in place during the scan, which must pass over them: with an empty text the
    // result is still 0.
    initCheckCatalogue();
    ResultTable& table = c.table == 3 ? runState().resultTable3 : runState().resultTable2;
    table.cell(c.check, c.column, c.group) = c.text;
    EXPECT_EQ(anyCheckFailed(table), c.failed)
        << c.table << ": " << c.group << "." << c.check << " " << c.text;
  }
}

}  // namespace
