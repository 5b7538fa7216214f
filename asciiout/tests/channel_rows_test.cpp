// Channel rows: adding them by hand, from an output description and from
// scans that refresh them, collecting them, and the rows of array channels
// with their dialog and spin buttons.

#include <optional>

#include "asciiout/tests/batch_files.h"
#include "asciiout/view_helpers.h"

#include "asciiout/grid_rows.h"
#include "asciiout/tests/channel_grid_fixture.h"
#include "asciiout/window_texts.h"

namespace asciiout_test {
namespace {

using namespace asciiout;

// The tests drive the channel grid through the fixture's helpers: from_odf and from_scan offer it
// a channel, user_row adds an empty one, and names() lists the rows from top to bottom. Rows count
// from 1, and a helper's 0 means that no row was added, because a scan refreshed rows already
// there or the server failed. Array tests swap the dialog for a callback that records what it was
// opened with and gives a scripted answer. Commands act on the selection, so rows are selected
// before a command runs.
TEST_F(ChannelGridTest, AddChannelInsertsAnEmptyUserRowBelowTheSelection) {
  from_odf({.name = "A"});
  from_odf({.name = "C"});
  model().select_rows(1, 1, false);
  const int row = user_row();
  EXPECT_EQ(row, 2);
  EXPECT_EQ(names(), "A;;C;");
  const ChannelRow& added = *grid().GetRowRecord(row);
  EXPECT_EQ(added.include, 0);
  EXPECT_EQ(added.userAdded, 1);
  EXPECT_EQ(added.record.Precision, "F12.4");
  EXPECT_FALSE(model().is_read_only(row, column(kChanDlisName)));
  EXPECT_EQ(model().style(row, column(kChanDlisName)).interior, kWhite);
  // A scanned plain channel's name cannot be edited.
  const int scanned = from_scan({.name = "GR"});
  EXPECT_TRUE(model().is_read_only(scanned, column(kChanDlisName)));
  EXPECT_EQ(model().style(scanned, column(kChanUnit)).interior, kGrey);  // no unit in the file
}

// A scan looks for rows of the same name and tool before it adds one. What it may overwrite
// depends on Include: included rows keep what the user asked for, the others are brought in line
// with the file.
TEST_F(ChannelGridTest, AScanRefreshesRowsOfTheSameChannel) {
  const int included = from_odf({.name = "GR", .lisUnit = "GAPI", .tool = "DSN", .requiredUnit = "API"});
  const int unitless = from_odf({.name = "SP", .tool = "DSN"});
  const int single = from_odf({.name = "X[9]"});
  const int range = from_odf({.name = "X[2 - 12]"});
  const int all = from_odf({.name = "X[all]"});
  // Rows from an output description come in included, so Include is cleared by hand to put these
  // three under the other rule.
  for (int row : {single, range, all}) grid().GetRowRecord(row)->include = 0;
  record(range).Precision = "F14.2";
  EXPECT_EQ(from_scan({.name = "GR", .lisUnit = "CPS", .tool = "DSN"}), 0);
  EXPECT_EQ(from_scan({.name = "SP", .lisUnit = "MV", .tool = "DSN"}), 0);
  EXPECT_EQ(from_scan({.name = "X", .size = 8, .lisUnit = "US"}), 0);
  EXPECT_EQ(model().row_count(), 5);

  // Included rows keep the user's unit and Include; a missing unit is filled.
  EXPECT_EQ(shown(included, kChanUnit), "API");
  EXPECT_EQ(shown(included, kChanInclude), "1");
  EXPECT_EQ(shown(unitless, kChanUnit), "MV");
  // Rows not included take the file's channel: indexes cut to the size,
  // a format of their own kept.
  EXPECT_EQ(names(), "GR;SP;X[7];X[2 - 7];X[all];");
  EXPECT_EQ(record(range).Precision, "F14.2");
  EXPECT_EQ(record(single).LISUnit, "US");
  // These rows came without a size. The file's 8 elements make 7 the highest index, so 9 becomes 7
  // and 2 - 12 becomes 2 - 7.
  EXPECT_EQ(record(single).Size, 8);
  EXPECT_EQ(grid().GetRowRecord(single)->fromDlis, 1);
  // The limits are made again for the new size. The text is compared exactly: here one blank
  // follows [number], while the text made on adding a row has two.
  EXPECT_EQ(grid().GetRowRecord(single)->limits->message,
            "Array index for X must be >=0 and <=7. Only [number] or [num - num] allowed after name");

  // Another tool is another channel.
  EXPECT_EQ(from_scan({.name = "GR", .tool = "HNGS"}), 6);
}

// The highest index allowed is the size less one. Without a size the row gets 1000, so 999 is the
// limit, and a name that is only an index part is called channel in the message.
TEST_F(ChannelGridTest, ArrayRowsGetTheirLimitsWhenAdded) {
  struct Case {
    ChannelFields fields;
    int size;
    const char* message;
  } cases[] = {
      {{.name = "X[3]"}, 1000,
       "Array index for X must be >=0 and <=999. Only [number]  or [num - num] allowed after name"},
      {{.name = "X[all]", .size = 8}, 8,
       "Array index for X must be >=0 and <=7. Only [number]  or [num - num] allowed after name"},
      {{.name = "[2]"}, 1000,
       "Array index for channel must be >=0 and <=999. Only [number]  or [num - num] allowed after name"},
  };
  for (const Case& c : cases) {
    const int row = from_odf(c.fields);
    EXPECT_EQ(record(row).Size, c.size) << c.fields.name;
    ASSERT_TRUE(grid().GetRowRecord(row)->limits) << c.fields.name;
    EXPECT_EQ(grid().GetRowRecord(row)->limits->message, c.message);
  }
  const int row = from_odf({.name = "X[3]"});
  EXPECT_TRUE(typed(row, kChanDlisName, "X[999]"));
  model().clear_current();
  EXPECT_FALSE(typed(row, kChanDlisName, "X[1000]"));
}

TEST_F(ChannelGridTest, CollectingGivesNewObjectsAndNothingWithoutIncludedRows) {
  from_scan({.name = "GR"});
  // Starts with one entry, so that a list left alone (size 1) can be told from one that was
  // emptied (size 0).
  platform::UnknownList channels(1);
  EXPECT_EQ(grid().GetIncludedChannels(channels), 0);
  EXPECT_EQ(channels.size(), 1u);  // untouched

  const int row = from_odf({.name = "SP", .lisUnit = "MV"});
  // With 0, rows are copied whether included or not: GR and SP make two. With 1, only the included
  // ones are copied.
  const std::vector<ChannelRowCopy> copies = grid().GetChannelRows(0);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1].record.OtherName[0], "SP");
  EXPECT_NE(copies[1].channel.get(), grid().GetRowRecord(row)->channel.get());
  EXPECT_EQ(grid().GetIncludedChannels(channels), 1);
  ASSERT_EQ(channels.size(), 1u);
  // A cell that does not validate gives nothing.
  ASSERT_TRUE(model().set_current(row, column(kChanDisplayName)) && model().begin_edit());
  // The text stays in the open edit. Collecting runs into it, the blank in the name is refused,
  // and both rows are held back.
  model().set_edit_text("A B");
  EXPECT_TRUE(grid().GetChannelRows(0).empty());
}

TEST_F(ChannelGridTest, AServerFailureEndsTheOperationWithABox) {
  from_odf({.name = "GR"});
  // Set only after GR is in, so that an included row is there and the 0 from collecting comes from
  // the failure.
  refuseChannels_ = true;
  EXPECT_EQ(user_row(), 0);
  EXPECT_EQ(model().row_count(), 1);
  platform::UnknownList channels;
  EXPECT_EQ(grid().GetIncludedChannels(channels), 0);
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>(2, "The conversion server failed (error 0x8007000E).")));
}

// Replaces the dialog with a callback: a test sets answer, or leaves it empty to cancel, runs the
// command and reads from opened what the dialog was given.
class ArrayRowsTest : public ChannelGridTest {
 protected:
  ArrayRowsTest() {
    grid().SetArrayRowsDialog([this](ArrayRowsChoice& choice) {
      // Copied before the answer is filled in, so opened holds the grid's proposal and not the
      // test's reply.
      opened = choice;
      if (!answer) return false;
      choice.choice = answer->choice;
      choice.single = answer->single;
      choice.first = answer->first;
      choice.last = answer->last;
      return true;
    });
  }
  // Selects the row and runs the command.
  void add_rows(int row) {
    model().select_rows(row, row, false);
    ASSERT_TRUE(grid().CanAddArrayRows());
    grid().AddArrayRows();
  }

  std::optional<ArrayRowsChoice> opened;
  std::optional<ArrayRowsChoice> answer;
};

// The single index proposed is the one after the row's own: X[2 - 4] gives 5. After X[7] it would
// be 8, which is held at 7. For X[all] it is 0, and the range is the whole array.
TEST_F(ArrayRowsTest, TheDialogOpensOnTheSelectedRow) {
  const int all = from_odf({.name = "X[all]", .size = 8});
  add_rows(all);
  ASSERT_TRUE(opened);
  EXPECT_EQ(ArrayCountText(*opened), "X has 8 array elements. Index range is 0 - 7");
  EXPECT_EQ(opened->single, 0);
  EXPECT_EQ(opened->first, 0);
  EXPECT_EQ(opened->last, 7);
  EXPECT_EQ(opened->choice, 4);

  const int last = from_odf({.name = "X[7]", .size = 8});
  add_rows(last);
  EXPECT_EQ(opened->single, 7);  // not beyond the last element
  const int range = from_odf({.name = "X[2 - 4]", .size = 8});
  add_rows(range);
  EXPECT_EQ(opened->single, 5);

  ArrayRowsChoice unknown;
  unknown.name = "W";
  unknown.count = 1000;
  EXPECT_EQ(ArrayCountText(unknown).substr(0, 28), "W has an unknown size. To ge");
  EXPECT_EQ(model().row_count(), 3);  // cancelled: nothing added
}

// Choice 1 adds one row for the single index, 2 one row for the whole range, 3 a row for each
// index of the range, and 4 the row for all elements. A range from 5 to 2 adds nothing and reports
// nothing.
TEST_F(ArrayRowsTest, TheChoiceDecidesTheRowsAdded) {
  struct Case {
    int choice;
    int single;
    int first;
    int last;
    const char* names;
    std::vector<std::string> status;
  } cases[] = {
      {3, 0, 2, 5, "X[all];X[2];X[3];X[4];X[5];",
       {"Adding 4 X array channel rows for indexes 2 to 5",
        "Finished adding 4 X array channel rows for indexes 2 to 5"}},
      {2, 0, 2, 5, "X[all];X[2 - 5];", {}},
      {1, 6, 0, 7, "X[all];X[6];", {}},
      {4, 0, 0, 7, "X[all];", {}},  // the row of that name is there: refreshed, none added
      {3, 0, 5, 2, "X[all];", {}},
  };
  for (const Case& c : cases) {
    // Gives each case an empty grid; the dialog callback is set after this, since it belongs to
    // the grid in use.
    frame_.reset();
    window_.status.clear();
    grid().SetArrayRowsDialog([&c](ArrayRowsChoice& choice) {
      choice.choice = c.choice;
      choice.single = c.single;
      choice.first = c.first;
      choice.last = c.last;
      return true;
    });
    const int row = from_scan({.name = "X[all]", .size = 8});
    grid().GetRowRecord(row)->include = 1;
    add_rows(row);
    EXPECT_EQ(names(), c.names) << c.choice;
    // Choice 3 reports its progress when it adds rows: 2 to 5 is 5 - 2 + 1 = 4 rows.
    EXPECT_EQ(window_.status, c.status) << c.choice;
    for (int added = 2; added <= model().row_count(); ++added) {
      EXPECT_EQ(grid().GetRowRecord(added)->include, 1);
      EXPECT_EQ(grid().GetRowRecord(added)->fromDlis, 1);
    }
  }
}

TEST_F(ArrayRowsTest, TheCommandNeedsOneArrayRow) {
  const int a = from_odf({.name = "X[1]", .size = 8});
  const int b = from_odf({.name = "X[2]", .size = 8});
  const int plain = from_scan({.name = "GR"});
  EXPECT_FALSE(grid().CanAddArrayRows());
  model().select_rows(a, b, false);
  EXPECT_FALSE(grid().CanAddArrayRows());
  model().select_rows(a, a, false);
  model().select_rows(b, b, true);
  EXPECT_FALSE(grid().CanAddArrayRows());
  model().select_rows(plain, plain, false);
  EXPECT_FALSE(grid().CanAddArrayRows());
  // A sized row whose name has no index part.
  const int bare = from_odf({.name = "Y", .size = 4});
  model().select_rows(bare, bare, false);
  // The size alone enables the command; the missing index part is found only when it runs, and
  // before the dialog opens.
  ASSERT_TRUE(grid().CanAddArrayRows());
  grid().AddArrayRows();
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{"Channel is not an array channel"});
  EXPECT_FALSE(opened);
}

TEST_F(ArrayRowsTest, TheDialogChecksItsIndexes) {
  // The first argument is the current choice, the second tells whether the single index was typed.
  // Typing it picks 1; typing a range bound picks 2, except that 3 stays, since it uses the range
  // as well.
  EXPECT_EQ(ArrayChoiceAfterTyping(4, true), 1);
  EXPECT_EQ(ArrayChoiceAfterTyping(4, false), 2);
  EXPECT_EQ(ArrayChoiceAfterTyping(1, false), 2);
  EXPECT_EQ(ArrayChoiceAfterTyping(3, false), 3);
  ArrayRowsChoice choice;
  choice.count = 8;
  choice.choice = 3;
  choice.first = 0;
  choice.last = 8;
  EXPECT_EQ(CheckArrayRowsChoice(choice), "Please enter an integer between 0 and 7.");
  choice.last = 7;
  EXPECT_EQ(CheckArrayRowsChoice(choice), "");
  choice.choice = 4;
  // Choice 4 uses no index, so the bad one left in first is not checked.
  choice.first = -3;
  EXPECT_EQ(CheckArrayRowsChoice(choice), "");
}

TEST_F(ArrayRowsTest, SpinButtonsStepASingleIndex) {
  struct Case {
    const char* name;
    bool up;
    const char* after;
  } cases[] = {
      {"X[7]", true, "X[7]"}, {"X[3]", true, "X[4]"}, {"X[2 - 5]", true, "X[2 - 5]"},
      {"X[0]", false, "X[0]"}, {"X[3]", false, "X[2]"}, {"X[all]", false, "X[all]"},
  };
  for (const Case& c : cases) {
    const int row = from_odf({.name = c.name, .size = 8});
    model().clear_current();
    ASSERT_TRUE(model().set_current(row, column(kChanDlisName)));
    // The step shows in the cell's edit text, so the edit is ended afterwards to let the next case
    // start afresh.
    grid().SpinArrayIndex(c.up);
    EXPECT_EQ(model().edit_text(), c.after) << c.name;
    ASSERT_TRUE(model().end_edit());
  }
  // A locked row does not step.
  const int locked = from_odf({.name = "X[3]", .size = 8});
  grid().LockIncludedRows(1);
  model().clear_current();
  ASSERT_TRUE(model().set_current(locked, column(kChanDlisName)));
  grid().SpinArrayIndex(true);
  EXPECT_EQ(model().edit_text(), "X[3]");
  EXPECT_FALSE(model().edit_modified());
}

// A file's array channel scanned, element rows added and included: the
// output description written and opened again gives the same channels.
TEST_F(ArrayRowsTest, IncludedRowsOfAScannedFileGoThroughAnOutputDescription) {
  const std::string file = write("wave.dlis", log_file({.curves = 1, .waveElements = 8}));
  ASSERT_EQ(table().AddDlisFile(file, ""), "");
  ASSERT_EQ(names(), "DEPT;GR;WAVE[0];");
  EXPECT_EQ(record(3).Size, 8);
  for (int row : {2, 3}) grid().GetRowRecord(row)->include = 1;
  answer = ArrayRowsChoice{.first = 2, .last = 4, .choice = 3};
  add_rows(3);
  // New rows go directly below the selected one, so this range ends up above the rows added before
  // it.
  answer = ArrayRowsChoice{.first = 5, .last = 7, .choice = 2};
  add_rows(3);
  ASSERT_EQ(names(), "DEPT;GR;WAVE[0];WAVE[5 - 7];WAVE[2];WAVE[3];WAVE[4];");
  ASSERT_TRUE(typed(2, kChanUnit, "gapi"));
  ASSERT_TRUE(typed(4, kChanFormat, "F14.3"));
  ASSERT_TRUE(typed(5, kChanDisplayName, "W2"));
  const std::vector<ChannelRowCopy> written = grid().GetChannelRows(1);
  ASSERT_EQ(written.size(), 6u);

  const std::string odf = path_of("wave.odf");
  window_.choosers.script_save(odf);
  ASSERT_TRUE(frame().OnFileSaveAs()) << testing::PrintToString(window_.boxes.texts());
  ASSERT_TRUE(frame().OpenDocumentFile(odf));
  const std::vector<ChannelRowCopy> read = grid().GetChannelRows(1);
  ASSERT_EQ(read.size(), written.size());
  // What an output description keeps of a channel (not the file's unit,
  // which a scan brings again); a range is written without the blanks.
  const auto kept = [](const asciicore::tChannel& c) {
    int first = -1;
    int last = -1;
    // Comparing the parsed kind and bounds makes 5 - 7 and 5-7 equal, which the names as text are
    // not.
    const ArraySpec spec = ParseArraySpec(c.OtherName[0], false, first, last);
    return std::vector<std::string>{StripArraySpec(c.OtherName[0]), std::to_string(static_cast<int>(spec)),
                                    std::to_string(first), std::to_string(last), c.Name, c.RequiredUnit,
                                    c.Description, c.Precision, std::to_string(c.AveMethod)};
  };
  for (size_t k = 0; k < read.size(); ++k) {
    EXPECT_EQ(kept(read[k].record), kept(written[k].record)) << written[k].record.OtherName[0];
  }
}

}  // namespace
}  // namespace asciiout_test
