// plexmoor's main window on the offscreen platform: its tabs, columns,
// panes and menus, a scan and a combine that wait for their workers in the
// window's local loop, dropped files, the close guard, and the dialogs
// shown and answered through their controls.

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QDropEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/key_sweep.h"
#include "platform/ui/tests/tool_bar_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "plexmoor/command_line.h"
#include "plexmoor/options_dialog.h"
#include "plexmoor/tests/lis_fixtures.h"
#include "plexmoor/window/plexmoor_dialogs.h"
#include "plexmoor/window/plexmoor_window.h"
#include "plexmoor/window/window_program.h"

namespace plexmoor {
namespace {

using platform::ui::Dialog;
using platform::ui::test_support::when_shown;

class WindowTest : public test::LisTest {
 protected:
  // The files of the test's folder, its settings left out, with their bytes.
  std::map<std::string, testsupport::Bytes> data_files() const {
    std::map<std::string, testsupport::Bytes> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder())) {
      if (entry.is_regular_file() && !entry.path().string().starts_with(folder() + "config"))
        found[entry.path().string()] = testsupport::read_file(entry.path());
    }
    return found;
  }

  WindowTest() {
    app_.m_bScan = 0;
    app_.SetFreeSpaceQuery([](const std::string&, uint64_t& bytes) {
      bytes = uint64_t{1} << 40;
      return platform::FileStatus{};
    });
    window_.show();
  }

  CMainFrame& frame() { return window_.Frame(); }
  std::string pane(int index) const { return window_.pane_text(index); }
  // Runs a command as its menu item does.
  void trigger(int command) {
    window_.update_commands();
    QAction* item = window_.action(command);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << command;
    item->trigger();
  }
  // The tab made current and `inputs` listed in it through its Disk Input
  // command; its view.
  CBaseView& list_in_tab(int tab, const std::vector<std::string>& inputs) {
    window_.Tabs()->setCurrentIndex(tab);
    CBaseView& view = tab == kExtractTab ? static_cast<CBaseView&>(frame().ExtractView())
                                         : static_cast<CBaseView&>(frame().CombineView());
    choosers_.script_open(inputs);
    trigger(kDiskInputCommand);
    return view;
  }
  // Runs `command`, clicking Abort once a scan runs; whether it was clicked.
  bool abort_while_scanning(const std::function<void()>& command) {
    bool clicked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (clicked || app_.IsScanRunning() == 0) return;
      clicked = true;
      trigger(kAbortCommand);
    });
    poll.start(1);
    command();
    poll.stop();
    return clicked;
  }
  void add_drive(const char* device, const char* description) {
    converters::TapeDriveEntry entry{};
    std::strncpy(entry.device, device, sizeof entry.device - 1);
    std::strncpy(entry.description, description, sizeof entry.description - 1);
    drives_.push_back(entry);
    app_.SetTapeDriveLister([this](platform::ui::MessageBoxes&) { return drives_; });
  }

  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  PlexmoorWindow window_{app_, &boxes_, &choosers_};
  std::vector<converters::TapeDriveEntry> drives_;
};

TEST_F(WindowTest, TheWindowShowsBothTabsTheirColumnsPanesAndMenus) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Veltrane - Plexmoor"));
  QTabWidget* tabs = window_.Tabs();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Extract"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Combine"));
  EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
  EXPECT_EQ(window_.pane_count(), 7);
  EXPECT_EQ(pane(1), "DLIS");
  EXPECT_EQ(pane(2), "SCAN: OFF");
  EXPECT_EQ(pane(3), "FILTER:PRODUCER");
  EXPECT_EQ(pane(4), "OUTPUT:DISK");
  EXPECT_EQ(window_.action(kOutputViewerCommand)->text(), QStringLiteral("&Output File Glimmet"));

  // Widths in characters of the grid's font (digits), with the text's
  // margins.
  platform::ui::GridView* extract = window_.GridOf(kExtractTab);
  const int character = std::max(extract->average_char_width(),
                                  extract->fontMetrics().horizontalAdvance(QLatin1Char('0')));
  EXPECT_EQ(extract->model().column_width(0), 3 * character + 6);
  EXPECT_EQ(extract->model().column_width(3), 20 * character + 6);
  EXPECT_EQ(window_.GridOf(kCombineTab)->model().column_width(3), 8 * character + 6);
  // Before a placement is kept the window opens wide enough for every
  // column, where the screen has room.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GE(window_.GridsWidth(), 12 * character);
  EXPECT_EQ(window_.width(), std::max(770, std::min(window_.GridsWidth(), screen.width())));

  // The user's tab shows the options in the panes and takes the commands.
  tabs->setCurrentIndex(kCombineTab);
  EXPECT_EQ(frame().GetMode(), 1);
  EXPECT_EQ(pane(2), "Scan: Off");
  EXPECT_EQ(pane(3), "Filter: Producer");
}

TEST_F(WindowTest, AScanAndACombineWaitForTheirWorkersInTheWindow) {
  app_.m_bScan = 1;
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
  const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B", 400000)});
  window_.Tabs()->setCurrentIndex(kCombineTab);
  choosers_.script_open({a, b});
  trigger(kDiskInputCommand);
  CPackView& view = frame().CombineView();
  ASSERT_EQ(view.Grid().row_count(), 2);
  EXPECT_EQ(view.GetRowItemPtr(1)->status.load(), kScannedRow);
  EXPECT_EQ(view.GetRowItemPtr(2)->status.load(), kScannedRow);
  // The scan's bar went with its scan.
  QCoreApplication::processEvents();
  EXPECT_TRUE(window_.findChildren<QProgressBar*>().empty());

  ASSERT_TRUE(view.Grid().set_value(1, 10, "both.dlis"));
  view.Grid().select_rows(1, 2, false);
  trigger(kCombineCommand);
  EXPECT_EQ(view.GetRowItemPtr(1)->status.load(), kStatusOkRow) << testing::PrintToString(boxes_.texts());
  EXPECT_EQ(view.GetRowItemPtr(2)->status.load(), kStatusOkRow);
  EXPECT_EQ(test::read_back(folder() + "both.dlis").size(), 2u);
  EXPECT_EQ(view.Grid().value(1, 12), "Done");
  EXPECT_EQ(pane(0), "Ready");
}

// Abort clicked while the Scan command scans the first of several rows:
// the Scan ends there, as a run does, and the abort with it.
TEST_F(WindowTest, AnAbortDuringAScanOfSeveralRowsScansNoFurtherRow) {
  const std::string input =
      write_dlis("set.dlis", {test::depth_log(1, "A", 300000, 600, 20000), test::depth_log(2, "B"),
                              test::depth_log(3, "C")});
  CBaseView& view = list_in_tab(kExtractTab, {input});
  ASSERT_EQ(view.Grid().row_count(), 3) << testing::PrintToString(boxes_.texts());
  view.Grid().select_rows(1, 3, false);
  ASSERT_TRUE(abort_while_scanning([&] { trigger(kScanCommand); }));
  for (int row : {2, 3}) {
    EXPECT_EQ(view.GetRowItemPtr(row)->scanned, 0) << "row " << row;
    EXPECT_EQ(view.Grid().value(row, view.ColumnOf(ViewColumn::status)), "Not Done") << "row " << row;
  }
  EXPECT_EQ(app_.IsScanRunning(), 0);
  EXPECT_EQ(app_.IsAbortRequested(), 0);
}

// Abort clicked while the first of several inputs chosen or dropped at
// once is being scanned as it is listed: the listing ends there, the later
// inputs are neither listed nor scanned.
TEST_F(WindowTest, AnAbortDuringTheScanOfSeveralInputsListsNoFurtherInput) {
  app_.m_bScan = 1;
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A", 300000, 600, 20000)});
  const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B")});
  const std::string c = write_dlis("c.dlis", {test::depth_log(1, "C")});
  const auto drop = [this](const std::vector<std::string>& paths) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(platform::ui::path_to_qt(path)));
    data.setUrls(urls);
    const QPoint inside = window_.rect().center();
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &enter);
    QDropEvent dropped(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window_, &dropped);
    // The drop lists its files once the window takes its events.
    QCoreApplication::processEvents();
  };
  const std::vector<std::pair<const char*, std::function<void()>>> ways = {
      {"chosen", [&] { list_in_tab(kExtractTab, {a, b, c}); }},
      {"dropped", [&] { drop({a, b, c}); }},
  };
  for (const auto& [way, list] : ways) {
    SCOPED_TRACE(way);
    window_.Tabs()->setCurrentIndex(kExtractTab);
    CBaseView& view = frame().ExtractView();
    view.ClearAllRows();
    ASSERT_TRUE(abort_while_scanning(list));
    ASSERT_EQ(view.Grid().row_count(), 1);
    EXPECT_EQ(view.GetRowItemPtr(1)->fileId, "A");
    EXPECT_EQ(app_.IsScanRunning(), 0);
    EXPECT_EQ(app_.IsAbortRequested(), 0);
  }
}

// While a job runs every row's Output Folder and Output Name are locked:
// they look as the grid's read-only cells look, in both tabs, and as
// before once the job has ended.
TEST_F(WindowTest, TheOutputCellsLockedWhileAJobRunsLookReadOnly) {
  struct Case {
    const char* what;
    int tab;
    int command;
    int outputs[2];  // the Output Folder and Output Name columns
  };
  const Case cases[] = {
      {"extract", kExtractTab, kExtractCommand, {3, 4}},
      {"combine", kCombineTab, kCombineCommand, {9, 10}},
  };
  constexpr int kReadOnlyColumn = 2;  // Input Name
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a = write_dlis(std::string(c.what) + "-a.dlis", {test::depth_log(1, "A", 400000)});
    const std::string b = write_dlis(std::string(c.what) + "-b.dlis", {test::depth_log(1, "B", 400000)});
    platform::ui::GridModel& grid = list_in_tab(c.tab, {a, b}).Grid();
    ASSERT_EQ(grid.row_count(), 2);
    // The colour the grid paints: white for a cell without one of its own.
    const auto look = [&grid](int row, int column) {
      return grid.style(row, column).interior.value_or(platform::ui::Rgb{255, 255, 255});
    };
    const auto editable = look(1, c.outputs[0]);
    ASSERT_NE(editable, look(1, kReadOnlyColumn));
    bool looked = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (looked || app_.IsJobRunning() == 0) return;
      looked = true;
      for (int row = 1; row <= 2; ++row) {
        for (const int column : c.outputs) {
          EXPECT_TRUE(grid.is_read_only(row, column)) << row << "," << column;
          EXPECT_EQ(look(row, column), look(row, kReadOnlyColumn)) << row << "," << column;
        }
      }
    });
    poll.start(5);
    grid.select_rows(1, 2, false);
    trigger(c.command);
    poll.stop();
    ASSERT_TRUE(looked);
    for (int row = 1; row <= 2; ++row) {
      for (const int column : c.outputs) {
        EXPECT_FALSE(grid.is_read_only(row, column)) << row << "," << column;
        EXPECT_EQ(look(row, column), editable) << row << "," << column;
      }
    }
  }
}

// Each way a user changes the output name while a combine runs: typed into
// the cell (F2, the text, Enter, as the keys reach the grid), pasted by
// Edit > Paste, or an earlier edit taken back by Edit > Undo. The job read
// the name at its start and writes under it: the rows end "Done" naming the
// file written, and nothing is written under the other name.
struct NameChangeWhileCombining {
  const char* what;
  const char* edited_before;  // the name the user gave before the run, if any
  void (*change)(PlexmoorWindow& window, platform::ui::GridView& grid);
  const char* written;
  const char* never_written;
};

void PrintTo(const NameChangeWhileCombining& change, std::ostream* out) { *out << change.what; }

class OutputNameWhileCombining : public WindowTest,
                                 public ::testing::WithParamInterface<NameChangeWhileCombining> {};

constexpr int kCombineOutputNameColumn = 10;

TEST_P(OutputNameWhileCombining, TheRowsKeepTheNameTheyAreWrittenUnder) {
  const NameChangeWhileCombining& change = GetParam();
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A", 400000)});
  const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B", 400000)});
  window_.Tabs()->setCurrentIndex(kCombineTab);
  choosers_.script_open({a, b});
  trigger(kDiskInputCommand);
  CPackView& view = frame().CombineView();
  platform::ui::GridModel& grid = view.Grid();
  ASSERT_EQ(grid.row_count(), 2);
  platform::ui::GridView* shown = nullptr;
  for (platform::ui::GridView* candidate : window_.findChildren<platform::ui::GridView*>()) {
    if (&candidate->model() == &grid) shown = candidate;
  }
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(grid.set_value(1, kCombineOutputNameColumn, "both.dlis"));
  if (change.edited_before != nullptr) {
    ASSERT_TRUE(grid.set_value(1, kCombineOutputNameColumn, change.edited_before));
  }

  bool changed = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (changed || app_.IsJobRunning() == 0) return;
    changed = true;
    grid.set_current(1, kCombineOutputNameColumn);
    change.change(window_, *shown);
  });
  poll.start(5);
  grid.select_rows(1, 2, false);
  trigger(kCombineCommand);
  ASSERT_TRUE(changed);
  EXPECT_EQ(grid.value(1, 12), "Done") << testing::PrintToString(boxes_.texts());
  EXPECT_EQ(grid.value(2, 12), "Done");
  // The combine's output is named in its first row.
  EXPECT_EQ(grid.value(1, kCombineOutputNameColumn), change.written);
  EXPECT_EQ(test::read_back(folder() + change.written).size(), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder() + change.never_written));
  // Once the job has ended the name is the user's again.
  EXPECT_TRUE(grid.set_value(1, kCombineOutputNameColumn, "after.dlis"));
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, OutputNameWhileCombining,
    ::testing::Values(
        NameChangeWhileCombining{"Typed", nullptr,
                                 [](PlexmoorWindow&, platform::ui::GridView& grid) {
                                   platform::ui::test_support::type_into_current_cell(grid, QStringLiteral("other"));
                                 },
                                 "both.dlis", "both.dlisother"},
        NameChangeWhileCombining{"Pasted", nullptr,
                                 [](PlexmoorWindow& window, platform::ui::GridView&) {
                                   QGuiApplication::clipboard()->setText(QStringLiteral("other.dlis"));
                                   window.update_commands();
                                   window.action(kPasteCommand)->trigger();
                                 },
                                 "both.dlis", "other.dlis"},
        NameChangeWhileCombining{"Undone", "renamed.dlis",
                                 [](PlexmoorWindow& window, platform::ui::GridView&) {
                                   window.update_commands();
                                   window.action(kUndoCommand)->trigger();
                                 },
                                 "renamed.dlis", "both.dlis"}),
    [](const ::testing::TestParamInfo<NameChangeWhileCombining>& info) { return std::string(info.param.what); });

// Copies that stopped 20 bytes before their end, inside their last record:
// neither an extract nor a combine copies them. The box says where the
// input ends, its rows say so and none says "Done", and nothing is written.
TEST_F(WindowTest, AnInputCutShortIsNotCopiedAndSaysWhereItEnds) {
  const auto cut_short = [](const std::string& path) {
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 20);
    return path;
  };
  struct Case {
    int tab;
    int command;
    std::vector<std::string> inputs;
    std::string cut;
    std::string where;
  };
  const std::string whole = write_dlis("whole.dlis", {test::depth_log(1, "A.1")});
  const std::string two =
      cut_short(write_dlis("two.dlis", {test::depth_log(1, "A.1"), test::depth_log(2, "B.2", 400000)}));
  const std::string second = cut_short(write_dlis("second.dlis", {test::depth_log(1, "B.1", 400000, 600, 100)}));
  const std::vector<Case> cases = {
      {kExtractTab, kExtractCommand, {two}, two, "it ends at byte 1564, inside a record from byte 832 to 1584"},
      {kCombineTab, kCombineCommand, {whole, second}, second,
       "it ends at byte 3876, inside a record from byte 3124 to 3896"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    const std::map<std::string, testsupport::Bytes> before = data_files();
    window_.Tabs()->setCurrentIndex(c.tab);
    choosers_.script_open(c.inputs);
    trigger(kDiskInputCommand);
    CBaseView& view = c.tab == kExtractTab ? static_cast<CBaseView&>(frame().ExtractView())
                                           : static_cast<CBaseView&>(frame().CombineView());
    const int rows = view.Grid().row_count();
    ASSERT_GE(rows, static_cast<int>(c.inputs.size())) << testing::PrintToString(boxes_.texts());
    view.Grid().select_rows(1, rows, false);
    trigger(c.command);

    EXPECT_EQ(boxes_.texts().back(),
              "The input file " + c.cut + " is cut short: " + c.where + ". Nothing of it is copied.");
    for (int row = 1; row <= rows; ++row) {
      const bool of_cut = view.GetRowItemPtr(row)->inputPath == c.cut;
      EXPECT_EQ(view.GetRowItemPtr(row)->status.load(), of_cut ? kReadErrorRow : kNoStatusRow) << row;
      EXPECT_NE(view.Grid().value(row, 12), "Done") << row;
    }
    EXPECT_EQ(data_files(), before);
    EXPECT_EQ(app_.IsJobRunning(), 0);
    frame().ExtractView().ClearAllRows();
  }
}

// A job into an Output Folder that is not there yet: the window makes the
// folder (and says so), and a job that then writes nothing into it takes
// it away again, as the command line does; the inputs are as they were.
// An extract refused for want of free space (the box's Yes), a combine
// whose first input went away after it was listed. A job that completes
// its output keeps the folder.
TEST_F(WindowTest, AFolderMadeForAJobThatWroteNothingIsTakenAway) {
  struct Case {
    const char* what;
    int tab;
    int command;
    bool enough_space;
    bool first_input_gone;
    bool folder_kept;
  };
  const Case cases[] = {
      {"an extract refused for its free space", kExtractTab, kExtractCommand, false, false, false},
      {"a combine whose first input is gone", kCombineTab, kCombineCommand, true, true, false},
      {"a combine that completes", kCombineTab, kCombineCommand, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
    const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B")});
    const testsupport::Bytes b_before = testsupport::read_file(b);
    app_.SetFreeSpaceQuery([&c](const std::string&, uint64_t& bytes) {
      bytes = c.enough_space ? uint64_t{1} << 40 : 5;
      return platform::FileStatus{};
    });
    CBaseView& view =
        list_in_tab(c.tab, c.tab == kExtractTab ? std::vector<std::string>{b} : std::vector<std::string>{a, b});
    const int rows = view.Grid().row_count();
    ASSERT_GE(rows, 1) << testing::PrintToString(boxes_.texts());
    const std::string made = folder() + "new/";
    for (int row = 1; row <= rows; ++row)
      ASSERT_TRUE(view.Grid().set_value(row, view.ColumnOf(ViewColumn::outputFolder), made));
    if (c.first_input_gone) std::filesystem::remove(a);
    const std::size_t said_before = boxes_.texts().size();
    view.Grid().select_rows(1, rows, false);
    trigger(c.command);

    ASSERT_GT(boxes_.texts().size(), said_before);
    EXPECT_EQ(boxes_.texts()[said_before], "Successfully created specified directory");
    EXPECT_EQ(std::filesystem::exists(made), c.folder_kept) << testing::PrintToString(boxes_.texts());
    for (int row = 1; row <= rows; ++row) {
      EXPECT_EQ(view.Grid().value(row, view.ColumnOf(ViewColumn::status)) == "Done", c.folder_kept) << row;
    }
    EXPECT_EQ(testsupport::read_file(b), b_before);
    EXPECT_EQ(app_.IsJobRunning(), 0);
    view.ClearAllRows();
    std::filesystem::remove_all(made);
  }
}

// An input gone after it was listed: the job's box names it and says why,
// its row is not "Done", and nothing is written.
TEST_F(WindowTest, AnInputGoneAfterItWasListedIsNamedInTheBox) {
  struct Case {
    const char* what;
    int tab;
    int command;
    std::string lead;
  };
  const Case cases[] = {
      {"an extract", kExtractTab, kExtractCommand, "Error Opening Input File!"},
      {"a combine", kCombineTab, kCombineCommand,
       "First input file could not be opened to retreive DLIS info, quitting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
    const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B")});
    CBaseView& view =
        list_in_tab(c.tab, c.tab == kExtractTab ? std::vector<std::string>{a} : std::vector<std::string>{a, b});
    const int rows = view.Grid().row_count();
    ASSERT_GE(rows, 1) << testing::PrintToString(boxes_.texts());
    std::filesystem::remove(a);
    const std::map<std::string, testsupport::Bytes> before = data_files();
    view.Grid().select_rows(1, rows, false);
    trigger(c.command);
    ASSERT_FALSE(boxes_.texts().empty());
    EXPECT_EQ(boxes_.texts().back(), c.lead + "\nThe input file " + a + " does not exist or is protected.");
    for (int row = 1; row <= rows; ++row) EXPECT_NE(view.Grid().value(row, view.ColumnOf(ViewColumn::status)), "Done");
    EXPECT_EQ(data_files(), before);
    EXPECT_EQ(app_.IsJobRunning(), 0);
    view.ClearAllRows();
  }
}

// A combine whose second input no longer opens as a storage set (written
// over after it was listed): the set is not kept, and the first row,
// copied into it, does not say "Done".
TEST_F(WindowTest, ARowCopiedIntoACombineThatIsNotKeptIsNotDone) {
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
  const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B")});
  const testsupport::Bytes a_before = testsupport::read_file(a);
  CBaseView& view = list_in_tab(kCombineTab, {a, b});
  ASSERT_EQ(view.Grid().row_count(), 2) << testing::PrintToString(boxes_.texts());
  testsupport::write_file(b, testsupport::Bytes(4000, 'x'));
  const std::map<std::string, testsupport::Bytes> before = data_files();
  view.Grid().select_rows(1, 2, false);
  trigger(kCombineCommand);
  const int status = view.ColumnOf(ViewColumn::status);
  EXPECT_EQ(view.Grid().value(1, status), "Not Done");
  EXPECT_EQ(view.Grid().value(2, status), "Logical File not found");
  EXPECT_EQ(data_files(), before);
  EXPECT_EQ(testsupport::read_file(a), a_before);
}

// Abort clicked after the first row's copy has ended and before the window
// has taken the worker's end (the window is busy while the worker ends):
// the row keeps its output and says "Done", the abort starts no further
// row, and the job ends with nothing aborted.
TEST_F(WindowTest, AnAbortAfterTheCopyEndedKeepsItsOutputAndStartsNoOtherRow) {
  struct Case {
    const char* what;
    int tab;
    int command;
    std::vector<std::vector<test::LogicalFile>> inputs;
  };
  // Rows long enough to copy that the window's timer comes while the first
  // one is being copied.
  const test::LogicalFile a = test::depth_log(1, "A", 300000, 600, 20000);
  const test::LogicalFile b = test::depth_log(2, "B");
  const Case cases[] = {
      {"an extract", kExtractTab, kExtractCommand, {{a, b}}},
      {"a combine", kCombineTab, kCombineCommand, {{a}, {test::depth_log(1, "B")}}},
  };
  // A busy machine may let the worker copy the whole first row before the
  // window's timer first comes; such a try shows nothing and is made again.
  constexpr int kTries = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool clicked = false;
    for (int attempt = 0; attempt < kTries && !clicked; ++attempt) {
      std::vector<std::string> inputs;
      for (const auto& files : c.inputs)
        inputs.push_back(write_dlis(std::string(c.what) + std::to_string(attempt) + "_" +
                                        std::to_string(inputs.size()) + ".dlis",
                                    files));
      CBaseView& view = list_in_tab(c.tab, inputs);
      ASSERT_EQ(view.Grid().row_count(), 2) << testing::PrintToString(boxes_.texts());
      const std::string output = view.Grid().value(1, view.ColumnOf(ViewColumn::outputFolder)) +
                                 view.Grid().value(1, view.ColumnOf(ViewColumn::outputName));
      const std::string second = view.Grid().value(2, view.ColumnOf(ViewColumn::outputFolder)) +
                                 view.Grid().value(2, view.ColumnOf(ViewColumn::outputName));
      const std::size_t said_before = boxes_.texts().size();

      QTimer poll;
      QObject::connect(&poll, &QTimer::timeout, [&] {
        if (clicked || view.GetRowItemPtr(1)->status.load() != kActiveRow) return;
        clicked = true;
        // The window thread waits here, so the worker's end is not taken
        // before the click.
        while (view.GetRowItemPtr(1)->status.load() == kActiveRow) std::this_thread::yield();
        trigger(kAbortCommand);
      });
      poll.start(1);
      view.Grid().select_rows(1, 2, false);
      trigger(c.command);
      poll.stop();
      if (!clicked) {
        view.ClearAllRows();
        std::filesystem::remove(output);
        std::filesystem::remove(second);
        continue;
      }

      const int status = view.ColumnOf(ViewColumn::status);
      EXPECT_EQ(view.Grid().value(1, status), "Done") << testing::PrintToString(boxes_.texts());
      EXPECT_NE(view.Grid().value(2, status), "Done");
      EXPECT_NE(view.GetRowItemPtr(2)->status.load(), kAbortedRow);
      const std::vector<test::FileContents> kept = test::read_back(output);
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept.front().id, "A");
      if (second != output) {
        EXPECT_FALSE(std::filesystem::exists(second));
      }
      EXPECT_EQ(boxes_.texts().size(), said_before);
      EXPECT_EQ(app_.IsJobRunning(), 0);
      EXPECT_EQ(app_.IsAbortRequested(), 0);
      view.ClearAllRows();
    }
    ASSERT_TRUE(clicked) << "the first row was never seen being copied in " << kTries << " tries";
  }
}

TEST_F(WindowTest, DroppedFilesAreListedAndTheWindowStaysWhileAJobRuns) {
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(platform::ui::path_to_qt(a))});
  const QPoint inside = window_.rect().center();
  QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &enter);
  QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &drop);
  QCoreApplication::processEvents();
  EXPECT_EQ(frame().ExtractView().Grid().row_count(), 1) << testing::PrintToString(boxes_.texts());

  app_.SetJobRunning(1);
  EXPECT_FALSE(window_.close());
  EXPECT_TRUE(window_.isVisible());
  EXPECT_EQ(boxes_.texts(),
            std::vector<std::string>{
                "Conversion in Progress, Stop the conversion or wait for it to complete."});
  app_.SetJobRunning(0);
  EXPECT_TRUE(window_.close());
}

// The titles handed to the window system are the program's texts alone (no
// program name appended), an untitled box takes the program's title, and
// every window carries the program's icon.
TEST_F(WindowTest, EveryWindowShowsTheProgramsOwnTitleAndIcon) {
  PreparePlexmoorApplication();
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
  EXPECT_EQ(window_.windowHandle()->title(), QStringLiteral("Veltrane - Plexmoor"));
  EXPECT_FALSE(window_.windowIcon().isNull());
  using platform::ui::test_support::title_shown_by;
  EXPECT_EQ(title_shown_by<Dialog>([this] { trigger(kAboutCommand); }), QStringLiteral("About Plexmoor"));
  EXPECT_EQ(title_shown_by<QMessageBox>([this] { platform::ui::QtMessageBoxes(&window_).tell("Scan complete"); }),
            QStringLiteral("Plexmoor"));
}

// Every tool bar button shows a picture: Cut, Copy and Paste showed their
// texts, as Qt's styles have no picture for them.
TEST_F(WindowTest, EveryToolBarButtonShowsAPicture) {
  EXPECT_GT(platform::ui::test_support::expect_pictures_on_every_button(*window_.tool_bar()), 3);
}

// The command keys work from the moment the window shows, before the window
// system has made it active (Qt's window shortcuts wait for that): F1 and
// Shift+F1 open the help, Ctrl+D asks for the input files, each once.
TEST_F(WindowTest, TheCommandKeysRunOnceBeforeTheWindowIsActive) {
  const std::pair<QKeyCombination, int> keys[] = {
      {QKeyCombination(Qt::Key_F1), kHelpCommand},
      {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), kContextHelpCommand},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_D), kDiskInputCommand},
  };
  for (const auto& [key, command] : keys) {
    SCOPED_TRACE(platform::ui::from_qt(QKeySequence(key).toString()));
    if (window_.HelpRequests().viewer() != nullptr) window_.HelpRequests().viewer()->hide();
    const std::size_t asked = choosers_.requests().size();
    ASSERT_FALSE(window_.isActiveWindow());
    platform::ui::test_support::expect_key_runs_once(window_, key, window_.action(command));
    if (command == kDiskInputCommand) {
      EXPECT_EQ(choosers_.requests().size(), asked + 1);
    } else {
      ASSERT_NE(window_.HelpRequests().viewer(), nullptr);
      EXPECT_TRUE(window_.HelpRequests().viewer()->isVisible());
    }
  }
}

TEST_F(WindowTest, TheStartupDialogShowsAndReturnsItsChoices) {
  StartupValues values{1, 0, 0};
  when_shown<Dialog>([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plexmoor Startup"));
    EXPECT_EQ(dialog.radio_choice(kExtractModeId), 0);
    EXPECT_TRUE(dialog.checked(kOpenOptionsId));
    EXPECT_EQ(dialog.text(kCombineModeId), "Combine");
    static_cast<QRadioButton*>(dialog.control(kCombineModeId))->click();
    static_cast<QAbstractButton*>(dialog.control(kDoNotShowId))->click();
    static_cast<QPushButton*>(dialog.control(kStartupHelpId))->click();
    static_cast<QPushButton*>(dialog.control(platform::ui::kIdOk))->click();
  });
  int helped = 0;
  ASSERT_TRUE(RunStartupDialog(&window_, values, [&] { ++helped; }));
  EXPECT_EQ(values.mode, 1);
  EXPECT_EQ(values.openOptions, 1);
  EXPECT_EQ(values.doNotShow, 1);
  EXPECT_EQ(helped, 1);
}

TEST_F(WindowTest, OptionsChooseAnOutputTapeThroughTheirControls) {
  add_drive("\\\\.\\Tape0", "DAT drive");
  add_drive("\\\\.\\Tape1", "DLT drive");
  app_.m_strInputTape = "\\\\.\\Tape0";
  app_.m_bDlisInput = 0;
  when_shown<Dialog>([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Plexmoor Options"));
    // LIS: no filter, no scan.
    EXPECT_FALSE(dialog.control(COptionsDlg::kBasicRadio)->isEnabled());
    EXPECT_FALSE(dialog.control(COptionsDlg::kScanRadio)->isEnabled());
    EXPECT_TRUE(dialog.control(COptionsDlg::kTapeList)->isHidden());
    // On disk, the tape box lists the drives present.
    EXPECT_FALSE(dialog.control(COptionsDlg::kTapeNote)->isHidden());
    EXPECT_EQ(dialog.text(COptionsDlg::kTapeNote),
              "\\\\.\\Tape0 -- DAT drive\n\\\\.\\Tape1 -- DLT drive");
    static_cast<QRadioButton*>(dialog.control(COptionsDlg::kTapeRadio))->click();
    EXPECT_FALSE(dialog.control(COptionsDlg::kTapeList)->isHidden());
    EXPECT_TRUE(dialog.control(COptionsDlg::kTapeNote)->isHidden());
    ASSERT_EQ(dialog.list_count(COptionsDlg::kTapeList), 2);
    static_cast<QListWidget*>(dialog.control(COptionsDlg::kTapeList))->setCurrentRow(1);
    EXPECT_EQ(dialog.text(COptionsDlg::kChosenTapeLabel), "\\\\.\\Tape1");
    EXPECT_TRUE(dialog.control(COptionsDlg::kTapeList)->isHidden());
    static_cast<QRadioButton*>(dialog.control(COptionsDlg::kDlisRadio))->click();
    EXPECT_TRUE(dialog.control(COptionsDlg::kBasicRadio)->isEnabled());
    static_cast<QPushButton*>(dialog.control(platform::ui::kIdOk))->click();
  });
  trigger(kOptionsCommand);
  EXPECT_EQ(app_.m_bOutputOnDisk, 0);
  EXPECT_EQ(app_.m_strOutputTape, "\\\\.\\Tape1");
  EXPECT_EQ(app_.m_bDlisInput, 1);
  EXPECT_EQ(pane(4), "Output: Tape");
}

TEST_F(WindowTest, TheTapeChooserFilePropertiesAndAboutShowTheirTexts) {
  platform::ui::SilentHelp help;
  // Without drives the chooser says so and is cancelled without showing.
  app_.SetTapeDriveLister([](platform::ui::MessageBoxes&) { return std::vector<converters::TapeDriveEntry>{}; });
  converters::CSelectTapeDlg none({boxes_, choosers_, help, app_.TapeDrives()});
  EXPECT_FALSE(RunSelectTapeDialog(&window_, none, [] {}));
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"No Tape Drives available"});

  add_drive("\\\\.\\Tape0", "DAT drive");
  converters::CSelectTapeDlg chooser({boxes_, choosers_, help, app_.TapeDrives()});
  when_shown<Dialog>([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Tape Device"));
    EXPECT_EQ(dialog.list_item(kDriveListId, 0), "\\\\.\\Tape0 -- DAT drive");
    static_cast<QPushButton*>(dialog.control(platform::ui::kIdOk))->click();
  });
  EXPECT_TRUE(RunSelectTapeDialog(&window_, chooser, [] {}));
  EXPECT_EQ(chooser.selectedDevice, "\\\\.\\Tape0");

  FileProperties properties;
  properties.fileId = "MAIN.001";
  properties.companyName = "Northern Basin Wireline Services, Acquisition and Processing Centre";
  properties.channelLines = {"GR   gAPI", "SP   mV"};
  when_shown<Dialog>([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Properties"));
    // Its fields are only read: they lie on the dialog's face, and each
    // shows the start of its text (a long one would otherwise show its end).
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    ASSERT_FALSE(fields.empty());
    for (QLineEdit* field : fields) {
      EXPECT_TRUE(field->isReadOnly());
      EXPECT_EQ(field->palette().color(QPalette::Base), dialog.palette().color(QPalette::Window));
      EXPECT_EQ(field->cursorPosition(), 0) << platform::ui::from_qt(field->text());
    }
    EXPECT_EQ(dialog.list_count(kChannelListId), 2);
    EXPECT_EQ(dialog.list_item(kChannelListId, 1), "SP   mV");
    dialog.accept();
  });
  ShowFilePropertiesDialog(&window_, properties, [] {});

  when_shown<Dialog>([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About Plexmoor"));
    EXPECT_EQ(dialog.text(kFileVersionId), "Quarrix 2.1");
    EXPECT_EQ(dialog.text(kBuildVersionId), "[Build: 10C0-121]");
    dialog.accept();
  });
  trigger(kAboutCommand);
}

}  // namespace
}  // namespace plexmoor
