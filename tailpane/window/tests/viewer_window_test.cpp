#include "tailpane/window/viewer_window.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QWindow>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenuBar>
#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolBar>

#include <cstdio>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/registry/profile.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/key_sweep.h"
#include "platform/ui/tests/print_to_file.h"
#include "platform/ui/tests/when_shown.h"
#include "tailpane/main_frame.h"
#include "tailpane/viewer_commands.h"
#include "tailpane/window/tests/window_fixture.h"
#include "tailpane/window/text_view_widget.h"

namespace {

using tailpane::Build;
using tailpane::FileWindow;
namespace ids = tailpane::ids;

class ViewerWindowTest : public tailpane::test::WindowTest {
 protected:
  // A window showing "long.log", 1000 lines "line 1" to "line 1000".
  tailpane::ViewerWindow& window_with_long_log() {
    tailpane::ViewerWindow& window = make_window();
    std::string log;
    for (int line = 1; line <= 1000; ++line) log += "line " + std::to_string(line) + "\n";
    EXPECT_NE(window.application().OpenDocumentFile(write("long.log", log)), nullptr);
    settle();
    return window;
  }
  // The texts of a menu's shown entries; "-" for a separator.
  std::vector<std::string> menu_entries(const std::string& title) {
    for (QAction* top : window_->menuBar()->actions()) {
      if (platform::ui::from_qt(top->text()) != title) continue;
      std::vector<std::string> texts;
      for (QAction* item : top->menu()->actions()) {
        if (item->isVisible())
          texts.push_back(item->isSeparator() ? "-" : platform::ui::from_qt(item->text()));
      }
      return texts;
    }
    return {};
  }
  bool menu_shown(const std::string& title) {
    for (QAction* top : window_->menuBar()->actions()) {
      if (platform::ui::from_qt(top->text()) == title) return top->isVisible();
    }
    return false;
  }
};

TEST_F(ViewerWindowTest, AFileOpensInAFileWindowNamedAfterIt) {
  tailpane::ViewerWindow& window = make_window();
  const std::string path = write("run.log", "first\nsecond\n");
  FileWindow* file = window.application().OpenDocumentFile(path);
  ASSERT_NE(file, nullptr);
  settle();
  QMdiSubWindow* sub = window.sub_window(file->id());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->windowTitle(), QStringLiteral("run.log"));
  EXPECT_EQ(window.mdi_area()->activeSubWindow(), sub);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("ASCII Glimmet - run.log"));
  EXPECT_EQ(window.pane_text(0), path);
  EXPECT_EQ(window.pane_text(1), "13");
  EXPECT_FALSE(window.pane_text(2).empty());
  EXPECT_EQ(window.view_widget(file->id())->window(), file);
}

// A name with a line feed or an ampersand shows as itself on one line: in
// the file window's title, the main window's and the recent file's entry.
TEST_F(ViewerWindowTest, ANameWithALineFeedOrAnAmpersandShowsAsItselfInTitlesAndMenus) {
  tailpane::ViewerWindow& window = make_window();
  const std::string path = write("a&b\nc.log", "first\n");
  const std::string folder = path.substr(0, path.rfind('/') + 1);
  FileWindow* file = window.application().OpenDocumentFile(path);
  ASSERT_NE(file, nullptr);
  settle();
  QMdiSubWindow* sub = window.sub_window(file->id());
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(platform::ui::from_qt(sub->windowTitle()), "a&b\\x0Ac.log");
  EXPECT_EQ(platform::ui::from_qt(window.windowTitle()), "ASCII Glimmet - a&b\\x0Ac.log");
  const std::vector<std::string> file_menu = menu_entries("&File");
  ASSERT_EQ(file_menu.size(), 17u);
  EXPECT_EQ(file_menu[14], "&1 " + folder + "a&&b\\x0Ac.log");
}

// The titles handed to the window system are the build's texts alone (no
// program name appended), an untitled box takes the build's title, and
// every window carries the viewer's icon.
TEST_F(ViewerWindowTest, EveryWindowShowsTheBuildsOwnTitleAndIcon) {
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    const QString title = QString::fromLatin1(build == Build::tailpane ? "ASCII Glimmet" : "ASCII Glimmet98");
    tailpane::prepare_viewer_application(build);
    EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
    tailpane::ViewerWindow& window = make_window(build);
    settle();
    EXPECT_EQ(window.windowHandle()->title(), title);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    EXPECT_EQ(platform::ui::test_support::title_shown_by<QMessageBox>(
                  [&window] { platform::ui::QtMessageBoxes(&window).tell("Search string not found"); }),
              title);
  }
}

TEST_F(ViewerWindowTest, WithoutAFileWindowTheMenusAreShortAndThePanesEmpty) {
  tailpane::ViewerWindow& window = make_window(Build::tailpane98);
  EXPECT_EQ(menu_entries("&File"),
            (std::vector<std::string>{"&Open...\tCtrl+O", "-", "P&rint Setup...", "-",
                                      "Recent File", "-", "E&xit"}));
  EXPECT_FALSE(menu_shown("&Edit"));
  EXPECT_FALSE(menu_shown("&Window"));
  EXPECT_EQ(window.pane_text(0), "Ready");
  EXPECT_EQ(window.pane_text(1), "");
  EXPECT_EQ(window.pane_text(2), "");
  // Every tool bar button stays, greyed where it needs a file window.
  EXPECT_TRUE(window.action(ids::kClose)->isVisible());
  EXPECT_FALSE(window.action(ids::kClose)->isEnabled());

  const std::string path = write("a.log", "a\n");
  window.application().OpenDocumentFile(path);
  settle();
  EXPECT_TRUE(menu_shown("&Edit"));
  EXPECT_TRUE(menu_shown("&Window"));
  std::vector<std::string> file_menu = menu_entries("&File");
  ASSERT_EQ(file_menu.size(), 17u);
  EXPECT_EQ(file_menu[1], "&Update");
  EXPECT_EQ(file_menu[14], "&1 " + path);  // the recent file instead of the greyed entry
  EXPECT_TRUE(window.action(ids::kClose)->isEnabled());

  window.application().OnCloseAll();
  settle();
  EXPECT_FALSE(menu_shown("&Edit"));
  EXPECT_EQ(window.pane_text(0), "Ready");
}

// A recent file that is gone says so, as any open does, and leaves the
// File menu's list; the greyed entry stands in again.
TEST_F(ViewerWindowTest, ARecentFileThatIsGoneSaysSoAndLeavesTheList) {
  tailpane::ViewerWindow& window = make_window();
  const std::string path = write("a.log", "a\n");
  ASSERT_NE(window.application().OpenDocumentFile(path), nullptr);
  settle();
  window.application().OnCloseAll();
  settle();
  ASSERT_TRUE(std::filesystem::remove(path));
  QAction* recent = nullptr;
  for (QAction* top : window.menuBar()->actions()) {
    if (top->text() != QStringLiteral("&File")) continue;
    for (QAction* item : top->menu()->actions()) {
      if (platform::ui::from_qt(item->text()) == "&1 " + path) recent = item;
    }
  }
  ASSERT_NE(recent, nullptr);
  recent->trigger();
  settle();
  ASSERT_EQ(boxes_.texts().size(), 1u);
  EXPECT_EQ(boxes_.texts()[0].rfind("Cannot open " + path, 0), 0u) << boxes_.texts()[0];
  EXPECT_TRUE(window.application().recent_files().empty());
  EXPECT_EQ(menu_entries("&File"),
            (std::vector<std::string>{"&Open...\tCtrl+O", "-", "P&rint Setup...", "-",
                                      "Recent File", "-", "E&xit"}));
}

TEST_F(ViewerWindowTest, TheSearchComboTakesTheToolBarsNinthPlaceAndEnterSearches) {
  tailpane::ViewerWindow& window = make_window();
  QList<QAction*> items = window.tool_bar()->actions();
  ASSERT_GT(items.size(), 8);
  EXPECT_EQ(window.tool_bar()->widgetForAction(items[8]), window.search_combo());
  EXPECT_EQ(window.search_combo()->width(), 150);
  EXPECT_EQ(items[7], window.action(ids::kSearch));

  FileWindow* file =
      window.application().OpenDocumentFile(write("s.log", "one needle, two needles\n"));
  settle();
  QLineEdit* field = window.search_combo()->lineEdit();
  QTest::keyClicks(field, QStringLiteral("needle"));
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(file->view().selection_start(), 4);
  EXPECT_EQ(window.search_combo()->count(), 1);
  // A text that differs in case only selects the stored entry.
  field->setText(QStringLiteral("NEEDLE"));
  QTest::keyClick(field, Qt::Key_Return);
  settle();
  EXPECT_EQ(window.search_combo()->count(), 1);
  EXPECT_EQ(window.search_combo()->currentText(), QStringLiteral("needle"));
  EXPECT_EQ(file->view().selection_start(), 16);
}

// A user's Enter reaches the search combo, which hands it to its field
// without the field's filters; it reaches the field itself when that has
// the focus. Either way the text enters the history and one search runs.
TEST_F(ViewerWindowTest, EnterInTheSearchFieldSearchesOnceWhicheverWidgetTakesTheKey) {
  tailpane::ViewerWindow& window = make_window();
  FileWindow* file =
      window.application().OpenDocumentFile(write("s.log", "one needle, two needles, three needles\n"));
  settle();
  QComboBox* combo = window.search_combo();
  struct Case {
    QWidget* target;
    const char* text;
    int found_at;
  };
  const Case cases[] = {{combo, "needle", 4}, {combo->lineEdit(), "needle", 16}, {combo, "three", 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    combo->lineEdit()->setText(QString::fromLatin1(c.text));
    QTest::keyClick(c.target, Qt::Key_Return);
    settle();
    EXPECT_EQ(file->view().selection_start(), c.found_at);
    EXPECT_EQ(combo->itemText(0), QString::fromLatin1(c.text));
  }
  EXPECT_EQ(combo->count(), 2);
}

// Ctrl+A then Ctrl+F3: the search bar holds one line, so the whole file's
// selection searches for its first line (found where the selection
// starts), and a not-found box quotes a long text by its start.
TEST_F(ViewerWindowTest, SearchingForAWholeFileSelectionSearchesForItsFirstLine) {
  tailpane::ViewerWindow& window = make_window();
  const std::string long_line(300, 'x');
  FileWindow* file = window.application().OpenDocumentFile(write("s.log", "\nfirst line\nsecond\nfirst line\n"));
  ASSERT_NE(file, nullptr);
  settle();
  window.command_table().run(ids::kSelectAll);
  window.command_table().run(ids::kSearchSelection);
  settle();
  EXPECT_EQ(platform::ui::from_qt(window.search_combo()->currentText()), "first line");
  EXPECT_EQ(file->view().selection_start(), 1);
  EXPECT_EQ(file->view().selection_end(), 11);
  EXPECT_TRUE(boxes_.shown().empty());
  // Again: the next one.
  window.command_table().run(ids::kSearchSelection);
  settle();
  EXPECT_EQ(file->view().selection_start(), 19);

  FileWindow* once = window.application().OpenDocumentFile(write("once.log", long_line + "\nend\n"));
  ASSERT_NE(once, nullptr);
  settle();
  window.command_table().run(ids::kSelectAll);
  window.command_table().run(ids::kSearchSelection);
  settle();
  EXPECT_EQ(once->view().selection_start(), 0);
  EXPECT_EQ(once->view().selection_end(), 300);
  // The line is there once: the search from it finds nothing.
  window.command_table().run(ids::kSearch);
  settle();
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"Cannot find \"" + long_line.substr(0, 100) + "...\""});
}

TEST_F(ViewerWindowTest, CtrlVPastesIntoTheSearchFieldWhereverTheFocusIs) {
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    SCOPED_TRACE(static_cast<int>(build));
    tailpane::ViewerWindow& window = make_window(build);
    EXPECT_EQ(window.action(ids::kPaste)->shortcuts(),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_V)});
    FileWindow* file = window.application().OpenDocumentFile(write("p.log", "text\n"));
    settle();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* field = window.search_combo()->lineEdit();
    field->setText(QStringLiteral("ab"));
    field->setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));

    // From the text view: the window's key.
    tailpane::TextViewWidget* view = window.view_widget(file->id());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("aXYb"));
    // In the field itself the paste is made once.
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), QStringLiteral("aXYXYb"));
    // Without a file window too.
    window.application().OnCloseAll();
    settle();
    field->setText(QString());
    window.action(ids::kPaste)->trigger();
    EXPECT_EQ(field->text(), QStringLiteral("XY"));
  }
}

// The search field holds one line: a paste of several lines (the whole
// file copied after Ctrl+A) keeps the first line that holds anything, by
// the Paste command, by Ctrl+V in the field and by a text set into it.
TEST_F(ViewerWindowTest, APasteOfSeveralLinesLeavesItsFirstLineInTheSearchField) {
  tailpane::ViewerWindow& window = make_window();
  window.application().OpenDocumentFile(write("p.log", "text\n"));
  settle();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QLineEdit* field = window.search_combo()->lineEdit();
  struct Case {
    const char* what;
    QString clipboard;
    std::function<void()> paste;
    QString field;
  };
  const Case cases[] = {
      {"the Paste command", QStringLiteral("line 1\nline 2\nline 3\n"),
       [&] { window.action(ids::kPaste)->trigger(); }, QStringLiteral("line 1")},
      {"Ctrl+V in the field, lines ending in CR LF after empty ones", QStringLiteral("\r\n\nfirst\r\nsecond"),
       [&] { QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier); }, QStringLiteral("first")},
      {"a text set into the field", QStringLiteral("unused"),
       [&] { field->setText(QStringLiteral("set\nmore")); }, QStringLiteral("set")},
      {"one line stays as it is", QStringLiteral("just one"), [&] { window.action(ids::kPaste)->trigger(); },
       QStringLiteral("just one")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->clear();
    field->setFocus();
    QGuiApplication::clipboard()->setText(c.clipboard);
    c.paste();
    EXPECT_EQ(field->text(), c.field);
    EXPECT_EQ(window.application().frame().history().edit_text(), c.field.toStdString());
  }
}

TEST_F(ViewerWindowTest, AClickOnTheMiddlePaneTogglesBetweenSizeAndCaret) {
  tailpane::ViewerWindow& window = make_window();
  window.application().OpenDocumentFile(write("k.log", std::string(1024, 'k')));
  settle();
  EXPECT_EQ(window.pane_text(1), "1024");
  QTest::mouseClick(window.pane_widget(1), Qt::LeftButton);
  EXPECT_EQ(window.pane_text(1), "Ln 1, Col 1");
  QTest::mouseClick(window.pane_widget(2), Qt::LeftButton);
  EXPECT_EQ(window.pane_text(1), "Ln 1, Col 1");
  QTest::mouseClick(window.pane_widget(1), Qt::LeftButton);
  EXPECT_EQ(window.pane_text(1), "1024");
}

TEST_F(ViewerWindowTest, ClosingAFileWindowClosesItsDocumentAndActivatesTheOtherOne) {
  tailpane::ViewerWindow& window = make_window();
  FileWindow* first = window.application().OpenDocumentFile(write("a.log", "a\n"));
  const int first_id = first->id();
  FileWindow* second = window.application().OpenDocumentFile(write("b.log", "b\n"));
  const int second_id = second->id();
  settle();
  window.sub_window(second_id)->close();
  settle();
  EXPECT_EQ(window.application().windows().size(), 1u);
  EXPECT_EQ(window.sub_window(second_id), nullptr);
  EXPECT_EQ(window.application().active_window(), window.application().window_by_id(first_id));
  EXPECT_EQ(window.mdi_area()->subWindowList().size(), 1);
}

TEST_F(ViewerWindowTest, ActivatingAnotherWindowReadsItsFilesGrowth) {
  tailpane::ViewerWindow& window = make_window();
  const std::string a = write("a.log", "a1\n");
  FileWindow* first = window.application().OpenDocumentFile(a);
  window.application().OpenDocumentFile(write("b.log", "b1\n"));
  settle();
  append(a, "a2\n");
  EXPECT_TRUE(window.application().ActivateDocument(a));
  settle();
  EXPECT_EQ(first->view().text().bytes(), "a1\na2\n");
  EXPECT_EQ(window.mdi_area()->activeSubWindow(), window.sub_window(first->id()));
}

// A followed log as its writer changes it between two ticks of the update
// timer: the view always shows what the file holds, an append added to it,
// anything else (shrunk, emptied, replaced by a larger file, removed and
// made again) read whole.
TEST_F(ViewerWindowTest, AFollowedLogShowsWhatTheFileHoldsAfterEachChange) {
  tailpane::ViewerWindow& window = make_window();
  const std::string path = write("run.log", "one\ntwo\n");
  FileWindow* file = window.application().OpenDocumentFile(path);
  ASSERT_NE(file, nullptr);
  const int id = file->id();
  settle();
  struct Change {
    const char* name;
    std::function<void()> make;
    std::string shown;
  };
  const std::vector<Change> changes = {
      {"appended", [&] { append(path, "three\n"); }, "one\ntwo\nthree\n"},
      {"truncated", [&] { write("run.log", "new\n"); }, "new\n"},
      {"emptied", [&] { write("run.log", ""); }, ""},
      {"appended after emptied", [&] { append(path, "again\n"); }, "again\n"},
      {"replaced by a larger file",
       [&] {
         write("run.next", "a new run, larger than before\n");
         ASSERT_EQ(std::rename((path.substr(0, path.size() - 3) + "next").c_str(), path.c_str()), 0);
       },
       "a new run, larger than before\n"},
      {"removed and made again",
       [&] {
         ASSERT_EQ(std::remove(path.c_str()), 0);
         write("run.log", "made again\n");
       },
       "made again\n"},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.make();
    window.application().on_timer(tailpane::kUpdateTimer);
    settle();
    ASSERT_NE(window.application().window_by_id(id), nullptr);
    EXPECT_EQ(file->view().text().bytes(), change.shown);
    EXPECT_EQ(window.pane_text(1), std::to_string(change.shown.size()));
    // The file at rest: its path, not "Reading ...".
    EXPECT_EQ(window.pane_text(0), path);
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(ViewerWindowTest, ADeletedFilesWindowGoesAfterOneReport) {
  tailpane::ViewerWindow& window = make_window();
  const std::string path = write("gone.log", "x\n");
  FileWindow* file = window.application().OpenDocumentFile(path);
  const int id = file->id();
  settle();
  ASSERT_EQ(std::remove(path.c_str()), 0);
  window.command_table().run(ids::kUpdateAll);
  settle();
  EXPECT_EQ(boxes_.shown().size(), 1u);
  EXPECT_EQ(window.sub_window(id), nullptr);
  EXPECT_TRUE(window.mdi_area()->subWindowList().isEmpty());
}

TEST_F(ViewerWindowTest, TheMaximisedWindowComesBackMaximisedWithItsHistory) {
  {
    tailpane::ViewerWindow& window = make_window();
    window.setGeometry(30, 40, 640, 480);
    window.application().frame().history().set_edit_text("timeout");
    window.application().frame().history().AddToHistory();
    window.showMaximized();
    QApplication::processEvents();
    EXPECT_TRUE(window.close());
  }
  platform::registry::Profile profile("ASCII Glimmet");
  EXPECT_EQ(profile.get_string("Settings", "WindowPos", "").substr(0, 4), "2,3,");
  EXPECT_EQ(profile.get_string("Search", "Find0", ""), "timeout");
  EXPECT_EQ(profile.get_int("Settings", "UpdateInterval", 0), 60);

  window_ = std::make_unique<tailpane::ViewerWindow>(Build::tailpane);
  window_->application().ShowFirstTime(1);
  QApplication::processEvents();
  EXPECT_TRUE(window_->isMaximized());
  EXPECT_EQ(window_->normalGeometry(), QRect(30, 40, 640, 480));
  EXPECT_EQ(window_->search_combo()->currentText(), QStringLiteral("timeout"));
}

// The command keys work from the moment the window shows, as the program
// starts it, before the window system has made it active (Qt's window
// shortcuts wait for that): F1 opens the help, Ctrl+O asks for a file to
// open, each once.
TEST_F(ViewerWindowTest, TheCommandKeysRunOnceBeforeTheWindowIsActive) {
  const std::pair<QKeyCombination, int> keys[] = {
      {QKeyCombination(Qt::Key_F1), tailpane::ids::kHelp},
      {QKeyCombination(Qt::ControlModifier, Qt::Key_O), tailpane::ids::kOpen},
  };
  for (const auto& [key, command] : keys) {
    SCOPED_TRACE(platform::ui::from_qt(QKeySequence(key).toString()));
    // Shown, the key typed before any event ran.
    tailpane::ViewerWindow window(Build::tailpane);
    window.use_dialog_services(boxes_, choosers_);
    window.show();
    const std::size_t asked = choosers_.requests().size();
    ASSERT_FALSE(window.isActiveWindow());
    platform::ui::test_support::expect_key_runs_once(window, key, window.action(command));
    if (command == tailpane::ids::kOpen) {
      EXPECT_EQ(choosers_.requests().size(), asked + 1);
    } else {
      ASSERT_NE(window.help_service().viewer(), nullptr);
      EXPECT_TRUE(window.help_service().viewer()->isVisible());
    }
  }
}

TEST_F(ViewerWindowTest, TheViewsPopupMenuOffersOptionsFontAndCopy) {
  tailpane::ViewerWindow& window = make_window();
  QMenu* popup = window.popup_menu();
  std::vector<QAction*> expected = {window.action(ids::kOptions), window.action(ids::kSetFont),
                                    nullptr, window.action(ids::kCopy)};
  QList<QAction*> items = popup->actions();
  ASSERT_EQ(items.size(), 4);
  for (int i = 0; i < 4; ++i) {
    if (expected[static_cast<size_t>(i)]) {
      EXPECT_EQ(items[i], expected[static_cast<size_t>(i)]);
    } else {
      EXPECT_TRUE(items[i]->isSeparator());
    }
  }
  EXPECT_EQ(items[3]->text(), QStringLiteral("&Copy\tCtrl+C"));
}

}  // namespace

namespace {

TEST_F(ViewerWindowTest, CtrlUInTheSearchFieldUpdatesTheFilesAndKeepsTheText) {
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    SCOPED_TRACE(static_cast<int>(build));
    tailpane::ViewerWindow& window = make_window(build);
    const std::string path = write("grow.log", "one\n");
    FileWindow* file = window.application().OpenDocumentFile(path);
    settle();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit* field = window.search_combo()->lineEdit();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("needle"));
    append(path, "two\n");
    QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("needle"));
    EXPECT_EQ(file->view().text().bytes(), "one\ntwo\n");
  }
}

TEST_F(ViewerWindowTest, EveryMenuKeyInTheSearchFieldGoesToItsCommand) {
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    SCOPED_TRACE(static_cast<int>(build));
    tailpane::ViewerWindow& window = make_window(build);
    QLineEdit* field = window.search_combo()->lineEdit();
    for (const platform::ui::CommandTable::Entry& entry : window.command_table().entries()) {
      if (entry.id == 0) continue;
      for (const QKeySequence& key : window.action(entry.id)->shortcuts()) {
        // What the field is asked before a shortcut runs: it must not keep
        // the key, except Paste, which it takes itself.
        const QKeyCombination combination = key[0];
        QKeyEvent asked(QEvent::ShortcutOverride, combination.key(), combination.keyboardModifiers());
        asked.ignore();
        QCoreApplication::sendEvent(field, &asked);
        EXPECT_EQ(asked.isAccepted(), entry.id == ids::kPaste) << key.toString().toStdString();
      }
    }
  }
}

TEST_F(ViewerWindowTest, NewFileWindowsCascadeInsideTheArea) {
  tailpane::ViewerWindow& window = make_window();
  std::vector<FileWindow*> files;
  for (const char* name : {"1.log", "2.log", "3.log", "4.log", "5.log", "6.log", "7.log", "8.log"}) {
    files.push_back(window.application().OpenDocumentFile(write(name, "x\n")));
    settle();
  }
  const QRect area = window.mdi_area()->viewport()->rect();
  QPoint previous(-1, -1);
  for (FileWindow* file : files) {
    const QRect frame = window.sub_window(file->id())->geometry();
    EXPECT_TRUE(area.contains(frame)) << file->title();
    EXPECT_NE(frame.topLeft(), previous) << file->title();
    previous = frame.topLeft();
  }
}

}  // namespace

namespace {

// Print to a file typed into the print dialog's file field, from Print and
// from the print preview's own Print: a log open here (through a hard link,
// "./" and a symbolic link, the active one or not), a file of the user's, a
// folder and a device are refused with a box naming them and left as they
// are; a new name gets the whole PDF and nothing else is left beside it.
TEST_F(ViewerWindowTest, PrintToAFileNeverWritesOverAnOpenLogOrTheUsersFiles) {
  namespace fs = std::filesystem;
  tailpane::ViewerWindow& window = make_window();
  const std::string first = write("run.log", "first\nsecond\n");
  const std::string active = write("other.log", "third\n");
  ASSERT_NE(window.application().OpenDocumentFile(first), nullptr);
  ASSERT_NE(window.application().OpenDocumentFile(active), nullptr);
  settle();
  const fs::path folder = files_.path();
  fs::create_hard_link(first, folder / "hard.pdf");
  fs::create_symlink(active, folder / "link.pdf");
  write("notes.pdf", "mine");
  fs::create_directory(folder / "folder.pdf");
  const auto text_of = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string is_input = "the output is the input; the input is left as it is";
  const std::string not_pdf = "the output exists and is no PDF file; it is left as it is";
  std::vector<std::string> said;
  for (const auto& [command, answer] : std::vector<std::pair<int, void (*)(const std::string&)>>{
           {ids::kPrint, platform::ui::test_support::print_dialog_answers_file},
           {ids::kPrintPreview, platform::ui::test_support::print_preview_answers_file}}) {
    SCOPED_TRACE(command);
    for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
             {(folder / "hard.pdf").string(), is_input},
             {(folder / "." / "other.log").string(), is_input},
             {(folder / "link.pdf").string(), is_input},
             {(folder / "notes.pdf").string(), not_pdf},
             {(folder / "folder.pdf").string(), "the output is a folder"},
             {"/dev/full", not_pdf}}) {
      answer(name);
      window.command_table().run(command);
      said.push_back(name + ": " + reason);
    }
    EXPECT_EQ(boxes_.texts(), said);
    EXPECT_EQ(text_of(first), "first\nsecond\n");
    EXPECT_EQ(text_of(active), "third\n");
    EXPECT_EQ(text_of(folder / "notes.pdf"), "mine");

    fs::remove(folder / "printed.pdf");
    answer((folder / "printed.pdf").string());
    window.command_table().run(command);
    EXPECT_EQ(boxes_.texts(), said);
    EXPECT_TRUE(text_of(folder / "printed.pdf").starts_with("%PDF-"));
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"run.log", "other.log", "hard.pdf", "link.pdf", "notes.pdf", "folder.pdf",
                                            "printed.pdf"}));
  }
}

// Print, and the print preview's own Print, propose the active log's name
// with ".pdf" beside it for a print to a file.
TEST_F(ViewerWindowTest, PrintToAFileProposesTheLogsNameBesideIt) {
  namespace fs = std::filesystem;
  tailpane::ViewerWindow& window = make_window();
  const fs::path logs = fs::path(files_.path()) / "logs";
  fs::create_directory(logs);
  ASSERT_NE(window.application().OpenDocumentFile(write("run.log", "first\n")), nullptr);
  ASSERT_NE(window.application().OpenDocumentFile(write("logs/other.txt", "second\n")), nullptr);
  settle();
  const auto print = [&window] { window.command_table().run(ids::kPrint); };
  const auto preview = [&window] { window.command_table().run(ids::kPrintPreview); };
  EXPECT_EQ(platform::ui::test_support::print_file_proposed_by(print), (logs / "other.pdf").string());
  EXPECT_EQ(platform::ui::test_support::preview_print_file_proposed_by(preview),
            (logs / "other.pdf").string());
  EXPECT_TRUE(boxes_.texts().empty()) << testing::PrintToString(boxes_.texts());
  EXPECT_FALSE(fs::exists(logs / "other.pdf"));
}

// What tailpane98 prints, from Print and from the print preview's own
// Print, is the log's text alone: the dotted margin guides the preview
// shows on screen are not put on paper. Seen on the first page at a low
// resolution: below the log's few lines at its top the page is blank.
TEST_F(ViewerWindowTest, PrintedPagesHoldTheLogsTextWithoutThePreviewsGuides) {
  namespace fs = std::filesystem;
  const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftoppm.isEmpty() || pdftotext.isEmpty()) GTEST_SKIP() << "pdftoppm or pdftotext is not installed";
  tailpane::ViewerWindow& window = make_window(Build::tailpane98);
  ASSERT_NE(window.application().OpenDocumentFile(write("run.log", "depth 1 value 3\ndepth 2 value 6\n")), nullptr);
  settle();
  const fs::path folder = files_.path();
  for (const auto& [command, answer] : std::vector<std::pair<int, void (*)(const std::string&)>>{
           {ids::kPrint, platform::ui::test_support::print_dialog_answers_file},
           {ids::kPrintPreview, platform::ui::test_support::print_preview_answers_file}}) {
    SCOPED_TRACE(command);
    const fs::path pdf = folder / ("printed" + std::to_string(command) + ".pdf");
    answer(pdf.string());
    window.command_table().run(command);
    ASSERT_TRUE(fs::exists(pdf));
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), platform::ui::path_to_qt(pdf.string()), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(10000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("depth 2 value 6"))) << printed.toStdString();
    const QString page = platform::ui::path_to_qt((folder / "page").string());
    QProcess render;
    render.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                            platform::ui::path_to_qt(pdf.string()), page});
    ASSERT_TRUE(render.waitForFinished(10000));
    const QImage image(page + QStringLiteral(".pgm"));
    ASSERT_FALSE(image.isNull());
    int marked = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) marked += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    }
    EXPECT_EQ(marked, 0);
  }
}

// Pages chosen in the print dialog are the pages printed: 2 to 3 of a
// long log give its second and third page, not all of it.
TEST_F(ViewerWindowTest, PrintingAPageRangePrintsThosePagesOnly) {
  namespace fs = std::filesystem;
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  tailpane::ViewerWindow& window = window_with_long_log();
  const fs::path pdf = fs::path(files_.path()) / "range.pdf";
  platform::ui::test_support::when_shown<QPrintDialog>([&pdf](QPrintDialog& dialog) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* range = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"));
    auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
    ASSERT_TRUE(name && range && from && to);
    name->setText(platform::ui::path_to_qt(pdf.string()));
    range->click();
    to->setValue(3);
    from->setValue(2);
    EXPECT_EQ(from->value(), 2);
    EXPECT_EQ(to->value(), 3);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  window.command_table().run(ids::kPrint);
  ASSERT_TRUE(fs::exists(pdf));
  QProcess text;
  text.start(pdftotext, {platform::ui::path_to_qt(pdf.string()), QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(10000));
  const QString printed = QString::fromUtf8(text.readAllStandardOutput());
  // pdftotext ends each page with a form feed.
  EXPECT_EQ(printed.count(QLatin1Char('\f')), 2) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("line 1\n"))) << printed.toStdString();
  EXPECT_FALSE(printed.contains(QStringLiteral("line 1000"))) << printed.toStdString();
}

// Printing to a PDF file, which makes no copies of its own: the dialog's
// copies, collation and reverse order decide the pages in the file.
TEST_F(ViewerWindowTest, PrintingToAFileMakesTheCopiesInTheOrderChosen) {
  namespace fs = std::filesystem;
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  tailpane::ViewerWindow& window = window_with_long_log();
  // The first line of each page of a print of pages 2 to 3.
  const auto first_lines_printed = [&](const std::string& name, int copies, bool collate,
                                       bool reverse) {
    const fs::path pdf = fs::path(files_.path()) / name;
    platform::ui::test_support::when_shown<QPrintDialog>([&](QPrintDialog& dialog) {
      auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
      auto* range = dialog.findChild<QAbstractButton*>(QStringLiteral("printRange"));
      auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
      auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
      auto* count = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
      auto* collated = dialog.findChild<QAbstractButton*>(QStringLiteral("collate"));
      auto* reversed = dialog.findChild<QAbstractButton*>(QStringLiteral("reverse"));
      ASSERT_TRUE(file && range && from && to && count && collated && reversed);
      file->setText(platform::ui::path_to_qt(pdf.string()));
      range->click();
      to->setValue(3);
      from->setValue(2);
      count->setValue(copies);
      collated->setChecked(collate);
      reversed->setChecked(reverse);
      QMetaObject::invokeMethod(&dialog, "accept");
    });
    window.command_table().run(ids::kPrint);
    std::vector<std::string> firsts;
    QProcess text;
    text.start(pdftotext, {QStringLiteral("-layout"), platform::ui::path_to_qt(pdf.string()),
                           QStringLiteral("-")});
    if (!text.waitForFinished(10000)) return firsts;
    // pdftotext ends each page with a form feed.
    const QStringList pages =
        QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    for (qsizetype page = 0; page + 1 < pages.size(); ++page) {
      firsts.push_back(
          pages[page].trimmed().section(QLatin1Char('\n'), 0, 0).trimmed().toStdString());
    }
    return firsts;
  };
  const std::vector<std::string> once = first_lines_printed("once.pdf", 1, true, false);
  ASSERT_EQ(once.size(), 2u);
  const std::string& second = once[0];
  const std::string& third = once[1];
  EXPECT_NE(second, "line 1");
  struct Case {
    std::string name;
    int copies;
    bool collate, reverse;
    std::vector<std::string> firsts;
  };
  for (const Case& c :
       {Case{"collated.pdf", 2, true, false, {second, third, second, third}},
        Case{"uncollated.pdf", 2, false, false, {second, second, third, third}},
        Case{"reversed.pdf", 1, true, true, {third, second}},
        Case{"both.pdf", 3, false, true, {third, third, third, second, second, second}}}) {
    EXPECT_EQ(first_lines_printed(c.name, c.copies, c.collate, c.reverse), c.firsts) << c.name;
  }
  EXPECT_TRUE(boxes_.shown().empty());
}

}  // namespace
