// The results outline made from a result table: rows, pictures, colours,
// expansion, the row selected, the detail of a check and the help topics.

#include "lasvet/frontend/result_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/result_table.h"
#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;

// A table of `lastGroup` groups titled "Group g" with `checks` checks "Check
// g.c" each.
ResultTable titledTable(int lastGroup, int checks) {
  // Groups and checks count from 1. Cell (0, 0, group) holds the group's title and column 2 the
  // titles of its checks. Column 0 of the checks is left empty, which means passed.
  ResultTable table(lastGroup);
  for (int group = 1; group <= lastGroup; ++group) {
    table.cell(0, 0, group) = "Group " + std::to_string(group);
    for (int check = 1; check <= checks; ++check)
      table.cell(check, 2, group) = "Check " + std::to_string(group) + "." + std::to_string(check);
  }
  return table;
}

// Reduces the outline to its row keys, where "2" is group 2 and "2^1" its check 1, so order and
// extent can be compared in one go.
std::vector<std::string> dataOf(const ResultOutline& outline) {
  std::vector<std::string> data;
  for (const OutlineRow& row : outline.rows()) data.push_back(row.data);
  return data;
}

TEST(ResultOutlineTest, RowsPicturesAndColoursOfEachOutcome) {
  ResultTable table = titledTable(7, 2);
  // A check without a title gets no row, so group 3 takes up rows 7 and 8 only.
  table.cell(2, 2, 3).clear();  // group 3 has one check only
  table.cell(1, 0, 2) = " ";    // not performed
  table.cell(2, 0, 4) = "first line\r\nsecond line";
  // Both checks of group 4 fail, so the selection has to choose between rows 10 and 11.
  table.cell(1, 0, 4) = "found";
  ResultOutline outline;
  outline.fill(table, 2.0f, "/logs/run 7/well.las");

  const std::vector<OutlineRow>& rows = outline.rows();
  // One title row, then four groups of three rows each, less the untitled check: 12 rows. Groups 5
  // to 7 are cut off after the failure. The assertion also guards the indexes up to 11 used below.
  ASSERT_EQ(rows.size(), 1u + 4 * 3 - 1);
  EXPECT_EQ(rows[0].text, "Certification Result for well.las");
  EXPECT_EQ(rows[0].level, 1);
  EXPECT_EQ(rows[0].data, "");
  EXPECT_EQ(rows[1].text, "01: Group 1");
  EXPECT_EQ(rows[1].data, "1");
  EXPECT_EQ(rows[2].text, "a. Check 1.1");
  EXPECT_EQ(rows[2].data, "1^1");
  EXPECT_EQ(rows[2].level, 3);
  EXPECT_EQ(rows[2].picture, CheckPicture::passed);
  EXPECT_EQ(rows[2].colour, kBlack);
  EXPECT_EQ(rows[1].colour, kDarkGreen);
  // A not-performed check leaves its group's colour to the others.
  EXPECT_EQ(rows[5].picture, CheckPicture::notPerformed);
  EXPECT_EQ(rows[4].colour, kDarkGreen);
  EXPECT_FALSE(rows[4].expanded);
  // Failed checks make their group red and expanded; no group follows.
  EXPECT_EQ(rows[9].text, "04: Group 4");
  EXPECT_EQ(rows[9].colour, kRed);
  EXPECT_TRUE(rows[9].expanded);
  EXPECT_EQ(rows[10].picture, CheckPicture::failed);
  EXPECT_EQ(rows[11].colour, kRed);
  // The last failed check of the last group is selected.
  EXPECT_EQ(outline.selected(), std::optional<int>(11));
  // Row 11 leads back to group 4, check 2. Group rows and the title have no check to show.
  EXPECT_EQ(outline.checkOf(11), std::make_pair(4, 2));
  EXPECT_EQ(outline.checkOf(9), std::nullopt);
  EXPECT_EQ(outline.checkOf(0), std::nullopt);

  // Check 2 becomes the letter b, and the finding keeps its line break. An outcome of " " and an
  // empty one are replaced by fixed wording.
  EXPECT_EQ(checkDetail(table, 4, 2), "4b: first line\r\nsecond line");
  EXPECT_EQ(checkDetail(table, 2, 1), "2a:  Check Not Performed");
  EXPECT_EQ(checkDetail(table, 1, 2), "1b:  Check OK");
}

TEST(ResultOutlineTest, OnlyCheck52AloneLetsA12Or20GridGoOn) {
  ResultTable table = titledTable(7, 2);
  // With two checks to a group, group g starts at row 1 + 3 * (g - 1), so group 5 is row 13 and
  // check 5.2 is row 15.
  table.cell(2, 0, 5) = "Country Specific mnemonics: ...";
  ResultOutline outline;
  outline.fill(table, 1.2f, "one.las");
  EXPECT_EQ(outline.rows().back().data, "7^2");
  // The grid goes on to check 7.2 and selects nothing, although the group of the failed check is
  // still red.
  EXPECT_EQ(outline.selected(), std::nullopt);
  EXPECT_EQ(outline.rows()[13].colour, kRed);  // group 5

  // With 5.1 failing too, or in a 3.0 table, the grid stops after group 5.
  table.cell(1, 0, 5) = "Missing required mnemonics are : COMP, ";
  // The same outline is filled again without a clear, so fill has to replace the earlier rows and
  // selection.
  outline.fill(table, 1.2f, "one.las");
  EXPECT_EQ(outline.rows().back().data, "5^2");
  EXPECT_EQ(outline.selected(), std::optional<int>(15));
  table.cell(1, 0, 5).clear();
  ResultTable table3 = titledTable(9, 2);
  // Again 5.2 alone fails, so what stops the grid here is the 3.0 table and not a second finding.
  table3.cell(2, 0, 5) = "finding";
  outline.fill(table3, 3.0f, "three.las");
  EXPECT_EQ(outline.rows().back().data, "5^2");
}

TEST(ResultOutlineTest, ExpansionAndWhatIsShown) {
  ResultTable table = titledTable(3, 2);
  table.cell(1, 0, 2) = "x";
  ResultOutline outline;
  outline.fill(table, 2.0f, "a.las");
  // Group 2 fails, so group 3 has no rows. Row 1 is group 1 and row 4 is group 2.
  EXPECT_EQ(dataOf(outline), (std::vector<std::string>{"", "1", "1^1", "1^2", "2", "2^1", "2^2"}));
  EXPECT_FALSE(outline.shown(2));
  EXPECT_TRUE(outline.shown(5));
  // Toggling reverses the state that fill chose: the passing group 1 was folded and opens, the
  // failing group 2 was open and folds.
  outline.toggle(1);
  outline.toggle(4);
  EXPECT_TRUE(outline.shown(2));
  EXPECT_FALSE(outline.shown(5));
  outline.toggle(2);  // a check row does not fold
  outline.toggle(0);  // nor the title
  EXPECT_TRUE(outline.shown(3));
  outline.setExpanded(1, false);
  EXPECT_FALSE(outline.shown(3));
  outline.expandAll();
  for (int row = 0; row < 7; ++row) EXPECT_TRUE(outline.shown(row)) << row;
  outline.collapseAll();
  EXPECT_FALSE(outline.shown(6));
  EXPECT_TRUE(outline.shown(4));
  // Row 7 is one past the end and simply counts as not shown.
  EXPECT_FALSE(outline.shown(7));

  // The text holds the check rows too, although collapseAll has just folded both groups.
  EXPECT_EQ(outline.text(), "Certification Result for a.las\n01: Group 1\na. Check 1.1\nb. Check 1.2\n"
                            "02: Group 2\na. Check 2.1\nb. Check 2.2\n");
  // Row 3 lies in a folded group, yet it can be selected.
  outline.select(3);
  EXPECT_EQ(outline.selected(), std::optional<int>(3));
  outline.clear();
  EXPECT_TRUE(outline.rows().empty());
  EXPECT_EQ(outline.selected(), std::nullopt);
}

TEST(ResultOutlineTest, HelpTopicsByRow) {
  struct Case {
    int row;
    bool version3;
    std::optional<unsigned long> context;
  };
  // The cases sit on both sides of a change of topic: row 8 gives 1024 and row 9 gives 1026 with
  // version3, while without it the step is from row 7 to row 8. The title row and a row past the
  // last topic, 74 or 43, have none.
  const Case cases[] = {
      {0, true, std::nullopt}, {1, true, 1024},  {8, true, 1024},   {9, true, 1026},  {33, true, 1028},
      {45, true, 1030},        {52, true, 1032}, {60, true, 1034},  {64, true, 1036}, {67, true, 1037},
      {68, true, 1048},        {73, true, 1048}, {74, true, std::nullopt},
      {0, false, std::nullopt}, {7, false, 1024}, {8, false, 1025}, {14, false, 1025}, {18, false, 1027},
      {26, false, 1029},       {29, false, 1031}, {37, false, 1033}, {42, false, 1035}, {43, false, std::nullopt},
  };
  // The message runs row and flag together: "731" is row 73 with version3 true.
  for (const Case& c : cases) EXPECT_EQ(rowHelpContext(c.row, c.version3), c.context) << c.row << c.version3;
}

}  // namespace
