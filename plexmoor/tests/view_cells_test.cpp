// The checks of the tabs' cells as the user edits them: Start and Stop of a
// scanned row inside the file's interval, an Output Folder that takes
// files (made, or chosen anew), an output named in every Combine row but
// in one Extract row, the folder button during a job, and Start and Stop
// kept from edits while a worker reads them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::BoxAnswer;
using test::ViewTest;

class CellTest : public ViewTest {
 protected:
  // The user's edit of a row's cell in the column of `id`: whether it was
  // taken.
  static bool edit(CBaseView& view, int row, int id, const std::string& text) {
    platform::ui::GridModel& grid = view.Grid();
    const int column = view.FindColumnById(id);
    EXPECT_TRUE(grid.set_current(row, column));
    EXPECT_TRUE(grid.begin_edit());
    grid.set_edit_text(text);
    const bool taken = grid.end_edit();
    if (!taken) grid.cancel_edit();
    return taken;
  }
  // The files a folder holds.
  std::vector<std::string> files_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(CellTest, StartAndStopOfAScannedRowStayInsideTheFile) {
  // 2500 to 2520 ft, and the same log read upwards.
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("down.dlis", {test::depth_log(1, "DOWN")}), ""), 1);
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("up.dlis", {test::depth_log(1, "UP", 302400, -600)}), ""),
            1);
  ASSERT_EQ(unpack_.GetRowItemPtr(2)->direction, "DECREASING");
  struct Case {
    int row;
    const char* direction;  // as the record holds it
    bool start;
    const char* text;
    bool taken;
  };
  const Case cases[] = {
      {1, "INCREASING", true, "2510", true},   {1, "INCREASING", true, "2500", true},
      {1, "increasing", true, "2510.5", true}, {1, "INCREASING", true, "2520", false},
      {1, "INCREASING", true, "2499", false},  {1, "INCREASING", false, "2520", true},
      {1, "INCREASING", false, "2500", false}, {1, "INCREASING", false, "2521", false},
      {2, "DECREASING", true, "2510", true},   {2, "DECREASING", true, "2520", true},
      {2, "DECREASING", true, "2500", false},  {2, "DECREASING", true, "2521", false},
      {2, "DECREASING", false, "2500", true},  {2, "DECREASING", false, "2520", false},
      {1, "UNKNOWN", true, "9999", true},
  };
  for (const Case& c : cases) {
    const RowRecord record = unpack_.GetRowItemPtr(c.row);
    const bool down = c.row == 1;
    record->direction = c.direction;
    record->start = down ? 2500.0f : 2520.0f;
    record->stop = down ? 2520.0f : 2500.0f;
    record->intervalEdited = 0;
    const std::string what = std::string(c.direction) + (c.start ? " start " : " stop ") + c.text;
    EXPECT_EQ(edit(unpack_, c.row, c.start ? 7 : 8, c.text), c.taken) << what;
    const float value = std::stof(c.text);
    const bool changed = c.taken && std::string(c.direction) != "UNKNOWN";
    EXPECT_EQ(record->intervalEdited, changed ? 1 : 0) << what;
    if (changed) {
      EXPECT_FLOAT_EQ(c.start ? record->start : record->stop, value) << what;
    }
    if (!c.taken) {
      EXPECT_EQ(unpack_.Grid().last_warning(), c.start ? "Start Index beyond end of file, Resetting."
                                                      : "Stop Index beyond end of file, Resetting.")
          << what;
    }
  }
}

TEST_F(CellTest, AMissingOutputFolderIsMadeOnlyWhenTheUserSaysSo) {
  app_.m_bScan = 0;
  ASSERT_EQ(pack_.AddInputFile(write_dlis("run1.dlis", {test::depth_log(1, "A")}), ""), 1);
  ASSERT_EQ(pack_.AddInputFile(write_dlis("run2.dlis", {test::depth_log(1, "B")}), ""), 1);
  const std::string wanted = folder() + "made";

  window_.boxes.script(BoxAnswer::cancel);
  EXPECT_FALSE(edit(pack_, 1, 9, wanted));
  EXPECT_EQ(pack_.Grid().last_warning(), "Directory Creation Cancelled");
  EXPECT_FALSE(std::filesystem::exists(wanted));
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{wanted + "/ does not exist. Create it?"});

  EXPECT_TRUE(edit(pack_, 1, 9, wanted));
  EXPECT_TRUE(std::filesystem::is_directory(wanted));
  // Every row of the Combine tab names the same output; nothing was left
  // in the folder by its test.
  EXPECT_EQ(cell(pack_, 1, 9), wanted + "/");
  EXPECT_EQ(cell(pack_, 2, 9), wanted + "/");
  EXPECT_TRUE(files_in(wanted).empty());

  // A folder whose parent is missing is made by no one.
  EXPECT_FALSE(edit(pack_, 1, 9, folder() + "no/such"));
  EXPECT_EQ(pack_.Grid().last_warning(), "Failed to create the specified directory");
  // An empty folder is refused by its cell.
  EXPECT_FALSE(edit(pack_, 1, 9, ""));
  EXPECT_EQ(pack_.Grid().last_warning(), "This cell cannot be blank");
  EXPECT_EQ(cell(pack_, 1, 9), wanted + "/");
}

TEST_F(CellTest, AFolderThatTakesNoFilesIsChosenAnew) {
  app_.m_bScan = 0;
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("run1.dlis", {test::depth_log(1, "A")}), ""), 1);
  std::ofstream(folder() + "regular") << "x";
  std::filesystem::create_directory(folder() + "chosen");

  EXPECT_FALSE(edit(unpack_, 1, 3, folder() + "regular"));
  EXPECT_EQ(unpack_.Grid().last_warning(), "File Browser Cancelled");
  EXPECT_EQ(window_.choosers.folder_titles(),
            std::vector<std::string>{"Please select a directory. Not a directory"});

  window_.choosers.script_folder(folder() + "chosen");
  EXPECT_TRUE(edit(unpack_, 1, 3, folder() + "regular"));
  EXPECT_EQ(cell(unpack_, 1, 3), folder() + "chosen/");

  // The Extract tab cuts a folder at its first double quote before it is
  // tried.
  EXPECT_TRUE(edit(unpack_, 1, 3, folder() + "chosen\" and more"));
  EXPECT_EQ(cell(unpack_, 1, 3), folder() + "chosen/");
  EXPECT_TRUE(files_in(folder() + "chosen").empty());
}

TEST_F(CellTest, AnOutputNameNamesEveryCombineRowButOneExtractRow) {
  app_.m_bScan = 0;
  for (const char* id : {"A", "B", "C"}) {
    const std::string input = write_dlis(std::string(id) + ".dlis", {test::depth_log(1, id)});
    ASSERT_EQ(pack_.AddInputFile(input, ""), 1);
    ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  }
  pack_.GetRowItemPtr(1)->status = kStatusOkRow;
  select(pack_, {2, 3});
  EXPECT_TRUE(edit(pack_, 2, 10, "merged.dlis"));
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(cell(pack_, row, 10), "merged.dlis") << row;
  // A done row names a new output: it is not done any more. The edited
  // row left the selection.
  EXPECT_EQ(status_text(pack_, 1), "Not Done");
  EXPECT_EQ(pack_.Grid().selected_rows(), (std::vector<platform::ui::RowRange>{{3, 3}}));
  // Undo takes back the edited row's name only.
  EXPECT_TRUE(pack_.Grid().undo());
  EXPECT_EQ(cell(pack_, 2, 10), "CombinedFile.dlis");

  EXPECT_TRUE(edit(unpack_, 2, 4, "mine.dlis"));
  EXPECT_EQ(cell(unpack_, 1, 4), "A.dlis");
  EXPECT_EQ(cell(unpack_, 2, 4), "mine.dlis");
  EXPECT_EQ(cell(unpack_, 3, 4), "C.dlis");
}

TEST_F(CellTest, TheFolderButtonOnlyWarnsDuringAJob) {
  app_.m_bScan = 0;
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("run1.dlis", {test::depth_log(1, "A")}), ""), 1);
  window_.choosers.script_folder(folder() + "picked");
  app_.SetJobRunning(1);
  EXPECT_FALSE(unpack_.Grid().browse(1, 3));
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{
                "Wait until conversion is done before changing output file destination."});
  EXPECT_TRUE(window_.choosers.folder_titles().empty());

  app_.SetJobRunning(0);
  EXPECT_TRUE(unpack_.Grid().browse(1, 3));
  EXPECT_EQ(window_.choosers.folder_titles(),
            std::vector<std::string>{"Select a directory for the output file"});
  EXPECT_EQ(unpack_.Grid().edit_text(), folder() + "picked/");
}

TEST_F(CellTest, StartAndStopTakeNoEditsWhileAWorkerReadsThem) {
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("run1.dlis", {test::depth_log(1, "A")}), ""), 1);
  ASSERT_FALSE(unpack_.Grid().is_read_only(1, 7));
  bool keptDuringCopy = false;
  window_.duringWait = [&] {
    keptDuringCopy = unpack_.Grid().is_read_only(1, 7) && unpack_.Grid().is_read_only(1, 8);
  };
  std::filesystem::create_directory(folder() + "out");
  ASSERT_TRUE(unpack_.Grid().set_value(1, 3, folder() + "out/"));
  select(unpack_, {1});
  unpack_.OnExtract();
  EXPECT_EQ(status_of(unpack_, 1), kStatusOkRow) << testing::PrintToString(window_.boxes.texts());
  EXPECT_TRUE(keptDuringCopy);
  EXPECT_FALSE(unpack_.Grid().is_read_only(1, 7));
  EXPECT_FALSE(unpack_.Grid().is_read_only(1, 8));
}

}  // namespace
}  // namespace plexmoor
