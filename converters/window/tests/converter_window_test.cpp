// The converter windows on the offscreen platform: what the main window
// shows, a dropped file, a row converted through the window's own waiting,
// and the dialogs' controls handing the user's work to their models.

#include "converters/window/converter_window.h"

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QDropEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolBar>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/shell_texts.h"
#include "converters/shell/window_placement.h"
#include "converters/todlis/command_ids.h"
#include "converters/view/menu_item.h"
#include "converters/todlis/todlis_program.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tolis_program.h"
#include "converters/window/converter_dialogs.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/key_sweep.h"
#include "platform/ui/read_only_look.h"
#include "platform/ui/tests/when_shown.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace {

namespace ids = converters::dialog_ids;
using platform::ui::from_qt;

class ConverterWindowTest : public ::testing::Test {
 protected:
  ConverterWindowTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()) {}

  // tolis's window, shown, with its dialog services scripted.
  converters::ConverterWindow& tolis_window(const std::vector<std::string>& words) {
    tolis::CTolisCommandLineInfo commandLine;
    commandLine.ParseCommandLine(words);
    return started_window(tolis::TolisWindowTraits(), [&] {
      return std::make_unique<tolis::TolisWindow>(*window_, console_, tolis_wellio_, commandLine);
    });
  }
  // todlis's window, shown, with its dialog services scripted.
  converters::ConverterWindow& todlis_window(const std::vector<std::string>& words) {
    todlis::CTodlisCommandLineInfo commandLine;
    commandLine.ParseCommandLine(words);
    return started_window(todlis::TodlisWindowTraits(), [&] {
      return std::make_unique<todlis::TodlisWindow>(*window_, console_, todlis_wellio_, commandLine);
    });
  }
  // A converter window made and started as the programs do, its program
  // made by `make_program` once the window is there.
  converters::ConverterWindow& started_window(
      const converters::ProgramTraits& traits,
      const std::function<std::unique_ptr<converters::ConverterProgram>()>& make_program) {
    window_ = std::make_unique<converters::ConverterWindow>(commands_, traits);
    window_->SetDialogServices(boxes_, choosers_);
    program_ = make_program();
    window_->Attach(*program_);
    window_->show();
    program_->Start();
    return *window_;
  }
  std::string dlis(const std::string& name) const {
    return folder_.write(name, testsupport::demo_dlis()).string();
  }
  // An alias file, so that no question about the default one comes first.
  std::string alias() const {
    return folder_.write("demo.alias", testsupport::text_bytes("# demo\n%CHANNEL\nGAMMA_RAY GR\n")).string();
  }
  // Converts the first row; `act` is done once, as soon as the row
  // converts. Whether it was done before the row ended.
  bool convert_row_while_running(converters::ConverterWindow& window, const std::function<void()>& act) {
    window.grid_view()->model().select_rows(1, 1, false);
    bool done = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [this, &done, &act] {
      if (done || !program_->View().IsConverting()) return;
      done = true;
      act();
    });
    poll.start(20);
    window.update_commands();
    window.action(tolis::ids::kDoConversion)->trigger();
    return done;
  }
  std::vector<std::string> menu_titles() const {
    std::vector<std::string> titles;
    for (QAction* menu : window_->menuBar()->actions()) titles.push_back(from_qt(menu->text()));
    return titles;
  }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedFileChoosers choosers_;
  std::ostringstream console_;
  tolis::WellioRoutines tolis_wellio_;
  todlis::WellioRoutines todlis_wellio_;
  platform::ui::CommandTable commands_;
  // The program outlives the window, as in the programs.
  std::unique_ptr<converters::ConverterProgram> program_;
  std::unique_ptr<converters::ConverterWindow> window_;
};

TEST_F(ConverterWindowTest, TolisOpensWithItsMenusPanesAndCaption) {
  converters::ConverterWindow& window = tolis_window({"/i"});
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Veltrane - DLIS to LIS Converter"));
  EXPECT_EQ(menu_titles(),
            (std::vector<std::string>{"&File", "&Edit", "&View", "&Convert", "&Help"}));
  EXPECT_EQ(window.pane_count(), 7);
  EXPECT_EQ(window.pane_text(0), "Ready");
  EXPECT_EQ(window.pane_text(1), "8192");
  EXPECT_EQ(window.pane_text(2), "LIS");
  EXPECT_EQ(window.pane_text(3), "Sep");
  EXPECT_EQ(window.width(), 770);
  EXPECT_FALSE(window.action(tolis::ids::kDoConversion)->isEnabled());
  EXPECT_TRUE(window.action(tolis::ids::kDiskInput)->isEnabled());
  EXPECT_EQ(window.action(tolis::ids::kShowStartupDialog)->isChecked(), true);
  ASSERT_NE(window.grid_view(), nullptr);
  EXPECT_EQ(window.grid_view()->model().column_count(), 8);
}

TEST_F(ConverterWindowTest, TodlisOpensWithItsOwnMenusAndPanes) {
  todlis_window({"/m", "/i"});
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Veltrane - LIS to DLIS Converter"));
  EXPECT_EQ(menu_titles(),
            (std::vector<std::string>{"&File", "&Edit", "&View", "&Convert", "&Help"}));
  EXPECT_EQ(window_->pane_count(), 5);
  EXPECT_EQ(window_->pane_text(1), "Comb");
  EXPECT_EQ(window_->action(todlis::ids::kDiskInput)->text(),
            QStringLiteral("&LIS Disk Input\tCtrl+L"));
  EXPECT_EQ(window_->grid_view()->model().value(0, 1), "LIS Folder");
  // The window goes first, as in the program, and both before `wellio`.
  window_.reset();
  program_.reset();
}

TEST_F(ConverterWindowTest, ADroppedDlisFileBecomesARow) {
  converters::ConverterWindow& window = tolis_window({"/i"});
  const std::string input = dlis("A.DLIS");
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(platform::ui::path_to_qt(input))});
  const QPoint inside = window.rect().center();
  QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  ASSERT_EQ(window.grid_view()->model().row_count(), 1);
  EXPECT_EQ(program_->View().GetCell(1, converters::kOutputNameColumn), "A.lis");
}

TEST_F(ConverterWindowTest, DoConversionWaitsInTheWindowsEventsUntilTheRowIsDone) {
  const std::string alias =
      folder_.write("demo.alias", testsupport::text_bytes("# demo\n%CHANNEL\nGAMMA_RAY GR\n"))
          .string();
  converters::ConverterWindow& window = tolis_window({"/d", dlis("in.dlis"), "/a", alias, "/i"});
  platform::ui::GridModel& grid = window.grid_view()->model();
  grid.select_rows(1, 1, false);
  window.update_commands();
  ASSERT_TRUE(window.action(tolis::ids::kDoConversion)->isEnabled());
  window.action(tolis::ids::kDoConversion)->trigger();
  EXPECT_EQ(grid.value(1, program_->View().FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_TRUE(std::filesystem::file_size(folder_.path() / "in.lis") > 0);
  EXPECT_EQ(window.pane_text(0), "Ready");
  EXPECT_TRUE(boxes_.texts().empty());
  EXPECT_TRUE(window.action(tolis::ids::kVerify)->isEnabled());
}

// The names in a folder.
std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Abort while a long row converts (answered Yes): the row says it was
// aborted, nothing but the run's log is left under the output's name or
// beside it, and a second run converts the row whole.
TEST_F(ConverterWindowTest, AnAbortedRowLeavesNoOutputAndASecondRunConvertsIt) {
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  platform::ui::GridModel& grid = window.grid_view()->model();
  const std::set<std::string> before = names_in(folder_.path());
  boxes_.script(platform::ui::BoxAnswer::yes);
  ASSERT_TRUE(convert_row_while_running(window, [&window] {
    window.update_commands();
    window.action(tolis::ids::kAbortConversion)->trigger();
  }));
  EXPECT_EQ(grid.value(1, program_->View().FindColumn(converters::kStatusColumn)), "Aborted by user");
  std::set<std::string> left = before;
  left.insert("DtoL.log");  // the run's log
  EXPECT_EQ(names_in(folder_.path()), left);

  grid.select_rows(1, 1, false);
  window.update_commands();
  window.action(tolis::ids::kDoConversion)->trigger();
  EXPECT_EQ(grid.value(1, program_->View().FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_TRUE(std::filesystem::file_size(folder_.path() / "long.lis") > 0);
}

// Abort while the second of two rows converts into one combined output:
// the file, which holds the first row whole and the second in part, is not
// left under its name; both rows say they were aborted, the log stays and
// the inputs are as they were. A second run makes the combined file whole.
TEST_F(ConverterWindowTest, AnAbortedCombinedOutputIsNotKeptAndASecondRunMakesIt) {
  const std::string first = dlis("first.dlis");
  const std::string second = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", first, "/a", alias(), "/m", "/i"});
  bool first_file = false;
  ASSERT_EQ(program_->View().AddInputRow(second, "", first_file), 1);
  platform::ui::GridModel& grid = window.grid_view()->model();
  const int status = program_->View().FindColumn(converters::kStatusColumn);
  const testsupport::Bytes first_before = testsupport::read_file(first);
  const testsupport::Bytes second_before = testsupport::read_file(second);
  const std::set<std::string> before = names_in(folder_.path());
  boxes_.script(platform::ui::BoxAnswer::yes);
  grid.select_rows(1, 2, false);
  bool aborted = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (aborted || grid.value(2, status) != "Active - Processing") return;
    aborted = true;
    window.update_commands();
    window.action(tolis::ids::kAbortConversion)->trigger();
  });
  poll.start(5);
  window.update_commands();
  window.action(tolis::ids::kDoConversion)->trigger();
  poll.stop();
  ASSERT_TRUE(aborted);
  EXPECT_EQ(grid.value(1, status), "Aborted by user");
  EXPECT_EQ(grid.value(2, status), "Aborted by user");
  std::set<std::string> left = before;
  left.insert("DtoL.log");
  EXPECT_EQ(names_in(folder_.path()), left);
  EXPECT_EQ(testsupport::read_file(first), first_before);
  EXPECT_EQ(testsupport::read_file(second), second_before);

  grid.select_rows(1, 2, false);
  window.update_commands();
  window.action(tolis::ids::kDoConversion)->trigger();
  EXPECT_EQ(grid.value(1, status), "Done");
  EXPECT_EQ(grid.value(2, status), "Done");
  EXPECT_TRUE(std::filesystem::file_size(folder_.path() / "DLIStoLIS.lis") > 0);
}

// Closing the window (its close button or File > Exit) while a row
// converts is refused with a box; the window stays and the row is
// converted whole.
TEST_F(ConverterWindowTest, ClosingWhileARowConvertsIsRefusedAndTheRowEndsWhole) {
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  ASSERT_TRUE(convert_row_while_running(window, [&window] {
    EXPECT_FALSE(window.close());
    window.update_commands();
    EXPECT_FALSE(window.action(converters::kExitCommand)->isEnabled());
  }));
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{converters::kConversionInProgress});
  EXPECT_EQ(window.grid_view()->model().value(1, program_->View().FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_TRUE(std::filesystem::file_size(folder_.path() / "long.lis") > 0);
}

// An output cell opened (F2) while its row converts shows its name and
// takes no typing; once the row has ended the same open cell takes typing
// again, without being closed and opened anew.
TEST_F(ConverterWindowTest, AnOutputCellOpenWhileItsRowConvertsTakesTypingOnceTheRowHasEnded) {
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  platform::ui::GridView& view = *window.grid_view();
  platform::ui::GridModel& grid = view.model();
  const int name = program_->View().FindColumn(converters::kOutputNameColumn);
  const auto type_x = [&view] {
    QWidget* editor = platform::ui::test_support::focus_target(view.editor());
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, QStringLiteral("x"));
  };
  ASSERT_TRUE(convert_row_while_running(window, [&] {
    ASSERT_TRUE(grid.set_current(1, name));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_NE(view.editor(), nullptr);
    type_x();
    EXPECT_EQ(grid.edit_text(), "long.lis");
  }));
  ASSERT_EQ(grid.value(1, program_->View().FindColumn(converters::kStatusColumn)), "Done");
  ASSERT_TRUE(grid.editing());
  ASSERT_NE(view.editor(), nullptr);
  type_x();
  EXPECT_EQ(grid.edit_text(), "long.lisx");
}

// Text with line breaks pasted (Ctrl+V) into an open cell gives its first
// line, where the cursor stands, as a one-line field takes it: an output
// name never holds a line break.
TEST_F(ConverterWindowTest, TextPastedIntoAnOpenCellGivesItsFirstLineOnly) {
  struct Case {
    const char* what;
    const char* clipboard;
    int cursor;  // where the cursor stands in "one.lis"
    const char* edited;
  };
  const Case cases[] = {
      {"lines at the end", "first\nsecond\n", 7, "one.lisfirst"},
      {"lines in the middle", "first\nsecond\tthird", 3, "onefirst.lis"},
      {"Windows line ends", "first\r\nsecond\r\n", 0, "firstone.lis"},
      {"a break first", "\nsecond", 3, "one.lis"},
      {"one line", "first", 7, "one.lisfirst"},
  };
  converters::ConverterWindow& window = tolis_window({"/d", dlis("one.dlis"), "/a", alias(), "/i"});
  platform::ui::GridView& view = *window.grid_view();
  platform::ui::GridModel& grid = view.model();
  const int name = program_->View().FindColumn(converters::kOutputNameColumn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(grid.set_current(1, name));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(platform::ui::test_support::focus_target(view.editor()));
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->setCursorPosition(c.cursor);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.edit_text(), c.edited);
    EXPECT_EQ(platform::ui::from_qt(editor->text()), c.edited);
    grid.cancel_edit();
  }
}

// Ctrl+A in the grid selects every row, as the row headers' corner does,
// and the commands on the selected rows follow; in an open cell it
// selects the cell's text and leaves the rows as they were.
TEST_F(ConverterWindowTest, CtrlASelectsEveryRowOfTheGrid) {
  converters::ConverterWindow& window = tolis_window({"/d", dlis("one.dlis"), "/a", alias(), "/i"});
  bool first_file = false;
  ASSERT_EQ(program_->View().AddInputRow(dlis("two.dlis"), "", first_file), 1);
  ASSERT_EQ(program_->View().AddInputRow(dlis("three.dlis"), "", first_file), 1);
  platform::ui::GridView& view = *window.grid_view();
  platform::ui::GridModel& grid = view.model();
  ASSERT_EQ(grid.row_count(), 3);
  grid.clear_selection();
  ASSERT_TRUE(grid.set_current(2, program_->View().FindColumn(converters::kInputNameColumn)));
  view.setFocus();
  window.update_commands();
  EXPECT_FALSE(window.action(tolis::ids::kDoConversion)->isEnabled());
  QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(grid.selected_rows(), (std::vector<platform::ui::RowRange>{{1, 3}}));
  window.update_commands();
  EXPECT_TRUE(window.action(tolis::ids::kDoConversion)->isEnabled());

  grid.clear_selection();
  ASSERT_TRUE(grid.set_current(2, program_->View().FindColumn(converters::kOutputNameColumn)));
  ASSERT_TRUE(grid.begin_edit());
  QWidget* editor = platform::ui::test_support::focus_target(view.editor());
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(grid.has_selected_rows());
  EXPECT_TRUE(grid.editing());
}

// The command keys work from the moment the window shows, as the program
// starts it, before the window system has made it active (Qt's window
// shortcuts wait for that): F1 and Shift+F1 open the help, the disk input
// key asks for the input files, each once. In tolis's and todlis's window.
class ConverterKeysBeforeActiveTest : public ConverterWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(ConverterKeysBeforeActiveTest, TheCommandKeysRunOnceBeforeTheWindowIsActive) {
  const bool tolis = std::string(GetParam()) == "tolis";
  converters::ConverterWindow& window = tolis ? tolis_window({"/i"}) : todlis_window({"/i"});
  const std::pair<QKeyCombination, int> keys[] = {
      {QKeyCombination(Qt::Key_F1), converters::kHelpCommand},
      {QKeyCombination(Qt::ShiftModifier, Qt::Key_F1), converters::kContextHelpCommand},
      {QKeyCombination(Qt::ControlModifier, tolis ? Qt::Key_D : Qt::Key_L),
       tolis ? tolis::ids::kDiskInput : todlis::ids::kDiskInput},
  };
  for (const auto& [key, command] : keys) {
    SCOPED_TRACE(from_qt(QKeySequence(key).toString()));
    if (window.HelpWindow().viewer() != nullptr) window.HelpWindow().viewer()->hide();
    const std::size_t asked = choosers_.requests().size();
    ASSERT_FALSE(window.isActiveWindow());
    platform::ui::test_support::expect_key_runs_once(window, key, window.action(command));
    if (command == converters::kHelpCommand || command == converters::kContextHelpCommand) {
      ASSERT_NE(window.HelpWindow().viewer(), nullptr);
      EXPECT_TRUE(window.HelpWindow().viewer()->isVisible());
    } else {
      EXPECT_EQ(choosers_.requests().size(), asked + 1);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ConverterKeysBeforeActiveTest, testing::Values("tolis", "todlis"));

// The output folder and name of the row being converted are locked: they
// look as the grid's read-only cells look while the row converts, and as
// before once it has ended.
TEST_F(ConverterWindowTest, TheOutputCellsLockedWhileTheirRowConvertsLookReadOnly) {
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  const platform::ui::GridModel& grid = window.grid_view()->model();
  const int read_only = program_->View().FindColumn(converters::kInputNameColumn);
  const int outputs[] = {program_->View().FindColumn(converters::kOutputFolderColumn),
                         program_->View().FindColumn(converters::kOutputNameColumn)};
  // The colour the grid paints: white for a cell without one of its own.
  const auto look = [&grid](int column) {
    return grid.style(1, column).interior.value_or(platform::ui::Rgb{255, 255, 255});
  };
  const auto editable = look(outputs[0]);
  ASSERT_NE(editable, look(read_only));
  ASSERT_TRUE(convert_row_while_running(window, [&] {
    for (const int column : outputs) {
      EXPECT_TRUE(grid.is_read_only(1, column));
      EXPECT_EQ(look(column), look(read_only)) << column;
    }
  }));
  for (const int column : outputs) {
    EXPECT_FALSE(grid.is_read_only(1, column));
    EXPECT_EQ(look(column), editable) << column;
  }
}

// F2 on a cell the user cannot edit (the input's name; the output name while
// its row converts) opens an editor that lies in the cell's own grey with
// its text readable there; once the row has ended the output name's open
// editor looks editable again.
TEST_F(ConverterWindowTest, AnEditorOpenedOnALockedCellLooksAsTheCell) {
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  platform::ui::GridView& view = *window.grid_view();
  platform::ui::GridModel& grid = view.model();
  const auto open = [&](int column) {
    grid.cancel_edit();
    EXPECT_TRUE(grid.set_current(1, column));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_F2);
    return view.editor();
  };
  const auto cell_ground = [&](int column) {
    const platform::ui::Rgb grey = grid.style(1, column).interior.value_or(platform::ui::Rgb{255, 255, 255});
    return QColor(grey.red, grey.green, grey.blue);
  };
  const auto expect_read_only_look = [&](QWidget* editor, int column) {
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->palette().color(QPalette::Base), cell_ground(column));
    EXPECT_GE(platform::ui::contrast(editor->palette().color(QPalette::Text), cell_ground(column)), 4.5);
  };
  const int input_name = program_->View().FindColumn(converters::kInputNameColumn);
  const int output_name = program_->View().FindColumn(converters::kOutputNameColumn);
  expect_read_only_look(open(input_name), input_name);
  ASSERT_TRUE(convert_row_while_running(window, [&] { expect_read_only_look(open(output_name), output_name); }));
  ASSERT_NE(view.editor(), nullptr);
  EXPECT_EQ(view.editor()->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
}

// Each way a user changes a row's output name while that row converts:
// the name typed into the cell (F2, the text, Enter, as the keys reach the
// grid), pasted by Edit > Paste, or an earlier edit taken back by Edit >
// Undo. The row goes on under the name the run read at its start: it ends
// "Done" naming the file written, and nothing is written under the other.
struct NameChangeWhileConverting {
  const char* what;
  const char* edited_before;  // the name the user gave before the run, if any
  void (*change)(converters::ConverterWindow& window, int column);
  const char* written;
  const char* never_written;
};

void PrintTo(const NameChangeWhileConverting& change, std::ostream* out) { *out << change.what; }

class OutputNameWhileConverting : public ConverterWindowTest,
                                  public ::testing::WithParamInterface<NameChangeWhileConverting> {};

TEST_P(OutputNameWhileConverting, TheRowBeingConvertedKeepsTheNameItIsWrittenUnder) {
  const NameChangeWhileConverting& change = GetParam();
  const std::string input = folder_.write("long.dlis", testsupport::demo_dlis(30000)).string();
  converters::ConverterWindow& window = tolis_window({"/d", input, "/a", alias(), "/i"});
  platform::ui::GridModel& grid = window.grid_view()->model();
  const int name = program_->View().FindColumn(converters::kOutputNameColumn);
  const auto edit_name = [&grid, name](const char* text) {
    ASSERT_TRUE(grid.set_current(1, name));
    ASSERT_TRUE(grid.begin_edit());
    grid.set_edit_text(text);
    ASSERT_TRUE(grid.end_edit());
  };
  if (change.edited_before != nullptr) edit_name(change.edited_before);
  ASSERT_TRUE(convert_row_while_running(window, [&] { change.change(window, name); }));
  EXPECT_EQ(grid.value(1, program_->View().FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_EQ(grid.value(1, name), change.written);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / change.written));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / change.never_written));
  // Once the row has ended its name is the user's again.
  edit_name("after.lis");
  EXPECT_EQ(grid.value(1, name), "after.lis");
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, OutputNameWhileConverting,
    ::testing::Values(
        NameChangeWhileConverting{"Typed", nullptr,
                                  [](converters::ConverterWindow& window, int column) {
                                    platform::ui::GridView& view = *window.grid_view();
                                    view.model().set_current(1, column);
                                    platform::ui::test_support::type_into_current_cell(view, QStringLiteral("other"));
                                  },
                                  "long.lis", "other.lis"},
        NameChangeWhileConverting{"Pasted", nullptr,
                                  [](converters::ConverterWindow& window, int column) {
                                    window.grid_view()->model().set_current(1, column);
                                    QGuiApplication::clipboard()->setText(QStringLiteral("other.lis"));
                                    window.update_commands();
                                    window.action(converters::kPasteCommand)->trigger();
                                  },
                                  "long.lis", "other.lis"},
        NameChangeWhileConverting{"Undone", "renamed.lis",
                                  [](converters::ConverterWindow& window, int) {
                                    window.update_commands();
                                    window.action(converters::kUndoCommand)->trigger();
                                  },
                                  "renamed.lis", "long.lis"}),
    [](const ::testing::TestParamInfo<NameChangeWhileConverting>& info) { return std::string(info.param.what); });

TEST_F(ConverterWindowTest, ClosingSavesThePlacementAndTheViewsSettings) {
  converters::ConverterWindow& window = tolis_window({"/i"});
  window.setGeometry(50, 60, 700, 300);
  EXPECT_TRUE(window.close());
  const platform::registry::Profile profile("DLIS to LIS Converter");
  converters::WindowPlacement placement;
  ASSERT_TRUE(converters::LoadWindowPlacement(profile, placement));
  EXPECT_EQ(placement.normal, (converters::WindowRect{50, 60, 750, 360}));
  EXPECT_EQ(profile.get_string("Settings", "LogFileName", ""), "DtoL.log");
}

converters::TapeDriveEntry drive(const char* device) {
  converters::TapeDriveEntry entry{};
  std::strcpy(entry.device, device);
  std::strcpy(entry.description, "test drive");
  return entry;
}

TEST_F(ConverterWindowTest, TheOptionsControlsWorkTheirModel) {
  platform::ui::SilentHelp help;
  const converters::OptionsDialogTraits traits{
      converters::OptionsKind::tolis, "DtoL.log", 0x18025, {}};
  converters::COptionsDlg model(traits, {boxes_, choosers_, help, [](platform::ui::MessageBoxes&) {
                                           return std::vector{drive("\\\\.\\Tape0")};
                                         }});
  model.deviceChoice = converters::COptionsDlg::kDiskDevice;
  model.outputModeChoice = converters::COptionsDlg::kSeparateFiles;
  model.blockSizeChoice = converters::COptionsDlg::kLargeBlocks;
  model.formatChoice = converters::COptionsDlg::kLisFormat;
  model.logName = "run";
  converters::OptionsDialog shown(model, tolis::TolisWindowTraits().options, nullptr);
  platform::ui::Dialog& dialog = shown.dialog();
  EXPECT_FALSE(dialog.control(ids::kDriveList)->isVisibleTo(&dialog));

  QTest::mouseClick(qobject_cast<QRadioButton*>(dialog.control(ids::kTapeDevice)), Qt::LeftButton);
  EXPECT_TRUE(dialog.control(ids::kDriveList)->isVisibleTo(&dialog));
  EXPECT_EQ(dialog.list_item(ids::kDriveList, 0), "\\\\.\\Tape0 -- test drive");
  EXPECT_EQ(dialog.text(ids::kTapeLabel), "\\\\.\\Tape0");
  EXPECT_EQ(dialog.radio_choice(ids::kSeparateFiles), converters::COptionsDlg::kCombinedFile);

  QTest::mouseClick(qobject_cast<QRadioButton*>(dialog.control(ids::kTifFormat)), Qt::LeftButton);
  QTest::mouseClick(qobject_cast<QPushButton*>(dialog.control(ids::kOptionsHelp)), Qt::LeftButton);
  EXPECT_EQ(help.contexts(), std::vector<unsigned long>{0x18025});
  dialog.accept();
  EXPECT_EQ(model.formatChoice, converters::COptionsDlg::kTifFormat);
  EXPECT_EQ(model.outputTape, "\\\\.\\Tape0");
  EXPECT_EQ(model.logName, "run.log");
  EXPECT_EQ(dialog.text(ids::kLogName), "run.log");
}

TEST_F(ConverterWindowTest, TheSelectTapeAndStartupDialogsHandTheirChoicesOver) {
  platform::ui::SilentHelp help;
  converters::CSelectTapeDlg tape(
      {boxes_, choosers_, help, [](platform::ui::MessageBoxes&) {
         return std::vector{drive("\\\\.\\Tape0"), drive("\\\\.\\Tape1")};
       }});
  tape.outputTape = "\\\\.\\Tape0";
  converters::SelectTapeDialog tape_shown(tape, nullptr);
  ASSERT_TRUE(tape.OnInitDialog());
  auto* list = qobject_cast<QListWidget*>(tape_shown.dialog().control(ids::kInputDriveList));
  ASSERT_NE(list, nullptr);
  list->addItems(
      {QStringLiteral("\\\\.\\Tape0 -- test drive"), QStringLiteral("\\\\.\\Tape1 -- test drive")});
  list->setCurrentRow(1);
  EXPECT_EQ(tape.selectedDevice, "\\\\.\\Tape1");

  converters::CStartupDlg startup;
  startup.openOptions = 1;
  converters::StartupDialog startup_shown(startup, todlis::TodlisWindowTraits(), help, nullptr);
  platform::ui::Dialog& dialog = startup_shown.dialog();
  EXPECT_TRUE(dialog.checked(ids::kOpenOptions));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("LIS to DLIS Startup"));
  QTest::mouseClick(qobject_cast<QCheckBox*>(dialog.control(ids::kDoNotShow)), Qt::LeftButton);
  QTest::mouseClick(qobject_cast<QPushButton*>(dialog.control(ids::kStartupHelp)), Qt::LeftButton);
  dialog.accept();
  EXPECT_EQ(startup.doNotShow, 1);
  EXPECT_EQ(help.contexts(), std::vector<unsigned long>{0x10408});
}

// The fields of the dialogs the user only reads (the log folder and the
// alias file's folder and name of the Options, the alias file's creation
// text) lie on the
// dialog's face with its text colour, not in an editable field's white.
TEST_F(ConverterWindowTest, TheDialogsReadOnlyFieldsLookReadOnly) {
  platform::ui::SilentHelp help;
  converters::COptionsDlg options(
      {converters::OptionsKind::tolis, "DtoL.log", 0x18025, {}},
      {boxes_, choosers_, help, [](platform::ui::MessageBoxes&) { return std::vector<converters::TapeDriveEntry>{}; }});
  converters::OptionsDialog options_shown(options, tolis::TolisWindowTraits().options, nullptr);
  converters::CAliasInfoDlg alias;
  alias.creationText = "demo aliases";
  converters::AliasInfoDialog alias_shown(alias, tolis::TolisWindowTraits().alias_info, help, nullptr);
  struct Case {
    const char* name;
    platform::ui::Dialog& dialog;
    std::vector<int> read_only;
  };
  const Case cases[] = {
      {"Options", options_shown.dialog(), {ids::kLogFolder, ids::kAliasFolder, ids::kAliasName}},
      {"Alias File information", alias_shown.dialog(), {ids::kCreationText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QPalette face = c.dialog.palette();
    for (const int id : c.read_only) {
      auto* field = qobject_cast<QLineEdit*>(c.dialog.control(id));
      ASSERT_NE(field, nullptr) << id;
      EXPECT_TRUE(field->isReadOnly()) << id;
      EXPECT_EQ(field->palette().color(QPalette::Base), face.color(QPalette::Window)) << id;
      EXPECT_EQ(field->palette().color(QPalette::Text), face.color(QPalette::WindowText)) << id;
    }
  }
}

// F1 anywhere in a dialog that has a Help button asks for the same topic.
TEST_F(ConverterWindowTest, F1InADialogAsksForItsHelpAsItsHelpButtonDoes) {
  platform::ui::SilentHelp help;
  converters::COptionsDlg options(
      {converters::OptionsKind::tolis, "DtoL.log", 0x18025, {}},
      {boxes_, choosers_, help, [](platform::ui::MessageBoxes&) { return std::vector<converters::TapeDriveEntry>{}; }});
  options.deviceChoice = converters::COptionsDlg::kDiskDevice;
  converters::OptionsDialog options_shown(options, tolis::TolisWindowTraits().options, nullptr);
  converters::CAliasInfoDlg alias;
  alias.creationText = "demo aliases";
  converters::AliasInfoDialog alias_shown(alias, tolis::TolisWindowTraits().alias_info, help, nullptr);
  converters::CStartupDlg startup;
  converters::StartupDialog startup_shown(startup, tolis::TolisWindowTraits(), help, nullptr);
  struct Case {
    const char* name;
    platform::ui::Dialog& dialog;
    int help_button;
  };
  const Case cases[] = {
      {"Options", options_shown.dialog(), ids::kOptionsHelp},
      {"Alias File information", alias_shown.dialog(), ids::kAliasInfoHelp},
      {"Startup", startup_shown.dialog(), ids::kStartupHelp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTest::mouseClick(qobject_cast<QPushButton*>(c.dialog.control(c.help_button)), Qt::LeftButton);
    ASSERT_FALSE(help.contexts().empty());
    const unsigned long by_button = help.contexts().back();
    const std::size_t asked = help.contexts().size();
    c.dialog.show();
    QApplication::setActiveWindow(&c.dialog);
    QTest::keyClick(&c.dialog, Qt::Key_F1);
    ASSERT_EQ(help.contexts().size(), asked + 1);
    EXPECT_EQ(help.contexts().back(), by_button);
    EXPECT_TRUE(c.dialog.isVisible());
    c.dialog.hide();
  }
}

// The titles handed to the window system are the program's texts alone (no
// program name appended), an untitled box takes the program's title, and
// every window carries the program's icon.
TEST_F(ConverterWindowTest, EveryWindowShowsTheProgramsOwnTitleAndIcon) {
  struct Case {
    converters::ProgramTraits traits;
    const char* frame;
    const char* startup;
    const char* about;
  };
  const Case cases[] = {
      {tolis::TolisWindowTraits(), "Veltrane - DLIS to LIS Converter", "DLIS to LIS Startup",
       "About DLIS to LIS Converter"},
      {todlis::TodlisWindowTraits(), "Veltrane - LIS to DLIS Converter", "LIS to DLIS Startup",
       "About LIS to DLIS Converter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traits.title);
    converters::PrepareConverterApplication(c.traits);
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    converters::ConverterWindow window(commands_, c.traits);
    window.setWindowTitle(QString::fromLatin1(c.frame));
    window.show();
    EXPECT_EQ(window.windowHandle()->title(), QString::fromLatin1(c.frame));
    EXPECT_FALSE(window.windowIcon().isNull());

    platform::ui::SilentHelp help;
    converters::CStartupDlg startup;
    converters::StartupDialog startup_shown(startup, c.traits, help, &window);
    startup_shown.dialog().show();
    EXPECT_EQ(startup_shown.dialog().windowHandle()->title(), QString::fromLatin1(c.startup));
    converters::AboutDialog about(c.traits, &window);
    about.dialog().show();
    EXPECT_EQ(about.dialog().windowHandle()->title(), QString::fromLatin1(c.about));

    EXPECT_EQ(platform::ui::test_support::title_shown_by<QMessageBox>(
                  [&window] { platform::ui::QtMessageBoxes(&window).warn("Conversion was cancelled"); }),
              QString::fromLatin1(c.traits.title));

    // The help viewer's caption follows the rule of every program's.
    window.Help().show_contents();
    ASSERT_NE(window.HelpWindow().viewer(), nullptr);
    EXPECT_EQ(window.HelpWindow().viewer()->windowHandle()->title(),
              QString::fromLatin1(c.traits.title) + QStringLiteral(" Help"));
  }
}

}  // namespace
