// Every key of the sweep in every kind of cell of tolis's and todlis's grid,
// with a dropped input as the row, in the program's own window.

#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "converters/todlis/tests/lis_inputs.h"
#include "converters/todlis/todlis_program.h"
#include "converters/tolis/tolis_program.h"
#include "converters/window/converter_window.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/key_sweep.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace converter_keys_test {
namespace {

// Fixture shared by both tests. Each test builds its own window_ and program_, calls
// show_with_row, sweeps the grid, then tears both down itself.
class ConverterGridKeysTest : public testing::Test {
 protected:
  // HOME and VELTRANE_CONFIG_ROOT both take their values from folder_, so folder_ has to stay
  // declared ahead of home_ and config_: members are initialised in declaration order.
  ConverterGridKeysTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()) {}

  // Shows the program in its window and drops `input` on it: the grid's row 1.
  void show_with_row(const std::string& input) {
    // The scripted dialogs go in before Start, so they are already in place for anything the
    // program asks while it starts.
    window_->SetDialogServices(boxes_, choosers_);
    window_->Attach(*program_);
    window_->show();
    window_->activateWindow();
    // ASSERT macros need a function that returns void, and a failure here leaves only this helper,
    // not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    program_->Start();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(platform::ui::path_to_qt(input))});
    const QPoint inside = window_->rect().center();
    // A drop is preceded by a drag enter, as in a real drag. Both events only borrow data, which
    // is fine because sendEvent delivers before it returns.
    QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    ASSERT_EQ(window_->grid_view()->model().row_count(), 1);
  }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  std::ostringstream console_;
  platform::ui::CommandTable commands_;
  // The program outlives the window, as in the programs.
  std::unique_ptr<converters::ConverterProgram> program_;
  // Declared last, so it is destroyed first if a test ends without its own resets.
  std::unique_ptr<converters::ConverterWindow> window_;
};

TEST_F(ConverterGridKeysTest, TolisTakesEveryKeyInEveryKindOfCell) {
  tolis::WellioRoutines wellio;
  tolis::CTolisCommandLineInfo commandLine;
  commandLine.ParseCommandLine({"/i"});
  // The window must exist before the program, whose constructor takes it by reference.
  window_ = std::make_unique<converters::ConverterWindow>(commands_, tolis::TolisWindowTraits());
  program_ = std::make_unique<tolis::TolisWindow>(*window_, console_, wellio, commandLine);
  show_with_row(folder_.write("A.DLIS", testsupport::demo_dlis()).string());
  // An empty result fails the test, so a sweep that returns nothing cannot count as a pass.
  EXPECT_FALSE(platform::ui::test_support::sweep_each_kind(*window_, *window_->grid_view(), 1).empty());
  window_.reset();
  program_.reset();
}

TEST_F(ConverterGridKeysTest, TodlisTakesEveryKeyInEveryKindOfCell) {
  todlis::WellioRoutines wellio;
  todlis::CTodlisCommandLineInfo commandLine;
  commandLine.ParseCommandLine({"/i"});
  window_ = std::make_unique<converters::ConverterWindow>(commands_, todlis::TodlisWindowTraits());
  program_ = std::make_unique<todlis::TodlisWindow>(*window_, console_, wellio, commandLine);
  show_with_row(folder_.write("RUN.LIS", converters_test::lis_disk_file()).string());
  EXPECT_FALSE(platform::ui::test_support::sweep_each_kind(*window_, *window_->grid_view(), 1).empty());
  // The fixture outlives the test body, but wellio and commandLine do not, so the program goes
  // here while they still exist, after its window.
  window_.reset();
  program_.reset();
}

}  // namespace
}  // namespace converter_keys_test
