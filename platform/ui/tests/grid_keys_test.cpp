// Keys in a grid with a cell open for editing, in a main window with
// commands on keys: every key of the sweep in every cell kind, a window key
// (Ctrl+O) while a cell is open, and a key typed while the grid itself has
// the focus.

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/file_choosers.h"
#include "platform/ui/grid_view.h"
#include "platform/ui/main_window.h"
#include "platform/ui/picker_format.h"
#include "platform/ui/read_only_look.h"
#include "platform/ui/tests/key_sweep.h"

namespace grid_keys_test {
namespace {

using platform::ui::CellKind;
using platform::ui::CellStyle;

enum SweptColumn {
  kText = 1,
  kFixed,
  kTick,
  kWhen,
  kBar,
  kBrowsed,
  kChoice,
  kLocked,
  kSpun,
  kSweptColumns = kSpun
};

constexpr int kOpenCommand = 57601;
constexpr int kLoadCommand = 32771;
constexpr int kRefreshCommand = 32772;

// A main window whose central widget is a grid of every cell kind, with an
// Open command on Ctrl+O that asks the file chooser, and two more commands
// on Ctrl+L and F5.
struct GridInWindow {
  platform::ui::CommandTable commands;
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScriptedFileChoosers choosers;
  platform::ui::GridModel model;
  std::unique_ptr<platform::ui::MainWindow> window;
  platform::ui::GridView* view = nullptr;
  int loads = 0;
  int refreshes = 0;

  GridInWindow() {
    commands.add({kOpenCommand, "&File", "&Open...\tCtrl+O", {"Ctrl+O"}, "Open a file\nOpen"});
    commands.add({kLoadCommand, "&File", "&Load\tCtrl+L", {"Ctrl+L"}, "Load\nLoad"});
    commands.add({kRefreshCommand, "&View", "&Refresh\tF5", {"F5"}, "Refresh\nRefresh"});
    commands.on_command(kOpenCommand, [this] {
      platform::ui::FileRequest request;
      request.title = "Open";
      choosers.open_files(request);
    });
    commands.on_command(kLoadCommand, [this] { ++loads; });
    commands.on_command(kRefreshCommand, [this] { ++refreshes; });
    window = std::make_unique<platform::ui::MainWindow>(commands, std::vector<std::string>{""});

    model.set_column_count(kSweptColumns);
    model.set_row_count(3);
    auto column_style = [&](int column, CellKind kind) {
      CellStyle style;
      style.kind = kind;
      model.update_column_base(column, style);
    };
    column_style(kText, CellKind::edit);
    column_style(kFixed, CellKind::static_text);
    column_style(kTick, CellKind::check_box);
    column_style(kWhen, CellKind::date_time);
    column_style(kBar, CellKind::progress);
    column_style(kBrowsed, CellKind::browse_edit);
    column_style(kSpun, CellKind::spin_edit);
    CellStyle choice;
    choice.kind = CellKind::combo;
    choice.choices = "Straight Line\nClosest\nAverage";
    model.update_column_base(kChoice, choice);
    CellStyle locked;
    locked.kind = CellKind::edit;
    locked.read_only = true;
    model.update_column_base(kLocked, locked);
    platform::ui::LockLifted unlocked(model);
    for (int row = 1; row <= 3; ++row) {
      model.set_value(row, kText, "ab");
      model.set_value(row, kFixed, "Done");
      model.set_value(row, kTick, "1");
      model.set_value(row, kWhen, "2024-03-07 00:00:00");
      model.set_value(row, kBar, "40");
      model.set_value(row, kBrowsed, "/out/");
      model.set_value(row, kChoice, "Closest");
      model.set_value(row, kLocked, "fixed");
      model.set_value(row, kSpun, "X[3]");
    }

    view = new platform::ui::GridView(model, boxes);
    window->setCentralWidget(view);
    window->resize(900, 300);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
};

class GridKeySweepTest : public testing::TestWithParam<int> {};

TEST_P(GridKeySweepTest, EveryKeyInTheCellDoesItsOwnWorkOnce) {
  GridInWindow w;
  platform::ui::test_support::sweep_cell(*w.window, *w.view, 2, GetParam());
  // Ctrl+O and Ctrl+L reached the window's commands once each, F5 too,
  // whatever the cell's editor.
  EXPECT_EQ(w.choosers.requests().size(), 1u);
  EXPECT_EQ(w.loads, 1);
  EXPECT_EQ(w.refreshes, 1);
}

INSTANTIATE_TEST_SUITE_P(EveryCellKind, GridKeySweepTest,
                         testing::Values(kText, kFixed, kTick, kWhen, kBar, kBrowsed, kChoice, kLocked, kSpun));

TEST(GridKeysTest, AKeyTypedWhileTheGridHasTheFocusReachesTheOpenEditorOnce) {
  GridInWindow w;
  ASSERT_TRUE(w.model.set_current(1, kText));
  ASSERT_TRUE(w.model.begin_edit());
  ASSERT_NE(w.view->editor(), nullptr);
  w.view->setFocus();
  QTest::keyClick(w.view, Qt::Key_X);
  QTest::keyClick(w.view, Qt::Key_Shift, Qt::ShiftModifier);
  QTest::keyClick(w.view, Qt::Key_F12);
  EXPECT_EQ(w.model.edit_text(), "abx");
  EXPECT_EQ(qobject_cast<QLineEdit*>(w.view->editor())->text(), QStringLiteral("abx"));
  QTest::keyClick(w.view->editor(), Qt::Key_Return);
  EXPECT_EQ(w.model.stored_value(1, kText), "abx");
}

TEST(GridKeysTest, ShiftTabEndsTheEditAndMovesLeft) {
  GridInWindow w;
  ASSERT_TRUE(w.model.set_current(1, kBrowsed));
  ASSERT_TRUE(w.model.begin_edit());
  QTest::keyClicks(w.view->editor(), QStringLiteral("in"));
  QTest::keyClick(w.view->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_FALSE(w.model.editing());
  EXPECT_EQ(w.model.stored_value(1, kBrowsed), "/out/in");
  EXPECT_EQ(w.model.current(), (platform::ui::CellPos{1, kBar}));
}

// F2 on a cell the lock keeps opens an editor that looks as the cell does,
// not as an editable field: it lies in the cell's interior (the window's
// face when the cell has none) and its text reads there, a disabled combo's
// too. An editable cell's editor keeps the field's own look.
TEST(GridKeysTest, AReadOnlyCellsEditorLooksReadOnlyAndReadable) {
  struct Case {
    const char* what;
    CellKind kind;
    std::optional<platform::ui::Rgb> interior;
    bool read_only;
  };
  const platform::ui::Rgb grey{192, 192, 192};
  const Case cases[] = {
      {"an edit on grey", CellKind::edit, grey, true},
      {"an edit without interior", CellKind::edit, std::nullopt, true},
      {"a browse edit on grey", CellKind::browse_edit, grey, true},
      {"a combo on grey", CellKind::combo, grey, true},
      {"a date on grey", CellKind::date_time, grey, true},
      {"an editable edit", CellKind::edit, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ui::GridModel model;
    platform::ui::ScriptedMessageBoxes boxes;
    model.set_column_count(1);
    model.set_row_count(1);
    CellStyle style;
    style.kind = c.kind;
    style.read_only = c.read_only;
    style.interior = c.interior;
    // White text, which does not read on the grey.
    style.text_colour = platform::ui::Rgb{255, 255, 255};
    style.choices = "One\nTwo";
    model.update_column_base(1, style);
    {
      platform::ui::LockLifted unlocked(model);
      model.set_value(1, 1, c.kind == CellKind::date_time ? "2024-03-07 00:00:00" : "One");
    }
    platform::ui::GridView view(model, boxes);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(model.set_current(1, 1));
    QTest::keyClick(&view, Qt::Key_F2);
    QWidget* editor = view.editor();
    ASSERT_NE(editor, nullptr);
    const QPalette look = editor->palette();
    if (!c.read_only) {
      EXPECT_EQ(look.color(QPalette::Base), QApplication::palette().color(QPalette::Base));
      continue;
    }
    const QColor ground = c.interior ? QColor(192, 192, 192) : view.palette().color(QPalette::Window);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
      EXPECT_EQ(look.color(group, QPalette::Base), ground) << group;
      EXPECT_EQ(look.color(group, QPalette::Button), ground) << group;
      EXPECT_GE(platform::ui::contrast(look.color(group, QPalette::Text), ground), 4.5) << group;
      EXPECT_GE(platform::ui::contrast(look.color(group, QPalette::ButtonText), ground), 4.5) << group;
    }
  }
}

// The editor opened on a read-only cell that holds a path longer than the
// cell shows its start, the folder, as the cell itself does, not its end
// alone; freed while its editor stays open (as a row's work ends), the cell
// takes typing at the end of its text, where F2 opens an edit.
TEST(GridKeysTest, AReadOnlyCellsEditorShowsTheStartOfALongPath) {
  const std::string path = "/home/analyst/projects/north-field/2024/run-17/converted/lis-output";
  platform::ui::GridModel model;
  platform::ui::ScriptedMessageBoxes boxes;
  model.set_column_count(1);
  model.set_row_count(1);
  model.set_column_width(1, 120);
  CellStyle style;
  style.read_only = true;
  model.update_column_base(1, style);
  {
    platform::ui::LockLifted unlocked(model);
    model.set_value(1, 1, path);
  }
  platform::ui::GridView view(model, boxes);
  view.resize(400, 200);
  view.show();
  ASSERT_TRUE(model.set_current(1, 1));
  QTest::keyClick(&view, Qt::Key_F2);
  auto* line = qobject_cast<QLineEdit*>(view.editor());
  ASSERT_NE(line, nullptr);
  ASSERT_LT(line->width(), line->fontMetrics().horizontalAdvance(QString::fromStdString(path)));
  EXPECT_EQ(line->cursorPosition(), 0);
  EXPECT_LT(line->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), line->fontMetrics().averageCharWidth() * 2);

  style.read_only = false;
  model.update_column_base(1, style);
  ASSERT_EQ(view.editor(), line);
  ASSERT_FALSE(line->isReadOnly());
  QTest::keyClicks(line, QStringLiteral("x"));
  EXPECT_EQ(model.edit_text(), path + "x");
}

// A date or time cell opened with F2 shows the text the cell showed, in the
// C library's format of the process locale: Qt's own short format gave
// "7 Mar 2024", cut by the cell's width, for a cell that read "03/07/24".
TEST(GridKeysTest, ADateCellsEditorShowsTheCellsOwnText) {
  for (const char* format : {platform::ui::kDateFormatDate, platform::ui::kDateFormatTime}) {
    SCOPED_TRACE(format);
    platform::ui::GridModel model;
    platform::ui::ScriptedMessageBoxes boxes;
    model.set_column_count(1);
    model.set_row_count(1);
    CellStyle style;
    style.kind = CellKind::date_time;
    style.date_format = format;
    style.read_only = true;
    model.update_column_base(1, style);
    {
      platform::ui::LockLifted unlocked(model);
      model.set_value(1, 1, "2024-03-07 14:05:09");
    }
    platform::ui::GridView view(model, boxes);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(model.set_current(1, 1));
    QTest::keyClick(&view, Qt::Key_F2);
    auto* picker = qobject_cast<QDateTimeEdit*>(view.editor());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->text().toStdString(), model.display_text(1, 1));
    // Locked, it has no step buttons, which would say it can be changed.
    EXPECT_EQ(picker->buttonSymbols(), QAbstractSpinBox::NoButtons);
  }
}

TEST(GridKeysTest, TheCLibrarysFormatsAreWrittenInQtsLetters) {
  struct Case {
    const char* strftime_format;
    const char* qt_format;
  };
  const Case cases[] = {
      {"%m/%d/%y", "MM'/'dd'/'yy"},
      {"%H:%M:%S", "HH':'mm':'ss"},
      {"%d.%m.%Y", "dd'.'MM'.'yyyy"},
      {"%a %d %b %Y", "ddd' 'dd' 'MMM' 'yyyy"},
      {"%I:%M:%S %p", "hh':'mm':'ss' 'AP"},
      {"%Y年%m月%d日", "yyyy'年'MM'月'dd'日'"},
      {"%e-%T", "d'-'HH:mm:ss"},
      {"%d o'clock", "dd' o''clock'"},
      {"%Ex", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ui::qt_display_format(c.strftime_format).toStdString(), c.qt_format) << c.strftime_format;
  }
}

}  // namespace
}  // namespace grid_keys_test
