/*
 * Pins down the run state that the rules share: what initTables clears and what it leaves alone,
 * the defaults of a new state, and the batch host's answers. The first test dirties the shared
 * state, calls initTables and compares the fields. The table test writes the last valid cell and
 * then steps outside on each axis. A ResultTable is addressed by check, column and group, a
 * TextTable by column and row.
 */
#include "lasvet/rules/run_state.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/formsrt/forms_error.h"

namespace {

using namespace lasvet;

// The size is asserted first, because the loops would read outside a smaller table. lastGroup is
// an index, not a count: 9 means ten groups of 4 columns by 16 checks, 640 cells.
void expectEmpty(const ResultTable& table, int lastGroup) {
  ASSERT_EQ(table.lastGroup(), lastGroup);
  for (int group = 0; group <= lastGroup; ++group) {
    for (int column = 0; column <= 3; ++column) {
      for (int check = 0; check <= 15; ++check) EXPECT_EQ(table.cell(check, column, group), "");
    }
  }
}

// A fresh table is not without rows: it keeps row 0, with empty cells.
void expectFresh(const TextTable& table, int columns) {
  EXPECT_EQ(table.columns(), columns);
  ASSERT_EQ(table.rows(), 1);
  for (int column = 0; column < columns; ++column) EXPECT_EQ(table.cell(column, 0), "");
}

TEST(RunState, InitTablesSizesEveryTableAfreshAndResetsItsValues) {
  RunState& state = runState();
  state.resultTable3.cell(15, 3, 9) = "finding";
  state.resultTable2.cell(1, 0, 7) = " ";
  state.wellTable.reset(6, 40);
  state.wellTable.cell(2, 39) = "1000.0";
  state.wrapStructure.reset(7, 3);
  state.sectionIndex.resize(5);
  state.lineFields = {"a", "b"};
  state.lasVersion = 2.0f;
  state.lasFile = "/data/well.las";
  state.dlmChar = ",";
  state.mostFrequent = 3;
  // Not the tables' business:
  state.logFile = "/data/well.log";
  state.doWrap = state.writeLog = state.showDetails = state.batchMode = state.escPressed = true;
  state.dataSectionName = "A";

  initTables();

  expectEmpty(state.resultTable3, 9);
  expectEmpty(state.resultTable2, 7);
  for (const TextTable* table :
       {&state.versionTable, &state.wellTable, &state.curveTable, &state.parameterTable}) {
    expectFresh(*table, 6);
  }
  expectFresh(state.wrapStructure, 7);
  EXPECT_EQ(state.sectionIndex.size(), 1u);
  EXPECT_EQ(state.lineFields, std::vector<std::string>{""});
  EXPECT_EQ(state.lasVersion, -999.25f);
  EXPECT_EQ(state.lasFile, "");
  EXPECT_EQ(state.dlmChar, "");
  EXPECT_EQ(state.mostFrequent, 32766);

  EXPECT_EQ(state.logFile, "/data/well.log");
  EXPECT_TRUE(state.doWrap && state.writeLog && state.showDetails && state.batchMode &&
              state.escPressed);
  EXPECT_EQ(state.dataSectionName, "A");
}

TEST(RunState, StartsWithTheBatchHostAndNoFlags) {
  // A new object, because the shared state may carry what an earlier test left in it.
  const RunState fresh;
  EXPECT_EQ(fresh.host, &batchHost());
  EXPECT_FALSE(fresh.doWrap || fresh.writeLog || fresh.showDetails || fresh.batchMode ||
               fresh.escPressed);
  EXPECT_EQ(fresh.lasVersion, kNoLasVersion);
}

TEST(RunState, TheBatchHostShowsNothingAndTakesEveryDefault) {
  Host& host = batchHost();
  // ok and cancel are no buttons of a yes/no box, yet they come back as well: the default is
  // returned as given.
  for (BoxAnswer answer : {BoxAnswer::ok, BoxAnswer::cancel, BoxAnswer::yes, BoxAnswer::no}) {
    MessageBoxRequest box{"Do you want to cancel?", "Please Confirm!", BoxIcon::question,
                          BoxButtons::yesNo, answer};
    EXPECT_EQ(host.messageBox(box), answer);
  }
  EXPECT_EQ(host.inputBox({"Please enter the index units", "Supply Index Units", "F"}), "F");
}

// True only for a FormsError with the subscript number; another number gives false, and an
// exception of another type passes through and fails the test.
bool refused(const std::function<void()>& address) {
  try {
    address();
  } catch (const platform::formsrt::FormsError& error) {
    return error.number() == platform::formsrt::kSubscriptOutOfRange;
  }
  return false;
}

TEST(ResultTable, CellsOutsideTheTableAreRefused) {
  ResultTable table(7);
  table.cell(15, 3, 7) = "last";
  EXPECT_EQ(table.cell(15, 3, 7), "last");
  EXPECT_TRUE(refused([&] { table.cell(16, 0, 1); }));
  EXPECT_TRUE(refused([&] { table.cell(1, 4, 1); }));
  EXPECT_TRUE(refused([&] { table.cell(1, 0, 8); }));
  EXPECT_TRUE(refused([&] { table.cell(-1, 0, 1); }));
  // Clearing empties the cells but keeps the size, so group 7 can still be read.
  table.clear();
  EXPECT_EQ(table.cell(15, 3, 7), "");
  EXPECT_EQ(table.lastGroup(), 7);

  TextTable text(6, 1);
  EXPECT_TRUE(refused([&] { text.cell(6, 0); }));
  EXPECT_TRUE(refused([&] { text.cell(0, 1); }));
  text.cell(5, 0) = "kept";
  text.appendRow();
  EXPECT_EQ(text.rows(), 2);
  EXPECT_EQ(text.cell(5, 0), "kept");
  EXPECT_EQ(text.cell(5, 1), "");
}

}  // namespace
