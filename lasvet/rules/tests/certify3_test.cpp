// The version 3.0 certification sequence: the tilde lines and groups 2 to 9
// end to end, the stop rule, the cancel question, the progress, the titles
// and the error records.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/certification_sequences.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"
#include "lasvet/rules/tests/sequence_runs.h"

namespace {

using namespace lasvet;

std::string outcome3(int group, int check) { return runState().resultTable3.cell(check, 0, group); }

// True when no group from `first` on has an outcome.
bool groupsEmptyFrom(int first) {
  for (int group = first; group <= 9; ++group) {
    for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
      if (!outcome3(group, check).empty()) return false;
    }
  }
  return true;
}

using Certify3 = test_support::SequenceRuns;

TEST_F(Certify3, TheWritersFilesPassEndToEnd) {
  const std::vector<std::pair<int, std::string>> progress = {
      {22, "Doing check 2 (Press ESC to cancel...)"}, {33, "Doing check 3 (Press ESC to cancel...)"},
      {44, "Doing check 4 (Press ESC to cancel...)"}, {56, "Doing check 5 (Press ESC to cancel...)"},
      {67, "Doing check 6 (Press ESC to cancel...)"}, {78, "Doing check 7 (Press ESC to cancel...)"},
      {89, "Doing check 8 (Press ESC to cancel...)"}, {100, "Doing check 9 (Press ESC to cancel...)"}};
  for (const std::string dlm : {"SPACE", "COMMA", "TAB"}) {
    SCOPED_TRACE(dlm);
    // Outcomes of an earlier run, the file group's included, go.
    runState().resultTable3.cell(1, 0, 1) = "earlier";
    host_.progress.clear();
    host_.pointers.clear();
    EXPECT_EQ(certify(test_support::certifiable3(dlm).text()), kRunEnded);
    EXPECT_EQ(anyCheckFailed(runState().resultTable3), 0);
    EXPECT_EQ(host_.progress, progress);
    EXPECT_TRUE(host_.boxes.empty());
    EXPECT_EQ(host_.pointers.front(), kHourglassPointer);
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer);
    EXPECT_EQ(runState().dlmChar, test_support::delimiterOf(dlm));
    // The titles are written again once the data section is known.
    EXPECT_EQ(runState().resultTable3.cell(0, 0, 1), "File Naming, Availability, Termination and Size");
    EXPECT_EQ(runState().resultTable3.cell(0, 0, 6), "Log_Data Section STRT/STOP/STEP Checks");
    EXPECT_EQ(runState().resultTable3.cell(2, 2, 6), "STRT Value matches Log_Data section first index");
    EXPECT_EQ(commandLog(), "");
  }
  // Unattended, the same file passes too and shows nothing.
  host_.progress.clear();
  EXPECT_EQ(certify(test_support::certifiable3().text(), true), kRunEnded);
  EXPECT_EQ(anyCheckFailed(runState().resultTable3), 0);
  EXPECT_TRUE(host_.progress.empty());
}

TEST_F(Certify3, TildeLineFindingsAreCheck1Point7AndEndTheRunWithTheTitlesInPlace) {
  const std::string text = test_support::certifiable3().text() + "~ Notes\r\n";
  EXPECT_EQ(certify(text), kRunEnded);
  EXPECT_EQ(outcome3(1, 7), "Tilde followed by illegal characters; space, comma, tab, | or [ ]\r\n~ Notes\r\n");
  for (int check = 1; check <= 6; ++check) EXPECT_EQ(outcome3(1, check), "") << check;
  EXPECT_TRUE(groupsEmptyFrom(2));
  EXPECT_EQ(runState().resultTable3.cell(7, 2, 1), "Correct tilde (~) Section Title line formatting");
  EXPECT_EQ(runState().resultTable3.cell(0, 0, 6), "Log_Data Section STRT/STOP/STEP Checks");
  EXPECT_TRUE(host_.progress.empty());
  // Like any stop after a failing group, the pointer is left to the caller.
  EXPECT_EQ(host_.pointers.back(), kHourglassPointer);
}

TEST_F(Certify3, AFailingGroupStopsTheRunAndAPassingGroupRecordsNothing) {
  // A blank inside a mnemonic fails group 4; group 3 passed and recorded
  // nothing, so check 3.15 is empty.
  const std::string clean = test_support::certifiable3().text();
  EXPECT_EQ(certify(test_support::withReplaced(clean, "BHT.DEGC", "MY PARAM.DEGC")), kRunEnded);
  for (int check = 1; check <= 15; ++check) EXPECT_EQ(outcome3(3, check), "") << check;
  EXPECT_EQ(outcome3(4, 1).rfind("Mnem :MY PARAM ( in ~Log_Parameter)\r\nMY PARAM.DEGC ", 0), 0u) << outcome3(4, 1);
  EXPECT_EQ(outcome3(4, 4), "");
  EXPECT_EQ(outcome3(4, 9), "");
  EXPECT_EQ(outcome3(4, 11), "");
  EXPECT_TRUE(groupsEmptyFrom(5));
  EXPECT_EQ(host_.progress.size(), 3u);

  // A failing group 3 records check 3.15 with the blank of a check not
  // performed: an ~Other section is no version 3.0 section.
  EXPECT_EQ(certify(clean + "~Other\r\nA note.\r\n"), kRunEnded);
  EXPECT_EQ(outcome3(3, 2), "Illegal section is ~Other\r\n");
  EXPECT_EQ(outcome3(3, 15), " ");
  EXPECT_TRUE(groupsEmptyFrom(4));
}

TEST_F(Certify3, TheSectionRightBeforeTheDataIsJudgedToo) {
  // ~Log_Definition stands right before ~Log_Data; its last line is read.
  const std::string text = test_support::withReplaced(test_support::certifiable3().text(), "NMR[2].MS", "NMR[2].M{S");
  EXPECT_EQ(certify(text), kRunEnded);
  EXPECT_EQ(outcome3(4, 2).rfind("Unit :M{S ( in ~Log_Definition)\r\nNMR[2].M{S ", 0), 0u) << outcome3(4, 2);
  EXPECT_EQ(anyCheckFailed(runState().resultTable3), -1);
  EXPECT_TRUE(groupsEmptyFrom(5));
}

TEST_F(Certify3, ADefinitionSectionWithoutLinesFailsTheChannelCount) {
  // No index channel: group 6 has nothing to compare its units with, and
  // group 7 finds no channel defined (the run used to end in an error).
  const std::string clean = test_support::certifiable3().text();
  const size_t body = clean.find("~Log_Definition\r\n") + std::string("~Log_Definition\r\n").size();
  const std::string head = clean.substr(0, body);
  const std::string data = clean.substr(clean.find("~Log_Data"));
  for (const std::string& lines : {std::string(), std::string("# defined later\r\n")}) {
    SCOPED_TRACE(lines);
    runState().resultTable3.clear();
    EXPECT_EQ(certify(head + lines + data), kRunEnded);
    EXPECT_EQ(outcome3(7, 1), "~Log_Definition has 0 channel descriptions while ~Log_Data has 6 delimited channels. ");
    for (int group = 2; group <= 6; ++group) {
      for (int check = 1; check <= ResultTable::kLastCheck; ++check)
        EXPECT_EQ(outcome3(group, check), "") << group << "." << check;
    }
    EXPECT_TRUE(groupsEmptyFrom(8));
    EXPECT_EQ(commandLog(), "");
  }
}

TEST_F(Certify3, TheCancelQuestionComesAfterAPassingGroup) {
  pressEscAtTurn(1);
  struct Case {
    const char* what;
    bool batch;
    std::vector<BoxAnswer> answers;
    int16_t result;
    size_t boxes;
    size_t progress;  // groups shown
  };
  const Case cases[] = {
      {"answered Yes", false, {BoxAnswer::yes}, kRunCancelled, 1, 1},
      {"answered No", false, {BoxAnswer::no}, kRunEnded, 1, 8},
      {"in batch mode", true, {}, kRunEnded, 0, 0},
  };
  for (const Case& c : cases) {
    runState().escPressed = false;
    host_.yields = 0;
    host_.boxes.clear();
    host_.progress.clear();
    host_.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(certify(test_support::certifiable3().text(), c.batch), c.result) << c.what;
    ASSERT_EQ(host_.boxes.size(), c.boxes) << c.what;
    if (c.boxes == 1) {
      EXPECT_EQ(host_.boxes[0].text, "Do you want to cancel the certification in progress?");
      EXPECT_EQ(host_.boxes[0].defaultAnswer, BoxAnswer::no);
    }
    EXPECT_EQ(host_.progress.size(), c.progress) << c.what;
    EXPECT_EQ(runState().escPressed, c.result == kRunCancelled) << c.what;
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer) << c.what;
  }
  // A cancel is no error.
  EXPECT_EQ(commandLog(), "");
}

TEST_F(Certify3, ErrorsAreRecordedInTheCommandLog) {
  const std::string clean = test_support::certifiable3().text();
  struct Case {
    const char* what;
    std::string text;
    std::string record;
  };
  const Case cases[] = {
      {"a routine that fails", test_support::withReplaced(clean, "-999.25", "none"),
       "Error: VB Error in aaCertify3: . Error #0"},
      {"a failure inside the sequence", test_support::withReplaced(clean, "~Log_Parameter", "TIME.S  10 {hh:mm}\r\n~Log_Parameter"),
       "Error: VB Error in aaCertify3: Invalid procedure call or argument. Error #5"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(pathOf("state"));
    EXPECT_EQ(certify(c.text), kRunFailed) << c.what;
    EXPECT_NE(commandLog().find("\n" + c.record + "\n"), std::string::npos) << c.what << ": " << commandLog();
    EXPECT_EQ(host_.pointers.back(), kDefaultPointer) << c.what;
  }
  // The slots of the group that failed are recorded: group 6 met the NULL
  // value that is no number after its first checks.
  EXPECT_EQ(certify(cases[0].text), kRunFailed);
  EXPECT_EQ(outcome3(6, 2), "");
  EXPECT_EQ(outcome3(6, 3), "");
  EXPECT_EQ(outcome3(6, 4), " ");

  // A file that cannot be read fails in the tilde-line step (reading this
  // process's memory from address 0 fails).
  std::filesystem::remove_all(pathOf("state"));
  EXPECT_EQ(aaCertify3("/proc/self/mem"), kRunFailed);
  EXPECT_NE(commandLog().find("\nError: VB Error in aaCertify3: . Error #0\n"), std::string::npos) << commandLog();
}

}  // namespace
