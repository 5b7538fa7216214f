// asciiout's main window on the offscreen platform: its three child frames
// tiled, its menus, and a fixture file converted from the window, as it
// is and turned around.

#include <QtGui/QAction>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "asciiout/tests/batch_files.h"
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
  void include_channel(const std::string& name) {
    platform::ComPtr<asciicore::IasciioutChannel> channel;
    ASSERT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Channel, channel),
              platform::S_OK);
    asciicore::tChannel record;
    record.OtherName[0] = name;
    platform::HRESULT hr = platform::E_FAIL;
    channel->SetChannel(&record, &hr);
    window_.Frame().Channels().AddChannelRow(channel, 0, 0, 0, 1, 0);
  }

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

}  // namespace
}  // namespace asciiout_test
