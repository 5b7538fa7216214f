// asciiout's main window on the offscreen platform: its three child frames
// tiled, its menus, and a fixture file converted from the window, as it
// is and turned around.

#include <QtGui/QAction>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QAbstractScrollArea>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "asciiout/application.h"
#include "asciiout/tests/batch_files.h"
#include "asciiout/tests/included_channel.h"
#include "asciiout/window/asciiout_window.h"
#include "asciiout/window/tests/opened_window.h"
#include "asciiout/window_texts.h"
#include "platform/ui/read_only_look.h"
#include "converters/shell/window_placement.h"
#include "converters/view/menu_item.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/profile.h"
#include "platform/ui/browse_button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/key_sweep.h"
#include "platform/ui/tests/help_checks.h"
#include "platform/ui/tests/pdf_pages.h"
#include "platform/ui/tests/print_to_file.h"
#include "platform/ui/tests/tool_bar_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "testsupport/file_size_limit.h"
#include "testsupport/fixtures.h"
#include "testsupport/program_run.h"

namespace asciiout_test {
namespace {

namespace fs = std::filesystem;
using asciiout::AsciioutWindow;

class AsciioutWindowTest : public testing::Test {
 protected:
  // Runs a command as its menu item does.
  void trigger(int command) {
    window_.update_commands();
    QAction* item = window_.action(command);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled()) << command;
    item->trigger();
  }

  // A channel of the file, included, as the channel grid will give it.
  void include_channel(const std::string& name) { asciiout_test::include_channel(window_.Frame(), name); }

  // The rising log dropped as the window's one row, GR included.
  void drop_rising_log() {
    const std::string dlis = folder_.write("rising.dlis", log_file({.first = 1000.0, .step = 100.0})).string();
    window_.Frame().OnDropFiles({dlis});
    ASSERT_EQ(window_.Frame().FileTable().Grid().row_count(), 1) << testing::PrintToString(boxes_.texts());
    include_channel("GR");
  }

  // The one row converted with its index `direction` under a file-size
  // limit of 512 bytes: it ends Aborted, and a box gives the system's reason.
  void convert_under_a_small_limit(int direction, const std::string& output) {
    window_.Frame().FileTableStrip().SetIndexDirection(direction);
    {
      const testsupport::FileSizeLimit limit(512);
      convert_row();
    }
    EXPECT_EQ(window_.Frame().FileTable().GetRowItemPtr(1)->state, asciiout::kAborted);
    EXPECT_EQ(boxes_.texts().back(), "File " + output + " could not be written: File too large");
  }

  // Converts the file's one row from the Convert menu; the timer's ticks
  // are given by hand until the row is finished.
  void convert_row(int row = 1) {
    asciiout::CLasView& table = window_.Frame().FileTable();
    table.Grid().select_rows(row, row, false);
    trigger(asciiout::kConvertCommand);
    ASSERT_TRUE(table.TimerRunning()) << testing::PrintToString(boxes_.texts());
    while (table.TimerRunning()) {
      std::this_thread::yield();
      table.UpdateProgress();
    }
  }

  // Runs `work` on the modal dialog the next call opens.
  static void on_next_dialog(std::function<void(QWidget&)> work) {
    QTimer::singleShot(0, [work] {
      QWidget* dialog = QApplication::activeModalWidget();
      ASSERT_NE(dialog, nullptr);
      work(*dialog);
    });
  }

  static void type_into(QLineEdit* edit, const std::string& text) {
    edit->setText(platform::ui::to_qt(text));
    emit edit->editingFinished();
  }

  OpenedWindow opened_;
  testsupport::TempFolder& folder_ = opened_.folder;
  platform::ui::ScriptedMessageBoxes& boxes_ = opened_.boxes;
  platform::ui::ScriptedFileChoosers& choosers_ = opened_.choosers;
  platform::ui::CommandTable& commands_ = opened_.commands;
  AsciioutWindow& window_ = opened_.window;
};

TEST_F(AsciioutWindowTest, OpensWithItsThreeChildFramesTiled) {
  const std::vector<QMdiSubWindow*> frames = window_.ChildFrames();
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(window_.Area()->subWindowList().size(), 3);
  EXPECT_EQ(platform::ui::from_qt(frames[0]->windowTitle()), asciiout::texts::kFileTableTitle);
  EXPECT_EQ(platform::ui::from_qt(frames[1]->windowTitle()), asciiout::texts::kChannelTitle);
  EXPECT_EQ(platform::ui::from_qt(frames[2]->windowTitle()), asciiout::texts::kParameterTitle);
  const asciiout::TiledFrames tiled =
      asciiout::TileChildFrames(window_.Area()->width(), window_.Area()->height(), 0);
  EXPECT_EQ(frames[0]->geometry(), QRect(0, 0, tiled.fileTable.width, tiled.fileTable.height));
  EXPECT_EQ(frames[1]->geometry().top(), tiled.channels.y);
  EXPECT_EQ(frames[2]->geometry().top(), tiled.parameters.y);
  EXPECT_GT(frames[1]->geometry().top(), 0);
  for (QMdiSubWindow* frame : frames) EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(window_.FileTableView()->model().column_count(), asciiout::kLasColumnCount);
  // Nothing is selected: nothing to convert.
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kConvertCommand)->isEnabled());
  EXPECT_TRUE(window_.action(asciiout::kNewOdfCommand)->isEnabled());
}

// The titles handed to the window system are the program's texts alone (no
// program name appended), an untitled box takes the application's title,
// and every window carries the program's icon.
TEST_F(AsciioutWindowTest, EveryWindowShowsTheProgramsOwnTitleAndIcon) {
  asciiout::PrepareAsciioutApplication();
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
  EXPECT_EQ(window_.windowHandle()->title(), QStringLiteral("Untitled - Veltrane DLIS to ASCII"));
  EXPECT_FALSE(window_.windowIcon().isNull());
  using platform::ui::test_support::title_shown_by;
  EXPECT_EQ(title_shown_by<QDialog>([this] { trigger(asciiout::kAboutCommand); }),
            QStringLiteral("About DLIS to ASCII"));
  EXPECT_EQ(title_shown_by<QMessageBox>([this] { platform::ui::QtMessageBoxes(&window_).tell("Conversion complete"); }),
            QStringLiteral("DLIS to ASCII"));
}

// Every tool bar button shows a picture (they showed their texts).
TEST_F(AsciioutWindowTest, EveryToolBarButtonShowsAPicture) {
  EXPECT_EQ(platform::ui::test_support::expect_pictures_on_every_button(*window_.tool_bar()), 6);
}

TEST_F(AsciioutWindowTest, TheChannelFrameShowsTheChannelGrid) {
  ASSERT_NE(window_.ChannelView(), nullptr);
  EXPECT_EQ(&window_.ChannelView()->model(), &window_.Frame().Channels().Grid());
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kAddArrayRowsCommand)->isEnabled());
  trigger(asciiout::kAddChannelCommand);
  trigger(asciiout::kAddChannelCommand);
  EXPECT_EQ(window_.Frame().Channels().Grid().row_count(), 2);
  EXPECT_EQ(window_.Frame().Channels().GetRowRecord(1)->userAdded, 1);
}

TEST_F(AsciioutWindowTest, ConvertsADroppedFileAsItRunsAndTurnedAround) {
  const std::string dlis = folder_.write("rising.dlis", log_file({.first = 1000.0, .step = 100.0})).string();
  window_.Frame().OnDropFiles({dlis});
  ASSERT_EQ(window_.Frame().FileTable().Grid().row_count(), 1) << testing::PrintToString(boxes_.texts());
  include_channel("GR");
  window_.Frame().FileTableStrip().SetStepText("100");

  convert_row();
  EXPECT_EQ(window_.Frame().FileTable().GetRowItemPtr(1)->state, asciiout::kDone)
      << testing::PrintToString(boxes_.texts());
  const fs::path output = folder_.path() / "rising.las";
  std::vector<double> rows = row_indexes(testsupport::read_file(output));
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_DOUBLE_EQ(rows.front(), 1000.0);

  // Again, decreasing: the rows are turned around through the flip file,
  // over the output the user agrees to replace.
  window_.Frame().FileTableStrip().SetIndexDirection(-1);
  convert_row();
  EXPECT_EQ(boxes_.texts().back(), output.string() + " exists. Overwrite?");
  EXPECT_EQ(window_.Frame().FileTable().GetRowItemPtr(1)->state, asciiout::kDone)
      << testing::PrintToString(boxes_.texts());
  rows = row_indexes(testsupport::read_file(output));
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_DOUBLE_EQ(rows.front(), 2000.0);
  EXPECT_DOUBLE_EQ(rows.back(), 1000.0);
  EXPECT_FALSE(fs::exists(output.string() + "Temp1"));
}

// A disk that fills (here a file-size limit) fails the row, written as it
// runs and turned around: a box gives the system's reason, and the output
// the row made does not stay.
TEST_F(AsciioutWindowTest, AnOutputTheSystemRefusesSaysWhyAndIsNotKept) {
  ASSERT_NO_FATAL_FAILURE(drop_rising_log());
  const std::string output = (folder_.path() / "rising.las").string();
  for (const int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    convert_under_a_small_limit(direction, output);
    // Neither the output nor a temporary file beside it.
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      EXPECT_FALSE(entry.path().string().starts_with(output)) << entry.path();
    }
  }
}

// An earlier output the user agrees to replace outlives a row that fails
// (a disk that fills, here a file-size limit), written as it runs and
// turned around: the run wrote beside it, and nothing of that is left.
TEST_F(AsciioutWindowTest, AnEarlierOutputOutlivesARowThatFails) {
  ASSERT_NO_FATAL_FAILURE(drop_rising_log());
  const testsupport::Bytes earlier = testsupport::text_bytes("the earlier output\n");
  const std::string output = folder_.write("rising.las", earlier).string();
  for (const int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    convert_under_a_small_limit(direction, output);
    EXPECT_EQ(testsupport::read_file(output), earlier);
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      EXPECT_FALSE(entry.path().string().starts_with(output + "Temp")) << entry.path();
    }
  }
}

// A name that is the file being converted (through a hard link, by another
// spelling) is never written: neither the row's output nor the saved output
// description takes it, each box says whose name it is, and the input
// stays as it was.
TEST_F(AsciioutWindowTest, NeitherAnOutputNorTheDescriptionIsWrittenOverTheInput) {
  ASSERT_NO_FATAL_FAILURE(drop_rising_log());
  const std::string dlis = (folder_.path() / "rising.dlis").string();
  const std::string output = (folder_.path() / "rising.las").string();
  fs::create_hard_link(dlis, output);
  const Bytes before = testsupport::read_file(dlis);
  asciiout::CLasView& table = window_.Frame().FileTable();
  table.Grid().select_rows(1, 1, false);
  trigger(asciiout::kConvertCommand);
  EXPECT_FALSE(table.TimerRunning());
  EXPECT_EQ(table.GetRowItemPtr(1)->state, asciiout::kNotDone);

  const std::string other_spelling = (folder_.path() / "." / "rising.dlis").string();
  choosers_.script_save(other_spelling);
  trigger(asciiout::kSaveOdfAsCommand);

  EXPECT_EQ(boxes_.texts(),
            (std::vector<std::string>{"File " + output + " could not be opened for writing because:\n\nit is the DLIS file " +
                                          dlis + ", which is left as it is \n\nGoing on to next DLIS file.",
                                      "Unable to save the ODF file " + other_spelling + ":\nit is the DLIS file " + dlis +
                                          ", which is left as it is"}));
  EXPECT_EQ(testsupport::read_file(dlis), before);
  EXPECT_TRUE(fs::equivalent(dlis, output));
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_.path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"rising.dlis", "rising.las"}));
}

// A DLIS file taken away after it was added (or a folder put in its place):
// the row is aborted and the box says why, with no output made; the
// server's failure to open it said nothing.
TEST_F(AsciioutWindowTest, AnInputGoneSinceItWasAddedSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> take_away;
    std::string reason;
  };
  const Case cases[] = {
      {"removed", [](const fs::path& dlis) { fs::remove(dlis); }, " does not exist."},
      {"a folder in its place",
       [](const fs::path& dlis) {
         fs::remove(dlis);
         fs::create_directory(dlis);
       },
       " is a folder, not a file."},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++row;
    const std::string name = "gone" + std::to_string(row);
    const fs::path dlis = folder_.write(name + ".dlis", log_file({}));
    window_.Frame().OnDropFiles({dlis.string()});
    asciiout::CLasView& table = window_.Frame().FileTable();
    ASSERT_EQ(table.Grid().row_count(), row) << testing::PrintToString(boxes_.texts());
    if (row == 1) include_channel("GR");
    c.take_away(dlis);
    const std::size_t said = boxes_.texts().size();
    table.Grid().select_rows(row, row, false);
    trigger(asciiout::kConvertCommand);

    EXPECT_FALSE(table.TimerRunning());
    EXPECT_EQ(table.GetRowItemPtr(row)->state, asciiout::kAborted);
    ASSERT_EQ(boxes_.texts().size(), said + 1);
    EXPECT_EQ(boxes_.texts().back(), "Could not start conversion for file " + dlis.string() + " . The input file " +
                                         dlis.string() + c.reason + " Going on to next DLIS file.");
    EXPECT_FALSE(fs::exists(folder_.path() / (name + ".las")));
  }
}

// A row's Status cell is drawn again whenever its state changes: a row
// converted before whose input has since gone showed "Done" beside the box
// that said its conversion did not start.
TEST_F(AsciioutWindowTest, AStateChangeRedrawsTheStatusCell) {
  ASSERT_NO_FATAL_FAILURE(drop_rising_log());
  asciiout::CLasView& table = window_.Frame().FileTable();
  ASSERT_NO_FATAL_FAILURE(convert_row());
  ASSERT_EQ(table.GetRowItemPtr(1)->state, asciiout::kDone);
  int redraws = 0;
  int state = -1;
  table.Grid().set_change_listener([&](bool) {
    ++redraws;
    state = table.GetRowItemPtr(1)->state;
  });
  fs::remove(folder_.path() / "rising.dlis");
  table.Grid().select_rows(1, 1, false);
  trigger(asciiout::kConvertCommand);
  EXPECT_EQ(table.GetRowItemPtr(1)->state, asciiout::kAborted);
  EXPECT_GT(redraws, 0);
  EXPECT_EQ(state, asciiout::kAborted) << "the last redraw showed an earlier state";
}

// A copy that stopped 20 bytes before its end, inside its last visible
// record: the row is not converted, the box says where the file ends, and
// no output is made.
TEST_F(AsciioutWindowTest, AnInputCutShortIsNotConvertedAndSaysWhereItEnds) {
  Bytes cut = log_file({.first = 1000, .step = 100, .frames = 1000});
  cut.resize(cut.size() - 20);
  const std::string dlis = folder_.write("cut.dlis", cut).string();
  window_.Frame().OnDropFiles({dlis});
  ASSERT_EQ(window_.Frame().FileTable().Grid().row_count(), 1) << testing::PrintToString(boxes_.texts());
  include_channel("GR");
  asciiout::CLasView& table = window_.Frame().FileTable();
  table.Grid().select_rows(1, 1, false);
  trigger(asciiout::kConvertCommand);

  EXPECT_FALSE(table.TimerRunning());
  EXPECT_EQ(table.GetRowItemPtr(1)->state, asciiout::kAborted);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"The input file " + dlis +
                                                     " is cut short: it ends at byte 28052, inside a record from "
                                                     "byte 24624 to 28072. Nothing was converted."});
  EXPECT_FALSE(fs::exists(folder_.path() / "cut.las"));
  EXPECT_EQ(testsupport::read_file(dlis), cut);
}

TEST_F(AsciioutWindowTest, TheSettingsFormsHandTheirControlsToTheLogic) {
  using asciiout::OutputSettings;
  asciiout::CMainFrame& frame = window_.Frame();
  asciiout::SettingsStripForm& strip = *window_.FileTableStripForm();

  // The settings strip above the file table.
  emit strip.StyleBox()->textActivated("LAS v3.0 Canadian");
  QCoreApplication::processEvents();
  int canadian = 0;
  EXPECT_EQ(frame.FileTableStrip().GetStyle(canadian), "LAS30");
  EXPECT_EQ(canadian, 1);
  EXPECT_FALSE(strip.WrapBox()->isEnabled());
  emit strip.StyleBox()->textActivated("LAS v1.2");
  QCoreApplication::processEvents();
  ASSERT_TRUE(strip.WrapBox()->isEnabled());
  strip.WrapBox()->click();
  EXPECT_EQ(frame.FileTableStrip().GetWrap(), strip.WrapBox()->isChecked() ? 1 : 0);
  type_into(strip.UnitsBox()->lineEdit(), "M");  // the feet step 0.5 turns into meters
  QCoreApplication::processEvents();
  EXPECT_EQ(frame.FileTableStrip().GetIndexUnits(), "M");
  EXPECT_EQ(frame.FileTableStrip().GetStepText(), "0.152400");
  type_into(strip.StepBox()->lineEdit(), "0.125");
  EXPECT_EQ(frame.FileTableStrip().GetStepText(), "0.125");
  EXPECT_GE(frame.FileTableStrip().GetIndexFormatDigits().back(), '3');  // raised to the step's decimals
  type_into(strip.FormatEdit(), "F12.4");
  EXPECT_EQ(frame.FileTableStrip().GetIndexFormatDigits(), "124");
  emit strip.DirectionBox()->textActivated(asciiout::texts::kDecreasingName);
  EXPECT_EQ(frame.FileTableStrip().GetIndexDirection(), -1);
  type_into(strip.StepBox()->lineEdit(), "abc");  // refused: the step stays
  EXPECT_EQ(boxes_.texts().back(), "Invalid characters in step rate");
  EXPECT_EQ(frame.FileTableStrip().GetStepText(), "0.125");

  // The zones dialog: a zone inserted and given a start, then OK.
  on_next_dialog([](QWidget& dialog) {
    dialog.findChild<QPushButton*>("insertZone")->click();
    auto* zones = dialog.findChild<QTableWidget*>("zones");
    ASSERT_EQ(zones->rowCount(), 2);
    EXPECT_EQ(platform::ui::from_qt(zones->item(0, 0)->text()), asciiout::texts::kSmallestZone);
    zones->item(1, 0)->setText("1000");
    static_cast<QDialog&>(dialog).accept();
  });
  emit strip.StepBox()->textActivated(asciiout::texts::kZonedChoice);
  ASSERT_EQ(frame.Document().Units().GetZones().size(), 2u);
  EXPECT_EQ(frame.Document().Units().GetZones()[1].start, 1000);
  EXPECT_EQ(frame.FileTableStrip().GetZonesOn(), 1);

  // The strips above the selection grids.
  asciiout::FilterStripForm& channels = *window_.ChannelStripForm();
  frame.ChannelStrip().AddTools({"GR", "DSN"});
  channels.Refresh();
  ASSERT_EQ(channels.ToolBox()->count(), 3);
  emit channels.ToolBox()->textActivated("DSN");
  EXPECT_EQ(frame.ChannelStrip().GetToolFilter(), "DSN");
  channels.IncludedBox()->click();
  EXPECT_EQ(frame.Channels().IncludedOnly(), 1);
  EXPECT_TRUE(channels.IncludedBox()->isChecked());
  channels.AbsentBox()->click();
  EXPECT_EQ(frame.ChannelStrip().GetShowAbsents(), 1);
  asciiout::FilterStripForm& parameters = *window_.ParameterStripForm();
  EXPECT_EQ(parameters.AbsentBox(), nullptr);
  parameters.IncludedBox()->click();
  EXPECT_EQ(frame.Parameters().IncludedOnly(), 1);
  EXPECT_TRUE(parameters.IncludedBox()->isChecked());

  // The options dialog from its menu command: a non-letter warns, OK saves.
  on_next_dialog([](QWidget& dialog) {
    auto* comma = dialog.findChild<QLineEdit*>("commaExtension");
    comma->clear();
    QTest::keyClicks(comma, "t1");
    comma->clear();
    QTest::keyClicks(comma, "txt");
    static_cast<QDialog&>(dialog).accept();
  });
  trigger(asciiout::kOptionsCommand);
  EXPECT_EQ(boxes_.texts().back(), "Only letters allowed in extension");
  EXPECT_EQ(asciiout::ExtensionOptions(boxes_).Text(asciiout::ExtensionOptions::kComma), "txt");
}

// Remove selected rows goes to the view whose frame is active: the file
// row that AddDlisFile left selected stays when channel or parameter rows
// are removed.
TEST_F(AsciioutWindowTest, RemoveSelectedRowsServesTheActiveView) {
  asciiout::CMainFrame& frame = window_.Frame();
  const std::string dlis = folder_.write("rising.dlis", log_file({})).string();
  frame.OnDropFiles({dlis});
  ASSERT_EQ(frame.FileTable().Grid().row_count(), 1);
  for (int k = 0; k < 3; ++k) trigger(asciiout::kAddChannelCommand);
  for (int k = 0; k < 2; ++k) trigger(asciiout::kAddParameterCommand);
  // The scan of the dropped file added the file's channels too.
  const int channels = frame.Channels().Grid().row_count();
  const int parameters = frame.Parameters().Grid().row_count();
  ASSERT_GE(channels, 3);
  ASSERT_GE(parameters, 2);
  const std::vector<QMdiSubWindow*> frames = window_.ChildFrames();

  window_.Area()->setActiveSubWindow(frames[1]);
  frame.Channels().Grid().select_rows(1, 2, false);
  trigger(asciiout::kRemoveRowsCommand);
  EXPECT_EQ(frame.Channels().Grid().row_count(), channels - 2);
  EXPECT_EQ(frame.FileTable().Grid().row_count(), 1);
  EXPECT_EQ(frame.Parameters().Grid().row_count(), parameters);

  window_.Area()->setActiveSubWindow(frames[2]);
  frame.Parameters().Grid().select_rows(2, 2, false);
  trigger(asciiout::kRemoveRowsCommand);
  EXPECT_EQ(frame.Parameters().Grid().row_count(), parameters - 1);
  EXPECT_EQ(frame.FileTable().Grid().row_count(), 1);
  EXPECT_EQ(frame.Channels().Grid().row_count(), channels - 2);

  window_.Area()->setActiveSubWindow(frames[0]);
  frame.FileTable().Grid().select_rows(1, 1, false);
  trigger(asciiout::kRemoveRowsCommand);
  EXPECT_EQ(frame.FileTable().Grid().row_count(), 0);
}

// Which commands the menus enable, by the active frame and its selection.
TEST_F(AsciioutWindowTest, CommandsAreEnabledByTheActiveViewsSelection) {
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({})).string()});
  trigger(asciiout::kAddChannelCommand);
  trigger(asciiout::kAddParameterCommand);
  struct Case {
    int command;
    int activeFrame;  // 0 files, 1 channels, 2 parameters
    bool selected;    // rows of the active view selected
    bool enabled;
  };
  const Case cases[] = {
      {asciiout::kRemoveRowsCommand, 0, true, true},      {asciiout::kRemoveRowsCommand, 0, false, false},
      {asciiout::kRemoveRowsCommand, 1, true, true},      {asciiout::kRemoveRowsCommand, 1, false, false},
      {asciiout::kRemoveRowsCommand, 2, true, true},      {asciiout::kRemoveRowsCommand, 2, false, false},
      {asciiout::kCheckIncludeCommand, 1, true, true},    {asciiout::kCheckIncludeCommand, 1, false, false},
      {asciiout::kUncheckIncludeCommand, 2, true, true},  {asciiout::kUncheckIncludeCommand, 2, false, false},
      {asciiout::kConvertCommand, 0, true, true},         {asciiout::kConvertCommand, 0, false, false},
      {asciiout::kScanCommand, 0, true, true},            {asciiout::kScanCommand, 0, false, false},
      {asciiout::kReconcileCommand, 0, true, true},       {asciiout::kReconcileCommand, 0, false, false},
      {asciiout::kNewOdfCommand, 1, false, true},         {asciiout::kStopCommand, 0, true, false},
  };
  const std::vector<QMdiSubWindow*> frames = window_.ChildFrames();
  platform::ui::GridModel* grids[] = {&frame.FileTable().Grid(), &frame.Channels().Grid(),
                                      &frame.Parameters().Grid()};
  for (const Case& c : cases) {
    window_.Area()->setActiveSubWindow(frames[c.activeFrame]);
    for (platform::ui::GridModel* grid : grids) grid->clear_selection();
    if (c.selected) grids[c.activeFrame]->select_rows(1, 1, false);
    window_.update_commands();
    EXPECT_EQ(window_.action(c.command)->isEnabled(), c.enabled) << c.command << " in frame " << c.activeFrame;
  }
}

// The header lines of a LAS file that begin with `mnemonic`.
std::string las_line(const fs::path& las, const std::string& mnemonic) {
  for (const std::string& line : lines_of(testsupport::read_file(las))) {
    if (line.starts_with(mnemonic)) return line;
  }
  return {};
}

// While a conversion locks the settings, the strips' fields lie on the
// window's face and their text reads there (a disabled combo would grey
// it); unlocked they look editable again. The zones dialog's cells the user
// cannot edit (the units, the first zone's start) lie on its face too.
TEST_F(AsciioutWindowTest, LockedSettingsAndZoneCellsLookReadOnlyAndReadable) {
  asciiout::CMainFrame& frame = window_.Frame();
  asciiout::SettingsStripForm& strip = *window_.FileTableStripForm();
  asciiout::FilterStripForm& channels = *window_.ChannelStripForm();
  const auto fields = [&] {
    return std::vector<QWidget*>{strip.StyleBox(), strip.StepBox(), strip.UnitsBox(), strip.DirectionBox(),
                                 strip.FormatEdit(), channels.ToolBox()};
  };
  const auto lock = [&](int locked) {
    frame.FileTableStrip().LockSettings(locked);
    frame.ChannelStrip().LockSettings(locked);
    strip.Refresh();
    channels.Refresh();
  };
  lock(1);
  for (QWidget* field : fields()) {
    SCOPED_TRACE(field->metaObject()->className());
    const QColor face = field->parentWidget()->palette().color(QPalette::Window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
      EXPECT_EQ(field->palette().color(group, QPalette::Base), face) << group;
      EXPECT_GE(platform::ui::contrast(field->palette().color(group, QPalette::Text), face), 4.5) << group;
      EXPECT_GE(platform::ui::contrast(field->palette().color(group, QPalette::ButtonText), face), 4.5) << group;
    }
  }
  lock(0);
  for (QWidget* field : fields())
    EXPECT_EQ(field->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));

  bool seen = false;
  on_next_dialog([&seen](QWidget& dialog) {
    auto* zones = dialog.findChild<QTableWidget*>("zones");
    ASSERT_NE(zones, nullptr);
    const QColor face = zones->palette().color(QPalette::Window);
    EXPECT_EQ(zones->item(0, 0)->background().color(), face);
    EXPECT_EQ(zones->item(0, 2)->background().color(), face);
    EXPECT_EQ(zones->item(0, 1)->background().style(), Qt::NoBrush);
    seen = true;
    static_cast<QDialog&>(dialog).reject();
  });
  emit strip.StepBox()->textActivated(asciiout::texts::kZonedChoice);
  EXPECT_TRUE(seen);
}

// A units choice in the strip converts the file rows, so the LAS file's
// index range is in the new units: as if the rows had been added in them.
TEST_F(AsciioutWindowTest, AUnitsChoiceConvertsTheFileRows) {
  asciiout::CMainFrame& frame = window_.Frame();
  asciiout::SettingsStripForm& strip = *window_.FileTableStripForm();
  frame.OnDropFiles({folder_.write("a.dlis", log_file({})).string()});
  include_channel("GR");
  asciiout::CLasView& table = frame.FileTable();
  ASSERT_EQ(table.Grid().value(1, table.FindColumn(asciiout::kUnitColumn)), "F");
  ASSERT_EQ(table.Grid().value(1, table.FindColumn(asciiout::kStartColumn)), "1000");

  // A unit of neither family is refused: the old one stays.
  type_into(strip.UnitsBox()->lineEdit(), "XYZ");
  QCoreApplication::processEvents();
  EXPECT_EQ(frame.FileTableStrip().GetIndexUnits(), "F");
  EXPECT_EQ(platform::ui::from_qt(strip.UnitsBox()->currentText()), "F");
  EXPECT_EQ(table.Grid().value(1, table.FindColumn(asciiout::kUnitColumn)), "F");

  emit strip.UnitsBox()->textActivated("M");
  QCoreApplication::processEvents();
  EXPECT_EQ(frame.FileTableStrip().GetIndexUnits(), "M");
  EXPECT_EQ(table.Grid().value(1, table.FindColumn(asciiout::kUnitColumn)), "M");
  EXPECT_EQ(table.Grid().value(1, table.FindColumn(asciiout::kStartColumn)), "304.8");
  type_into(strip.StepBox()->lineEdit(), "30.48");
  convert_row(1);

  // The same file added while the units are meters.
  frame.OnDropFiles({folder_.write("b.dlis", log_file({})).string()});
  ASSERT_EQ(table.Grid().row_count(), 2);
  EXPECT_EQ(table.Grid().value(2, table.FindColumn(asciiout::kUnitColumn)), "M");
  convert_row(2);
  for (const char* mnemonic : {"STRT", "STOP", "STEP"}) {
    const std::string line = las_line(folder_.path() / "a.las", mnemonic);
    EXPECT_NE(line.find(".M "), std::string::npos) << line;
    EXPECT_EQ(line, las_line(folder_.path() / "b.las", mnemonic));
  }
  EXPECT_NE(las_line(folder_.path() / "a.las", "STRT").find("304.8"), std::string::npos);
}

// A click on the zoned Index Step cell opens the zones dialog again; a
// press of its drop-down button opens the list instead.
TEST_F(AsciioutWindowTest, AClickOnTheZonedStepOpensTheZonesDialog) {
  asciiout::SettingsStripForm& strip = *window_.FileTableStripForm();
  int dialogs = 0;
  const auto accept_zones = [&dialogs] {
    on_next_dialog([&dialogs](QWidget& dialog) {
      ++dialogs;
      static_cast<QDialog&>(dialog).accept();
    });
  };
  accept_zones();
  emit strip.StepBox()->textActivated(asciiout::texts::kZonedChoice);
  ASSERT_EQ(dialogs, 1);
  ASSERT_EQ(window_.Frame().FileTableStrip().GetZonesOn(), 1);

  accept_zones();
  QTest::mouseClick(strip.StepBox()->lineEdit(), Qt::LeftButton);
  EXPECT_EQ(dialogs, 2);

  strip.StepBox()->showPopup();
  strip.StepBox()->hidePopup();
  EXPECT_EQ(dialogs, 2);
  accept_zones();
  QTest::mouseClick(strip.StepBox()->lineEdit(), Qt::LeftButton);
  EXPECT_EQ(dialogs, 3);
}

// The caption names the output description before the program's title; it
// follows the document when the window waits for the user.
TEST_F(AsciioutWindowTest, TheCaptionNamesTheOutputDescription) {
  const auto idle = [] {
    QEventLoop waiting;
    QTimer::singleShot(10, &waiting, &QEventLoop::quit);
    waiting.exec();
  };
  EXPECT_EQ(platform::ui::from_qt(window_.windowTitle()), "Untitled - Veltrane DLIS to ASCII");
  const std::string odf = folder_.write("plain.odf", odf_file({})).string();
  ASSERT_TRUE(window_.Frame().OpenDocumentFile(odf)) << testing::PrintToString(boxes_.texts());
  idle();
  EXPECT_EQ(platform::ui::from_qt(window_.windowTitle()), "plain.odf - Veltrane DLIS to ASCII");
  trigger(asciiout::kNewOdfCommand);
  idle();
  EXPECT_EQ(platform::ui::from_qt(window_.windowTitle()), "Untitled - Veltrane DLIS to ASCII");
}

// One conversion, one output: the window and the batch run write the same
// LAS file for a DLIS file and an output description whose curve has no
// format, but for the time of writing.
TEST_F(AsciioutWindowTest, TheWindowAndTheBatchWriteTheSameFile) {
  const std::string odf = folder_.write("plain.odf", odf_file({})).string();
  const std::string dlis = folder_.write("rising.dlis", log_file({})).string();
  asciiout::CMainFrame& frame = window_.Frame();
  ASSERT_TRUE(frame.OpenDocumentFile(odf)) << testing::PrintToString(boxes_.texts());
  frame.OnDropFiles({dlis});
  convert_row();
  std::ostringstream out;
  std::ostringstream err;
  const std::string batch = (folder_.path() / "batch.las").string();
  ASSERT_EQ(asciiout::RunAsciiout({"/dlis", dlis, "/odf", odf, "/ascii", batch}, out, err), 0) << err.str();
  // The creation time (CREA., to the minute) of two writings a moment apart
  // may differ.
  const auto without_date = [](const fs::path& las) {
    std::vector<std::string> lines = lines_of(testsupport::read_file(las));
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("DATE") || line.starts_with("CREA."); });
    return lines;
  };
  EXPECT_EQ(without_date(folder_.path() / "rising.las"), without_date(batch));
}

// A file of three frame types whose last one is indexed in time, the first
// in depth: the window takes the first frame type's index, which the
// conversion steps by, and converts the file as the batch does.
TEST_F(AsciioutWindowTest, AFileOfThreeFrameTypesConvertsAsInTheBatch) {
  const std::string odf = folder_.write("plain.odf", odf_file({})).string();
  const std::string dlis = folder_.write("three.dlis", three_frame_types()).string();
  asciiout::CMainFrame& frame = window_.Frame();
  ASSERT_TRUE(frame.OpenDocumentFile(odf)) << testing::PrintToString(boxes_.texts());
  frame.OnDropFiles({dlis});
  ASSERT_EQ(frame.FileTable().Grid().row_count(), 1) << testing::PrintToString(boxes_.texts());
  EXPECT_EQ(frame.FileTable().Grid().value(1, frame.FileTable().FindColumn(asciiout::kStartColumn)), "1000");
  ASSERT_NO_FATAL_FAILURE(convert_row());
  EXPECT_EQ(frame.FileTable().GetRowItemPtr(1)->state, asciiout::kDone) << testing::PrintToString(boxes_.texts());

  std::ostringstream out;
  std::ostringstream err;
  const std::string batch = (folder_.path() / "batch.las").string();
  ASSERT_EQ(asciiout::RunAsciiout({"/dlis", dlis, "/odf", odf, "/ascii", batch}, out, err), 0) << err.str();
  const std::vector<double> rows = row_indexes(testsupport::read_file(folder_.path() / "three.las"));
  ASSERT_EQ(rows.size(), 11u);
  EXPECT_DOUBLE_EQ(rows.front(), 1000.0);
  EXPECT_EQ(data_lines(testsupport::read_file(folder_.path() / "three.las")),
            data_lines(testsupport::read_file(batch)));
}

// Show Producer Channels flips the channel grid's switch, shows or hides
// the PRODUCER and INTERNAL rows and is kept in the settings.
TEST_F(AsciioutWindowTest, ShowProducerChannelsShowsTheirRows) {
  asciiout::CChanView& channels = window_.Frame().Channels();
  for (const char* availability : {"PRODUCER", "INTERNAL", "DLIS"}) {
    platform::ComPtr<asciicore::IasciioutChannel> channel;
    ASSERT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, channel),
              platform::S_OK);
    asciicore::tChannel record;
    record.OtherName[0] = std::string("C_") + availability;
    record.Attributes = availability;
    platform::HRESULT hr = platform::E_FAIL;
    channel->SetChannel(&record, &hr);
    channels.AddChannelRow(channel, 0, 0, 0, 1, 0);
  }
  channels.ApplyRowFilter();
  const auto shown = [&channels] {
    std::vector<bool> rows;
    for (int row = 1; row <= channels.Grid().row_count(); ++row) rows.push_back(!channels.Grid().is_row_hidden(row));
    return rows;
  };
  ASSERT_EQ(shown(), (std::vector<bool>{false, false, true}));
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kShowProducerCommand)->isChecked());

  trigger(asciiout::kShowProducerCommand);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
  window_.update_commands();
  EXPECT_TRUE(window_.action(asciiout::kShowProducerCommand)->isChecked());
  EXPECT_EQ(platform::registry::Profile(asciiout::texts::kProfileApplication)
                .get_int(asciiout::texts::kSettingsSection, asciiout::texts::kShowProducerSetting, 0),
            1);

  trigger(asciiout::kShowProducerCommand);
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
}

// A channel made from its DLIS name and element count, added as a row of
// an output description.
int add_channel_row(asciiout::CChanView& channels, const std::string& name, int size) {
  platform::ComPtr<asciicore::IasciioutChannel> channel;
  EXPECT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, channel),
            platform::S_OK);
  asciicore::tChannel record;
  record.OtherName[0] = name;
  record.Size = size;
  platform::HRESULT hr = platform::E_FAIL;
  channel->SetChannel(&record, &hr);
  return channels.AddChannelRow(channel, 0, 0, 0, 1, 0);
}

// The DLIS Name cell of an array row carries spin buttons: a click on one
// steps the element index within the channel's elements.
TEST_F(AsciioutWindowTest, TheSpinButtonsOfAnArrayRowStepItsIndex) {
  asciiout::CChanView& channels = window_.Frame().Channels();
  const int array = add_channel_row(channels, "X[6]", 8);
  const int plain = add_channel_row(channels, "GR", -1);
  window_.Area()->setActiveSubWindow(window_.ChildFrames()[1]);
  platform::ui::GridView& view = *window_.ChannelView();
  platform::ui::GridModel& grid = channels.Grid();
  const int name = channels.ColumnOfKind(asciiout::kChanDlisName);
  EXPECT_EQ(grid.style(array, name).kind_or_edit(), platform::ui::CellKind::spin_edit);
  EXPECT_EQ(grid.style(plain, name).kind_or_edit(), platform::ui::CellKind::edit);

  const QRect cell = view.cell_rect(array, name);
  ASSERT_FALSE(cell.isEmpty());
  const int buttons = cell.right() - platform::ui::kBrowseButtonGap - platform::ui::kBrowseButtonSize / 2;
  const auto press = [&view, &cell, buttons](bool up) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(buttons, up ? cell.top() + 3 : cell.bottom() - 3));
  };
  const auto shown = [&view] {
    auto* editor = qobject_cast<QLineEdit*>(view.editor());
    return editor ? platform::ui::from_qt(editor->text()) : std::string("(no editor)");
  };
  press(true);
  EXPECT_EQ(shown(), "X[7]");
  press(true);  // the last element: it stays
  EXPECT_EQ(shown(), "X[7]");
  press(false);
  press(false);
  EXPECT_EQ(shown(), "X[5]");
  QTest::keyClick(view.editor(), Qt::Key_Return);
  EXPECT_EQ(channels.GetRowRecord(array)->record.OtherName[0], "X[5]");
}

// Every command of the menus, run as its item runs it, with each child
// frame active: with no row, with a row of a file (selected) and after that
// file is gone. A row a command took away (New, Remove selected rows) is
// added again before the next. A dialog a command opens is closed as it
// comes up, a file chooser cancelled, a box answered with its first
// button; a conversion is waited for on its row's state, within a bound.
// The window stays up throughout; Do Conversion converts the row and, once
// its file is gone, says so. Left out: Exit, and View ASCII files, which
// hands the output to the desktop's program.
TEST_F(AsciioutWindowTest, EveryCommandWithNoRowWithARowAndAfterItsInputIsGone) {
  asciiout::CLasView& table = window_.Frame().FileTable();
  const fs::path dlis = folder_.path() / "rising.dlis";
  const fs::path output = folder_.path() / "rising.las";
  // A grid's first row selected, its current cell the first it may write.
  const auto first_row_chosen = [](platform::ui::GridModel& grid) {
    if (grid.row_count() == 0) return;
    grid.select_rows(1, 1, false);
    int column = 1;
    while (column < grid.column_count() && grid.is_read_only(1, column)) ++column;
    grid.set_current(1, column);
  };
  // A long name typed for the first channel (another each time) unless an
  // edit is there to take back or to do again, for Undo and Redo.
  int typed = 0;
  const auto long_name_typed = [&] {
    asciiout::CChanView& channels = window_.Frame().Channels();
    if (channels.Grid().row_count() == 0 || channels.Grid().can_undo() ||
        channels.Grid().can_redo())
      return;
    channels.Grid().set_current(1, channels.ColumnOfKind(asciiout::kChanLongName));
    ASSERT_TRUE(channels.Grid().begin_edit());
    channels.Grid().set_edit_text("gamma ray " + std::to_string(++typed));
    ASSERT_TRUE(channels.Grid().end_edit());
  };
  const auto a_row = [&] {
    if (table.Grid().row_count() == 0) drop_rising_log();
    ASSERT_NO_FATAL_FAILURE(long_name_typed());
    first_row_chosen(window_.Frame().Parameters().Grid());
    first_row_chosen(window_.Frame().Channels().Grid());
    first_row_chosen(table.Grid());
  };
  // Ends every modal dialog as soon as a nested event loop runs.
  QTimer closer;
  closer.setInterval(0);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  // The row's conversion has ended (given the timer's ticks by hand).
  const auto conversion_ended = [&table] {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    const auto converting = [&table] {
      for (int row = 1; row <= table.Grid().row_count(); ++row) {
        if (table.GetRowItemPtr(row)->state == asciiout::kActive) return true;
      }
      return table.TimerRunning();
    };
    while (converting() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      table.UpdateProgress();
    }
    return !converting();
  };
  struct State {
    const char* name;
    std::function<void()> prepare;
    int convertedState;  // the row's state after Do Conversion
  };
  const State states[] = {{"no row", [] {}, asciiout::kNotDone},
                          {"a row", a_row, asciiout::kDone},
                          {"its input gone",
                           [&] {
                             ASSERT_NO_FATAL_FAILURE(a_row());
                             fs::remove(dlis);
                           },
                           asciiout::kAborted}};
  std::set<int> ran;
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    for (QMdiSubWindow* frame : window_.ChildFrames()) {
      SCOPED_TRACE(platform::ui::from_qt(frame->windowTitle()));
      for (const platform::ui::CommandTable::Entry& entry : commands_.entries()) {
        if (entry.id == 0 || entry.id == asciiout::kExitCommand ||
            entry.id == asciiout::kViewAsciiCommand) {
          continue;
        }
        SCOPED_TRACE(entry.id);
        ASSERT_NO_FATAL_FAILURE(state.prepare());
        window_.activateWindow();
        window_.Area()->setActiveSubWindow(frame);
        window_.update_commands();
        QAction* item = window_.action(entry.id);
        if (item == nullptr || !item->isEnabled()) continue;
        ran.insert(entry.id);
        const size_t boxes = boxes_.shown().size();
        closer.start();
        item->trigger();
        closer.stop();
        ASSERT_TRUE(conversion_ended()) << "a conversion still runs after a minute";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(window_.isVisible());
        if (entry.id == asciiout::kConvertCommand) {
          ASSERT_EQ(table.Grid().row_count(), 1);
          EXPECT_EQ(table.GetRowItemPtr(1)->state, state.convertedState);
          if (state.convertedState == asciiout::kAborted) {
            ASSERT_GT(boxes_.shown().size(), boxes);
            EXPECT_NE(boxes_.shown().back().text.find(dlis.string() + " does not exist."),
                      std::string::npos)
                << boxes_.shown().back().text;
          } else {
            EXPECT_TRUE(fs::exists(output));
          }
        }
        // The help viewer a Help command opened goes, so that the window
        // is the active one again.
        for (QWidget* shown : QApplication::topLevelWidgets()) {
          if (shown != &window_ && shown->isVisible()) shown->hide();
        }
      }
    }
  }
  // Every command ran in some state but those these states never enable:
  // Stop Converting (only while a conversion runs), the recent files (none
  // listed), Add Array Rows (the file has no array channel) and Zoom 100%
  // (Zoom Out, right after Zoom In, brings the grid back to its size).
  const std::set<int> never_enabled = {0,
                                       asciiout::kExitCommand,
                                       asciiout::kViewAsciiCommand,
                                       asciiout::kStopCommand,
                                       asciiout::kAddArrayRowsCommand,
                                       asciiout::kZoom100Command};
  for (const platform::ui::CommandTable::Entry& entry : commands_.entries()) {
    const bool recent_file =
        entry.id >= asciiout::kRecentFile1Command &&
        entry.id < asciiout::kRecentFile1Command +
                       static_cast<int>(asciiout::CMainFrame::kRecentFileCount);
    if (!recent_file && never_enabled.count(entry.id) == 0) {
      EXPECT_EQ(ran.count(entry.id), 1u) << entry.id;
    }
  }
}

// The keys the menus show reach their commands.
TEST_F(AsciioutWindowTest, MenuKeysReachTheirCommands) {
  const std::pair<int, const char*> keys[] = {
      {asciiout::kNewOdfCommand, "Ctrl+N"},         {asciiout::kOpenOdfCommand, "Ctrl+O"},
      {asciiout::kSaveOdfCommand, "Ctrl+S"},        {asciiout::kConvertCommand, "Ctrl+A"},
      {asciiout::kCheckIncludeCommand, "Ctrl+U"},   {asciiout::kUncheckIncludeCommand, "Ctrl+E"},
      {asciiout::kReconcileCommand, "Ctrl+G"},      {asciiout::kAddArrayRowsCommand, "Alt+K"},
  };
  for (const auto& [command, key] : keys) {
    QAction* action = window_.action(command);
    ASSERT_NE(action, nullptr) << command;
    EXPECT_TRUE(action->shortcuts().contains(QKeySequence(key))) << command << " " << key;
    EXPECT_TRUE(action->text().contains(QString("\t") + key)) << platform::ui::from_qt(action->text());
  }
  // Ctrl+U checks the Include box of the selected channel rows.
  trigger(asciiout::kAddChannelCommand);
  asciiout::CChanView& channels = window_.Frame().Channels();
  window_.Area()->setActiveSubWindow(window_.ChildFrames()[1]);
  channels.Grid().select_rows(1, 1, false);
  QApplication::setActiveWindow(&window_);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  window_.update_commands();
  QTest::keyClick(window_.ChannelView(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(channels.GetRowRecord(1)->include, 1);
  window_.update_commands();
  QTest::keyClick(window_.ChannelView(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(channels.GetRowRecord(1)->include, 0);
}

// The command keys work from the moment the window shows, before the window
// system has made it active (Qt's window shortcuts wait for that): F1 and
// Shift+F1 open the help, Ctrl+O asks for a description to open, each once.
TEST_F(AsciioutWindowTest, TheCommandKeysRunOnceBeforeTheWindowIsActive) {
  const std::pair<QKeyCombination, int> keys[] = {
      {QKeyCombination(Qt::Key_F1), asciiout::kHelpCommand},
      {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), asciiout::kContextHelpCommand},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_O), asciiout::kOpenOdfCommand},
  };
  for (const auto& [key, command] : keys) {
    SCOPED_TRACE(platform::ui::from_qt(QKeySequence(key).toString()));
    if (window_.Help().viewer() != nullptr) window_.Help().viewer()->hide();
    const std::size_t asked = choosers_.requests().size();
    ASSERT_FALSE(window_.isActiveWindow());
    platform::ui::test_support::expect_key_runs_once(window_, key, window_.action(command));
    if (command == asciiout::kOpenOdfCommand) {
      EXPECT_EQ(choosers_.requests().size(), asked + 1);
    } else {
      ASSERT_NE(window_.Help().viewer(), nullptr);
      EXPECT_TRUE(window_.Help().viewer()->isVisible());
    }
  }
}

// Undo, Redo, Cut, Copy and Paste serve the grid of the active frame.
TEST_F(AsciioutWindowTest, EditCommandsServeTheActiveGrid) {
  asciiout::CChanView& channels = window_.Frame().Channels();
  trigger(asciiout::kAddChannelCommand);
  trigger(asciiout::kAddChannelCommand);
  window_.Area()->setActiveSubWindow(window_.ChildFrames()[1]);
  platform::ui::GridModel& grid = channels.Grid();
  const int name = channels.ColumnOfKind(asciiout::kChanLongName);
  window_.update_commands();
  EXPECT_FALSE(window_.action(converters::kUndoCommand)->isEnabled());
  EXPECT_FALSE(window_.action(converters::kCopyCommand)->isEnabled());

  // The user types a long name into row 1.
  ASSERT_TRUE(grid.set_current(1, name));
  ASSERT_TRUE(grid.begin_edit());
  grid.set_edit_text("Gamma ray");
  ASSERT_TRUE(grid.end_edit());
  EXPECT_EQ(grid.value(1, name), "Gamma ray");
  trigger(converters::kUndoCommand);
  EXPECT_EQ(grid.value(1, name), "");
  trigger(converters::kRedoCommand);
  EXPECT_EQ(grid.value(1, name), "Gamma ray");

  // Copied from row 1, pasted into row 2.
  grid.select({1, name, 1, name}, false);
  trigger(converters::kCopyCommand);
  ASSERT_TRUE(grid.set_current(2, name));
  grid.clear_selection();
  trigger(converters::kPasteCommand);
  EXPECT_EQ(grid.value(2, name), "Gamma ray");
  // Cut empties it again.
  grid.select({2, name, 2, name}, false);
  trigger(converters::kCutCommand);
  EXPECT_EQ(grid.value(2, name), "");
  // The file table's grid was not touched.
  EXPECT_FALSE(window_.Frame().FileTable().Grid().can_undo());
}

// Zoom 100%, In and Out serve the grid of the active frame.
TEST_F(AsciioutWindowTest, ZoomServesTheActiveGrid) {
  const std::vector<QMdiSubWindow*> frames = window_.ChildFrames();
  platform::ui::GridModel* grids[] = {&window_.FileTableView()->model(), &window_.ChannelView()->model(),
                                      &window_.Frame().Parameters().Grid()};
  for (int active = 0; active < 3; ++active) {
    window_.Area()->setActiveSubWindow(frames[active]);
    window_.update_commands();
    EXPECT_FALSE(window_.action(asciiout::kZoom100Command)->isEnabled());
    trigger(asciiout::kZoomInCommand);
    EXPECT_EQ(grids[active]->zoom(), 120);
    for (int other = 0; other < 3; ++other) {
      if (other != active) {
        EXPECT_EQ(grids[other]->zoom(), 100) << active << " " << other;
      }
    }
    trigger(asciiout::kZoomOutCommand);
    trigger(asciiout::kZoomOutCommand);
    EXPECT_EQ(grids[active]->zoom(), 83);
    trigger(asciiout::kZoom100Command);
    EXPECT_EQ(grids[active]->zoom(), 100);
  }
  // Zoom In stops at 300 per cent.
  for (int k = 0; k < 7; ++k) trigger(asciiout::kZoomInCommand);
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kZoomInCommand)->isEnabled());
}

// "WindowPos" is read when the window is shown and written when it closes.
TEST_F(AsciioutWindowTest, ThePlacementIsKept) {
  const platform::registry::Profile settings(asciiout::texts::kProfileApplication);
  converters::WindowPlacement saved;
  saved.normal = {30, 40, 30 + 1200, 40 + 900};
  converters::SaveWindowPlacement(settings, saved, false);
  window_.hide();
  window_.ShowAtSavedPlace();
  EXPECT_EQ(window_.geometry().size(), QSize(1200, 900));

  window_.resize(1100, 850);
  ASSERT_TRUE(window_.close());
  converters::WindowPlacement written;
  ASSERT_TRUE(converters::LoadWindowPlacement(settings, written));
  EXPECT_EQ(written.normal.right - written.normal.left, 1100);
  EXPECT_EQ(written.normal.bottom - written.normal.top, 850);
  EXPECT_EQ(written.show_command, converters::kShowNormal);
}

// The grid view that shows `model`.
platform::ui::GridView* view_of(QWidget& window, const platform::ui::GridModel& model) {
  // GridView has no meta-object of its own: found as a scroll area.
  for (QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
    auto* grid = dynamic_cast<platform::ui::GridView*>(area);
    if (grid != nullptr && &grid->model() == &model) return grid;
  }
  return nullptr;
}

// Every column of the three grids has its title, and is wide enough to
// show it whole.
TEST_F(AsciioutWindowTest, EveryColumnShowsItsWholeTitle) {
  for (platform::ui::GridView* view : {window_.FileTableView(), window_.ChannelView(),
                                       view_of(window_, window_.Frame().Parameters().Grid())}) {
    ASSERT_NE(view, nullptr);
    platform::ui::GridModel& grid = view->model();
    const QFontMetrics metrics(view->font());
    for (int column = 1; column <= grid.column_count(); ++column) {
      const std::string title = grid.value(0, column);
      EXPECT_FALSE(title.empty()) << column;
      EXPECT_GE(grid.column_width(column), metrics.horizontalAdvance(platform::ui::to_qt(title))) << title;
    }
  }
  const platform::ui::GridModel& files = window_.FileTableView()->model();
  EXPECT_EQ(files.value(0, window_.Frame().FileTable().FindColumn(asciiout::kCompletionColumn)), "Completion");
  EXPECT_EQ(files.value(0, window_.Frame().FileTable().FindColumn(asciiout::kTimeColumn)), "Time");
}

// The Completion cell's caption, grey as the file table gives it, reads on
// its bar, in the selected row too.
TEST_F(AsciioutWindowTest, TheCompletionCaptionReadsOnItsBar) {
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({})).string()});
  include_channel("GR");
  frame.FileTableStrip().SetStepText("100");
  convert_row();
  ASSERT_EQ(frame.FileTable().GetRowItemPtr(1)->state, asciiout::kDone);
  platform::ui::GridView& view = *window_.FileTableView();
  const int completion = frame.FileTable().FindColumn(asciiout::kCompletionColumn);
  ASSERT_EQ(view.model().style(1, completion).kind_or_edit(), platform::ui::CellKind::progress);
  const QColor bar = view.palette().color(QPalette::Highlight);
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    if (selected) {
      view.model().select_rows(1, 1, false);
    } else {
      view.model().clear_selection();
    }
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
    const QRect cell = view.cell_rect(1, completion);
    ASSERT_TRUE(view.viewport()->rect().contains(cell)) << "the cell is out of view";
    const QImage image = view.viewport()->grab().toImage();
    const QRect caption = cell.adjusted(3, 3, -3, -3);
    ASSERT_EQ(image.pixelColor(caption.topLeft()), bar);  // the conversion filled the bar
    // The caption's strokes stand apart from the bar's blue by a third of
    // the lightness scale at least (the grey asked for is as light as it).
    float apart = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
      for (int x = caption.left(); x <= caption.right(); ++x) {
        apart = std::max(apart, std::abs(image.pixelColor(x, y).lightnessF() - bar.lightnessF()));
      }
    }
    EXPECT_GE(apart, 0.33);
  }
}

// A start with an output description shows its settings in the strip at
// once; the channel rows it names get the file's units and availability
// when the file is added.
TEST_F(AsciioutWindowTest, AStartWithADescriptionShowsItsSettingsAndTheFileFillsItsRows) {
  const std::string odf = folder_.write("start.odf", odf_file({.precision = "F12.4"})).string();
  const std::string dlis = folder_.write("rising.dlis", log_file({})).string();
  asciiout::CAsciiOutCommandLineInfo line;
  line.ParseCommandLine({"/odf", odf, "/interactive"});
  window_.Start(line);
  EXPECT_EQ(platform::ui::from_qt(window_.FileTableStripForm()->FormatEdit()->text()),
            window_.Frame().FileTableStrip().CellText(asciiout::OutputSettings::kFormatColumn));
  EXPECT_EQ(window_.Frame().FileTableStrip().GetIndexFormatDigits(), "124");

  window_.Frame().OnDropFiles({dlis});
  asciiout::CChanView& channels = window_.Frame().Channels();
  const asciiout::ChannelRow* gr = nullptr;
  for (int row = 1; row <= channels.Grid().row_count(); ++row) {
    const asciiout::ChannelRow* record = channels.GetRowRecord(row);
    if (record && record->include && record->record.OtherName[0] == "GR") gr = record;
  }
  ASSERT_NE(gr, nullptr);
  EXPECT_EQ(gr->record.LISUnit.empty() && gr->record.RequiredUnit.empty(), false);
  EXPECT_FALSE(gr->record.Attributes.empty());
}

// The start-up dialog opens with "DLIS files" checked, so OK alone opens
// the DLIS chooser; it says what its boxes do.
TEST_F(AsciioutWindowTest, TheStartupDialogOffersTheDlisFilesAtOnce) {
  std::string texts;
  on_next_dialog([&texts](QWidget& dialog) {
    EXPECT_EQ(platform::ui::from_qt(dialog.windowTitle()), "DLIS to ASCII converter startup");
    for (QLabel* label : dialog.findChildren<QLabel*>()) texts += platform::ui::from_qt(label->text()) + "\n";
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) texts += platform::ui::from_qt(group->title()) + "\n";
    static_cast<QDialog&>(dialog).accept();
  });
  asciiout::CAsciiOutCommandLineInfo line;
  line.ParseCommandLine({});
  window_.Start(line);
  EXPECT_NE(texts.find("Welcome to DLIS to ASCII converter."), std::string::npos) << texts;
  EXPECT_NE(texts.find("Check to open"), std::string::npos) << texts;
  // OK alone asked for DLIS files (the scripted chooser answered none).
  EXPECT_FALSE(choosers_.requests().empty());
}

TEST_F(AsciioutWindowTest, TheOptionsDialogHasItsCaptionAndGroup) {
  on_next_dialog([](QWidget& dialog) {
    EXPECT_EQ(platform::ui::from_qt(dialog.windowTitle()), "DLIS to ASCII converter options");
    const QList<QGroupBox*> groups = dialog.findChildren<QGroupBox*>();
    ASSERT_EQ(groups.size(), 1);
    EXPECT_EQ(platform::ui::from_qt(groups.front()->title()), "Non-LAS Output file extensions");
    static_cast<QDialog&>(dialog).reject();
  });
  trigger(asciiout::kOptionsCommand);
}

// F1 in the dialogs without a Help button (About, the reconcile result)
// opens their topics; the reconcile result's lists choose nothing.
TEST_F(AsciioutWindowTest, F1InTheDialogsWithoutAHelpButtonOpensTheirTopics) {
  drop_rising_log();
  window_.Frame().FileTable().Grid().select_rows(1, 1, false);
  const struct {
    int command;
    std::string anchor;
  } cases[] = {{asciiout::kAboutCommand, "about"}, {asciiout::kReconcileCommand, "check-dialog"}};
  platform::ui::QtHelpService& help = window_.Help();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    bool byKey = false;
    bool stayedOpen = false;
    on_next_dialog([&](QWidget& shown) {
      for (QListWidget* list : shown.findChildren<QListWidget*>()) {
        EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
      }
      QApplication::setActiveWindow(&shown);
      QTest::keyClick(&shown, Qt::Key_F1);
      byKey = platform::ui::test_support::viewer_shows(help, c.anchor);
      stayedOpen = shown.isVisible();
      static_cast<QDialog&>(shown).reject();
    });
    trigger(c.command);
    EXPECT_TRUE(byKey);
    EXPECT_TRUE(stayedOpen);
  }
}

// The start-up, options and array rows dialogs open their help topics
// from their Help buttons and from F1, and stay open.
TEST_F(AsciioutWindowTest, EachDialogsHelpButtonAndF1OpenItsTopic) {
  asciiout::CChanView& channels = window_.Frame().Channels();
  const int array = add_channel_row(channels, "W[all]", 4);
  struct Case {
    const char* dialog;
    int helpButton;
    std::string anchor;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"start-up", 1026, "startup-dialog",
       [this] {
         asciiout::CAsciiOutCommandLineInfo line;
         line.ParseCommandLine({});
         window_.Start(line);
       }},
      {"options", 1033, "options-dialog", [this] { trigger(asciiout::kOptionsCommand); }},
      {"array rows", 1005, "array-dialog",
       [&] {
         window_.Area()->setActiveSubWindow(window_.ChildFrames()[1]);
         channels.Grid().select_rows(array, array, false);
         trigger(asciiout::kAddArrayRowsCommand);
       }},
  };
  platform::ui::QtHelpService& help = window_.Help();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    bool byButton = false;
    bool byKey = false;
    bool stayedOpen = false;
    on_next_dialog([&](QWidget& shown) {
      auto& dialog = dynamic_cast<platform::ui::Dialog&>(shown);
      auto* button = qobject_cast<QPushButton*>(dialog.control(c.helpButton));
      ASSERT_NE(button, nullptr);
      EXPECT_EQ(platform::ui::from_qt(button->text()), "Help");
      QTest::mouseClick(button, Qt::LeftButton);
      byButton = platform::ui::test_support::viewer_shows(help, c.anchor);
      help.show_contents();
      QApplication::setActiveWindow(&dialog);
      QTest::keyClick(&dialog, Qt::Key_F1);
      byKey = platform::ui::test_support::viewer_shows(help, c.anchor);
      stayedOpen = dialog.isVisible();
      dialog.reject();
    });
    c.open();
    EXPECT_TRUE(byButton);
    EXPECT_TRUE(byKey);
    EXPECT_TRUE(stayedOpen);
  }
}

// The ODF Files menu lists the 16 ODF files opened last, newest first,
// and keeps them in the settings; a listed file that is gone is reported
// and leaves the list when it is chosen.
TEST_F(AsciioutWindowTest, TheOdfFilesMenuListsTheRecentFiles) {
  asciiout::CMainFrame& frame = window_.Frame();
  const auto recent_entries = [this] {
    std::vector<std::string> shown;
    for (size_t k = 0; k < asciiout::CMainFrame::kRecentFileCount; ++k) {
      QAction* entry = window_.action(asciiout::kRecentFile1Command + static_cast<int>(k));
      if (entry != nullptr && entry->isVisible()) shown.push_back(platform::ui::from_qt(entry->text()));
    }
    return shown;
  };
  // An empty list shows the greyed "Recent File" alone.
  EXPECT_EQ(recent_entries(), std::vector<std::string>{"Recent File"});
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kRecentFile1Command)->isEnabled());
  const std::string gone = folder_.write("gone.odf", odf_file({})).string();
  const std::string first = folder_.write("first.odf", odf_file({})).string();
  const std::string second = folder_.write("R&D.odf", odf_file({})).string();
  for (const std::string& odf : {gone, first, second}) {
    choosers_.script_open({odf});
    trigger(asciiout::kOpenOdfCommand);
    ASSERT_EQ(frame.Document().GetPathName(), odf) << testing::PrintToString(boxes_.texts());
  }
  EXPECT_EQ(recent_entries(), (std::vector<std::string>{"&1 " + folder_.path().string() + "/R&&D.odf",
                                                        "&2 " + first, "&3 " + gone}));
  // The entries sit in the ODF Files menu, above Exit.
  std::vector<int> fileMenu;
  for (const platform::ui::CommandTable::Entry& entry : commands_.entries()) {
    if (entry.menu == commands_.find(asciiout::kExitCommand)->menu) fileMenu.push_back(entry.id);
  }
  const auto at = [&fileMenu](int id) { return std::find(fileMenu.begin(), fileMenu.end(), id) - fileMenu.begin(); };
  EXPECT_LT(at(asciiout::kPrintSetupCommand), at(asciiout::kRecentFile1Command));
  EXPECT_LT(at(asciiout::kRecentFile1Command + 15), at(asciiout::kExitCommand));

  // The second entry opens its file and moves to the front.
  trigger(asciiout::kRecentFile1Command + 1);
  EXPECT_EQ(frame.Document().GetPathName(), first);
  EXPECT_EQ(frame.RecentFiles(), (std::vector<std::string>{first, second, gone}));

  // A file that is gone: the box says so, and the entry goes, from the
  // settings too.
  fs::remove(gone);
  const size_t boxes = boxes_.texts().size();
  trigger(asciiout::kRecentFile1Command + 2);
  ASSERT_EQ(boxes_.texts().size(), boxes + 1);
  EXPECT_TRUE(boxes_.texts().back().starts_with("Unable to open the file " + gone + ":\n")) << boxes_.texts().back();
  EXPECT_EQ(frame.RecentFiles(), (std::vector<std::string>{first, second}));
  EXPECT_EQ(recent_entries().size(), 2u);
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kRecentFile1Command + 2)->isEnabled());
  platform::registry::RecentFileList stored(platform::registry::Profile(asciiout::texts::kProfileApplication),
                                            asciiout::CMainFrame::kRecentFileCount);
  stored.load();
  EXPECT_EQ(stored.files(), frame.RecentFiles());

  // A new window shows the sixteen stored; a seventeenth opened pushes
  // the oldest off.
  std::vector<std::string> listed;
  for (int k = 0; k < 16; ++k) listed.push_back((folder_.path() / ("odf" + std::to_string(k) + ".odf")).string());
  for (auto path = listed.rbegin(); path != listed.rend(); ++path) stored.add(*path);
  ASSERT_EQ(stored.save(), 0);
  platform::ui::CommandTable commands;
  AsciioutWindow next(commands, asciiout::AsciicoreObjects());
  EXPECT_EQ(next.Frame().RecentFiles(), listed);
  EXPECT_EQ(platform::ui::from_qt(next.action(asciiout::kRecentFile1Command + 9)->text()), "1&0 " + listed[9]);
  EXPECT_TRUE(next.action(asciiout::kRecentFile1Command + 15)->isVisible());
  ASSERT_TRUE(next.Frame().OpenDocumentFile(first));
  ASSERT_EQ(next.Frame().RecentFiles().size(), 16u);
  EXPECT_EQ(next.Frame().RecentFiles().front(), first);
  EXPECT_EQ(next.Frame().RecentFiles().back(), listed[14]);
}

// The text pdftotext reads from a PDF file.
std::string pdf_text(const fs::path& pdf) {
  const fs::path text = pdf.string() + ".txt";
  const testsupport::ProgramRun run =
      testsupport::run_program({"/usr/bin/pdftotext", "-layout", pdf.string(), text.string()}, pdf.parent_path().string());
  if (run.status != 0) return {};
  const testsupport::Bytes bytes = testsupport::read_file(text);
  return std::string(bytes.begin(), bytes.end());
}

// Print sends the active frame's grid with its print header to the printer.
TEST_F(AsciioutWindowTest, PrintsTheActiveGridWithItsHeader) {
  if (!fs::exists("/usr/bin/pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({})).string()});
  include_channel("GR");
  const std::vector<QMdiSubWindow*> frames = window_.ChildFrames();

  const fs::path files = folder_.path() / "files.pdf";
  window_.Area()->setActiveSubWindow(frames[0]);
  platform::ui::test_support::print_dialog_answers_file(files.string());
  trigger(asciiout::kPrintCommand);
  const std::string fileText = pdf_text(files);
  // (The PDF's font joins "fi".)
  EXPECT_NE(fileText.find("ASCII output"), std::string::npos) << fileText;
  EXPECT_NE(fileText.find("Output Style: LAS v2.0"), std::string::npos) << fileText;
  EXPECT_NE(fileText.find("rising.dlis"), std::string::npos) << fileText;

  const fs::path channels = folder_.path() / "channels.pdf";
  window_.Area()->setActiveSubWindow(frames[1]);
  platform::ui::test_support::print_dialog_answers_file(channels.string());
  trigger(asciiout::kPrintCommand);
  const std::string channelText = pdf_text(channels);
  EXPECT_NE(channelText.find("Channels"), std::string::npos) << channelText;
  EXPECT_NE(channelText.find("GR"), std::string::npos) << channelText;
}

// The first channel a printed page of the channels grid shows, by the
// number its name ends in; -1 when it shows none.
int first_channel_on(const std::string& page) {
  const std::size_t at = page.find(" CH");
  return at == std::string::npos ? -1 : std::stoi(page.substr(at + 3));
}

// Print to a PDF file, which makes no copies itself: the grid's pages come
// out as many times as the print dialog asked, collated or not, the last
// page first when asked.
TEST_F(AsciioutWindowTest, PrintsCopiesAndPageOrderAsThePrintDialogLeftThem) {
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({})).string()});
  for (int k = 100; k < 220; ++k) include_channel("CH" + std::to_string(k));
  window_.Area()->setActiveSubWindow(window_.ChildFrames()[1]);
  const fs::path pdf = folder_.path() / "channels.pdf";
  auto print = [&](int copies, bool collate, bool last_page_first) {
    platform::ui::test_support::print_dialog_answers_file(pdf.string(),
                                                          {copies, collate, last_page_first});
    trigger(asciiout::kPrintCommand);
    std::vector<int> firsts;
    for (const std::string& page : platform::ui::test_support::pdf_page_texts(pdf.string())
                                       .value_or(std::vector<std::string>{}))
      firsts.push_back(first_channel_on(page));
    return firsts;
  };
  const std::vector<int> once = print(1, true, false);
  if (once.empty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  ASSERT_EQ(once.size(), 3u);
  EXPECT_EQ(once[0], 100);
  const int p1 = once[0], p2 = once[1], p3 = once[2];
  EXPECT_EQ(print(2, true, false), (std::vector<int>{p1, p2, p3, p1, p2, p3}));
  EXPECT_EQ(print(2, false, true), (std::vector<int>{p3, p3, p2, p2, p1, p1}));
}

// Print to a file typed into the print dialog's file field, from Print and
// from the print preview's own Print: the input (through a hard link, "./"
// and a symbolic link), a file of the user's, a folder and a device are
// refused with a box naming them and left as they are; a new name gets the
// whole PDF and nothing else is left beside it.
TEST_F(AsciioutWindowTest, PrintToAFileNeverWritesOverTheInputOrTheUsersFiles) {
  ASSERT_NO_FATAL_FAILURE(drop_rising_log());
  const fs::path dlis = folder_.path() / "rising.dlis";
  const Bytes before = testsupport::read_file(dlis.string());
  fs::create_hard_link(dlis, folder_.path() / "hard.pdf");
  fs::create_symlink(dlis, folder_.path() / "link.pdf");
  folder_.write("notes.pdf", Bytes{'m', 'i', 'n', 'e'});
  fs::create_directory(folder_.path() / "folder.pdf");
  const std::string is_input = "the output is the input; the input is left as it is";
  const std::string not_pdf = "the output exists and is no PDF file; it is left as it is";
  std::vector<std::string> said;
  for (const auto& [command, answer] : std::vector<std::pair<int, void (*)(const std::string&)>>{
           {asciiout::kPrintCommand, platform::ui::test_support::print_dialog_answers_file},
           {asciiout::kPrintPreviewCommand, platform::ui::test_support::print_preview_answers_file}}) {
    SCOPED_TRACE(command);
    for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
             {(folder_.path() / "hard.pdf").string(), is_input},
             {(folder_.path() / "." / "rising.dlis").string(), is_input},
             {(folder_.path() / "link.pdf").string(), is_input},
             {(folder_.path() / "notes.pdf").string(), not_pdf},
             {(folder_.path() / "folder.pdf").string(), "the output is a folder"},
             {"/dev/full", not_pdf}}) {
      answer(name);
      trigger(command);
      said.push_back(name + ": " + reason);
    }
    EXPECT_EQ(boxes_.texts(), said);
    EXPECT_EQ(testsupport::read_file(dlis.string()), before);
    EXPECT_EQ(testsupport::read_file((folder_.path() / "notes.pdf").string()), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(fs::is_symlink(folder_.path() / "link.pdf"));

    fs::remove(folder_.path() / "printed.pdf");
    answer((folder_.path() / "printed.pdf").string());
    trigger(command);
    EXPECT_EQ(boxes_.texts(), said);
    const Bytes printed = testsupport::read_file((folder_.path() / "printed.pdf").string());
    EXPECT_EQ(std::string(printed.begin(), printed.begin() + 5), "%PDF-");
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"rising.dlis", "hard.pdf", "link.pdf", "notes.pdf", "folder.pdf",
                                            "printed.pdf"}));
  }
}

// Print, and Print Preview's own Print, propose the description's name
// with ".pdf" beside it for a print to a file; an untitled one goes where
// its ODF would.
TEST_F(AsciioutWindowTest, PrintToAFileProposesTheDescriptionsNameBesideIt) {
  const auto proposed = [this](int command) {
    const auto run = [this, command] { trigger(command); };
    return command == asciiout::kPrintCommand
               ? platform::ui::test_support::print_file_proposed_by(run)
               : platform::ui::test_support::preview_print_file_proposed_by(run);
  };
  const fs::path odfs = folder_.path() / "odfs";
  fs::create_directory(odfs);
  const std::string odf = folder_.write("odfs/run.odf", odf_file({})).string();
  for (const int command : {asciiout::kPrintCommand, asciiout::kPrintPreviewCommand}) {
    SCOPED_TRACE(command);
    ASSERT_TRUE(window_.Frame().OpenDocumentFile(""));
    EXPECT_EQ(proposed(command), (folder_.path() / "Untitled.pdf").string());
    ASSERT_TRUE(window_.Frame().OpenDocumentFile(odf));
    EXPECT_EQ(proposed(command), (odfs / "run.pdf").string());
  }
  EXPECT_TRUE(boxes_.texts().empty()) << testing::PrintToString(boxes_.texts());
  EXPECT_FALSE(fs::exists(odfs / "run.pdf"));
}

// A scan from the DLIS files menu shows its progress bar in the status bar
// while it runs and removes it afterwards.
TEST_F(AsciioutWindowTest, AScanShowsItsProgressInTheStatusBar) {
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({.curves = 12})).string()});
  int bars = 0;
  int position = -1;
  // The bar is looked at while the scan adds its rows.
  frame.Channels().Grid().set_change_listener([&](bool) {
    if (platform::ui::StatusProgress* progress = window_.Progress()) {
      ++bars;
      position = progress->position();
    }
  });
  frame.FileTable().Grid().select_rows(1, 1, false);
  trigger(asciiout::kScanCommand);
  EXPECT_GT(bars, 0);
  EXPECT_GT(position, 0);  // stepped on items 0 and 10 of the 13 channels
  EXPECT_EQ(window_.Progress(), nullptr);
  EXPECT_EQ(window_.statusBar()->findChildren<QProgressBar*>().size(), 0);
}

// Adding array rows shows a progress bar in the status bar, stepped at
// every twentieth element, and removes it afterwards.
TEST_F(AsciioutWindowTest, AddingArrayRowsShowsItsProgressInTheStatusBar) {
  // The bar is looked at whenever a channel object is made for a new row.
  AsciioutWindow* watched = nullptr;
  std::vector<int> positions;
  int maximum = -1;
  platform::ui::CommandTable commands;
  AsciioutWindow window(commands, [&](const platform::Guid& clsid, const platform::Guid& iid, void** object) {
    if (watched != nullptr && clsid == asciicore::CLSID_Channel) {
      if (platform::ui::StatusProgress* progress = watched->Progress()) {
        positions.push_back(progress->position());
        maximum = progress->bar()->maximum();
      }
    }
    return asciiout::AsciicoreObjects()(clsid, iid, object);
  });
  window.SetDialogServices(boxes_, choosers_);
  window.resize(1000, 800);
  window.show();
  asciiout::CChanView& channels = window.Frame().Channels();
  const int row = add_channel_row(channels, "W[all]", 45);
  watched = &window;
  window.Area()->setActiveSubWindow(window.ChildFrames()[1]);
  channels.Grid().select_rows(row, row, false);
  on_next_dialog([](QWidget& dialog) {
    auto& rows = dynamic_cast<platform::ui::Dialog&>(dialog);
    static_cast<QAbstractButton*>(rows.control(1013))->click();  // a row for each element, 0 to 44
    rows.accept();
  });
  window.update_commands();
  ASSERT_TRUE(window.action(asciiout::kAddArrayRowsCommand)->isEnabled());
  window.action(asciiout::kAddArrayRowsCommand)->trigger();
  ASSERT_EQ(channels.Grid().row_count(), 46) << testing::PrintToString(boxes_.texts());
  ASSERT_EQ(positions.size(), 45u);
  EXPECT_EQ(maximum, 45);
  EXPECT_EQ(positions[0], 0);
  EXPECT_EQ(positions[1], 20);  // stepped after element 0
  EXPECT_EQ(positions[20], 20);
  EXPECT_EQ(positions[21], 40);  // and after element 20
  EXPECT_EQ(positions[44], 15);  // and after element 40, past the end round to 15
  EXPECT_EQ(window.Progress(), nullptr);
  EXPECT_EQ(window.statusBar()->findChildren<QProgressBar*>().size(), 0);
}

// Right after a file is added its row's Stop is the frame's last index
// when the frame states it; otherwise the DLIS class knows no stop and the
// row shows the unknown stop, -999.25 (to the end of the data), until a
// conversion has found the last index.
TEST_F(AsciioutWindowTest, AFileRowsStopIsTheFramesLastIndexOrUnknownUntilConverted) {
  asciiout::CMainFrame& frame = window_.Frame();
  asciiout::CLasView& table = frame.FileTable();
  frame.FileTableStrip().SetStepText("100");
  const struct {
    bool statesBounds;
    const char* stop;
  } cases[] = {{true, "2000"}, {false, "-999.25"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statesBounds);
    const std::string name = c.statesBounds ? "bounds.dlis" : "plain.dlis";
    frame.OnDropFiles({folder_.write(name, log_file({.statesIndexBounds = c.statesBounds})).string()});
    const int row = table.Grid().row_count();
    ASSERT_EQ(table.Grid().value(row, table.FindColumn(asciiout::kDlisName)), name);
    EXPECT_EQ(table.Grid().value(row, table.FindColumn(asciiout::kStartColumn)), "1000");
    EXPECT_EQ(table.Grid().value(row, table.FindColumn(asciiout::kStopColumn)), c.stop);
    include_channel("GR");
    convert_row(row);
    EXPECT_EQ(table.Grid().value(row, table.FindColumn(asciiout::kStopColumn)), "2000");
  }
}

// An output description opened while files are listed shows its index
// format in the strip at once, and its channel rows get the files' units
// and availability at once; a scan keeps them.
TEST_F(AsciioutWindowTest, AnOdfOpenedOverListedFilesShowsItsFormatAndTheFilesUnits) {
  asciiout::CMainFrame& frame = window_.Frame();
  frame.OnDropFiles({folder_.write("rising.dlis", log_file({.curves = 3})).string()});
  boxes_.script(platform::ui::BoxAnswer::no);  // the changes of the untitled description are given up
  choosers_.script_open({folder_.write("start.odf", odf_file({.precision = "F12.4", .curves = 2})).string()});
  trigger(asciiout::kOpenOdfCommand);
  EXPECT_EQ(platform::ui::from_qt(window_.FileTableStripForm()->FormatEdit()->text()), "F12.4");
  window_.update_commands();
  EXPECT_FALSE(window_.action(asciiout::kSaveOdfCommand)->isEnabled());

  asciiout::CChanView& channels = frame.Channels();
  const auto included = [&channels] {
    std::vector<std::string> rows;
    for (int row = 1; row <= channels.Grid().row_count(); ++row) {
      if (channels.GetRowRecord(row)->include == 0) continue;
      rows.push_back(channels.Grid().value(row, channels.ColumnOfKind(asciiout::kChanDlisName)) + " " +
                     channels.Grid().value(row, channels.ColumnOfKind(asciiout::kChanUnit)) + " " +
                     channels.Grid().value(row, channels.ColumnOfKind(asciiout::kChanAvailability)));
    }
    return rows;
  };
  const std::vector<std::string> filled{"GR GAPI CUSTOMER", "C2 GAPI CUSTOMER"};
  EXPECT_EQ(included(), filled);
  frame.FileTable().Grid().select_rows(1, 1, false);
  window_.Area()->setActiveSubWindow(window_.ChildFrames()[0]);
  trigger(asciiout::kScanCommand);
  EXPECT_EQ(included(), filled);
}

}  // namespace
}  // namespace asciiout_test

