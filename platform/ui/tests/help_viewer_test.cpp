// The help viewer as a user meets it: one window for the program, reused;
// a context number opens its section, an unknown one the top with a status
// line; links between sections, Back and Forward, Find (Ctrl+F).

#include "platform/ui/help_viewer.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextBrowser>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/xdg_folders.h"
#include "platform/ui/dialog.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/tests/help_page_check.h"
#include "platform/ui/tests/when_shown.h"

namespace {

using platform::join_path;
using platform::ui::HelpBook;
using platform::ui::HelpViewer;
using platform::ui::QtHelpService;

constexpr char kPage[] =
    "<html><body><h1>Prog</h1><p><a href=\"#second\">To the second</a> <a "
    "href=\"#first\">first</a></p>"
    "<h2><a name=\"first\">First</a></h2><p>alpha</p>"
    "<h2><a name=\"second\">Second</a></h2><p>beta gamma beta</p></body></html>\n";

class HelpViewerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(root_.create("help").code, 0);
    ASSERT_EQ(platform::make_folders(join_path(root_.path(), "help"), 0700).code, 0);
    std::ofstream(join_path(root_.path(), "help/prog.html")) << kPage;
  }

  QtHelpService service() {
    return QtHelpService(HelpBook("prog.html", {{10, "first"}, {20, "second"}}), "Prog",
                         root_.path());
  }

  // The viewer made active and Ctrl+F pressed in its page: the find bar's
  // line, shown; nullptr if it did not show.
  static QLineEdit* find_line_opened_by_key(HelpViewer& viewer) {
    viewer.activateWindow();
    if (!QTest::qWaitForWindowActive(&viewer)) return nullptr;
    QTest::keyClick(viewer.browser(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* line = viewer.findChild<QLineEdit*>();
    return line != nullptr && line->isVisible() ? line : nullptr;
  }

  platform::PrivateTempDir root_;
};

// Whether the window system lets the user work a window: Qt tells a window
// when a modal one starts or stops blocking it.
class BlockWatch : public QObject {
 public:
  explicit BlockWatch(QWidget& window) { window.installEventFilter(this); }
  bool blocked() const { return blocked_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowBlocked) blocked_ = true;
    if (event->type() == QEvent::WindowUnblocked) blocked_ = false;
    return QObject::eventFilter(watched, event);
  }

 private:
  bool blocked_ = false;
};

TEST_F(HelpViewerTest, OneWindowReusedOpensAtTheSectionOfEachRequest) {
  QtHelpService help = service();
  EXPECT_EQ(help.viewer(), nullptr);
  help.show_context(20);
  HelpViewer* viewer = help.viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Prog Help"));
  EXPECT_EQ(viewer->current_anchor(), "second");
  EXPECT_EQ(viewer->current_page(), join_path(root_.path(), "help/prog.html"));
  help.show_context(10);
  EXPECT_EQ(help.viewer(), viewer);
  EXPECT_EQ(viewer->current_anchor(), "first");
  EXPECT_EQ(viewer->status_text(), "");
  help.show_contents();
  EXPECT_EQ(viewer->current_anchor(), "");
}

TEST_F(HelpViewerTest, AnUnknownContextOpensTheTopAndSaysSo) {
  QtHelpService help = service();
  help.show_context(20);
  help.show_context(99);
  EXPECT_EQ(help.viewer()->current_anchor(), "");
  EXPECT_EQ(help.viewer()->status_text(),
            "No help topic for context 99 (0x63): showing the contents.");
}

TEST_F(HelpViewerTest, AMissingPageShowsWhereItWasLookedFor) {
  QtHelpService help(HelpBook("none.html", {}), "None", root_.path());
  help.show_contents();
  const std::string shown = help.viewer()->browser()->toPlainText().toStdString();
  EXPECT_NE(
      shown.find("The help page none.html was not found in " + join_path(root_.path(), "help")),
      std::string::npos)
      << shown;
}

// The help a dialog's Help button opens is read while the dialog is up: the
// dialog holds its owner, not the viewer (which the user could otherwise
// neither scroll, nor follow a link in, nor close until the dialog ended).
TEST_F(HelpViewerTest, TheHelpOfADialogCanBeReadWhileTheDialogIsUp) {
  constexpr int kHelpButton = 9;
  QtHelpService help = service();
  help.show_contents();
  BlockWatch watch(*help.viewer());
  QMainWindow owner;
  owner.show();
  platform::ui::Dialog dialog("Options", &owner);
  dialog.add(kHelpButton, new QPushButton("Help", &dialog));
  dialog.on_command(kHelpButton, [&help] { help.show_context(20); });
  bool looked = false;
  platform::ui::test_support::when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& shown) {
    QTest::mouseClick(shown.control(kHelpButton), Qt::LeftButton);
    EXPECT_EQ(help.viewer()->current_anchor(), "second");
    EXPECT_FALSE(watch.blocked());
    looked = true;
    shown.reject();
  });
  dialog.exec();
  EXPECT_TRUE(looked);
}

// Contents shows the top of the page, also when the viewer first opened at
// a section (the Help of a dialog); Back returns to that section.
TEST_F(HelpViewerTest, ContentsShowsTheTopOfThePageWhereverTheViewerFirstOpened) {
  QtHelpService help = service();
  help.show_context(20);
  HelpViewer* viewer = help.viewer();
  QAction* contents = nullptr;
  for (QAction* action : viewer->findChildren<QAction*>()) {
    if (action->text() == QStringLiteral("&Contents")) contents = action;
  }
  ASSERT_NE(contents, nullptr);
  contents->trigger();
  EXPECT_EQ(viewer->current_anchor(), "");
  EXPECT_EQ(viewer->browser()->verticalScrollBar()->value(), 0);
  viewer->browser()->backward();
  EXPECT_EQ(viewer->current_anchor(), "second");
}

TEST_F(HelpViewerTest, LinksBetweenSectionsWithBackAndForward) {
  QtHelpService help = service();
  help.show_contents();
  QTextBrowser* browser = help.viewer()->browser();
  // A click on a link: the browser follows it as the user's click would.
  browser->setSource(QUrl("#second"));
  EXPECT_EQ(help.viewer()->current_anchor(), "second");
  EXPECT_TRUE(browser->isBackwardAvailable());
  browser->backward();
  EXPECT_EQ(help.viewer()->current_anchor(), "");
  browser->forward();
  EXPECT_EQ(help.viewer()->current_anchor(), "second");
  EXPECT_TRUE(
      platform::ui::test_support::broken_links(join_path(root_.path(), "help/prog.html")).empty());
}

// Escape closes the viewer, as any viewer window, from the moment it shows
// (before the window system has made it active too); while the find line
// has the key, Escape closes the find bar alone. The help asked again
// opens the same window.
TEST_F(HelpViewerTest, EscapeClosesTheViewerAndFirstTheFindBar) {
  QtHelpService help = service();
  help.show_contents();
  HelpViewer* viewer = help.viewer();
  ASSERT_TRUE(viewer->isVisible());
  ASSERT_FALSE(viewer->isActiveWindow());
  QTest::keyClick(viewer->browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());

  help.show_context(20);
  ASSERT_EQ(help.viewer(), viewer);
  ASSERT_TRUE(viewer->isVisible());
  QLineEdit* line = find_line_opened_by_key(*viewer);
  ASSERT_NE(line, nullptr);
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_FALSE(line->isVisible());
  EXPECT_TRUE(viewer->isVisible());
  QTest::keyClick(viewer->browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer->isVisible());
}

TEST_F(HelpViewerTest, CtrlFOpensTheFindBarAndEnterFindsTheNextMatch) {
  QtHelpService help = service();
  help.show_contents();
  HelpViewer* viewer = help.viewer();
  QLineEdit* line = find_line_opened_by_key(*viewer);
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, "beta");
  QTest::keyClick(line, Qt::Key_Return);
  const int first = viewer->browser()->textCursor().selectionStart();
  EXPECT_EQ(viewer->browser()->textCursor().selectedText(), "beta");
  QTest::keyClick(line, Qt::Key_Return);
  EXPECT_GT(viewer->browser()->textCursor().selectionStart(), first);
  EXPECT_FALSE(viewer->find("delta"));
  EXPECT_EQ(viewer->status_text(), "\"delta\" was not found.");
  QTest::keyClick(line, Qt::Key_Escape);
  EXPECT_FALSE(line->isVisible());
}

}  // namespace
