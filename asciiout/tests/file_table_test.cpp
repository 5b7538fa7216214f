// The file table: adding DLIS files and each refusal, the output names and
// how they follow the style, the index unit's conversion of Start and
// Stop, the index-kind conflict, the cell checks, and the list of files the
// window keeps.

#include <gtest/gtest.h>

#include <filesystem>

#include "asciiout/grid_rows.h"
#include "asciiout/las_view.h"
#include "asciiout/tests/window_fixtures.h"
#include "asciiout/window_texts.h"
#include "platform/registry/profile.h"

namespace asciiout_test {
namespace {

using asciiout::CLasView;
namespace texts = asciiout::texts;

// Runs the file table against a scripted DLIS file, and in the reconcile and scan tests against
// the server's own class with a real file. AddDlisFile reads the index range, unit and direction
// into a row, whose cells the tests then read, edit, convert or remove. The settings strip
// supplies the style and unit, but a change there reaches existing rows only through a separate
// call on the table. Boxes, choosers and progress are recorded in window_, and the count of closed
// files is static, so tests reset what earlier steps left there.
class FileTableTest : public WindowTest {
 protected:
  FileTableTest() { dlis_ = &script_; }

  // Types `text` into a cell as the user does; the warning, "" when taken.
  std::string type(int row, int id, const std::string& text) {
    platform::ui::GridModel& grid = table().Grid();
    EXPECT_TRUE(grid.set_current(row, table().FindColumn(id)));
    EXPECT_TRUE(grid.begin_edit());
    grid.set_edit_text(text);
    const bool taken = grid.end_edit();
    std::string warning = taken ? "" : grid.last_warning();
    // A refused edit is still open; cancelling it keeps the old value and lets the next call start
    // a new edit. The warning is fetched first.
    if (!taken) grid.cancel_edit();
    return warning;
  }

  // One script serves each file a test adds. Changing it between two adds gives the second file
  // other values, while the first row keeps the ones it was added with.
  DlisScript script_;
};

TEST_F(FileTableTest, EachRefusalAddsNoRowAndClosesTheFile) {
  struct Case {
    DlisStep failing;
    std::string units;
    std::string reason;
    // How many times the file must have been closed: 0 when it never opened, 1 for a refusal after
    // that.
    int closes;
  };
  const Case cases[] = {
      {DlisStep::open, "F", texts::kOpenFailed, 0},
      {DlisStep::validate, "F", "Not a DLIS file", 1},
      {DlisStep::start, "F", texts::kNoStartIndex, 1},
      {DlisStep::stop, "F", texts::kNoStopIndex, 1},
      {DlisStep::date, "F", texts::kNoCreationDate, 1},
      {DlisStep::units, "F", texts::kNoIndexUnits, 1},
      {DlisStep::none, "", texts::kNoIndexUnits, 1},
      // The first file fixes the kind: a unit of neither kind cannot.
      {DlisStep::none, "GAPI", texts::kNoIndexUnits, 1},
      {DlisStep::direction, "F", texts::kNoIndexDirection, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason + " " + c.units);
    // Starts from the defaults again, so that a unit or failure from the case before doesn't carry
    // over.
    script_ = DlisScript();
    script_.failing = c.failing;
    script_.units = c.units;
    ScriptedDlis::closes = 0;
    // The reason comes back as the result and no box is shown, which the check after the loop
    // confirms; showing it is left to the caller.
    EXPECT_EQ(table().AddDlisFile("/logs/run1.dlis", ""), c.reason);
    EXPECT_EQ(table().Grid().row_count(), 0);
    EXPECT_EQ(ScriptedDlis::closes, c.closes);
  }
  EXPECT_TRUE(window_.boxes.shown().empty());
}

TEST_F(FileTableTest, NamesTheOutputBesideTheInputWithTheStylesExtension) {
  EXPECT_EQ(table().AddDlisFile("/logs/run1.dlis", ""), "");
  ASSERT_EQ(table().Grid().row_count(), 1);
  EXPECT_EQ(cell(1, asciiout::kDlisFolder), "/logs/");
  EXPECT_EQ(cell(1, asciiout::kDlisName), "run1.dlis");
  EXPECT_EQ(cell(1, asciiout::kAsciiFolder), "/logs/");
  EXPECT_EQ(cell(1, asciiout::kAsciiName), "run1.las");
  EXPECT_EQ(cell(1, asciiout::kStartColumn), "1000");
  EXPECT_EQ(cell(1, asciiout::kStopColumn), "2000");
  EXPECT_EQ(cell(1, asciiout::kUnitColumn), "F");
  EXPECT_EQ(cell(1, asciiout::kStatusColumn), texts::kNotDone);
  // The row's DLIS object answers in the strip's unit.
  EXPECT_EQ(script_.unitsPut, "F");

  frame().FileTableStrip().SetStyle(false, "SSTAB");
  // A given output path keeps its folder and stem but not its extension: /out/given.dat becomes
  // given.xls under the tab style.
  EXPECT_EQ(table().AddDlisFile("/logs/run2.dlis", "/out/given.dat"), "");
  EXPECT_EQ(cell(2, asciiout::kAsciiFolder), "/out/");
  EXPECT_EQ(cell(2, asciiout::kAsciiName), "given.xls");

  // The setting is written while the table is in use, and the next call must already see it, so
  // the extension can't be remembered from an earlier one.
  platform::registry::Profile(texts::kProfileApplication).write_string("Settings", "TabFileExtension", "tsv");
  EXPECT_EQ(table().GetOutputExtension(), "tsv");
}

TEST_F(FileTableTest, AStyleChangeRenamesEveryOutput) {
  table().AddDlisFile("/logs/run1.dlis", "");
  table().AddDlisFile("/logs/run2.dlis", "");
  // A name without an extension has nothing to replace, so the new one is appended.
  table().Grid().set_value(2, table().FindColumn(asciiout::kAsciiName), "plain");
  frame().FileTableStrip().SetStyle(false, "SSCOM");
  table().RenameOutputExtensions();
  EXPECT_EQ(cell(1, asciiout::kAsciiName), "run1.csv");
  EXPECT_EQ(cell(2, asciiout::kAsciiName), "plain.csv");
}

TEST_F(FileTableTest, AUnitChangeConvertsStartAndStopButNotTheAbsentValue) {
  script_.stop = -999.25;
  table().AddDlisFile("/logs/run1.dlis", "");
  // The strip must hold the new unit before the table is told, because OnChangeAllUnits is given
  // no unit of its own.
  frame().FileTableStrip().StoreCell(asciiout::OutputSettings::kUnitsColumn, "M");
  table().OnChangeAllUnits();
  EXPECT_EQ(cell(1, asciiout::kUnitColumn), "M");
  // 1000 feet times 0.3048 is 304.8 metres.
  EXPECT_EQ(cell(1, asciiout::kStartColumn), "304.8");
  // -999.25 marks an absent stop and isn't a depth; converting it would give about -304.57, which
  // would no longer be recognised as absent.
  EXPECT_EQ(cell(1, asciiout::kStopColumn), "-999.25");
}

TEST_F(FileTableTest, ATimeFileInADepthTableShowsTheConflict) {
  table().AddDlisFile("/logs/depth.dlis", "");
  script_.units = "S";
  script_.unitsPut.clear();
  // The result is empty although no row is added, because the conflict has already been shown in a
  // box. An empty result therefore doesn't prove that the file is in the table.
  EXPECT_EQ(table().AddDlisFile("/logs/time.dlis", ""), "");
  EXPECT_EQ(table().Grid().row_count(), 1);
  ASSERT_EQ(window_.boxes.texts().size(), 1u);
  EXPECT_EQ(window_.boxes.texts()[0],
            "Error. The current set of DLIS files are depth-indexed.\nThe new DLIS file /logs/time.dlis has a unit of "
            "S, which is time-indexed.\n To open this DLIS file, you must first remove all the current DLIS "
            "files\nfrom the DLIS input and ASCII output files window");
}

TEST_F(FileTableTest, TheCellChecksRefuseWithTheirTexts) {
  table().AddDlisFile("/logs/up.dlis", "");
  // Row 1 runs from 1000 up to 2000, row 2 from 2000 down to 1000, so the same comparison is
  // refused in opposite directions.
  script_.direction = "DECREASING";
  script_.start = 2000;
  script_.stop = 1000;
  table().AddDlisFile("/logs/down.dlis", "");
  struct Case {
    int row;
    int id;
    std::string text;
    std::string warning;
  };
  // The order matters, since an accepted edit stays in the row for the cases after it. A start of
  // 2500 is first refused against the stop of 2000, and passes later once the stop has become
  // -999.25. The extension check ignores case, so run1.LAS is taken.
  const Case cases[] = {
      {1, asciiout::kStartColumn, "", "This cell cannot be blank"},
      {1, asciiout::kStartColumn, "12a", "Invalid characters in start index"},
      {1, asciiout::kStartColumn, "2500", "Invalid start. Must be < stop"},
      {2, asciiout::kStartColumn, "500", "Invalid start. Must be > stop"},
      {1, asciiout::kStopColumn, "1x", "Invalid characters in stop index"},
      {1, asciiout::kStopColumn, "500", "Invalid stop. Must be > start"},
      {2, asciiout::kStopColumn, "2500", "Invalid stop. Must be < start"},
      {1, asciiout::kAsciiName, "run1.txt", "LAS files must have .las as extension"},
      {1, asciiout::kStartColumn, "1500", ""},
      {1, asciiout::kStopColumn, "-999.25", ""},
      {1, asciiout::kStartColumn, "2500", ""},  // no stop to compare with
      {1, asciiout::kAsciiName, "run1.LAS", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(type(c.row, c.id, c.text), c.warning);
  }
  EXPECT_EQ(cell(1, asciiout::kStartColumn), "2500");
}

TEST_F(FileTableTest, AnAsciiFolderIsCheckedWithoutAFileOfAFixedName) {
  table().AddDlisFile("/logs/run1.dlis", "");
  const std::string folder = path_of("out");
  std::filesystem::create_directories(folder);
  EXPECT_EQ(type(1, asciiout::kAsciiFolder, folder), "");
  EXPECT_EQ(cell(1, asciiout::kAsciiFolder), folder + "/");
  // The check must leave nothing behind in the user's folder, not even a trial file.
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  // A missing folder is made when the user agrees.
  const std::string missing = path_of("new/deeper");
  EXPECT_EQ(type(1, asciiout::kAsciiFolder, missing), "");
  // Both missing levels are made, "new" as well as "deeper".
  EXPECT_TRUE(std::filesystem::is_directory(missing));
  EXPECT_EQ(window_.boxes.texts().back(), missing + "/ does not exist. Create it?");
  // Answers the next box with cancel; the edit is then refused and no folder is made.
  window_.boxes.script(BoxAnswer::cancel);
  EXPECT_EQ(type(1, asciiout::kAsciiFolder, path_of("refused")), "Directory Creation Cancelled");
  EXPECT_FALSE(std::filesystem::exists(path_of("refused")));
}

TEST_F(FileTableTest, AnEditMovesTheRowBackToNotDone) {
  table().AddDlisFile("/logs/run1.dlis", "");
  // Set directly on the row, without a conversion; the status cell follows the row's state.
  table().GetRowItemPtr(1)->state = asciiout::kDone;
  EXPECT_EQ(cell(1, asciiout::kStatusColumn), texts::kDone);
  EXPECT_EQ(type(1, asciiout::kStartColumn, "1200"), "");
  EXPECT_EQ(cell(1, asciiout::kStatusColumn), texts::kNotDone);
}

TEST_F(FileTableTest, TheFileListStopsAfter2000Characters) {
  // Each path is 300 characters, 301 with its comma.
  const std::string stem = "/logs/" + std::string(288, 'a');
  for (int k = 0; k < 8; ++k) table().AddDlisFile(stem + std::to_string(k) + ".dlis", "");
  ASSERT_EQ(table().Grid().row_count(), 8);
  const std::string list = table().GetDlisFileList();
  // The limit is tested before a path is added, not after. Six entries make 1806 characters, so a
  // seventh still goes in and brings the list to 2107; the eighth is left out. Entries are never
  // cut short.
  EXPECT_EQ(list.size(), 7u * 301u);
  EXPECT_EQ(list.substr(0, 301), stem + "0.dlis,");
}

TEST_F(FileTableTest, RemovingRowsClosesTheirFiles) {
  table().AddDlisFile("/logs/run1.dlis", "");
  table().AddDlisFile("/logs/run2.dlis", "");
  // Reset after the files are added, so that only the closes caused by the removal count.
  ScriptedDlis::closes = 0;
  table().Grid().select_rows(1, 2, false);
  table().RemoveSelectedRows();
  EXPECT_EQ(table().Grid().row_count(), 0);
  EXPECT_EQ(ScriptedDlis::closes, 2);
}

// On the server's DLIS class: the file's channels are DEPT, GR and C2.
TEST_F(FileTableTest, ReconcileListsWhatTheFileDoesNotHold) {
  dlis_ = nullptr;
  const std::string file = write("run1.dlis", log_file({.curves = 2}));
  ASSERT_EQ(table().AddDlisFile(file, ""), "");
  table().Grid().select_rows(1, 1, false);
  table().ReconcileSelectedFile();
  ASSERT_EQ(window_.checked.size(), 1u);
  // With nothing included there is nothing to compare, and each list carries a sentence in place
  // of names.
  EXPECT_EQ(window_.checked[0].first, std::vector<std::string>{"No Channels included."});
  EXPECT_EQ(window_.checked[0].second, std::vector<std::string>{"No Parameters included."});

  // The scan listed the file's channels: include two, and two it lacks.
  asciiout::CChanView& channels = frame().Channels();
  ASSERT_EQ(channels.Grid().row_count(), 3);
  for (int row = 1; row <= channels.Grid().row_count(); ++row) channels.GetRowRecord(row)->include = 1;
  // XX is in neither form in the file. C2[1] names an element of C2, which the file does hold, so
  // only XX is reported below.
  for (const char* name : {"XX", "C2[1]"}) include_channel(name);
  frame().Parameters().AddParameter({}, 1, 0, 1, 0);
  frame().Parameters().GetParamRow(1)->record.OtherName[0] = "BHT";
  // The first reconcile recorded its progress too. The checked lists aren't cleared, which is why
  // the second result is at index 1.
  window_.progress.clear();
  table().ReconcileSelectedFile();
  ASSERT_EQ(window_.checked.size(), 2u);
  // The progress bar, ended before the dialog: a step once the marks are
  // cleared, one a file channel (three, no parameters), one after each list.
  std::vector<std::string> progress{"begin 0 7 1"};
  progress.insert(progress.end(), 6, "step");
  progress.push_back("end");
  EXPECT_EQ(window_.progress, progress);
  EXPECT_EQ(window_.checked[1].first, std::vector<std::string>{"XX"});
  EXPECT_EQ(window_.checked[1].second, std::vector<std::string>{"BHT"});
}

// On the server's DLIS class: a scan adds the file's channels in one
// redraw of each grid, however many rows it adds.
TEST_F(FileTableTest, AScanRedrawsEachGridOnce) {
  dlis_ = nullptr;
  const std::string file = write("run1.dlis", log_file({.curves = 2}));
  ASSERT_EQ(table().AddDlisFile(file, ""), "");
  int channelRedraws = 0;
  int parameterRedraws = 0;
  // The listeners are attached after the file is added, so they count only the redraws made by the
  // scan.
  frame().Channels().Grid().set_change_listener([&](bool) { ++channelRedraws; });
  frame().Parameters().Grid().set_change_listener([&](bool) { ++parameterRedraws; });
  table().Grid().select_rows(1, 1, false);
  window_.progress.clear();
  table().ScanSelectedFiles();
  EXPECT_EQ(frame().Channels().Grid().row_count(), 3);
  EXPECT_EQ(channelRedraws, 1);
  // The parameter grid is redrawn once as well, even though the file has no parameters to add.
  EXPECT_EQ(parameterRedraws, 1);
  // The status bar's progress over the three channels (no parameters): a
  // step on the first item of each list, and on every tenth after it.
  EXPECT_EQ(window_.progress, (std::vector<std::string>{"begin 0 3 10", "step", "end"}));
}

TEST_F(FileTableTest, TheFolderButtonEndsTheChosenFolderWithASlash) {
  table().AddDlisFile("/logs/run1.dlis", "");
  const int column = table().FindColumn(asciiout::kAsciiFolder);
  const std::string out = folder_.path().string();
  // The root folder already ends with a slash and must not get a second one.
  for (const auto& [chosen, shown] : {std::pair{out, out + "/"}, std::pair{std::string("/"), std::string("/")}}) {
    window_.choosers.script_folder(chosen);
    // Browsing puts the chosen folder into an open edit, so end_edit must still accept it before
    // the cell changes.
    ASSERT_TRUE(table().Grid().browse(1, column));
    EXPECT_TRUE(table().Grid().end_edit()) << testing::PrintToString(window_.boxes.texts());
    EXPECT_EQ(cell(1, asciiout::kAsciiFolder), shown);
  }
  EXPECT_EQ(window_.choosers.folder_titles().back(), "Select a directory for the ASCII output file");
  const size_t asked = window_.choosers.folder_titles().size();
  // A locked cell must refuse before the chooser opens, hence the unchanged count of requests.
  asciiout::SetCellLocked(table().Grid(), 1, column, true);
  EXPECT_FALSE(table().Grid().browse(1, column));
  EXPECT_EQ(window_.choosers.folder_titles().size(), asked);
}

}  // namespace
}  // namespace asciiout_test
