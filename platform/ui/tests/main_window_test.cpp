/*
 * Drives a main window built from a command table, and the dialogs, message boxes, file choosers
 * and small helpers used beside it, through real Qt widgets and simulated keys and clicks. The
 * window tests register commands and update handlers in a table, build the window from it, then
 * compare the handlers' counters and flags with what menus, tool bar and status bar show. Modal
 * boxes block their caller, so a callback is registered with when_shown before the call that opens
 * the box; it reads the box and answers it. Expected values are mostly written out as literals, so
 * a changed default shows up as a failure here.
 */
#include "platform/ui/main_window.h"

#include <QtCore/QEventLoop>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDropEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/help_key.h"
#include "platform/ui/local_loop.h"
#include "platform/ui/program_identity.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/row_splitter.h"
#include "platform/ui/tests/when_shown.h"
#include "platform/ui/timer_set.h"
#include "platform/ui/wait_cursor.h"

namespace {

using platform::ui::CommandState;
using platform::ui::CommandTable;
using platform::ui::MainWindow;

// Command ids must be nonzero here, because 0 in a tool bar list stands for a separator.
constexpr int kOptions = 32805;
constexpr int kConvert = 32792;
constexpr int kShowStartup = 32819;

// A window with three commands: Options (Ctrl+O), Do Conversion (disabled
// while `busy`) and a checked toggle; a status bar like tolis's.
struct WindowFixture {
  // Members are destroyed in reverse order, so the window goes before the table it was built from
  // and before the flags and counter its handlers reach through this.
  CommandTable table;
  bool busy = false;
  bool startup_shown = true;
  int options_runs = 0;
  // Created at the end of the constructor, once the table holds its commands and handlers. The
  // handlers capture this, so a fixture has to stay where it was constructed.
  std::unique_ptr<MainWindow> window;

  WindowFixture() {
    // The last string holds two texts split by a newline: the part before it becomes the action's
    // status tip, the part after it the tool tip. The tab in the label sets off the key text,
    // while the key itself comes from the list that follows.
    table.add({kOptions, "&Convert", "Options\tCtrl+O", {"Ctrl+O"}, "Set Conversion Options\nSet Options"});
    table.add_separator("&Convert");
    table.add({kConvert, "&Convert", "&Do Conversion", {}, "Do the conversion\nConvert Files"});
    table.add({kShowStartup, "&View", "Show Startup Dialog", {}, "Show the Startup Dialog Box"});
    // The 0 makes a separator, so this list gives three tool bar actions. The toggle is left out
    // and is reached through its menu.
    table.set_tool_bar({kOptions, 0, kConvert});
    table.on_command(kOptions, [this] { ++options_runs; });
    table.on_command(kConvert, [] {});
    table.on_update(kConvert, [this](CommandState& state) { state.enabled = !busy; });
    table.on_command(kShowStartup, [this] { startup_shown = !startup_shown; });
    // The check mark is derived from startup_shown each time the handlers run, so the flag stays
    // the one source of the state and the action merely mirrors it.
    table.on_update(kShowStartup, [this](CommandState& state) { state.checked = startup_shown; });
    // Seven strings make seven panes. They do not become the panes' text: a new window reads ""
    // from each of them, even from the one given "8192".
    window = std::make_unique<MainWindow>(table, std::vector<std::string>{"", "8192", "LIS", "SEP ", "CAP", "NUM", "SCRL"});
    window->resize(770, 400);
  }
};

// Menus are made from the distinct menu names of the table: two entries name &Convert and one
// &View, which gives two menus, with the separator counted as an item of the first.
TEST(MainWindowTest, MenusKeysAndToolBarComeFromTheCommandTable) {
  WindowFixture f;
  f.window->show();
  f.window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));

  QList<QAction*> menus = f.window->menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&Convert"));
  QList<QAction*> items = menus[0]->menu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_TRUE(items[1]->isSeparator());
  QAction* options = f.window->action(kOptions);
  // The menu holds the very action that action() returns, and the tool bar finds its button by the
  // same one. Enabling or checking that action therefore changes both places together.
  EXPECT_EQ(items[0], options);
  EXPECT_EQ(options->statusTip(), QStringLiteral("Set Conversion Options"));
  EXPECT_EQ(options->toolTip(), QStringLiteral("Set Options"));
  EXPECT_EQ(f.window->tool_bar()->actions().size(), 3);

  QTest::keyClick(f.window.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(f.options_runs, 1);
  f.window->tool_bar()->widgetForAction(options)->setFocus();
  QTest::mouseClick(f.window->tool_bar()->widgetForAction(options), Qt::LeftButton);
  // The counter runs on from the key press above, so 2 means the button click added exactly one
  // run.
  EXPECT_EQ(f.options_runs, 2);
}

// A key of the table runs its command once from the moment the window
// shows, before the window system has made it active (Qt's window
// shortcuts wait for that), just as the shortcut does after: the focused
// widget does not get the key as well, unless it claims the key for itself
// (a line's Ctrl+C); a disabled command's key runs nothing and goes on to
// the focused widget (the spin box steps up).
TEST(MainWindowTest, AKeyRunsItsCommandOnceWhetherOrNotTheWindowIsActive) {
  constexpr int kHelp = 57670;
  constexpr int kZoomIn = 32850;
  constexpr int kCopy = 57634;
  // One row is a key press with its expected outcome: how often each of the four commands ran, and
  // where the spin box stands afterwards.
  struct Case {
    const char* what;
    QKeyCombination key;
    // Chooses the widget that has the focus, which matters because that widget may claim the key
    // before the window's commands are considered.
    bool to_the_spin_box;  // else to the line
    bool zoom_enabled;
    int helps, options, zooms, copies;
    int spin_value;  // from 5
  };
  // The two Page Up rows differ just in whether the command is enabled. Enabled, Zoom In runs once
  // and the spin box stays at 5; disabled, the key reaches the spin box, whose page step is ten
  // single steps, so 5 becomes 15. In the last row the line keeps Ctrl+C for its own copying, so
  // the Copy command counts 0.
  const Case cases[] = {
      {"F1", QKeyCombination(Qt::Key_F1), true, true, 1, 0, 0, 0, 5},
      {"Ctrl+O in the line", QKeyCombination(Qt::ControlModifier, Qt::Key_O), false, true, 0, 1, 0, 0, 5},
      {"Page Up, which the spin box steps by unclaimed", QKeyCombination(Qt::Key_PageUp), true, true, 0, 0, 1, 0, 5},
      {"Page Up, its command disabled", QKeyCombination(Qt::Key_PageUp), true, false, 0, 0, 0, 0, 15},
      {"Ctrl+C, which the line claims", QKeyCombination(Qt::ControlModifier, Qt::Key_C), false, true, 0, 0, 0, 0, 5},
  };
  // Each row is played in both window states with the same expectations. Table, counters and
  // window are made anew inside the loop, so no count or spin value carries over from one round to
  // the next.
  for (const bool active : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (active ? ", the window active" : ", before the window is active"));
      CommandTable table;
      int helps = 0, options = 0, zooms = 0, copies = 0;
      table.add({kHelp, "", "Help", {"F1"}, ""});
      table.add({kOptions, "&Convert", "Options\tCtrl+O", {"Ctrl+O"}, ""});
      table.add({kZoomIn, "&View", "Zoom In\tPg Up", {"PgUp"}, ""});
      table.add({kCopy, "&Edit", "&Copy\tCtrl+C", {"Ctrl+C"}, ""});
      table.on_command(kHelp, [&helps] { ++helps; });
      table.on_command(kOptions, [&options] { ++options; });
      table.on_command(kZoomIn, [&zooms] { ++zooms; });
      table.on_update(kZoomIn, [&c](CommandState& state) { state.enabled = c.zoom_enabled; });
      table.on_command(kCopy, [&copies] { ++copies; });
      MainWindow window(table, {""});
      auto* central = new QWidget(&window);
      auto* line = new QLineEdit(QStringLiteral("abc"), central);
      auto* spin = new QSpinBox(central);
      spin->setRange(0, 100);
      spin->setValue(5);
      auto* layout = new QVBoxLayout(central);
      layout->addWidget(line);
      layout->addWidget(spin);
      window.setCentralWidget(central);
      window.show();
      if (active) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
      }
      // Guards the premise of the round. If the window were already active in the first pass, the
      // press would go through Qt's shortcuts and the path before activation would not be tested.
      ASSERT_EQ(window.isActiveWindow(), active);
      (c.to_the_spin_box ? static_cast<QWidget*>(spin) : line)->setFocus();
      // The window's own focusWidget() names the child chosen by setFocus() even while the window
      // is inactive; QApplication::focusWidget() would give null then.
      QTest::keyClick(window.focusWidget(), c.key.key(), c.key.keyboardModifiers());
      EXPECT_EQ(helps, c.helps);
      EXPECT_EQ(options, c.options);
      EXPECT_EQ(zooms, c.zooms);
      EXPECT_EQ(copies, c.copies);
      EXPECT_EQ(spin->value(), c.spin_value);
      // The text must be untouched in each row: Ctrl+O must not type anything into the line, and
      // Ctrl+C only copies.
      EXPECT_EQ(line->text(), QStringLiteral("abc"));
    }
  }
}

// Follows the enabled and checked state from the update handlers to the actions and their buttons,
// first by an explicit update_commands() and then without one.
TEST(MainWindowTest, UpdateHandlersGreyDisabledCommandsAndCheckToggles) {
  WindowFixture f;
  f.window->show();
  QAction* convert = f.window->action(kConvert);
  QWidget* button = f.window->tool_bar()->widgetForAction(convert);
  EXPECT_TRUE(convert->isEnabled());
  EXPECT_TRUE(button->isEnabled());

  f.busy = true;
  f.window->update_commands();
  EXPECT_FALSE(convert->isEnabled());
  EXPECT_FALSE(button->isEnabled());
  convert->trigger();  // a disabled action does not run

  // The idle pass runs the handlers by itself once events are done.
  f.busy = false;
  // No update_commands() is called here. The loop runs for about 5 ms, which leaves it moments
  // with no events pending, and the action can become enabled again only if the window ran the
  // handlers by itself.
  QEventLoop idle;
  QTimer::singleShot(5, &idle, &QEventLoop::quit);
  idle.exec();
  EXPECT_TRUE(convert->isEnabled());

  QAction* startup = f.window->action(kShowStartup);
  // The table entry says nothing about being checkable; what sets this command apart is that its
  // update handler sets state.checked.
  EXPECT_TRUE(startup->isCheckable());
  EXPECT_TRUE(startup->isChecked());
  // Triggering runs the command, which turns startup_shown to false. The action has to agree with
  // the flag right after, with no update call or event loop in between.
  startup->trigger();
  EXPECT_FALSE(f.startup_shown);
  EXPECT_FALSE(startup->isChecked());
}

TEST(MainWindowTest, StatusPanesAndTheProgressBarOverTheFirstPane) {
  WindowFixture f;
  f.window->show();
  ASSERT_EQ(f.window->pane_count(), 7);
  for (int pane = 0; pane < 7; ++pane) EXPECT_EQ(f.window->pane_text(pane), "") << pane;
  f.window->set_pane_text(0, "Scanning DLIS File");
  f.window->set_pane_text(1, "8192");
  EXPECT_EQ(f.window->pane_text(0), "Scanning DLIS File");
  EXPECT_EQ(f.window->pane_text(1), "8192");
  QApplication::processEvents();

  {
    // The scope is the point of this block: the progress object owns the bar's time on the status
    // bar, and leaving the scope has to remove it.
    auto progress = f.window->create_progress(300);
    QProgressBar* bar = progress->bar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->parentWidget(), f.window->statusBar());
    QList<QLabel*> labels = f.window->statusBar()->findChildren<QLabel*>();
    ASSERT_FALSE(labels.empty());
    // With the range 0 to 24 and a step of 10, the first two steps give 10 and 20. The third would
    // reach 30, which is past 24, so the range's length is taken off: 30 - 24 = 6.
    progress->set_range(0, 24);
    progress->set_step(10);
    progress->step_it();
    progress->step_it();
    EXPECT_EQ(progress->position(), 20);
    progress->step_it();  // past the end it starts again
    EXPECT_EQ(progress->position(), 6);
  }
  // Checked with no event processing in between, so the bar must be deleted at once; a
  // deleteLater() would still leave it among the children here.
  EXPECT_TRUE(f.window->statusBar()->findChildren<QProgressBar*>().empty());
}

// Extends the fixture's table and then builds a second window from it, since the fixture's own
// window was made before the new command existed. That first window is not shown.
TEST(MainWindowTest, CommandsOfNoMenuHaveKeysAndButtonsOnlyAndPanesTheirWidgets) {
  WindowFixture f;
  constexpr int kSearch = 32777;
  int searches = 0;
  // An empty menu name keeps the command out of the menu bar, so the count of menus below stays 2
  // and none has an empty title. The action still exists, for its key and its button.
  f.table.add({kSearch, "", "Search", {"F3"}, "Search\nSearch"});
  f.table.on_command(kSearch, [&] { ++searches; });
  f.table.set_tool_bar({kOptions, 0, kSearch});
  MainWindow window(f.table, {"", "Ln 0000, Col 000"});
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QList<QAction*> menus = window.menuBar()->actions();
  ASSERT_EQ(menus.size(), 2);
  for (QAction* menu : menus) EXPECT_FALSE(menu->text().isEmpty());
  ASSERT_NE(window.action(kSearch), nullptr);
  EXPECT_TRUE(window.tool_bar()->actions().contains(window.action(kSearch)));
  QTest::keyClick(&window, Qt::Key_F3);
  EXPECT_EQ(searches, 1);

  ASSERT_NE(window.pane_widget(1), nullptr);
  EXPECT_EQ(window.pane_widget(1)->parentWidget(), window.statusBar());
  // The window has two panes, numbered 0 and 1; an index past the last gives nullptr rather than a
  // widget.
  EXPECT_EQ(window.pane_widget(2), nullptr);
}

// Sends the drag and drop events straight to the window, then tries to close it with a guard that
// first refuses and later agrees.
TEST(MainWindowTest, DroppedFilesAndTheCloseGuard) {
  WindowFixture f;
  std::vector<std::string> dropped;
  f.window->set_drop_handler([&](const std::vector<std::string>& paths) { dropped = paths; });
  EXPECT_TRUE(f.window->acceptDrops());
  f.window->show();
  QMimeData data;
  // The web address sits between two local files to show that it is dropped from the list while
  // the files keep their order.
  data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/A.DLIS")), QUrl(QStringLiteral("https://x/y")),
                QUrl::fromLocalFile(QStringLiteral("/data/b.txt"))});
  QPoint inside = f.window->rect().center();
  // A drop is preceded by a drag enter event, and the window has to accept that one for the window
  // system to offer it the drop.
  QDragEnterEvent enter(inside, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(inside), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(f.window.get(), &drop);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/data/A.DLIS", "/data/b.txt"}));

  bool converting = true;
  // The guard answers whether the window may close, so true lets it go. It reads converting by
  // reference, which is why changing the variable below is enough to change the answer.
  f.window->set_close_guard([&] { return !converting; });
  EXPECT_FALSE(f.window->close());
  EXPECT_TRUE(f.window->isVisible());
  converting = false;
  EXPECT_TRUE(f.window->close());
}

TEST(WindowServicesTest, WaitCursorSplitterTimersAndTheLocalLoop) {
  {
    // The override cursor lives as long as this object; the null check after the block shows that
    // its destructor took the cursor off again.
    platform::ui::WaitCursor waiting;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  platform::ui::RowSplitter splitter({new QLabel(QStringLiteral("settings")), new QLabel(QStringLiteral("grid"))});
  splitter.resize(300, 400);
  splitter.show();
  // The arguments are the row, its height and its minimum height: the row becomes 17 high and its
  // widget may shrink to 5.
  splitter.set_row_height(0, 17, 5);
  EXPECT_EQ(splitter.row_height(0), 17);
  EXPECT_EQ(splitter.widget(0)->minimumHeight(), 5);

  std::vector<int> fired;
  // The callback has to name the timer set it is handed to, which does not exist yet when the
  // lambda is written. The pointer is filled in before the first start(), so it is set by the time
  // a timer fires.
  platform::ui::TimerSet* self = nullptr;
  platform::ui::TimerSet timers([&](int id) {
    fired.push_back(id);
    if (id == 8) self->stop(8);  // a timer may end itself
  });
  self = &timers;
  timers.start(8, 1);
  QTRY_VERIFY_WITH_TIMEOUT(!timers.running(8), 5000);
  // Forgets the firings of timer 8, so that front() below can only come from timer 7.
  fired.clear();
  timers.start(7, 1);
  EXPECT_TRUE(timers.running(7));
  QTRY_VERIFY_WITH_TIMEOUT(!fired.empty(), 5000);
  EXPECT_EQ(fired.front(), 7);
  EXPECT_TRUE(timers.stop(7));
  // stop() tells whether it ended a running timer, so a second call for the same id gives false.
  EXPECT_FALSE(timers.stop(7));
  EXPECT_FALSE(timers.running(7));

  // A worker ends the window thread's wait with a queued call; one that ends
  // before the wait starts ends it at once.
  platform::ui::LocalLoop loop;
  std::atomic<bool> worked{false};
  std::thread worker([&] {
    // Set before finish(), so the flag is already true when the loop ends and it is checked.
    worked = true;
    loop.finish(42);
  });
  // This must stay an EXPECT: an ASSERT that failed would leave the test before join(), and
  // destroying a thread that is still joinable ends the process.
  EXPECT_EQ(loop.run(), 42);
  worker.join();
  EXPECT_TRUE(worked);
  platform::ui::LocalLoop early;
  early.finish(5);
  // Delivers the queued finish, so the loop is finished before run() is called, and run() has to
  // return 5 without waiting for anything.
  QApplication::processEvents();
  EXPECT_TRUE(early.finished());
  EXPECT_EQ(early.run(), 5);
}

TEST(DialogTest, ControlsAreReachedByTheirIds) {
  platform::ui::Dialog dialog("DLIS to LIS Options");
  // add() gives the control back with its own type, so the button can be clicked directly while
  // later calls reach it by its id.
  auto* tape = dialog.add(1029, new QRadioButton(QStringLiteral("SCSI TAPE"), &dialog));
  dialog.add(1030, new QRadioButton(QStringLiteral("Disk"), &dialog));
  dialog.add(1014, new QLineEdit(&dialog));
  dialog.add(1069, new QCheckBox(QStringLiteral("Yes"), &dialog));
  dialog.add(1013, new QListWidget(&dialog));
  dialog.add(1060, new QLabel(QStringLiteral("Select a Tape Drive"), &dialog));
  auto* ok = dialog.add(platform::ui::kIdOk, new QPushButton(QStringLiteral("OK"), &dialog));
  // The first id names the group, and a choice is a position in this list: 0 is 1029, 1 is 1030,
  // and -1 means that none is chosen.
  dialog.make_radio_group({1029, 1030});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("DLIS to LIS Options"));

  EXPECT_EQ(dialog.radio_choice(1029), -1);
  dialog.set_radio_choice(1029, 1);
  EXPECT_EQ(dialog.radio_choice(1029), 1);
  // Records the order in which commands run. The calls below mix user input with settings made by
  // the program, and the list compared near the end shows which of them count.
  std::vector<int> commands;
  dialog.on_command(1029, [&] { commands.push_back(1029); });
  dialog.on_command(1014, [&] { commands.push_back(1014); });
  dialog.on_command(1013, [&] { commands.push_back(1013); });
  tape->click();  // the user's choice runs its command and clears the other
  EXPECT_EQ(dialog.radio_choice(1029), 0);
  tape->click();  // a chosen button stays chosen
  EXPECT_EQ(dialog.radio_choice(1029), 0);
  dialog.set_radio_choice(1029, -1);
  EXPECT_EQ(dialog.radio_choice(1029), -1);
  dialog.set_radio_choice(1029, 1);  // a program's setting runs none

  dialog.set_text(1014, "DtoL");
  EXPECT_EQ(dialog.text(1014), "DtoL");
  QTest::keyClicks(dialog.control(1014), QStringLiteral(".log"));
  EXPECT_EQ(dialog.text(1014), "DtoL.log");
  dialog.set_checked(1069, true);
  EXPECT_TRUE(dialog.checked(1069));
  dialog.add_list_item(1013, "/dev/nst0 -- DDS");
  dialog.add_list_item(1013, "/dev/nst1 -- DLT");
  EXPECT_EQ(dialog.list_count(1013), 2);
  EXPECT_EQ(dialog.list_selection(1013), -1);
  // Moves the selection on the list widget itself, as a user's choice would, so it runs the
  // command of 1013; adding the two items before it ran none.
  static_cast<QListWidget*>(dialog.control(1013))->setCurrentRow(1);
  EXPECT_EQ(dialog.list_item(1013, dialog.list_selection(1013)), "/dev/nst1 -- DLT");
  dialog.show();
  // The dialog is shown first because a child of a hidden dialog is never visible, and the check
  // would then pass without show_control() doing anything.
  dialog.show_control(1060, false);
  EXPECT_FALSE(dialog.control(1060)->isVisible());
  dialog.enable_control(1030, false);
  EXPECT_FALSE(dialog.control(1030)->isEnabled());
  // The single 1029 is the first click; the second click on the chosen button and the settings by
  // program add none. The four 1014 are the characters of ".log", one run for each, while
  // set_text() added none. The 1013 is the change of row.
  EXPECT_EQ(commands, (std::vector<int>{1029, 1014, 1014, 1014, 1014, 1013}));

  bool allow = false;
  // The handler decides whether OK may end the dialog: while it gives false the dialog stays open,
  // and once it gives true the dialog closes as accepted.
  dialog.on_ok([&] { return allow; });
  ok->click();
  EXPECT_TRUE(dialog.isVisible());
  allow = true;
  ok->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // An id with no control is tolerated: the lookup gives nullptr and the text is empty.
  EXPECT_EQ(dialog.control(999), nullptr);
  EXPECT_EQ(dialog.text(999), "");
}

TEST(DialogTest, AReadOnlyEditShowsItsTextFromTheStart) {
  platform::ui::Dialog dialog("Alias File information");
  auto* creation = dialog.add(1052, new QLineEdit(&dialog));
  creation->setReadOnly(true);
  // Far narrower than the text set below, so the cursor's position decides which part of it can be
  // seen.
  creation->setFixedWidth(60);
  dialog.show();
  dialog.set_text(1052, "Aliases of the Petrel channels, written 1998-04-02 by the field office");
  // The edit scrolls to keep its cursor in view: at 0 the start shows.
  EXPECT_EQ(creation->cursorPosition(), 0);
}

using platform::ui::test_support::when_shown;

// F1 asks for a dialog's help once, before the dialog is active (a plain
// key reaching it) and after (its shortcut), from whichever control has it.
TEST(DialogTest, TheHelpKeyAsksForTheHelpBeforeAndAfterTheDialogIsActive) {
  QDialog dialog;
  auto* edit = new QLineEdit(&dialog);
  int asked = 0;
  platform::ui::on_help_key(dialog, [&asked] { ++asked; });
  dialog.show();
  edit->setFocus();
  // Makes sure the first press takes the path before activation; an active dialog would answer
  // through its shortcut instead.
  ASSERT_FALSE(dialog.isActiveWindow());
  QTest::keyClick(edit, Qt::Key_F1);
  EXPECT_EQ(asked, 1);
  // The same key with Shift is a different key and must not ask for help, so the count stays at 1.
  QTest::keyClick(edit, Qt::Key_F1, Qt::ShiftModifier);
  EXPECT_EQ(asked, 1);

  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(edit, Qt::Key_F1);
  // 2 and not 3: once the dialog is active, the shortcut and the plain key handling must not both
  // answer the same press.
  EXPECT_EQ(asked, 2);
}

TEST(DialogServicesTest, BoxesShowTheCriticalIconAndThePreferredAnswer) {
  platform::ui::QtMessageBoxes boxes;
  using platform::ui::BoxAnswer;
  using platform::ui::BoxButtons;
  using platform::ui::BoxIcon;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString default_text;
  // Registered before the box is opened, because show_preferring() does not return until the box
  // is answered. What the test wants to know is copied out here, while the box is up.
  when_shown<QMessageBox>([&](QMessageBox& box) {
    icon = box.icon();
    default_text = box.defaultButton()->text();
    // Return presses the default button, so the answer No proves that the preferred answer was
    // really made the default, not merely reported.
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(boxes.show_preferring("Cancel the run?", "Please Confirm!", BoxButtons::yes_no, BoxIcon::critical,
                                  BoxAnswer::no),
            BoxAnswer::no);
  EXPECT_EQ(icon, QMessageBox::Critical);
  // Button texts may carry an & that marks the access key; it is removed so that just the word is
  // compared.
  EXPECT_EQ(default_text.remove(QLatin1Char('&')), QStringLiteral("No"));

  when_shown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(boxes.show("Go on?", "", BoxButtons::ok_cancel, BoxIcon::none), BoxAnswer::ok);

  // Fakes that show no preferred button answer as show() does.
  platform::ui::ScriptedMessageBoxes scripted;
  // The scripted answer is yes while the preferred one is no, so a result of yes shows that the
  // preference did not override the script.
  scripted.script(BoxAnswer::yes);
  EXPECT_EQ(scripted.show_preferring("Sure?", "", BoxButtons::yes_no, BoxIcon::question, BoxAnswer::no),
            BoxAnswer::yes);
  EXPECT_EQ(scripted.texts(), std::vector<std::string>{"Sure?"});
}

// A Yes/No/Cancel box shows its three buttons; Esc answers Cancel, never
// No (which would drop what the question was about).
TEST(DialogServicesTest, AYesNoCancelBoxAnswersCancelToEsc) {
  platform::ui::QtMessageBoxes boxes;
  using platform::ui::BoxAnswer;
  using platform::ui::BoxButtons;
  using platform::ui::BoxIcon;
  QMessageBox::StandardButtons shown;
  when_shown<QMessageBox>([&](QMessageBox& box) {
    shown = box.standardButtons();
    QTest::keyClick(&box, Qt::Key_Escape);
  });
  EXPECT_EQ(
      boxes.show("Save changes to Untitled?", "", BoxButtons::yes_no_cancel, BoxIcon::question),
      BoxAnswer::cancel);
  EXPECT_EQ(shown, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  // With no preferred answer, Return takes the first button, so the default here is Yes while Esc
  // still means Cancel.
  when_shown<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
  EXPECT_EQ(
      boxes.show("Save changes to Untitled?", "", BoxButtons::yes_no_cancel, BoxIcon::question),
      BoxAnswer::yes);
}

TEST(DialogServicesTest, TheChooserShowsTheFilterOfItsIndexFirst) {
  platform::ui::QtFileChoosers choosers;
  platform::ui::FileRequest request;
  request.title = "Open Log Ascii Standard Files";
  // Label and pattern alternate, separated by bars, which makes three filters. The index counts
  // from 1, so 2 selects the TXT pair, and the chooser shows the label alone.
  request.filter = "Log Ascii Standard (*.las)|*.las|TXT Files (*.txt)|*.txt|All Files (*.*)|*.*";
  request.filter_index = 2;
  QString shown_filter;
  QString title;
  when_shown<QFileDialog>([&](QFileDialog& chooser) {
    shown_filter = chooser.selectedNameFilter();
    title = chooser.windowTitle();
    chooser.reject();
  });
  // The callback rejected the chooser, and a cancelled choice comes back as an empty list;
  // save_as() below answers the same case with an empty string.
  EXPECT_TRUE(choosers.open_files(request).empty());
  EXPECT_EQ(title, QStringLiteral("Open Log Ascii Standard Files"));
  EXPECT_EQ(shown_filter, QStringLiteral("TXT Files (*.txt)"));

  request.filter_index = 9;  // past the list: the first
  when_shown<QFileDialog>([&](QFileDialog& chooser) {
    shown_filter = chooser.selectedNameFilter();
    chooser.reject();
  });
  EXPECT_EQ(choosers.save_as(request), "");
  EXPECT_EQ(shown_filter, QStringLiteral("Log Ascii Standard (*.las)"));
}

TEST(DialogServicesTest, AnUntitledBoxShowsTheProgramTitleAloneAndEveryWindowTheProgramIcon) {
  // Title and icon are set for the whole application, not for one window. Qt answers with the
  // application name while no display name is set, so the comparison below holds as long as none
  // was given.
  platform::ui::set_program_identity("Veltrane DLIS Glimmet",
                                     platform::ui::lettered_program_icon(QStringLiteral("DG"), Qt::darkBlue));
  // No display name: on X it would be appended to every title.
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  platform::ui::QtMessageBoxes boxes;
  QString title;
  bool has_icon = false;
  when_shown<QMessageBox>([&](QMessageBox& box) {
    title = box.windowTitle();
    has_icon = !box.windowIcon().isNull();
    QTest::keyClick(&box, Qt::Key_Return);
  });
  // No title is passed, so the box has to take the program's title, and take it without anything
  // added to it.
  boxes.tell("The listing is complete.");
  EXPECT_EQ(title, QStringLiteral("Veltrane DLIS Glimmet"));
  EXPECT_TRUE(has_icon);
  EXPECT_EQ(platform::ui::test_support::title_shown_by<QMessageBox>([&boxes] { boxes.tell("Done."); }),
            QStringLiteral("Veltrane DLIS Glimmet"));
}

TEST(DialogServicesTest, AChooserWithoutATitleShowsTheTitleOfItsKind) {
  platform::ui::QtFileChoosers choosers;
  using platform::ui::test_support::title_shown_by;
  // The request is left at its defaults, so the title has to come from the kind of chooser:
  // opening, saving and choosing a folder each have their own.
  EXPECT_EQ(title_shown_by<QFileDialog>([&choosers] { choosers.open_files(platform::ui::FileRequest{}); }),
            QStringLiteral("Open"));
  EXPECT_EQ(title_shown_by<QFileDialog>([&choosers] { choosers.save_as(platform::ui::FileRequest{}); }),
            QStringLiteral("Save As"));
  EXPECT_EQ(title_shown_by<QFileDialog>([&choosers] { choosers.choose_folder("", ""); }),
            QStringLiteral("Select Folder"));
}

}  // namespace
