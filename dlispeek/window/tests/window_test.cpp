// dlispeek's main window on the offscreen platform: a listing shown as it
// is made, its child window kept open while it runs, the level panes, and
// the dialogs shown and answered through their controls.

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>

#include <gtest/gtest.h>

#include <cstring>

#include "dlispeek/frame_commands.h"
#include "dlispeek/tests/app_fixtures.h"
#include "dlispeek/window/dlispeek_dialogs.h"
#include "dlispeek/window/dlispeek_window.h"
#include "dlispeek/window/dlu_views.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/when_shown.h"

namespace dlispeek_test {
namespace {

using platform::ui::test_support::when_shown;

class WindowTest : public AppTest {
 protected:
  WindowTest() { window_.show(); }

  QObject receiver_;
  QtWindowLoop qt_loop_{&receiver_};
  platform::ui::ScriptedFileChoosers choosers_;
  DlispeekWindow window_{app, qt_loop_, &choosers_};
  ReportRouter qt_router_{app, qt_loop_};
};

TEST_F(WindowTest, AListingShowsInItsChildWindowWhichStaysOpenWhileItRuns) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Veltrane DLIS Glimmet"));
  EXPECT_EQ(window_.pane_count(), 3);
  window_.Frame().ShowListingLevels(0, 2);
  EXPECT_EQ(window_.pane_text(kParametersPane), "Param: Full");
  EXPECT_EQ(window_.pane_text(kChannelsPane), "Chan: None");

  ListerThread window_lister(qt_router_);
  app.SetLister(&window_lister);
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(document, nullptr);
  QMdiSubWindow* child = window_.ChildOf(document);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->windowTitle(), QStringLiteral("run1.dlis -- Waiting to Scan..."));
  // The job waits for the lister: the child refuses to close.
  EXPECT_FALSE(child->close());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot close while listing in progress."});
  EXPECT_FALSE(window_.close());

  ASSERT_TRUE(window_lister.Start());
  ASSERT_TRUE(QTest::qWaitFor([document] { return document->GetState() == kDocumentIdle; }, 120000));
  EXPECT_EQ(child->windowTitle(), QStringLiteral("run1.dlis"));
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Veltrane DLIS Glimmet - run1.dlis"));
  auto* view = dynamic_cast<CDluView*>(window_.ViewOf(document));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Verification Listing")));
  EXPECT_FALSE(view->acceptDrops());
  window_.update_commands();
  EXPECT_TRUE(window_.action(dlispeek_commands::kSaveAs)->isEnabled());
  ASSERT_TRUE(window_lister.Stop());

  // Once listed it closes, and its view goes with it.
  EXPECT_TRUE(child->close());
  EXPECT_TRUE(app.Documents().empty());
  EXPECT_EQ(window_.ChildOf(document), nullptr);
  EXPECT_TRUE(window_.close());
}

TEST_F(WindowTest, TheDialogsShowAndAnswerThroughTheirControls) {
  when_shown<CAboutDlg>([](CAboutDlg& about) {
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About DLIS Glimmet"));
    EXPECT_EQ(about.text(kAboutProductId), "Quarrix 2.1");
    EXPECT_EQ(about.text(kAboutBuildId), "[Build: 10C0-121]");
    about.accept();
  });
  window_.Frame().Commands().run(dlispeek_commands::kAbout);

  // Parameters Full and Channels Brief; then Channels Full chosen.
  app.SetListingLevels(1, 2);
  when_shown<CListingOptionsDlg>([](CListingOptionsDlg& options) {
    EXPECT_TRUE(options.checked(kParametersFullId));
    EXPECT_TRUE(options.checked(kChannelsBriefId));
    EXPECT_EQ(options.Channels(), 1);
    dynamic_cast<QAbstractButton*>(options.control(kChannelsFullId))->click();
    EXPECT_EQ(options.Channels(), 2);
    dynamic_cast<QAbstractButton*>(options.control(kChannelsBriefId))->click();
    EXPECT_EQ(options.Channels(), 1);
    dynamic_cast<QAbstractButton*>(options.control(kChannelsFullId))->click();
    options.accept();
  });
  window_.Frame().OnOptions();
  int32_t channels = 0;
  int32_t parameters = 0;
  app.GetListingLevels(channels, parameters);
  EXPECT_EQ(channels, 2);
  EXPECT_EQ(parameters, 2);
  EXPECT_EQ(window_.pane_text(kChannelsPane), "Chan: Full");

  // The tape lines sorted, the first selected: OK at once takes it.
  std::vector<converters::TapeDriveEntry> drives(2);
  std::strcpy(drives[0].device, "\\\\.\\Tape1");
  std::strcpy(drives[0].description, "LTO");
  std::strcpy(drives[1].device, "\\\\.\\Tape0");
  std::strcpy(drives[1].description, "DDS4");
  window_.Frame().SetTapeDriveLister([&drives](std::span<converters::TapeDriveEntry> entries, int& count,
                                               platform::ui::MessageBoxes&) {
    for (const auto& entry : drives) entries[static_cast<size_t>(count++)] = entry;
    return true;
  });
  app.SetLister(&lister);
  when_shown<CSelectTapeDlg>([](CSelectTapeDlg& tapes) {
    EXPECT_EQ(tapes.list_count(kTapeListId), 2);
    EXPECT_EQ(tapes.list_item(kTapeListId, 0), "\\\\.\\Tape0 -- DDS4");
    EXPECT_EQ(tapes.Selected(), "\\\\.\\Tape0 -- DDS4");
    tapes.accept();
  });
  window_.Frame().OnOpenTape();
  ASSERT_EQ(app.Documents().size(), 1u);
  EXPECT_EQ(app.Documents()[0]->GetInputPath(), "\\\\.\\Tape0");
}

// An input that cannot be listed (missing, or of neither format) opened
// through File > Open: a box says why, and no child window stays.
TEST_F(WindowTest, AnInputThatCannotBeListedSaysWhyAndOpensNoChild) {
  ListerThread window_lister(qt_router_);
  app.SetLister(&window_lister);
  ASSERT_TRUE(window_lister.Start());
  const std::string text = input("notes.dlis", {'n', 'o', 't', ' ', 'D', 'L', 'I', 'S'});
  const std::string missing = path_of("gone.dlis");
  choosers_.script_open({missing, text});
  ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kOpen));
  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Documents().empty(); }, 120000));
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{
                               "Failed to open document.\n" + missing + ": the input does not exist",
                               "Failed to open document.\n" + text +
                                   ": the input gives no listing (neither DLIS nor LIS, or unreadable)"}));
  EXPECT_TRUE(window_.Area()->subWindowList().isEmpty());
  ASSERT_TRUE(window_lister.Stop());
}

// The first listing fills the area; restoring it to its own size is
// remembered for the next start, and later listings follow the active one.
TEST_F(WindowTest, TheFirstListingFillsTheAreaAsTheUserLastChose) {
  window_.resize(1400, 900);
  app.SetLister(&lister);
  CDluDoc* first = app.OpenDocumentFile(input("run1.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(first, nullptr);
  QMdiSubWindow* child = window_.ChildOf(first);
  EXPECT_TRUE(child->isMaximized());
  EXPECT_EQ(child->size(), window_.Area()->viewport()->size());
  child->showNormal();
  EXPECT_EQ(app.Settings().get_int("Settings", "ChildMaximized", -1), 0);
  CDluDoc* second = app.OpenDocumentFile(input("run2.dlis", listing_test::dlis_storage_set()));
  EXPECT_FALSE(window_.ChildOf(second)->isMaximized());
  window_.ChildOf(second)->showMaximized();
  EXPECT_EQ(app.Settings().get_int("Settings", "ChildMaximized", -1), 1);
}

TEST_F(WindowTest, AnOldHtmlControlGivesTheEditViewWithoutPrint) {
  app.SetHtmlControlVersionQuery([](int* major, int* minor) {
    *major = 4;
    *minor = 70;
    return 0L;
  });
  app.InitSettings();
  app.SetLister(&lister);
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", {'x'}));
  ASSERT_NE(document, nullptr);
  auto* view = dynamic_cast<CDluAscViewWidget*>(window_.ViewOf(document));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(platform::ui::from_qt(view->toPlainText()),
            "Listing of\n " + document->GetInputPath() + "\nis in the default HTML browser window.\n");
  EXPECT_TRUE(view->isReadOnly());
  window_.update_commands();
  EXPECT_FALSE(window_.action(dlispeek_commands::kPrint)->isEnabled());
  EXPECT_TRUE(window_.action(dlispeek_commands::kRefreshCurrent)->isEnabled());
}

}  // namespace
}  // namespace dlispeek_test
