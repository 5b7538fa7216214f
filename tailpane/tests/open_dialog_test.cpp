/*
 * Checks the state behind the open dialog: an ordered filter list, the last extension and the last
 * folder, which chosen() updates together. run_open_dialog builds a request from that state and
 * feeds the picked paths back into it, so one choice shapes the next dialog. The folder tests need
 * the fixture's files, registry and scripted chooser; the others work on the state alone.
 */
#include "tailpane/open_dialog.h"

#include <gtest/gtest.h>

#include "platform/registry/registry_key.h"
#include "tailpane/tests/viewer_fakes.h"

namespace {

using Filters = std::vector<std::string>;

TEST(OpenDialogTest, TheFiltersComeInTheirOrderEachFollowedByABar) {
  tailpane::OpenDialogState state;
  // A bar parts each label from its pattern and another follows each filter. The last filter
  // already ends in a bar of its own, hence the two at the end.
  EXPECT_EQ(state.filter_text(),
            "Log Files (*.log)|*.log|Las Files (*.las)|*.las|Text Files (*.txt)|*.txt|All Files "
            "(*.*)|*.*||");
}

TEST(OpenDialogTest, TheLastExtensionChosenComesFirst) {
  tailpane::OpenDialogState state;
  // No filter mentions "dat", so one is added in front and the list grows from four to five.
  state.chosen({"/data/run.dat"});
  EXPECT_EQ(state.filters(), (Filters{"dat Files (*.dat)|*.dat", "Log Files (*.log)|*.log",
                                      "Las Files (*.las)|*.las", "Text Files (*.txt)|*.txt",
                                      "All Files (*.*)|*.*|"}));
  // b.log drops the first filter whose lower-cased text holds "log".
  state.chosen({"/data/b.log"});
  const Filters after_log{"log Files (*.log)|*.log", "dat Files (*.dat)|*.dat",
                          "Las Files (*.las)|*.las", "Text Files (*.txt)|*.txt",
                          "All Files (*.*)|*.*|"};
  EXPECT_EQ(state.filters(), after_log);
  EXPECT_EQ(state.last_extension(), "log");
  EXPECT_EQ(state.last_folder(), "/data/");
  // The same extension again changes nothing; another letter case is
  // another extension, promoted in lower case.
  state.chosen({"/logs/c.log"});
  EXPECT_EQ(state.filters(), after_log);
  // The first path decides: D.LAS brings "las" to the front, and e.log has no say. The new filter
  // takes the place of the old Las one, so the count stays at five.
  state.chosen({"/logs/D.LAS", "/logs/e.log"});
  EXPECT_EQ(state.filters().front(), "las Files (*.las)|*.las");
  EXPECT_EQ(state.filters().size(), after_log.size());
  EXPECT_EQ(state.last_folder(), "/logs/");
}

TEST(OpenDialogTest, OnlyTheFilesOwnNameGivesTheExtension) {
  tailpane::OpenDialogState state;
  const Filters initial = state.filters();
  // The dot in the folder name must not pass for an extension, and a name ending in a dot has an
  // empty one. Both leave the filters alone, but the folder is still noted.
  state.chosen({"/data/v1.2/README"});
  state.chosen({"/data/trailing."});
  EXPECT_EQ(state.filters(), initial);
  EXPECT_EQ(state.last_extension(), "");
  EXPECT_EQ(state.last_folder(), "/data/");
}

class OpenDialogFolderTest : public tailpane::test::ViewerTest {};

TEST_F(OpenDialogFolderTest, TheDialogStartsInTheLastFolderElseTheFileManagersElseHome) {
  platform::test_support::ScopedEnvironment home("HOME", files_.path());
  tailpane::OpenDialogState state;
  EXPECT_EQ(state.start_folder(), files_.path());

  platform::registry::Key key;
  ASSERT_EQ(
      key.create(platform::registry::Root::machine, "SOFTWARE\\Veltrane\\Orbel\\File Manager"), 0);
  ASSERT_EQ(key.set("Default Area", platform::registry::Value::of_text("/data")), 0);
  ASSERT_EQ(key.set("Focus Client", platform::registry::Value::of_text("wellA")), 0);
  // With no file chosen yet, the area and the client are joined into one path, which goes before
  // the home folder.
  EXPECT_EQ(state.start_folder(), "/data/wellA");

  state.chosen({"/logs/a.log"});
  EXPECT_EQ(state.start_folder(), "/logs/");
}

TEST_F(OpenDialogFolderTest, TheDialogAsksForSeveralExistingFilesAndNotesTheChoice) {
  tailpane::OpenDialogState state;
  host_.choosers.script_open({"/logs/a.dat", "/logs/b.log"});
  EXPECT_EQ(tailpane::run_open_dialog(state, host_.choosers),
            (Filters{"/logs/a.dat", "/logs/b.log"}));
  ASSERT_EQ(host_.choosers.requests().size(), 1u);
  const platform::ui::FileRequest& request = host_.choosers.requests().front();
  EXPECT_EQ(request.title, "Select one or more ASCII files");
  EXPECT_EQ(request.default_extension, "txt");
  EXPECT_TRUE(request.multiple);
  EXPECT_TRUE(request.must_exist);
  // The request was built before the choice was noted, so it carries the filters of a fresh state;
  // "dat" moves to the front only afterwards.
  EXPECT_EQ(request.filter, tailpane::OpenDialogState().filter_text());
  EXPECT_EQ(state.filters().front(), "dat Files (*.dat)|*.dat");

  // Cancelled: nothing opens and nothing changes.
  const Filters before = state.filters();
  // No answer is scripted for this second request, which the chooser treats as a cancel.
  EXPECT_TRUE(tailpane::run_open_dialog(state, host_.choosers).empty());
  EXPECT_EQ(state.filters(), before);
  EXPECT_EQ(host_.choosers.requests().back().folder, "/logs/");

  // However many files are chosen, all of them open.
  std::vector<std::string> many;
  // Forty paths of about 40 characters make some 1600 in all, and they must come back complete and
  // in order.
  for (int i = 0; i < 40; ++i)
    many.push_back("/logs/a-long-folder-name/well-" + std::to_string(i) + "-run.log");
  host_.choosers.script_open(many);
  EXPECT_EQ(tailpane::run_open_dialog(state, host_.choosers), many);
}

}  // namespace
