// asciiout's main window on the offscreen platform: its three child frames
// tiled, its menus, and a fixture file converted from the window, as it
// is and turned around.

#include <QtGui/QAction>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "asciiout/tests/batch_files.h"
#include "asciiout/tests/included_channel.h"
#include "asciiout/window/asciiout_window.h"
#include "asciiout/window_texts.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/qt_text.h"
#include "testsupport/fixtures.h"

namespace asciiout_test {
namespace {

namespace fs = std::filesystem;
using asciiout::AsciioutWindow;

class AsciioutWindowTest : public testing::Test {
 protected:
  AsciioutWindowTest()
      : config_("VELTRANE_CONFIG_ROOT", folder_.path().string() + "/config"),
        home_("HOME", folder_.path().string()),
        window_(commands_, asciiout::AsciicoreObjects()) {
    window_.SetDialogServices(boxes_, choosers_);
    window_.resize(1000, 800);
    window_.show();
    window_.Tile();
  }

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

  // Converts the file's one row from the Convert menu; the timer's ticks
  // are given by hand until the row is finished.
  void convert_row() {
    asciiout::CLasView& table = window_.Frame().FileTable();
    table.Grid().select_rows(1, 1, false);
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

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment config_;
  platform::test_support::ScopedEnvironment home_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  platform::ui::CommandTable commands_;
  AsciioutWindow window_;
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
  EXPECT_EQ(frame.FileTableStrip().GetIndexUnits(), "M");
  EXPECT_EQ(frame.FileTableStrip().GetStepText(), "0.152400");
  type_into(strip.StepBox()->lineEdit(), "0.125");
  EXPECT_EQ(frame.FileTableStrip().GetStepText(), "0.125");
  EXPECT_EQ(frame.FileTableStrip().GetIndexFormatDigits().back(), '3');  // raised to the step's decimals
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

}  // namespace
}  // namespace asciiout_test
