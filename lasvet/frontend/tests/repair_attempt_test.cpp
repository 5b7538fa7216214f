// The header repair as the main window offers it: the save dialog, the
// question before the LAS file itself is replaced, and the certification
// of the repaired file.

#include "lasvet/frontend/repair_attempt.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lasvet/frontend/certify_window.h"
#include "lasvet/frontend/tests/window_runs.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/files/file_system.h"

namespace {

using namespace lasvet;
using test_support::certifiable;
using test_support::withReplaced;

// Adjacent literals join into one string, so the box text must match this as a single line, with
// no break between the three pieces.
constexpr const char* kOverwriteQuestion =
    "Are you sure you want to overwrite the original LAS file with this attempted repair? Not all repairs are "
    "successful!";

// Keeps the exact text that was written to the LAS file in text_, so a test can read the file back
// later and show that an attempt left it untouched.
class RepairAttempt : public test_support::WindowRuns {
 protected:
  // A certified file whose first failure, its WRAP value (2.5), the repair
  // mends.
  std::string openFailing() {
    // Only this one line differs from a certifiable file, so once the repair has mended it the
    // certification can end with PASSED.
    text_ = withReplaced(certifiable().text(), "NO                  : One line", "MAYBE               : One line");
    const std::string las = write("well.las", text_);
    // Opening leaves its own traces: one dialog request and one ended run. The counts in the tests
    // below start from these, not from zero.
    open(las);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and would not
    // compile in a function that returns a string.
    EXPECT_TRUE(window_->commandVisible(kRepairCommand));
    return las;
  }
  // True says only that the command was run. It holds as well for attempts that are cancelled or
  // that end in an error box.
  void repair() { EXPECT_TRUE(window_->commands().run(kRepairCommand)); }
  std::string text_;
};

TEST_F(RepairAttempt, TheLasFileItselfIsReplacedOnlyAfterYes) {
  const std::string las = openFailing();
  // Two replies are queued, one for the first save dialog and one for the dialog that comes back
  // after No.
  choosers_.script_save(las);
  choosers_.script_save("");
  host_.answers.push_back(BoxAnswer::no);
  repair();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, kOverwriteQuestion);
  EXPECT_EQ(host_.boxes[0].title, "Caution! Please Think Carefully!");
  EXPECT_EQ(host_.boxes[0].icon, BoxIcon::question);
  EXPECT_EQ(host_.boxes[0].buttons, BoxButtons::yesNo);
  EXPECT_EQ(host_.boxes[0].defaultAnswer, BoxAnswer::no);
  // No showed the dialog again, whose cancel ended the attempt.
  ASSERT_EQ(choosers_.requests().size(), 3u);
  // Request 0 came from opening the file. Requests 1 and 2 are the two save dialogs, and the
  // second must offer the same folder and name as the first.
  for (size_t i = 1; i < 3; ++i) {
    const platform::ui::FileRequest& request = choosers_.requests()[i];
    EXPECT_EQ(request.title, "Save Repaired File As");
    EXPECT_EQ(request.folder, folder_.path().string());
    EXPECT_EQ(request.file_name, "well.las");
    EXPECT_EQ(request.default_extension, "las");
    // The chooser asks nothing of its own: one question is asked.
    EXPECT_FALSE(request.confirm_overwrite);
  }
  // Still the one run from opening: a cancelled attempt certifies nothing.
  EXPECT_EQ(view_.runsEnded, 1);
  EXPECT_EQ(read(las), text_);
  // The repaired copy stays behind after the cancel, so its presence does not mean that the LAS
  // file was changed.
  EXPECT_TRUE(platform::file_exists(repairCopyPath()));

  // The second attempt goes on in the same window, with the LAS file and the failure unchanged, so
  // the run count rises from 1 to 2.
  choosers_.script_save(las);
  host_.answers.push_back(BoxAnswer::yes);
  repair();
  EXPECT_EQ(view_.runsEnded, 2);
  EXPECT_NE(read(las).find("WRAP.               NO"), std::string::npos);
  EXPECT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
  EXPECT_EQ(runState().lasFile, las);
  EXPECT_TRUE(platform::file_exists(repairCopyPath()));
}

TEST_F(RepairAttempt, AnotherPathGetsTheCopyWhichIsCertified) {
  const std::string las = openFailing();
  const std::string fixed = pathOf("fixed.las");
  choosers_.script_save(fixed);
  repair();
  // Nothing exists at fixed.las yet, so neither question is due.
  EXPECT_TRUE(host_.boxes.empty());
  EXPECT_EQ(runState().lasFile, fixed);
  EXPECT_EQ(read(las), text_);
  EXPECT_NE(read(fixed).find("WRAP.               NO"), std::string::npos);
  // Saving under another name leaves no working copy, unlike replacing the LAS file itself, after
  // which it is still there.
  EXPECT_FALSE(platform::file_exists(repairCopyPath()));
  // One run from opening well.las and one from certifying fixed.las.
  EXPECT_EQ(view_.runsEnded, 2);
  EXPECT_EQ(window_->caption(), "Lasvet 123 (" + fixed + ")");
  EXPECT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
}

TEST_F(RepairAttempt, AnotherExistingFileIsReplacedOnlyAfterYes) {
  const std::string las = openFailing();
  // The content is plainly not LAS text, so a write that went ahead without Yes would show at
  // once.
  const std::string other = write("other.las", "the user's other file");
  choosers_.script_save(other);
  choosers_.script_save("");
  repair();
  ASSERT_EQ(host_.boxes.size(), 1u);  // answered No by default
  EXPECT_EQ(host_.boxes[0].text, other + " already exists. Do you want to replace it?");
  EXPECT_EQ(read(other), "the user's other file");
  choosers_.script_save(other);
  host_.answers.push_back(BoxAnswer::yes);
  repair();
  // One question for each of the two attempts: after Yes the file is replaced without asking
  // again.
  EXPECT_EQ(host_.boxes.size(), 2u);
  EXPECT_NE(read(other).find("WRAP.               NO"), std::string::npos);
  EXPECT_EQ(read(las), text_);
}

TEST_F(RepairAttempt, ALinkToTheLasFileIsTheLasFile) {
  const std::string las = openFailing();
  const std::string link = pathOf("link.las");
  // Without the link the save would go to a new path and the test would prove nothing, so a
  // failure here ends it.
  ASSERT_EQ(symlink(las.c_str(), link.c_str()), 0);
  choosers_.script_save(link);
  choosers_.script_save("");
  repair();
  EXPECT_EQ(host_.boxes.size(), 1u);  // the question, answered No by default
  EXPECT_EQ(read(las), text_);
  // The file in use keeps its own name and does not become link.las.
  EXPECT_EQ(runState().lasFile, las);
}

TEST_F(RepairAttempt, FailuresAreToldAndChangeNothing) {
  const std::string las = openFailing();
  // The copy cannot be written there.
  choosers_.script_save(pathOf("missing/fixed.las"));
  repair();
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "An unexpected error happened during attempted repair.");
  EXPECT_EQ(host_.boxes[0].title, "Error Attempting Repair");
  EXPECT_EQ(host_.boxes[0].icon, BoxIcon::critical);
  EXPECT_EQ(runState().lasFile, las);
  EXPECT_EQ(view_.runsEnded, 1);

  // A first failing check without a fix (6.5) answers 0 at once.
  runState().resultTable2.clear();
  // cell takes check, column and group, so (5, 0, 6) is the outcome of check 6.5. The table has to
  // be emptied first, or the WRAP failure 2.5 would still come before it.
  runState().resultTable2.cell(5, 0, 6) = "Index channel does not carry enough precision for STEP. ";
  repair();
  EXPECT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(host_.boxes[1].title, "Error Attempting Repair");
  // The request from opening and the one save dialog above: a check without a fix fails before any
  // path is asked for.
  EXPECT_EQ(choosers_.requests().size(), 2u);

  // Nothing failed: nothing happens.
  runState().resultTable2.clear();
  repair();
  EXPECT_EQ(host_.boxes.size(), 2u);
}

TEST_F(RepairAttempt, TheExtensionFixCertifiesTheRenamedFileWithoutADialog) {
  // The content is certifiable, so the extension is what the repair has to mend.
  const std::string txt = write("well.txt", certifiable());
  open(txt);
  EXPECT_TRUE(window_->commandVisible(kRepairCommand));
  repair();
  EXPECT_EQ(choosers_.requests().size(), 1u);
  EXPECT_EQ(runState().lasFile, pathOf("well.las"));
  // The file is renamed, not copied: the old name is gone, and the run state must follow to
  // well.las.
  EXPECT_FALSE(exists(txt));
  EXPECT_EQ(view_.runsEnded, 2);
  EXPECT_EQ(window_->bannerCaption(), "LAS file PASSED Ver 2 Certification");
}

}  // namespace
