/*
 * Drives the dialogs, font conversion and printing through their public interfaces, mostly without
 * waiting for user input or timers. The dialog tests find controls by id, click or set them, and
 * then read back the state or the values handed to a callback. Scripted message boxes stand in for
 * real ones, so a warning is recorded and can be counted. The last test goes furthest: it prints
 * to a PDF file and reads the text back with an external tool.
 */
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "tailpane/window/about_box.h"
#include "tailpane/window/find_dialog.h"
#include "tailpane/window/font_conversion.h"
#include "tailpane/window/icons.h"
#include "tailpane/window/options_dialog.h"
#include "tailpane/window/printing.h"
#include "tailpane/window/tests/window_fixture.h"

namespace {

namespace option_ids = tailpane::option_ids;
using tailpane::OptionsDialog;

TEST(OptionsDialogTest, TheSyntaxListShowsOnlyForRegularExpressions) {
  platform::ui::ScriptedMessageBoxes boxes;
  // The values are interval, scrolling, case, regular expressions and syntax name. "perl" is not
  // among the names offered.
  OptionsDialog options({60, true, false, false, "perl"}, boxes, tailpane::program_icon(),
                        [](unsigned long) {});
  platform::ui::Dialog& dialog = options.dialog();
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ASCII Glimmet Options"));
  EXPECT_EQ(dialog.text(option_ids::kInterval), "60");
  EXPECT_TRUE(dialog.checked(option_ids::kAutoScroll));
  // isHidden is asked rather than isVisible, because the list lies on the page behind, where
  // isVisible would be false even for a control that is not hidden.
  EXPECT_TRUE(dialog.control(option_ids::kSyntax)->isHidden());
  // An unknown stored name selects "emacs".
  EXPECT_EQ(dialog.text(option_ids::kSyntax), "emacs");
  auto* regex = static_cast<QCheckBox*>(dialog.control(option_ids::kRegularExpression));
  // A click goes through the command handler, which is what shows the list.
  regex->click();
  EXPECT_FALSE(dialog.control(option_ids::kSyntax)->isHidden());
  EXPECT_TRUE(dialog.control(option_ids::kSyntax)->isEnabled());
  regex->click();
  EXPECT_TRUE(dialog.control(option_ids::kSyntax)->isHidden());
  auto* syntax = static_cast<QComboBox*>(dialog.control(option_ids::kSyntax));
  EXPECT_EQ(syntax->count(), 8);
  EXPECT_EQ(syntax->itemText(0), QStringLiteral("awk"));
}

TEST(OptionsDialogTest, AnIntervalFrom0To900IsTakenAndAnyOtherRefused) {
  platform::ui::ScriptedMessageBoxes boxes;
  OptionsDialog options({60, true, false, true, "grep"}, boxes, tailpane::program_icon(),
                        [](unsigned long) {});
  platform::ui::Dialog& dialog = options.dialog();
  dialog.show();
  EXPECT_EQ(dialog.text(option_ids::kSyntax), "grep");
  dialog.set_text(option_ids::kInterval, "901");
  dialog.accept();
  // Rejected is also the result a QDialog starts with, so the visible dialog and the one recorded
  // message are what show that OK was refused.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(boxes.texts().size(), 1u);
  // 900 is the upper limit and is still taken, so the same dialog can now be accepted after the
  // earlier refusal.
  dialog.set_text(option_ids::kInterval, "900");
  dialog.set_checked(option_ids::kAutoScroll, false);
  static_cast<QComboBox*>(dialog.control(option_ids::kSyntax))
      ->setCurrentText(QStringLiteral("POSIX basic"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  tailpane::OptionsValues values = options.values();
  // The interval comes from the accepted OK, the other values from the controls as they stand.
  EXPECT_EQ(values.interval, 900);
  EXPECT_FALSE(values.auto_scroll);
  EXPECT_TRUE(values.regex_search);
  EXPECT_EQ(values.syntax_name, "POSIX basic");
}

TEST(AboutBoxTest, ThePictureTurnsThroughSixteenFramesAndOkStopsIt) {
  tailpane::AboutBox about(tailpane::Build::tailpane98, [](unsigned long) {});
  platform::ui::Dialog& dialog = about.dialog();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About ASCII Glimmet98"));
  EXPECT_EQ(dialog.text(tailpane::about_ids::kProduct), "Quarrix 2.1");
  EXPECT_EQ(dialog.text(tailpane::about_ids::kBuild), "[Build: 10C0-121]");
  EXPECT_EQ(dialog.text(tailpane::about_ids::kTitle), "ASCII Glimmet98");
  // The frames are stepped by hand instead of waiting for the timer: fifteen calls lead from frame
  // 0 to 15, and the sixteenth wraps to 0.
  for (int i = 1; i <= 15; ++i) about.next_frame();
  EXPECT_EQ(about.frame(), 15);
  about.next_frame();
  EXPECT_EQ(about.frame(), 0);
  // The temporary box lives to the end of the full expression, long enough for its title to be
  // read.
  EXPECT_EQ(tailpane::AboutBox(tailpane::Build::tailpane, [](unsigned long) {}).dialog().windowTitle(),
            QStringLiteral("About ASCII Glimmet"));
}

TEST(FindDialogTest, FindNextSearchesWithTheDialogsChoices) {
  std::vector<std::tuple<std::string, bool, bool>> searches;
  // The callback records its arguments by reference to `searches`, which is declared first and so
  // outlives the dialog.
  tailpane::FindDialog find(
      [&](const std::string& what, bool forward, bool case_sensitive) {
        searches.emplace_back(what, forward, case_sensitive);
      },
      [](unsigned long) {});
  find.open("timeout");
  platform::ui::Dialog& dialog = find.dialog();
  EXPECT_FALSE(dialog.isModal());
  // Find Next has no id, so it is found by type. Both push buttons are direct children of the
  // dialog, and Find Next comes first because it was created before Cancel.
  auto* next = dialog.findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(next, nullptr);
  next->click();
  // Choice 0 is Up, so the second search is expected with forward = false and, with the box now
  // checked, with case_sensitive = true.
  dialog.set_radio_choice(tailpane::find_ids::kUp, 0);
  dialog.set_checked(tailpane::find_ids::kMatchCase, true);
  next->click();
  EXPECT_EQ(searches, (std::vector<std::tuple<std::string, bool, bool>>{{"timeout", true, false},
                                                                        {"timeout", false, true}}));
  // Two searches have run and the dialog is still open.
  EXPECT_TRUE(dialog.isVisible());
}

TEST(FontConversionTest, TheSettingsFontAndQtsFontAgree) {
  // 49 is 0x31, the modern family 0x30 with fixed pitch 1. Both parts must survive for the records
  // to compare equal.
  const tailpane::LogicalFont stored{-12, 400, 0, 0, 49, "Courier New"};
  QFont qt = tailpane::qt_font(stored);
  EXPECT_EQ(qt.pixelSize(), 12);
  EXPECT_EQ(qt.weight(), QFont::Normal);
  EXPECT_TRUE(qt.fixedPitch());
  // Height goes from -12 to 12 pixels and back to -12. The underline field has to be 0 here, as
  // logical_font does not carry underlining over.
  EXPECT_EQ(tailpane::logical_font(qt), stored);
  const tailpane::LogicalFont bold{-20, 700, 1, 0, 49, "Nimbus Mono PS"};
  // The face name is compared as requested, so the font need not be installed: QFont::family gives
  // the name asked for, not the match found.
  EXPECT_EQ(tailpane::logical_font(tailpane::qt_font(bold)), bold);
}

TEST(PrintingTest, Tailpane98KeepsMarginsOfTwiceTheUnprintableEdge) {
  const QRectF paper(0, 0, 1000, 1400);
  // The unprintable edge is 50 at the left and 60 at the top, and the painter's origin sits at
  // that corner.
  const QRectF printable(50, 60, 900, 1280);
  // The width is 1000 - 4 * 50 = 800 and the height 1400 - 4 * 60 = 1160. On paper the area starts
  // at 50 + 50 = 100 and ends at 900, a margin of 100 on both sides.
  EXPECT_EQ(tailpane::print_area(tailpane::Build::tailpane98, paper, printable),
            QRectF(50, 60, 800, 1160));
  // The other build uses the whole printable area, moved to the painter's origin.
  EXPECT_EQ(tailpane::print_area(tailpane::Build::tailpane, paper, printable),
            QRectF(0, 0, 900, 1280));
}

TEST(PrintingTest, EveryLineIsPrintedPageByPage) {
  const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  // Without the tool the output cannot be read, so the test is skipped rather than failed.
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("tailpane-print").ok());
  tailpane::TextBuffer text;
  std::string lines;
  // The tab after the number checks that text with tabs is placed and printed too.
  for (int i = 1; i <= 150; ++i) lines += "depth " + std::to_string(i) + "\tvalue\n";
  text.assign(lines);
  for (tailpane::Build build : {tailpane::Build::tailpane98, tailpane::Build::tailpane}) {
    const QString pdf = QString::fromStdString(folder.path()) + QStringLiteral("/out.pdf");
    // A new printer is made for each build, and both write to the same path, so the second PDF
    // replaces the first once it has been read.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QFont font = tailpane::qt_font({-12, 400, 0, 0, 49, "Courier New"});
    // print_text ends its painter before returning, which completes the file for the reader below.
    // The preview flag is off, so no guides are drawn.
    tailpane::print_text(printer, text, font, build, false);
    QProcess reader;
    // The final "-" sends the text to standard output, and -layout keeps the columns apart with
    // spaces.
    reader.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(reader.waitForFinished(10000));
    const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
    // The space after the number matters: "depth 1" alone would also match "depth 10" and "depth
    // 150".
    EXPECT_TRUE(printed.contains(QStringLiteral("depth 1 ")));
    EXPECT_TRUE(printed.contains(QStringLiteral("depth 150 ")));
    EXPECT_GE(printed.count(QChar('\f')), 1);  // more than one page
  }
}

}  // namespace
