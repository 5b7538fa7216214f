// dlispeek's main window on the offscreen platform: a listing shown as it
// is made, its child window kept open while it runs, the level panes, and
// the dialogs shown and answered through their controls.

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QDropEvent>
#include <QtGui/QWindow>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "dlispeek/frame_commands.h"
#include "dlispeek/tests/app_fixtures.h"
#include "dlispeek/window/dlispeek_dialogs.h"
#include "dlispeek/window/dlispeek_window.h"
#include "dlispeek/window/dlu_views.h"
#include "dlispeek/window/window_boxes.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_dialog_services.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/pdf_pages.h"
#include "platform/ui/tests/print_to_file.h"
#include "platform/ui/tests/tool_bar_checks.h"
#include "platform/ui/tests/when_shown.h"
#include "testsupport/demo_samples.h"
#include "testsupport/file_size_limit.h"

namespace dlispeek_test {
namespace {

using platform::ui::test_support::when_shown;

// Whether the listing's job ends within two minutes.
bool becomes_idle(CDluDoc* document) {
  return QTest::qWaitFor([document] { return document->GetState() == kDocumentIdle; }, 120000);
}

class WindowTest : public AppTest {
 protected:
  WindowTest() { window_.show(); }

  // The section the help viewer shows ("" its top); "(none)" before any help.
  std::string help_anchor() {
    const platform::ui::HelpViewer* viewer = window_.HelpRequests().viewer();
    return viewer == nullptr ? "(none)" : viewer->current_anchor();
  }

  // Gives the application the window's lister and starts it.
  [[nodiscard]] bool start_window_lister() {
    app.SetLister(&window_lister_);
    return window_lister_.Start();
  }

  // The storage set of two logical files as NAME, opened and listed: its
  // document; null when it does not open or its listing does not end.
  CDluDoc* listed_storage_set(const std::string& name = "run1.dlis") {
    CDluDoc* document = app.OpenDocumentFile(input(name, listing_test::dlis_storage_set()));
    return document != nullptr && becomes_idle(document) ? document : nullptr;
  }

  QObject receiver_;
  QtWindowLoop qt_loop_{&receiver_};
  platform::ui::ScriptedFileChoosers choosers_;
  DlispeekWindow window_{app, qt_loop_, &choosers_};
  ReportRouter qt_router_{app, qt_loop_};
  // The lister whose reports reach the window through its loop; it stops
  // before the window and the documents go.
  ListerThread window_lister_{qt_router_};
};

// The entries of a menu the user sees before its first separator, and its
// last one.
std::vector<std::string> shown_entries(QMenu* menu) {
  std::vector<std::string> entries;
  for (QAction* entry : menu->actions()) {
    if (entry->isSeparator()) break;
    if (entry->isVisible()) entries.push_back(platform::ui::from_qt(entry->text()));
  }
  entries.push_back(platform::ui::from_qt(menu->actions().back()->text()));
  return entries;
}

// Without a listing the File menu has no Close, Save As or Print and there
// is no Window menu; a listing brings them, its close takes them away. The
// tool bar keeps its buttons throughout.
TEST_F(WindowTest, TheMenusWithoutAListingAreShort) {
  namespace ids = dlispeek_commands;
  QMenu* file = nullptr;
  QAction* window_menu = nullptr;
  for (QAction* top : window_.menuBar()->actions()) {
    if (top->text() == QStringLiteral("&File")) file = top->menu();
    if (top->text() == QStringLiteral("&Window")) window_menu = top;
  }
  ASSERT_NE(file, nullptr);
  ASSERT_NE(window_menu, nullptr);
  const std::vector<std::string> short_file = {"&Open...\tCtrl+O", "Open Tape...", "E&xit"};
  const std::vector<std::string> long_file = {"&Open...\tCtrl+O", "Open Tape...", "&Close", "Save &As...",
                                              "&Print...\tCtrl+P", "E&xit"};
  const auto buttons = [this] {
    int shown = 0;
    for (QAction* button : window_.tool_bar()->actions()) shown += button->isVisible() && !button->isSeparator();
    return shown;
  };
  const int all_buttons = buttons();
  EXPECT_EQ(shown_entries(file), short_file);
  EXPECT_FALSE(window_menu->isVisible());

  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(shown_entries(file), long_file);
  EXPECT_TRUE(window_menu->isVisible());
  EXPECT_EQ(buttons(), all_buttons);
  ASSERT_TRUE(window_lister_.Stop());

  ASSERT_TRUE(window_.ChildOf(document)->close());
  EXPECT_EQ(shown_entries(file), short_file);
  EXPECT_FALSE(window_menu->isVisible());
  EXPECT_EQ(buttons(), all_buttons);
}

// Warnings Qt writes to standard error, caught while a test runs.
std::vector<std::string> qt_warnings;
void catch_qt_warning(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) qt_warnings.push_back(platform::ui::from_qt(text));
}

// A refresh updates the view as its job begins, when the listing file has
// just been emptied: the view keeps the listing it shows and says nothing
// on standard error.
TEST_F(WindowTest, AListingJustBegunLeavesTheViewAsItWas) {
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(window_lister_.Stop());
  auto* view = dynamic_cast<CDluView*>(window_.ViewOf(document));
  ASSERT_NE(view, nullptr);

  std::filesystem::resize_file(document->GetListingPath(), 0);
  qt_warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(catch_qt_warning);
  view->OnUpdate();
  qInstallMessageHandler(previous);
  EXPECT_EQ(qt_warnings, std::vector<std::string>{});
  EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Verification Listing")));
}

TEST_F(WindowTest, AListingShowsInItsChildWindowWhichStaysOpenWhileItRuns) {
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Veltrane DLIS Glimmet"));
  EXPECT_EQ(window_.pane_count(), 3);
  window_.Frame().ShowListingLevels(0, 2);
  EXPECT_EQ(window_.pane_text(kParametersPane), "Param: Full");
  EXPECT_EQ(window_.pane_text(kChannelsPane), "Chan: None");

  app.SetLister(&window_lister_);
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(document, nullptr);
  QMdiSubWindow* child = window_.ChildOf(document);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->windowTitle(), QStringLiteral("run1.dlis -- Waiting to Scan..."));
  // The job waits for the lister: the child refuses to close.
  EXPECT_FALSE(child->close());
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Cannot close while listing in progress."});
  EXPECT_FALSE(window_.close());

  ASSERT_TRUE(window_lister_.Start());
  ASSERT_TRUE(becomes_idle(document));
  EXPECT_EQ(child->windowTitle(), QStringLiteral("run1.dlis"));
  // The listing fills the area: its title shows in brackets.
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Veltrane DLIS Glimmet - [run1.dlis]"));
  auto* view = dynamic_cast<CDluView*>(window_.ViewOf(document));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Verification Listing")));
  EXPECT_FALSE(view->acceptDrops());
  window_.update_commands();
  EXPECT_TRUE(window_.action(dlispeek_commands::kSaveAs)->isEnabled());
  ASSERT_TRUE(window_lister_.Stop());

  // Once listed it closes, and its view goes with it.
  EXPECT_TRUE(child->close());
  EXPECT_TRUE(app.Documents().empty());
  EXPECT_EQ(window_.ChildOf(document), nullptr);
  EXPECT_TRUE(window_.close());
}

// The titles handed to the window system are the program's texts alone (no
// program name appended), an untitled box takes the application's title, and
// every window carries the program's icon.
TEST_F(WindowTest, EveryWindowShowsTheProgramsOwnTitleAndIcon) {
  PrepareDlispeekApplication();
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
  EXPECT_EQ(window_.windowHandle()->title(), QStringLiteral("Veltrane DLIS Glimmet"));
  EXPECT_FALSE(window_.windowIcon().isNull());
  using platform::ui::test_support::title_shown_by;
  EXPECT_EQ(title_shown_by<CAboutDlg>([this] { window_.Frame().Commands().run(dlispeek_commands::kAbout); }),
            QStringLiteral("About DLIS Glimmet"));
  EXPECT_EQ(title_shown_by<QMessageBox>([this] { platform::ui::QtMessageBoxes(&window_).tell("Listing complete"); }),
            QStringLiteral("DLIS Glimmet"));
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

// F1 in each dialog opens the help at the dialog's section, and the help
// can be read while the dialog stays open.
TEST_F(WindowTest, F1InEachDialogOpensTheHelpAtItsSection) {
  std::vector<converters::TapeDriveEntry> drives(1);
  std::strcpy(drives[0].device, "\\\\.\\Tape0");
  window_.Frame().SetTapeDriveLister([&drives](std::span<converters::TapeDriveEntry> entries, int& count,
                                               platform::ui::MessageBoxes&) {
    for (const auto& entry : drives) entries[static_cast<size_t>(count++)] = entry;
    return true;
  });
  struct Case {
    const char* dialog;
    std::function<void()> open;
    const char* anchor;
  };
  const std::vector<Case> cases = {
      {"About", [this] { window_.Frame().Commands().run(dlispeek_commands::kAbout); }, "about"},
      {"Listing Options", [this] { window_.Frame().OnOptions(); }, "options-dialog"},
      {"Select Tape Device", [this] { window_.Frame().OnOpenTape(); }, "open-dialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    std::string shown = "(not shown)";
    Qt::WindowModality blocks = Qt::NonModal;
    when_shown<QDialog>([this, &shown, &blocks](QDialog& dialog) {
      ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
      QTest::keyClick(&dialog, Qt::Key_F1);
      shown = help_anchor();
      blocks = dialog.windowModality();
      dialog.reject();
    });
    c.open();
    EXPECT_EQ(shown, c.anchor);
    // Only the main window waits for the dialog; the help window does not.
    EXPECT_EQ(blocks, Qt::WindowModal);
  }
  EXPECT_TRUE(app.Documents().empty());
}

// An input that cannot be listed (missing, of neither format, or an RP66
// version 2 unit, whose label the reader would take for a version 1 one)
// opened through File > Open: a box says why, and no child window stays.
TEST_F(WindowTest, AnInputThatCannotBeListedSaysWhyAndOpensNoChild) {
  ASSERT_TRUE(start_window_lister());
  const std::string text = input("notes.dlis", {'n', 'o', 't', ' ', 'D', 'L', 'I', 'S'});
  const std::string missing = path_of("gone.dlis");
  const std::string v2 =
      input("v2.dlis", testsupport::demo_dlis_v2(testsupport::DemoSets::version2));
  choosers_.script_open({missing, v2, text});
  ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kOpen));
  ASSERT_TRUE(QTest::qWaitFor([this] { return app.Documents().empty(); }, 120000));
  EXPECT_EQ(boxes.texts(),
            (std::vector<std::string>{
                "Failed to open document.\n" + missing + ": the input does not exist",
                "Failed to open document.\n" + v2 +
                    ": the input is an RP66 version 2 storage unit (label V2.00), which dlispeek "
                    "does not list: it lists RP66 version 1 DLIS and LIS",
                "Failed to open document.\n" + text +
                    ": the input is not a DLIS or LIS file or storage set"}));
  EXPECT_TRUE(window_.Area()->subWindowList().isEmpty());
  ASSERT_TRUE(window_lister_.Stop());
}

// A copy that stopped half-way, opened through File > Open: it is listed
// as far as it goes, and a box says where it ends.
TEST_F(WindowTest, AnInputCutShortIsListedAndSaidToBeCut) {
  ASSERT_TRUE(start_window_lister());
  testsupport::Bytes bytes = listing_test::dlis_storage_set();
  bytes.resize(bytes.size() - 20);
  const std::string cut = input("cut.dlis", bytes);
  choosers_.script_open({cut});
  ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kOpen));
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return app.Documents().empty() || app.Documents().front()->GetState() == kDocumentIdle; }, 120000));
  ASSERT_EQ(app.Documents().size(), 1u) << testing::PrintToString(boxes.texts());
  CDluDoc* document = app.Documents().front().get();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{cut + ": the input is cut short: it ends at byte 3288, inside a record from byte 2516 to 3308"
                                                          "; its listing shows what comes before"});
  EXPECT_NE(window_.ChildOf(document), nullptr);
  EXPECT_EQ(testsupport::read_file(cut), bytes);
  ASSERT_TRUE(window_lister_.Stop());
}

// Save As QVF on a disk that fills (here a file-size limit): a box names
// the file and the system's reason, and no file is left at its name.
TEST_F(WindowTest, AQvfSaveTheSystemRefusesSaysWhy) {
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  when_shown<QFileDialog>([this](QFileDialog& dialog) {
    dialog.setDirectory(platform::ui::path_to_qt(folder.path().string()));
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(1);
    emit types->activated(1);
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  {
    const testsupport::FileSizeLimit limit(1024);
    ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kSaveAs));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !boxes.texts().empty(); }, 120000));
    ASSERT_TRUE(becomes_idle(document));
  }
  EXPECT_EQ(boxes.texts(),
            std::vector<std::string>{path_of("run1.qvf") + ": the QVF listing was not written: File too large"});
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with("run1.qvf")) << entry.path();
  }
  ASSERT_TRUE(window_lister_.Stop());
}

// Save As through its chooser: the chooser asks nothing about a name that
// exists; the program's own checks come first (the input is refused
// without a question) and only an earlier listing brings the question
// whether to replace it, No keeping it as it is.
TEST_F(WindowTest, SaveAsAsksAboutReplacingOnlyAnEarlierListing) {
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  const std::string input_bytes = file_text(path_of("run1.dlis"));
  const auto save_as = [this](const std::string& name) {
    when_shown<QFileDialog>([this, name](QFileDialog& dialog) {
      if (!dialog.testOption(QFileDialog::DontConfirmOverwrite)) {
        ADD_FAILURE() << "the chooser asks about replacing a name before Save As has looked at it";
        dialog.reject();
        return;
      }
      dialog.setDirectory(platform::ui::path_to_qt(folder.path().string()));
      dialog.selectFile(platform::ui::path_to_qt(name));
      QMetaObject::invokeMethod(&dialog, "accept");
    });
    ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kSaveAs));
  };
  const std::string listing = file_text(document->GetListingPath());
  const std::string saved = path_of("saved.html");
  const std::string question = saved + " already exists.\nDo you want to replace it?";

  save_as("run1.dlis");
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{path_of("run1.dlis") +
                                                    ": the output is neither HTML (.html, .htm) nor QVF (.qvf), so "
                                                    "nothing would be written"});
  EXPECT_EQ(file_text(path_of("run1.dlis")), input_bytes);

  save_as("saved.html");
  EXPECT_EQ(boxes.texts().size(), 1u);
  EXPECT_EQ(file_text(saved), listing);

  std::ofstream(saved, std::ios::app) << "kept\n";
  boxes.script(platform::ui::BoxAnswer::no);
  save_as("saved.html");
  EXPECT_EQ(boxes.texts().back(), question);
  EXPECT_EQ(file_text(saved), listing + "kept\n");

  boxes.script(platform::ui::BoxAnswer::yes);
  save_as("saved.html");
  EXPECT_EQ(boxes.texts().size(), 3u);
  EXPECT_EQ(boxes.texts().back(), question);
  EXPECT_EQ(file_text(saved), listing);
  ASSERT_TRUE(window_lister_.Stop());
}

// Save As into a folder whose name is beyond Latin-1, under a name beyond
// ASCII: the chooser starts in the folder and the listing is saved under
// the very name chosen (the system's names are UTF-8). The proposal for an
// input whose name is no UTF-8 (Latin-1) keeps that name's bytes, also when
// the file type changes its extension.
TEST_F(WindowTest, SaveAsKeepsNamesAsTheSystemHoldsThem) {
  ASSERT_TRUE(start_window_lister());
  const std::string wells = path_of("\xE4\xBA\x95\xE6\x88\xB8");  // two CJK characters in UTF-8
  std::filesystem::create_directory(wells);
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(becomes_idle(document));
  app.SetLastSaveFolder(wells + "/");
  QString started_in;
  when_shown<QFileDialog>([&started_in, &wells](QFileDialog& dialog) {
    started_in = dialog.directory().absolutePath();
    dialog.setDirectory(platform::ui::path_to_qt(wells));
    dialog.selectFile(QString::fromUtf8("Bohrloch-\u00fc.html"));
    QMetaObject::invokeMethod(&dialog, "accept");
  });
  ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kSaveAs));
  EXPECT_EQ(platform::ui::path_from_qt(started_in), wells);
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  EXPECT_EQ(file_text(wells + "/Bohrloch-\xC3\xBC.html"), file_text(document->GetListingPath()));

  CDluDoc* latin1 = app.OpenDocumentFile(input("caf\xE9.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(latin1, nullptr);
  ASSERT_TRUE(becomes_idle(latin1));
  window_.Area()->setActiveSubWindow(window_.ChildOf(latin1));
  app.SetLastSaveFolder(path_of(""));
  for (const int type : {0, 1}) {
    when_shown<QFileDialog>([type](QFileDialog& dialog) {
      auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      types->setCurrentIndex(type);
      emit types->activated(type);
      QMetaObject::invokeMethod(&dialog, "accept");
    });
    ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kSaveAs));
    ASSERT_TRUE(becomes_idle(latin1));
  }
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  EXPECT_EQ(file_text(path_of("caf\xE9.html")), file_text(latin1->GetListingPath()));
  EXPECT_EQ(file_text(path_of("caf\xE9.qvf")).rfind("%PDF", 0), 0u);
  ASSERT_TRUE(window_lister_.Stop());
}

// Print to a file through the print dialog: a file of the user's, the
// input (through a hard link), a folder and a device are refused with a box naming
// them and left as they are; a new name gets the whole PDF and nothing
// else is left beside it.
TEST_F(WindowTest, PrintToAFileNeverWritesOverTheInputOrTheUsersFiles) {
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  const std::string run1 = path_of("run1.dlis");
  const std::string listing_input = file_text(run1);
  std::filesystem::create_hard_link(run1, path_of("hard.pdf"));
  testsupport::write_file(path_of("notes.pdf"), {'m', 'i', 'n', 'e'});
  std::filesystem::create_directory(path_of("folder.pdf"));
  const auto print_to = [this](const std::string& target) {
    platform::ui::test_support::print_dialog_answers_file(target);
    window_.update_commands();
    ASSERT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kPrint));
  };
  std::vector<std::string> said;
  for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
           {path_of("hard.pdf"), "the output is the input; the input is left as it is"},
           {path_of("notes.pdf"), "the output exists and is no PDF file; it is left as it is"},
           {path_of("folder.pdf"), "the output is a folder"},
           {"/dev/full", "the output exists and is no PDF file; it is left as it is"}}) {
    print_to(name);
    said.push_back(name + ": " + reason);
  }
  EXPECT_EQ(boxes.texts(), said);
  EXPECT_EQ(file_text(run1), listing_input);
  EXPECT_EQ(file_text(path_of("notes.pdf")), "mine");

  print_to(path_of("printed.pdf"));
  EXPECT_EQ(boxes.texts(), said);
  EXPECT_TRUE(file_text(path_of("printed.pdf")).starts_with("%PDF-"));
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"config", "run1.dlis", "hard.pdf", "notes.pdf", "folder.pdf", "printed.pdf"}));
  ASSERT_TRUE(window_lister_.Stop());
}

// The number at a printed listing page's foot; -1 when it has none.
int page_number_on(const std::string& page) {
  const std::size_t last = page.find_last_of("0123456789");
  if (last == std::string::npos) return -1;
  const std::size_t first = page.find_last_not_of("0123456789", last) + 1;
  return std::stoi(page.substr(first, last + 1 - first));
}

// Print to a PDF file, which makes no copies itself: the listing's pages
// come out as many times as the print dialog asked, collated or not, the
// last page first when asked.
TEST_F(WindowTest, PrintsCopiesAndPageOrderAsThePrintDialogLeftThem) {
  ASSERT_TRUE(start_window_lister());
  ASSERT_NE(listed_storage_set(), nullptr);
  const std::string pdf = path_of("printed.pdf");
  const auto print = [&](platform::ui::test_support::PrintChoices choices) {
    platform::ui::test_support::print_dialog_answers_file(pdf, choices);
    window_.update_commands();
    EXPECT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kPrint));
    std::vector<int> numbers;
    for (const std::string& page :
         platform::ui::test_support::pdf_page_texts(pdf).value_or(std::vector<std::string>{}))
      numbers.push_back(page_number_on(page));
    return numbers;
  };
  const std::vector<int> once = print({1, true, false});
  if (once.empty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(once, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(print({2, true, false}), (std::vector<int>{1, 2, 3, 1, 2, 3}));
  EXPECT_EQ(print({2, false, true}), (std::vector<int>{3, 3, 2, 2, 1, 1}));
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{});
  ASSERT_TRUE(window_lister_.Stop());
}

// Save As and Print to a file start in the folder of the last Save As
// while it is there, else beside the input, never in the folder the
// program happened to start in.
TEST_F(WindowTest, SaveAsAndPrintToAFileStartWhereTheLastSaveWent) {
  ASSERT_TRUE(start_window_lister());
  ASSERT_NE(listed_storage_set(), nullptr);
  const auto chooser_start = [this] {
    QString shown;
    when_shown<QFileDialog>([&shown](QFileDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      shown = dialog.directory().absolutePath() + QStringLiteral("/") + name->text();
      dialog.reject();
    });
    EXPECT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kSaveAs));
    return platform::ui::path_from_qt(shown);
  };
  const auto print_file = [this] {
    QString shown;
    when_shown<QPrintDialog>([&shown](QPrintDialog& dialog) {
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
      ASSERT_NE(name, nullptr);
      shown = name->text();
      dialog.reject();
    });
    EXPECT_TRUE(window_.Frame().Commands().run(dlispeek_commands::kPrint));
    return platform::ui::path_from_qt(shown);
  };
  window_.update_commands();
  EXPECT_EQ(chooser_start(), path_of("run1.html"));
  EXPECT_EQ(print_file(), path_of("run1.pdf"));

  std::filesystem::create_directory(path_of("out"));
  app.SetLastSaveFolder(path_of("out/"));
  EXPECT_EQ(chooser_start(), path_of("out/run1.html"));
  EXPECT_EQ(print_file(), path_of("out/run1.pdf"));

  std::filesystem::remove(path_of("out"));
  EXPECT_EQ(chooser_start(), path_of("run1.html"));
  EXPECT_EQ(print_file(), path_of("run1.pdf"));
  EXPECT_TRUE(boxes.texts().empty());
  ASSERT_TRUE(window_lister_.Stop());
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


// The file of the command line is listed as the window starts, and goes on
// the recent-file list, which the next start reads back; an entry whose
// file is gone goes off the list with the reason.
TEST_F(WindowTest, TheCommandLineFileIsListedAndRemembered) {
  ASSERT_TRUE(start_window_lister());
  const std::string run1 = input("run1.dlis", listing_test::dlis_storage_set());
  // An empty list shows the greyed "Recent File" alone.
  QAction* entry = window_.action(dlispeek_commands::kRecentFile1);
  const auto shows_the_empty_list = [this, entry] {
    window_.update_commands();
    EXPECT_TRUE(entry->isVisible());
    EXPECT_FALSE(entry->isEnabled());
    EXPECT_EQ(platform::ui::from_qt(entry->text()), "Recent File");
    EXPECT_FALSE(window_.action(dlispeek_commands::kRecentFile1 + 1)->isVisible());
  };
  shows_the_empty_list();
  CDlispeekCommandLineInfo info;
  info.ParseCommandLine({run1});
  StartWindow(app, window_, info);
  ASSERT_EQ(app.Documents().size(), 1u);
  CDluDoc* document = app.Documents()[0].get();
  ASSERT_TRUE(becomes_idle(document));
  auto* view = dynamic_cast<CDluView*>(window_.ViewOf(document));
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("Verification Listing")));
  EXPECT_EQ(app.RecentFiles(), std::vector<std::string>{run1});
  EXPECT_TRUE(entry->isVisible());
  EXPECT_EQ(platform::ui::from_qt(entry->text()), "&1 " + run1);
  EXPECT_FALSE(window_.action(dlispeek_commands::kRecentFile1 + 1)->isVisible());

  platform::ui::ScriptedMessageBoxes next_boxes;
  CDlispeekApp next_start(next_boxes);
  next_start.InitSettings();
  EXPECT_EQ(next_start.RecentFiles(), std::vector<std::string>{run1});

  std::filesystem::remove(run1);
  window_.update_commands();
  entry->trigger();
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Failed to open document.\n" + run1 + ": the input does not exist"});
  EXPECT_TRUE(app.RecentFiles().empty());
  shows_the_empty_list();
  ASSERT_TRUE(window_lister_.Stop());
}

// The program's boxes, as the window program makes them, are shown over its
// window and centred on it, wherever the window stands: "No Tape Drives
// available." from Open Tape, as every other box of the application.
TEST_F(WindowTest, TheProgramsBoxesAreCentredOnTheWindow) {
  WindowBoxes program_boxes;
  CDlispeekApp program(program_boxes);
  program.InitSettings();
  DlispeekWindow window(program, qt_loop_, &choosers_);
  program_boxes.ShowOver(&window);
  window.Frame().SetTapeDriveLister(
      [](std::span<converters::TapeDriveEntry>, int& count, platform::ui::MessageBoxes&) {
        count = 0;
        return true;
      });
  window.setGeometry(40, 60, 900, 600);
  window.show();
  QWidget* parent = nullptr;
  QPoint centre;
  QString text;
  when_shown<QMessageBox>([&](QMessageBox& box) {
    parent = box.parentWidget();
    centre = box.frameGeometry().center();
    text = box.text();
    box.accept();
  });
  window.action(dlispeek_commands::kOpenTape)->trigger();
  EXPECT_EQ(text, QStringLiteral("No Tape Drives available."));
  EXPECT_EQ(parent, &window);
  EXPECT_LE((centre - window.frameGeometry().center()).manhattanLength(), 4);
}

// A greyed tool bar button looks greyed, the pictures drawn here (the
// printer, the two arrows of Refresh All, the cassette) as the style's.
TEST_F(WindowTest, EveryToolBarButtonLooksGreyedWhenItIs) {
  platform::ui::test_support::expect_a_greyed_look_on_every_button(*window_.tool_bar());
}

// Every command of the menus and the tool bar, triggered as a click
// triggers it: the state before, what holds after.
TEST_F(WindowTest, EveryCommandOfTheMenusAndToolBarDoesItsWork) {
  namespace ids = dlispeek_commands;
  ASSERT_TRUE(start_window_lister());
  window_.resize(1400, 900);
  const std::string run1 = input("run1.dlis", listing_test::dlis_storage_set());
  const auto idle = [this] {
    return QTest::qWaitFor(
        [this] {
          for (const auto& document : app.Documents()) {
            if (document->GetState() != kDocumentIdle) return false;
          }
          return true;
        },
        120000);
  };
  const auto active = [this] { return app.Documents().empty() ? nullptr : app.Documents()[0].get(); };
  const auto children = [this, active] { return window_.ChildrenOf(active()); };
  window_.Frame().SetTapeDriveLister(
      [](std::span<converters::TapeDriveEntry>, int&, platform::ui::MessageBoxes&) { return false; });

  struct Step {
    const char* name;
    int id;
    std::function<void()> before;
    std::function<void()> after;
  };
  const std::vector<Step> steps = {
      {"Open lists the chosen file", ids::kOpen, [&] { choosers_.script_open({run1}); },
       [&] {
         ASSERT_TRUE(idle());
         ASSERT_EQ(app.Documents().size(), 1u);
         EXPECT_EQ(platform::ui::from_qt(window_.ChildOf(active())->windowTitle()), "run1.dlis");
         EXPECT_EQ(app.GetLastInputFolder(), folder.path().string());
       }},
      {"Refresh Current lists it again", ids::kRefreshCurrent, [] {},
       [&] {
         EXPECT_NE(active()->GetState(), kDocumentIdle);
         ASSERT_TRUE(idle());
       }},
      {"Refresh All lists every document again", ids::kRefreshAll, [] {},
       [&] {
         EXPECT_NE(active()->GetState(), kDocumentIdle);
         ASSERT_TRUE(idle());
       }},
      {"New Window opens a second view", ids::kNewWindow, [] {},
       [&] {
         ASSERT_EQ(children().size(), 2u);
         EXPECT_EQ(platform::ui::from_qt(children()[0]->windowTitle()), "run1.dlis:1");
         EXPECT_EQ(platform::ui::from_qt(children()[1]->windowTitle()), "run1.dlis:2");
         EXPECT_TRUE(dynamic_cast<CDluView*>(children()[1]->widget())
                         ->toPlainText()
                         .contains(QStringLiteral("Verification Listing")));
       }},
      {"Cascade overlaps the windows", ids::kCascade, [] {},
       [&] {
         EXPECT_NE(children()[0]->pos(), children()[1]->pos());
         EXPECT_TRUE(children()[0]->geometry().intersects(children()[1]->geometry()));
       }},
      {"Tile lays them side by side", ids::kTile, [] {},
       [&] { EXPECT_FALSE(children()[0]->geometry().intersects(children()[1]->geometry())); }},
      {"Arrange Icons lines the minimized windows up at the bottom", ids::kArrangeIcons,
       [&] {
         for (QMdiSubWindow* child : children()) child->showMinimized();
       },
       [&] {
         const int bottom = window_.Area()->viewport()->height();
         EXPECT_EQ(children()[0]->geometry().bottom() + 1, bottom);
         EXPECT_EQ(children()[1]->geometry().bottom() + 1, bottom);
         EXPECT_EQ(children()[0]->x(), 0);
         EXPECT_EQ(children()[1]->x(), children()[0]->width());
         for (QMdiSubWindow* child : children()) child->showNormal();
         window_.Area()->setActiveSubWindow(children()[0]);
       }},
      {"Save As: the file type renames the typed name", ids::kSaveAs,
       [&] {
         when_shown<QFileDialog>([this](QFileDialog& dialog) {
           dialog.setDirectory(platform::ui::path_to_qt(folder.path().string()));
           auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
           auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
           ASSERT_NE(name, nullptr);
           ASSERT_NE(types, nullptr);
           EXPECT_EQ(name->text(), QStringLiteral("run1.html"));
           types->setCurrentIndex(1);
           emit types->activated(1);
           EXPECT_EQ(name->text(), QStringLiteral("run1.qvf"));
           QMetaObject::invokeMethod(&dialog, "accept");
         });
       },
       [&] {
         ASSERT_TRUE(idle());
         EXPECT_EQ(file_text(path_of("run1.qvf")).rfind("%PDF", 0), 0u);
       }},
      {"Print prints the listing", ids::kPrint,
       [&] {
         when_shown<QPrintDialog>([this](QPrintDialog& dialog) {
           dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
           dialog.printer()->setOutputFileName(platform::ui::path_to_qt(path_of("printed.pdf")));
           dialog.done(QDialog::Accepted);
         });
       },
       [&] {
         const std::string text = path_of("printed.txt");
         ASSERT_EQ(std::system(("pdftotext '" + path_of("printed.pdf") + "' '" + text + "'").c_str()), 0);
         EXPECT_NE(file_text(text).find("Verification Listing"), std::string::npos);
       }},
      {"Toolbar hides the tool bar", ids::kToolBar, [&] { EXPECT_TRUE(window_.tool_bar()->isVisible()); },
       [&] { EXPECT_FALSE(window_.tool_bar()->isVisible()); }},
      {"Toolbar shows it again", ids::kToolBar, [] {}, [&] { EXPECT_TRUE(window_.tool_bar()->isVisible()); }},
      {"Status Bar hides the status bar", ids::kStatusBar, [&] { EXPECT_TRUE(window_.statusBar()->isVisible()); },
       [&] { EXPECT_FALSE(window_.statusBar()->isVisible()); }},
      {"Status Bar shows it again", ids::kStatusBar, [] {}, [&] { EXPECT_TRUE(window_.statusBar()->isVisible()); }},
      {"Options sets the levels", ids::kOptions,
       [&] {
         when_shown<CListingOptionsDlg>([](CListingOptionsDlg& options) {
           dynamic_cast<QAbstractButton*>(options.control(kParametersNoneId))->click();
           dynamic_cast<QAbstractButton*>(options.control(kChannelsNoneId))->click();
           options.accept();
         });
       },
       [&] {
         EXPECT_EQ(window_.pane_text(kParametersPane), "Param: None");
         EXPECT_EQ(window_.pane_text(kChannelsPane), "Chan: None");
       }},
      {"Open Tape without drives says so", ids::kOpenTape, [] {},
       [&] { EXPECT_EQ(boxes.texts().back(), "No Tape Drives available."); }},
      {"Help Topics", ids::kHelpTopics, [] {}, [&] { EXPECT_EQ(help_anchor(), ""); }},
      {"context help", ids::kContextHelp, [] {}, [&] { EXPECT_EQ(help_anchor(), ""); }},
      {"Getting Started", ids::kGettingStarted, [] {}, [&] { EXPECT_EQ(help_anchor(), "getting-started"); }},
      {"Tutorial", ids::kTutorial, [] {}, [&] { EXPECT_EQ(help_anchor(), "tutorial"); }},
      {"Technical Support", ids::kSupport, [] {}, [&] { EXPECT_EQ(help_anchor(), "technical-support"); }},
      {"About", ids::kAbout, [] { when_shown<CAboutDlg>([](CAboutDlg& about) { about.accept(); }); }, [] {}},
      {"the recent file opens again", ids::kRecentFile1, [] {},
       [&] {
         ASSERT_TRUE(idle());
         EXPECT_EQ(app.Documents().size(), 2u);
       }},
      {"Close closes the active listing with its views", ids::kClose,
       [&] { window_.Area()->setActiveSubWindow(window_.ChildOf(app.Documents()[1].get())); },
       [&] { EXPECT_EQ(app.Documents().size(), 1u); }},
      {"Exit closes the window", ids::kExit, [&] { EXPECT_TRUE(window_.isVisible()); },
       [&] { EXPECT_FALSE(window_.isVisible()); }},
  };
  std::set<int> reached;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.before();
    window_.update_commands();
    QAction* action = window_.action(step.id);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    step.after();
    reached.insert(step.id);
  }
  // Every entry of the menus and every button was run (the recent-file
  // entries beyond the list's length are hidden and disabled).
  platform::ui::CommandTable& commands = window_.Frame().Commands();
  for (const platform::ui::CommandTable::Entry& entry : commands.entries()) {
    const bool unlisted_recent = entry.id > ids::kRecentFile1 && entry.id < ids::kRecentFile1 + ids::kRecentFileCount;
    if (entry.id == 0) continue;
    if (unlisted_recent) {
      EXPECT_FALSE(commands.state(entry.id).enabled) << entry.id;
      continue;
    }
    EXPECT_TRUE(reached.count(entry.id)) << entry.id;
  }
  for (const int id : commands.tool_bar()) EXPECT_TRUE(id == 0 || reached.count(id)) << id;
  ASSERT_TRUE(window_lister_.Stop());
}

// Exit ends the program though the help window is still open: the help is
// no window of the program's own that keeps it running.
TEST_F(WindowTest, ExitEndsTheProgramWhileTheHelpIsOpen) {
  namespace ids = dlispeek_commands;
  QTimer::singleShot(0, &window_, [this] {
    window_.update_commands();
    window_.action(ids::kHelpTopics)->trigger();
    window_.action(ids::kExit)->trigger();
  });
  // A program still running after its Exit is ended here, with 99.
  QTimer::singleShot(5000, &window_, [] { QApplication::exit(99); });
  const int code = QApplication::exec();
  ASSERT_NE(window_.HelpRequests().viewer(), nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(window_.isVisible());
}

// Files dropped on the window, as the desktop delivers a drop: each DLIS,
// LIS or LIS/TIF file opens in its child window, in the order dropped; a
// file of another type or without one is refused with its box, and the
// files after it still open.
TEST_F(WindowTest, FilesDroppedOnTheWindowOpen) {
  app.SetLister(&lister);  // not started: the documents open, their jobs wait
  const std::string dlis = input("run1.dlis", listing_test::dlis_storage_set());
  const std::string notes = input("notes.txt", {'x'});
  const std::string bare = input("README", {'x'});
  const std::string lis = input("run2.LIS", testsupport::unencapsulated(listing_test::lis_reel()));
  QMimeData dropped;
  QList<QUrl> urls;
  for (const std::string& path : {dlis, notes, bare, lis}) {
    urls.append(QUrl::fromLocalFile(platform::ui::path_to_qt(path)));
  }
  dropped.setUrls(urls);
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &drop);

  ASSERT_EQ(app.Documents().size(), 2u);
  EXPECT_EQ(app.Documents()[0]->GetInputPath(), dlis);
  EXPECT_EQ(app.Documents()[1]->GetInputPath(), lis);
  for (const auto& document : app.Documents()) EXPECT_NE(window_.ChildOf(document.get()), nullptr);
  EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Do not recognize file extension!", "Do not recognize file type!"}));
}

// The tool bar holds the design's buttons in their order, the last the
// context help; every button shows a picture, its tool tip the command's.
TEST_F(WindowTest, EveryToolBarButtonHasAnIcon) {
  namespace ids = dlispeek_commands;
  const std::vector<int> design = {ids::kOpen,       ids::kOpenTape,       ids::kSaveAs,     0,
                                   ids::kOptions,    ids::kRefreshCurrent, ids::kRefreshAll, 0,
                                   ids::kPrint,      0,                    ids::kAbout,      ids::kContextHelp};
  std::vector<int> shown;
  for (QAction* item : window_.tool_bar()->actions()) {
    int id = 0;
    for (const int candidate : design) {
      if (candidate != 0 && window_.action(candidate) == item) id = candidate;
    }
    EXPECT_TRUE(id != 0 || item->isSeparator()) << platform::ui::from_qt(item->text());
    shown.push_back(id);
  }
  EXPECT_EQ(shown, design);
  for (const int id : window_.Frame().Commands().tool_bar()) {
    if (id == 0) continue;
    SCOPED_TRACE(id);
    QAction* action = window_.action(id);
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->icon().isNull());
    EXPECT_FALSE(action->icon().pixmap(16, 16).toImage().isNull());
    auto* button = dynamic_cast<QToolButton*>(window_.tool_bar()->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->toolTip().isEmpty());
  }
}

// Each key the menus show reaches its command.
TEST_F(WindowTest, EveryKeyTheMenusShowRunsItsCommand) {
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set();
  ASSERT_NE(document, nullptr);
  window_.activateWindow();
  window_.update_commands();
  bool save_shown = false;
  bool print_shown = false;
  struct Key {
    const char* key;
    std::function<void()> before;
    std::function<void()> after;
  };
  const std::vector<Key> keys = {
      {"Ctrl+O", [] {}, [&] { EXPECT_EQ(choosers_.requests().size(), 1u); }},
      {"Ctrl+S",
       [&] {
         when_shown<QFileDialog>([&save_shown](QFileDialog& dialog) {
           save_shown = true;
           dialog.reject();
         });
       },
       [&] { EXPECT_TRUE(save_shown); }},
      {"Ctrl+P",
       [&] {
         when_shown<QPrintDialog>([&print_shown](QPrintDialog& dialog) {
           print_shown = true;
           dialog.done(QDialog::Rejected);
         });
       },
       [&] { EXPECT_TRUE(print_shown); }},
      {"F1", [] {}, [&] { EXPECT_EQ(help_anchor(), ""); }},
      {"Shift+F1", [] {}, [&] { EXPECT_EQ(help_anchor(), ""); }},
  };
  // The table names exactly these keys.
  std::set<std::string> named;
  for (const platform::ui::CommandTable::Entry& entry : window_.Frame().Commands().entries()) {
    if (const platform::ui::Command* command = window_.Frame().Commands().find(entry.id)) {
      named.insert(command->keys.begin(), command->keys.end());
    }
  }
  EXPECT_EQ(named, (std::set<std::string>{"Ctrl+O", "Ctrl+S", "Ctrl+P", "F1", "Shift+F1"}));
  // A key a menu entry shows (after its tab) is one of its command's keys.
  for (const platform::ui::CommandTable::Entry& entry : window_.Frame().Commands().entries()) {
    const platform::ui::Command* command = window_.Frame().Commands().find(entry.id);
    if (command == nullptr || command->text.find('\t') == std::string::npos) continue;
    const std::string shown = command->text.substr(command->text.find('\t') + 1);
    EXPECT_NE(std::find(command->keys.begin(), command->keys.end(), shown), command->keys.end()) << shown;
  }
  for (const Key& key : keys) {
    SCOPED_TRACE(key.key);
    // A dialog closed before: the keys reach the window once it is active.
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    key.before();
    const QKeySequence sequence(QString::fromLatin1(key.key), QKeySequence::PortableText);
    QTest::keySequence(&window_, sequence);
    QTest::qWait(50);
    key.after();
  }
  ASSERT_TRUE(window_lister_.Stop());
}

// F1 and Shift+F1 open the help's contents from the moment the window is
// shown, before the window system has made it the active window (Qt's
// window shortcuts wait for that), with or without a file being listed.
TEST_F(WindowTest, TheHelpKeysRightAfterTheStartOpenTheHelp) {
  struct Case {
    const char* what;
    std::string file;
    QKeyCombination key;
  };
  const std::string file = input("run1.dlis", listing_test::dlis_storage_set());
  const Case cases[] = {
      {"F1 without a file", "", Qt::Key_F1},
      {"F1 with a file listed", file, Qt::Key_F1},
      {"Shift+F1 with a file listed", file, QKeyCombination(Qt::ShiftModifier, Qt::Key_F1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ListerThread window_lister(qt_router_);
    app.SetLister(&window_lister);
    ASSERT_TRUE(window_lister.Start());
    {
      DlispeekWindow started(app, qt_loop_, &choosers_);
      CDlispeekCommandLineInfo info;
      info.m_strFileName = c.file;
      StartWindow(app, started, info);
      ASSERT_FALSE(started.isActiveWindow());
      QTest::keyClick(&started, c.key.key(), c.key.keyboardModifiers());
      const platform::ui::HelpViewer* viewer = started.HelpRequests().viewer();
      EXPECT_EQ(viewer == nullptr ? "(none)" : viewer->current_anchor(), "");
      ASSERT_TRUE(QTest::qWaitFor(
          [this] {
            return std::all_of(app.Documents().begin(), app.Documents().end(),
                               [](const auto& document) { return document->GetState() == kDocumentIdle; });
          },
          120000));
    }
    ASSERT_TRUE(window_lister.Stop());
  }
}

// A file name holding control bytes (an escape sequence, a line end) shows
// them as \xHH in the child window's title and the recent-files entry, as
// the program's printed lines have them: nothing raw reaches the window
// system. A box shows them escaped too, but keeps every line end as a line
// break (the box's own lines cannot be told from a name's).
TEST_F(WindowTest, ControlBytesOfANameShowEscaped) {
  const std::string name = "run\x1b[7m\n1.dlis";
  const QString shown = QStringLiteral("run\\x1B[7m\\x0A1.dlis");
  const auto no_control = [](const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
  };
  ASSERT_TRUE(start_window_lister());
  CDluDoc* document = listed_storage_set(name);
  ASSERT_NE(document, nullptr);
  ASSERT_TRUE(window_lister_.Stop());
  const QString title = window_.ChildOf(document)->windowTitle();
  EXPECT_EQ(title, shown);
  const QString recent = window_.action(dlispeek_commands::kRecentFile1)->text();
  EXPECT_TRUE(recent.endsWith(shown)) << recent.toStdString();
  EXPECT_TRUE(no_control(recent)) << recent.toStdString();

  WindowBoxes program_boxes;
  CDlispeekApp program(program_boxes);
  program.InitSettings();
  DlispeekWindow window(program, qt_loop_, &choosers_);
  program_boxes.ShowOver(&window);
  window.show();
  QString text;
  when_shown<QMessageBox>([&text](QMessageBox& box) {
    text = box.text();
    box.accept();
  });
  const std::string folder = std::filesystem::path(input("run1.dlis", listing_test::dlis_storage_set())).parent_path().string();
  EXPECT_EQ(program.OpenDocumentFile(folder + "/" + name + "x"), nullptr);
  // A box keeps its lines, the name's line end among them.
  EXPECT_EQ(text.toStdString(),
            "Failed to open document.\n" + folder + "/run\\x1B[7m\n1.dlisx: the input does not exist");
}

}  // namespace
}  // namespace dlispeek_test
