// The main window's logic: its runs, the outline and banner they leave, its
// commands and their states, the options, printing, documents and help.

#include "lasvet/frontend/certify_window.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "lasvet/frontend/header_repair.h"
#include "lasvet/frontend/tests/window_runs.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/files/file_system.h"
#include "platform/formsrt/settings_store.h"

namespace {

using namespace lasvet;
using test_support::certifiable;
using test_support::certifiable3;
using test_support::withReplaced;

// How a report is recognised in these tests: a file that starts like this is deleted on opening,
// while one holding "my notes" is kept. The name after the colon, "earlier", matches no file the
// tests open, so recognition can't depend on it.
constexpr const char* kReportHead = "LAS Certification Result for: earlier\r\n";

// The members the tests use, such as window_, host_, view_ and choosers_, come from WindowRuns.
// googletest builds a new fixture object for each test, so expected totals such as runsEnded are
// counted within one test.
class MainWindow : public test_support::WindowRuns {
 protected:
  // A 2.0 file whose group 3 fails: a second ~P section.
  std::string failingInGroup3() {
    // The replacement ends in "~A" again, so the data section keeps its own title and the extra
    // section lands just before it.
    return write("titles.las", withReplaced(certifiable().text(), "~A", "~PARAMETER INFORMATION\r\n~A"));
  }
  // The fallback "(none)" tells a setting that was never stored from one stored as empty or as
  // "0".
  std::string storedSetting(const std::string& name) const {
    return platform::formsrt::get_setting("Lasvet", "Startup", name, "(none)");
  }
};

// A line feed in the file's name shows escaped in the title and in the
// outline's first row, which would otherwise take a second line.
TEST_F(MainWindow, ANameWithALineFeedShowsEscapedInTheTitleAndTheOutline) {
  // The name holds a real line feed, byte 10. The expected strings hold a backslash and "x0A" in
  // its place, so one byte shows as four characters.
  const std::string las = write("we\nll.las", certifiable());
  window_->load();
  open(las);
  EXPECT_EQ(window_->caption(), "Lasvet 123 (" + pathOf("we\\x0All.las") + ")");
  ASSERT_FALSE(window_->outline().rows().empty());
  EXPECT_EQ(window_->outline().rows().front().text, "Certification Result for we\\x0All.las");
}

// What can be seen only during a run is gathered in onYield, which the window's run calls back
// into; everything after open() looks at the state once the run is over.
TEST_F(MainWindow, ARunShowsItsProgressAndEndsReady) {
  const std::string las = write("well.las", certifiable());
  std::vector<std::string> bannersWhileRunning;
  host_.onYield = [&] {
    // Only the first yield records the banner, so the later comparison with a one-element list
    // also proves that the run yielded at least once.
    if (bannersWhileRunning.empty()) bannersWhileRunning.push_back(window_->bannerCaption());
    EXPECT_TRUE(window_->running());
    EXPECT_FALSE(window_->resultsShown());
  };
  window_->load();
  EXPECT_EQ(window_->caption(), "Lasvet");
  open(las);

  EXPECT_EQ(window_->caption(), "Lasvet 123 (" + las + ")");
  EXPECT_EQ(bannersWhileRunning, std::vector<std::string>{"Checking in Progress..."});
  EXPECT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
  // After a verdict the run state's errAt and the banner hold the same text; a run without a
  // verdict leaves both empty, as a later test checks.
  EXPECT_EQ(runState().errAt, window_->bannerCaption());
  ASSERT_FALSE(host_.progress.empty());
  EXPECT_EQ(host_.progress.front().second, "Doing check 2 (Press ESC to cancel...)");
  EXPECT_EQ(host_.progress.back(), std::make_pair(0, std::string("Ready")));
  EXPECT_EQ(host_.pointers.back(), kDefaultPointer);
  EXPECT_FALSE(window_->running());
  EXPECT_TRUE(window_->resultsShown());
  EXPECT_EQ(view_.runsEnded, 1);
  // The file opened is stored at once.
  EXPECT_EQ(storedSetting("lasFile"), las);
  // The open dialog: the LAS family, "las", lasFile proposed.
  ASSERT_EQ(choosers_.requests().size(), 1u);
  EXPECT_EQ(choosers_.requests()[0].title, "Open Log Ascii Standard Files");
  // Nothing has been certified yet, so no name is proposed. The second dialog, below, proposes the
  // file just opened.
  EXPECT_EQ(choosers_.requests()[0].file_name, "");
  EXPECT_TRUE(choosers_.requests()[0].must_exist);
  // A cancelled dialog certifies nothing.
  EXPECT_TRUE(window_->commands().run(kOpenCommand));
  EXPECT_EQ(choosers_.requests().back().file_name, las);
  EXPECT_EQ(view_.runsEnded, 1);
}

TEST_F(MainWindow, OpeningDeletesAnEarlierReportBesideTheFileAndRepeatingDoesNot) {
  const std::string las = write("a.las", certifiable());
  const std::string log = write("a.log", std::string(kReportHead));
  // The option has to be off here. With it on, the run would write a new a.log, and the missing
  // file below could not show the deletion.
  ASSERT_FALSE(runState().writeLog);
  open(las);
  EXPECT_FALSE(exists(log));

  // The first open deleted the report, so it is written again before Repeat can be seen to spare
  // it.
  write("a.log", std::string(kReportHead));
  EXPECT_TRUE(window_->commands().run(kRepeatCommand));
  EXPECT_TRUE(exists(log));
  EXPECT_EQ(view_.runsEnded, 2);

  // A file of the user's own of that name stays.
  write("a.log", "my notes\n");
  open(las);
  EXPECT_EQ(read(log), "my notes\n");
}

TEST_F(MainWindow, TheLogOptionWritesTheReportBesideTheFileAndItsButtonOpensIt) {
  test_support::WaitedOpener opener(folder_.path().string());
  const std::string las = write("a.las", certifiable());
  // The command toggles the option: this call turns it on, and the same command further down turns
  // it off again.
  EXPECT_TRUE(window_->commands().run(kWriteLogCommand));
  open(las);
  EXPECT_EQ(runState().logFile, pathOf("a.log"));
  // rfind with position 0 can match only at the very start, so comparing its result with 0 asks
  // whether the text begins this way. The same idiom is used in the tests below.
  EXPECT_EQ(read(pathOf("a.log")).rfind("LAS Certification Result for: " + las + "\r\n", 0), 0u);
  // The one text on the clipboard comes with the log: after a run without the option, the grid
  // copy test finds only the text it copied itself.
  EXPECT_EQ(host_.clipboard.size(), 1u);
  window_->editButtonRightClicked();
  EXPECT_EQ(opener.fake.arguments(), std::vector<std::string>{pathOf("a.log")});

  // With the option off no log is written and the button opens nothing.
  EXPECT_TRUE(window_->commands().run(kWriteLogCommand));
  EXPECT_TRUE(window_->commands().run(kRepeatCommand));
  EXPECT_EQ(runState().logFile, "");
  window_->editButtonRightClicked();
  // The list of arguments still holds the one entry from the first click; a second entry would
  // mean that the button had opened something.
  EXPECT_EQ(opener.fake.arguments().size(), 1u);
}

// A report the option asks for that cannot be written (a file of the
// user's under its name, or the LAS file itself when it ends in .log) is
// said in a box naming the file and why; the file stays as it was.
TEST_F(MainWindow, AReportThatCannotBeWrittenIsSaidInABox) {
  EXPECT_TRUE(window_->commands().run(kWriteLogCommand));
  const std::string notes = write("a.log", "my notes\n");
  // Each pair is the file to open and the log path that is already taken. For a.las that is the
  // notes file a.log; for c.log the report's name comes out as c.log too, so writing it would
  // destroy the LAS file being certified.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {write("a.las", certifiable()), notes}, {write("c.log", certifiable()), pathOf("c.log")}};
  for (const auto& [las, log] : cases) {
    const std::string before = read(log);
    // Boxes add up over both cases, so each case compares with the count before its own run.
    const size_t shown = host_.boxes.size();
    open(las);
    ASSERT_EQ(host_.boxes.size(), shown + 1) << las;
    EXPECT_EQ(host_.boxes.back().text, "Error: Log file, " + log +
                                           ", could not be written: it exists and is no lasvet report, so it is "
                                           "left as it is");
    EXPECT_EQ(host_.boxes.back().title, "Error!");
    // An empty logFile records that no report was written, just as it does with the option off.
    EXPECT_EQ(runState().logFile, "");
    EXPECT_EQ(read(log), before);
  }
}

TEST_F(MainWindow, AMissingVersionIsCertifiedAs2AfterOkAndNotAfterCancel) {
  // The VERS line stays and only its value is blanked, so the version is missing while the rest of
  // the file is still the certifiable one.
  const std::string las =
      write("nover.las", withReplaced(certifiable().text(), "VERS.               2.0", "VERS.                  "));
  // No answer is queued for this first run, and the box's default lets it go on as after OK. The
  // second run queues Cancel.
  open(las);
  ASSERT_FALSE(host_.boxes.empty());
  const MessageBoxRequest& box = host_.boxes.front();
  EXPECT_EQ(box.title, "LAS Version Not Found!");
  EXPECT_EQ(box.text, "LAS Version was not determined. Proceeding as if Ver 2.0. ");
  EXPECT_EQ(box.icon, BoxIcon::critical);
  EXPECT_EQ(box.buttons, BoxButtons::okCancel);
  EXPECT_TRUE(window_->resultsShown());
  // The run is judged by the 2.0 rules, yet it does not pass: a version that was assumed still
  // counts as a failure.
  EXPECT_EQ(window_->bannerCaption(), "LAS file FAILS Ver 2 Certification");

  // Cleared so that boxTexts() below lists the second run's boxes alone, in the order they
  // appeared.
  host_.boxes.clear();
  host_.answers.push_back(BoxAnswer::cancel);
  EXPECT_TRUE(window_->commands().run(kRepeatCommand));
  EXPECT_EQ(boxTexts(), (std::vector<std::string>{
                            "LAS Version was not determined. Proceeding as if Ver 2.0. ",
                            "Error occured while processing the LAS file. No certification possible"}));
  EXPECT_EQ(host_.boxes.back().title, "Error!");
  EXPECT_FALSE(window_->resultsShown());
  EXPECT_EQ(host_.progress.back().second, "Ready");
}

TEST_F(MainWindow, EscapeAnsweredYesHidesTheResults) {
  const std::string las = write("well.las", certifiable());
  // Escape is pressed at every yield, yet the test expects one question: after Yes the run ends
  // instead of going on and asking again.
  host_.onYield = [this] { window_->escapePressed(); };
  host_.answers.push_back(BoxAnswer::yes);
  open(las);
  EXPECT_EQ(boxTexts(), std::vector<std::string>{std::string(texts::kCancelQuestion)});
  EXPECT_FALSE(window_->resultsShown());
  EXPECT_EQ(host_.progress.back(), std::make_pair(0, std::string("Ready")));
  // Closing while a run goes asks it to cancel and keeps the window.
  bool closed = true;
  host_.onYield = [&] { closed = window_->mayClose(); };
  // With No the run continues to its end, which is why the results show again; only then does
  // mayClose() agree.
  host_.answers.push_back(BoxAnswer::no);
  EXPECT_TRUE(window_->commands().run(kRepeatCommand));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(window_->resultsShown());
  EXPECT_TRUE(window_->mayClose());
}

// A run that gives no verdict leaves the banner as it is before any run,
// not "Checking in Progress..." beside "Ready", also after a verdict.
TEST_F(MainWindow, ARunCancelledOrStoppedByAnErrorLeavesNoBanner) {
  const std::string passing = write("well.las", certifiable());
  const std::string noVersion =
      write("nover.las", withReplaced(certifiable().text(), "VERS.               2.0", "VERS.                  "));
  // play sets up the interruption for the second of the two runs each case makes; path is the file
  // which that run opens.
  struct Case {
    const char* name;
    std::string path;
    std::function<void()> play;
  };
  const std::vector<Case> cases = {
      {"cancelled with Esc", passing,
       [this] {
         host_.onYield = [this] { window_->escapePressed(); };
         host_.answers.push_back(BoxAnswer::yes);
       }},
      {"stopped by an error", noVersion, [this] { host_.answers.push_back(BoxAnswer::cancel); }},
  };
  for (const Case& run : cases) {
    SCOPED_TRACE(run.name);
    // The previous case's callback would press Escape during the passing run below, and the case
    // would start without a verdict.
    host_.onYield = nullptr;
    open(passing);
    // A verdict has to stand in the banner first; otherwise the empty banner checked after the
    // second run could simply be the one the window began with.
    ASSERT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
    // Called only after the passing run, so that the queued answer is still there for the run it
    // is meant for.
    run.play();
    open(run.path);
    EXPECT_FALSE(window_->resultsShown());
    EXPECT_EQ(window_->bannerCaption(), "");
    EXPECT_EQ(runState().errAt, "");
    EXPECT_EQ(host_.progress.back(), std::make_pair(0, std::string("Ready")));
  }
}

TEST_F(MainWindow, APassListsEveryGroupCollapsedAndDarkGreen) {
  open(write("well.las", certifiable()));
  EXPECT_EQ(window_->bannerColour(), kPassedBanner);
  EXPECT_FALSE(window_->detailShown());
  EXPECT_EQ(view_.beeps, 0);
  const ResultOutline& outline = window_->outline();
  EXPECT_FALSE(outline.selected());
  ASSERT_FALSE(outline.rows().empty());
  EXPECT_EQ(outline.rows()[0].text, "Certification Result for well.las");
  int groups = 0;
  for (const OutlineRow& row : outline.rows()) {
    // Level 2 rows are the groups; the title row and the check rows are passed over.
    if (row.level != 2) continue;
    ++groups;
    EXPECT_EQ(row.colour, kDarkGreen) << row.text;
    EXPECT_FALSE(row.expanded) << row.text;
  }
  // Also guards the loop above, which would pass without testing anything if no row had level 2.
  EXPECT_EQ(groups, 7);
  EXPECT_FALSE(window_->commandVisible(kRepairCommand));
}

TEST_F(MainWindow, AFailureInGroup3ListsGroups1To3AndDetailsItsLastFailedCheck) {
  open(failingInGroup3());
  EXPECT_EQ(window_->bannerCaption(), "LAS file FAILS Ver 2 Certification");
  EXPECT_EQ(window_->bannerColour(), kFailedBanner);
  EXPECT_EQ(view_.beeps, 2);
  const ResultOutline& outline = window_->outline();
  const std::vector<OutlineRow>& rows = outline.rows();
  ASSERT_FALSE(rows.empty());
  // A check row's data starts with its group number and "^", a group row's data is the bare
  // number. The last row being "3^..." means that no group after the failing one is listed.
  EXPECT_EQ(rows.back().data.substr(0, 2), "3^");
  // Points into the outline's own rows, so it may be used only while no new run or other change
  // rebuilds them.
  const OutlineRow* group3 = nullptr;
  for (const OutlineRow& row : rows) {
    if (row.data == "3") group3 = &row;
  }
  ASSERT_NE(group3, nullptr);
  EXPECT_EQ(group3->text, "03: Section Title Checks");
  EXPECT_EQ(group3->colour, kRed);
  EXPECT_TRUE(group3->expanded);
  ASSERT_TRUE(outline.selected());
  const OutlineRow& selected = rows[*outline.selected()];
  EXPECT_EQ(selected.colour, kRed);
  EXPECT_EQ(selected.picture, CheckPicture::failed);
  const auto [group, check] = *outline.checkOf(*outline.selected());
  EXPECT_EQ(group, 3);
  EXPECT_TRUE(window_->detailShown());
  // Checks are numbered from 1 and lettered from a: check 1 of group 3 gives "3a: ", check 2 gives
  // "3b: ".
  const std::string lead = "3" + std::string(1, static_cast<char>('a' + check - 1)) + ": ";
  // The detail text is that letter prefix plus the table's entry, with the check as the first
  // index and the group, 3, as the last.
  EXPECT_EQ(window_->detailText(), lead + runState().resultTable2.cell(check, 0, 3));
  // Title and group rows leave the detail box alone; a check row shows its own.
  window_->gridClicked(0);
  window_->gridClicked(1);
  EXPECT_EQ(window_->detailText().substr(0, lead.size()), lead);
  // Row 0 is the title and row 1 is group 1, so row 2 is that group's first check, 1a.
  window_->gridClicked(2);
  EXPECT_EQ(window_->detailText(), "1a:  Check OK");
  // Repair is not offered for a section title check.
  EXPECT_FALSE(window_->commandVisible(kRepairCommand));
}

TEST_F(MainWindow, ABinaryFileAfterAPassingOneShowsWhatItsReportSays) {
  open(write("well.las", certifiable()));
  ASSERT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
  std::string binary = "RP66 V1.00 storage unit\r\n";
  // Puts in every byte value twice, zero bytes included; appending char by char keeps the zeros,
  // where a C string would end at the first.
  for (int byte = 0; byte < 512; ++byte) binary += static_cast<char>(byte % 256);
  open(write("notlas.las", binary));
  // No version is named, unlike in the other verdicts: the passing run before this one was Ver 2,
  // and nothing of that may carry over.
  EXPECT_EQ(window_->bannerCaption(), "LAS file FAILS Certification");
  EXPECT_EQ(window_->bannerColour(), kFailedBanner);
  const std::vector<OutlineRow>& rows = window_->outline().rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].text, "Certification Result for notlas.las");
  EXPECT_EQ(rows[1].text.substr(0, 3), "01:");
  EXPECT_EQ(rows[1].colour, kRed);
  // The failed check shows red, as the report names it.
  ASSERT_TRUE(window_->outline().selected());
  const OutlineRow& failed = rows[*window_->outline().selected()];
  EXPECT_EQ(failed.picture, CheckPicture::failed);
  EXPECT_EQ(failed.colour, kRed);
  // Lettered from a, "e" is check 5.
  EXPECT_EQ(failed.text.substr(0, 1), "e");
  // The passing run before had coloured its groups dark green, so one green row here would be left
  // over from it.
  for (const OutlineRow& row : rows) EXPECT_NE(row.colour, kDarkGreen) << row.text;
}

TEST_F(MainWindow, A12FileFailingOnlyCheck52ListsGroups6And7) {
  // Renaming this one mnemonic is enough to fail check 5.2 while the file is otherwise unchanged.
  open(write("one.las", withReplaced(certifiable("1.2").text(), "PROV.", "XROV.")));
  EXPECT_EQ(window_->bannerCaption(), "LAS file FAILS Ver 1.2 Certification");
  const std::vector<OutlineRow>& rows = window_->outline().rows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().data.substr(0, 2), "7^");
  // The last group listed holds no failure: nothing is selected.
  EXPECT_FALSE(window_->outline().selected());
  EXPECT_FALSE(window_->detailShown());
  int16_t group = 0;
  int16_t check = 0;
  // Writes its result into the two variables. The outline selects nothing here, so the result
  // table is what still tells which check failed: 5.2, found although the listing ends with group
  // 7.
  firstFailingCheck(runState().resultTable2, group, check);
  EXPECT_EQ(std::make_pair(group, check), std::make_pair(int16_t{5}, int16_t{2}));
  // Offered for 5.2 even with no row selected, whereas the failure in group 3 above does not offer
  // it.
  EXPECT_TRUE(window_->commandVisible(kRepairCommand));
}

TEST_F(MainWindow, Group2CheckRowsOfA30RunHaveTheirHelpTopic) {
  open(write("three.las", certifiable3()));
  EXPECT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 3 Certification");
  // Row 0 is the title, row 1 is group 1 and rows 2 to 8 are its checks, so group 2 starts at row
  // 9 and its first check is row 10.
  EXPECT_EQ(window_->outline().rows()[9].data, "2");
  window_->gridClicked(10);
  EXPECT_EQ(window_->helpContext(), 1026u);
  // A row past the ranges keeps the topic.
  window_->gridClicked(999);
  EXPECT_EQ(window_->helpContext(), 1026u);
  // Passes on the topic the last click left behind; the click on row 999 did not clear it.
  window_->gridHelpRequested();
  EXPECT_EQ(help_.contexts(), std::vector<unsigned long>{1026});
  // After a pass the detail box stays hidden, also when a check is clicked.
  EXPECT_FALSE(window_->detailShown());
  EXPECT_EQ(window_->detailText(), "2a:  Check OK");
}

TEST_F(MainWindow, TheGridsCopyExpansionAndDoubleClick) {
  open(write("well.las", certifiable()));
  const int rows = static_cast<int>(window_->outline().rows().size());
  window_->copyGrid();
  ASSERT_EQ(host_.clipboard.size(), 1u);
  const std::string copied = host_.clipboard.back();
  // Each row ends in a line feed, the last one included, so line feeds and rows are equal in
  // number.
  EXPECT_EQ(static_cast<int>(std::count(copied.begin(), copied.end(), '\n')), rows);
  EXPECT_EQ(copied.rfind("Certification Result for well.las\n01: File Naming", 0), 0u);

  window_->expandAll();
  for (int row = 0; row < rows; ++row) EXPECT_TRUE(window_->outline().shown(row)) << row;
  // A double click on a group row folds or unfolds it. After expandAll it hides row 2; after
  // collapseAll, below, it shows row 2 again while the last row, in another group, stays hidden.
  window_->gridDoubleClicked(1);
  EXPECT_FALSE(window_->outline().shown(2));
  window_->gridDoubleClicked(0);  // the title row does not fold
  EXPECT_TRUE(window_->outline().shown(1));
  window_->collapseAll();
  window_->gridDoubleClicked(1);
  EXPECT_TRUE(window_->outline().shown(2));
  EXPECT_FALSE(window_->outline().shown(rows - 1));
}

TEST_F(MainWindow, TheOptionsShowInTheirPanesAndAreStoredAtOnce) {
  window_->load();
  EXPECT_EQ(window_->wrapPane().text, "No Wrap");
  EXPECT_EQ(window_->wrapPane().colour, kGrey);
  EXPECT_EQ(window_->logPane().text, "No Log");
  // checked is an optional, and reading it with * needs a command that has a check mark, as the
  // options do.
  EXPECT_FALSE(*window_->commands().state(kDoWrapCommand).checked);

  EXPECT_TRUE(window_->commands().run(kDoWrapCommand));
  EXPECT_EQ(window_->wrapPane().text, "Do Wrap");
  EXPECT_EQ(window_->wrapPane().colour, kBlack);
  EXPECT_TRUE(runState().doWrap);
  // True is stored as "-1" and false as "0". A test that compared with "1" would fail.
  EXPECT_EQ(storedSetting("doWrap"), "-1");
  EXPECT_EQ(storedSetting("writeLog"), "0");
  EXPECT_TRUE(*window_->commands().state(kDoWrapCommand).checked);

  EXPECT_TRUE(window_->commands().run(kWriteLogCommand));
  EXPECT_EQ(window_->logPane().text, "Log File");
  EXPECT_EQ(storedSetting("writeLog"), "-1");
  // "Show Details" is hidden and changes only its check.
  EXPECT_FALSE(window_->commandVisible(kShowDetailsCommand));
  EXPECT_TRUE(window_->commands().run(kShowDetailsCommand));
  EXPECT_TRUE(*window_->commands().state(kShowDetailsCommand).checked);
  EXPECT_FALSE(runState().showDetails);

  // The next run uses the WRAP checks: check 7.4 is listed.
  open(write("well.las", certifiable()));
  // "d" is the fourth letter, hence check 4 of the last group. rows() holds collapsed rows too, so
  // nothing has to be unfolded first.
  EXPECT_EQ(window_->outline().rows().back().text.substr(0, 3), "d. ");
}

TEST_F(MainWindow, CommandStatesFollowTheFileAndThePrinter) {
  window_->load();
  platform::ui::CommandTable& commands = window_->commands();
  for (int id : {kRepeatCommand, kEditCommand, kPrintCommand}) EXPECT_FALSE(commands.state(id).enabled) << id;
  EXPECT_TRUE(commands.state(kOpenCommand).enabled);
  EXPECT_TRUE(commands.state(kContentsCommand).enabled);

  bool checked = false;
  // Asks for the states in the middle of a run, when the commands have to be off so that no second
  // run or other action can start inside this one.
  host_.onYield = [&] {
    checked = true;
    // Steps through the ids as plain numbers, so it covers the commands numbered from Open to
    // About; one given a number outside that range would not be tested here.
    for (int id = kOpenCommand; id <= kAboutCommand; ++id) EXPECT_FALSE(commands.state(id).enabled) << id;
  };
  open(write("well.las", certifiable()));
  EXPECT_TRUE(checked);
  for (int id : {kRepeatCommand, kEditCommand, kPrintCommand}) EXPECT_TRUE(commands.state(id).enabled) << id;

  // A file gone since its run turns Repeat and Edit off at once.
  host_.onYield = [] {};
  std::filesystem::remove(pathOf("well.las"));
  // No run or refresh comes between the removal and this check: the state has to be worked out
  // from the disk when it is asked for.
  for (int id : {kRepeatCommand, kEditCommand}) EXPECT_FALSE(commands.state(id).enabled) << id;
  // A disabled command is refused with false and does nothing, even when it is run directly and
  // not from a menu.
  EXPECT_FALSE(commands.run(kRepeatCommand));

  // Without a printer Print stays off; a gone file opened leaves them off.
  printer_.name.clear();
  open(pathOf("well.las"));
  EXPECT_FALSE(commands.state(kPrintCommand).enabled);
  EXPECT_FALSE(commands.state(kRepeatCommand).enabled);
  EXPECT_FALSE(commands.run(kPrintCommand));
  EXPECT_TRUE(printer_.jobs.empty());
}

TEST_F(MainWindow, PrintingSendsTheReportInTheGridsFont) {
  open(write("well.las", certifiable()));
  // Opening the file already changed the pointer; cleared, the list holds only what printing does:
  // hourglass, then back to default.
  host_.pointers.clear();
  EXPECT_TRUE(window_->commands().run(kPrintCommand));
  ASSERT_EQ(printer_.jobs.size(), 1u);
  EXPECT_EQ(printer_.jobs[0].text.rfind("\r\n\r\nLAS Certification Result for: " + pathOf("well.las") + "\r\n", 0),
            0u);
  EXPECT_NE(printer_.jobs[0].text.find("Result: LAS file PASSED Ver 2 Certification\r\n"), std::string::npos);
  EXPECT_EQ(printer_.jobs[0].fontName, "Arial");
  EXPECT_EQ(printer_.jobs[0].fontSize, 10);
  EXPECT_EQ(host_.pointers, (std::vector<int16_t>{kHourglassPointer, kDefaultPointer}));
}

TEST_F(MainWindow, TheJustCertifiedDocumentFollowsTheVersion) {
  open(write("three.las", certifiable3()));
  // The menu entry is brought up to date when the File menu opens, so it has to be opened again
  // after each run before the entry is looked at.
  window_->fileMenuOpening();
  EXPECT_TRUE(window_->commandVisible(kJustCertifiedCommand));
  EXPECT_EQ(window_->justCertifiedText(), "Just Certified Version:  (Ver 3.0)");
  // Missing documents are told, with the places looked at.
  EXPECT_TRUE(window_->commands().run(kJustCertifiedCommand));
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].title, "File Not Found");
  EXPECT_EQ(host_.boxes[0].text, "The LAS standards document you requested, \r\n\r\n" + documents_ +
                                     "/LAS3_FileStructure.pdf\r\n\r\n, could not be found. Re-install Lasvet to "
                                     "restore.");
  EXPECT_EQ(host_.boxes[0].icon, BoxIcon::information);

  // Version 2.1 still appears in the banner, but it has no document to offer, so the entry that
  // was visible after the 3.0 run goes away.
  open(write("two.las", withReplaced(certifiable().text(), "VERS.               2.0", "VERS.               2.1")));
  EXPECT_EQ(window_->bannerCaption(), "LAS file FAILS Ver 2.1 Certification");
  window_->fileMenuOpening();
  EXPECT_FALSE(window_->commandVisible(kJustCertifiedCommand));
}

TEST_F(MainWindow, DocumentsFoundOpenWithTheDesktopAndNothingElseIsLookedFor) {
  test_support::WaitedOpener opener(folder_.path().string());
  // The folder is not there by default, which is what lets the previous test see its document as
  // missing.
  std::filesystem::create_directories(documents_);
  const std::string document = documents_ + "/las20_standards.txt";
  platform::test_support::write_text_file(document, "LAS 2.0\n");
  EXPECT_TRUE(window_->commands().run(kVersion20DocumentCommand));
  EXPECT_EQ(opener.fake.arguments(), std::vector<std::string>{document});
  EXPECT_TRUE(host_.boxes.empty());
  // A document of that name in the current folder is not taken.
  const std::filesystem::path before = std::filesystem::current_path();
  // The file is placed where a bare relative name would find it. The box and the unchanged count
  // of opened files show that only the documents folder was searched.
  std::filesystem::current_path(folder_.path());
  platform::test_support::write_text_file(pathOf("las12_standards.txt"), "LAS 1.2\n");
  EXPECT_TRUE(window_->commands().run(kVersion12DocumentCommand));
  // The current folder belongs to the whole process, so it is put back before the checks; later
  // tests would otherwise run inside this test's folder.
  std::filesystem::current_path(before);
  EXPECT_EQ(opener.fake.arguments().size(), 1u);
  EXPECT_EQ(host_.boxes.size(), 1u);
}

TEST_F(MainWindow, HelpTheWebPageAboutAndExit) {
  test_support::WaitedOpener opener(folder_.path().string());
  platform::ui::CommandTable& commands = window_->commands();
  EXPECT_TRUE(commands.run(kContentsCommand));
  EXPECT_TRUE(commands.run(kSupportCommand));
  EXPECT_EQ(help_.contents_asked(), 1);
  EXPECT_EQ(help_.contexts(), std::vector<unsigned long>{1039});
  EXPECT_TRUE(commands.run(kWebCommand));
  ASSERT_EQ(opener.fake.arguments().size(), 1u);
  EXPECT_EQ(opener.fake.arguments()[0].rfind("https://", 0), 0u);
  EXPECT_TRUE(commands.run(kAboutCommand));
  EXPECT_EQ(view_.aboutShown, 1);
  EXPECT_TRUE(commands.run(kExitCommand));
  // Exit only asks the view to close, so the window is still there for the help key below.
  EXPECT_EQ(view_.closes, 1);
  // The help key over a grid without a topic yet gives the contents.
  window_->gridHelpRequested();
  EXPECT_EQ(help_.contents_asked(), 2);
}

TEST_F(MainWindow, TheWorkingCopyGoesAtLoadAndCloseAndTheFileBesideStays) {
  const std::string las = write("a.las", certifiable());
  // Has the LAS file's name with another ending and holds the user's data, so clearing the working
  // copy must not touch it.
  const std::string beside = write("a.~#~", "user data\n");
  runState().lasFile = las;
  platform::test_support::write_text_file(repairCopyPath(), "copy\n");
  window_->load();
  EXPECT_FALSE(platform::file_exists(repairCopyPath()));
  // load() has just removed the first copy, so a second one is needed to see that closing removes
  // it too.
  platform::test_support::write_text_file(repairCopyPath(), "copy\n");
  // Set directly and not through its command, which would store it at once; the "-1" found below
  // can then come only from closing.
  runState().doWrap = true;
  EXPECT_TRUE(window_->mayClose());
  EXPECT_FALSE(platform::file_exists(repairCopyPath()));
  EXPECT_EQ(read(beside), "user data\n");
  // Closing stores the settings.
  EXPECT_EQ(storedSetting("doWrap"), "-1");
  EXPECT_EQ(storedSetting("lasFile"), las);
}

// The size steps once, between 1024 and 1025: a width of exactly 1024 still gets the small font,
// so both sides of the edge are tested.
TEST(FormFonts, TheSizeFollowsTheScreenWidth) {
  EXPECT_EQ(formFontSize(800), 9);
  EXPECT_EQ(formFontSize(1024), 9);
  EXPECT_EQ(formFontSize(1025), 11);
  EXPECT_EQ(formFontSize(1280), 11);
}

}  // namespace
