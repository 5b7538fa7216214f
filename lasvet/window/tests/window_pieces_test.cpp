// The pieces of lasvet's window: its host's boxes, input box, pointer and
// clipboard, the report on paper, the About window, the form routines and
// whether a window can be shown.

#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/window/about_box.h"
#include "lasvet/window/form_routines.h"
#include "lasvet/window/qt_host.h"
#include "lasvet/window/report_printing.h"
#include "lasvet/window/window_program.h"
#include "platform/ui/dialog.h"
#include "platform/ui/tests/when_shown.h"
#include "testsupport/fixtures.h"

namespace {

using namespace lasvet;
using platform::ui::test_support::when_shown;

// Each box holds its caller until it is answered, so the handler that reads and closes it is set
// up before the call that opens it.
TEST(QtHostTest, BoxesKeepTheirIconButtonsAndDefault) {
  std::vector<std::pair<int, std::string>> progress;
  // The callback stores what the host passes on, so the progress call further down can be compared
  // as a whole list: one entry, with number and caption unchanged.
  QtHost host(nullptr, [&](int percent, const std::string& caption) { progress.emplace_back(percent, caption); });
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString preferred;
  when_shown<QMessageBox>([&](QMessageBox& box) {
    icon = box.icon();
    title = box.windowTitle();
    preferred = box.defaultButton()->text();
    // Return presses the default button, so the answer "no" shows that the default works as well
    // as being marked.
    QTest::keyClick(&box, Qt::Key_Return);
  });
  EXPECT_EQ(host.messageBox({"Cancel?", "Please Confirm!", BoxIcon::question, BoxButtons::yesNo, BoxAnswer::no}),
            BoxAnswer::no);
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(title, QStringLiteral("Please Confirm!"));
  // Qt may put an ampersand in a button's text to mark its shortcut key, so it is taken out before
  // comparing.
  EXPECT_EQ(preferred.remove(QLatin1Char('&')), QStringLiteral("No"));

  when_shown<QMessageBox>([&](QMessageBox& box) {
    icon = box.icon();
    // Ok is the default here, so clicking Cancel shows that the answer follows the button pressed
    // and not the default.
    box.button(QMessageBox::Cancel)->click();
  });
  EXPECT_EQ(host.messageBox({"Go on?", "LAS Version Not Found!", BoxIcon::critical, BoxButtons::okCancel,
                             BoxAnswer::ok}),
            BoxAnswer::cancel);
  EXPECT_EQ(icon, QMessageBox::Critical);

  host.showProgress(42, "Doing check 3 (Press ESC to cancel...)");
  EXPECT_EQ(progress, (std::vector<std::pair<int, std::string>>{{42, "Doing check 3 (Press ESC to cancel...)"}}));
  host.copyToClipboard("LAS file PASSED");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("LAS file PASSED"));
  host.setMousePointer(kHourglassPointer);
  // Qt keeps override cursors on a stack. The hourglass is asked for twice and the default once,
  // and no override may be left, so the host must not push a second cursor for a repeated request.
  host.setMousePointer(kHourglassPointer);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  host.setMousePointer(kDefaultPointer);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  QString notice;
  // The notice also waits for an answer, so the handler copies its text and accepts it to let the
  // call below return.
  when_shown<QMessageBox>([&](QMessageBox& box) {
    notice = box.text();
    box.accept();
  });
  host.showOpenWithChoice("/data/well.xyz");
  EXPECT_EQ(notice, QStringLiteral("No program is associated with this file: /data/well.xyz"));
}

// The titles handed to the window system are the program's texts alone (no
// program name appended): a box without a title takes the program's, and
// every window carries the program's icon.
TEST(QtHostTest, AnUntitledBoxShowsTheProgramsTitleAloneAndItsIcon) {
  // This has to come before any box is opened, because the title and icon expected below are the
  // ones it installs.
  prepareApplication();
  // Qt answers with the application name when no display name is set, so equal names mean there is
  // no different text to show beside a title.
  EXPECT_EQ(QApplication::applicationDisplayName(), QApplication::applicationName());
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  QtHost host(nullptr, {});
  using platform::ui::test_support::title_shown_by;
  // The second field, the title, is left empty here, while the box above that gave one kept its
  // own.
  EXPECT_EQ(title_shown_by<QMessageBox>([&host] {
              host.messageBox({"LAS file PASSED", "", BoxIcon::information, BoxButtons::ok, BoxAnswer::ok});
            }),
            QStringLiteral("Lasvet"));
  EXPECT_EQ(title_shown_by<QMessageBox>([&host] { host.showOpenWithChoice("/data/report.txt"); }),
            QStringLiteral("Lasvet"));
}

TEST(QtHostTest, TheInputBoxOffersItsDefaultAndTellsACancel) {
  QtHost host(nullptr, {});
  QString prompt;
  when_shown<platform::ui::Dialog>([&](platform::ui::Dialog& dialog) {
    // The text is copied out because the dialog is only looked at inside the handler, while the
    // prompt is compared after the call, trailing space included.
    prompt = dialog.findChild<QLabel*>()->text();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Supply Index Units"));
    auto* answer = dialog.findChild<QLineEdit*>();
    EXPECT_EQ(answer->text(), QStringLiteral("F"));
    QTest::keyClicks(answer, QStringLiteral("M"));  // the default is selected: typing replaces it
    QTest::keyClick(answer, Qt::Key_Return);
  });
  EXPECT_EQ(host.inputBox({"Please enter the index units (FT, M, S etc) ", "Supply Index Units", "F"}),
            std::optional<std::string>("M"));
  EXPECT_EQ(prompt, QStringLiteral("Please enter the index units (FT, M, S etc) "));

  when_shown<platform::ui::Dialog>([](platform::ui::Dialog& dialog) { dialog.reject(); });
  // A cancel gives no value at all, although the box was offered "F", so a caller can tell it from
  // an accepted default.
  EXPECT_EQ(host.inputBox({"Units?", "Supply Index Units", "F"}), std::nullopt);
}

TEST(ReportPrintingTest, TheReportIsSetOnPagesInTheFontGiven) {
  // A negative result means that the program could not be started or crashed. Any exit code from 0
  // up shows that it is there, and the test goes on.
  if (QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) < 0) {
    GTEST_SKIP() << "pdftotext is not installed";
  }
  testsupport::TempFolder folder;
  const QString pdf = QString::fromStdString((folder.path() / "report.pdf").string());
  std::string report = "\r\n\r\nLAS Certification Result for: /logs/well.las\r\n\r\nResult: LAS file PASSED\r\n";
  // Enough lines for a second page.
  for (int line = 1; line <= 120; ++line) report += "        a. Check line " + std::to_string(line) + "\r\n";
  QPrinter printer(QPrinter::HighResolution);
  // Writing to a PDF file needs no real printer, and the pages can be read back as text.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printText(printer, report, "Arial", 10);

  QProcess reader;
  // The last argument, a dash, sends the text to standard output, where it is collected below;
  // -layout keeps the lines as they stand on the page.
  reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(reader.waitForFinished());
  const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
  EXPECT_TRUE(printed.contains(QStringLiteral("LAS Certification Result for: /logs/well.las"))) << printed.toStdString();
  EXPECT_LT(printed.indexOf(QStringLiteral("Result: LAS file PASSED")), printed.indexOf(QStringLiteral("Check line 1\n")));
  EXPECT_TRUE(printed.contains(QStringLiteral("Check line 120")));
  EXPECT_GE(printed.count(QLatin1Char('\f')), 1);  // more than one page
}

TEST(AboutBoxTest, ItClosesAfterTwoSecondsOnAClickOrOnEsc) {
  AboutBox about;
  // The timer already runs once the box is constructed, before it is shown. Its state and interval
  // are checked instead of waiting for it.
  EXPECT_TRUE(about.closeTimer().isActive());
  EXPECT_EQ(about.closeTimer().interval(), 2000);
  EXPECT_EQ(about.size(), QSize(345, 281));
  QStringList texts;
  for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
  // This counts labels whose whole text is the name, so longer texts that contain it do not add to
  // the two.
  EXPECT_EQ(texts.count(QStringLiteral("Lasvet")), 2);
  EXPECT_TRUE(texts.contains(QStringLiteral("Log ASCII Standard Certification System for Version 1.2, 2.0 and 3.0")));
  EXPECT_TRUE(texts.contains(QStringLiteral("Sponsored by:")));
  EXPECT_TRUE(texts.contains(QStringLiteral(" Ver 2.1.0 ")));

  // The click goes to a label and not to the box itself, so a click on a child must close the
  // window too.
  when_shown<AboutBox>([](AboutBox& box) { QTest::mouseClick(box.findChild<QLabel*>(), Qt::LeftButton); });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
  AboutBox escaped;
  when_shown<AboutBox>([](AboutBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
  // Esc ends the box as rejected where a click ends it as accepted, so the two ways out stay
  // distinct.
  EXPECT_EQ(escaped.exec(), QDialog::Rejected);
}

// The About window draws no title bar, yet the window system is given its
// name (window lists show it) and the program's icon.
TEST(AboutBoxTest, ItIsFramelessAndNamedToTheWindowSystemWithTheProgramsIcon) {
  prepareApplication();
  AboutBox about;
  EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(platform::ui::test_support::title_shown_by<AboutBox>([&about] { about.exec(); }),
            QStringLiteral("About Lasvet"));
  // Copies of one icon share a cache key, so equal keys mean that the box shows the application's
  // icon and not merely a similar one.
  EXPECT_EQ(about.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
}

TEST(FormRoutinesTest, FontsByTheScreenAndTheFormInItsMiddle) {
  QWidget form;
  auto* label = new QLabel(QStringLiteral("x"), &form);
  form.resize(300, 200);
  setFormFonts(form);
  const int width = QGuiApplication::primaryScreen()->geometry().width();
  // The size depends on the primary screen's width: 1024 pixels still gives 9 points, 1025 gives
  // 11. The label is checked, not the form, to show that the font reaches its children.
  EXPECT_EQ(label->font().pointSize(), width > 1024 ? 11 : 9);
  EXPECT_EQ(label->font().family(), QStringLiteral("Arial"));
  centerForm(form);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Halving both sides lets a rounding difference within a pair pass: 512 and 513 both become 256.
  EXPECT_EQ(form.frameGeometry().center().x() / 2, screen.center().x() / 2);
}

}  // namespace
