// The main window's widgets on the offscreen platform: a fixture certified
// and its banner, outline and detail box read back, the menus and tool bar
// made from the commands, the grid's keys, and Esc during a run.

#include "lasvet/window/certify_form.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/window_runs.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/main_window.h"
#include "platform/ui/tests/tool_bar_checks.h"

namespace {

using namespace lasvet;
using test_support::certifiable;
using test_support::withReplaced;

// Calls `painted` each time the widget paints itself.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget& widget, std::function<void()> painted) : widget_(widget), painted_(std::move(painted)) {
    widget_.installEventFilter(this);
  }
  ~PaintWatch() override { widget_.removeEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_();
    return false;
  }

 private:
  QWidget& widget_;
  std::function<void()> painted_;
};

class Form : public test_support::LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    form_ = std::make_unique<CertifyForm>(FormServices{&choosers_, &help_, &printer_});
    form_->show();
    form_->window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form_->window()));
  }
  void TearDown() override { form_.reset(); }

  void open(const std::string& path) {
    choosers_.script_open({path});
    form_->window().action(kOpenCommand)->trigger();
  }

  // The texts of the grid's rows as the tree shows them, depth first.
  std::vector<std::string> shownRows() const {
    std::vector<std::string> rows;
    QTreeWidget& grid = form_->grid();
    for (QTreeWidgetItemIterator item(&grid); *item; ++item) rows.push_back((*item)->text(0).toStdString());
    return rows;
  }

  QColor bannerColour() const { return form_->banner().palette().color(QPalette::Window); }

  platform::ui::ScriptedFileChoosers choosers_;
  platform::ui::SilentHelp help_;
  test_support::PrinterDouble printer_;
  platform::test_support::ScopedEnvironment configRoot_{"VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()};
  std::unique_ptr<CertifyForm> form_;
};

TEST_F(Form, APassingFileShowsTheGreenBannerAndEveryGroupFolded) {
  EXPECT_EQ(form_->window().windowTitle(), QStringLiteral("Lasvet"));
  EXPECT_FALSE(form_->tabs().isVisible());
  EXPECT_EQ(form_->wrapPane().text(), QStringLiteral("No Wrap"));
  EXPECT_EQ(form_->logPane().toolTip(), QStringLiteral("Write Log File"));
  EXPECT_FALSE(form_->window().action(kRepeatCommand)->isEnabled());

  const std::string las = write("well.las", certifiable());
  open(las);
  EXPECT_EQ(form_->window().windowTitle().toStdString(), "Lasvet 123 (" + las + ")");
  EXPECT_EQ(form_->banner().text(), QStringLiteral("LAS file PASSED Ver 2 Certification"));
  EXPECT_EQ(bannerColour(), QColor(0, 255, 0));
  EXPECT_TRUE(form_->tabs().isVisible());
  EXPECT_FALSE(form_->detail().isVisible());
  EXPECT_EQ(form_->progress().text(), QStringLiteral("Ready"));
  EXPECT_EQ(form_->progress().value(), 0);
  EXPECT_TRUE(form_->window().action(kRepeatCommand)->isEnabled());
  // Redo takes the focus after a run.
  EXPECT_TRUE(form_->window().tool_bar()->widgetForAction(form_->window().action(kRepeatCommand))->hasFocus());

  QTreeWidget& grid = form_->grid();
  ASSERT_EQ(grid.topLevelItemCount(), 1);
  QTreeWidgetItem* title = grid.topLevelItem(0);
  EXPECT_EQ(title->text(0), QStringLiteral("Certification Result for well.las"));
  EXPECT_EQ(title->font(0).pointSize(), grid.font().pointSize() + 2);
  ASSERT_EQ(title->childCount(), 7);
  for (int group = 0; group < 7; ++group) {
    QTreeWidgetItem* row = title->child(group);
    EXPECT_FALSE(row->isExpanded()) << group;
    EXPECT_EQ(row->foreground(0).color(), QColor(0, 128, 0)) << group;
  }
  EXPECT_EQ(title->child(0)->text(0), QStringLiteral("01: File Naming, Availability, Termination and Size"));
  EXPECT_EQ(title->child(0)->child(0)->text(0), QStringLiteral("a. File exists"));
  EXPECT_FALSE(title->child(0)->child(0)->icon(0).isNull());
  EXPECT_EQ(grid.currentItem(), nullptr);

  // Ctrl+C puts every row on the clipboard, one a line; F1 asks the help.
  grid.setFocus();
  QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(copied.size(), static_cast<int>(form_->logic().outline().rows().size()));
  EXPECT_EQ(copied.front(), QStringLiteral("Certification Result for well.las"));
  grid.setCurrentItem(title->child(1)->child(0));  // a check of group 2: row 9
  QTest::keyClick(&grid, Qt::Key_F1);
  EXPECT_EQ(help_.contexts(), std::vector<unsigned long>{1025});

  // A double click on a group row unfolds it.
  const QRect group1 = grid.visualItemRect(title->child(0));
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, group1.center());
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, group1.center());
  EXPECT_TRUE(title->child(0)->isExpanded());
  EXPECT_TRUE(form_->logic().outline().shown(2));
}

// F1 anywhere in the window outside the grid opens the help's contents,
// before a run and after one; over the grid it stays the rows' topic.
TEST_F(Form, TheHelpKeyOutsideTheGridOpensTheContents) {
  const auto pressedOn = [this](QWidget* target) {
    const int before = help_.contents_asked();
    QTest::keyClick(target, Qt::Key_F1);
    return help_.contents_asked() - before;
  };
  platform::ui::MainWindow& window = form_->window();
  for (QWidget* target : {static_cast<QWidget*>(&window), static_cast<QWidget*>(window.tool_bar()),
                          static_cast<QWidget*>(window.menuBar())}) {
    EXPECT_EQ(pressedOn(target), 1) << target->metaObject()->className();
  }
  open(write("well.las", certifiable()));
  ASSERT_TRUE(form_->grid().isVisible());
  EXPECT_EQ(pressedOn(&window), 1);
  QTreeWidgetItem* title = form_->grid().topLevelItem(0);
  ASSERT_NE(title, nullptr);
  form_->grid().setCurrentItem(title->child(1)->child(0));
  EXPECT_EQ(pressedOn(&form_->grid()), 0);
  EXPECT_EQ(help_.contexts(), std::vector<unsigned long>{1025});
}

// F1 opens the help's contents from the moment the window is shown, before
// the window system has made it the active window (Qt's window shortcuts
// wait for that; without a window manager it never comes).
TEST_F(Form, TheHelpKeyBeforeTheWindowIsActiveOpensTheContents) {
  form_.reset();  // no other window of the program is active
  platform::ui::SilentHelp help;
  CertifyForm started(FormServices{&choosers_, &help, &printer_});
  started.show();
  ASSERT_FALSE(started.window().isActiveWindow());
  QTest::keyClick(&started.window(), Qt::Key_F1);
  EXPECT_EQ(help.contents_asked(), 1);
}

TEST_F(Form, AFailingFileShowsItsFailureExpandedAndDetailed) {
  const std::string las =
      write("wrap.las", withReplaced(certifiable().text(), "NO                  : One line", "MAYBE               : One line"));
  open(las);
  EXPECT_EQ(form_->banner().text(), QStringLiteral("LAS file FAILS Ver 2 Certification"));
  EXPECT_EQ(bannerColour(), QColor(255, 128, 128));
  EXPECT_EQ(runState().errAt, "LAS file FAILS Ver 2 Certification");
  QTreeWidget& grid = form_->grid();
  QTreeWidgetItem* title = grid.topLevelItem(0);
  ASSERT_EQ(title->childCount(), 2);
  QTreeWidgetItem* group2 = title->child(1);
  EXPECT_TRUE(group2->isExpanded());
  EXPECT_EQ(group2->foreground(0).color(), QColor(255, 0, 0));
  ASSERT_NE(grid.currentItem(), nullptr);
  EXPECT_EQ(grid.currentItem()->text(0), QStringLiteral("e. WRAP Value is YES or NO"));
  EXPECT_TRUE(form_->detail().isVisible());
  EXPECT_TRUE(form_->detail().toPlainText().startsWith(QStringLiteral("2e: ")));
  EXPECT_EQ(form_->detail().font().family(), QStringLiteral("Courier New"));
  // Repair is offered: its button and menu item show.
  EXPECT_TRUE(form_->window().action(kRepairCommand)->isVisible());
  // A click on a passed check shows its own detail.
  grid.setCurrentItem(title->child(0)->child(0));
  EXPECT_EQ(form_->detail().toPlainText(), QStringLiteral("1a:  Check OK"));

  // The popup's fold commands act on the groups.
  QList<QAction*> popup = form_->popup().actions();
  ASSERT_EQ(popup.size(), 5);
  EXPECT_EQ(popup[0], form_->window().action(kRepeatCommand));
  EXPECT_EQ(popup[4]->text(), QStringLiteral("Colllapse All"));
  popup[4]->trigger();
  EXPECT_FALSE(group2->isExpanded());
  popup[3]->trigger();
  EXPECT_TRUE(title->child(0)->isExpanded());
}

TEST_F(Form, MenusAndToolBarComeFromTheCommands) {
  QList<QAction*> menus = form_->window().menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), QStringLiteral("&File"));
  EXPECT_EQ(menus[1]->text(), QStringLiteral("&Options"));
  EXPECT_EQ(menus[2]->text(), QStringLiteral("&Help"));
  QMenu* file = menus[0]->menu();
  QMenu* documents = nullptr;
  for (QAction* item : file->actions()) {
    if (item->menu() != nullptr) documents = item->menu();
  }
  ASSERT_NE(documents, nullptr);
  EXPECT_EQ(documents->title(), QStringLiteral("&View LAS Standards Document"));
  ASSERT_EQ(documents->actions().size(), 4);
  EXPECT_FALSE(documents->actions()[0]->isVisible());
  EXPECT_EQ(documents->actions()[1]->text(), QStringLiteral("Ver &3.0 (pdf)"));
  EXPECT_FALSE(form_->window().action(kShowDetailsCommand)->isVisible());
  EXPECT_FALSE(form_->window().action(kRepairCommand)->isVisible());

  QToolBar* tools = form_->window().tool_bar();
  EXPECT_EQ(form_->window().action(kRepeatCommand)->toolTip(), QStringLiteral("Redo Certification"));
  EXPECT_EQ(form_->window().action(kPrintCommand)->toolTip(), QStringLiteral("Print result"));
  EXPECT_TRUE(tools->actions().contains(form_->window().action(kContentsCommand)));

  // The File menu shows the version just certified as it opens.
  open(write("three.las", test_support::certifiable3()));
  QTimer::singleShot(0, file, [file] { file->close(); });
  file->exec();
  EXPECT_TRUE(documents->actions()[0]->isVisible());
  EXPECT_EQ(documents->actions()[0]->text(), QStringLiteral("Just Certified Version:  (Ver 3.0)"));

  // An option changes its pane at once.
  form_->window().action(kDoWrapCommand)->trigger();
  EXPECT_EQ(form_->wrapPane().text(), QStringLiteral("Do Wrap"));
  EXPECT_TRUE(form_->window().action(kDoWrapCommand)->isChecked());
}

// Exit ends the program though the help window is still open: the help is
// no window of the program's own that keeps it running.
TEST_F(Form, ExitEndsTheProgramWhileTheHelpIsOpen) {
  form_ = std::make_unique<CertifyForm>(FormServices{&choosers_, nullptr, &printer_});
  form_->show();
  QTimer::singleShot(0, &form_->window(), [this] {
    form_->window().action(kContentsCommand)->trigger();
    form_->window().action(kExitCommand)->trigger();
  });
  // A program still running after its Exit is ended here, with 99.
  QTimer::singleShot(5000, &form_->window(), [] { QApplication::exit(99); });
  const int code = QApplication::exec();
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_TRUE(std::any_of(windows.begin(), windows.end(), [](QWidget* window) {
    return dynamic_cast<platform::ui::HelpViewer*>(window) != nullptr;
  }));
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(form_->window().isVisible());
}

// Answers the first message box shown from now on with Yes, its text kept.
void answerFirstBoxYes(QString& text) {
  QTimer::singleShot(0, [&text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      answerFirstBoxYes(text);
      return;
    }
    text = box->text();
    box->button(QMessageBox::Yes)->click();
  });
}

TEST_F(Form, EscDuringARunAsksAndYesHidesTheResults) {
  const std::string las = write("well.las", certifiable());
  // The key comes when the run first gives the window its turn.
  QTimer::singleShot(0, &form_->window(), [this] { QTest::keyClick(&form_->window(), Qt::Key_Escape); });
  QString question;
  answerFirstBoxYes(question);
  open(las);
  EXPECT_EQ(question, QStringLiteral("Do you want to cancel the certification in progress?"));
  EXPECT_FALSE(form_->tabs().isVisible());
  EXPECT_EQ(form_->progress().text(), QStringLiteral("Ready"));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The pop-up of the banner and of the grid, opened while a run is going, is
// shown and the run goes on to its end with the pop-up still open.
TEST_F(Form, ARunGoesOnWhileAPopUpIsOpen) {
  const std::string las = write("well.las", certifiable());
  struct Case {
    const char* what;
    std::function<QWidget*()> widget;
  };
  const Case cases[] = {
      {"the banner's", [this] { return static_cast<QWidget*>(&form_->banner()); }},
      {"the grid's", [this] { return static_cast<QWidget*>(&form_->grid()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bool shownDuringTheRun = false;
    // The request comes when the run first gives the window its turn.
    QTimer::singleShot(0, &form_->window(), [&] {
      emit c.widget()->customContextMenuRequested(QPoint(5, 5));
      shownDuringTheRun = form_->popup().isVisible() && form_->logic().running();
    });
    // A pop-up that holds the run is closed here, so that the run can end.
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, &form_->popup(), [this] { form_->popup().close(); });
    closer.start(3000);
    open(las);
    EXPECT_TRUE(shownDuringTheRun);
    EXPECT_TRUE(form_->popup().isVisible());
    EXPECT_TRUE(form_->tabs().isVisible());
    form_->popup().close();
    EXPECT_TRUE(form_->banner().isEnabled());
  }
}

// Each group's progress is painted whole as the group ends, before the next
// one runs: its percentage with its own caption, never with the previous
// group's caption (the bar repaints at once for a new percentage, a new
// caption alone waits for the next event). "Ready" is painted at 0 too.
TEST_F(Form, EachGroupsProgressIsPaintedWithItsCaption) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"a passing 2.0 file", certifiable().text()},
      {"a 2.0 file failing its WRAP",
       withReplaced(certifiable().text(), "NO                  : One line", "MAYBE               : One line")},
      {"a passing 3.0 file", test_support::certifiable3().text()},
  };
  QProgressBar& bar = form_->progress();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<int, std::set<std::string>> paintedCaptions;
    {
      PaintWatch paints(bar, [&] { paintedCaptions[bar.value()].insert(bar.text().toStdString()); });
      open(write("well.las", c.text));
    }
    EXPECT_GT(paintedCaptions.size(), 1u);
    for (const auto& [percent, captions] : paintedCaptions) {
      EXPECT_EQ(captions.size(), 1u) << percent << "% painted with " << ::testing::PrintToString(captions);
    }
    EXPECT_EQ(paintedCaptions[0], std::set<std::string>{"Ready"});
  }
}

// A greyed tool bar button looks greyed: its disabled picture stands out
// from the bar half as much as its normal one, or less.
TEST_F(Form, EveryToolBarPictureHasADisabledLook) {
  platform::ui::test_support::expect_a_greyed_look_on_every_button(*form_->window().tool_bar());
}

}  // namespace
