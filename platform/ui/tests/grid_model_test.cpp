/*
 * Exercises the grid's data model on its own, with no window or drawing. The tests build a fresh
 * GridModel, drive it the way a program or a user would, and read back what it stored, shows or
 * selected. Hooks, the warning sink and the change listener are lambdas that record into local
 * variables, so a test can check the order and number of callbacks as well as the final state.
 * Rows and columns count from 1, with row 0 and column 0 as headers. The read-only lock is on from
 * the start and is lifted only inside a LockLifted scope.
 */
#include "platform/ui/grid_model.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/cell_text.h"
#include "platform/ui/column_resize.h"
#include "platform/ui/grid_texts.h"

namespace {

using platform::ui::CellKind;
using platform::ui::CellRange;
using platform::ui::CellStyle;
using platform::ui::GridModel;
using platform::ui::LockLifted;
using platform::ui::RedrawHold;
using platform::ui::RowRange;
using platform::ui::UndoOff;

// Sets nothing but the kind, so the other fields of a cell still come from the remaining style
// layers.
CellStyle kind_style(CellKind kind) {
  CellStyle style;
  style.kind = kind;
  return style;
}

CellStyle read_only_style() {
  CellStyle style;
  style.read_only = true;
  return style;
}

// A grid of `rows` x 3 whose column 2 is read-only.
void shape(GridModel& grid, int rows) {
  // Both counts must stand before column 2 is styled and before a test stores into cells.
  grid.set_column_count(3);
  grid.set_row_count(rows);
  grid.update_column_base(2, read_only_style());
}

// Each step multiplies or divides by 1.2 and drops the fraction: 144 gives 172 (172.8), and 100
// gives 83 (83.3). The command is judged on the zoom before the step, so the last step may pass
// the limit: 296 may still go to 355, and 41 to 34.
TEST(GridZoomTest, StepsInAndOutInIntegersWithinTheCommandLimits) {
  struct Case {
    int start;
    bool in;
    std::vector<int> steps;  // until the command is disabled
  };
  const Case cases[] = {
      {100, true, {120, 144, 172, 206, 247, 296, 355}},
      {100, false, {83, 69, 57, 47, 39}},
      {290, true, {348}},
      {41, false, {34}},
  };
  for (const Case& c : cases) {
    GridModel grid;
    grid.set_zoom(c.start);
    std::vector<int> seen;
    // The loop ends only when the command reports itself disabled, so the recorded steps show both
    // the arithmetic and the place where it stops.
    while (c.in ? platform::ui::can_zoom_in(grid.zoom()) : platform::ui::can_zoom_out(grid.zoom())) {
      grid.set_zoom(c.in ? platform::ui::zoomed_in(grid.zoom()) : platform::ui::zoomed_out(grid.zoom()));
      seen.push_back(grid.zoom());
    }
    EXPECT_EQ(seen, c.steps) << "from " << c.start;
  }
  EXPECT_FALSE(platform::ui::can_zoom_normal(100));
  EXPECT_TRUE(platform::ui::can_zoom_normal(120));
}

TEST(GridModelTest, ReadOnlyCellsChangeOnlyWhileTheLockIsLifted) {
  GridModel grid;
  shape(grid, 2);
  ASSERT_TRUE(grid.read_only_lock());
  EXPECT_FALSE(grid.set_value(1, 2, "program"));
  {
    // The scope matters: the lock is back when this object is destroyed at the closing brace,
    // which the check after it relies on.
    LockLifted unlocked(grid);
    EXPECT_TRUE(grid.set_value(1, 2, "program"));
  }
  EXPECT_TRUE(grid.read_only_lock());
  EXPECT_EQ(grid.stored_value(1, 2), "program");

  // A user edit of the read-only cell is refused under the lock: the edit
  // cannot change the text, a typed value never reaches the cell.
  ASSERT_TRUE(grid.set_current(1, 2));
  // Opening the edit succeeds even on a read-only cell. The refusal comes one step later, when the
  // new text is ignored, so the edit counts as unmodified and ends without an error.
  ASSERT_TRUE(grid.begin_edit());
  grid.set_edit_text("typed");
  EXPECT_FALSE(grid.edit_modified());
  EXPECT_TRUE(grid.end_edit());
  EXPECT_EQ(grid.stored_value(1, 2), "program");
  // Choosing and pasting are other ways to reach the same cell; the paste lands there because (1,
  // 2) is still current.
  grid.choose_value(1, 2, "chosen");
  grid.paste_text("pasted");
  EXPECT_EQ(grid.stored_value(1, 2), "program");
}

TEST(GridModelTest, UndoRecordsStoresOnlyWhileItIsOn) {
  GridModel grid;
  shape(grid, 3);
  {
    // The store itself goes through, only its record is left out. That is why the undo steps below
    // end at "quiet" and not at an empty cell.
    UndoOff off(grid);
    grid.set_value(1, 1, "quiet");
  }
  EXPECT_EQ(grid.undo_depth(), 0u);
  grid.set_value(1, 1, "first");
  grid.set_value(1, 1, "second");
  EXPECT_EQ(grid.undo_depth(), 2u);
  ASSERT_TRUE(grid.undo());
  EXPECT_EQ(grid.stored_value(1, 1), "first");
  ASSERT_TRUE(grid.undo());
  EXPECT_EQ(grid.stored_value(1, 1), "quiet");
  // Both records are used up, so a third undo reports false and changes nothing.
  EXPECT_FALSE(grid.undo());
  ASSERT_TRUE(grid.redo());
  EXPECT_EQ(grid.stored_value(1, 1), "first");

  // Recorded stores follow their rows when rows come and go.
  grid.clear_undo();
  // The record starts at row 3, moves to 5 when two rows go in at row 1, and to 4 when row 2 goes.
  // remove_rows takes a first and a last row, while insert_rows takes a position and a count.
  grid.set_value(3, 1, "last row");
  grid.insert_rows(1, 2);
  grid.remove_rows(2, 2);
  ASSERT_TRUE(grid.undo());
  EXPECT_EQ(grid.stored_value(4, 1), "");
}

TEST(GridModelTest, SelectedRowsComeBackAsOrderedJoinedRanges) {
  GridModel grid;
  shape(grid, 10);
  grid.select_rows(7, 7, false);
  // The last argument adds to the selection instead of replacing it. Rows 3 to 4 and row 2 touch,
  // so they come back as one range, ahead of row 7 although that was selected first.
  grid.select_rows(3, 4, true);
  grid.select_rows(2, 2, true);
  EXPECT_EQ(grid.selected_rows(), (std::vector<RowRange>{{2, 4}, {7, 7}}));
  EXPECT_FALSE(grid.has_single_selected_row());

  // A range is written as top row, left column, bottom row, right column. One cell is enough to
  // count as a single selected row; the range need not span the row.
  struct Case {
    std::vector<CellRange> ranges;
    bool single;
  };
  const Case cases[] = {
      {{{5, 0, 5, 3}}, true},
      {{{5, 2, 5, 2}}, true},
      {{{0, 0, 0, 3}}, false},              // the header row
      {{{5, 0, 6, 3}}, false},              // two rows
      {{{5, 0, 5, 3}, {8, 0, 8, 3}}, false},  // two ranges
      {{}, false},
  };
  for (const Case& c : cases) {
    // Ranges are added one by one below, so the previous case's selection has to go first.
    grid.clear_selection();
    for (const CellRange& range : c.ranges) grid.select(range, true);
    EXPECT_EQ(grid.has_single_selected_row(), c.single) << c.ranges.size();
  }
}

TEST(GridModelTest, ARefusedEditShowsItsWarningAndKeepsTheStoredValue) {
  GridModel grid;
  shape(grid, 2);
  grid.update_column_base(3, kind_style(CellKind::browse_edit));
  grid.set_value(1, 3, "/data/out/");
  grid.set_value(1, 1, "kept");
  std::vector<std::string> shown;
  grid.set_warning_sink([&](const std::string& text) { shown.push_back(text); });
  // The hook accepts everything but "bad" in column 1. The blank text in column 3 passes it, so
  // that refusal comes from the browse cell's own rule.
  grid.hooks().validate = [](int, int column, std::string& text, std::string& warning) {
    if (column == 1 && text == "bad") {
      warning = "Bad text";
      return false;
    }
    return true;
  };

  struct Case {
    int column;
    std::string typed;
    std::string warning;
    std::string stays;
  };
  const Case cases[] = {
      {3, "", platform::ui::kCellCannotBeBlank, "/data/out/"},
      {1, "bad", "Bad text", "kept"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(grid.set_current(1, c.column));
    ASSERT_TRUE(grid.begin_edit());
    grid.set_edit_text(c.typed);
    EXPECT_FALSE(grid.end_edit());
    EXPECT_EQ(shown.back(), c.warning);
    EXPECT_EQ(grid.stored_value(1, c.column), c.stays);
    // The edit now holds the stored value again and the cell stays current.
    EXPECT_TRUE(grid.editing());
    EXPECT_EQ(grid.edit_text(), c.stays);
    // A refused edit stays open, so it is closed here before the next case moves to another cell.
    grid.cancel_edit();
  }

  // Moving away from a refused edit keeps the current cell.
  ASSERT_TRUE(grid.set_current(1, 1));
  ASSERT_TRUE(grid.begin_edit());
  grid.set_edit_text("bad");
  // Changing the current cell first ends the open edit; when that is refused, the move is refused
  // with it.
  EXPECT_FALSE(grid.set_current(2, 1));
  EXPECT_EQ(grid.current()->row, 1);
  // The validation may rewrite what is stored.
  grid.hooks().validate = [](int, int, std::string& text, std::string&) {
    text += "!";
    return true;
  };
  // The edit is still open after the refused move, so the new text goes straight into it. The move
  // then ends the edit, and the hook turns "good" into "good!" before it is stored.
  grid.set_edit_text("good");
  EXPECT_TRUE(grid.set_current(2, 1));
  EXPECT_EQ(grid.stored_value(1, 1), "good!");
}

TEST(GridModelTest, TheStoreHookSeesEveryStoreButNoneWhileRowsAreInserted) {
  GridModel grid;
  shape(grid, 2);
  grid.update_column_base(1, kind_style(CellKind::check_box));
  std::vector<std::pair<int, std::string>> stores;
  grid.hooks().stored = [&](int row, int column, const std::string& value) {
    // Packs the cell into one number: row 1, column 3 is 13. The push comes before the nested
    // store, so the outer store is listed first.
    stores.push_back({row * 10 + column, value});
    // A hook that stores again (a fix-up) sees its own store once more.
    if (column == 3 && !value.empty() && value.back() != '/') grid.set_value(row, column, value + "/");
  };
  grid.insert_rows(1, 3);
  EXPECT_TRUE(stores.empty());
  grid.set_value(1, 3, "/out");
  grid.toggle_check(2, 1);
  grid.toggle_check(2, 1);
  grid.set_current(3, 3);
  grid.begin_edit();
  grid.set_edit_text("/typed/");
  grid.end_edit();
  // The typed text already ends in a slash, so it appears once, while "/out" appears twice.
  EXPECT_EQ(stores, (std::vector<std::pair<int, std::string>>{
                        {13, "/out"}, {13, "/out/"}, {21, "1"}, {21, "0"}, {33, "/typed/"}}));
}

TEST(GridModelTest, TheFetchHookComputesWhatCellsShow) {
  GridModel grid;
  shape(grid, 2);
  grid.set_column_item(3, 8);
  grid.set_value(1, 3, "stored");
  grid.hooks().fetch_style = [&](int row, int column, CellStyle& style) {
    // The pointer form of any_cast gives null for an empty item or another type. It must come
    // first, because the value form on the next line would throw for columns without an int item.
    if (row > 0 && std::any_cast<int>(&grid.column_item(column)) &&
        std::any_cast<int>(grid.column_item(column)) == 8) {
      style.value = "Done";
      style.interior = platform::ui::Rgb{75, 182, 70};
    }
  };
  EXPECT_EQ(grid.value(1, 3), "Done");
  EXPECT_EQ(grid.style(1, 3).interior, (platform::ui::Rgb{75, 182, 70}));
  // The hook changes only the style handed to it; the text in the model stays as it was set.
  EXPECT_EQ(grid.stored_value(1, 3), "stored");
  EXPECT_EQ(grid.value(1, 1), "");
}

TEST(GridModelTest, StylesComposeFromStandardColumnRowHeaderAndCell) {
  GridModel grid;
  shape(grid, 2);
  CellStyle standard;
  standard.weight = platform::ui::kWeightNormal;
  standard.tooltip = "standard";
  grid.update_standard(standard);
  CellStyle column;
  column.interior = platform::ui::Rgb{192, 192, 192};
  column.tooltip = "column";
  grid.update_column_base(1, column);
  CellStyle row;
  row.tooltip = "row";
  grid.update_row_base(2, row);
  CellStyle header;
  header.interior = platform::ui::Rgb{156, 190, 230};
  grid.update_column_header_base(header);
  // Only the weight is set for the cell itself, so its tooltip and colour have to come from the
  // layers beneath.
  CellStyle own;
  own.weight = platform::ui::kWeightBold;
  grid.set_cell_style(2, 1, own);

  // Each field is settled separately: the weight from the cell over the standard, the tooltip from
  // the row over the column, and the colour from the column because no nearer layer sets one.
  CellStyle cell = grid.style(2, 1);
  EXPECT_EQ(cell.weight, platform::ui::kWeightBold);
  EXPECT_EQ(cell.tooltip, "row");
  EXPECT_EQ(cell.interior, (platform::ui::Rgb{192, 192, 192}));
  EXPECT_EQ(grid.style(1, 1).tooltip, "column");
  // In the header row the header's colour wins over the grey of column 1.
  EXPECT_EQ(grid.style(0, 1).interior, (platform::ui::Rgb{156, 190, 230}));
  EXPECT_EQ(grid.style(1, 3).tooltip, "standard");
}

TEST(GridModelTest, RowsCarryTheirItemsThroughInsertRemoveAndSort) {
  GridModel grid;
  shape(grid, 3);
  {
    LockLifted unlocked(grid);
    const char* values[] = {"10", "9", "b"};
    for (int row = 1; row <= 3; ++row) {
      grid.set_value(row, 1, values[row - 1]);
      grid.set_row_item(row, row * 100);
    }
  }
  // Hides the row holding "9", to show that the hidden state travels with the row when sorting.
  grid.set_rows_hidden(2, 2, true);
  int sorted = 0;
  grid.hooks().sorted = [&] { ++sorted; };
  // Plain text order would put "10" before "9". By value 9 comes first, so the row with item 200
  // moves to the top.
  grid.sort_rows(1, true);  // numbers by value, then text
  EXPECT_EQ(sorted, 1);
  EXPECT_EQ(grid.stored_value(1, 1), "9");
  EXPECT_EQ(std::any_cast<int>(grid.row_item(1)), 200);
  EXPECT_TRUE(grid.is_row_hidden(1));
  EXPECT_EQ(grid.stored_value(2, 1), "10");
  EXPECT_EQ(grid.stored_value(3, 1), "b");

  grid.select_rows(3, 3, false);
  grid.insert_rows(2, 1);
  EXPECT_EQ(grid.row_count(), 4);
  EXPECT_FALSE(grid.row_item(2).has_value());
  EXPECT_EQ(grid.selected_rows(), (std::vector<RowRange>{{4, 4}}));
  // Rows 1 and 2 go, that is "9" and the blank row just inserted. "10" with item 100 becomes row
  // 1, and the selected "b" moves from row 4 to row 2.
  grid.remove_rows(0, 2);  // row 0 is never removed
  EXPECT_EQ(grid.row_count(), 2);
  EXPECT_EQ(grid.stored_value(0, 0), "");
  EXPECT_EQ(std::any_cast<int>(grid.row_item(1)), 100);
  EXPECT_EQ(grid.selected_rows(), (std::vector<RowRange>{{2, 2}}));
}

TEST(GridModelTest, AMovedColumnTakesItsCellsStylesWidthAndUndoAlong) {
  GridModel grid;
  grid.set_column_count(4);
  grid.set_row_count(2);
  for (int column = 1; column <= 4; ++column) {
    grid.set_column_item(column, column);
    grid.set_column_width(column, 10 * column);
    grid.set_value(1, column, "v" + std::to_string(column));
  }
  grid.update_column_base(4, read_only_style());
  // This must be the last store before the move, since the undo below is expected to take back
  // exactly this one, by then in column 2.
  grid.set_value(2, 1, "undone");  // recorded for undo
  ASSERT_TRUE(grid.set_current(2, 3));
  grid.select_rows(2, 2, false);
  grid.select({1, 4, 2, 4}, true);
  // This partial range is dropped by the move, while the whole row stays and the whole column 4
  // follows to column 1.
  grid.select({1, 1, 1, 2}, true);  // neither whole rows nor a whole column

  ASSERT_TRUE(grid.move_column(4, 1));
  std::vector<int> ids;
  std::vector<std::string> values;
  for (int column = 1; column <= 4; ++column) {
    ids.push_back(std::any_cast<int>(grid.column_item(column)));
    values.push_back(grid.stored_value(1, column));
  }
  EXPECT_EQ(ids, (std::vector<int>{4, 1, 2, 3}));
  EXPECT_EQ(values, (std::vector<std::string>{"v4", "v1", "v2", "v3"}));
  EXPECT_EQ(grid.column_width(1), 40);
  EXPECT_TRUE(grid.is_read_only(1, 1));
  // The current cell was in column 3; column 4 moving in front of it pushes it to 4.
  EXPECT_EQ(grid.current(), (platform::ui::CellPos{2, 4}));
  EXPECT_EQ(grid.selection(),
            (std::vector<platform::ui::CellRange>{{2, 0, 2, 4}, {1, 1, 2, 1}}));
  EXPECT_TRUE(grid.undo());
  EXPECT_EQ(grid.stored_value(2, 2), "");

  // And back to the end, the columns between moving up.
  ASSERT_TRUE(grid.move_column(1, 4));
  EXPECT_EQ(std::any_cast<int>(grid.column_item(4)), 4);
  EXPECT_EQ(std::any_cast<int>(grid.column_item(1)), 1);
  // Column 0, the row headers, cannot be moved, and a target past the last column is refused.
  EXPECT_FALSE(grid.move_column(0, 2));
  EXPECT_FALSE(grid.move_column(1, 5));
}

TEST(GridModelTest, RedrawsHeldSendOneLayoutChangeAtTheEnd) {
  GridModel grid;
  std::vector<bool> changes;
  grid.set_change_listener([&](bool layout) { changes.push_back(layout); });
  {
    RedrawHold outer(grid);
    // Holds nest: the inner one is destroyed first and must send nothing, as the outer one still
    // holds.
    RedrawHold inner(grid);
    grid.set_column_count(2);
    grid.set_row_count(5);
    grid.set_value(1, 1, "x");
    grid.restyled();
    EXPECT_TRUE(changes.empty());
  }
  // The four held changes merge into one call, with true because the column and row counts changed
  // the layout.
  EXPECT_EQ(changes, std::vector<bool>{true});
  grid.set_value(1, 1, "y");
  EXPECT_EQ(changes.back(), false);
  // A look the fetch hook gives differently is drawn again, cells only.
  grid.restyled();
  EXPECT_EQ(changes, (std::vector<bool>{true, false, false}));
}

TEST(GridModelTest, AUserResizeIsReportedAndHeldAboveTheMinimumUnderTheLock) {
  GridModel grid;
  shape(grid, 2);
  std::vector<std::pair<int, int>> resized;
  grid.hooks().column_resized = [&](int column, int width) { resized.push_back({column, width}); };
  ASSERT_TRUE(grid.read_only_lock());
  grid.set_zoom(platform::ui::zoomed_in(100));
  // The width is given and kept at 100 %, so a zoom of 120 leaves 150 as it is.
  grid.resize_column(2, 150);  // the read-only column, zoomed
  grid.resize_column(0, 1);
  grid.resize_column(4, 50);  // no such column
  EXPECT_EQ(grid.column_width(2), 150);
  EXPECT_EQ(grid.column_width(0), platform::ui::kMinimumColumnWidth);
  // The hook gets the width after the minimum is applied, not the 1 that was asked for, and the
  // missing column 4 is not reported.
  EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{2, 150}, {0, platform::ui::kMinimumColumnWidth}}));
  // The program's own widths are not reported, and may be below the minimum.
  grid.set_column_width(1, 0);
  EXPECT_EQ(grid.column_width(1), 0);
  EXPECT_EQ(resized.size(), 2u);
}

TEST(GridModelTest, ClipboardCopiesRangesAndPastesAroundReadOnlyCells) {
  GridModel grid;
  shape(grid, 3);
  grid.set_value(1, 1, "a");
  grid.set_value(1, 3, "c");
  grid.select({1, 1, 1, 3}, false);
  // Each row ends in a newline, and the empty column 2 keeps its place between the two tabs.
  EXPECT_EQ(grid.copy_text(), "a\t\tc\n");

  grid.set_current(2, 1);
  // Both line endings separate rows. The read-only cell is skipped but still uses up its "y", so
  // "z" lands in column 3; "beyond" has no column and is dropped.
  EXPECT_TRUE(grid.paste_text("x\ty\tz\r\nu\tv\tw\tbeyond\n"));
  EXPECT_EQ(grid.stored_value(2, 1), "x");
  EXPECT_EQ(grid.stored_value(2, 2), "");  // read-only
  EXPECT_EQ(grid.stored_value(3, 3), "w");

  grid.select({2, 1, 2, 3}, false);
  EXPECT_EQ(grid.cut(), "x\t\tz\n");
  EXPECT_EQ(grid.stored_value(2, 1), "");
  EXPECT_EQ(grid.stored_value(2, 3), "");
}

TEST(GridModelTest, FillRepeatsTheSourceWhenTheHookAllowsIt) {
  GridModel grid;
  shape(grid, 5);
  grid.set_value(1, 1, "p");
  grid.set_value(2, 1, "q");
  CellRange source{1, 1, 2, 1};
  // The target handed over includes the source. Three columns against one are refused, and nothing
  // is written then.
  grid.hooks().may_fill = [](const CellRange& from, const CellRange& to) {
    return to.column_count() <= from.column_count();
  };
  EXPECT_FALSE(grid.fill(source, {1, 1, 5, 3}));
  EXPECT_EQ(grid.stored_value(3, 1), "");
  EXPECT_TRUE(grid.fill(source, {1, 1, 5, 1}));
  // The pattern restarts after its two rows: row 3 takes "p", row 4 "q" and row 5 "p" again.
  EXPECT_EQ(grid.stored_value(3, 1), "p");
  EXPECT_EQ(grid.stored_value(4, 1), "q");
  EXPECT_EQ(grid.stored_value(5, 1), "p");
}

TEST(GridModelTest, CheckBrowseAndChoiceActionsGoThroughTheStorePath) {
  GridModel grid;
  shape(grid, 2);
  grid.update_column_base(1, kind_style(CellKind::check_box));
  grid.update_column_base(3, kind_style(CellKind::browse_edit));
  std::string answer;
  // Captures the answer by reference, so assigning to it scripts the next call without a new hook.
  grid.hooks().choose_folder = [&](int, int) { return answer; };

  EXPECT_TRUE(grid.toggle_check(1, 1));
  EXPECT_EQ(grid.stored_value(1, 1), "1");
  EXPECT_EQ(grid.display_text(1, 1), "");

  answer = "";
  EXPECT_FALSE(grid.browse(1, 3));
  answer = "/data/out";
  EXPECT_TRUE(grid.browse(1, 3));
  // Browsing adds the closing slash and leaves the folder in the open edit; it is stored only by
  // the commit that follows.
  EXPECT_EQ(grid.edit_text(), "/data/out/");
  EXPECT_TRUE(grid.commit_edit());
  EXPECT_EQ(grid.stored_value(1, 3), "/data/out/");

  // A read-only browse cell opens no chooser.
  int asked = 0;
  grid.hooks().choose_folder = [&](int, int) {
    ++asked;
    return std::string("/x");
  };
  // The cell's own style adds read-only on top of the column's browse kind. The chooser count
  // shows that this is checked before the hook is called.
  grid.set_cell_style(2, 3, read_only_style());
  EXPECT_FALSE(grid.browse(2, 3));
  EXPECT_EQ(asked, 0);

  EXPECT_FALSE(grid.choose_value(1, 2, "x"));  // read-only under the lock
  EXPECT_EQ(grid.stored_value(1, 2), "");
}

TEST(GridModelTest, ProgressAndDateTimeCellsShowTheirTexts) {
  GridModel grid;
  shape(grid, 1);
  CellStyle progress = kind_style(CellKind::progress);
  progress.caption = "%ld F";
  progress.value = "-1520";
  grid.set_cell_style(1, 1, progress);
  EXPECT_EQ(grid.display_text(1, 1), "-1520 F");
  grid.hooks().progress_text = [&](int row, int column, const CellStyle&) {
    std::string text = platform::ui::format_progress_caption("%ld F", -1520);
    // Returns the text after the minus sign. Without a minus, find gives npos, which wraps to 0
    // when 1 is added, so the whole text would be kept.
    return row == 1 && column == 1 ? text.substr(text.find('-') + 1) : std::string();
  };
  EXPECT_EQ(grid.display_text(1, 1), "1520 F");

  CellStyle date = kind_style(CellKind::date_time);
  date.value = "2024-03-07 13:05:09";
  // The stored value holds date and time; the format picks the part that is shown.
  date.date_format = platform::ui::kDateFormatTime;
  grid.set_cell_style(1, 3, date);
  EXPECT_EQ(grid.display_text(1, 3), "13:05:09");
}

}  // namespace
