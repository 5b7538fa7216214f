/*
 * Runs the viewer as a whole against fakes: files are written to a test folder, opened or changed,
 * and the effects read back from windows, message boxes, status texts, timers and the stored
 * profile. Work the viewer posts waits in the host until run_posted is called, so a test chooses
 * when it happens. Settings that must count from the start are written to the profile before
 * make_viewer. The search tests build on the same fixture and go through the frame's search
 * history, and the command tests go through a CommandTable filled for one build.
 */
#include "tailpane/viewer_application.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tailpane/tests/viewer_fakes.h"
#include "tailpane/viewer_commands.h"

namespace {

using platform::ui::BoxButtons;
using platform::ui::BoxIcon;
using tailpane::Build;
using tailpane::CScrivletApp;
using tailpane::FileWindow;
using tailpane::test::append_file;
using tailpane::test::numbered_lines;
using tailpane::test::write_file;

// Adds to the shared fixture a way to bind the commands and a way to open a file with given bytes.
class ViewerApplicationTest : public tailpane::test::ViewerTest {
 protected:
  // The viewer's commands, bound to a viewer of the build.
  CScrivletApp& viewer_with_commands(Build build) {
    // The table is filled before the viewer is bound to it, and both steps use the same build,
    // since the set of keys differs between builds.
    CScrivletApp& viewer = make_viewer(build);
    tailpane::add_viewer_commands(table_, build);
    viewer.bind_commands(table_);
    return viewer;
  }
  // Kept in the fixture because tests ask for states and run commands after viewer_with_commands
  // has returned.
  platform::ui::CommandTable table_;

  // Writes the file, opens it and lets posted work finish, so the caller gets a settled window.
  // Use it only for a file that is expected to open, because the result is dereferenced. It
  // replaces the bytes of an existing file, so a test that prepared the file itself calls
  // OpenDocumentFile instead.
  FileWindow& open(CScrivletApp& viewer, const std::string& name, const std::string& bytes) {
    write_file(file(name), bytes);
    FileWindow* window = viewer.OpenDocumentFile(file(name));
    EXPECT_NE(window, nullptr);
    host_.run_posted();
    return *window;
  }
};

TEST_F(ViewerApplicationTest, AnOpenFileHasItsWindowActivatedInsteadOfASecondOne) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& first = open(viewer, "a.log", "a\n");
  open(viewer, "b.log", "b\n");
  ASSERT_EQ(viewer.windows().size(), 2u);
  EXPECT_EQ(viewer.OpenDocumentFile(file("a.log")), &first);
  EXPECT_EQ(viewer.windows().size(), 2u);
  EXPECT_EQ(viewer.active_window(), &first);
  EXPECT_EQ(first.title(), "a.log");
  // The newest file opened comes first. Asking again for a.log only activated its window, so it
  // stays behind b.log.
  EXPECT_EQ(viewer.recent_files(), (std::vector<std::string>{file("b.log"), file("a.log")}));
}

TEST_F(ViewerApplicationTest, TheCommandLineOpensEachPieceFromTheCurrentFolder) {
  CScrivletApp& viewer = make_viewer();
  write_file(file("x.log"), "x\n");
  write_file(file("y.log"), "y\n");
  write_file(file("z.txt"), "z\n");
  // The names on the command line are relative, so the process has to stand in the test folder for
  // them to be found. The documents must still end up with full paths.
  ASSERT_EQ(chdir(files_.path().c_str()), 0);
  viewer.OpenCommandLineFiles(tailpane::parse_command_line({"x.log,,y.log"}));
  // The empty piece between the two commas opens nothing and is not reported.
  ASSERT_EQ(viewer.windows().size(), 2u);
  EXPECT_EQ(viewer.windows()[0]->document().path(), file("x.log"));
  EXPECT_EQ(viewer.windows()[1]->document().path(), file("y.log"));
  // Closes the first two windows, so that the count below is that of the second command line
  // alone.
  viewer.OnCloseAll();
  viewer.OpenCommandLineFiles(
      tailpane::parse_command_line({"\"" + files_.path() + "/*.txt\"", "nothing*.log"}));
  // The quoted pattern expands to the one .txt file. The pattern without a match is passed over,
  // and no box appears for it.
  ASSERT_EQ(viewer.windows().size(), 1u);
  EXPECT_EQ(viewer.windows()[0]->document().path(), file("z.txt"));
  EXPECT_TRUE(host_.boxes.shown().empty());
}

TEST_F(ViewerApplicationTest, AMissingFileNamedOnTheCommandLineIsReported) {
  CScrivletApp& viewer = make_viewer();
  // Two pieces, one box: a plain name that does not exist is reported, while a pattern that
  // matches nothing is not.
  viewer.OpenCommandLineFiles(tailpane::parse_command_line({file("missing.log") + "," + file("gone*.log")}));
  EXPECT_TRUE(viewer.windows().empty());
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  EXPECT_EQ(host_.boxes.shown()[0].text,
            "Cannot open " + file("missing.log") + "\nNo such file or directory");
}

TEST_F(ViewerApplicationTest, AFileThatCannotBeOpenedIsReportedAndGivesNoWindow) {
  CScrivletApp& viewer = make_viewer();
  EXPECT_EQ(viewer.OpenDocumentFile(file("missing.log")), nullptr);
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  EXPECT_EQ(host_.boxes.shown()[0].text,
            "Cannot open " + file("missing.log") + "\nNo such file or directory");
  EXPECT_EQ(host_.boxes.shown()[0].icon, BoxIcon::warning);
  EXPECT_TRUE(viewer.windows().empty());
}

TEST_F(ViewerApplicationTest, ADeletedFileIsReportedOnceAndItsWindowCloses) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& window = open(viewer, "gone.log", "text\n");
  // The id is taken now because the window is gone by the time it is compared.
  const int id = window.id();
  ASSERT_EQ(std::remove(file("gone.log").c_str()), 0);
  // Timer ticks while the report is open do nothing for that window.
  host_.boxes.while_open = [&] {
    // This runs while the first report is on screen. Both calls reach the same window again, whose
    // file is still missing, and without a mark that it is being reported they would put up
    // further boxes.
    viewer.OnUpdateAll();
    viewer.on_timer(tailpane::kUpdateTimer);
  };
  viewer.OnUpdateAll();
  EXPECT_EQ(host_.boxes.shown().size(), 1u);
  // One box and one close: the window is closed after its report, and the nested updates neither
  // closed it nor reported it again.
  EXPECT_EQ(host_.closed, (std::vector<int>{id}));
  EXPECT_TRUE(viewer.windows().empty());
}

TEST_F(ViewerApplicationTest, AWindowClosedWhileItsReportIsOpenIsNotClosedTwice) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& window = open(viewer, "gone.log", "text\n");
  ASSERT_EQ(std::remove(file("gone.log").c_str()), 0);
  // All windows close while the report is still open, so the update that put up the box returns to
  // a window that no longer exists and must find that out before it closes anything.
  host_.boxes.while_open = [&] { viewer.OnCloseAll(); };
  viewer.OnFileUpdate(window.id());
  EXPECT_EQ(host_.closed.size(), 1u);
}

TEST_F(ViewerApplicationTest, UpdatesAppendGrowthToTheViewAndTheTimerUpdatesAllWithAnActiveWindow) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& a = open(viewer, "a.log", "a1\n");
  FileWindow& b = open(viewer, "b.log", "b1\n");
  append_file(file("a.log"), "a2\n");
  append_file(file("b.log"), "b2\n");
  // One tick brings in the growth of both files, although only b.log has the active window.
  viewer.on_timer(tailpane::kUpdateTimer);
  EXPECT_EQ(a.view().text().bytes(), "a1\na2\n");
  EXPECT_EQ(b.view().text().bytes(), "b1\nb2\n");
  // The Update command looks at the active document only.
  append_file(file("a.log"), "a3\n");
  append_file(file("b.log"), "b3\n");
  // The file opened last, b.log, is the active one. The growth of a.log stays unread until its
  // window is activated.
  viewer.OnFileUpdate(viewer.active_window()->id());
  EXPECT_EQ(b.view().text().bytes(), "b1\nb2\nb3\n");
  EXPECT_EQ(a.view().text().bytes(), "a1\na2\n");
  // Activating a window makes its document look at its file.
  host_.activate_file_window(a);
  // The look at the file is posted on activation, so the text is compared only after posted work
  // has run.
  host_.run_posted();
  EXPECT_EQ(a.view().text().bytes(), "a1\na2\na3\n");
  // Without an active window the timer does nothing.
  viewer.window_activated(nullptr);
  // The file has grown, yet the tick must leave the view as it was: an active window is the
  // condition for updating any of them.
  append_file(file("a.log"), "a4\n");
  viewer.on_timer(tailpane::kUpdateTimer);
  EXPECT_EQ(a.view().text().bytes(), "a1\na2\na3\n");
}

TEST_F(ViewerApplicationTest, EveryNewViewRestartsTheTimerWithTheFramesInterval) {
  // Written before the viewer is made, so that it is the stored setting that counts. The setting
  // is in seconds and the timer in milliseconds: 5 becomes 5000.
  ASSERT_EQ(platform::registry::Profile("ASCII Glimmet").write_int("Settings", "UpdateInterval", 5),
            0);
  CScrivletApp& viewer = make_viewer();
  // No timer runs until there is a view to update.
  EXPECT_TRUE(timers_.running.empty());
  open(viewer, "a.log", "a\n");
  EXPECT_EQ(timers_.running.at(tailpane::kUpdateTimer), 5000);
  // An interval of 0 stops the running timer, and the view opened next must not start it again.
  viewer.frame().SetUpdateInterval(0);
  EXPECT_TRUE(timers_.running.empty());
  open(viewer, "b.log", "b\n");
  EXPECT_TRUE(timers_.running.empty());
}

TEST_F(ViewerApplicationTest, TheStatusPanesShowTheSizeOrTheCaretAndTheLastWriteTime) {
  CScrivletApp& viewer = make_viewer();
  // Without a window the two panes are empty and the idle text is a plain "Ready".
  EXPECT_EQ(viewer.line_column_pane(), "");
  EXPECT_EQ(viewer.time_pane(), "");
  EXPECT_EQ(viewer.idle_text(), "Ready");
  write_file(file("k.log"), std::string(1024, 'k'));
  // The write time is set to 1000 seconds after the epoch, which is 16 minutes and 40 seconds past
  // midnight in UTC, so the text of the time pane is known beforehand.
  const timespec times[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file("k.log").c_str(), times, 0), 0);
  // Opened directly, since the helper would write the file anew and lose the time just set.
  FileWindow* window = viewer.OpenDocumentFile(file("k.log"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(viewer.line_column_pane(), "1024");
  // The same pane shows either the size in bytes or the caret's place, and a second toggle brings
  // the size back.
  viewer.toggle_size_display();
  EXPECT_EQ(viewer.line_column_pane(), "Ln 1, Col 1");
  viewer.toggle_size_display();
  EXPECT_EQ(viewer.line_column_pane(), "1024");
  EXPECT_EQ(viewer.time_pane(), "Thu Jan  1 00:16:40 1970");
  append_file(file("k.log"), "more");
  viewer.OnUpdateAll();
  // 1024 bytes and the four of "more". The size follows the growth at once, while the time pane
  // goes on showing the time from when the file was opened.
  EXPECT_EQ(viewer.line_column_pane(), "1028");
  EXPECT_EQ(viewer.time_pane(), "Thu Jan  1 00:16:40 1970");
  EXPECT_EQ(viewer.idle_text(), file("k.log"));
  host_.run_posted();
  // The status bar receives the idle text through posted work, so the path arrives there only now.
  EXPECT_EQ(host_.statuses.back(), file("k.log"));
}

TEST_F(ViewerApplicationTest, Tailpane98SaysItFormatsWhileItLaysTheWholeTextOut) {
  for (Build build : {Build::tailpane98, Build::tailpane}) {
    // The host outlives each viewer in this loop, so the statuses of the first build must not be
    // counted for the second.
    host_.statuses.clear();
    CScrivletApp& viewer = make_viewer(build);
    open(viewer, "f.log", "f\n");
    // Asserted, since the next two checks index the first two statuses.
    ASSERT_GE(host_.statuses.size(), 2u);
    EXPECT_EQ(host_.statuses[0], "Reading " + file("f.log"));
    // One comparison covers both builds: the formatting message must be second in tailpane98 and
    // must not be there in tailpane.
    EXPECT_EQ(host_.statuses[1] == "Formatting .... Please Wait", build == Build::tailpane98);
    EXPECT_EQ(host_.statuses.back(), file("f.log"));
    // The viewer of this round ends before the next one is made.
    end_viewer();
  }
}

TEST_F(ViewerApplicationTest, FindingADocumentComparesLetterCaseLastAndNeverNormalises) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& lower = open(viewer, "case.log", "x\n");
  const std::string upper_path = files_.path() + "/CASE.LOG";
  // With only case.log open, the capital spelling finds it for want of an exact match.
  EXPECT_EQ(viewer.FindDocument(upper_path), &lower);
  // Opening is stricter than finding: although case.log answers to this name, CASE.LOG gets a
  // window of its own. From here on each exact spelling finds its own document.
  FileWindow& upper = open(viewer, "CASE.LOG", "y\n");
  EXPECT_EQ(viewer.FindDocument(upper_path), &upper);
  EXPECT_EQ(viewer.FindDocument(file("case.log")), &lower);
  // Paths are compared as text. A "/./" in the middle or a name without its folder finds nothing,
  // even where it leads to the same file.
  EXPECT_EQ(viewer.FindDocument(files_.path() + "/./case.log"), nullptr);
  EXPECT_EQ(viewer.FindDocument("case.log"), nullptr);
  EXPECT_EQ(viewer.FindDocument(""), nullptr);
  // This spelling matches neither document exactly, so letter case is ignored and the one opened
  // first is closed. What remains is CASE.LOG, which then answers to the small spelling too.
  EXPECT_TRUE(viewer.CloseDocument(files_.path() + "/Case.Log"));
  EXPECT_EQ(viewer.windows().size(), 1u);
  EXPECT_TRUE(viewer.ActivateDocument(file("case.log")));
  EXPECT_EQ(viewer.active_window(), &upper);
  EXPECT_FALSE(viewer.ActivateDocument(files_.path() + "/./CASE.LOG"));
}

// The search command, with the message boxes and the status pane.
class SearchCommandTest : public ViewerApplicationTest {
 protected:
  // Makes a viewer with one window over the text. The statuses from opening are dropped, so that a
  // test sees only what the search says.
  FileWindow& searching(const std::string& text, Build build = Build::tailpane) {
    CScrivletApp& viewer = make_viewer(build);
    FileWindow& window = open(viewer, "s.log", text);
    window.view().set_page_lines(5);
    host_.statuses.clear();
    return window;
  }
  // Does what typing into the search box and pressing the key would do: the text goes into the
  // history's edit field, and OnSearch reads it from there. Call it after searching(), which makes
  // the viewer and its window.
  void search_for(const std::string& what, bool shift = false) {
    application_->frame().history().set_edit_text(what);
    application_->OnSearch(shift);
  }
};

TEST_F(SearchCommandTest, AFailedSearchWrapsOnceWithABeepAndSaysWhereItPassed) {
  FileWindow& window = searching("needle at 0\nhay\nhay\n");
  // The caret is inside the only needle, which begins at 0, so nothing is left ahead and the
  // search has to wrap.
  window.view().select(5, 5);
  search_for("needle");
  EXPECT_EQ(host_.beeps, 1);
  EXPECT_EQ(host_.statuses, (std::vector<std::string>{"Passed end of file"}));
  EXPECT_EQ(window.view().selection_start(), 0);
  EXPECT_EQ(window.view().selection_end(), 6);
  EXPECT_TRUE(host_.boxes.shown().empty());

  // No "hay" begins before 2, so the backward search wraps to the end and takes the last one, at
  // 16, not the one at 12.
  window.view().select(2, 2);
  search_for("hay", true);
  EXPECT_EQ(host_.statuses.back(), "Passed beginning of file");
  EXPECT_EQ(window.view().selection_start(), 16);
}

TEST_F(SearchCommandTest, ASearchThatCannotWrapOrFindsNothingAfterIt) {
  // The text is 14 bytes long, and the caret of a newly opened window is at 0.
  FileWindow& window = searching("one two three\n");
  // From the start there is nowhere to wrap to: the message comes at once.
  search_for("four");
  EXPECT_EQ(host_.beeps, 0);
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  EXPECT_EQ(host_.boxes.shown()[0].text, "Cannot find \"four\"");
  EXPECT_EQ(host_.boxes.shown()[0].icon, BoxIcon::warning);

  // After the wrap: the old selection comes back.
  window.view().select(4, 7);
  search_for("five");
  // The beep belongs to the wrap. It sounds although the second pass finds nothing either, and the
  // selection of "two", 4 to 7, is put back.
  EXPECT_EQ(host_.beeps, 1);
  EXPECT_EQ(window.view().selection_start(), 4);
  EXPECT_EQ(window.view().selection_end(), 7);
  EXPECT_EQ(host_.boxes.shown().back().text, "Cannot find \"five\"");

  // Backward with the caret at the end: nothing to wrap to either.
  window.view().select(14, 14);
  search_for("zero", true);
  // Still the one beep from before, since there was no wrap this time, but a third box.
  EXPECT_EQ(host_.beeps, 1);
  EXPECT_EQ(host_.boxes.shown().size(), 3u);
}

TEST_F(SearchCommandTest, APatternThatDoesNotCompileSaysWhyAndNothingMore) {
  FileWindow& window = searching("a(b\n");
  application_->frame().apply_options({60, true, false, true, "POSIX extended"});
  window.view().select(1, 2);
  search_for("a(b");
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  EXPECT_EQ(host_.boxes.shown()[0].text, "Error in regular expression: a(b\nUnmatched ( or \\(");
  EXPECT_EQ(host_.boxes.shown()[0].icon, BoxIcon::none);
  EXPECT_EQ(host_.boxes.shown()[0].buttons, BoxButtons::ok);
  // A pattern that cannot be compiled ends the search at once: the selection stays, and there is
  // no beep or second box saying the text was not found.
  EXPECT_EQ(window.view().selection_start(), 1);
  EXPECT_EQ(host_.beeps, 0);
  // Under emacs the parenthesis is a letter like any other.
  application_->frame().apply_options({60, true, false, true, "emacs"});
  search_for("a(b");
  // The only match begins at 0, before the selection at 1, so it is reached by wrapping.
  EXPECT_EQ(window.view().selection_start(), 0);
  EXPECT_EQ(window.view().selection_end(), 3);
}

TEST_F(SearchCommandTest, Tailpane98sPlainSearchGoesForwardWithShiftHeld) {
  FileWindow& window = searching("abc abc abc\n", Build::tailpane98);
  // From 5 the two directions part: forward leads to 8, backward would lead to 4.
  window.view().select(5, 5);
  search_for("abc", true);
  EXPECT_EQ(window.view().selection_start(), 8);
  // Past the last one it wraps from the end as F3 does, and finds the first.
  window.view().select(9, 9);
  search_for("abc", true);
  // The wrap goes the way the search really went. Taken from the Shift key, it would have said
  // "Passed beginning of file".
  EXPECT_EQ(host_.statuses.back(), "Passed end of file");
  EXPECT_EQ(window.view().selection_start(), 0);
  EXPECT_TRUE(host_.boxes.shown().empty());
  // Its regular-expression search does go backward.
  application_->frame().apply_options({60, true, false, true, "emacs"});
  window.view().select(5, 5);
  search_for("abc", true);
  EXPECT_EQ(window.view().selection_start(), 4);
}

TEST_F(SearchCommandTest, SearchingForTheSelectionPutsItInTheHistoryAndFindsTheNextOne) {
  FileWindow& window = searching("timeout here, timeout there\n");
  application_->OnSearchSelection();
  // Without a selection nothing is posted and the history stays empty.
  EXPECT_TRUE(host_.posted.empty());
  EXPECT_TRUE(application_->frame().history().entries().empty());
  window.view().select(0, 7);
  application_->OnSearchSelection();
  // The history is filled at once, but the search itself is posted, so the selection moves only
  // after run_posted.
  EXPECT_EQ(application_->frame().history().entries(), (std::vector<std::string>{"timeout"}));
  EXPECT_EQ(application_->frame().history().edit_text(), "timeout");
  host_.run_posted();
  // The selection covers the first "timeout" at 0, so the search passes it over and finds the one
  // at 14.
  EXPECT_EQ(window.view().selection_start(), 14);
  // With Shift held when the posted command runs, backward.
  host_.shift = true;
  // The key's state is read when the posted command runs, so Shift has to be held until then.
  // Backward from 14 the match is the one at 0.
  application_->OnSearchSelection();
  host_.run_posted();
  EXPECT_EQ(window.view().selection_start(), 0);
}

TEST_F(SearchCommandTest, AnEmptySearchTextDoesNothing) {
  FileWindow& window = searching("text\n");
  window.view().select(1, 1);
  search_for("");
  // The caret stays where it was: an empty text is no search at all, so it neither selects an
  // empty match nor reports a failure.
  EXPECT_EQ(window.view().caret(), 1);
  EXPECT_TRUE(host_.boxes.shown().empty());
  EXPECT_EQ(host_.beeps, 0);
}

TEST_F(SearchCommandTest, TheFindDialogSearchesPlainTextInItsDirection) {
  FileWindow& window = searching("abc ABC abc\n", Build::tailpane98);
  window.view().select(5, 5);
  // The dialog's backward search holds even in tailpane98, whose search key goes forward. Starting
  // from 5, "ABC" at 4 is passed over because case counts, and the match is the one at 0.
  application_->find_in_active_view("abc", false, true);
  EXPECT_EQ(window.view().selection_start(), 0);
  application_->find_in_active_view("xyz", true, false);
  EXPECT_EQ(host_.boxes.shown().back().text, "Cannot find \"xyz\"");
}

TEST_F(ViewerApplicationTest, CommandsNeedAWindowOrFilesAndCloseAllEmptiesTheViewer) {
  CScrivletApp& viewer = viewer_with_commands(Build::tailpane);
  platform::ui::CommandTable& table = table_;
  using namespace tailpane::ids;
  // These commands need a window, a selection or an open file, and none is there yet. Opening a
  // file needs nothing.
  for (int id : {kUpdate, kUpdateAll, kClose, kCloseAll, kSaveAs, kSelectAll, kFind, kSearch, kCopy,
                 kPrint}) {
    EXPECT_FALSE(table.state(id).enabled) << id;
  }
  EXPECT_TRUE(table.state(kOpen).enabled);
  FileWindow& window = open(viewer, "a.log", "a\n");
  open(viewer, "b.log", "b\n");
  for (int id :
       {kUpdate, kUpdateAll, kClose, kCloseAll, kSaveAs, kSelectAll, kFind, kSearch, kPrint}) {
    EXPECT_TRUE(table.state(id).enabled) << id;
  }
  // A window is not enough for copying: the text must have a selection, which selecting all
  // provides below.
  EXPECT_FALSE(table.state(kCopy).enabled);
  EXPECT_FALSE(table.state(kSend).enabled);
  EXPECT_TRUE(table.run(kSelectAll));
  EXPECT_TRUE(table.state(kCopy).enabled);
  // Closes the active window, that of b.log, and the window of a.log becomes the active one.
  EXPECT_TRUE(table.run(kClose));
  EXPECT_EQ(viewer.windows().size(), 1u);
  EXPECT_EQ(viewer.active_window(), &window);
  EXPECT_TRUE(table.run(kCloseAll));
  EXPECT_TRUE(viewer.windows().empty());
  EXPECT_FALSE(table.state(kCloseAll).enabled);
  EXPECT_FALSE(table.state(kUpdateAll).enabled);
}

TEST(ViewerKeys, EachKeyReachesItsCommandInBothBuilds) {
  using namespace tailpane::ids;
  // The window-wide keys; Ctrl+A only in the plain build.
  const std::pair<const char*, int> keys[] = {
      {"Ctrl+C", kCopy},          {"Ctrl+Ins", kCopy},     {"Ctrl+F", kFind},
      {"Ctrl+H", kTileHorizontal}, {"Ctrl+O", kOpen},       {"Ctrl+P", kPrint},
      {"Ctrl+S", kSaveAs},        {"Ctrl+U", kUpdateAll},  {"Ctrl+V", kPaste},
      {"F1", kHelp},              {"Shift+F1", kContextHelp}, {"F3", kSearch},
      {"Shift+F3", kSearch},      {"Ctrl+F3", kSearchSelection},
      {"Ctrl+Shift+F3", kSearchSelection},
  };
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    platform::ui::CommandTable table;
    tailpane::add_viewer_commands(table, build);
    // Gives the id of the command a key is bound to, 0 if there is none, and -1 if two different
    // commands claim it. Once -1 is reached it stays, because it equals neither 0 nor a command's
    // id, so a clash cannot be hidden by a later entry.
    auto command_of = [&table](const std::string& key) {
      int found = 0;
      for (const auto& entry : table.entries()) {
        const platform::ui::Command* command = table.find(entry.id);
        // An entry in the table need not have a command behind it; such entries are passed over.
        if (!command) continue;
        for (const std::string& bound : command->keys) {
          if (bound == key) found = found == 0 || found == command->id ? command->id : -1;
        }
      }
      return found;
    };
    for (const auto& [key, id] : keys) EXPECT_EQ(command_of(key), id) << key;
    // Here 0 is an expected answer: in tailpane98 the key must not be bound at all.
    EXPECT_EQ(command_of("Ctrl+A"), build == Build::tailpane ? kSelectAll : 0);
  }
}

TEST_F(ViewerApplicationTest, HelpCommandsAskForTheirContextsAndWindowPartsAreRemapped) {
  viewer_with_commands(Build::tailpane98);
  platform::ui::CommandTable& table = table_;
  using namespace tailpane::ids;
  for (int id : {kTechnicalSupport, kGettingStarted, kTutorial, kHelp, kHelpTopics}) table.run(id);
  // Five commands ran, but only four contexts were asked for, in the order of the commands; the
  // remaining one asks for the help contents instead.
  EXPECT_EQ(host_.help_service.contexts(),
            (std::vector<unsigned long>{0x18014, 0x18018, 0x18019, 0x20080}));
  EXPECT_EQ(host_.help_service.contents_asked(), 1);
  const std::pair<unsigned long, unsigned long> mapped[] = {{0x20064, 0x1E140}, {0x40008, 0x1EF02},
                                                            {0x40009, 0x1EF03}, {0x40014, 0x1EF06},
                                                            {0x5E81B, 0x5E800}, {0x18014, 0x18014}};
  // The contexts of window parts are exchanged for others, while one without an entry of its own,
  // as in the last pair, comes back unchanged.
  for (auto [asked, used] : mapped) EXPECT_EQ(tailpane::help_context_for(asked), used);
}

TEST_F(ViewerApplicationTest, SaveAsWritesTheTextOnScreenAndTheWindowKeepsWatchingItsFile) {
  CScrivletApp& viewer = make_viewer();
  // The text holds a NUL, so its length is given; the saved copy must hold the same four bytes and
  // not stop at the first.
  FileWindow& window = open(viewer, "w.log", std::string("a\0b\n", 4));
  // The answer of the file chooser is set beforehand, because save_active_as asks for it and goes
  // on in the same call.
  host_.choosers.script_save(file("copy.txt"));
  viewer.save_active_as();
  std::ifstream copy(file("copy.txt"), std::ios::binary);
  std::string saved((std::istreambuf_iterator<char>(copy)), std::istreambuf_iterator<char>());
  EXPECT_EQ(saved, std::string("a\0b\n", 4));
  // The chooser is offered the path of the window's own file, and after saving the document still
  // has that path, not the copy's.
  EXPECT_EQ(host_.choosers.requests().back().file_name, file("w.log"));
  EXPECT_EQ(window.document().path(), file("w.log"));
  host_.choosers.script_save(files_.path() + "/no/such/folder/copy.txt");
  viewer.save_active_as();
  ASSERT_EQ(host_.boxes.shown().size(), 1u);
  // The search is limited to position 0, so this checks only how the message begins; the reason
  // after it is left open.
  EXPECT_EQ(host_.boxes.shown()[0].text.rfind("Cannot save ", 0), 0u);
}

// Save As never replaces a file a window shows, named as it is, by another
// spelling or through a hard link: a box says why and the file stays.
TEST_F(ViewerApplicationTest, SaveAsLeavesAFileAWindowShowsAsItIs) {
  CScrivletApp& viewer = make_viewer();
  open(viewer, "w.log", "first\n");
  open(viewer, "other.log", "second\n");
  // The link is a second name for the same file, which no comparison of paths would reveal.
  std::filesystem::create_hard_link(file("w.log"), file("linked.txt"));
  std::vector<std::string> said;
  // The active window shows other.log, so this also covers a target that belongs to a window other
  // than the one being saved.
  for (const std::string& target : {file("w.log"), files_.path() + "/./w.log", file("linked.txt")}) {
    host_.choosers.script_save(target);
    viewer.save_active_as();
    said.push_back("Cannot save " + target + "\nit is a file a window shows, which is left as it is");
  }
  std::vector<std::string> shown;
  for (const auto& box : host_.boxes.shown()) shown.push_back(box.text);
  EXPECT_EQ(shown, said);
  std::ifstream kept(file("w.log"), std::ios::binary);
  // Had any of the three saves gone through, even by way of the link, the file would now hold
  // "second".
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()), "first\n");
}

// Save As onto a pipe or a device (as root, /dev/null) is refused and the
// name keeps what it was; the device is made only as root.
TEST_F(ViewerApplicationTest, SaveAsLeavesAPipeOrADeviceAsItIs) {
  CScrivletApp& viewer = viewer_with_commands(Build::tailpane);
  open(viewer, "w.log", "first\n");
  const std::string pipe = file("pipe");
  // Opening a pipe for writing waits until somebody reads from it, so a save that simply opened
  // its target would hang here.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = file("full");
  std::vector<std::string> targets = {pipe};
  // Without the right to make devices mknod fails, the device is left out, and the test goes on
  // with the pipe alone.
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) targets.push_back(device);
  std::vector<std::string> said;
  for (const std::string& target : targets) {
    host_.choosers.script_save(target);
    // The command counts as run although the save is refused; the refusal shows only in the box.
    EXPECT_TRUE(table_.run(tailpane::ids::kSaveAs));
    said.push_back("Cannot save " + target + "\nit is a device, a pipe or a socket, which no file replaces");
    struct stat info;
    // lstat looks at the name itself without following a link, so a regular file put in the pipe's
    // or device's place would be noticed.
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode)) << target;
  }
  std::vector<std::string> shown;
  for (const auto& box : host_.boxes.shown()) shown.push_back(box.text);
  EXPECT_EQ(shown, said);
}

TEST_F(ViewerApplicationTest, TheFontChosenForAViewBecomesTheSettingForNewViews) {
  CScrivletApp& viewer = make_viewer();
  FileWindow& first = open(viewer, "a.log", "a\n");
  // With nothing chosen yet, a new view gets the default font.
  EXPECT_EQ(first.font(), (tailpane::LogicalFont{-12, 400, 0, 0, 49, "Courier New"}));
  const tailpane::LogicalFont chosen{-20, 700, 1, 0, 49, "Nimbus Mono PS"};
  viewer.font_chosen(first, chosen);
  // The font was chosen for the first window, yet a window opened afterwards starts with it.
  FileWindow& second = open(viewer, "b.log", "b\n");
  EXPECT_EQ(second.font(), chosen);
  // On exit the settings are written to the profile, where the font's height and the newest recent
  // file, as File1, are read back.
  viewer.on_exit();
  EXPECT_EQ(viewer.profile().get_int("Font", "Height", 0), -20);
  EXPECT_EQ(viewer.profile().get_string("Recent File List", "File1", ""), file("b.log"));
}

TEST_F(ViewerApplicationTest, TheWindowShownForAutomationComesAtItsSavedPlacement) {
  // Must be stored before the viewer is made. Its last four numbers are the rectangle expected
  // below.
  ASSERT_EQ(platform::registry::Profile("ASCII Glimmet")
                .write_string("Settings", "WindowPos", "0,1,-1,-1,-1,-1,10,20,610,420"),
            0);
  CScrivletApp& viewer = make_viewer();
  viewer.ShowWindow();
  // Asserted, since the placement is read through it in the next lines.
  ASSERT_TRUE(host_.first_showing);
  EXPECT_EQ(host_.first_showing->show_command, 5);
  EXPECT_EQ(host_.first_showing->placement->normal, (converters::WindowRect{10, 20, 610, 420}));
  viewer.ShowWindow();
  // The second call only shows the window again; the saved placement is used for the first
  // showing.
  EXPECT_EQ(host_.shown_again, 1);
  viewer.HideWindow();
  EXPECT_EQ(host_.hidden, 1);
}

// A file's name may hold a line feed: every message that names the file
// (the status bar's, a box's) shows it as \x0A, so its text keeps its lines.
TEST_F(ViewerApplicationTest, AMessageShowsALineFeedInAFileNameEscaped) {
  CScrivletApp& viewer = make_viewer();
  // The backslash is doubled, so this is the text a reader sees, with the four characters \x0A
  // where the name on disk has one line feed.
  const std::string shown = files_.path() + "/line\\x0Afeed.log";
  open(viewer, "line\nfeed.log", "text\n");
  ASSERT_GE(host_.statuses.size(), 2u);
  EXPECT_EQ(host_.statuses.front(), "Reading " + shown);
  EXPECT_EQ(host_.statuses.back(), shown);
  // A save onto the window's own file is refused, which gives a box naming the file. The next one
  // fails for want of its folder, whose name holds a line feed too.
  host_.choosers.script_save(file("line\nfeed.log"));
  viewer.save_active_as();
  host_.choosers.script_save(files_.path() + "/no\nfolder/copy.txt");
  viewer.save_active_as();
  // With the file gone, the update reports it and closes the window, so the call after it has to
  // open the path anew and fails with the same text. That makes four boxes, compared in order.
  ASSERT_EQ(std::remove(file("line\nfeed.log").c_str()), 0);
  viewer.OnUpdateAll();
  EXPECT_EQ(viewer.OpenDocumentFile(file("line\nfeed.log")), nullptr);
  EXPECT_EQ(
      host_.boxes.texts(),
      (std::vector<std::string>{
          "Cannot save " + shown + "\nit is a file a window shows, which is left as it is",
          "Cannot save " + files_.path() + "/no\\x0Afolder/copy.txt\nNo such file or directory",
          "Cannot open " + shown + "\nNo such file or directory",
          "Cannot open " + shown + "\nNo such file or directory",
      }));
}

}  // namespace
