// lasvet's help as a user meets it, offscreen: the Help menu's commands,
// the help key over the results grid, and every context number the grid's
// rows give open the viewer at a section of the page.

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "lasvet/frontend/result_outline.h"
#include "lasvet/frontend/tests/window_runs.h"
#include "lasvet/help/lasvet_help_book.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/window/certify_form.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/ui/main_window.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/tests/help_checks.h"

namespace {

using namespace lasvet;
using platform::ui::test_support::page_is_sound;
using platform::ui::test_support::viewer_shows;

class LasvetHelpTest : public test_support::LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    form_ = std::make_unique<CertifyForm>(FormServices{&choosers_, &help_, &printer_});
    form_->show();
  }
  void TearDown() override { form_.reset(); }

  platform::ui::ScriptedFileChoosers choosers_;
  platform::ui::QtHelpService help_{LasvetHelpBook(), "Lasvet"};
  test_support::PrinterDouble printer_;
  platform::test_support::ScopedEnvironment configRoot_{"VELTRANE_CONFIG_ROOT",
                                                        (folder_.path() / "config").string()};
  std::unique_ptr<CertifyForm> form_;
};

TEST_F(LasvetHelpTest, TheHelpMenuAndTheHelpKeyOpenTheirSections) {
  EXPECT_TRUE(
      page_is_sound(help_, platform::ui::path_from_qt(QCoreApplication::applicationDirPath())));
  form_->window().action(kSupportCommand)->trigger();
  EXPECT_TRUE(viewer_shows(help_, "technical-support"));
  form_->window().action(kContentsCommand)->trigger();
  EXPECT_TRUE(viewer_shows(help_, ""));
  form_->window().action(kSupportCommand)->trigger();
  // The help key over a grid without a row clicked yet: the contents.
  QTest::keyClick(&form_->grid(), Qt::Key_F1);
  EXPECT_TRUE(viewer_shows(help_, ""));
}

TEST_F(LasvetHelpTest, EveryGroupRowOfBothResultTablesHasItsSection) {
  // Every row the grid's help knows, in the LAS 3.0 and the 1.2/2.0 tables.
  std::set<unsigned long> asked;
  for (const bool version3 : {true, false}) {
    for (int row = 0; row <= 80; ++row) {
      if (const std::optional<unsigned long> context = rowHelpContext(row, version3))
        asked.insert(*context);
    }
  }
  EXPECT_EQ(asked, (std::set<unsigned long>{1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031, 1032,
                                            1033, 1034, 1035, 1036, 1037, 1048}));
  struct Case {
    unsigned long context;
    const char* anchor;
  };
  const Case cases[] = {
      {1024, "group-file"},        {1025, "group-version"},     {1026, "group-version"},
      {1027, "group-titles"},      {1028, "group-titles"},      {1029, "group-lines"},
      {1030, "group-lines"},       {1031, "group-well"},        {1032, "group-well"},
      {1033, "group-index"},       {1034, "group-index"},       {1035, "group-ascii"},
      {1036, "group-column-data"}, {1037, "group-association"}, {1048, "group-array"},
      {1039, "technical-support"},
  };
  for (const Case& c : cases) {
    help_.show_context(c.context);
    EXPECT_TRUE(viewer_shows(help_, c.anchor)) << c.context;
  }
}

}  // namespace
